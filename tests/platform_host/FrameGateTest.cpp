#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "platform/host/FrameGate.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;

namespace {

using Work = FrameGate::Work;

TEST(FrameGate, DrawsOnlyWhatChangedAndPresentsAgainOnlyForTheWindow) {
    struct Step {
        uint64_t revision;
        bool windowChanged; // before the frame
        Work expected;
        bool pictureLost = false;
    };
    constexpr int owed = FrameGate::kPresentsAfterWindowChange;
    std::vector<Step> steps = {
        {5, false, Work::Draw}, // the first frame is always drawn
        {5, false, Work::None},
        {5, true, Work::Present}, // uncovered or resized: the old picture again
    };
    // ... on the next frames too (the driver may show the new size only after a swap), then no more
    for (int i = 1; i < owed; ++i) steps.push_back({5, false, Work::Present});
    steps.push_back({5, false, Work::None});
    steps.push_back({9, true, Work::DrawAndPresent}); // a change to both: one draw covers both
    steps.push_back({9, false, Work::Present});
    steps.push_back({10, false, Work::DrawAndPresent}); // a stage change while presents are owed
    for (int i = 3; i < owed; ++i) steps.push_back({10, false, Work::Present});
    steps.push_back({10, true, Work::Present}); // a new change to the window owes them anew
    for (int i = 1; i < owed; ++i) steps.push_back({10, false, Work::Present});
    steps.push_back({10, false, Work::None});
    steps.push_back({4, false, Work::Draw});       // any other revision, not only a higher one
    steps.push_back({4, false, Work::Draw, true}); // the renderer dropped the uploaded picture
    steps.push_back({4, false, Work::None});
    FrameGate gate;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].windowChanged) gate.windowChanged();
        if (steps[i].pictureLost) gate.pictureLost();
        EXPECT_EQ(gate.next(steps[i].revision), steps[i].expected) << "frame " << i + 1;
    }
}

// The gate trusts the stage's revision: drawing the stage must not change it (or every frame
// would be drawn), and a change anywhere in the tree must (or it would never be drawn).
class StageRevision : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Stage::create(800, 600);
        auto holder = std::make_shared<Sprite>();
        stage->addChild(holder);
        shape = std::make_shared<Sprite>();
        shape->graphics().beginFill(0x3366CC);
        shape->graphics().drawCircle(0, 0, 20);
        shape->graphics().endFill();
        shape->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1, 10, 10)});
        holder->addChild(shape);
        text = std::make_shared<TextField>();
        text->setText("Velmora");
        holder->addChild(text);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> shape;
    std::shared_ptr<TextField> text;
    Renderer renderer{800, 600};
};

TEST_F(StageRevision, DrawingLeavesItAsItWas) {
    for (int frame = 0; frame < 3; ++frame) {
        const uint64_t before = stage->revision();
        renderer.render(*stage);
        EXPECT_EQ(stage->revision(), before) << "frame " << frame;
    }
}

TEST_F(StageRevision, AChangeDeepInTheTreeChangesIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"moved", [&] { shape->setX(40); }},
        {"redrawn", [&] { shape->graphics().drawCircle(5, 5, 3); }},
        {"new text", [&] { text->setText("Harbor"); }},
        {"hidden", [&] { text->setVisible(false); }},
        {"removed", [&] { shape->parent()->removeChild(shape.get()); }},
    };
    for (const auto& c : cases) {
        renderer.render(*stage);
        const uint64_t before = stage->revision();
        c.change();
        EXPECT_NE(stage->revision(), before) << c.what;
    }
}

} // namespace
