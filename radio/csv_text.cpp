// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/csv_text.h"

#include <cstdint>

namespace radio::csv {

namespace {

// Turns raw file bytes into UTF-8, UTF-8 text into records of fields, and fields back into text.
// parse drives one Reader over the text: a pass either skips a comment or reads one record, and
// the Reader's place, line count and quote flag carry over between the calls. A record that breaks
// the syntax goes to the errors, and reading goes on after it. to_utf8 judges a file by its
// leading bytes, then by NUL bytes anywhere, and fills either the text or the refusal.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Reads one record at a time from the text.
class Reader {
public:
    Reader(std::string_view text, Format format) : text_(text), format_(format) {
        // Left in, the mark would become part of the first field and hide an opening quote or a
        // '#' there.
        if (text_.substr(0, BOM.size()) == BOM) pos_ = BOM.size();
    }

    bool at_end() const { return pos_ >= text_.size(); }

    // A comment line at the reader's place is passed over, line end and all; true if there was
    // one.
    bool skip_comment() {
        // parse asks this only between records, so a '#' that begins a line inside a quoted field
        // stays data.
        if (!format_.comments || at_end() || text_[pos_] != '#') return false;
        while (!at_end() && line_end_length(pos_) == 0) ++pos_;
        // A comment that ends the text has no line end: the length added is then 0 and the reader
        // stays at the end.
        end_of_line();
        return true;
    }

    // The next record into `out`; false (and `reason` set) when it breaks the syntax. Either
    // way the reader stands after the record's line end.
    bool next(Record& out, std::string& reason) {
        out.line = line_;
        // Starting with one empty field keeps fields.back() valid below, and makes a blank line a
        // record of one empty field. It also refills the record after parse has moved it away.
        out.fields.assign(1, std::string());
        reason.clear();
        bool ok = true;
        while (!at_end()) {
            char c = text_[pos_];
            if (c == format_.separator) {
                ++pos_;
                // A separator opens a field even when nothing follows: a, gives two fields, the
                // second empty.
                out.fields.emplace_back();
            } else if (c == '\r' || c == '\n') {
                end_of_line();
                return ok;
            } else if (c == '"' && out.fields.back().empty() && !quoted_field_seen_) {
                ++pos_;
                if (!quoted(out.fields.back())) {
                    reason = "a quoted field is not closed before the end of the text";
                    return false;
                }
                quoted_field_seen_ = true;
                continue;
            } else {
                // The rest of the record is still read after this fault, so that the next record
                // begins at its own start.
                if (quoted_field_seen_ && ok) {
                    reason = "text after the closing quote of a field";
                    ok = false;
                }
                out.fields.back() += c;
                ++pos_;
            }
            if (c == format_.separator) quoted_field_seen_ = false;
        }
        return ok;
    }

private:
    // The rest of a quoted field after its opening quote, up to and past its closing quote.
    bool quoted(std::string& field) {
        while (!at_end()) {
            char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote adds one and the field goes on, so "a""b" gives a"b; a single
                // one closes it, also as the last byte of the text.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                return true;
            }
            // Counts each line end once. In CR LF the CR has length 2 and is passed over, and the
            // LF counts; in CR CR LF neither CR has length 1. The place has already moved on,
            // hence pos_ - 1.
            if (c == '\n' || (c == '\r' && line_end_length(pos_ - 1) == 1)) ++line_;
            field += c;
        }
        return false;
    }

    // How long the line end at `at` is: LF, CR LF, a lone CR, or CR CR LF, which a text
    // whose line ends were converted twice has; 0 for no line end.
    size_t line_end_length(size_t at) const {
        auto is = [&](size_t i, char c) { return i < text_.size() && text_[i] == c; };
        if (is(at, '\n')) return 1;
        if (!is(at, '\r')) return 0;
        if (is(at + 1, '\n')) return 2;
        // Must come before the lone CR: CR CR LF read as a CR and then a CR LF would add a blank
        // record.
        if (is(at + 1, '\r') && is(at + 2, '\n')) return 3;
        return 1;
    }

    void end_of_line() {
        pos_ += line_end_length(pos_);
        ++line_;
        quoted_field_seen_ = false;
    }

    std::string_view text_;
    Format format_;
    size_t pos_ = 0;
    int line_ = 1;
    bool quoted_field_seen_ = false;  // the current field was quoted and has ended
};

}  // namespace

Text parse(std::string_view text, Format format) {
    Text out;
    Reader reader(text, format);
    Record r;
    std::string reason;
    // A pass takes at least one character, so the loop ends. Text that ends with a line end gives
    // no extra record.
    while (!reader.at_end()) {
        if (reader.skip_comment()) continue;
        if (reader.next(r, reason))
            out.records.push_back(std::move(r));
        else
            out.errors.push_back({r.line, reason});
    }
    return out;
}

// Only a field that needs it is changed: a"b is written as "a""b".
std::string quote(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string q = "\"";
    for (char c : field) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string record(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += quote(fields[i]);
    }
    return line + "\r\n";
}

// The header's extern declaration gives this const array external linkage. The refusals put it
// after a colon, so it begins in lower case.
const char SAVE_AS_CSV[] = "save it from the spreadsheet as CSV (comma-separated values, UTF-8)";

namespace {

// The first byte tells the length and the others carry six bits each: 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 of either byte order from `at` to the end, as UTF-8.
std::string from_utf16(std::string_view bytes, size_t at, bool big_endian) {
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    auto unit = [&](size_t i) -> uint32_t {
        // Plain char may be signed, and a byte from 0x80 up would then spread its sign over the
        // whole unit.
        auto b0 = static_cast<unsigned char>(bytes[i]),
             b1 = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t i = at;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        // A high surrogate needs a whole second unit, so four bytes must remain from i.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The step below and the
                // loop's own pass over both units.
                append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner is replaced alone; the unit after it is read again in
        // the next pass, so it is not lost.
        append_utf8(out, u >= 0xD800 && u < 0xE000 ? REPLACEMENT : u);
    }
    if (i < bytes.size()) append_utf8(out, REPLACEMENT);  // an odd byte at the end
    return out;
}

bool starts(std::string_view bytes, std::string_view head) {
    return bytes.substr(0, head.size()) == head;
}

}  // namespace

Decoded to_utf8(std::string_view bytes) {
    using namespace std::string_view_literals;
    Decoded d;
    // UTF-32 comes first because its little-endian mark begins with the UTF-16 one. The sv suffix
    // keeps the length of literals that hold NULs; as plain C strings they would end at the first.
    if (starts(bytes, "\xFF\xFE\0\0"sv) || starts(bytes, "\0\0\xFE\xFF"sv)) {
        d.refusal = std::string("the file is UTF-32 text: ") + SAVE_AS_CSV;
    } else if (starts(bytes, "\xFF\xFE"sv)) {
        d.text = from_utf16(bytes, 2, false);
    } else if (starts(bytes, "\xFE\xFF"sv)) {
        d.text = from_utf16(bytes, 2, true);
    } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0 &&
               static_cast<unsigned char>(bytes[0]) < 0x80) {
        // Without a mark, one ASCII character shows the byte order: A is 41 00 here and 00 41 in
        // the big-endian case.
        d.text = from_utf16(bytes, 0, false);
    } else if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0 &&
               static_cast<unsigned char>(bytes[1]) < 0x80) {
        d.text = from_utf16(bytes, 0, true);
    } else if (starts(bytes, "PK\x03\x04"sv)) {
        d.refusal = std::string("the file is a spreadsheet workbook (.xlsx or .ods), not text: ") +
                    SAVE_AS_CSV;
    } else if (starts(bytes, "\xD0\xCF\x11\xE0"sv)) {
        d.refusal =
            std::string("the file is an Excel 97-2003 workbook (.xls), not text: ") + SAVE_AS_CSV;
    } else if (bytes.find('\0') != std::string_view::npos) {
        // This test has to follow the UTF-16 cases, since ASCII characters in such text bring NUL
        // bytes too.
        d.refusal = std::string("the file holds binary data (NUL bytes), not text: ") + SAVE_AS_CSV;
    } else {
        d.text = std::string(starts(bytes, BOM) ? bytes.substr(BOM.size()) : bytes);
    }
    return d;
}

}  // namespace radio::csv
