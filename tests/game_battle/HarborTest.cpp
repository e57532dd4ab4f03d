#include "BattlefieldFixture.hpp"

namespace velmora::test {
namespace {

class Harbors : public Battlefield {
protected:
    std::string flagShown(const Harbor& h) const {
        for (int which : {0, 1}) {
            const std::string name = Harbor::FLAG_PREFIX + std::to_string(which);
            if (h.flag->currentFrames() && h.flag->currentFrames() == SMovieClip::states.get(name)) return name;
        }
        return "";
    }
    // What takes the pointer at a point of the stage: the harbor whose drawn part lies there,
    // or null for anything else (the ground).
    std::shared_ptr<Harbor> harborAt(double x, double y) {
        for (auto* o = stage()->input().hitTarget(x, y).get(); o; o = o->parent())
            if (auto* h = dynamic_cast<Harbor*>(o)) return h->sharedAs<Harbor>();
        return nullptr;
    }
};

TEST_F(Harbors, ShowPutsTheHarborOnTheFieldWithItsPartsAndTimers) {
    auto c = camp(1, 300, 200);
    EXPECT_EQ(c->parent(), GameLayers::GAME_HARBOR.get());
    EXPECT_DOUBLE_EQ(c->x(), 300);
    EXPECT_DOUBLE_EQ(c->position()->y, 200);
    EXPECT_EQ(c->curHp, 50);
    EXPECT_EQ(flagShown(*c), "velmora.modules.flag.res.Flag0");
    // Flag, bar and count above the harbor's own picture, in that order.
    EXPECT_EQ(c->getChildIndex(c->canvas().get()), 0);
    EXPECT_EQ(c->getChildIndex(c->flag.get()), 1);
    EXPECT_EQ(c->getChildIndex(c->hpBar->view().get()), 2);
    EXPECT_EQ(c->getChildIndex(c->quantity->view().get()), 3);
    EXPECT_DOUBLE_EQ(c->hpBar->view()->x(), 20);
    EXPECT_DOUBLE_EQ(c->quantity->view()->x(), 40);
    EXPECT_DOUBLE_EQ(c->bubble->view()->y(), 130);
    EXPECT_GE(c->bubblePeriod(), 10000);
    EXPECT_LT(c->bubblePeriod(), 50000);
    auto g = gate(-1, 500, 200);
    EXPECT_EQ(flagShown(*g), "velmora.modules.flag.res.Flag1");
    EXPECT_DOUBLE_EQ(g->hpBar->view()->x(), -20);
    EXPECT_DOUBLE_EQ(g->hpBar->view()->y(), -25);
    EXPECT_DOUBLE_EQ(g->quantity->view()->x(), 0);
    auto n = gate(0, 700, 200);
    EXPECT_EQ(flagShown(*n), "");
    EXPECT_EQ(registry().harborStore.size(), 3u);
}

TEST_F(Harbors, EveryShowDrawsANewBubblePeriod) {
    auto a = camp(1, 100, 100);
    auto b = camp(1, 300, 100);
    EXPECT_NE(a->bubblePeriod(), b->bubblePeriod());
    const int first = a->bubblePeriod();
    a->show();
    EXPECT_NE(a->bubblePeriod(), first);
}

TEST_F(Harbors, TheBubblePopsUpWithALineAndGoesAwayAfterItsTimeline) {
    auto a = camp(1, 100, 200);
    links.sounds.clear();
    a->showBubble();
    EXPECT_EQ(links.count(Music::BUBBLE), 1);
    const auto& view = a->bubble->view();
    EXPECT_EQ(view->parent(), GameLayers::TIP.get());
    auto text = view->child<platform::TextField>("contentField");
    EXPECT_FALSE(text->text().empty());
    EXPECT_DOUBLE_EQ(view->scaleX(), 0);
    runFor(2000);
    EXPECT_NEAR(view->scaleX(), 1, 1e-9);
    // Laid out: the text sits over the background, growing upward from the anchor.
    auto bg = view->getChildByName("bg");
    EXPECT_DOUBLE_EQ(text->boxWidth(), bg->width() - 10);
    EXPECT_DOUBLE_EQ(text->y(), -bg->height());
    runFor(3100);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(text->text().empty());
}

TEST_F(Harbors, ABubbleShownAgainIsNotCutShortByItsEarlierTimeline) {
    auto a = camp(1, 100, 200);
    a->showBubble();
    runFor(4000);
    a->showBubble();
    runFor(1500); // past the end of the first timeline
    EXPECT_NE(a->bubble->view()->parent(), nullptr);
}

// Camps crowded as on a busy field: each one's usual bubble place would cover a neighbour's
// count or bar.
TEST_F(Harbors, ABubbleNeverCoversACountOrAHealthBar) {
    std::vector<std::shared_ptr<Camp>> camps = {camp(1, 300, 300), camp(-1, 300, 220), camp(0, 200, 260),
                                                camp(1, 420, 280), camp(-1, 60, 60)};
    for (const auto& c : camps) c->quantity->setTotal(7);
    const auto covered = [&](const platform::Rectangle& area) {
        for (const auto& other : camps)
            for (const auto& r : other->readouts())
                if (r.intersects(area)) return true;
        return false;
    };
    ASSERT_TRUE(covered(camps[0]->bubble->footprintAt(300, 230))) << "the usual place must be taken for this test";
    for (const auto& c : camps) {
        c->showBubble();
        const auto& view = c->bubble->view();
        if (c == camps[0]) {
            EXPECT_NE(view->parent(), nullptr) << "the first camp finds a free place nearby";
        }
        if (!view->parent()) continue; // no room: no bubble this time
        EXPECT_FALSE(covered(c->bubble->footprintAt(view->x(), view->y()))) << "camp at " << c->x() << ", " << c->y();
        // What is drawn at the pop-up's largest stays inside its footprint.
        for (int i = 0; i < 40; ++i) {
            frame();
            const auto drawn = view->getBounds(GameLayers::TIP.get());
            const auto foot = c->bubble->footprintAt(view->x(), view->y());
            EXPECT_GE(drawn.x, foot.x - 1e-6);
            EXPECT_LE(drawn.right(), foot.right() + 1e-6);
            EXPECT_GE(drawn.y, foot.y - 1e-6);
            EXPECT_LE(drawn.bottom(), foot.bottom() + 1e-6);
        }
    }
}

TEST_F(Harbors, NoBubbleAppearsOrStaysWhileAScreenStandsOverTheBattle) {
    bool screenUp = false;
    BattleLinks::screenOverBattleReader = [&] { return screenUp; };
    auto a = camp(1, 300, 300);
    a->showBubble();
    frame();
    ASSERT_TRUE(a->bubble->shown());
    screenUp = true;
    frame();
    EXPECT_FALSE(a->bubble->shown()) << "a shown bubble goes when the screen comes up";
    links.sounds.clear();
    a->showBubble();
    frame();
    EXPECT_FALSE(a->bubble->shown()) << "none pops up under the screen";
    EXPECT_EQ(links.count(Music::BUBBLE), 0);
    screenUp = false;
    a->showBubble();
    EXPECT_TRUE(a->bubble->shown());
}

TEST_F(Harbors, TheCountIsInTheOwnersColourAndFollowsACapture) {
    auto mine = camp(1, 100, 200);
    auto theirs = camp(-1, 300, 200);
    EXPECT_EQ(mine->quantity->color(), Quantity::PLAYER_COLOR);
    EXPECT_EQ(theirs->quantity->color(), Quantity::OPPONENT_COLOR);
    EXPECT_NE(Quantity::PLAYER_COLOR, Quantity::OPPONENT_COLOR);
    theirs->harborVO->side = 1;
    theirs->show(); // taken by the player
    EXPECT_EQ(theirs->quantity->color(), Quantity::PLAYER_COLOR);
}

TEST_F(Harbors, QuantityShowsItsNumberOrNothing) {
    auto a = camp(1, 100, 200);
    a->quantity->setTotal(0);
    EXPECT_EQ(a->quantity->text(), "");
    a->quantity->setTotal(12);
    EXPECT_EQ(a->quantity->text(), "12");
}

TEST_F(Harbors, TheCountShowsTheOwnSidesStandingSoldiers) {
    auto c = camp(-1, 300, 200);
    auto s = soldier(1, -1);
    s->transmitTo(c);
    standing(1, -1, c);
    walking(1, -1, c);
    EXPECT_EQ(c->quantity->total(), 1); // refreshed by the jump; the others came without a refresh
    c->setSide(-1);
    EXPECT_EQ(c->quantity->total(), 2);
    s->setCurHp(0); // a soldier killed at its own side's harbor lowers the count at once
    EXPECT_EQ(c->quantity->total(), 1);
}

// --- capture and healing ---

TEST_F(Harbors, AHarborAtZeroHasNotFallenTheNextBlowTakesIt) {
    auto c = camp(1, 300, 200);
    c->curHp = 3;
    auto o = standing(1, -1, c); // blow 3
    o->fightTick();
    EXPECT_EQ(c->curHp, 0);
    EXPECT_EQ(c->side(), 1);
    EXPECT_DOUBLE_EQ(c->hpBar->ratio(), 0);
    auto other = camp(1, 600, 200);
    EXPECT_EQ(registry().harborStore.back(), other);
    links.sounds.clear();
    o->fightTick();
    EXPECT_EQ(c->side(), -1);
    EXPECT_EQ(c->curHp, 50);
    EXPECT_DOUBLE_EQ(c->hpBar->ratio(), 1);
    EXPECT_EQ(links.count(Music::OCCUPY), 1);
    EXPECT_EQ(links.count(Music::LIBERATE), 0);
    EXPECT_EQ(flagShown(*c), "velmora.modules.flag.res.Flag1");
    EXPECT_EQ(registry().harborStore.back(), c); // shown again: last in the store
    EXPECT_EQ(c->quantity->total(), 1);
}

TEST_F(Harbors, ANeutralHarborFallsToTheSideWhoseBlowTakesItBelowZero) {
    auto n = gate(0, 300, 200);
    n->curHp = 4;
    auto p = standing(0, 1, n);  // blow 2
    auto o = standing(1, -1, n); // blow 3
    p->fightTick(); // strikes o, and the harbor: 2
    EXPECT_EQ(n->curHp, 2);
    EXPECT_EQ(o->curHp(), 10);
    o->fightTick(); // strikes p, and the harbor: -1
    EXPECT_EQ(n->side(), -1);
    EXPECT_EQ(n->curHp, 40);
    EXPECT_EQ(links.count(Music::OCCUPY), 1);
    // Now o heals its own harbor and p wears it down.
    n->curHp = 2;
    p->fightTick();
    EXPECT_EQ(n->side(), -1);
    EXPECT_EQ(n->curHp, 0);
    p->fightTick();
    EXPECT_EQ(n->side(), 1);
    EXPECT_EQ(links.count(Music::LIBERATE), 1);
}

TEST_F(Harbors, HealingIsCappedAtFullHealth) {
    auto c = camp(1, 300, 200);
    c->curHp = 49;
    auto p = standing(0, 1, c); // blow 2
    p->fightTick();
    EXPECT_EQ(c->curHp, 50);
    c->curHp = 10;
    p->fightTick();
    EXPECT_EQ(c->curHp, 12);
    EXPECT_DOUBLE_EQ(c->hpBar->ratio(), 12.0 / 50);
}

TEST_F(Harbors, WhilePausedASiegeStillTakesTheHarbor) {
    auto c = camp(1, 300, 200);
    c->curHp = 2;
    standing(1, -1, c);
    MovieRender::pause = true;
    fightTicks(2);
    EXPECT_EQ(c->side(), -1);
}

// --- the side setter's upgrades and gate flags ---

TEST_F(Harbors, CapturingACampUpgradesItsStandingPlayerSoldiersOnce) {
    auto c = camp(-1, 300, 200);
    auto a = standing(0, 1, c);
    auto b = standing(2, 1, c);
    auto strong = standing(3, 1, c);
    strong->setCurHp(5);
    auto walker = walking(0, 1, c);
    links.sounds.clear();
    c->harborVO->side = 1;
    c->show();
    EXPECT_EQ(a->soldierVO.cfID, 3);
    EXPECT_EQ(a->curHp(), 30);
    EXPECT_EQ(b->soldierVO.cfID, 3);
    EXPECT_EQ(strong->curHp(), 5); // already upgraded: untouched
    EXPECT_EQ(walker->soldierVO.cfID, 0);
    EXPECT_EQ(links.count(Music::UPGRADE), 2);
    auto bursts = liveEffects(4);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->side, 1);
    EXPECT_EQ(c->quantity->total(), 3);
}

TEST_F(Harbors, CapturingAGateSetsTheFlagOnlyForThePlayer) {
    auto g = gate(-1, 300, 200);
    auto standingOne = standing(0, 1, g);
    auto walker = walking(0, 1, g);
    walker->wormhole = true;
    g->harborVO->side = 1;
    g->show();
    EXPECT_TRUE(standingOne->wormhole);
    EXPECT_FALSE(walker->wormhole); // cleared: it is not standing there
    // The opponent takes the gate: the player's soldier keeps its flag.
    g->harborVO->side = -1;
    g->show();
    EXPECT_TRUE(standingOne->wormhole);
    auto theirs = standing(1, -1, g);
    g->setSide(-1);
    EXPECT_FALSE(theirs->wormhole);
}

// --- clicks, cursor and glow ---

TEST_F(Harbors, AClickOnAHarborWithoutPlayerSoldiersOnlyPlaysTheClick) {
    auto c = camp(1, 300, 200);
    standing(1, -1, c);
    click(c);
    EXPECT_TRUE(registry().friendAliance.empty());
    EXPECT_EQ(links.sounds, std::vector<std::string>{Music::BUTTON_CLICK});
    EXPECT_TRUE(c->glow().empty());
}

TEST_F(Harbors, ClicksSelectASourceThenOrderAttacksWithALine) {
    auto theirs = camp(-1, 300, 200);
    walking(0, 1, theirs); // one walking player soldier is enough to select
    click(theirs);
    ASSERT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{theirs}));
    ASSERT_EQ(theirs->glow().size(), 1u);
    auto glow = std::dynamic_pointer_cast<const platform::GlowFilter>(theirs->glow()[0]);
    EXPECT_EQ(glow->color, 0xFFCC00u);
    EXPECT_DOUBLE_EQ(glow->blurX, 10);
    auto target = gate(0, 600, 400);
    click(target);
    EXPECT_EQ(target->numFriends(), 1);
    ASSERT_EQ(links.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(links.lines[0].from.x, 300);
    EXPECT_DOUBLE_EQ(links.lines[0].to.y, 400);
    EXPECT_DOUBLE_EQ(links.lines[0].gap, 5);
    EXPECT_DOUBLE_EQ(links.lines[0].radius, 2);
    EXPECT_EQ(registry().friendAliance.size(), 1u); // the source stays selected
    click(theirs); // the selected source again: nothing more
    EXPECT_EQ(links.lines.size(), 1u);
    EXPECT_EQ(links.count(Music::BUTTON_CLICK), 3);
}

TEST_F(Harbors, ThePointerClicksTheHarborThroughTheDisplayTree) {
    auto mine = camp(1, 300, 200);
    standing(0, 1, mine);
    frame(); // the picture is drawn on the first tick
    auto& input = stage()->input();
    input.pointerMove(300, 200);
    input.pointerDown(300, 200);
    input.pointerUp(300, 200);
    EXPECT_EQ(registry().friendAliance.size(), 1u);
    EXPECT_TRUE(input.wantsHandCursor());
}

// A camp at (300, 300) in the fixture: its picture covers 25 px round its position, its bar
// stands at (20, -60) and its count's text box, 100 x 100, has its corner at (40, -60).
struct HitCase {
    const char* what;
    double dx, dy;
    int count;
    bool taken;
};

class HarborHits : public Harbors, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HarborHits, OnlyWhatIsDrawnTakesThePointer) {
    auto c = camp(1, 300, 300);
    c->quantity->setTotal(GetParam().count);
    frame();
    EXPECT_EQ(harborAt(300 + GetParam().dx, 300 + GetParam().dy) == c, GetParam().taken) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, HarborHits,
    ::testing::Values(HitCase{"the building", 0, 0, 0, true}, HitCase{"the building's corner", 24, 24, 0, true},
                      HitCase{"the health bar", 20, -60, 0, true},
                      HitCase{"an empty count's box", 90, -40, 0, false},
                      HitCase{"a shown number", 90, -40, 12, true},
                      HitCase{"a shown count's box beside the number", 130, -40, 12, false},
                      HitCase{"the ground beside the building", 40, 0, 12, false}));

TEST_F(Harbors, WhereTwoHarborsOverlapTheOneDrawnOnTopTakesThePointer) {
    auto lower = camp(0, 300, 300);
    auto upper = camp(0, 300, 330); // shown later: drawn above the first
    frame();
    EXPECT_EQ(harborAt(300, 315), upper);
    EXPECT_EQ(harborAt(300, 290), lower);
    lower->show(); // a capture restarts a harbor on top of its layer
    frame();
    EXPECT_EQ(harborAt(300, 315), lower);
}

// Two harbors a hall's height apart, as on the field: the lower one's count box and bar reach
// up to where the upper one's soldiers stand.
TEST_F(Harbors, AClickWhereTheUpperHarborsSoldiersStandNeverReachesTheHarborBelow) {
    auto upper = camp(-1, 300, 200);
    auto lower = camp(0, 260, 290); // count box from (300, 230), bar at (280, 230)
    auto source = camp(1, 600, 300);
    for (int i = 0; i < 4; ++i) standing(0, 1, source);
    frame();
    auto& input = stage()->input();
    auto clickAt = [&](double x, double y) {
        input.pointerMove(x, y);
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    };
    clickAt(600, 300);
    ASSERT_EQ(registry().friendAliance.size(), 1u);
    clickAt(315, 235); // on the ground where soldiers of the upper camp stand
    EXPECT_EQ(lower->numFriends(), 0);
    clickAt(600, 300);
    clickAt(315, 215); // on the upper camp's picture
    EXPECT_EQ(upper->numFriends(), 2);
    EXPECT_EQ(lower->numFriends(), 0);
}

TEST_F(Harbors, RollingOverShowsTheCursorForTheOrderAndTheGlowOfTheSide) {
    auto source = camp(1, 100, 200);
    auto theirs = camp(-1, 300, 200);
    auto nobodys = gate(0, 500, 200);
    rollOver(theirs);
    EXPECT_TRUE(links.cursors.empty()); // nothing selected, no spell
    auto red = std::dynamic_pointer_cast<const platform::GlowFilter>(theirs->glow()[0]);
    EXPECT_EQ(red->color, 0xFE4C00u);
    rollOut(theirs);
    EXPECT_TRUE(theirs->glow().empty());
    registry().friendAliance = {source};
    source->setGlow(nullptr);
    rollOver(theirs);
    rollOver(source);
    rollOver(nobodys);
    EXPECT_EQ(links.cursors, (std::vector<std::string>{"show:0", "show:1", "show:0"}));
    auto white = std::dynamic_pointer_cast<const platform::GlowFilter>(nobodys->glow()[0]);
    EXPECT_EQ(white->color, 0xFFFFFFu);
    rollOut(source); // the selected harbor keeps its glow
    EXPECT_FALSE(source->glow().empty());
    rollOut(nobodys);
    EXPECT_TRUE(nobodys->glow().empty());
    EXPECT_EQ(links.cursors.back(), "hide");
    EXPECT_EQ(links.count(Music::BUTTON_OVER), 4);
}

TEST_F(Harbors, AnArmedSpellBansTheCursorOverHarborsAndAllowsItOffThem) {
    auto c = camp(1, 100, 200);
    links.spellArmed = true;
    rollOver(c);
    rollOut(c);
    EXPECT_EQ(links.cursors, (std::vector<std::string>{"show:3", "show:2"}));
    // A roll-out without a roll-over first is not heard; moving over the harbor arms it.
    rollOut(c);
    EXPECT_EQ(links.cursors.size(), 2u);
    platform::MouseEvent move(platform::MouseEvent::MOUSE_MOVE, true, 100, 200);
    c->dispatchEvent(move);
    rollOut(c);
    EXPECT_EQ(links.cursors.size(), 3u);
}

// --- spies and removal ---

TEST_F(Harbors, ClearSpyKillsOneWrongSidedSoldierOfEachListEverySecond) {
    auto c = camp(1, 100, 200);
    auto spy1 = standing(0, 1, c);
    auto spy2 = standing(0, 1, c);
    auto honest = standing(0, 1, c);
    spy1->side = -1; // filed among the friends, now of the other side
    spy2->side = -1;
    runFor(1000);
    EXPECT_FALSE(spy1->alive);
    EXPECT_TRUE(spy2->alive);
    EXPECT_TRUE(honest->alive);
    runFor(1000);
    EXPECT_FALSE(spy2->alive);
    EXPECT_TRUE(honest->alive);
}

TEST_F(Harbors, RemoveDestroysEveryHarbor) {
    auto a = base(1, 100, 200);
    auto c = camp(-1, 300, 200);
    standing(0, 1, a);
    a->showBubble();
    JEvent remove(HarborEvent::REMOVE);
    EventManager::MAIL_MAN->dispatchEvent(remove);
    EXPECT_TRUE(registry().harborStore.empty());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->bubble->view()->parent(), nullptr);
    EXPECT_TRUE(a->friends.empty());
    EXPECT_FALSE(MovieRender::contains(a.get()));
    EXPECT_FALSE(MovieRender::contains(c->flag.get()));
    EXPECT_EQ(TimeManager::ins().count(TimeManager::TIMER), 1u + registry().numFriends()); // the ticker and fights
}

} // namespace
} // namespace velmora::test
