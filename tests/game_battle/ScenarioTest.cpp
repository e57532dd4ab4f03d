#include "BattleLoopFixture.hpp"

#include <climits>

#include "global/Music.hpp"
#include "modules/core/harbor/event/HarborEvent.hpp"
#include "modules/core/line/event/LineEvent.hpp"
#include "modules/core/scenario/event/ScenarioEvent.hpp"
#include "platform/core/Dump.hpp"
#include "platform/host/PathResolver.hpp"

namespace velmora::test {
namespace {

// Records the order in which the teardown's events reach the bus.
class BusLog : public platform::Object {
public:
    // The types are kept in order of arrival and compared as a whole list, so a missing, repeated
    // or misplaced event fails the test.
    std::vector<std::string> types;
    void onEvent(platform::Event& e) { types.push_back(e.type()); }
};

class Battle : public BattleLoop {
protected:
    // Tells whether a step of the battle is still scheduled, by asking the timer manager for the
    // callback made from the scenario and that method.
    bool has(void (Scenario::*step)()) { return TimeManager::ins().has(platform::callback(&scenario(), step)); }

    // A small level: a player base and an opponent base, `first` ms before the first attack.
    std::shared_ptr<ScenarioVO> duel(int id = 3, int first = 60000, int interval = 60000) {
        // The player's base is placed first, so it is harborStore[0] and the opponent's is
        // harborStore[1]; several tests index them that way.
        auto vo = level(id, first, interval);
        placeBase(*vo, 1, 150, 300);
        placeBase(*vo, -1, 650, 300);
        return vo;
    }
    void play(const std::shared_ptr<ScenarioVO>& vo) {
        // The level must be set before show(), which builds the field from it.
        scenario().scenarioVO = vo;
        scenario().show();
    }
    std::vector<std::shared_ptr<Soldier>> enemeyWalkers() const {
        std::vector<std::shared_ptr<Soldier>> out;
        for (const auto& s : ScenarioData::ins().enemeies)
            if (!s->anchored && s->harbor()) out.push_back(s);
        return out;
    }
};

// --- showing ---

TEST_F(Battle, ShowingBuildsTheHarborsByKindAndStartsTheScreensInOrder) {
    auto vo = level(4);
    // The cannon is placed first and the gate before the camp, so the order expected below can
    // only come from building kind by kind.
    placeCannon(*vo, Cannon::INERT, 0, 400, 100);
    placeBase(*vo, 1, 150, 300);
    placeBase(*vo, -1, 650, 300);
    auto gatePlacement = std::make_shared<GateCF1VO>();
    gatePlacement->setCfID(0);
    gatePlacement->x = 400;
    gatePlacement->y = 500;
    vo->gateCF1Store.push_back(gatePlacement);
    auto campPlacement = std::make_shared<CampCF1VO>();
    campPlacement->setCfID(0);
    campPlacement->x = 400;
    campPlacement->y = 300;
    vo->campCF1Store.push_back(campPlacement);
    play(vo);

    std::vector<std::string> kinds;
    for (const auto& h : registry().harborStore) kinds.push_back(h->kind());
    EXPECT_EQ(kinds, (std::vector<std::string>{"base", "base", "camp", "cannon", "gate"}));
    EXPECT_EQ(scenario().harbors(), registry().harborStore);
    EXPECT_TRUE(scenario().isShow());
    EXPECT_EQ(scenario().view()->parent(), GameLayers::GAME_SOLDIER.get());
    EXPECT_EQ(screens.warBarShown, 1);
    EXPECT_EQ(screens.music, (std::vector<std::string>{Music::BG1}));
    EXPECT_EQ(screens.backdropHidden, 1);
    EXPECT_EQ(screens.curtains, 1);
    // Only the level with id 0 opens the tutorial; this one has id 4.
    EXPECT_EQ(screens.guid, 0);
    EXPECT_TRUE(stepCatcher->steps.empty());
    // The start-up steps wait: nothing rebuilds or checks before one second.
    EXPECT_TRUE(has(&Scenario::startGame));
    EXPECT_TRUE(has(&Scenario::firstAttack));
    EXPECT_FALSE(has(&Scenario::scan));
    // Just past the one-second mark, when startGame has run and put the repeating scan and result
    // check in place.
    runFor(1010);
    EXPECT_TRUE(has(&Scenario::scan));
    EXPECT_TRUE(has(&Scenario::checkResult));
}

// A clip converted on first use stalls the frame that first plays it; a battle converts every
// clip it can play while its level loads, so a fight converts nothing.
TEST_F(Battle, ShowingConvertsEveryClipTheBattleWillPlaySoTheFightConvertsNone) {
    // The cache of converted clips is shared between tests. It is emptied so that earlier
    // conversions cannot hide a missing one, and the saved copy is put back at the end.
    const FrameCache before = SMovieClip::states;
    SMovieClip::states.clear();
    auto vo = duel();
    placeCannon(*vo, Cannon::BALL, -1, 400, 300, STONE);
    play(vo);
    for (const std::string name : {"velmora.modules.base.view.Base0_1", "velmora.modules.base.view.Base0_2",
                                   "velmora.modules.cannon.view.Cannon0", "velmora.modules.flag.res.Flag1",
                                   "velmora.modules.soldier.view.Soldier4_3", "velmora.core.vehicle.ball.view.Ball2",
                                   "velmora.modules.effect.view.Effect7", "velmora.modules.spell.res.Spell2"})
        EXPECT_TRUE(SMovieClip::states.has(name)) << name;
    auto convertedNames = [] {
        auto names = SMovieClip::states.keys();
        // Sorted, so that the comparison after the fight depends on which names are present and
        // not on the order of the keys.
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto converted = convertedNames();

    // Walkers past the cannon, a fight at the opponent's base, deaths, a ball and a spell.
    const auto target = registry().harborStore[1];
    for (int i = 0; i < 6; ++i) walking(0, 1, target);
    for (int i = 0; i < 3; ++i) standing(1, -1, target);
    auto spell = registry().takeSpell();
    spell->revive(0, 600, 300, 10, INT_MAX);
    spell->release(Vector2D(600, 300));
    runFor(8000);
    // Without a single death, the unchanged cache would prove nothing, so the test insists that
    // fighting took place.
    EXPECT_GT(scenario().kill + scenario().loss, 0) << "the fight never happened";
    EXPECT_EQ(convertedNames(), converted);
    SMovieClip::states = before;
}

TEST_F(Battle, TheFirstLevelStartsTheTutorialWithItsFirstStep) {
    play(duel(0));
    EXPECT_EQ(screens.guid, 1);
    ASSERT_EQ(stepCatcher->steps.size(), 1u);
    EXPECT_EQ(stepCatcher->steps[0], (nlohmann::json{{"id", 0}, {"x", 430}, {"y", 380}}));
}

TEST_F(Battle, ALevelWithFirst500IsAttackedAt500MsBeforeTheFirstResultCheck) {
    auto vo = duel(3, 500, 60000);
    play(vo);
    auto enemyBase = registry().harborStore[1];
    // Four standing opponents send two whichever share applies: half of 4 is 2, and 0.7 of 4 is
    // 2.8, cut to 2.
    for (int i = 0; i < 4; ++i) standing(1, -1, enemyBase);
    runFor(440);
    EXPECT_TRUE(enemeyWalkers().empty());
    // 440 + 60 reaches exactly 500 ms. The attack is due then, while the result check is not
    // scheduled before one second.
    runFor(60);
    EXPECT_EQ(enemeyWalkers().size(), 2u); // half of four, toward the player's base
    EXPECT_FALSE(has(&Scenario::checkResult));
    // The first attack leaves the repeating one scheduled behind it.
    EXPECT_TRUE(has(&Scenario::AIAttack));
}

// The tabs pace the opponent: the first (easy) attacks later and less often than the level's
// own `first` and `interval`, the third (hard) sooner and more often.
struct PaceCase {
    const char* name;
    int32_t hardness;
    double firstMs, intervalMs;
};

class OpponentPaces : public Battle, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(OpponentPaces, FirstAttackAndWavesFollowTheTab) {
    const auto& c = GetParam();
    auto vo = duel(3, 10000, 10000);
    vo->hardness = c.hardness;
    play(vo);
    auto playerBase = registry().harborStore[0];
    auto enemyBase = registry().harborStore[1];
    for (int i = 0; i < 8; ++i) standing(1, -1, enemyBase);
    // Soldiers on their way to the player's base; a newborn walking out of its own door is no wave.
    const auto attackers = [&] {
        auto out = enemeyWalkers();
        out.erase(std::remove_if(out.begin(), out.end(), [&](const auto& s) { return s->harbor() != playerBase; }),
                  out.end());
        return out;
    };
    // Frames are a thirtieth of a second long: each look stands a few frames clear of the due time.
    constexpr double kClear = 100;
    const auto runTo = [&](double ms) { runFor(ms - clock->nowMs()); };
    runTo(c.firstMs - kClear);
    EXPECT_TRUE(attackers().empty()) << "no attack before " << c.firstMs << " ms";
    runTo(c.firstMs + kClear);
    EXPECT_FALSE(attackers().empty()) << "the first attack at " << c.firstMs << " ms";
    for (const auto& s : attackers()) s->die();
    runTo(c.firstMs + c.intervalMs - kClear);
    EXPECT_TRUE(attackers().empty()) << "no second wave before another " << c.intervalMs << " ms";
    runTo(c.firstMs + c.intervalMs + kClear);
    EXPECT_FALSE(attackers().empty()) << "the second wave " << c.intervalMs << " ms after the first";
}

INSTANTIATE_TEST_SUITE_P(Tabs, OpponentPaces,
                         ::testing::Values(PaceCase{"EasyIsSlower", 2, 12000, 12000},
                                           PaceCase{"NormalIsTheLevelsOwn", 1, 10000, 10000},
                                           PaceCase{"HardIsQuicker", 0, 8000, 8000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Battle, ABattleHidden500MsAfterItWasShownNeverChecksNorAttacks) {
    auto vo = level(5, 800, 1000);
    placeBase(*vo, 1, 150, 300); // the player holds every harbor: a check would find a win
    play(vo);
    // Hidden at 500 ms, before both the first attack at 800 and the start at 1000. The 5000 ms
    // that follow pass both marks, so a timer that survived hide() would show up.
    runFor(500);
    scenario().hide();
    EXPECT_FALSE(scenario().timersRunning());
    runFor(5000);
    EXPECT_FALSE(scenario().timersRunning());
    EXPECT_EQ(screens.results, 0);
    EXPECT_FALSE(scenario().win);
    EXPECT_FALSE(vo->win);
    EXPECT_TRUE(registry().enemeyAliance.empty());
    EXPECT_EQ(screens.warBarHidden, 1);
    EXPECT_EQ(screens.music.back(), Music::BG0);
}

TEST_F(Battle, ShowingARunningBattleAgainRestartsItInsteadOfDoublingIt) {
    auto vo = duel();
    play(vo);
    // The second show() has to clear the running battle first; otherwise the two bases would be
    // built again and the store would hold four.
    scenario().show();
    EXPECT_EQ(registry().harborStore.size(), 2u);
    EXPECT_EQ(scenario().harbors().size(), 2u);
}

// --- the opponent ---

struct AttackCase {
    // A field, the harbors the attack must draw from, and the one it must strike, given as
    // positions in the harbor store.
    const char* name;
    // Per harbor (in harborStore order): side, opponent soldiers standing, player soldiers.
    std::vector<std::array<int, 3>> harbors;
    std::vector<int> sources; // harbors whose opponent soldiers feed the attack
    int target;               // -1: no attack
    int moved;                // soldiers sent
};

class OpponentAttacks : public Battle, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(OpponentAttacks, DrawFromTheHalfWithMostOpponentsAndStrikeTheWeakestOtherHarbor) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<Harbor>> field;
    std::vector<std::vector<std::shared_ptr<Soldier>>> garrisons;
    double x = 80;
    for (const auto& [side, opponents, players] : c.harbors) {
        auto h = base(side, x, 300, 7);
        x += 150;
        // Soldiers are remembered by the harbor they started at, so one whose harbor() differs
        // later must have been sent away.
        field.push_back(h);
        garrisons.emplace_back();
        for (int i = 0; i < opponents; ++i) garrisons.back().push_back(standing(1, -1, h));
        for (int i = 0; i < players; ++i) standing(0, 1, h);
    }
    // AIAttack does nothing while the game is paused, so the pause has to be off here.
    MovieRender::pause = false;
    scenario().AIAttack();
    int moved = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        const bool source = std::find(c.sources.begin(), c.sources.end(), static_cast<int>(i)) != c.sources.end();
        for (const auto& s : garrisons[i]) {
            if (s->harbor() == field[i]) continue;
            ++moved;
            EXPECT_TRUE(source) << "a soldier left harbor " << i;
            // Stops before the next line when no attack was expected: a target of -1 would turn
            // into a huge index.
            ASSERT_GE(c.target, 0);
            EXPECT_EQ(s->harbor(), field[static_cast<size_t>(c.target)]);
        }
    }
    EXPECT_EQ(moved, c.moved);
    if (c.target < 0) {
        // No attack: the chosen half waits for the next one.
        ASSERT_EQ(registry().enemeyAliance.size(), c.sources.size());
        for (size_t i = 0; i < c.sources.size(); ++i)
            EXPECT_EQ(registry().enemeyAliance[i], field[static_cast<size_t>(c.sources[i])]);
    } else {
        EXPECT_TRUE(registry().enemeyAliance.empty());
    }
}

// Half of five harbors is two, rounded down. In the first case the garrisons 5 and 3 come out on
// top, which is why the sources read {1, 0}; in the last, 4 and 3 give {1, 4}.
INSTANTIATE_TEST_SUITE_P(
    FiveHarbors, OpponentAttacks,
    ::testing::Values(
        // The two with most opponents feed 8 soldiers; the player holds two harbors, so half go,
        // to the non-opponent harbor with fewest player soldiers (harbor 4, with one).
        AttackCase{"MostOpponentsFeedFewestPlayersIsTheTarget",
                   {{-1, 3, 0}, {-1, 5, 0}, {0, 1, 2}, {1, 0, 2}, {1, 0, 1}}, {1, 0}, 4, 4},
        // Ties keep the store's order in both sorts: the first two of three equal garrisons, and
        // the first of two harbors without player soldiers. One player harbor: 0.7 of 6, down.
        AttackCase{"TiesKeepTheirOrder", {{0, 0, 0}, {-1, 3, 0}, {-1, 3, 0}, {-1, 3, 0}, {1, 0, 0}}, {1, 2}, 0, 4},
        // Every harbor the opponent's: no attack; the first half stays chosen.
        AttackCase{"EveryHarborTheOpponents", {{-1, 1, 0}, {-1, 4, 0}, {-1, 2, 0}, {-1, 0, 0}, {-1, 3, 0}},
                   {1, 4}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Battle, TheOpponentWaitsWhileTheGameIsPaused) {
    auto a = base(-1, 100, 300);
    auto b = base(1, 500, 300);
    for (int i = 0; i < 4; ++i) standing(1, -1, a);
    // The pause must stop the whole step, not just the march: no harbor is chosen and all four
    // soldiers stay where they stand.
    MovieRender::pause = true;
    scenario().AIAttack();
    EXPECT_TRUE(registry().enemeyAliance.empty());
    EXPECT_EQ(a->numEnemeiesAnchored(), 4);
    EXPECT_EQ(b->numEnemeies(), 0);
}

// --- the result ---

struct ResultCase {
    // A field described by the sides of its harbors and the living soldiers of each party, with
    // the result one check must reach.
    const char* name;
    std::vector<int> sides; // of the harbors on the field
    int friends, enemeies;  // live soldiers, walking nowhere
    const char* outcome;    // "win", "loss" or "none"
};

class Results : public Battle, public ::testing::WithParamInterface<ResultCase> {};

// The win needs every harbor to be the player's and no opponent soldier alive; the loss needs no
// player harbor and no player soldier. The win is tested first, which matters when both hold.
TEST_P(Results, WinWhenEverythingIsThePlayersLossWhenNothingIsAndWinFirst) {
    const auto& c = GetParam();
    auto vo = level(7);
    scenario().scenarioVO = vo;
    double x = 100;
    for (int side : c.sides) {
        base(side, x, 300, 7);
        x += 200;
    }
    for (int i = 0; i < c.friends; ++i) soldier(0, 1, 100, 500);
    for (int i = 0; i < c.enemeies; ++i) soldier(1, -1, 700, 500);
    // The field was set up by hand, so the two start-up steps are called directly to get the
    // timers going. Otherwise the later check that a result stops them would pass for nothing.
    scenario().startGame();
    scenario().firstAttack();
    ASSERT_TRUE(scenario().timersRunning());
    scenario().checkResult();
    const std::string outcome = c.outcome;
    EXPECT_EQ(screens.results, outcome == "none" ? 0 : 1);
    EXPECT_EQ(scenario().win, outcome == "win");
    EXPECT_EQ(scenario().timersRunning(), outcome == "none") << "the end stops the battle's timers";
    if (outcome != "none") {
        EXPECT_EQ(vo->win, outcome == "win");
    }
}

// A neutral harbor blocks the win, and one surviving soldier blocks the loss. With no harbors and
// no soldiers both conditions are met, and the player wins.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Results,
    ::testing::Values(ResultCase{"AllThePlayersNoOpponentIsAWin", {1, 1}, 3, 0, "win"},
                      ResultCase{"AnOpponentAliveIsNoWin", {1, 1}, 3, 1, "none"},
                      ResultCase{"ANeutralHarborIsNoWin", {1, 0}, 3, 0, "none"},
                      ResultCase{"NoHarborNoSoldierIsALoss", {-1, 0}, 0, 2, "loss"},
                      ResultCase{"OneSoldierLeftIsNoLoss", {-1, 0}, 1, 2, "none"},
                      ResultCase{"BothHoldOnAnEmptyFieldAndTheWinComesFirst", {}, 0, 0, "win"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a soldier the player has lost as soon as none can come any more: a camp, cannon or
// gate breeds nothing, nor does a base at half health or less (it heals only under its own
// soldiers' blows).
struct HopelessCase {
    const char* name;
    const char* kind;   // the player's one building: "cannon" or "base"
    double healthShare; // its health, as a share of full health
    int friends;        // live player soldiers
    bool lost;
};

class HopelessPlayer : public Battle, public ::testing::WithParamInterface<HopelessCase> {};

TEST_P(HopelessPlayer, LosesOnceNoSoldierCanCome) {
    const auto& c = GetParam();
    auto vo = level(7);
    scenario().scenarioVO = vo;
    std::shared_ptr<Harbor> mine;
    if (std::string(c.kind) == "cannon") mine = cannon(0, 1, 100, 300);
    else mine = base(1, 100, 300, 7);
    mine->curHp = static_cast<int32_t>(mine->harborVO->hp * c.healthShare);
    base(-1, 600, 300, 7);
    for (int i = 0; i < c.friends; ++i) soldier(0, 1, 100, 500);
    scenario().startGame();
    scenario().checkResult();
    EXPECT_EQ(screens.results, c.lost ? 1 : 0);
    EXPECT_FALSE(scenario().win);
    if (c.lost) EXPECT_FALSE(vo->win);
}

INSTANTIATE_TEST_SUITE_P(
    NoSoldierLeft, HopelessPlayer,
    ::testing::Values(HopelessCase{"ACannonAloneIsALoss", "cannon", 1.0, 0, true},
                      HopelessCase{"ACannonWithASoldierIsNoLoss", "cannon", 1.0, 1, false},
                      HopelessCase{"ABaseAtHalfHealthIsALoss", "base", 0.5, 0, true},
                      HopelessCase{"ABaseAboveHalfHealthStillBreeds", "base", 0.6, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Battle, TheCheckWaitsForTheEndOfAPause) {
    auto vo = level(7);
    scenario().scenarioVO = vo;
    // This field is already won: one player base and no opponents. Only the pause keeps the result
    // back.
    base(1, 100, 300, 7);
    scenario().startGame();
    MovieRender::pause = true;
    runFor(3000);
    EXPECT_EQ(screens.results, 0);
    MovieRender::pause = false;
    // Once the pause is off, the repeating check must come round within 1100 ms and report the win
    // exactly once.
    runFor(1100);
    EXPECT_EQ(screens.results, 1);
    EXPECT_TRUE(scenario().win);
}

struct ScoreCase {
    bool won;
    int kills, seconds;
    int score, xp;
};

TEST_F(Battle, ScoreAndExperience) {
    for (const auto& c : {ScoreCase{true, 30, 90, 225, 2}, ScoreCase{true, 7, 10, 5, 0},
                          ScoreCase{false, 30, 90, 0, 0}}) {
        auto vo = level(8);
        // Start from the opposite of the expected outcome, so that a win has to be written to the
        // level and a loss has to leave the earlier win alone.
        vo->win = !c.won;
        scenario().scenarioVO = vo;
        scenario().hardness = 1;
        scenario().kill = c.kills;
        scenario().loss = 4;
        screens.warBarTime = c.seconds;
        PlayerData::ins().xp = 10;
        // An empty field counts as a win, so the winning cases need no harbors. A single opponent
        // base with no player soldiers makes the loss.
        if (!c.won) base(-1, 100, 300, 7);
        scenario().checkResult();
        // The score and experience of a loss are zero, even with the same 30 kills and 90 seconds
        // as the first win.
        EXPECT_EQ(scenario().score, c.score);
        EXPECT_EQ(PlayerData::ins().xp, 10 + c.xp);
        // Each case starts from the other outcome: a win makes the level won, and a loss
        // leaves a level won before still won.
        EXPECT_TRUE(vo->win);
        EXPECT_EQ(vo->score, c.score);
        EXPECT_EQ(vo->kill, c.kills);
        EXPECT_EQ(vo->loss, 4);
        EXPECT_EQ(vo->time, c.seconds);
        EXPECT_EQ(vo->hardness, 1);
        // Clear the field, or a base from this case would still stand when the next one is
        // checked.
        tearDownBattle();
    }
}

// A level's progress only grows: wins stay and the best (shortest) winning time is kept,
// while the latest battle's own figures are written.
TEST_F(Battle, AWonLevelKeepsItsWinAndBestTime) {
    struct Case {
        const char* what;
        bool wasWon;
        int winTimeBefore;
        bool won;
        int seconds;
        int winTimeAfter;
    };
    // A best time of 0 means none is recorded yet. Taking the plain minimum would keep 0 for ever
    // in the last case, where 75 has to replace it; otherwise the smaller time stays, as 60 does
    // against 120.
    const Case cases[] = {
        {"a first win sets the time", false, 0, true, 90, 90},
        {"a faster win lowers it", true, 90, true, 60, 60},
        {"a slower win keeps it", true, 60, true, 120, 60},
        {"a loss keeps win and time", true, 60, false, 30, 60},
        {"a loss of a level never won", false, 0, false, 30, 0},
        {"an old save's win without a time", true, 0, true, 75, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vo = level(8);
        vo->win = c.wasWon;
        vo->winTime = c.winTimeBefore;
        scenario().scenarioVO = vo;
        screens.warBarTime = c.seconds;
        if (!c.won) base(-1, 100, 300, 7);
        scenario().checkResult();
        EXPECT_EQ(vo->win, c.wasWon || c.won);
        EXPECT_EQ(vo->winTime, c.winTimeAfter);
        // time follows the latest battle, won or lost, whereas winTime changes only with a win
        // that is faster or the first to be timed.
        EXPECT_EQ(vo->time, c.seconds) << "the latest battle's length is written";
        tearDownBattle();
    }
}

TEST_F(Battle, AWinOpensTheNextLevelAndTheLastLevelOpensNone) {
    auto current = level(25);
    auto last = level(26);
    scenario().scenarioVO = current;
    // Nothing is on the field, which counts as a win, so this single call finishes level 25 and
    // opens 26.
    scenario().checkResult();
    EXPECT_TRUE(last->open);
    // Take down the open flag of every level, since finishing the last one has no next level to
    // open and must not touch any other.
    std::vector<bool> openBefore;
    for (const auto& l : registry().scenarioStore) openBefore.push_back(l->open);
    scenario().scenarioVO = last;
    scenario().checkResult();
    EXPECT_TRUE(scenario().win);
    EXPECT_TRUE(last->win);
    std::vector<bool> openAfter;
    for (const auto& l : registry().scenarioStore) openAfter.push_back(l->open);
    EXPECT_EQ(openAfter, openBefore);
}

TEST_F(Battle, EverySoldierDeathIsTalliedOnBothPaths) {
    play(duel());
    auto a = soldier(0, 1, 100, 100);
    auto b = soldier(1, -1, 200, 100);
    auto c = soldier(1, -1, 300, 100);
    // One soldier is killed by a direct die() and one by its hit points reaching zero. Both ways
    // must reach the tally, and each just once.
    a->die();
    b->setCurHp(0);
    EXPECT_EQ(scenario().loss, 1);
    EXPECT_EQ(scenario().kill, 1);
    scenario().hide(); // the teardown's removal counts too
    EXPECT_FALSE(c->alive);
    // Removing the living soldier c raises the kills from 1 to 2. The two already dead are not
    // counted again, so the losses stay at 1.
    EXPECT_EQ(scenario().kill, 2);
    EXPECT_EQ(scenario().loss, 1);
}

// --- the teardown ---

TEST_F(Battle, TheTeardownBroadcastsInOrderAndLeavesEveryPoolFullExactlyOnce) {
    auto vo = level(9);
    placeBase(*vo, 1, 150, 300);
    placeBase(*vo, -1, 650, 300);
    placeCannon(*vo, Cannon::BALL, 0, 400, 300, STONE);
    placeCannon(*vo, Cannon::LIGHTNING, 0, 400, 150, BOLT);
    play(vo);
    runFor(1100);
    auto& store = registry().harborStore;
    ASSERT_EQ(store.size(), 4u);
    // Walkers everywhere, a fight, a death under way, balls in the air, spells, effects.
    std::vector<std::shared_ptr<Soldier>> walkers;
    for (int i = 0; i < 6; ++i) {
        walkers.push_back(soldier(0, 1, 380 + 5 * i, 280));
        walkers.back()->walkTo(store[1]);
    }
    standing(1, -1, store[0]);
    standing(0, 1, store[0]);
    auto doomed = soldier(1, -1, 500, 500);
    // Time for the cannons and the fight to get going, so that the teardown meets objects in
    // mid-flight.
    runFor(1500);
    doomed->die();
    for (int i = 0; i < 5; ++i) {
        auto spell = registry().takeSpell();
        spell->revive(0, 100.0 + 40 * i, 100, 10, INT_MAX);
        spell->release(Vector2D(100.0 + 40 * i, 100));
    }
    auto shot = registry().takeSpell();
    shot->revive(2, 300, -20, 10, INT_MAX);
    shot->shoot(Vector2D(300, 500));
    auto ball = registry().takeBall();
    ball->revive(STONE, 10, 10, 0);
    ball->shoot(walkers[0]);
    // These three preconditions matter: without a live ball, a live effect and a dying soldier,
    // the teardown would have nothing difficult to clear away.
    ASSERT_FALSE(liveBalls().empty());
    ASSERT_GT(liveEffectCount(), 0);
    ASSERT_TRUE(doomed->dying());

    auto log = std::make_shared<BusLog>();
    const std::vector<std::string> order{ScenarioEvent::CANCEL_ACTION, LineEvent::CANCEL_ALLIANCE,
                                         HarborEvent::REMOVE,          SoldierEvent::DIE,
                                         EffectEvent::DIE,             BallEvent::DIE};
    for (const auto& type : order) EventManager::MAIL_MAN->addEventListener(type, platform::listener(log.get(), &BusLog::onEvent));
    // A copy, because hide() empties the store and the harbors are still needed below to check
    // that they left their layer.
    const auto harbors = store;
    scenario().hide();
    // The log's own listeners have to go before the counts below are taken, or the zero listeners
    // expected for the die and remove events could not be reached.
    for (const auto& type : order)
        EventManager::MAIL_MAN->removeEventListener(type, platform::listener(log.get(), &BusLog::onEvent));

    EXPECT_EQ(log->types, order);
    expectEveryPoolFull();
    EXPECT_TRUE(registry().harborStore.empty());
    EXPECT_TRUE(registry().friends.empty());
    EXPECT_TRUE(registry().enemeies.empty());
    EXPECT_TRUE(scenario().harbors().empty());
    EXPECT_TRUE(liveBalls().empty());
    EXPECT_EQ(liveEffectCount(), 0);
    // spellsPoolBak is looked through instead of spellsPool because it lists the spells whether or
    // not they are in the pool at the moment.
    for (const auto& s : registry().spellsPoolBak) EXPECT_FALSE(s->alive);
    for (const auto& h : harbors) EXPECT_EQ(h->parent(), nullptr);
    for (const auto* layer : {GameLayers::GAME_HARBOR.get(), GameLayers::GAME_EFFECT.get()})
        EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(EventManager::MAIL_MAN->listenerCount(BallEvent::DIE), 0u);
    EXPECT_EQ(EventManager::MAIL_MAN->listenerCount(SoldierEvent::DIE), 0u);
    EXPECT_EQ(EventManager::MAIL_MAN->listenerCount(HarborEvent::REMOVE), 0u);

    // The death under way ends without entering its pool a second time; nothing fires later.
    runFor(5000);
    EXPECT_FALSE(doomed->inUse());
    expectEveryPoolFull();
    EXPECT_EQ(liveEffectCount(), 0);
    EXPECT_EQ(TimeManager::ins().count(TimeManager::DELAY), 0u);

    // The next battle starts with everything in its pools.
    play(duel(10));
    EXPECT_EQ(registry().spellsPool.size(), 30u);
    EXPECT_EQ(registry().ballsPool.size(), 100u);
}

// --- headless play ---

TEST_F(Battle, StartLevelPlaysARecordWithTheFirstTabsDifficulty) {
    auto vo = duel(11);
    // Both difficulties are set to 0 first, so the 2 found later must have been written by
    // startLevel, to the battle and to the level.
    vo->hardness = 0;
    scenario().hardness = 0;
    EXPECT_TRUE(Scenario::startLevel(11));
    EXPECT_TRUE(scenario().isShow());
    EXPECT_EQ(scenario().scenarioVO, vo);
    EXPECT_EQ(scenario().hardness, 2);
    EXPECT_EQ(vo->hardness, 2);
    EXPECT_EQ(registry().harborStore.size(), 2u);
    EXPECT_TRUE(Scenario::startLevel(11)); // again: a restart, not a second field
    EXPECT_EQ(registry().harborStore.size(), 2u);
    // An unknown id is refused before anything changes: the battle keeps the level it had.
    EXPECT_FALSE(Scenario::startLevel(99));
    EXPECT_EQ(scenario().scenarioVO, vo);
}

TEST_F(Battle, HarborPathsNameTheHarborsInStoreOrder) {
    play(duel());
    frame(); // the buildings show their pictures from the first tick on
    const auto& store = registry().harborStore;
    for (size_t i = 0; i < store.size(); ++i) {
        // The number after the colon is the harbor's position in the store.
        auto found = platform::PathResolver::ins().resolve(*stage(), "harbor:" + std::to_string(i));
        ASSERT_TRUE(found.object) << found.error;
        // The path resolves to the harbor's canvas, while a hit at the centre of that canvas
        // reports the harbor itself. The two checks therefore expect different objects.
        EXPECT_EQ(found.object.get(), store[i]->canvas().get());
        // Its centre is on the building.
        const auto b = found.object->getBounds(stage().get());
        EXPECT_EQ(stage()->input().hitTarget(b.x + b.width / 2, b.y + b.height / 2).get(), store[i].get());
    }
    // With two harbors, 2 is just past the end. The whole text must be a number, so 1x is refused
    // rather than read as 1, and empty text gives null too.
    for (const char* bad : {"2", "-1", "x", "1x", ""}) EXPECT_EQ(Scenario::harborAt(bad), nullptr) << bad;
}

TEST_F(Battle, TheDumpTellsTheBattle) {
    auto vo = duel(12);
    play(vo);
    auto ball = registry().takeBall();
    // Reviving the ball makes it count as live, so the dump shows one; no spell was taken, so that
    // count stays at 0.
    ball->revive(STONE, 10, 10, 0);
    const auto dump = platform::Dump::ins().build()["battle"];
    EXPECT_EQ(dump["id"], 12);
    EXPECT_EQ(dump["hardness"], 2);
    EXPECT_EQ(dump["isShow"], true);
    EXPECT_EQ(dump["timersRunning"], true);
    EXPECT_EQ(dump["win"], false);
    EXPECT_EQ(dump["kill"], 0);
    EXPECT_EQ(dump["loss"], 0);
    EXPECT_EQ(dump["score"], 0);
    EXPECT_EQ(dump["balls"], 1);
    EXPECT_EQ(dump["spells"], 0);
    scenario().hide();
    // Built afresh after hiding: the section can still be read, now with the timers stopped and
    // the ball gone.
    const auto after = platform::Dump::ins().build()["battle"];
    EXPECT_EQ(after["isShow"], false);
    EXPECT_EQ(after["timersRunning"], false);
    EXPECT_EQ(after["balls"], 0);
}

} // namespace
} // namespace velmora::test
