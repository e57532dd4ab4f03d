#pragma once
#include <memory>

#include "component/RadioGroup.hpp"
#include "component/event/RadioGroupEvent.hpp"
#include "modules/core/scenario/OrderShare.hpp"
#include "platform/core/Object.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"

namespace velmora {

// The war bar's choice of how much of each harbor one order sends: four options (a quarter,
// half, three quarters, all), also chosen with the keys Q, W, E and R and stepped with the mouse
// wheel (up for more) anywhere over the battle. The choice is kept from one battle to the next.
// While the first level's guide runs only half is in force: the other options are off and the
// keys and the wheel do nothing. Neither works with a screen over the battle.
class ShareChooser : public platform::Object {
public:
    // Takes the options `radio0`..`radio3` of the bar's `shareBar` clip (none: keys only).
    explicit ShareChooser(std::shared_ptr<platform::MovieClip> clip);

    // Listens to the keys and the wheel while a battle is shown.
    void start();
    void stop();
    // Shows the share in force, and whether it can be changed now.
    void refresh();
    void choose(OrderShare::Part part);

    const std::shared_ptr<RadioGroup>& options() const { return options_; }

private:
    void onOption(RadioGroupEvent& e);
    void onKey(platform::KeyboardEvent& e);
    void onWheel(platform::MouseEvent& e);
    static bool changeable();

    std::shared_ptr<RadioGroup> options_;
    bool listening_ = false;
};

} // namespace velmora
