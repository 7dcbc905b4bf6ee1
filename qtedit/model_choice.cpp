// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/model_choice.h"

#include <cctype>

#include "platform/paths.h"
#include "qtedit/messages.h"

namespace qtedit {

namespace {

bool ends_with_ignoring_case(const std::string& s, const std::string& end) {
    if (s.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    return true;
}

// The name without the emergency copies' ".save" or ".save.N".
std::string without_save_suffix(std::string name) {
    // Two passes: A.340.save.2 loses .2 here because what precedes it ends in .save, and .save
    // below, leaving A.340. The digits of site.741 stay, since site has no such ending.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot + 1 < name.size()) {
        bool digits = true;
        for (size_t i = dot + 1; i < name.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
        if (digits && ends_with_ignoring_case(name.substr(0, dot), ".save")) name.resize(dot);
    }
    if (ends_with_ignoring_case(name, ".save")) name.resize(name.size() - 5);
    return name;
}

// The model the extension of `name` names.
std::optional<Model> model_of_extension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return model_of_number(name.substr(dot + 1));  // no letters: case does not matter
}

}  // namespace

std::optional<Model> model_of_file_name(const std::string& path) {
    std::string name = platform::last_name(path.c_str());
    // "site.741.save.3" is the emergency copy of a .741 file; "site.save.741" a .741 file whose
    // name holds ".save" (its ".741" is no copy's number, as "site" has no radio's extension).
    if (std::optional<Model> m = model_of_extension(without_save_suffix(name))) return m;
    return model_of_extension(name);
}

bool model_choice(const Args& args, const std::string& path, Model& model) {
    if (args.has("--model")) {
        std::optional<Model> m = model_of_number(args.value("--model"));
        if (!m) {
            usage_error(args.command(), "--model takes 740, 741, 340 or 341, not \"" +
                                            shown(args.value("--model")) + "\"");
            return false;
        }
        model = *m;
        return true;
    }
    std::optional<Model> m = model_of_file_name(path);
    if (!m) {
        usage_error(args.command(), shown(path) + ": the radio cannot be told from the file's name; " +
                                        "give --model 740, 741, 340 or 341");
        return false;
    }
    model = *m;
    return true;
}

}  // namespace qtedit
