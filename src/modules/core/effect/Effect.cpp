/*
 * Runs a pooled clip from revival to retirement: the end of the clip and the teardown event both
 * lead to die(), which hands the object back to ScenarioData.
 */
#include "modules/core/effect/Effect.hpp"

#include <climits>
#include <string>

#include "manager/eventManager/EventManager.hpp"
#include "modules/core/effect/event/EffectEvent.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"

namespace velmora {

Effect::Effect() { prefix = ResData::EFFECT_PREFIX; }

void Effect::revive(int32_t cfID, double x, double y, int32_t newSide, int32_t times) {
    Primitive::revive(cfID, x, y, newSide, times);
    effectVO.reset(cfID);
    const std::string name = prefix + std::to_string(cfID);
    cacheFrames(name);
    play(name, 1, INT_MAX, 1, {}, platform::callback(this, &Effect::die));
}

void Effect::die() {
    // Both the clip's callback and the DIE event can arrive here, so this check keeps a retired
    // effect from being given back to the pool twice.
    if (!alive) return;
    Primitive::die();
    side = 0;
    ScenarioData::ins().giveBackEffect(sharedAs<Effect>());
}

void Effect::addEvent() {
    EventManager::MAIL_MAN->addEventListener(EffectEvent::DIE, platform::listener(this, &Effect::onDie));
}

void Effect::removeEvent() {
    EventManager::MAIL_MAN->removeEventListener(EffectEvent::DIE, platform::listener(this, &Effect::onDie));
}

void Effect::onDie(platform::Event&) { die(); }

} // namespace velmora
