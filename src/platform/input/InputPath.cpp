#include "platform/input/InputPath.hpp"

#include <algorithm>

#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

InputPath::InputPath(Stage& stage) : stage_(stage) {}

void InputPath::deliverDue() {
    while (tapeNext_ < tape_.size() && tapeOrigin_ + tape_[tapeNext_].tick <= tick_) deliver(tape_[tapeNext_++].event);
    // An input acted on may post another (a listener that clicks): that one waits a tick.
    std::deque<InputEvent> due;
    due.swap(posted_);
    for (const InputEvent& e : due) {
        deliver(e);
        // An input may end the program (the back key): what follows it is never acted on.
        if (NativeApplication::ins().exitRequested()) return;
    }
}

void InputPath::deliver(const InputEvent& e) {
    if (listener_) {
        // The listener may stop listening (a battle that ends on this input) while it runs.
        const Listener hear = listener_;
        hear(e);
    }
    apply(e);
}

void InputPath::play(std::vector<TickInput> inputs, long long origin, long long length) {
    std::stable_sort(inputs.begin(), inputs.end(), [](const TickInput& a, const TickInput& b) { return a.tick < b.tick; });
    tape_ = std::move(inputs);
    tapeNext_ = 0;
    tapeOrigin_ = origin;
    tapeLength_ = std::max(0LL, length);
}

void InputPath::apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    auto& app = NativeApplication::ins();
    switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp: applyPointer(e); break;
    case Kind::Wheel: stage_.input().pointerWheel(e.x, e.y, e.deltaY); break;
    case Kind::KeyDown: applyKeyDown(e.keyCode); break;
    case Kind::KeyUp: app.notifyKeyUp(e.keyCode); break;
    case Kind::Activate: app.notifyActivate(); break;
    case Kind::Deactivate: app.notifyDeactivate(); break;
    case Kind::Resize: stage_.notifyResize(e.width, e.height); break;
    }
}

// The game plays with one button: presses and releases of the others move the pointer only.
void InputPath::applyPointer(const InputEvent& e) {
    InputRouter& router = stage_.input();
    if (e.kind == InputEvent::Kind::PointerMove || e.button != InputEvent::Primary) router.pointerMove(e.x, e.y);
    else if (e.kind == InputEvent::Kind::PointerDown) router.pointerDown(e.x, e.y);
    else router.pointerUp(e.x, e.y);
}

// On the device the back key leaves the application unless the game keeps it.
void InputPath::applyKeyDown(int keyCode) {
    auto& app = NativeApplication::ins();
    const bool prevented = app.notifyKeyDown(keyCode);
    if (!prevented && keyCode == Keys::BACK) app.exit(0);
}

} // namespace platform
