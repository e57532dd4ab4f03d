#pragma once
#include "utils/EdgeAnchors.hpp"
#include <cstdint>
#include <memory>

#include "component/Button.hpp"
#include "component/event/TileEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/warBar/SpellTile.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

class SpellTileItem;

// The strip over the battlefield for the whole of a battle: the level number, the battle clock
// (seconds since it was shown; pauses don't stop it), the four spell tiles and the help, pause
// and logo buttons. A chosen spell is cast by the next press on the open battlefield.
class WarBar : public Dialog, public Singleton<WarBar> {
public:
    static constexpr const char* VIEW = "velmora.modules.warBar.res.WarBar";
    static constexpr int32_t SPELL_SIDE = 10;
    static constexpr int SHAKE_TICK_MS = 30;
    static constexpr int SHAKE_MS = 800;

    WarBar();

    int32_t time() const { return _time; }
    // Also writes the clock text ("00:01:05" for 65).
    void setTime(int32_t seconds);
    int32_t num() const { return _num; }
    void setNum(int32_t n);
    // Stops the battle clock.
    void stopTimeing();
    // Whether the bar waits for a press on the field to cast the chosen spell.
    bool awaitingCast() const { return awaiting_; }

    std::shared_ptr<Button> help;
    std::shared_ptr<Button> pause;
    std::shared_ptr<Button> logoBtn;
    std::shared_ptr<SpellTile> spellTile;
    // Negated at every shake tick and never reset.
    int32_t shakePace = 10;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    EdgeAnchors edges_;
    void tick();
    void onSpellChosen(TileEvent& e);
    void onFieldPress(platform::MouseEvent& e);
    void cast(SpellTileItem& item, double x, double y);
    bool castSpellObject(int32_t id, int position, double x, double y);
    void killAll();
    void shakeTick();
    void shakeStop();
    void awaitCast(bool on);
    void onHelp(platform::Event& e);
    void onPause(platform::Event& e);
    void onLogo(platform::Event& e);
    static bool inTutorial();
    // Whether the battle's opening curtain is still playing.
    static bool curtainPlaying();
    static void dropPendingOrder();

    int32_t _time = 0;
    int32_t _num = 0;
    bool awaiting_ = false;
    // The field view the press listener sits on.
    std::weak_ptr<platform::DisplayObject> field_;
};

} // namespace velmora
