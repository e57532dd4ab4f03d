#include "platform/input/InputPath.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

InputPath::InputPath(Stage& stage) : stage_(stage) {}

void InputPath::deliverDue() {
    while (tapeNext_ < tape_.size() && tapeOrigin_ + tape_[tapeNext_].tick <= tick_) deliver(tape_[tapeNext_++].event);
    // What the window or a player posts meanwhile would change the battle being played back.
    if (tapePlaying()) {
        posted_.clear();
        return;
    }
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
    pace_ = Pace::Watch;
    speed_ = 1;
    held_ = holdAtEnd_ = false;
}

void InputPath::apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    auto& app = NativeApplication::ins();
    switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
        holdModifiers(e.modifiers);
        applyPointer(e);
        break;
    case Kind::Wheel:
        holdModifiers(e.modifiers);
        stage_.input().pointerWheel(e.x, e.y, static_cast<int>(std::lround(e.deltaY)));
        break;
    case Kind::KeyDown:
        holdModifiers(e.modifiers);
        applyKeyDown(e.keyCode);
        break;
    case Kind::KeyUp:
        holdModifiers(e.modifiers);
        app.notifyKeyUp(e.keyCode);
        break;
    case Kind::Activate: app.notifyActivate(); break;
    case Kind::Deactivate:
        // Keys let go in another window never come back as releases here.
        stage_.input().releaseModifiers();
        app.notifyDeactivate();
        break;
    case Kind::Resize: stage_.notifyResize(e.width, e.height); break;
    }
}

// The modifier keys an input was made with are the ones the game sees held while it acts.
void InputPath::holdModifiers(int flags) {
    InputRouter& router = stage_.input();
    const std::pair<Modifier, int> keys[] = {
        {Modifier::Shift, InputEvent::Shift}, {Modifier::Ctrl, InputEvent::Control}, {Modifier::Alt, InputEvent::Alt}};
    for (const auto& [modifier, flag] : keys) {
        const bool down = (flags & flag) != 0;
        if (down == router.modifiers().held(modifier)) continue;
        if (down) router.modifierDown(modifier);
        else router.modifierUp(modifier);
    }
}

void InputPath::applyPointer(const InputEvent& e) {
    InputRouter& router = stage_.input();
    if (e.kind == InputEvent::Kind::PointerMove) router.pointerMove(e.x, e.y);
    else if (e.kind == InputEvent::Kind::PointerDown) router.pointerDown(e.x, e.y, InputEvent::mouseButtonOf(e.button));
    else router.pointerUp(e.x, e.y, InputEvent::mouseButtonOf(e.button));
}

// On the device the back key leaves the application unless the game keeps it.
void InputPath::applyKeyDown(int keyCode) {
    auto& app = NativeApplication::ins();
    const bool prevented = app.notifyKeyDown(keyCode, stage_.input().modifiers());
    if (!prevented && keyCode == Keys::BACK) app.exit(0);
}

} // namespace platform
