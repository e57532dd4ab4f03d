/*
 * Drives the battle's bar with simulated clicks, keys, wheel turns and pointer moves, then checks
 * its clock, spell tiles, order share and the screens it opens. The fixture loads four spells and
 * a known level before the bar is shown, so a test that needs another level or difficulty sets it
 * before calling show(). A cast runs in two stages: choosing a tile arms it, and the next press on
 * the field takes a spell from the registry's pool, lowers the tile's count and disarms it. The
 * bar, the screens, the guide and the battle holds are reached through shared access points, so
 * tests hide, release or reset what they touched. Two derived fixtures add the order share and the
 * keyboard.
 */
#include "ScreensFixture.hpp"

#include "game_battle/BattlefieldFixture.hpp"
#include "modules/core/spell/Spell.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "modules/warBar/SpellTileItem.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/input/InputRouter.hpp"

namespace velmora::screens_test {
namespace {

// The war bar over a battlefield: the battle's fixture art and catalogues, the pools, four
// spells (released, released, shot, kill-all).
class WarBarTest : public ScreensTest {
protected:
    // Keeps the bases made by base() alive for the whole test; TearDown lets them go only after
    // the scenario has been reset.
    std::vector<std::shared_ptr<Harbor>> harbors;
    // Fed by the counter that SetUp installs, so a test can tell which side lost soldiers without
    // looking at the registry.
    int kills = 0, losses = 0;

    // The spells and catalogues are filled before the registry is initialised and its scenario
    // reset. The level comes last, and nothing is shown here: each test decides when the bar first
    // reads these values.
    void SetUp() override {
        ScreensTest::SetUp();
        velmora::test::registerFixtureLibrary();
        velmora::test::fillCatalogues();
        auto& spells = SpellData::ins().spellStore;
        // Clearing first makes the store exactly four long, so position k in it matches tile k.
        // The ids run from 10 to 13, which keeps an id from being mistaken for a position.
        spells.clear();
        for (int id = 0; id < 4; ++id) {
            auto vo = std::make_shared<SpellVO>();
            vo->id = 10 + id;
            vo->setAttack(5);
            vo->setDuration(3000);
            vo->setHit(7);
            vo->des = "Spell " + std::to_string(id);
            spells.push_back(vo);
        }
        registry().init();
        registry().resetScenario();
        // Side 1 is the player and -1 the opponent; a soldier of any other side counts as neither
        // a loss nor a kill.
        BattleLinks::lossAndKillCounter = [this](const Soldier& s) {
            if (s.side == 1) ++losses;
            else if (s.side == -1) ++kills;
        };
        // level() counts from 0 while the bar shows numbers from 1, so this level appears as "5".
        // Its allowances are per tile, and the difficulty of 2 is added to every one of them.
        BattleLinks::setCurrentScenario(level(4));
        level(4)->spellCounts = {1, 0, 2, 0};
        level(4)->hardness = 2;
    }

    // The end events go out while the bases are still held by the fixture. The registry is reset
    // next, then the bases are dropped, and the base fixture is torn down last because the steps
    // before it still use the registry.
    void TearDown() override {
        for (const auto& type : {HarborEvent::REMOVE, SoldierEvent::DIE, EffectEvent::DIE, std::string("ballEvent_die")}) {
            JEvent e(type);
            EventManager::MAIL_MAN->dispatchEvent(e);
        }
        registry().resetScenario();
        harbors.clear();
        ScreensTest::TearDown();
    }

    WarBar& bar() { return WarBar::ins(); }
    // The index is not checked, so k must name an existing tile. The result is null if the item
    // there is of another type.
    std::shared_ptr<SpellTileItem> tile(int k) {
        return std::dynamic_pointer_cast<SpellTileItem>(bar().spellTile->itemList()[static_cast<size_t>(k)]);
    }
    // Builds the dotted path the click and lookup helpers take: tilePath(1, "cd") gives
    // "spellTile.item1.cd".
    std::string tilePath(int k, const std::string& part = "bg") {
        return "spellTile.item" + std::to_string(k) + "." + part;
    }
    void choose(int k) { click(bar(), tilePath(k)); }
    // A press on the open field (nothing of the screens lies there).
    void pressField(double x, double y) { clickAt(x, y); }

    // The base is shown at once and also stored in harbors, so a caller may ignore the returned
    // pointer without the base being destroyed.
    std::shared_ptr<Base> base(int side, double x, double y) {
        BaseCF1VO placement;
        placement.setCfID(0);
        placement.x = x;
        placement.y = y;
        placement.side = side;
        placement.scale = 1;
        placement.friend_ = 0;
        placement.enemey = 1;
        auto h = std::make_shared<Base>(placement.baseVO());
        h->show();
        harbors.push_back(h);
        return h;
    }
    // Takes a soldier from the pool and revives it at the point, with first argument 0 for side 1
    // and 1 for any other side. An exhausted pool gives null, which is passed on to the caller.
    std::shared_ptr<Soldier> soldier(int side, double x, double y) {
        auto s = registry().takeSoldier();
        if (s) s->revive(side == 1 ? 0 : 1, x, y, side);
        return s;
    }
    // Stops after 100 frames, so a curtain that never goes makes the test fail instead of hang.
    bool runUntilCurtainGone() {
        for (int i = 0; i < 100 && Curtain::ins().isShow(); ++i) frame();
        return !Curtain::ins().isShow();
    }
    // Looks in spellsPoolBak and not in spellsPool, because a cast spell has left the latter. The
    // alive flag separates spells in flight from those at rest.
    std::vector<std::shared_ptr<Spell>> liveSpells() {
        std::vector<std::shared_ptr<Spell>> out;
        for (const auto& s : registry().spellsPoolBak)
            if (s->alive) out.push_back(s);
        return out;
    }
};

TEST_F(WarBarTest, ShowsTheLevelNumberAClockAtZeroAndCastsFromLevelAndDifficulty) {
    bar().show();
    EXPECT_EQ(bar().view()->parent(), GameLayers::UI.get());
    EXPECT_FALSE(TopBar::ins().isShow());
    EXPECT_EQ(textOf(bar(), "num"), "5");
    EXPECT_EQ(textOf(bar(), "time"), "00:00:00");
    // Allowance plus difficulty, tile by tile: 1+2, 0+2, 2+2 and 0+2.
    const int expected[] = {3, 2, 4, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tile(k)->counts(), expected[k]) << k;
        EXPECT_EQ(SpellData::ins().spellStore[static_cast<size_t>(k)]->counts, expected[k]);
        EXPECT_EQ(textOf(bar(), tilePath(k, "counts")), std::to_string(expected[k]));
        EXPECT_EQ(frameOf(bar(), tilePath(k, "cd")), SpellTileItem::CD_READY);
    }
    // The next battle on the hardest difficulty grants the level's own allowance only.
    bar().hide();
    // Changed while the bar is hidden, so the next show() grants the new counts: 1, 0, 2 and 0.
    // Tile 1 is now empty and tile 2 keeps its own two casts.
    level(4)->hardness = 0;
    bar().show();
    EXPECT_EQ(tile(1)->counts(), 0);
    EXPECT_EQ(frameOf(bar(), tilePath(1, "cd")), SpellTileItem::CD_EMPTY);
    EXPECT_EQ(tile(2)->counts(), 2);
    // Emptied so that anything found in it afterwards could come only from the refused click.
    cursor.clear();
    choose(1); // nothing left: the click is swallowed
    EXPECT_FALSE(bar().spellTile->armed());
    EXPECT_TRUE(cursor.empty());
}

// The clock counts time played only: whatever holds the battle holds the clock too, so a pause
// costs the player nothing in the result's time and score.
TEST_F(WarBarTest, ClockCountsWholeSecondsPlayedUntilStopped) {
    bar().show();
    runFor(65000);
    EXPECT_EQ(textOf(bar(), "time"), "00:01:05");
    BattleHold::hold(BattleHold::By::PauseScreen);
    runFor(55000);
    EXPECT_EQ(bar().time(), 65);
    BattleHold::release(BattleHold::By::PauseScreen);
    // 65 seconds before the hold and 55 after it make 120; the 55 seconds run under the hold add
    // nothing.
    runFor(55000);
    EXPECT_EQ(bar().time(), 120);
    EXPECT_EQ(textOf(bar(), "time"), "00:02:00");
    bar().stopTimeing();
    runFor(5000);
    EXPECT_EQ(bar().time(), 120);
    // Each battle starts at zero.
    bar().hide();
    EXPECT_TRUE(TopBar::ins().isShow());
    bar().show();
    EXPECT_EQ(textOf(bar(), "time"), "00:00:00");
    // The extra 50 ms puts the clock clearly past the second whole second.
    runFor(2050);
    EXPECT_EQ(bar().time(), 2);
}

// A second is made of the parts played on either side of a hold, however they fall.
TEST_F(WarBarTest, TheClockAddsUpThePlayedPartsAroundEachHold) {
    struct Case {
        double before, held, after;
        int seconds;
    };
    // Only before plus after counts. 900+200 is 1100 ms, so 1 second; 900+50 is 950, so 0;
    // 1500+600 is 2100, so 2, despite 30 seconds held between. The last two cases play nothing
    // before the hold, to show that held time does not leak into the first second: 966 ms gives 0
    // and 1001 gives 1.
    for (const Case c : {Case{900, 200, 200, 1}, Case{900, 200, 50, 0}, Case{300, 1000, 800, 1},
                         Case{1500, 30000, 600, 2}, Case{0, 5000, 966, 0}, Case{0, 5000, 1001, 1}}) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.held << " " << c.after);
        bar().show();
        runFor(c.before);
        BattleHold::hold(BattleHold::By::Help);
        runFor(c.held);
        BattleHold::release(BattleHold::By::Help);
        runFor(c.after);
        EXPECT_EQ(bar().time(), c.seconds);
        bar().hide();
    }
}

// Several things may hold the battle at once; it goes on only when the last lets go.
TEST_F(WarBarTest, TheBattleGoesOnOnlyWhenEveryHoldHasLetGo) {
    bar().show();
    Pause::ins().show();
    // The pause screen has already taken a hold of its own when shown, so two different holders
    // are now in force.
    BattleHold::hold(BattleHold::By::ExitQuestion);
    runFor(2000);
    BattleHold::release(BattleHold::By::ExitQuestion);
    EXPECT_TRUE(MovieRender::pause) << "the pause screen still holds it";
    runFor(2000);
    // Four seconds have run by now, two under both holds and two under the pause screen's alone,
    // and none were counted.
    EXPECT_EQ(bar().time(), 0);
    Pause::ins().hide();
    EXPECT_FALSE(MovieRender::pause);
    runFor(1000);
    EXPECT_EQ(bar().time(), 1);
}

TEST_F(WarBarTest, ClickingAChosenTileUnchoosesItAndTheNextPressCastsNothing) {
    bar().show();
    choose(0);
    EXPECT_TRUE(bar().spellTile->armed());
    EXPECT_TRUE(BattleLinks::spellArmed());
    EXPECT_TRUE(bar().awaitingCast());
    EXPECT_EQ(cursor, std::vector<std::string>{"show:2"});
    EXPECT_EQ(frameOf(bar(), tilePath(0)), 5); // the face's selected look
    choose(0);
    EXPECT_FALSE(bar().spellTile->armed());
    EXPECT_FALSE(BattleLinks::spellArmed());
    EXPECT_FALSE(bar().awaitingCast());
    EXPECT_EQ(cursor.back(), "hide");
    EXPECT_NE(frameOf(bar(), tilePath(0)), 5);
    // The field press after unchoosing must find nothing armed: no spell comes alive and the count
    // stays at its starting 3.
    pressField(400, 300);
    EXPECT_TRUE(liveSpells().empty());
    EXPECT_EQ(tile(0)->counts(), 3);
    // Choosing another tile moves the choice.
    choose(2);
    // Tile 2 is still chosen at this point. Choosing tile 3 must drop it without a second click,
    // since one press on the field can serve only one spell.
    choose(3);
    EXPECT_FALSE(tile(2)->selected());
    EXPECT_TRUE(tile(3)->selected());
}

TEST_F(WarBarTest, ChoosingASpellDropsThePendingOrderAndItsGlow) {
    auto mine = base(1, 200, 300);
    // Sets up a half-made order by hand: the base stands in the list of chosen friends and glows.
    // Choosing a spell has to undo both, or the next field press would have two meanings.
    registry().friendAliance.push_back(mine);
    mine->setGlow(std::make_shared<platform::GlowFilter>());
    ASSERT_FALSE(mine->glow().empty());
    bar().show();
    choose(0);
    EXPECT_TRUE(registry().friendAliance.empty());
    EXPECT_TRUE(mine->glow().empty());
}

TEST_F(WarBarTest, AReleasedSpellLandsWherePressedAndCostsOneCast) {
    bar().show();
    // Read before the cast, so that the pool can be seen to shrink by exactly one.
    const size_t pooled = registry().spellsPool.size();
    choose(0);
    // Drops the sounds of showing the bar and choosing the tile, leaving those of the press.
    soundLog().clear();
    pressField(300, 200);
    const auto live = liveSpells();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(registry().spellsPool.size(), pooled - 1);
    EXPECT_DOUBLE_EQ(live[0]->x(), 300);
    EXPECT_DOUBLE_EQ(live[0]->y(), 200);
    EXPECT_EQ(live[0]->side, WarBar::SPELL_SIDE);
    EXPECT_EQ(live[0]->spellVO.id, 10);
    EXPECT_EQ(sounds(Music::spell0), 1);
    EXPECT_EQ(tile(0)->counts(), 2);
    EXPECT_EQ(textOf(bar(), tilePath(0, "counts")), "2");
    EXPECT_FALSE(bar().spellTile->armed());
    EXPECT_FALSE(bar().awaitingCast());
    EXPECT_EQ(cursor.back(), "hide");
    // One press casts once.
    pressField(320, 220);
    EXPECT_EQ(liveSpells().size(), 1u);
    // SetUp gives the spells a duration of 3000 ms; the further 100 ms leaves room for the frame
    // that ends it.
    runFor(3100); // its duration
    EXPECT_TRUE(liveSpells().empty());
}

TEST_F(WarBarTest, AShotSpellStartsAboveTheTopEdge) {
    bar().show();
    choose(2);
    pressField(400, 300);
    const auto live = liveSpells();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_DOUBLE_EQ(live[0]->x(), 400);
    // Only x follows the press. The start height is -20 whatever the pressed y, here 300.
    EXPECT_DOUBLE_EQ(live[0]->y(), -20);
    EXPECT_EQ(sounds(Music::spell2), 1);
    EXPECT_EQ(tile(2)->counts(), 3);
}

TEST_F(WarBarTest, TheLastCastEmptiesTheTile) {
    level(4)->hardness = 0; // position 0: one cast
    bar().show();
    choose(0);
    pressField(300, 200);
    EXPECT_EQ(tile(0)->counts(), 0);
    EXPECT_EQ(frameOf(bar(), tilePath(0, "cd")), SpellTileItem::CD_EMPTY);
    // The empty tile must refuse to arm, or a press could take its count below zero.
    choose(0);
    EXPECT_FALSE(bar().spellTile->armed());
    // The others stay usable.
    choose(2);
    EXPECT_TRUE(bar().spellTile->armed());
}

TEST_F(WarBarTest, KillAllEmptiesTheOpponentsArmyAndShakesTheScreen) {
    auto theirs = base(-1, 600, 300);
    auto mine = base(1, 200, 300);
    std::vector<std::shared_ptr<Soldier>> enemies;
    // Three soldiers stationed in the opponent's base and one walking in the open make the four
    // expected, so the spell is shown to reach both kinds.
    for (int i = 0; i < 3; ++i) {
        auto s = soldier(-1, 600, 300);
        s->anchored = true;
        s->setHarbor(theirs);
        enemies.push_back(s);
    }
    auto walker = soldier(-1, 700, 100);
    walker->walkTo(mine);
    auto friendly = soldier(1, 200, 300);
    ASSERT_EQ(registry().numEnemeies(), 4);
    const int shakeBefore = bar().shakePace;
    // As start-up clips it: to the logical stage.
    LayerManager::CONTAINER->setClipRect(platform::Rectangle{0, 0, 800, 600});

    bar().show();
    choose(3);
    soundLog().clear();
    pressField(400, 500);
    EXPECT_EQ(sounds(Music::spell3), 1);
    EXPECT_EQ(registry().numEnemeies(), 0);
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(friendly->alive);
    EXPECT_EQ(theirs->side(), -1); // the harbor stays the opponent's
    EXPECT_EQ(tile(3)->counts(), 1);

    std::vector<double> ys;
    for (int i = 0; i < 6; ++i) {
        // Sampled over six separate frames because the shake moves to and fro: a single sample
        // could fall on a moment when the container is at 0.
        frame(30);
        ys.push_back(LayerManager::CONTAINER->y());
        // The clip stays on the stage while the screen moves: no strip beyond it shows.
        const auto clip = LayerManager::CONTAINER->clipRect();
        ASSERT_TRUE(clip);
        // The clip moves against the container. At y = 10 it starts at -10, so on the stage it
        // still covers 0 to 600.
        EXPECT_EQ(*clip, (platform::Rectangle{0, -ys.back(), 800, 600})) << ys.back();
    }
    for (double y : ys) EXPECT_TRUE(y == 0 || std::abs(y) == 10) << y;
    // At least one sample must be away from 0, or the check above would also pass with no shake at
    // all.
    EXPECT_NE(std::count(ys.begin(), ys.end(), 0.0), static_cast<long>(ys.size()));
    runFor(800);
    EXPECT_DOUBLE_EQ(LayerManager::CONTAINER->y(), 0);
    EXPECT_EQ(*LayerManager::CONTAINER->clipRect(), (platform::Rectangle{0, 0, 800, 600}));
    // Takes off the clip set above, as the container outlives this test, and then checks that the
    // shake does not start again.
    LayerManager::CONTAINER->setClipRect(std::nullopt);
    runFor(300);
    EXPECT_DOUBLE_EQ(LayerManager::CONTAINER->y(), 0);
    EXPECT_EQ(std::abs(bar().shakePace), std::abs(shakeBefore)); // negated, never reset
}

TEST_F(WarBarTest, ABattleEndingWithASpellChosenLeavesNothingArmed) {
    bar().show();
    choose(0);
    ASSERT_TRUE(bar().awaitingCast());
    bar().hide();
    EXPECT_FALSE(bar().spellTile->armed());
    EXPECT_EQ(bar().spellTile->currentItem(), nullptr);
    EXPECT_FALSE(bar().awaitingCast());
    EXPECT_EQ(cursor.back(), "hide");
    bar().show();
    // After the bar is shown again, a press must not fire the spell chosen in the battle before.
    pressField(300, 200);
    EXPECT_TRUE(liveSpells().empty());
    EXPECT_EQ(tile(0)->counts(), 3);
}

TEST_F(WarBarTest, AnEmptyPoolRefusesTheCastWithoutUsingIt) {
    // Holding every spell empties the pool. takeSpell() gives null once none are left, which ends
    // the loop.
    std::vector<std::shared_ptr<Spell>> taken;
    while (auto s = registry().takeSpell()) taken.push_back(s);
    bar().show();
    choose(0);
    pressField(300, 200);
    // The refused cast costs nothing, yet the tile is disarmed, so the player has to choose again
    // to retry.
    EXPECT_EQ(tile(0)->counts(), 3);
    EXPECT_FALSE(bar().spellTile->armed());
    for (const auto& s : taken) registry().giveBackSpell(s);
}

TEST_F(WarBarTest, InTheFirstLevelChoosingShowsStepFourAndCastingEndsTheGuide) {
    // Replaces the level from SetUp; it has to happen before the bar is shown and a tile chosen,
    // as the guide's steps belong to this level.
    BattleLinks::setCurrentScenario(level(0));
    Guid::ins().show();
    bar().show();
    choose(0);
    ASSERT_TRUE(Guid::ins().curStep());
    EXPECT_EQ(Guid::ins().curStep()->number(), 4);
    // The step's highlight is where a press must go; aim inside it.
    const auto r = Guid::ins().curStep()->highlight();
    // The press goes to the middle of the highlight. The step's mask swallows presses elsewhere on
    // the field, so a fixed point might not reach it.
    pressField(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(liveSpells().size(), 1u);
    EXPECT_FALSE(Guid::ins().listening());
    EXPECT_FALSE(Guid::ins().curStep());
}

TEST_F(WarBarTest, OtherLevelsSendNoStep) {
    Guid::ins().show();
    bar().show();
    choose(0);
    EXPECT_FALSE(Guid::ins().curStep());
    pressField(300, 200);
    EXPECT_TRUE(Guid::ins().listening()); // only the first level's cast ends the guide
}

// The crest on the bar once opened a web address no player can reach: it only shows now, and
// takes no pointer, so a click there reaches what lies under it.
TEST_F(WarBarTest, PausePlaysNothingAndTheCrestIsNoControl) {
    bar().show();
    soundLog().clear();
    click(bar(), "pause");
    EXPECT_TRUE(Pause::ins().isShow());
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 0);
    Pause::ins().hide();
    click(bar(), "logoBtn");
    EXPECT_TRUE(platform::WebOpener::ins().opened().empty());
    EXPECT_TRUE(soundLog().empty());
    ASSERT_TRUE(bar().logoBtn);
    EXPECT_FALSE(bar().logoBtn->mouseEnabled());
    EXPECT_EQ(bar().logoBtn->currentFrame(), 1) << "shown in its normal look";
}

// The curtain stops with the ticker that both screens stop, so neither opens over it.
TEST_F(WarBarTest, PauseAndHelpOpenOnlyOnceTheOpeningCurtainHasGone) {
    bar().show();
    Curtain::ins().show();
    for (const char* button : {"pause", "help"}) {
        click(bar(), button);
        EXPECT_FALSE(Pause::ins().isShow()) << button;
        EXPECT_FALSE(Help::ins().isShow()) << button;
        // If a refused button still set the pause, the curtain would stand still and the wait
        // below would run out of frames.
        EXPECT_FALSE(MovieRender::pause) << button;
    }
    ASSERT_TRUE(runUntilCurtainGone());
    click(bar(), "pause");
    EXPECT_TRUE(Pause::ins().isShow());
    Pause::ins().hide();
    click(bar(), "help");
    EXPECT_TRUE(Help::ins().isShow());
}

TEST_F(WarBarTest, PauseHelpAndResultPutAwayTheSpeechBubbles) {
    bar().show();
    auto home = base(1, 300, 300);
    auto openScreen = [](int which) {
        if (which == 0) Pause::ins().show();
        if (which == 1) Help::ins().show();
        if (which == 2) Result::ins().show();
    };
    auto closeScreen = [](int which) {
        if (which == 0) Pause::ins().hide();
        if (which == 1) Help::ins().hide();
        if (which == 2) Result::ins().hide();
    };
    // The same base serves all three rounds, so closing a screen must also let its bubble be shown
    // again for the next round's first check.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which == 0 ? "pause" : which == 1 ? "help" : "result");
        home->showBubble();
        frame();
        ASSERT_TRUE(home->bubble->shown());
        openScreen(which);
        frame();
        EXPECT_FALSE(home->bubble->shown()) << "the shown bubble went";
        home->showBubble();
        EXPECT_FALSE(home->bubble->shown()) << "no new bubble over the screen";
        closeScreen(which);
    }
}

TEST_F(WarBarTest, HoveringATileShowsItsDescription) {
    bar().show();
    const auto c = centreOf(find(bar().view(), tilePath(1)));
    movePointer(c.x, c.y);
    // The second move stays on the tile, so the tip must hold while the pointer travels within it.
    movePointer(c.x + 1, c.y);
    EXPECT_TRUE(GenericTip::ins().isShow());
    EXPECT_EQ(GenericTip::ins().content(), "Spell 1");
    movePointer(400, 400);
    EXPECT_FALSE(GenericTip::ins().isShow());
}

// The share of each order: the four options, the keys Q W E R and the wheel, all showing the
// share in force on the bar.
class ShareOnTheBar : public WarBarTest {
protected:
    void SetUp() override {
        WarBarTest::SetUp();
        // Set both before and after each test because the chosen share is kept from one battle to
        // the next.
        registry().chosenShare = OrderShare::DEFAULT;
    }
    void TearDown() override {
        registry().chosenShare = OrderShare::DEFAULT;
        if (bar().isShow()) bar().hide();
        WarBarTest::TearDown();
    }
    void key(int code, platform::KeyModifiers held = {}) { platform::NativeApplication::ins().notifyKeyDown(code, held); }
    // The pointer is first put over the open field. Positive notches turn up towards a larger
    // share, negative ones down.
    void wheel(int notches) {
        stage()->input().pointerMove(300, 200);
        stage()->input().wheel(notches);
    }
    // The share in force, which may differ from chosenShare: while the guide runs it is half,
    // whatever was chosen.
    OrderShare::Part share() { return registry().orderShare(); }
    int shown() { return bar().share->options()->currentIndex(); }
    // One entry per option from a quarter to all; true means the option can be chosen.
    std::vector<bool> open() {
        std::vector<bool> out;
        for (const auto& o : bar().share->options()->radioList()) out.push_back(!o->disable());
        return out;
    }
};

TEST_F(ShareOnTheBar, KeysOptionsAndTheWheelChooseTheShareAndTheBarShowsIt) {
    bar().show();
    EXPECT_EQ(share(), OrderShare::Part::Half);
    EXPECT_EQ(shown(), 1) << "half, as the game has always sent";
    struct Step {
        const char* what;
        std::function<void()> act;
        OrderShare::Part expected;
    };
    // The steps build on one another, so their order matters. From all, one notch down gives three
    // quarters. The next turn reports two notches at once and still moves a single place, to half;
    // had each notch counted, it would have reached a quarter.
    const std::vector<Step> steps = {
        {"Q", [&] { key('Q'); }, OrderShare::Part::Quarter},
        {"R", [&] { key('R'); }, OrderShare::Part::All},
        {"Ctrl+W belongs to nobody here", [&] { key('W', {.ctrl = true}); }, OrderShare::Part::All},
        {"the wheel up at the top", [&] { wheel(1); }, OrderShare::Part::All},
        {"the wheel down", [&] { wheel(-1); }, OrderShare::Part::ThreeQuarters},
        {"two notches down", [&] { wheel(-2); }, OrderShare::Part::Half},
        {"E", [&] { key('E'); }, OrderShare::Part::ThreeQuarters},
        {"the first option", [&] { click(bar(), "shareBar.radio0"); }, OrderShare::Part::Quarter},
        {"W", [&] { key('W'); }, OrderShare::Part::Half},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(share(), s.expected);
        EXPECT_EQ(shown(), OrderShare::indexOf(s.expected));
    }
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ShareOnTheBar, TheChoiceOutlivesTheBattleButNotTheBarsListening) {
    bar().show();
    key('R');
    bar().hide();
    key('Q');
    wheel(-1);
    // Q would have set a quarter and the wheel would have moved a place down, so an unchanged
    // choice shows that both are ignored once the bar is hidden.
    EXPECT_EQ(registry().chosenShare, OrderShare::Part::All) << "no battle: the keys and the wheel do nothing";
    bar().show();
    EXPECT_EQ(shown(), 3) << "the next battle starts with the share chosen before";
}

TEST_F(ShareOnTheBar, WithAScreenOverTheBattleTheKeysAndTheWheelDoNothing) {
    bar().show();
    // Stands in for an open screen, so the rule is tested without depending on any particular one.
    BattleLinks::screenOverBattleReader = [] { return true; };
    key('R');
    wheel(1);
    EXPECT_EQ(share(), OrderShare::Part::Half);
    EXPECT_EQ(shown(), 1);
}

TEST_F(ShareOnTheBar, WhileTheGuideRunsOnlyHalfIsInForce) {
    registry().chosenShare = OrderShare::Part::All; // chosen in an earlier battle
    BattleLinks::setCurrentScenario(level(0));
    Guid::ins().show();
    bar().show();
    EXPECT_EQ(share(), OrderShare::Part::Half);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(open(), (std::vector<bool>{false, true, false, false}));
    key('Q');
    wheel(-1);
    // The stored choice is checked and not the share in force, which would read half here even if
    // a key had changed the choice behind it.
    EXPECT_EQ(registry().chosenShare, OrderShare::Part::All) << "the keys and the wheel are off";
    // The guide ends with the first cast: the share chosen before is in force again.
    choose(0);
    const auto r = Guid::ins().curStep()->highlight();
    pressField(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_FALSE(Guid::ins().listening());
    EXPECT_EQ(share(), OrderShare::Part::All);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true}));
    key('Q');
    EXPECT_EQ(share(), OrderShare::Part::Quarter);
}

// --- keys ---

class WarBarKeysTest : public WarBarTest {
protected:
    static void key(int code) { platform::NativeApplication::ins().notifyKeyDown(code); }
    // An ASSERT ends only the function it stands in, so a failure here is reported but the calling
    // test carries on.
    void readyBar() {
        bar().show();
        ASSERT_FALSE(Curtain::exists() && Curtain::ins().isShow());
    }
    // Lets a fading screen finish its fade.
    void settle() { runFor(1000); }
};

TEST_F(WarBarKeysTest, SpaceAndPOpenThePauseScreenAndCloseItAgain) {
    for (const int code : {platform::Keys::SPACE, static_cast<int>('P')}) {
        SCOPED_TRACE(code);
        readyBar();
        key(code);
        EXPECT_TRUE(Pause::ins().isShow());
        EXPECT_TRUE(MovieRender::pause);
        // The fade is given time to finish before the same key is pressed again, so the second
        // press meets a fully open screen.
        settle();
        key(code);
        settle();
        EXPECT_FALSE(Pause::ins().isShow());
        EXPECT_FALSE(MovieRender::pause);
        bar().hide();
    }
}

TEST_F(WarBarKeysTest, HOpensHelpAndClosesItAgain) {
    readyBar();
    key('H');
    EXPECT_TRUE(Help::ins().isShow());
    EXPECT_TRUE(MovieRender::pause);
    settle();
    key('H');
    settle();
    EXPECT_FALSE(Help::ins().isShow());
    EXPECT_FALSE(MovieRender::pause);
}

TEST_F(WarBarKeysTest, DigitsOneToFourChooseTheirSpellTile) {
    readyBar();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // With the counts from SetUp, 3, 2, 4 and 2, no tile is skipped; the check keeps the loop
        // valid if those numbers change.
        if (tile(k)->counts() == 0) continue;
        // The digits are consecutive character codes, so '1' + k gives '1' for tile 0 and '4' for
        // tile 3.
        key('1' + k);
        EXPECT_TRUE(tile(k)->selected());
        EXPECT_TRUE(bar().awaitingCast());
        key('1' + k); // the same key again unchooses it, as a second click does
        EXPECT_FALSE(tile(k)->selected());
        EXPECT_FALSE(bar().awaitingCast());
    }
    // A tile with no casts left is not chosen by its key either.
    ASSERT_EQ(tile(1)->counts(), 2);
    bar().hide();
    level(4)->hardness = 0;
    bar().show();
    key('2');
    EXPECT_FALSE(bar().awaitingCast());
}

// A key acts only where a click on its control would: not through a screen over the bar.
TEST_F(WarBarKeysTest, KeysDoNothingThatAClickCouldNotDo) {
    readyBar();
    Help::ins().show();
    settle();
    for (const int code : {platform::Keys::SPACE, static_cast<int>('P'), static_cast<int>('1')}) key(code);
    EXPECT_FALSE(Pause::ins().isShow()) << "help covers the pause button";
    EXPECT_FALSE(bar().awaitingCast()) << "help covers the spell tiles";
    Help::ins().hide();
    // The same check the other way round: now the pause screen is on top, and the help key and the
    // digits must be refused.
    Pause::ins().show();
    settle();
    key('H');
    key('1');
    EXPECT_FALSE(Help::ins().isShow()) << "the pause screen covers the help button";
    EXPECT_FALSE(bar().awaitingCast());
    Pause::ins().hide();
    // Without a battle the keys mean nothing.
    bar().hide();
    key('P');
    key('H');
    EXPECT_FALSE(Pause::ins().isShow());
    EXPECT_FALSE(Help::ins().isShow());
}

TEST_F(WarBarKeysTest, NoKeyOpensAScreenOverTheOpeningCurtain) {
    bar().show();
    Curtain::ins().show();
    key('P');
    key('H');
    EXPECT_FALSE(Pause::ins().isShow());
    EXPECT_FALSE(Help::ins().isShow());
    // The same key that was refused must work once the curtain has gone, which shows the refusal
    // was not lasting.
    ASSERT_TRUE(runUntilCurtainGone());
    key('P');
    EXPECT_TRUE(Pause::ins().isShow());
}

TEST_F(WarBarTest, ASecondWarBarIsRefusedWithItsOwnMessage) {
    // Makes sure the one instance exists, so the construction below is certainly the second.
    WarBar::ins();
    try {
        WarBar again;
        FAIL();
    } catch (const std::logic_error& e) {
        // The text says "War", not the class name, and is compared exactly.
        EXPECT_STREQ(e.what(), "War has already existed");
    }
}

} // namespace
} // namespace velmora::screens_test
