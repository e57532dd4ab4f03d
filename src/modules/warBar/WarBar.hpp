#pragma once
#include "utils/EdgeAnchors.hpp"
#include <cstdint>
#include <memory>

#include "component/Button.hpp"
#include "component/event/TileEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/warBar/ShareChooser.hpp"
#include "modules/warBar/SpellTile.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

class SpellTileItem;

// The strip over the battlefield for the whole of a battle: the level number, the battle clock
// (whole seconds played since it was shown: it stands while the battle is held), the four spell
// tiles, the share of each order, and the help, pause and logo buttons. A chosen spell is cast by the next press on the
// open battlefield. While it is shown, keys stand for its controls: Space or P the pause button
// (or, with the pause screen up, its resume button), H the help button (or help's back button),
// 1 to 4 the spell tiles. A key acts only where a click on its control would reach it.
class WarBar : public Dialog, public Singleton<WarBar> {
public:
    static constexpr const char* VIEW = "velmora.modules.warBar.res.WarBar";
    static constexpr int32_t SPELL_SIDE = 10;
    static constexpr int SHAKE_TICK_MS = 30;
    static constexpr int SHAKE_MS = 800;
    // The desktop's keys for the bar's controls (key codes are upper-case letters and digits).
    static constexpr int KEY_PAUSE = 'P';
    static constexpr int KEY_HELP = 'H';
    static constexpr int KEY_FIRST_SPELL = '1';

    WarBar();

    int32_t time() const { return _time; }
    // Also writes the clock text ("00:01:05" for 65).
    void setTime(int32_t seconds);
    int32_t num() const { return _num; }
    void setNum(int32_t n);
    // Stops the battle clock.
    void stopTimeing();
    // Opens the pause screen as the pause button does; false while the opening curtain plays.
    bool openPause();
    // Whether the bar waits for a press on the field to cast the chosen spell.
    bool awaitingCast() const { return awaiting_; }

    std::shared_ptr<Button> help;
    std::shared_ptr<Button> pause;
    std::shared_ptr<platform::MovieClip> logoBtn; // looks only
    std::shared_ptr<SpellTile> spellTile;
    std::shared_ptr<ShareChooser> share;
    // Negated at every shake tick and never reset.
    int32_t shakePace = 10;

    // The battle's opening curtain is still up (pause and help wait for it).
    static bool curtainPlaying();

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    EdgeAnchors edges_;
    void tick();
    void showTime(int32_t seconds);
    void onKey(platform::KeyboardEvent& e);
    void togglePause();
    void toggleHelp();
    void chooseByKey(int position);
    static bool pressControl(const std::shared_ptr<Component>& control);
    // The pause and help buttons stay usable through the guide's mask.
    void keepButtonsOpen();
    void onSpellChosen(TileEvent& e);
    void onFieldPress(platform::MouseEvent& e);
    void cast(SpellTileItem& item, double x, double y);
    bool castSpellObject(int32_t id, int position, double x, double y);
    void killAll();
    void shakeTick();
    void shakeStop();
    static void shiftScreen(double y);
    void awaitCast(bool on);
    void onHelp(platform::Event& e);
    void onPause(platform::Event& e);
    static bool inTutorial();
    static void dropPendingOrder();

    int32_t _time = 0;
    // Milliseconds played since the bar was shown (the clock's whole seconds come from here),
    // and the frame clock's time at the last frame.
    double playedMs_ = 0;
    double lastFrameMs_ = 0;
    int32_t _num = 0;
    bool awaiting_ = false;
    // The field view the press listener sits on.
    std::weak_ptr<platform::DisplayObject> field_;
};

} // namespace velmora
