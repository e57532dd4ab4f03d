#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/ScriptCommand.hpp"

namespace platform {

// A parsed headless script: its commands in the order they run (by time; equal times keep the
// file's order), or the malformed lines with their numbers: the first twenty, then one problem
// (line 0) that counts the rest. A leading byte-order mark is skipped; a script is read only
// from a regular file of at most 4 MB.
class Script {
public:
    struct Problem {
        int line; // 0 for the file as a whole (unreadable, or the count of problems not listed)
        std::string message;
    };

    static Script parse(std::string_view text);
    static Script load(const std::string& path);

    bool ok() const { return problems_.empty(); }
    const std::vector<Problem>& problems() const { return problems_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    // The time of the last command (0 for an empty script).
    long long lastMs() const;

private:
    std::vector<ScriptCommand> commands_;
    std::vector<Problem> problems_;
};

} // namespace platform
