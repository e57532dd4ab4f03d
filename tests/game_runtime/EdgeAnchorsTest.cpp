#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "utils/EdgeAnchors.hpp"

namespace {

// Parts of an 800-wide view on screens showing more than the stage: the left part keeps its 34
// from the screen's left edge, the right one its 50 from the right edge, the bar's body spans the
// screen; on the stage alone all are back where they were designed.
TEST(EdgeAnchors, KeepPartsToTheScreensEdges) {
    struct Case {
        const char* what;
        platform::Rectangle screen;
        double left, right, bodyX, bodyScale;
    };
    const std::vector<Case> cases = {
        {"16:9", {-133.5, 0, 1067, 600}, -99.5, 883.5, -133.5, 1067.0 / 800},
        {"portrait", {0, -200, 800, 1000}, 34, 750, 0, 1},
        {"the stage again", {0, 0, 800, 600}, 34, 750, 0, 1},
    };
    auto left = std::make_shared<platform::Sprite>();
    left->setX(34);
    auto right = std::make_shared<platform::Sprite>();
    right->setX(750);
    auto body = std::make_shared<platform::Sprite>();
    velmora::EdgeAnchors anchors;
    anchors.toLeft(left);
    anchors.toRight(right);
    anchors.across(body);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anchors.place(c.screen);
        EXPECT_DOUBLE_EQ(left->x(), c.left);
        EXPECT_DOUBLE_EQ(right->x(), c.right);
        EXPECT_DOUBLE_EQ(body->x(), c.bodyX);
        EXPECT_DOUBLE_EQ(body->scaleX(), c.bodyScale);
    }
    left.reset(); // a part that is gone is left alone
    anchors.place({0, 0, 900, 600});
    EXPECT_DOUBLE_EQ(right->x(), 850);
}

} // namespace
