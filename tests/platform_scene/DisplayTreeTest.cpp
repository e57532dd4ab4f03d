/*
 * Exercises the display tree: child order, parent links, lookup, refused cycles, revision counters
 * and the events sent when a subtree joins or leaves a stage. The plain tests build small trees of
 * named sprites and read the child order back as one string. The StageEvents fixture adds a stage
 * and an EventLog listening on a branch and its leaf, with the branch left off the stage until a
 * test attaches it. Its tests clear the log between steps, so an expected string fixes both which
 * events came and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EventLog.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

using namespace platform;

namespace {

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Joins the names from index 0 up with no separator, so the bottom child reads first.
// Single-letter names keep the result unambiguous.
std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (const auto& child : c.children()) s += child->name();
    return s;
}

} // namespace

TEST(DisplayTree, AddAtIndexMovesAndReorders) {
    auto root = named("root");
    auto a = named("a"), b = named("b"), c = named("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    EXPECT_EQ(order(*root), "cab");
    root->addChild(c); // an existing child goes to the top
    EXPECT_EQ(order(*root), "abc");
    // c is already a child, at index 2, so this is a move: the count stays at three and a and b
    // each shift up one place.
    root->addChildAt(c, 0);
    EXPECT_EQ(order(*root), "cab");
    root->setChildIndex(c.get(), 2);
    EXPECT_EQ(order(*root), "abc");
    root->setChildIndex(a.get(), 99); // clamped to the last place
    EXPECT_EQ(order(*root), "bca");
    root->addChildAt(named("d"), -5); // clamped to the first
    EXPECT_EQ(order(*root), "dbca");
    // d took index 0 and pushed the others up, which leaves a last, at 3.
    EXPECT_EQ(root->getChildIndex(a.get()), 3);
    EXPECT_EQ(root->getChildAt(1), b);
    // Reading past the end gives null, unlike the calls above that place a child, which clamp the
    // index.
    EXPECT_EQ(root->getChildAt(9), nullptr);
}

TEST(DisplayTree, AddingElsewhereTakesTheChildFromItsParent) {
    auto left = named("left"), right = named("right");
    auto kid = named("kid");
    left->addChild(kid);
    // Nothing removes kid from left first, so addChild has to detach it; otherwise two containers
    // would list the same child.
    right->addChild(kid);
    EXPECT_EQ(left->numChildren(), 0);
    EXPECT_EQ(kid->parent(), right.get());
    EXPECT_TRUE(right->contains(kid.get()));
    EXPECT_FALSE(left->contains(kid.get()));
}

TEST(DisplayTree, LookupByNameAndContains) {
    auto root = named("root");
    auto menu = named("menu");
    auto tab = named("tab0");
    root->addChild(menu);
    menu->addChild(tab);
    EXPECT_EQ(root->getChildByName("menu"), menu);
    EXPECT_EQ(root->getChildByName("tab0"), nullptr) << "only direct children are looked up";
    EXPECT_EQ(menu->child<Sprite>("tab0"), tab);
    // The name matches but the object is a Sprite, so the typed lookup gives null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(menu->child<Shape>("tab0"), nullptr);
    EXPECT_TRUE(root->contains(tab.get()));
    // An object counts as containing itself, and the line above shows that the search goes deeper
    // than direct children, unlike getChildByName.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(menu->contains(root.get()));
}

TEST(DisplayTree, RemovalKeepsChildAliveAndReportsMisses) {
    auto root = named("root");
    auto a = named("a");
    root->addChild(a);
    std::weak_ptr<Sprite> weak = a;
    // The temporary sprite lives until the call has returned, so its raw pointer is still valid
    // while the children are searched.
    EXPECT_FALSE(root->removeChild(named("stranger").get()));
    // From here the container holds the only strong reference, so after the removal it is the
    // returned pointer alone that keeps the sprite alive.
    a.reset();
    auto taken = root->removeChildAt(0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(root->removeChildAt(0), nullptr);
}

TEST(DisplayTree, RefusesCycles) {
    auto a = named("a"), b = named("b");
    a->addChild(b);
    // b already sits below a, so accepting a here would close a loop and a walk up the parents
    // would not end.
    EXPECT_THROW(b->addChild(a), std::invalid_argument);
    EXPECT_THROW(a->addChild(a), std::invalid_argument);
    // A refused add must leave no half-made link behind.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, TheStageIsNeverAChild) {
    auto stage = Stage::create();
    auto s = named("s");
    EXPECT_THROW(s->addChild(stage), std::invalid_argument);
    EXPECT_EQ(stage->parent(), nullptr);
}

TEST(DisplayTree, ChildOutlivingItsParentForgetsIt) {
    auto kid = named("kid");
    {
        // The parent dies at the end of this block while kid lives on through the outer pointer.
        // The link back to the parent is a raw pointer, so it has to be cleared or it would
        // dangle.
        auto parent = named("parent");
        parent->addChild(kid);
    }
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(kid->stage(), nullptr);
}

TEST(DisplayTree, InvalidatePropagatesToEveryAncestorOnly) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf"), sibling = named("sibling");
    root->addChild(mid);
    mid->addChild(leaf);
    root->addChild(sibling);
    const uint64_t r = root->revision(), m = mid->revision(), l = leaf->revision(), s = sibling->revision();

    // Starting a fill is enough to count as a change, before any figure is drawn.
    leaf->graphics().beginFill(0);
    EXPECT_NE(leaf->revision(), l);
    EXPECT_NE(mid->revision(), m);
    EXPECT_NE(root->revision(), r);
    EXPECT_EQ(sibling->revision(), s);

    struct Change { const char* what; std::function<void()> apply; };
    // The entries run in order on the same leaf and their effects add up. The check after the loop
    // relies on x being 3 and alpha 0.5, so a later entry must not alter either.
    const std::vector<Change> changes = {
        {"x", [&] { leaf->setX(3); }},
        {"scale", [&] { leaf->setScaleX(-1); }},
        {"rotation", [&] { leaf->setRotation(45); }},
        {"alpha", [&] { leaf->setAlpha(0.5); }},
        {"visible", [&] { leaf->setVisible(false); }},
        {"filters", [&] { leaf->setFilters({}); }},
        {"colour", [&] { ColorTransform ct; ct.redMultiplier = 0; leaf->setColorTransform(ct); }},
        {"clip", [&] { leaf->setClipRect(Rectangle{0, 0, 1, 1}); }},
        {"children", [&] { leaf->addChild(std::make_shared<Shape>()); }},
        {"child order", [&] { leaf->addChildAt(std::make_shared<Shape>(), 0); leaf->setChildIndex(leaf->getChildAt(0).get(), 1); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each entry, since the previous one has already moved the counter; a
        // single baseline would let a change that does nothing pass.
        const uint64_t before = root->revision();
        c.apply();
        EXPECT_NE(root->revision(), before);
    }
    // Setting a value it already has changes nothing.
    const uint64_t before = root->revision();
    leaf->setX(3);
    leaf->setAlpha(0.5);
    EXPECT_EQ(root->revision(), before);
}

TEST(DisplayTree, PropertiesRejectNonFiniteAndClampAlpha) {
    auto s = named("s");
    s->setX(5);
    // NaN is ignored rather than stored, so x keeps the 5 set before.
    s->setX(std::nan(""));
    EXPECT_EQ(s->x(), 5);
    s->setAlpha(3);
    EXPECT_EQ(s->alpha(), 1);
    s->setAlpha(-1);
    EXPECT_EQ(s->alpha(), 0);
    s->setRotation(270);
    // Angles wrap into the half turn either side of zero: 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
}

class StageEvents : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(800, 600);
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<Sprite> branch = named("branch");
    std::shared_ptr<Sprite> leaf = named("leaf");
    void SetUp() override {
        branch->addChild(leaf);
        // The casts give both pointers one common type, which the braced list needs for its
        // element type to be deduced.
        for (auto* o : {static_cast<DisplayObject*>(branch.get()), static_cast<DisplayObject*>(leaf.get())})
            log->watch(*o, {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE});
    }
};

TEST_F(StageEvents, JoiningAndLeavingTheStageReachesTheSubtree) {
    auto offStage = named("off");
    // offStage is not watched, so its own stage events do not show up in the log.
    offStage->addChild(branch);
    EXPECT_TRUE(log->entries.empty()) << "no stage, no stage events";
    stage->addChild(offStage);
    EXPECT_EQ(log->joined(), "addedToStage:branch addedToStage:leaf");
    EXPECT_EQ(leaf->stage(), stage.get());
    log->entries.clear();
    stage->removeChild(offStage.get());
    EXPECT_EQ(log->joined(), "removedFromStage:branch removedFromStage:leaf");
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST_F(StageEvents, MovingBetweenContainersOnTheStageLeavesAndJoinsAgain) {
    auto layerA = named("layerA"), layerB = named("layerB");
    stage->addChild(layerA);
    stage->addChild(layerB);
    layerA->addChild(branch);
    log->entries.clear();
    // Both containers are on the same stage, yet the whole subtree hears the removal before any of
    // it hears the joining.
    layerB->addChild(branch);
    EXPECT_EQ(log->joined(),
              "removedFromStage:branch removedFromStage:leaf addedToStage:branch addedToStage:leaf");
    log->entries.clear();
    layerB->addChildAt(branch, 0); // a move within one container is not a change of stage
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(StageEvents, ListenerThatDestroysTheSubtreeWhileItLeaves) {
    stage->addChild(branch);
    log->entries.clear();
    // The branch's listener drops the only other reference and empties the branch.
    struct Dropper : Object {
        // Points at the fixture's own `branch` member, so resetting it drops the reference held by
        // the test.
        std::shared_ptr<Sprite>* owner = nullptr;
        void onRemoved(Event&) {
            (*owner)->removeChildren();
            // This runs while the branch's own removal is being announced, so the rest of that
            // removal depends on a reference held elsewhere.
            owner->reset();
        }
    };
    auto dropper = std::make_shared<Dropper>();
    dropper->owner = &branch;
    branch->addEventListener(Event::REMOVED_FROM_STAGE, listener(dropper.get(), &Dropper::onRemoved));
    std::weak_ptr<Sprite> weak = branch;
    // The returned pointer is a temporary that dies with this statement, so the weak pointer can
    // be checked right after it.
    stage->removeChildAt(0);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stage->numChildren(), 0);
    // The leaf left the stage with its parent, once.
    EXPECT_EQ(std::count(log->entries.begin(), log->entries.end(), "removedFromStage:leaf"), 1);
}

TEST(StageNotices, ResizeAndEnterFrame) {
    auto stage = Stage::create(800, 600);
    auto log = std::make_shared<EventLog>();
    stage->setName("stage");
    log->watch(*stage, {Event::RESIZE, Event::ENTER_FRAME});
    stage->notifyResize(1025, 701);
    stage->notifyEnterFrame();
    EXPECT_EQ(log->joined(), "resize:stage enterFrame:stage");
    EXPECT_EQ(stage->windowWidth(), 1025);
    EXPECT_EQ(stage->windowHeight(), 701);
    // Only the window size follows the notice; the stage keeps the 800 by 600 it was created with.
    EXPECT_EQ(stage->stageWidth(), 800);
    EXPECT_EQ(stage->stageHeight(), 600);
}
