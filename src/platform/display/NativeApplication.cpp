/*
 * Turns the host's notifications into events for listeners, and keeps the launch parameters and an
 * exit request for others to read. One instance serves the whole process, made on the first ins().
 */
#include "platform/display/NativeApplication.hpp"

#include <stdexcept>

#include "platform/events/KeyboardEvent.hpp"

namespace platform {

namespace {
// Stays set for the life of the process: reset() leaves it alone, so the instance is reused and
// not rebuilt.
bool& constructed() {
    static bool made = false;
    return made;
}
} // namespace

NativeApplication::NativeApplication() {
    if (constructed()) throw std::logic_error("NativeApplication has already existed");
    constructed() = true;
}

NativeApplication& NativeApplication::ins() {
    // Held by a shared_ptr so a dispatch can keep it alive like any other dispatcher.
    static const std::shared_ptr<NativeApplication> instance = std::make_shared<NativeApplication>();
    return *instance;
}

bool NativeApplication::notifyKeyDown(int keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    dispatchEvent(e);
    return e.isDefaultPrevented();
}

void NativeApplication::notifyKeyUp(int keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    dispatchEvent(e);
}

void NativeApplication::notifyActivate() {
    Event e(Event::ACTIVATE);
    dispatchEvent(e);
}

void NativeApplication::notifyDeactivate() {
    Event e(Event::DEACTIVATE);
    dispatchEvent(e);
}

// Only records the request; a second call replaces the code.
void NativeApplication::exit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
}

void NativeApplication::reset() {
    params_.clear();
    exitRequested_ = false;
    exitCode_ = 0;
    removeAllEventListeners();
}

} // namespace platform
