#include "BattleLoopFixture.hpp"

#include <cairo.h>

#include "modules/core/line/event/LineEvent.hpp"

namespace velmora::test {
namespace {

class Orders : public BattleLoop {
protected:
    Line& line() { return Line::ins(); }
    platform::Graphics& lineGraphics() { return line().view()->graphics(); }

    // A press and release at a point of the stage, as the pointer gives them.
    void clickAt(double x, double y) {
        auto& input = stage()->input();
        input.pointerMove(x, y);
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    }
    // A harbor takes the pointer where its building is drawn, which the ticker does on the
    // frame after it is shown.
    void clickOn(const std::shared_ptr<Harbor>& h) {
        frame();
        clickAt(h->x(), h->y());
    }
    void clickGround() { clickAt(700, 560); }

    int walkingTo(const std::shared_ptr<Harbor>& h) const {
        const auto& all = ScenarioData::ins().friends;
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const auto& s) { return s->harbor() == h && !s->anchored; }));
    }

    // The centres (x) of the dots the line's graphics draw along y = 100, from a rasterised copy.
    std::vector<double> dotCentres() {
        constexpr int W = 400, H = 200;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(surface);
        lineGraphics().replay(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<bool> inked(W, false);
        for (int x = 0; x < W; ++x)
            for (int y = 94; y <= 106; ++y)
                if (data[y * stride + x * 4 + 3] > 0) inked[x] = true;
        std::vector<double> centres;
        for (int x = 0; x < W;) {
            if (!inked[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < W && inked[x]) ++x;
            centres.push_back((start + x) / 2.0);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return centres;
    }
};

TEST_F(Orders, TheDottedLineHasADotEveryGapPlusTwoRadiiFromTheSource) {
    line().drawDotLine(Vector2D(100, 100), Vector2D(195, 100), 5, 2);
    const auto centres = dotCentres();
    ASSERT_EQ(centres.size(), 11u);
    for (size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], 100 + 9.0 * i, 1.0) << "dot " << i;
    EXPECT_NEAR(line().progress(), 11 * 9.0 / 95, 1e-9);

    // The defaults: gap 5, radius 1, so a dot every 7 pixels; the last one short of the target.
    line().drawDotLine(Vector2D(100, 100), Vector2D(130, 100));
    const auto small = dotCentres();
    ASSERT_EQ(small.size(), 5u);
    EXPECT_NEAR(small.back(), 128, 1.0);
}

TEST_F(Orders, ALineBetweenOnePointAndItselfErasesTheOldOneAndDrawsNothing) {
    line().drawDotLine(Vector2D(100, 100), Vector2D(195, 100), 5, 2);
    ASSERT_FALSE(lineGraphics().empty());
    line().drawDotLine(Vector2D(120, 100), Vector2D(120, 100), 5, 2);
    EXPECT_TRUE(lineGraphics().empty());
    EXPECT_EQ(line().progress(), 0);
}

TEST_F(Orders, TheSourceStaysSelectedAndEveryOrderRedrawsTheLine) {
    auto source = base(1, 200, 300);
    auto target = base(-1, 500, 300);
    for (int i = 0; i < 6; ++i) standing(0, 1, source);
    clickOn(source);
    EXPECT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{source}));
    EXPECT_FALSE(source->glow().empty());
    EXPECT_TRUE(lineGraphics().empty());

    clickOn(target);
    EXPECT_EQ(walkingTo(target), 3);
    EXPECT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{source}));
    const auto first = lineGraphics().bounds();
    EXPECT_NEAR(first.x, 200 - 2.5, 0.1);
    EXPECT_NEAR(first.x + first.width, 200 + 9 * 33 + 2.5, 0.1); // the last dot, 297 px along

    clickOn(target); // half of the three left behind, rounded up
    EXPECT_EQ(walkingTo(target), 5);
    EXPECT_FALSE(lineGraphics().empty());
}

TEST_F(Orders, ClickingTheSourceAgainOrdersNothingAndKeepsTheSelection) {
    auto source = base(1, 200, 300);
    for (int i = 0; i < 4; ++i) standing(0, 1, source);
    clickOn(source);
    clickOn(source);
    EXPECT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{source}));
    EXPECT_EQ(walkingTo(source), 0);
    EXPECT_EQ(source->numFriendsAnchored(), 4);
    EXPECT_TRUE(lineGraphics().empty());
}

TEST_F(Orders, AClickOnTheGroundCancelsAndTheNextHarborClickSelectsAnew) {
    auto source = base(1, 200, 300);
    auto target = base(-1, 500, 300);
    auto other = base(1, 350, 150);
    for (int i = 0; i < 4; ++i) standing(0, 1, source);
    standing(0, 1, other);
    clickOn(source);
    clickOn(target);
    ASSERT_FALSE(lineGraphics().empty());
    clickGround();
    EXPECT_TRUE(registry().friendAliance.empty());
    EXPECT_TRUE(source->glow().empty());
    EXPECT_TRUE(lineGraphics().empty());
    EXPECT_TRUE(stepCatcher->steps.empty()) << "only the first level teaches";

    clickOn(other);
    EXPECT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{other}));
    // The walkers already sent keep walking.
    EXPECT_EQ(walkingTo(target), 2);
}

TEST_F(Orders, OnTheFirstLevelEveryCancelSendsTheTutorialItsThirdStep) {
    scenario().scenarioVO = level(0);
    clickGround(); // nothing selected: only the (empty) line is cleared, and the step is sent
    ASSERT_EQ(stepCatcher->steps.size(), 1u);
    EXPECT_EQ(stepCatcher->steps[0], (nlohmann::json{{"id", 3}, {"x", 167}, {"y", 575}}));

    auto source = base(1, 200, 300);
    standing(0, 1, source);
    clickOn(source);
    LineEvent cancel(LineEvent::CANCEL_ALLIANCE);
    EventManager::MAIL_MAN->dispatchEvent(cancel);
    EXPECT_TRUE(registry().friendAliance.empty());
    EXPECT_TRUE(source->glow().empty());
    // Step 1 came from the click on the player's base, then the cancel's step 3.
    ASSERT_EQ(stepCatcher->steps.size(), 3u);
    EXPECT_EQ(stepCatcher->steps.back()["id"], 3);
}

} // namespace
} // namespace velmora::test
