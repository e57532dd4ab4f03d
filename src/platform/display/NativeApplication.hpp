#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.hpp"

namespace platform {

// The application itself: key events at application level (KeyboardEvent KEY_DOWN, whose
// default action the game may prevent, and KEY_UP), ACTIVATE / DEACTIVATE, the launch parameters and exit.
class NativeApplication : public EventDispatcher {
public:
    static NativeApplication& ins();
    // Use ins(); a second construction throws std::logic_error.
    NativeApplication();

    const std::map<std::string, std::string>& parameters() const { return params_; }
    void setParameters(std::map<std::string, std::string> p) { params_ = std::move(p); }

    // Called by the host. Returns true when the game prevented the key's default action.
    bool notifyKeyDown(int keyCode);
    void notifyKeyUp(int keyCode);
    void notifyActivate();
    void notifyDeactivate();

    // Ends the program after the current frame.
    void exit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    // For tests and a second run in one process: parameters, exit request and listeners.
    void reset();

private:
    std::map<std::string, std::string> params_;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace platform
