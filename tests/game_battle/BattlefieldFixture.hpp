/*
 * Gives battle tests a shared, repeatable world: stub clips and catalogue rows stand in the
 * process-wide registries, and a fixture class drives time by hand. Each test begins with fresh
 * catalogues, a clock at zero and a fixed random seed, while the stage and the clip library are
 * built once and reused. What the battle reports outward goes through the BattleLinks hooks into
 * one record that tests read back. Helpers place harbors and soldiers, then frame() and the
 * functions built on it move the battle on; nothing happens between those calls unless a test
 * calls the code directly. Teardown ends the battle before it removes the hooks, because the hooks
 * point into the fixture object.
 */
#pragma once
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "display/movieclip/MovieRender.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/base/BaseData.hpp"
#include "modules/core/base/data/BaseCF1VO.hpp"
#include "modules/core/camp/data/CampCF1VO.hpp"
#include "modules/core/gate/data/GateCF1VO.hpp"
#include "modules/core/camp/Camp.hpp"
#include "modules/core/camp/CampData.hpp"
#include "modules/core/dialog/DialogData.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/effect/EffectData.hpp"
#include "modules/core/effect/event/EffectEvent.hpp"
#include "modules/core/gate/Gate.hpp"
#include "modules/core/gate/GateData.hpp"
#include "modules/core/harbor/event/HarborEvent.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/soldier/SoldierData.hpp"
#include "modules/core/soldier/event/SoldierEvent.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/random/Random.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"

namespace velmora::test {

// Soldier types of the fixture's catalogue: attack, hp, speed (px per tick), interval (ms),
// death effect.
//   0: the player's soldier      attack 5 (blow 2), hp 10, speed 3, 500 ms, death effect 7
//   1: the opponent's soldier    attack 6 (blow 3), hp 12, speed 3, 500 ms, death effect 7
//   2: the feeble soldier        attack 1 (blow 0), hp 10, speed 3, 500 ms, death effect 7
//   3: the upgraded soldier      attack 10 (blow 5), hp 30, speed 4, 500 ms, death effect 7
//   4: a type without hit points
// Frames of the fixture clips: stand 2, run 2, attack 3, death 4; doors 3 each; effects 3.
constexpr int DEATH_FRAMES = 4;
constexpr int DOOR_FRAMES = 3;
constexpr int EFFECT_FRAMES = 3;
// Thirty frames make one virtual second, so a 500 ms interval spans about 15 calls of frame().
constexpr double FRAME_MS = 1000.0 / 30;

// A clip of `frames` frames of a filled square centred on its registration point.
inline std::shared_ptr<platform::MovieClip> squareClip(int frames, double half = 20) {
    // Frames differ only in colour: frame 0 is 0x336699 and frame 1 is 0x34679A. The drawing
    // lambda copies half and f, since it may run long after this loop has ended. With the default
    // half of 20 the square is 40 px wide and reaches 20 px to each side.
    auto clip = std::make_shared<platform::MovieClip>();
    for (int f = 0; f < frames; ++f)
        clip->addFrame([half, f](platform::Graphics& g) {
            g.beginFill(0x336699u + static_cast<uint32_t>(f) * 0x010101u);
            g.drawRect(-half, -half, 2 * half, 2 * half);
            g.endFill();
        });
    return clip;
}

inline void registerClip(const std::string& name, int frames, double half = 20) {
    // The registry keeps a factory, not a clip, so each instantiation gets its own display object.
    // The values are captured by copy because the factory outlives this call.
    platform::ClassSpace::own().registerClass(name, [frames, half] { return squareClip(frames, half); });
}

// The library symbols the battle looks up, as small fixture clips.
inline void registerFixtureLibrary() {
    for (int t = 0; t <= 4; ++t) {
        // The suffix selects the action: _0 stand, _1 run, _2 attack, _3 death. A half of 5 makes
        // soldiers 10 px wide, which matters to tests that count on a box crossing a line or being
        // within reach.
        const std::string s = "velmora.modules.soldier.view.Soldier" + std::to_string(t);
        registerClip(s + "_0", 2, 5);
        registerClip(s + "_1", 2, 5);
        registerClip(s + "_2", 3, 5);
        registerClip(s + "_3", DEATH_FRAMES, 5);
    }
    // These ids match the base rows in fillCatalogues; a base type added there needs its clips
    // here as well. The same goes for the effect ids 4, 5 and 7 below.
    for (int t : {0, 1, 2, 7}) {
        const std::string b = "velmora.modules.base.view.Base" + std::to_string(t);
        registerClip(b, 1, 30);
        registerClip(b + "_0", 1, 30);
        registerClip(b + "_1", DOOR_FRAMES, 30);
        registerClip(b + "_2", DOOR_FRAMES, 30);
    }
    registerClip("velmora.modules.camp.view.Camp0", 1, 25);
    registerClip("velmora.modules.gate.view.Gate0", 1, 25);
    registerClip("velmora.modules.flag.res.Flag0", 2, 4);
    registerClip("velmora.modules.flag.res.Flag1", 2, 4);
    for (int e : {4, 5, 7}) registerClip("velmora.modules.effect.view.Effect" + std::to_string(e), EFFECT_FRAMES, 8);
    for (const char* bar : {"velmora.modules.hpBar.res.HPBar0", "velmora.modules.hpBar.res.HPBar1"}) {
        platform::ClassSpace::own().registerClass(bar, [] {
            auto clip = std::make_shared<platform::MovieClip>();
            auto bg = squareClip(1, 3);
            // The children of the bar, the count and the bubble carry names, so they can be found
            // by name; renaming one here breaks that lookup.
            bg->setName("bg");
            auto stick = squareClip(1, 2);
            stick->setName("stick");
            clip->addChild(bg);
            clip->addChild(stick);
            return clip;
        });
    }
    platform::ClassSpace::own().registerClass("velmora.modules.harbor.res.Quantity", [] {
        auto clip = std::make_shared<platform::MovieClip>();
        auto total = std::make_shared<platform::TextField>();
        total->setName("total");
        clip->addChild(total);
        return clip;
    });
    platform::ClassSpace::own().registerClass("game.modules.bubble.res.Bubble", [] {
        auto clip = std::make_shared<platform::MovieClip>();
        auto bg = std::make_shared<platform::MovieClip>();
        bg->addFrame([](platform::Graphics& g) {
            g.beginFill(0xFFFFFF);
            // The background spans x from -60 to 60 and y from -40 to 0, so the registration point
            // is the middle of the bottom edge and the bubble stands above its anchor.
            g.drawRect(-60, -40, 120, 40);
            g.endFill();
        });
        bg->setName("bg");
        auto text = std::make_shared<platform::TextField>();
        text->setName("contentField");
        text->setWordWrap(true);
        text->setMultiline(true);
        clip->addChild(bg);
        clip->addChild(text);
        return clip;
    });
}

inline void fillCatalogues() {
    // The catalogues are singletons that outlive a test. Each store is cleared and refilled with
    // new objects, which drops changes made by an earlier test and prevents duplicate ids.
    auto& soldiers = SoldierData::ins().soldierCFStore;
    soldiers.clear();
    auto soldierType = [&](int id, int attack, int hp, double speed) {
        auto t = std::make_shared<SoldierCFVO>();
        t->id = id;
        t->name = "soldier" + std::to_string(id);
        t->attack = attack;
        t->hp = hp;
        t->speed = speed;
        // fightTicks() counts on this 500 ms being the same for all soldier types; a type with
        // another interval would get a different number of blows from it.
        t->interval = 500;
        t->death = 7;
        soldiers.push_back(t);
    };
    soldierType(0, 5, 10, 3);
    soldierType(1, 6, 12, 3);
    soldierType(2, 1, 10, 3);
    soldierType(3, 10, 30, 4);
    soldierType(4, 5, 0, 3);

    auto& bases = BaseData::ins().baseCF0Store;
    bases.clear();
    // The arguments are id, hp, maxNum and interval in ms. Type 1, for instance, has 90 hit points
    // and a maxNum of 20.
    auto baseType = [&](int id, int hp, int maxNum, int interval) {
        auto t = std::make_shared<BaseCF0VO>();
        t->id = id;
        t->hp = hp;
        t->maxNum = maxNum;
        t->interval = interval;
        bases.push_back(t);
    };
    baseType(0, 100, 10, 1000);
    baseType(1, 90, 20, 1000);
    baseType(2, 100, 15, 1000);
    baseType(7, 100, 10, 1000);

    auto& camps = CampData::ins().campCF0Store;
    camps.clear();
    auto camp = std::make_shared<CampCF0VO>();
    camp->id = 0;
    camp->hp = 50;
    camps.push_back(camp);

    auto& gates = GateData::ins().gateCF0Store;
    gates.clear();
    auto gate = std::make_shared<GateCF0VO>();
    gate->id = 0;
    gate->hp = 40;
    gates.push_back(gate);

    auto& effects = EffectData::ins().effectCFStore;
    effects.clear();
    for (int e : {4, 5, 7}) {
        auto t = std::make_shared<EffectCFVO>();
        t->id = e;
        t->name = "effect" + std::to_string(e);
        effects.push_back(t);
    }
    DialogData::ins().dialogStore = {"Hold the line!", "<b>Onward</b>"};
}

// What the battle told the parts above it, recorded.
struct Links {
    // Sounds are kept in the order they were asked for, so a test can check the exact sequence or
    // clear the list before the step it cares about.
    std::vector<std::string> sounds;
    int losses = 0, kills = 0;
    struct Line {
        Vector2D from, to;
        double gap, radius;
    };
    std::vector<Line> lines;
    std::vector<std::string> cursors; // "show:<type>" and "hide"
    bool spellArmed = false;
    // Each entry is an object with the fields key and value, in call order.
    std::vector<nlohmann::json> saves;
    // The answer given to whoever saves a profile; set it to false to play a failed save.
    bool saveResult = true;

    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

// Catches the tutorial's step events on the bus.
class StepCatcher : public platform::Object {
public:
    std::vector<nlohmann::json> steps;
    void onStep(platform::Event& e) {
        // An event of another class, or one whose data is not JSON, is passed over silently. The
        // pointer form of any_cast yields null on a type mismatch where the reference form would
        // throw.
        if (auto* j = dynamic_cast<JEvent*>(&e))
            if (auto* data = std::any_cast<nlohmann::json>(&j->data)) steps.push_back(*data);
    }
};

// A battlefield with no screens: the virtual clock, a stage driving the frame clock, the
// animation ticker, the pools, the fixture library and catalogues. Harbors are built from
// placement records and shown as the battle controller would.
class Battlefield : public ::testing::Test {
protected:
    static std::shared_ptr<platform::Stage>& stage() {
        // One stage serves all tests of the process. It is empty until the first SetUp creates it,
        // and that emptiness is also the sign that the library and the layers are still to be set
        // up.
        static std::shared_ptr<platform::Stage> s;
        return s;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    Links links;
    std::shared_ptr<StepCatcher> stepCatcher = std::make_shared<StepCatcher>();
    // Keeps the harbors made by base(), camp() and gate() alive even when a test drops the
    // returned pointer; tearDownBattle() lets them go.
    std::vector<std::shared_ptr<Harbor>> built;

    ScenarioData& registry() { return ScenarioData::ins(); }

    void SetUp() override {
        // Time and chance are fixed first, before anything below can read the clock or draw a
        // number. A subclass that overrides SetUp has to call this one before it touches layers or
        // pools.
        clock->set(0);
        platform::Clock::setGlobal(clock);
        platform::Random::seed(7);
        if (!stage()) {
            registerFixtureLibrary();
            stage() = platform::Stage::create(800, 600);
            LayerManager::initLayers(stage());
            GameLayers::fill();
        }
        fillCatalogues();
        auto& player = PlayerData::ins();
        // Player data is a singleton as well, so values set by an earlier test are put back to
        // zero here.
        player.attack = player.health = player.speed = player.interval = 0;
        TimeManager::ins().stop();
        TimeManager::ins().initStage(stage());
        MovieRender::pause = false;
        MovieRender::start();
        registry().init();
        registry().resetScenario();
        wireLinks();
        // The bus outlives the fixture, so TearDown removes this listener with the same object and
        // method pair.
        EventManager::MAIL_MAN->addEventListener(BattleLinks::GUID_STEP,
                                                 platform::listener(stepCatcher.get(), &StepCatcher::onStep));
    }

    void TearDown() override {
        // The battle ends while the clock, the stage and the hooks still work, because soldiers
        // that are dying need further frames to finish.
        tearDownBattle();
        // Deaths still playing finish here, so the next test starts with every soldier pooled.
        for (int i = 0; i < 40 && anyDying(); ++i) frame();
        EventManager::MAIL_MAN->removeEventListener(BattleLinks::GUID_STEP,
                                                    platform::listener(stepCatcher.get(), &StepCatcher::onStep));
        platform::Tweener::ins().killAll();
        TimeManager::ins().stop();
        // The hooks capture this fixture. Left in place, they would be called on a destroyed
        // object by whatever runs next.
        BattleLinks::clear();
        MovieRender::pause = false;
        registry().resetScenario();
    }

    void wireLinks() {
        BattleLinks::effectPlayer = [this](const std::string& id) { links.sounds.push_back(id); };
        BattleLinks::lossAndKillCounter = [this](const Soldier& s) {
            // Side 1 is the player, so its dead are losses, and side -1 gives kills. A soldier of
            // any other side changes neither number.
            if (s.side == 1) ++links.losses;
            else if (s.side == -1) ++links.kills;
        };
        BattleLinks::dotLineDrawer = [this](const Vector2D& a, const Vector2D& b, double gap, double r) {
            links.lines.push_back({a, b, gap, r});
        };
        BattleLinks::cursorShower = [this](const std::string& t) { links.cursors.push_back("show:" + t); };
        BattleLinks::cursorHider = [this] { links.cursors.push_back("hide"); };
        // The flag is read at each call, so a test can arm or disarm the spell midway by setting
        // links.spellArmed.
        BattleLinks::spellArmedReader = [this] { return links.spellArmed; };
        BattleLinks::profileSaver = [this](const std::string& key, const nlohmann::json& v) {
            // The save is recorded before the answer is given, so a refused save appears in the
            // list too.
            links.saves.push_back({{"key", key}, {"value", v}});
            return links.saveResult;
        };
    }

    // The battle's end as the controller sends it, then the registry's reset.
    void tearDownBattle() {
        // Harbors go first, then soldiers, then effects. Effects come after the soldiers because a
        // soldier's death can start one, and that one has to end as well.
        for (const auto& type : {HarborEvent::REMOVE, SoldierEvent::DIE, EffectEvent::DIE}) {
            JEvent e(type);
            EventManager::MAIL_MAN->dispatchEvent(e);
        }
        registry().resetScenario();
        built.clear();
    }

    bool anyDying() const {
        // The Bak list is searched because it also holds soldiers that are out of the pool, and a
        // dying soldier is one of those.
        const auto& all = ScenarioData::ins().soldiersPoolBak;
        return std::any_of(all.begin(), all.end(), [](const auto& s) { return s->dying(); });
    }

    // One display frame: the clock moves on, the stage notifies, tweens follow.
    void frame(double ms = FRAME_MS) {
        // The clock has to move before the stage notifies, or the frame handlers would still see
        // the old time. However large ms is, this makes just one notification.
        clock->advance(ms);
        stage()->notifyEnterFrame();
        platform::Tweener::ins().update();
    }
    void runFor(double ms) {
        // Time passes in whole frames, so the run may overshoot by less than one frame. From zero,
        // runFor(950) takes 29 frames and ends near 967 ms; runFor(80) after it takes 3 more and
        // ends near 1067 ms.
        const double end = clock->nowMs() + ms;
        while (clock->nowMs() < end) frame();
    }
    // Frames until `done` holds (at most `limit` frames); says whether it held.
    template <class F>
    bool runUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // The condition is tested before each frame, so one that already holds costs no time.
            // The last test after the loop covers the final frame. The default limit of 600 frames
            // is 20 virtual seconds.
            if (done()) return true;
            frame();
        }
        return done();
    }

    // --- harbors from placement records ---
    std::shared_ptr<Base> base(int side, double x, double y, int cfID = 0, int friendType = 0, int enemeyType = 1,
                               double scale = 1, bool show = true) {
        BaseCF1VO placement;
        placement.setCfID(cfID);
        placement.x = x;
        placement.y = y;
        placement.side = side;
        placement.scale = scale;
        placement.friend_ = friendType;
        placement.enemey = enemeyType;
        auto h = std::make_shared<Base>(placement.baseVO());
        // With show set to false the base exists but is not shown, so the test can call show()
        // itself at the moment it wants.
        if (show) h->show();
        built.push_back(h);
        return h;
    }
    std::shared_ptr<Camp> camp(int side, double x, double y) {
        CampCF1VO placement;
        placement.setCfID(0);
        placement.x = x;
        placement.y = y;
        placement.side = side;
        auto h = std::make_shared<Camp>(placement.campVO());
        h->show();
        built.push_back(h);
        return h;
    }
    std::shared_ptr<Gate> gate(int side, double x, double y) {
        GateCF1VO placement;
        placement.setCfID(0);
        placement.x = x;
        placement.y = y;
        placement.side = side;
        auto h = std::make_shared<Gate>(placement.gateVO());
        h->show();
        built.push_back(h);
        return h;
    }

    // --- soldiers ---
    // A soldier from the pool, born at (x, y).
    std::shared_ptr<Soldier> soldier(int type, int side, double x = 400, double y = 300) {
        auto s = registry().takeSoldier();
        // An empty pool fails the test here but returns null, since a fatal assertion cannot be
        // used in a function that returns a value. Callers therefore check the pointer.
        EXPECT_TRUE(s) << "the soldier pool is empty";
        if (!s) return nullptr;
        s->revive(type, x, y, side);
        return s;
    }
    // A soldier standing at `h` (anchored and filed there as standing), placed without a walk.
    std::shared_ptr<Soldier> standing(int type, int side, const std::shared_ptr<Harbor>& h) {
        auto s = soldier(type, side, h->x(), h->y());
        if (!s) return nullptr;
        // The anchored flag is set before setHarbor(), so the soldier already counts as standing
        // when the harbor files it. The harbor's shown count is not refreshed by this.
        s->anchored = true;
        s->setHarbor(h);
        return s;
    }
    // A soldier walking toward `h` from far away.
    std::shared_ptr<Soldier> walking(int type, int side, const std::shared_ptr<Harbor>& h) {
        // The start is 300 px to the right unless that leaves the 800 px stage, and then 300 px to
        // the left. A harbor at x 500 gives 800, one at x 600 gives 300.
        auto s = soldier(type, side, h->x() + 300 > 800 ? h->x() - 300 : h->x() + 300, h->y());
        if (s) s->walkTo(h);
        return s;
    }
    int countWithHarbor(const std::vector<std::shared_ptr<Soldier>>& list, const std::shared_ptr<Harbor>& h) const {
        // Harbors are compared by identity, so a null h counts the soldiers that have no harbor.
        return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& s) { return s->harbor() == h; }));
    }
    std::vector<std::shared_ptr<Effect>> liveEffects(int cfID) const {
        std::vector<std::shared_ptr<Effect>> out;
        // As with soldiers, the Bak list includes effects now in use; the alive flag leaves out
        // those at rest in the pool.
        for (const auto& e : ScenarioData::ins().effectsPoolBak)
            if (e->alive && e->effectVO.cfID == cfID) out.push_back(e);
        return out;
    }
    // Runs the soldiers' fight ticks (500 ms apart in the fixture's catalogue) `n` times.
    void fightTicks(int n) { runFor(500.0 * n); }

    void click(const std::shared_ptr<Harbor>& h) {
        // The event goes straight to the harbor at its own position, past the stage's hit test.
        // Tests of what lies under the pointer use the input router instead.
        platform::MouseEvent e(platform::MouseEvent::CLICK, true, h->x(), h->y());
        h->dispatchEvent(e);
    }
    void rollOver(const std::shared_ptr<Harbor>& h) {
        platform::MouseEvent e(platform::MouseEvent::ROLL_OVER, false, h->x(), h->y());
        h->dispatchEvent(e);
    }
    void rollOut(const std::shared_ptr<Harbor>& h) {
        // Roll events do not bubble. The harbor hears a roll-out only after a roll-over or a move
        // over it, so call rollOver() first.
        platform::MouseEvent e(platform::MouseEvent::ROLL_OUT, false, h->x(), h->y());
        h->dispatchEvent(e);
    }
};

} // namespace velmora::test
