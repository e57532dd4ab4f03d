#pragma once
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattlefieldFixture.hpp"
#include "modules/core/ball/Ball.hpp"
#include "modules/core/ball/BallData.hpp"
#include "modules/core/ball/event/BallEvent.hpp"
#include "modules/core/cannon/Cannon.hpp"
#include "modules/core/cannon/CannonData.hpp"
#include "modules/core/cannon/data/CannonCF1VO.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScreensLink.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/spell/Spell.hpp"
#include "modules/core/spell/SpellData.hpp"

namespace velmora::test {

// Ball types of the fixture: attack, speed (px per tick), hit effect.
//   0: stone     attack 4, speed 9, hit 7
//   1: bolt      attack 3, speed 9, hit 5
//   2: melt wave attack 0, speed 6, hit 4
// Spells: 0 released (attack 1, 3000 ms), 1 released (attack 1, 500 ms), 2 shot (attack 40).
// Cannon types 0 to 3 (one per kind): hp 50, interval 1000, radius 100.
constexpr int STONE = 0, BOLT = 1, MELT_WAVE = 2;
constexpr int CYCLE_EFFECT = 5; // the melt cycle's own effect: the placement's `ball` id is 5
constexpr int HIT_EFFECT = 7;

inline void fillBattleLoopCatalogues() {
    auto& balls = BallData::ins().ballCFStore;
    balls.clear();
    auto ballType = [&](int id, int attack, int speed, int hit) {
        auto b = std::make_shared<BallCFVO>();
        b->id = id;
        b->name = "ball" + std::to_string(id);
        b->attack = attack;
        b->speed = speed;
        b->hit = hit;
        balls.push_back(b);
    };
    ballType(STONE, 4, 9, HIT_EFFECT);
    ballType(BOLT, 3, 9, 5);
    ballType(MELT_WAVE, 0, 6, 4);
    ballType(CYCLE_EFFECT, 0, 6, 4);

    auto& cannons = CannonData::ins().cannonCF0Store;
    cannons.clear();
    for (int kind = 0; kind <= 3; ++kind) {
        auto c = std::make_shared<CannonCF0VO>();
        c->id = kind;
        c->hp = 50;
        c->interval = 1000;
        c->radius = 100;
        cannons.push_back(c);
    }

    auto& spells = SpellData::ins().spellStore;
    spells.clear();
    auto spell = [&](int id, int attack, int duration, int hit) {
        auto s = std::make_shared<SpellVO>();
        s->id = id;
        s->setAttack(attack);
        s->setDuration(duration);
        s->setHit(hit);
        s->des = "spell " + std::to_string(id);
        spells.push_back(s);
    };
    spell(0, 1, 3000, HIT_EFFECT);
    spell(1, 1, 500, HIT_EFFECT);
    spell(2, 40, 0, HIT_EFFECT);
}

inline void registerBattleLoopLibrary() {
    for (int t = 0; t <= 3; ++t) registerClip("velmora.modules.cannon.view.Cannon" + std::to_string(t), 1, 25);
    for (int b = 0; b <= 2; ++b) registerClip("velmora.core.vehicle.ball.view.Ball" + std::to_string(b), 2, 3);
    for (int s = 0; s <= 2; ++s) registerClip("velmora.modules.spell.res.Spell" + std::to_string(s), 2, 6);
    for (int c = 0; c <= 3; ++c) registerClip("velmora.modules.cursor.res.Cursor" + std::to_string(c), 2, 6);
    // The open ground: the whole field, taking clicks with an invisible fill.
    platform::ClassSpace::own().registerClass(Line::VIEW_CLASS, [] {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->addFrame([](platform::Graphics& g) {
            g.beginFill(0, 0);
            g.drawRect(0, 0, 800, 600);
            g.endFill();
        });
        return clip;
    });
}

// What the controller asked of the screens around it, recorded.
struct ScreenCalls {
    int guid = 0, warBarShown = 0, warBarHidden = 0, results = 0, backdropHidden = 0, curtains = 0;
    std::vector<std::string> music;
    int warBarTime = 0;
};

// The battlefield with the battle loop: cannons, balls, spells, the order overlay and the
// controller linked into the registry as start-up links them, and the screens recorded.
class BattleLoop : public Battlefield {
protected:
    ScreenCalls screens;

    Scenario& scenario() { return Scenario::ins(); }

    void SetUp() override {
        Battlefield::SetUp();
        static bool registered = false;
        if (!registered) {
            registerBattleLoopLibrary();
            registered = true;
        }
        fillBattleLoopCatalogues();
        auto& s = scenario();
        s.win = false;
        s.kill = s.loss = s.score = s.time = 0;
        s.hardness = Scenario::FIRST_TAB_HARDNESS;
        s.scenarioVO = nullptr;
        s.quardTree = std::make_shared<Scenario::SoldierTree>(platform::Rectangle{0, 0, 800, 600}, 7);
        Scenario::registerStartUp();
        wireScreens();
        Line::ins().show();
        Line::ins().view()->graphics().clear(); // the overlay lives for the whole run
        PlayerData::ins().xp = 0;
    }

    void TearDown() override {
        if (scenario().isShow()) scenario().hide();
        scenario().stopBattleTimers();
        ScreensLink::clear();
        for (auto& level : levels) ScenarioData::ins().scenarioStore.erase(
            std::remove(ScenarioData::ins().scenarioStore.begin(), ScenarioData::ins().scenarioStore.end(), level),
            ScenarioData::ins().scenarioStore.end());
        levels.clear();
        // Balls and spells left by a test end here.
        BallEvent ballsDie(BallEvent::DIE);
        EventManager::MAIL_MAN->dispatchEvent(ballsDie);
        // Effects with art play out rather than being cut short: an effect retired mid-play
        // carries its old animation into its next life (a fault of the effect's revive that a
        // later test of an effect without art would otherwise meet).
        for (int i = 0; i < 10 && anyEffectPlaying(); ++i) frame();
        Battlefield::TearDown();
    }

    void wireScreens() {
        ScreensLink::guidShower = [this] { ++screens.guid; };
        ScreensLink::warBarShower = [this] { ++screens.warBarShown; };
        ScreensLink::warBarHider = [this] { ++screens.warBarHidden; };
        ScreensLink::warBarTimeReader = [this] { return screens.warBarTime; };
        ScreensLink::resultShower = [this] { ++screens.results; };
        ScreensLink::menuBackdropHider = [this] { ++screens.backdropHidden; };
        ScreensLink::curtainShower = [this] { ++screens.curtains; };
        ScreensLink::musicPlayer = [this](const std::string& id) { screens.music.push_back(id); };
    }

    // --- levels ---
    std::vector<std::shared_ptr<ScenarioVO>> levels;

    // A level record in the registry's store, with no placements yet.
    std::shared_ptr<ScenarioVO> level(int id, int first = 60000, int interval = 60000) {
        auto vo = std::make_shared<ScenarioVO>();
        vo->id = id;
        vo->first = first;
        vo->interval = interval;
        // The second tab: the opponent keeps the level's own pace.
        vo->hardness = 1;
        ScenarioData::ins().scenarioStore.push_back(vo);
        levels.push_back(vo);
        return vo;
    }
    static void placeBase(ScenarioVO& vo, int side, double x, double y) {
        auto p = std::make_shared<BaseCF1VO>();
        p->setCfID(0);
        p->x = x;
        p->y = y;
        p->side = side;
        p->scale = 1;
        p->friend_ = 0;
        p->enemey = 1;
        vo.baseCF1Store.push_back(p);
    }
    static void placeCannon(ScenarioVO& vo, int kind, int side, double x, double y, int ball = STONE) {
        auto p = std::make_shared<CannonCF1VO>();
        p->setCfID(kind);
        p->x = x;
        p->y = y;
        p->side = side;
        p->ball = ball;
        vo.cannonCF1Store.push_back(p);
    }

    // --- cannons ---
    std::shared_ptr<Cannon> cannon(int kind, int side, double x, double y, int ball = STONE, bool show = true) {
        CannonCF1VO placement;
        placement.setCfID(kind);
        placement.x = x;
        placement.y = y;
        placement.side = side;
        placement.ball = ball;
        auto c = std::make_shared<Cannon>(placement.cannonVO());
        if (show) c->show();
        built.push_back(c);
        return c;
    }

    // The quadtree rebuilt from the live soldiers now, as the controller's scan does.
    void rebuildTree() {
        const bool paused = MovieRender::pause;
        MovieRender::pause = false;
        scenario().scan();
        MovieRender::pause = paused;
    }

    std::vector<std::shared_ptr<Ball>> liveBalls() const {
        std::vector<std::shared_ptr<Ball>> out;
        for (const auto& b : ScenarioData::ins().ballsPoolBak)
            if (b->alive) out.push_back(b);
        return out;
    }
    static bool anyEffectPlaying() {
        const auto& all = ScenarioData::ins().effectsPoolBak;
        return std::any_of(all.begin(), all.end(), [](const auto& e) {
            return e->alive && SMovieClip::states.has(e->prefix + std::to_string(e->effectVO.cfID));
        });
    }
    int liveEffectCount() const {
        const auto& all = ScenarioData::ins().effectsPoolBak;
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& e) { return e->alive; }));
    }

    // Every pool holds every one of its objects exactly once.
    template <class T>
    static void expectFullPool(const std::vector<std::shared_ptr<T>>& pool, const std::vector<std::shared_ptr<T>>& bak,
                               const char* what) {
        EXPECT_EQ(pool.size(), bak.size()) << what;
        EXPECT_EQ(std::set(pool.begin(), pool.end()), std::set(bak.begin(), bak.end())) << what;
    }
    void expectEveryPoolFull() {
        const auto& r = ScenarioData::ins();
        expectFullPool(r.soldiersPool, r.soldiersPoolBak, "soldiers");
        expectFullPool(r.ballsPool, r.ballsPoolBak, "balls");
        expectFullPool(r.spellsPool, r.spellsPoolBak, "spells");
        expectFullPool(r.effectsPool, r.effectsPoolBak, "effects");
    }
};

} // namespace velmora::test
