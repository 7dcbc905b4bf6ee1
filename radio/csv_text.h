// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated text as RFC 4180 has it, both ways: records of fields, fields in double
// quotes where they hold a comma, a quote or a line end, a quote inside one doubled.
//
// Written: records end in CRLF, a field is quoted only when it must be. Read: CRLF, LF or a
// lone CR ends a record, a UTF-8 byte order mark at the start is skipped, a quote inside an
// unquoted field is taken as it stands (as spreadsheets do). Fields are bytes: no character
// set is assumed beyond ASCII for the separators.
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

Text parse(std::string_view text);

// A field as written: in quotes when it holds a comma, a quote, CR or LF.
std::string quote(std::string_view field);
// A record as written: the quoted fields joined by commas, then CRLF.
std::string record(const std::vector<std::string>& fields);

}  // namespace radio::csv
