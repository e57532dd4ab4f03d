/*
 * Breeds soldiers on a timer and walks each birth through the door. createSoldier revives a pooled
 * soldier, hides it and plays the opening clip; the clip's end callback releases the soldier and
 * starts the closing clip, whose end restores the idle picture. behindDoor_ and behindDoorLife_
 * carry the waiting soldier between these steps, and createSoldier and hide call letOut first
 * because both can cut the animation short.
 */
#include "modules/core/base/Base.hpp"

#include <climits>

#include "display/movieclip/MovieRender.hpp"
#include "global/Music.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/soldier/Soldier.hpp"

namespace velmora {

namespace {
std::shared_ptr<BaseVO> orBlank(std::shared_ptr<BaseVO> record) {
    return record ? std::move(record) : std::make_shared<BaseVO>();
}
} // namespace

Base::Base(std::shared_ptr<BaseVO> record)
    : Harbor(orBlank(std::move(record))), baseVO_(std::static_pointer_cast<BaseVO>(harborVO)) {
    prefix = ResData::BASE_PREFIX;
    // Writes into the record and drops the fraction: hp 125 at scale 1.5 becomes 187. A record
    // must therefore build one base only, or its hp is scaled again.
    baseVO_->hp = static_cast<int32_t>(baseVO_->hp * baseVO_->scale);
}

std::string Base::art(const char* suffix) const { return prefix + std::to_string(harborVO->cfID) + suffix; }

std::string Base::artOf(int type, const char* suffix) { return ResData::BASE_PREFIX + std::to_string(type) + suffix; }

void Base::cacheArt(int type) {
    const std::string idle = artOf(type, IDLE);
    Primitive::cacheFrames(idle);
    for (const char* door : {DOOR_OPENING, DOOR_CLOSING}) Primitive::cacheFrames(artOf(type, door), idle);
}

void Base::show() {
    // Harbor::show calls the virtual hide and addEvent, so the overrides here run inside it. It
    // also registers the harbor, which is why the caps are recounted afterwards.
    Harbor::show();
    ScenarioData::ins().countMaxNum();
    cacheArt(harborVO->cfID);
    stop(art(IDLE), 1);
    placeParts();
}

void Base::placeParts() {
    switch (harborVO->cfID) {
    case 0:
        hpBar->move(-45, -65);
        quantity->move(-22, -65);
        break;
    case 1:
        hpBar->move(45, -100);
        quantity->move(45, -100);
        break;
    case 2:
        hpBar->move(60, -120);
        quantity->move(60, -120);
        break;
    default:
        break;
    }
}

void Base::hide() {
    // Restarting the art (a capture shows the base again) drops the door's end callback, so
    // the soldier behind the door is let out now rather than left hidden.
    letOut();
    Harbor::hide();
}

void Base::addEvent() {
    // Harbor::addEvent begins with the virtual removeEvent, which drops an earlier breeding timer,
    // so showing again does not leave two running. An interval of 3000 with a bonus of 500 gives
    // 2500 ms.
    Harbor::addEvent();
    const double period = baseVO_->interval - PlayerData::ins().interval;
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Base::createSoldier), period);
}

void Base::removeEvent() {
    Harbor::removeEvent();
    TimeManager::ins().remove(platform::callback(this, &Base::createSoldier));
}

void Base::createSoldier() {
    if (MovieRender::pause) return;
    auto& registry = ScenarioData::ins();
    // Real division keeps the half exact: with hp 25 the limit is 12.5, so 13 breeds and 12 does
    // not. Exactly half does not breed.
    const bool healthy = curHp > baseVO_->hp / 2.0;
    std::shared_ptr<Soldier> born;
    if (side() == 1 && healthy && registry.numFriends() < registry.maxNumFriends) {
        born = registry.takeSoldier();
        if (born) born->revive(baseVO_->friend_, x(), y(), 1);
    } else if (side() == -1 && healthy && registry.numEnemeies() < registry.maxNumEnemeies) {
        born = registry.takeSoldier();
        if (born) born->revive(baseVO_->enemey, x(), y(), -1);
    }
    if (!born || !born->alive) return;
    // A birth during the previous one's door animation restarts it: the earlier soldier comes
    // out now.
    letOut();
    BattleLinks::playEffect(Music::OPEN_DOOR);
    born->move(x(), y());
    born->setVisible(false);
    behindDoor_ = born;
    behindDoorLife_ = born->revivals();
    const std::string opening = art(DOOR_OPENING);
    // Without door frames no end callback would come, so the next step is called directly and the
    // soldier is not left hidden.
    if (Primitive::cacheFrames(opening)) play(opening, 1, INT_MAX, 1, {}, platform::callback(this, &Base::onDoorOpened));
    else onDoorOpened();
}

std::shared_ptr<Soldier> Base::soldierBehindDoor() const {
    auto s = behindDoor_.lock();
    // Soldiers are pooled, so the same object may be living another life: if 4 was stored and
    // revivals() now gives 5, nobody is waiting here.
    return s && s->alive && s->revivals() == behindDoorLife_ ? s : nullptr;
}

void Base::letOut() {
    auto s = soldierBehindDoor();
    // Forgotten before the release, so a second call for the same birth finds nothing to do.
    behindDoor_.reset();
    if (!s) return;
    s->setVisible(true);
    if (auto self = sharedAs<Harbor>()) s->walkTo(self);
}

void Base::onDoorOpened() {
    letOut();
    const std::string closing = art(DOOR_CLOSING);
    if (Primitive::cacheFrames(closing)) play(closing, 1, INT_MAX, 1, {}, platform::callback(this, &Base::onDoorClosed));
    else onDoorClosed();
}

void Base::onDoorClosed() { stop(art(IDLE), 1); }

void Base::readyForAlliance(platform::MouseEvent& event) {
    Harbor::readyForAlliance(event);
    const auto level = BattleLinks::currentScenario();
    if (!level || level->id != 0) return;
    if (side() == 1) BattleLinks::sendGuidStep(1, 230, 270);
    else BattleLinks::sendGuidStep(2, 470, 300);
}

} // namespace velmora
