#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

// Where the battle controller reaches the screens around a battle: the tutorial guide, the war
// bar and its clock, the result screen, the menu backdrop, the curtain and the music of the top
// bar. Those screens sit in a higher layer that the battle may not call, so each call is a hook
// that start-up points at the real screen in one line, e.g.
//   ScreensLink::warBarShower = [] { WarBar::ins().show(); };
// An unset hook does nothing (and the war bar's clock reads 0).
class ScreensLink {
public:
    ScreensLink() = delete;

    // --- the hooks ---
    static std::function<void()> guidShower;
    static std::function<void()> warBarShower;
    static std::function<void()> warBarHider;
    static std::function<int32_t()> warBarTimeReader;
    static std::function<void()> resultShower;
    static std::function<void()> menuBackdropHider;
    static std::function<void()> curtainShower;
    static std::function<void(const std::string& musicId)> musicPlayer;

    // --- what the controller calls ---
    // Guid's show: the tutorial starts listening for its steps.
    static void showGuid();
    static void showWarBar();
    static void hideWarBar();
    // The battle clock of the war bar, in whole seconds.
    static int32_t warBarTime();
    static void showResult();
    // Hides the menu backdrop (BG) that covers the field while the menus are shown.
    static void hideBG();
    // Plays the curtain over the field.
    static void showCurtain();
    // The top bar's playBG.
    static void playBG(const std::string& musicId);

    // Drops every hook.
    static void clear();
};

} // namespace velmora
