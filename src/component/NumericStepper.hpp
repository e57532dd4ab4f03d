#pragma once
#include "component/Button.hpp"

namespace velmora {

// A bounded counter with `forward` and `backward` buttons and an optional text `stepperValue`
// ("2/5"). Every accepted change dispatches NumericStepperEvent "number_changed".
class NumericStepper : public Component {
public:
    explicit NumericStepper(Clip clip, int step = 1, int curVal = 1, int minVal = 1, int maxVal = 100);

    void init() override;

    int curVal() const { return curVal_; }
    // Values outside [min, max] are refused without an event.
    void setCurVal(int v);
    int minVal() const { return minVal_; }
    void setMinVal(int m);
    int maxVal() const { return maxVal_; }
    void setMaxVal(int m);
    int step() const { return step_; }

    std::shared_ptr<Button> forward, backward;

private:
    void onForward(platform::Event& e);
    void onBackward(platform::Event& e);
    void showValue();

    int step_, curVal_, minVal_, maxVal_;
    std::shared_ptr<platform::TextField> valueField_;
};

} // namespace velmora
