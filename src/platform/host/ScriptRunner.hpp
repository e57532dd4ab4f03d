#pragma once
#include <optional>
#include <string>

#include "platform/host/Script.hpp"
#include "platform/input/InputEvent.hpp"

namespace platform {

class Host;

// Plays a script's commands on a host as game time passes: every command due by the time
// given to runDue runs, in script order. The first command that fails stops the runner.
class ScriptRunner {
public:
    struct Failure {
        int line;
        std::string message;
    };

    ScriptRunner(Script script, Host& host);

    void runDue(double nowMs);
    bool finished() const { return next_ >= script_.commands().size(); }
    size_t pending() const { return script_.commands().size() - next_; }
    const std::optional<Failure>& failure() const { return failure_; }
    const Script& script() const { return script_; }

private:
    // Returns an error text when the command could not be done.
    std::string execute(const ScriptCommand& c);
    std::string clickOn(const std::string& path);
    void click(double x, double y);
    void deliver(const InputEvent& e);

    Script script_;
    Host& host_;
    size_t next_ = 0;
    std::optional<Failure> failure_;
};

} // namespace platform
