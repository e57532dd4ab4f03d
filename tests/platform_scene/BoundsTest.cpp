#include <gtest/gtest.h>

#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

using namespace platform;

namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

} // namespace

// stage > outer (moved, rotated 90°) > inner (mirrored, scaled) > a 20x10 box.
class Bounds : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Shape> shape = box(0, 0, 20, 10);
    void SetUp() override {
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(shape);
        outer->setX(100);
        outer->setY(50);
        outer->setRotation(90);
        inner->setScaleX(-2);
        inner->setX(10);
    }
};

TEST_F(Bounds, InEachSpaceOfTheTree) {
    // In inner: the box as drawn.
    expectRect(shape->getBounds(inner.get()), 0, 0, 20, 10);
    // In outer: mirrored and doubled, shifted by 10: x in [-30, 10].
    expectRect(shape->getBounds(outer.get()), -30, 0, 40, 10);
    // On the stage: outer's 90° turn maps (x, y) -> (-y, x), then moves by (100, 50).
    expectRect(shape->getBounds(nullptr), 90, 20, 10, 40);
    expectRect(shape->getBounds(stage.get()), 90, 20, 10, 40);
    // The whole subtree seen from itself and from its parent.
    expectRect(inner->getBounds(inner.get()), 0, 0, 20, 10);
    expectRect(outer->getBounds(stage.get()), 90, 20, 10, 40);
    EXPECT_NEAR(outer->width(), 10, 1e-6);
    EXPECT_NEAR(outer->height(), 40, 1e-6);
}

TEST_F(Bounds, InASpaceOutsideTheChainOfParents) {
    auto other = std::make_shared<Sprite>();
    stage->addChild(other);
    other->setX(90);
    other->setY(20);
    other->setScaleY(0.5);
    expectRect(shape->getBounds(other.get()), 0, 0, 10, 80);
    // And back: the stage box seen from the shape.
    // Nothing drawn: an empty rectangle at its origin, (90, 20) on the stage.
    expectRect(other->getBounds(shape.get()), 20, 10, 0, 0);
    other->graphics().beginFill(0);
    other->graphics().drawRect(0, 0, 10, 80); // (90,20)-(100,60) on the stage
    expectRect(other->getBounds(shape.get()), 0, 0, 20, 10);
}

TEST_F(Bounds, ClipRectCutsBoundsInOwnSpace) {
    inner->setClipRect(Rectangle{5, 2, 100, 4});
    expectRect(inner->getBounds(inner.get()), 5, 2, 15, 4);
    expectRect(inner->getBounds(outer.get()), -30, 2, 30, 4);
    inner->setClipRect(Rectangle{50, 50, 5, 5});
    expectRect(inner->getBounds(inner.get()), 0, 0, 0, 0);
    inner->setClipRect(std::nullopt);
    expectRect(inner->getBounds(inner.get()), 0, 0, 20, 10);
}

TEST_F(Bounds, HiddenChildrenAndEmptyContainersAddNothing) {
    auto hidden = box(100, 100, 5, 5);
    hidden->setVisible(false);
    inner->addChild(hidden);
    inner->addChild(std::make_shared<Sprite>()); // empty, at the origin
    expectRect(inner->getBounds(inner.get()), 0, 0, 20, 10);
}

TEST_F(Bounds, LocalGlobalRoundTrip) {
    const Point cases[] = {{0, 0}, {3.5, -7}, {20, 10}, {-100, 250}};
    for (const auto& p : cases) {
        const Point g = shape->localToGlobal(p);
        const Point back = shape->globalToLocal(g);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // A known point: the box's far corner (20, 10) -> inner (-30, 10) -> stage (90, 20).
    const Point corner = shape->localToGlobal({20, 10});
    EXPECT_NEAR(corner.x, 90, 1e-9);
    EXPECT_NEAR(corner.y, 20, 1e-9);
}

TEST_F(Bounds, SettingWidthRescalesKeepingTheMirror) {
    inner->setWidth(10);
    EXPECT_NEAR(inner->scaleX(), -0.5, 1e-9);
    EXPECT_NEAR(inner->width(), 10, 1e-9);
    inner->setHeight(30);
    EXPECT_NEAR(inner->scaleY(), 3, 1e-9);
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50); // nothing to scale
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(Bounds, HitTestPointByBoundsOrByShape) {
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0);
    disc->graphics().drawCircle(0, 0, 10);
    disc->setX(400);
    disc->setY(300);
    stage->addChild(disc);
    EXPECT_TRUE(disc->hitTestPoint(409, 309, false));
    EXPECT_FALSE(disc->hitTestPoint(409, 309, true));
    EXPECT_TRUE(disc->hitTestPoint(405, 305, true));
}
