/*
 * Forwards the battle's calls to static function slots that are filled from outside, so this code
 * needs no include of the screens. Slots are tested before use, because invoking an empty
 * std::function throws std::bad_function_call. They are shared program-wide, and assigning one
 * replaces its former hook.
 */
#include "modules/core/scenario/ScreensLink.hpp"

namespace velmora {

std::function<void()> ScreensLink::guidShower;
std::function<void()> ScreensLink::warBarShower;
std::function<void()> ScreensLink::warBarHider;
std::function<int32_t()> ScreensLink::warBarTimeReader;
std::function<void()> ScreensLink::resultShower;
std::function<void()> ScreensLink::menuBackdropHider;
std::function<void()> ScreensLink::curtainShower;
std::function<void(const std::string&)> ScreensLink::musicPlayer;

namespace {
void run(const std::function<void()>& hook) {
    if (hook) hook();
}
} // namespace

void ScreensLink::showGuid() { run(guidShower); }
void ScreensLink::showWarBar() { run(warBarShower); }
void ScreensLink::hideWarBar() { run(warBarHider); }
int32_t ScreensLink::warBarTime() { return warBarTimeReader ? warBarTimeReader() : 0; }
void ScreensLink::showResult() { run(resultShower); }
void ScreensLink::hideBG() { run(menuBackdropHider); }
void ScreensLink::showCurtain() { run(curtainShower); }

void ScreensLink::playBG(const std::string& musicId) {
    if (musicPlayer) musicPlayer(musicId);
}

// Emptying a slot also destroys whatever its hook had captured. Later calls fall back to the unset
// behaviour until new hooks are assigned.
void ScreensLink::clear() {
    guidShower = {};
    warBarShower = {};
    warBarHider = {};
    warBarTimeReader = {};
    resultShower = {};
    menuBackdropHider = {};
    curtainShower = {};
    musicPlayer = {};
}

} // namespace velmora
