/*
 * Drives the static layer manager through a 640 by 480 stage, so that pop-ups are judged by the
 * display tree they leave and by what simulated clicks reach. The fixture sets up the layers on a
 * new stage before each test; the layer list and the pop-up register are static and outlive a
 * test, so it empties both afterwards. The tests follow a modal pop-up's background from creation
 * through replacement, lifting and removal, and then the resize path that redraws it and posts an
 * event on the mail man.
 */
#include <gtest/gtest.h>

#include <memory>

#include "events/JEvent.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/Layer.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/input/InputRouter.hpp"

using velmora::Layer;
using velmora::LayerManager;

namespace {

// A clickable square that counts its clicks.
class Target : public platform::Sprite {
public:
    // The filled square is the sprite's hit area, from 0 to size on both axes; the click points in
    // the tests are chosen against it.
    explicit Target(double size = 100) {
        graphics().beginFill(0x3366CC, 1);
        graphics().drawRect(0, 0, size, size);
        graphics().endFill();
        on(platform::MouseEvent::CLICK, this, &Target::onClick);
    }
    int clicks = 0;
    void onClick(platform::MouseEvent&) { ++clicks; }
};

// Counts the events that reach it, so a test can tell one delivery from two.
class Hearer : public platform::Object {
public:
    int heard = 0;
    void hear(platform::Event&) { ++heard; }
};

class LayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = platform::Stage::create(640, 480);
        LayerManager::initLayers(stage);
    }
    void TearDown() override {
        // Registered pop-ups go first and through the manager, so the register is emptied along
        // with the display tree. removeChildren then clears what a test put on a layer directly,
        // such as the stray child on LAYER4.
        for (const auto& p : LayerManager::popUps()) LayerManager::remove(p.child.get());
        for (const auto& layer : LayerManager::LAYERS) layer->removeChildren();
    }
    void click(double x, double y) {
        // A click needs both halves on the same target, so press and release share one point.
        stage->input().pointerDown(x, y);
        stage->input().pointerUp(x, y);
    }
    std::shared_ptr<platform::Stage> stage;
};

TEST_F(LayerManagerTest, FiftyLayersInOrderUnderTheContainerOnTheStage) {
    ASSERT_EQ(LayerManager::LAYERS.size(), 50u);
    EXPECT_EQ(LayerManager::CONTAINER->parent(), stage.get());
    EXPECT_EQ(LayerManager::CONTAINER->numChildren(), 50);
    EXPECT_EQ(LayerManager::CONTAINER->getChildAt(0), LayerManager::LAYER0);
    EXPECT_EQ(LayerManager::CONTAINER->getChildAt(49), LayerManager::LAYER49);
    EXPECT_EQ(LayerManager::LAYERS[27], LayerManager::LAYER27);
    // The layer itself takes no pointer, yet its children still do, as the clicks in the modal
    // test show.
    for (const auto& layer : LayerManager::LAYERS) EXPECT_FALSE(layer->mouseEnabled());
    EXPECT_EQ(LayerManager::STAGE, stage);
}

TEST_F(LayerManagerTest, ModalBackgroundAtAlphaZeroStopsClicksBelowUntilRemoved) {
    auto below = std::make_shared<Target>();
    auto sameLayerEarlier = std::make_shared<Target>();
    // Covers x 200 to 300 while below covers 0 to 100, so a click at 50 reaches only below and one
    // at 250 only this square.
    sameLayerEarlier->setX(200);
    LayerManager::popUp(below, LayerManager::LAYER1);
    LayerManager::popUp(sameLayerEarlier, LayerManager::LAYER2);
    click(50, 50);
    click(250, 50);
    EXPECT_EQ(below->clicks, 1);
    EXPECT_EQ(sameLayerEarlier->clicks, 1);

    auto dialog = std::make_shared<Target>(40);
    dialog->setX(500);
    // The dialog covers just x 500 to 540, so neither click point is on it. What stops the clicks
    // is the background, which has to block LAYER1 beneath as well as the earlier pop-up on LAYER2
    // itself.
    LayerManager::popUp(dialog, LayerManager::LAYER2, false, true, 0);
    click(50, 50);
    click(250, 50);
    EXPECT_EQ(below->clicks, 1);
    EXPECT_EQ(sameLayerEarlier->clicks, 1);
    click(510, 10);
    EXPECT_EQ(dialog->clicks, 1); // the pop-up itself sits above its background

    LayerManager::remove(dialog.get());
    click(50, 50);
    click(250, 50);
    EXPECT_EQ(below->clicks, 2);
    EXPECT_EQ(sameLayerEarlier->clicks, 2);
}

TEST_F(LayerManagerTest, PopUpTwiceLeavesOneEntryTheNewerBackgroundAndTheChildOnTop) {
    auto child = std::make_shared<Target>();
    auto other = std::make_shared<Target>();
    LayerManager::popUp(child, LayerManager::LAYER3, false, true, 0.5, 0x112233);
    LayerManager::popUp(other, LayerManager::LAYER3);
    // The repeated call must replace the child's entry and its 0.5 background. If the old
    // background stayed, the layer would hold four children instead of three.
    LayerManager::popUp(child, LayerManager::LAYER3, false, true, 0.2);
    const auto entries = LayerManager::popUps();
    int mine = 0;
    std::shared_ptr<Layer> bg;
    for (const auto& e : entries)
        if (e.child == child) {
            ++mine;
            bg = e.bg;
        }
    EXPECT_EQ(mine, 1);
    ASSERT_NE(bg, nullptr);
    EXPECT_DOUBLE_EQ(bg->alphaA, 0.2);
    // other, the new background, the child: the old background is gone.
    ASSERT_EQ(LayerManager::LAYER3->numChildren(), 3);
    EXPECT_EQ(LayerManager::LAYER3->getChildAt(1), bg);
    EXPECT_EQ(LayerManager::LAYER3->getChildAt(2), child);
}

TEST_F(LayerManagerTest, RemoveOfNothingUnregisteredOrTwiceIsHarmless) {
    LayerManager::remove(nullptr);
    auto stray = std::make_shared<Target>();
    LayerManager::LAYER4->addChild(stray);
    LayerManager::remove(stray.get());
    EXPECT_EQ(stray->parent(), LayerManager::LAYER4.get()); // added by other means: left alone
    auto child = std::make_shared<Target>();
    LayerManager::popUp(child, LayerManager::LAYER4, false, true);
    EXPECT_TRUE(LayerManager::hasChild(child.get()));
    LayerManager::remove(child.get());
    EXPECT_FALSE(LayerManager::hasChild(child.get()));
    EXPECT_EQ(child->parent(), nullptr);
    LayerManager::remove(child.get());
    EXPECT_EQ(LayerManager::LAYER4->numChildren(), 1);
}

TEST_F(LayerManagerTest, HasChildFollowsTheLayerAndUpToTopLiftsChildWithItsBackground) {
    auto a = std::make_shared<Target>(), b = std::make_shared<Target>();
    LayerManager::popUp(a, LayerManager::LAYER5, false, true);
    LayerManager::popUp(b, LayerManager::LAYER5);
    // The layer starts as a's background, a, b. Lifting a must carry the background along and give
    // b, background, a; left behind, the background would lie under b and no longer keep clicks
    // from it.
    LayerManager::upToTop(a.get());
    const int n = LayerManager::LAYER5->numChildren();
    ASSERT_EQ(n, 3);
    EXPECT_EQ(LayerManager::LAYER5->getChildAt(n - 1), a);
    EXPECT_NE(std::dynamic_pointer_cast<Layer>(LayerManager::LAYER5->getChildAt(n - 2)), nullptr);

    auto unregistered = std::make_shared<Target>();
    LayerManager::upToTop(unregistered.get());
    EXPECT_EQ(unregistered->parent(), nullptr);

    // Taken off its layer by other means: no longer a child, and upToTop doesn't put it back.
    LayerManager::LAYER5->removeChild(b.get());
    EXPECT_FALSE(LayerManager::hasChild(b.get()));
    LayerManager::upToTop(b.get());
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(LayerManagerTest, CenterUsesTheStageSizeAndTheChildSize) {
    auto child = std::make_shared<Target>(100);
    LayerManager::popUp(child, LayerManager::LAYER6, true);
    // With a child of 100 this is (640 - 100) / 2 = 270 across and (480 - 100) / 2 = 190 down.
    EXPECT_EQ(child->x(), (640 - 100) / 2);
    EXPECT_EQ(child->y(), (480 - 100) / 2);
}

TEST_F(LayerManagerTest, ResizeRedrawsBackgroundsAndPostsStageResizedOnce) {
    Hearer hearer;
    // The hearer is a local while the mail man is shared, so the matching off at the end takes the
    // registration away before the hearer goes out of scope.
    velmora::EventManager::MAIL_MAN->on(LayerManager::STAGE_RESIZED, &hearer, &Hearer::hear);
    auto child = std::make_shared<Target>();
    LayerManager::popUp(child, LayerManager::LAYER7, false, true, 0.3, 0xFF0000);
    std::shared_ptr<Layer> bg = LayerManager::popUps().back().bg;
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->graphics().bounds(), (platform::Rectangle{0, 0, 640, 480}));
    // Moves and empties the background first, so that the resize has to restore both its position
    // and its drawing. Without this the checks below would pass on the old state.
    bg->move(30, 40);
    bg->graphics().clear();
    stage->notifyResize(1280, 960);
    EXPECT_EQ(hearer.heard, 1);
    EXPECT_EQ(bg->x(), 0);
    EXPECT_EQ(bg->y(), 0);
    // The background covers the stage's own 640 by 480, not the 1280 by 960 handed to
    // notifyResize.
    EXPECT_EQ(bg->graphics().bounds(), (platform::Rectangle{0, 0, 640, 480}));
    velmora::EventManager::MAIL_MAN->off(LayerManager::STAGE_RESIZED, &hearer, &Hearer::hear);
}

TEST(LayerTest, FillsItsRectangleAndResizesFromTheOrigin) {
    Layer rounded(10, 20, 100, 50, 8, 0.5, 0x00FF00, true);
    EXPECT_EQ(rounded.graphics().bounds(), (platform::Rectangle{10, 20, 100, 50}));
    EXPECT_TRUE(rounded.hitContent(15, 25));
    // This point lies only 0.2 inside the corner on both axes, while 15, 25 above is far enough in
    // to be filled.
    EXPECT_FALSE(rounded.hitContent(10.2, 20.2)); // the rounded corner is cut away
    rounded.resize(30, 40);
    // resize draws from 0, 0, so the offset of 10, 20 given at construction is dropped.
    EXPECT_EQ(rounded.graphics().bounds(), (platform::Rectangle{0, 0, 30, 40}));
    Layer invisible(0, 0, 10, 10);
    EXPECT_TRUE(invisible.hitContent(5, 5)); // alpha 0 still takes the pointer
}

} // namespace
