// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of a subcommand: options in the usual forms (--name VALUE, --name=VALUE,
// "--" before operands that begin with "-"), and the operands.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qtedit {

struct OptionSpec {
    const char* name;  // "--port"
    bool takes_value;
};

class Args {
public:
    Args(std::string command, std::vector<std::string> words)
        : command_(std::move(command)), words_(std::move(words)) {}

    // Reads the words against the options the command takes. False after a one-line usage
    // message on standard error (an unknown option, a missing value).
    bool parse(const std::vector<OptionSpec>& options);

    const std::string& command() const { return command_; }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The value of an option (the last one given), "" when it is not there.
    std::string value(const std::string& name) const;
    const std::vector<std::string>& operands() const { return operands_; }

private:
    std::string command_;
    std::vector<std::string> words_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> operands_;
};

}  // namespace qtedit
