// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated text as RFC 4180 has it, both ways: records of fields, fields in double
// quotes where they hold a comma, a quote or a line end, a quote inside one doubled.
//
// Written: records end in CRLF, a field is quoted only when it must be. Read: CRLF, LF or a
// lone CR ends a record, a UTF-8 byte order mark at the start is skipped, a quote inside an
// unquoted field is taken as it stands (as spreadsheets do). Fields are bytes: no character
// set is assumed beyond ASCII for the separators.
//
// Before it is read, a file's bytes are brought to UTF-8 (`to_utf8`): a spreadsheet's
// "Unicode text" is UTF-16, and a workbook or other binary file is no text at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace radio::csv {

// One record read, with the line of the text it begins on (1 for the first), counting the
// line ends inside quoted fields.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// A record that could not be read, and why. Its fields are not in the records.
struct SyntaxError {
    int line = 0;
    std::string reason;
};

struct Text {
    std::vector<Record> records;
    std::vector<SyntaxError> errors;  // in the order of their lines
};

struct Format {
    char separator = ',';
    // A line that begins with '#' (outside a quoted field) is a comment: it is no record, but
    // it counts as a line.
    bool comments = false;
};

Text parse(std::string_view text, Format format = {});

// A field as written: in quotes when it holds a comma, a quote, CR or LF.
std::string quote(std::string_view field);
// A record as written: the quoted fields joined by commas, then CRLF.
std::string record(const std::vector<std::string>& fields);

// A file's bytes as UTF-8 text: UTF-8 as it stands (its byte order mark dropped), UTF-16 with
// a byte order mark, or without one when its first character is ASCII, converted (a unit that
// is no character becomes U+FFFD). `refusal` is empty then; otherwise it says what the file is
// and what to save it as, and `text` is empty.
struct Decoded {
    std::string text;
    std::string refusal;
};
Decoded to_utf8(std::string_view bytes);

// What a refusal of a file that is no comma-separated list tells the user to do.
extern const char SAVE_AS_CSV[];

}  // namespace radio::csv
