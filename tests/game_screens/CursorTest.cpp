#include "ScreensFixture.hpp"

#include "platform/input/PresentedPointer.hpp"
#include "tools/cursor/Cursor.hpp"
#include "tools/cursor/CursorType.hpp"

namespace velmora::screens_test {
namespace {

class CursorShapes : public ScreensTest {
protected:
    Cursor& cursor() { return Cursor::ins(); }

    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* type : {CursorType::ATTACK, CursorType::MOVETO, CursorType::SPELL_ALLOWED,
                                 CursorType::SPELL_BANNED})
            platform::ClassSpace::own().registerClass(Cursor::PREFIX + type, [] {
                auto clip = std::make_shared<platform::MovieClip>();
                for (int f = 0; f < 3; ++f)
                    clip->addFrame([](platform::Graphics& g) {
                        g.beginFill(0xFF0000);
                        g.drawCircle(0, 0, 12);
                        g.endFill();
                    });
                return clip;
            });
    }
    void TearDown() override {
        platform::PresentedPointer::set(std::nullopt);
        cursor().setCovered(false);
        cursor().hideCursor();
        ScreensTest::TearDown();
    }
};

TEST_F(CursorShapes, TheShapeReplacesThePointerFollowsItAndNeverTakesAClick) {
    // Something to click under the pointer.
    auto target = std::make_shared<platform::Sprite>();
    target->graphics().beginFill(0x00FF00);
    target->graphics().drawRect(0, 0, 200, 200);
    target->graphics().endFill();
    // The target sits on the UI layer, spans 0 to 200 both ways and so lies under the pointer at
    // (150, 60).
    GameLayers::UI->addChild(target);

    movePointer(100, 120);
    cursor().showCursor(CursorType::ATTACK);
    // One reference is enough for the whole test: the same shape object stays while its frames are
    // swapped.
    const auto& shape = cursor().cursorShape;
    EXPECT_TRUE(platform::InputRouter::pointerHidden());
    EXPECT_TRUE(shape->visible());
    EXPECT_EQ(shape->parent(), GameLayers::EFFECT.get());
    ASSERT_TRUE(shape->currentFrames());
    EXPECT_EQ(shape->currentFrames(), SMovieClip::states.get(Cursor::PREFIX + CursorType::ATTACK));
    // Centred on the pointer, wherever it goes.
    EXPECT_DOUBLE_EQ(shape->x(), 100);
    EXPECT_DOUBLE_EQ(shape->y(), 120);
    movePointer(150, 60);
    EXPECT_DOUBLE_EQ(shape->x(), 150);
    EXPECT_DOUBLE_EQ(shape->y(), 60);
    frame();
    EXPECT_EQ(stage()->input().hitTarget(150, 60), target) << "the shape lets clicks through";

    // Switching needs no hide in between.
    cursor().showCursor(CursorType::SPELL_BANNED);
    EXPECT_EQ(shape->currentFrames(), SMovieClip::states.get(Cursor::PREFIX + CursorType::SPELL_BANNED));

    cursor().hideCursor();
    EXPECT_FALSE(platform::InputRouter::pointerHidden());
    EXPECT_FALSE(shape->visible());
    EXPECT_EQ(shape->parent(), nullptr);
    movePointer(300, 300);
    EXPECT_DOUBLE_EQ(shape->x(), 150) << "a hidden shape no longer follows";
    GameLayers::UI->removeChild(target.get());
}

// A window tells, before each picture, where the real pointer is now: the shape is drawn there,
// while it stands (and takes part in hit tests and dumps) where the last tick's pointer put it.
TEST_F(CursorShapes, PicturesShowTheShapeAtThePointerOfTheMomentWhileItStandsAtTheTicks) {
    const auto& shape = cursor().cursorShape;
    const auto drawnAt = [&] {
        const platform::Matrix m = shape->drawnMatrix();
        return platform::Point{m.tx, m.ty};
    };
    movePointer(100, 120);
    cursor().showCursor(CursorType::MOVETO);
    platform::PresentedPointer::set(platform::Point{130, 150});
    EXPECT_EQ(drawnAt(), (platform::Point{130, 150}));
    EXPECT_DOUBLE_EQ(shape->x(), 100) << "where it stands is the tick's";
    EXPECT_DOUBLE_EQ(shape->y(), 120);

    movePointer(110, 125); // a tick behind the hand
    EXPECT_EQ(drawnAt(), (platform::Point{130, 150}));
    EXPECT_DOUBLE_EQ(shape->x(), 110);

    platform::PresentedPointer::set(std::nullopt);
    EXPECT_EQ(drawnAt(), (platform::Point{110, 125})) << "headless: drawn where it stands";

    // A shape shown while a window gives the pointer starts there at once; one taken away (or
    // covered) is not drawn anywhere, and comes back at the pointer of the moment.
    cursor().hideCursor();
    platform::PresentedPointer::set(platform::Point{40, 50});
    EXPECT_FALSE(shape->drawnElsewhere());
    cursor().showCursor(CursorType::ATTACK);
    EXPECT_EQ(drawnAt(), (platform::Point{40, 50}));
    cursor().setCovered(true);
    EXPECT_FALSE(shape->drawnElsewhere());
    cursor().setCovered(false);
    EXPECT_EQ(drawnAt(), (platform::Point{40, 50}));
}

// The exit overlay stands above every game layer, the shape's too.
TEST_F(CursorShapes, WhileCoveredThePointerShowsAndTheShapeAskedForLastComesBackAfter) {
    movePointer(100, 120);
    cursor().showCursor(CursorType::SPELL_ALLOWED);
    const auto& shape = cursor().cursorShape;
    cursor().setCovered(true);
    EXPECT_FALSE(platform::InputRouter::pointerHidden());
    EXPECT_FALSE(shape->visible());
    EXPECT_EQ(shape->parent(), nullptr);
    cursor().showCursor(CursorType::SPELL_BANNED); // asked for under the cover: it waits
    EXPECT_FALSE(platform::InputRouter::pointerHidden());
    EXPECT_FALSE(shape->visible());
    // The pointer moves while no shape is up, so uncovering has to read its present place, 200,
    // and not the 100 of the last show.
    movePointer(200, 220);
    cursor().setCovered(false);
    EXPECT_TRUE(platform::InputRouter::pointerHidden());
    EXPECT_TRUE(shape->visible());
    EXPECT_EQ(shape->currentFrames(), SMovieClip::states.get(Cursor::PREFIX + CursorType::SPELL_BANNED));
    EXPECT_DOUBLE_EQ(shape->x(), 200);

    cursor().setCovered(true);
    cursor().hideCursor(); // gone meanwhile: nothing comes back
    cursor().setCovered(false);
    EXPECT_FALSE(platform::InputRouter::pointerHidden());
    EXPECT_FALSE(shape->visible());
}

TEST_F(CursorShapes, ASecondCursorIsRefused) {
    // Makes sure the one cursor exists already; otherwise the next object could be the first and
    // be accepted.
    cursor();
    try {
        Cursor second;
        // Reached when the constructor does not throw.
        FAIL() << "a second cursor was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cursor has already existed");
    }
}

} // namespace
} // namespace velmora::screens_test
