#pragma once
#include <string>

#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The short notice that the player's progress could not be saved, and where it should have
// gone (or another word about saving: at the start, that the saved progress could not be read and
// is left alone; where a replay was kept). It wears the tip's art, stands at the top of the stage above everything else, takes no
// clicks (the game plays on under it) and goes away by itself after SHOWN_MS of game time; a
// later failure shows it afresh.
class SaveNotice : public Dialog, public Singleton<SaveNotice> {
public:
    static constexpr const char* VIEW = "game.modules.tips.res.GenericTip";
    static constexpr double SHOWN_MS = 8000;
    static constexpr double WIDTH = 420;
    static constexpr double TOP = 8;

    SaveNotice();

    // Shows the notice for a store file that could not be written.
    void tell(const std::string& path);
    // Shows the notice for a store file that could not be read, and so is left as it is.
    void tellUnreadable(const std::string& path);
    // Shows another short word about saving (a replay kept, or why it could not be).
    void say(const std::string& text);
    // The text shown (kept after it is hidden).
    const std::string& text() const { return text_; }
    static std::string textFor(const std::string& path);
    static std::string unreadableTextFor(const std::string& path);

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* = nullptr) override {} // it places itself on each show

private:
    void layOut();
    void timeUp();

    std::string text_;
};

} // namespace velmora
