/*
 * Turns raw mouse events on a clip into button state, a frame of the clip and ButtonEvents. The
 * mouse handlers set the over and pressed flags, send their event and then call draw(), which
 * picks one frame from all the flags. Listeners therefore run before the clip shows the new state.
 * A press also hooks the stage, so that the release is noticed wherever the pointer is by then.
 */
#include "component/Button.hpp"

#include "component/event/ButtonEvent.hpp"
#include "platform/display/Stage.hpp"

namespace velmora {

using platform::MouseEvent;

Button::Button(Clip clip, uint32_t off, uint32_t over, uint32_t down, uint32_t disabled, uint32_t select)
    : Component(std::move(clip)), offColor(off), overColor(over), downColor(down), disabledColor(disabled),
      selectColor(select) {
    if (view_) labelField_ = view_->child<platform::TextField>("label");
}

void Button::init() {
    if (view_) {
        view_->setButtonMode(true);
        view_->setUseHandCursor(true);
        view_->setMouseChildren(false);
        view_->on(MouseEvent::ROLL_OVER, this, &Button::onRollOver);
        view_->on(MouseEvent::MOUSE_DOWN, this, &Button::onPress);
        view_->on(MouseEvent::CLICK, this, &Button::onClick);
    }
    Component::init();
}

void Button::draw() {
    if (!view_) return;
    // The order ranks the states: disabled hides selected, selected hides pressed, pressed hides
    // over. A selected button that is being pressed stays on frame 5.
    if (disable_) _disabled();
    else if (selected_) _selected();
    else if (pressed_) _down();
    else if (over_) _over();
    else _off();
    Component::draw();
}

void Button::destroy() {
    if (view_) {
        view_->off(MouseEvent::ROLL_OVER, this, &Button::onRollOver);
        view_->off(MouseEvent::ROLL_OUT, this, &Button::onRollOut);
        view_->off(MouseEvent::MOUSE_DOWN, this, &Button::onPress);
        view_->off(MouseEvent::CLICK, this, &Button::onClick);
    }
    // Destroyed in mid-press, the button still has a listener on the stage, which may outlive the
    // clip, so it must come off here.
    if (auto stage = releaseStage_.lock()) stage->off(MouseEvent::MOUSE_UP, this, &Button::onReleaseAnywhere);
    labelField_.reset();
    Component::destroy();
}

void Button::setSelected(bool v) {
    selected_ = v;
    draw();
}

void Button::setDisable(bool v) {
    disable_ = v;
    if (view_) {
        view_->setUseHandCursor(!v);
        view_->setMouseEnabled(!v);
        view_->setMouseChildren(!v);
    }
    draw();
}

void Button::setLabel(const std::string& text) {
    label_ = text;
    // The text is kept in `label_` even when the clip has no text child, so label() still returns
    // it.
    if (labelField_) labelField_->setText(text);
}

void Button::showState(int frame, uint32_t labelColor) {
    if (view_) view_->gotoAndStop(frame);
    if (labelField_) labelField_->setTextColor(labelColor);
}

void Button::_off() { showState(1, offColor); }
void Button::_over() { showState(2, overColor); }
void Button::_down() { showState(3, downColor); }
void Button::_disabled() { showState(4, disabledColor); }
void Button::_selected() { showState(5, selectColor); }

void Button::send(const char* type) {
    ButtonEvent e(type);
    dispatchEvent(e);
}

void Button::onRollOver(MouseEvent&) {
    // The roll-out listener exists only between a roll-over and the next roll-out.
    if (view_) view_->on(MouseEvent::ROLL_OUT, this, &Button::onRollOut);
    over_ = true;
    pressed_ = false;
    send(ButtonEvent::OVER);
    draw();
}

void Button::onRollOut(MouseEvent&) {
    if (view_) view_->off(MouseEvent::ROLL_OUT, this, &Button::onRollOut);
    // `pressed_` is left alone: a button held down while the pointer leaves keeps its pressed
    // frame until the release.
    over_ = false;
    send(ButtonEvent::OUT);
    draw();
}

void Button::onPress(MouseEvent&) {
    // A release anywhere on the display surface ends the press.
    if (view_ && view_->stage()) {
        auto stage = view_->stage()->self();
        stage->on(MouseEvent::MOUSE_UP, this, &Button::onReleaseAnywhere);
        // Remembered because the clip may have left this stage by the time of the release, and the
        // listener must come off the stage it was put on.
        releaseStage_ = stage;
    }
    pressed_ = true;
    send(ButtonEvent::DOWN);
    draw();
}

void Button::onReleaseAnywhere(MouseEvent&) {
    if (auto stage = releaseStage_.lock()) stage->off(MouseEvent::MOUSE_UP, this, &Button::onReleaseAnywhere);
    releaseStage_.reset();
    pressed_ = false;
    send(ButtonEvent::UP);
    draw();
}

void Button::onClick(MouseEvent&) {
    if (disable_) return;
    // The selection flips before the event goes out, so a click listener reads the new selected().
    if (toggle_) setSelected(!selected_);
    send(ButtonEvent::CLICK);
}

} // namespace velmora
