// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/csv_text.h"

namespace radio::csv {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Reads one record at a time from the text.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.substr(0, BOM.size()) == BOM) pos_ = BOM.size();
    }

    bool at_end() const { return pos_ >= text_.size(); }

    // The next record into `out`; false (and `reason` set) when it breaks the syntax. Either
    // way the reader stands after the record's line end.
    bool next(Record& out, std::string& reason) {
        out.line = line_;
        out.fields.assign(1, std::string());
        reason.clear();
        bool ok = true;
        while (!at_end()) {
            char c = text_[pos_];
            if (c == ',') {
                ++pos_;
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
                if (quoted_field_seen_ && ok) {
                    reason = "text after the closing quote of a field";
                    ok = false;
                }
                out.fields.back() += c;
                ++pos_;
            }
            if (c == ',') quoted_field_seen_ = false;
        }
        return ok;
    }

private:
    // The rest of a quoted field after its opening quote, up to and past its closing quote.
    bool quoted(std::string& field) {
        while (!at_end()) {
            char c = text_[pos_++];
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                return true;
            }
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
        if (is(at + 1, '\r') && is(at + 2, '\n')) return 3;
        return 1;
    }

    void end_of_line() {
        pos_ += line_end_length(pos_);
        ++line_;
        quoted_field_seen_ = false;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    bool quoted_field_seen_ = false;  // the current field was quoted and has ended
};

}  // namespace

Text parse(std::string_view text) {
    Text out;
    Reader reader(text);
    Record r;
    std::string reason;
    while (!reader.at_end()) {
        if (reader.next(r, reason))
            out.records.push_back(std::move(r));
        else
            out.errors.push_back({r.line, reason});
    }
    return out;
}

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

}  // namespace radio::csv
