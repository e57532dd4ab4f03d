/*
 * Keeps a number within bounds and ties it to two buttons and a text. Button clicks add or
 * subtract the step and go through setCurVal(), the one place that checks the range, updates the
 * buttons and dispatches the change.
 */
#include "component/NumericStepper.hpp"

#include "component/event/ButtonEvent.hpp"
#include "component/event/NumericStepperEvent.hpp"

namespace velmora {

NumericStepper::NumericStepper(Clip clip, int step, int curVal, int minVal, int maxVal)
    : Component(std::move(clip)), step_(step), curVal_(curVal), minVal_(minVal), maxVal_(maxVal) {}

void NumericStepper::init() {
    Component::init();
    forward = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("forward") : nullptr);
    backward = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("backward") : nullptr);
    forward->on(ButtonEvent::CLICK, this, &NumericStepper::onForward);
    backward->on(ButtonEvent::CLICK, this, &NumericStepper::onBackward);
    if (view_) valueField_ = view_->child<platform::TextField>("stepperValue");
    if (valueField_) valueField_->setText("");
    // Must come last, since setCurVal() uses both buttons. Its event fires before create() returns
    // the stepper, so the creator can't hear it.
    setCurVal(curVal_);
}

void NumericStepper::setCurVal(int v) {
    // A step past the end is refused, not clamped: with range 1 to 5 and step 3, forward from 4
    // asks for 7 and the value stays 4.
    if (v < minVal_ || v > maxVal_) return;
    curVal_ = v;
    forward->setDisable(false);
    backward->setDisable(false);
    if (v == minVal_) backward->setDisable(true);
    else if (v == maxVal_) forward->setDisable(true);
    showValue();
    NumericStepperEvent e(NumericStepperEvent::NUMBER_CHANGED, v);
    dispatchEvent(e);
}

void NumericStepper::setMinVal(int m) {
    // Refuses a minimum that would leave the current value outside the range.
    if (m > curVal_ || curVal_ > maxVal_) return;
    minVal_ = m;
    showValue();
}

void NumericStepper::setMaxVal(int m) {
    if (minVal_ > curVal_ || curVal_ > m) return;
    maxVal_ = m;
    showValue();
}

void NumericStepper::showValue() {
    if (valueField_) valueField_->setText(std::to_string(curVal_) + "/" + std::to_string(maxVal_));
}

void NumericStepper::onForward(platform::Event&) { setCurVal(curVal_ + step_); }
void NumericStepper::onBackward(platform::Event&) { setCurVal(curVal_ - step_); }

} // namespace velmora
