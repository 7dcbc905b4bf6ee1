// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/args.h"

#include "qtedit/messages.h"

namespace qtedit {

// The words are sorted in one pass, left to right, into option values and operands, stopping at
// the first mistake with a usage message. Earlier results are dropped first; after a failure the
// maps hold what was read before the mistake. Options are stored under their full name, dashes
// included.
bool Args::parse(const std::vector<OptionSpec>& options) {
    values_.clear();
    operands_.clear();
    for (size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        if (w == "--") {
            for (size_t k = i + 1; k < words_.size(); ++k) {
                if (words_[k].empty()) {
                    usage_error(command_, "an empty file name");
                    return false;
                }
                operands_.push_back(words_[k]);
            }
            break;
        }
        if (w.empty()) {  // every operand is a file's name (or "-"), and none is empty
            usage_error(command_, "an empty file name");
            return false;
        }
        // A lone "-" is too short to be an option and becomes an operand.
        if (w.size() < 2 || w[0] != '-') {
            operands_.push_back(w);
            continue;
        }
        size_t eq = w.find('=');
        // Without "=" eq is npos and the whole word is the name.
        std::string name = w.substr(0, eq);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& o : options)
            if (name == o.name) known = &o;
        if (!known) {
            usage_error(command_, "unknown option " + shown(name));
            return false;
        }
        if (!known->takes_value) {
            if (eq != std::string::npos) {
                usage_error(command_, name + " takes no value");
                return false;
            }
            // The empty entry is what lets has() see the option.
            values_[name] = "";
        } else if (eq != std::string::npos) {
            // Cut at the first "=" only: "--x=a=b" gives "a=b", and "--x=" gives an accepted empty
            // value.
            values_[name] = w.substr(eq + 1);
        } else if (i + 1 < words_.size()) {
            // The next word is taken whatever it looks like, even "--" or another option's name,
            // and is skipped by the loop.
            values_[name] = words_[++i];
        } else {
            usage_error(command_, name + " needs a value");
            return false;
        }
    }
    return true;
}

std::string Args::value(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace qtedit
