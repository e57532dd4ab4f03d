#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "component/event/TabEvent.hpp"
#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The medals of a profile slot: the catalogue's 21 medals, each open (won) or closed with its
// title and text, and the slot's player level with the experience it took. Three tabs choose
// the slot; it opens on the slot last chosen (the first before any is). Reached from the start
// screen; back returns there.
class Medals : public Dialog, public Singleton<Medals> {
public:
    static constexpr const char* VIEW = "velmora.modules.medal.res.Medals";
    // The items of the medal tile, one per catalogue medal.
    static constexpr int ITEMS = 21;
    // The icon's frames: closed, open.
    static constexpr int CLOSED_FRAME = 1;
    static constexpr int OPEN_FRAME = 2;

    Medals();

    std::shared_ptr<TabBar> slotTab;
    std::shared_ptr<Button> back;
    // The slot shown.
    int slot() const { return slot_; }
    // Shows the medals of `slot` (0 to 2).
    void showSlot(int slot);
    // The line under the tabs for a slot's level, experience and battles won.
    static std::string levelLine(int32_t level, int32_t xp, int32_t battlesWon);

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onSlotClick(TabEvent& e);
    void onOver(platform::Event& e);
    void onBack(platform::Event& e);
    void toStart();

    int slot_ = 0;
};

} // namespace velmora
