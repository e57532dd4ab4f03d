/*
 * Keeps the holds as bits of one static word; every change goes through apply(), which hands the
 * combined state to the ticker's pause flag and the guide.
 */
#include "modules/BattleHold.hpp"

#include "display/movieclip/MovieRender.hpp"
#include "guid/Guid.hpp"
#include "modules/BattleLink.hpp"
#include "modules/result/Result.hpp"

namespace velmora {

unsigned& BattleHold::holds() {
    static unsigned bits = 0;
    return bits;
}

void BattleHold::hold(By by) {
    holds() |= static_cast<unsigned>(by);
    apply();
}

void BattleHold::release(By by) {
    // Clears one bit only: with PauseScreen and ExitQuestion held (1 | 4 = 5), releasing
    // ExitQuestion leaves 1, still held.
    holds() &= ~static_cast<unsigned>(by);
    apply();
}

bool BattleHold::held() { return holds() != 0; }
bool BattleHold::heldBy(By by) { return (holds() & static_cast<unsigned>(by)) != 0; }

bool BattleHold::battleUnderWay() {
    return BattleLink::battleShown() && !(Result::exists() && Result::ins().isShow());
}

void BattleHold::clear() {
    holds() = 0;
    apply();
}

void BattleHold::apply() {
    MovieRender::pause = held();
    if (Guid::exists()) Guid::ins().setCovered(held());
}

} // namespace velmora
