/*
 * Drives a harbor that scans for enemy walkers on a timer and strikes them in a way chosen by its
 * type id. Each scan asks the battle's quadtree for soldiers near the cannon, shuffles them and
 * hands one target, or the whole list for melting, to the matching strike. The timer runs from
 * show to hide, and the melt counter is the one value that scans carry over to the next.
 */
#include "modules/core/cannon/Cannon.hpp"

#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/ball/Ball.hpp"
#include "modules/core/ball/data/BallVO.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "platform/filters/BlurFilter.hpp"
#include "platform/random/ArrayUtil.hpp"

namespace velmora {

namespace {
constexpr int LIGHT_STRANDS = 3;
// Where balls and bolts leave the cannon, from its position.
constexpr double MUZZLE_X = 10;
constexpr double MUZZLE_Y = -55;
// Where the melt cycle's own effect plays, from the cannon's position.
constexpr double CAULDRON_X = 20;
constexpr double CAULDRON_Y = -10;

std::shared_ptr<CannonVO> orBlank(std::shared_ptr<CannonVO> record) {
    return record ? std::move(record) : std::make_shared<CannonVO>();
}
} // namespace

Cannon::Cannon(std::shared_ptr<CannonVO> record)
    : Harbor(orBlank(std::move(record))), cannonVO_(std::static_pointer_cast<CannonVO>(harborVO)) {
    prefix = ResData::CANNON_PREFIX;
    light = Component::create<Light>(LIGHT_STRANDS);
}

void Cannon::show() {
    Harbor::show();
    if (light && light->view()) LayerManager::popUp(light->view(), GameLayers::GAME_EFFECT);
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Cannon::scan), cannonVO_->interval);
    placeParts();
}

void Cannon::placeParts() {
    switch (harborVO->cfID) {
    case BALL:
    case LIGHTNING:
        hpBar->move(0, -90);
        quantity->move(20, -90);
        break;
    case MELT:
        hpBar->move(0, -110);
        quantity->move(20, -110);
        break;
    default:
        break;
    }
}

void Cannon::hide() {
    Harbor::hide();
    if (light && light->view()) LayerManager::remove(light->view().get());
    TimeManager::ins().remove(platform::callback(this, &Cannon::scan));
}

void Cannon::destroy() {
    // Runs first, so the timer is removed and the view taken off its layer while the light still
    // exists.
    hide();
    if (light) light->destroy();
    Harbor::destroy();
}

// An anchored soldier is no target, whatever its side.
bool Cannon::qualifies(const Soldier& s) const { return s.alive && s.side != side() && !s.anchored; }

void Cannon::scan() {
    const auto& tree = Scenario::ins().quardTree;
    std::vector<Soldier*> candidates;
    // With no tree the list stays empty, yet a melting cannon still advances its cycle.
    if (tree) {
        const double r = cannonVO_->radius;
        // The square starts one radius up and left: a cannon at (200, 150) with radius 80 asks for
        // corner (120, 70) and sides of 160. Its corners lie farther away than the radius.
        candidates = tree->retrieve({harborVO->x - r, harborVO->y - r, 2 * r, 2 * r});
    }
    // Makes the first candidate a random pick instead of the tree's order; a soldier listed more
    // than once is likelier to come first.
    platform::ArrayUtil::shuffle(candidates);
    Soldier* const first = candidates.empty() ? nullptr : candidates.front();
    switch (harborVO->cfID) {
    case BALL:
        if (first && qualifies(*first)) fireBall(first->sharedAs<Soldier>());
        break;
    case LIGHTNING:
        if (first && qualifies(*first)) strikeWithLightning(first->sharedAs<Soldier>());
        break;
    case MELT:
        melt(candidates);
        break;
    default:
        break;
    }
}

void Cannon::fireBall(const std::shared_ptr<Soldier>& target) {
    auto ball = ScenarioData::ins().takeBall();
    // Without a ball from the registry the shot is dropped, sound included, and the next scan
    // tries again.
    if (!ball) return;
    ball->revive(cannonVO_->ball, harborVO->x + MUZZLE_X, harborVO->y + MUZZLE_Y, side());
    ball->shoot(target);
    BattleLinks::playEffect(Music::FIRE_STRIKE);
}

void Cannon::strikeWithLightning(const std::shared_ptr<Soldier>& target) {
    const Vector2D muzzle(harborVO->x + MUZZLE_X, harborVO->y + MUZZLE_Y);
    const Vector2D spot = *target->position();
    light->drawLight(muzzle, spot, 2, 0xFFFFFF, 1, {std::make_shared<platform::BlurFilter>(2, 2, 2)});
    // Serves only as a source of values; no ball flies. An unknown type leaves attack at 0, so the
    // strike costs no health.
    BallVO bolt;
    bolt.reset(cannonVO_->ball);
    target->setCurHp(target->curHp() - bolt.attack);
    startEffect(bolt.hit, target->x(), target->y());
    BattleLinks::playEffect(Music::ELECTRIC_SHOCK);
}

void Cannon::melt(const std::vector<Soldier*>& candidates) {
    // The counter goes from 0 to 100: scans 1 to 59 kill, scans 60 to 100 only count, and scan 101
    // finds 100, sets 0 and returns. The scan after that starts a new cycle.
    if (num >= MELT_CYCLE) {
        num = 0;
        return;
    }
    ++num;
    BallVO wave;
    wave.reset(cannonVO_->ball);
    // Here the ball number itself serves as the effect id, while each victim gets the hit effect
    // of that ball type.
    if (num == 1) startEffect(cannonVO_->ball, harborVO->x + CAULDRON_X, harborVO->y + CAULDRON_Y);
    if (num >= MELT_QUIET_FROM) return;
    // Candidates can repeat; one already melted in this scan no longer qualifies.
    for (const auto& s : candidates) {
        if (!qualifies(*s)) continue;
        // Started before die(), so it uses the place where the soldier stood. The kill ignores
        // health and the ball's attack.
        startEffect(wave.hit, s->x(), s->y());
        s->die();
        BattleLinks::playEffect(Music::MELT);
    }
}

void Cannon::startEffect(int32_t effectId, double x, double y) const {
    // With no effect to take, the picture is left out and the strike still counts.
    if (auto effect = ScenarioData::ins().takeEffect()) effect->revive(effectId, x, y, side());
}

} // namespace velmora
