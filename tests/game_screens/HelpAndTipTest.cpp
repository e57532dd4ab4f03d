/*
 * Runs the help screen and the generic tip as a player meets them, with simulated clicks, pointer
 * moves and elapsed time. The help screen pages its entries six at a time through a stepper, fades
 * in and out, and holds the battle paused until it has gone. Hovering a picture hands its text to
 * the tip, which both groups of tests use. The tip tests measure the box after a first show, since
 * its placement depends on the size it had before.
 */
#include "ScreensFixture.hpp"

#include <functional>

#include "modules/help/data/HelpData.hpp"

namespace velmora::screens_test {
namespace {

// Ids count from 0, so the last of n entries has id n - 1. The element type must stay
// shared_ptr<HelpVO>, because any_cast matches the exact type.
std::vector<std::any> entries(int n) {
    std::vector<std::any> out;
    for (int id = 0; id < n; ++id) {
        auto vo = std::make_shared<HelpVO>();
        vo->id = id;
        vo->des = "Help " + std::to_string(id);
        out.emplace_back(vo);
    }
    return out;
}

class HelpScreenTest : public ScreensTest {
protected:
    Help& screen() { return Help::ins(); }
    // The wait outlasts the fade-in, so clicks meet a fully shown screen. The screen is a
    // singleton that may still stand on a later page, hence the step back to page 1 before the new
    // entries go in.
    void showScreen(int pages = 7) {
        screen().show();
        runFor(900);
        screen().helpTile->stepper->setCurVal(1);
        screen().helpTile->setDataProvider(entries(pages));
    }
    std::string item(int i) { return "helpTile.item" + std::to_string(i); }
    int shownPictures() {
        int n = 0;
        // Adds up booleans, one for each of the six places on a page.
        for (int i = 0; i < 6; ++i) n += visibleAt(screen(), item(i));
        return n;
    }
};

TEST_F(HelpScreenTest, SevenEntriesMakeTwoPagesTheSecondWithOnePicture) {
    showScreen(7);
    EXPECT_EQ(screen().view()->parent(), GameLayers::TIP.get());
    const auto& tile = *screen().helpTile;
    EXPECT_EQ(tile.stepper->maxVal(), 2);
    EXPECT_TRUE(tile.stepper->visible());
    EXPECT_EQ(shownPictures(), 6);
    click(screen(), "helpTile.stepper.forward");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    EXPECT_EQ(shownPictures(), 1);
    // The places are reused from page to page: the first one now holds the seventh entry, whose id
    // is 6.
    auto picture = std::dynamic_pointer_cast<HelpItem>(tile.itemList()[0]);
    ASSERT_TRUE(picture && picture->image);
    EXPECT_EQ(std::any_cast<std::shared_ptr<HelpVO>>(picture->itemData())->id, 6);
}

TEST_F(HelpScreenTest, SixOrFewerEntriesHideTheStepper) {
    // Covers a full page, a single entry and none, one after the other on the same screen, so
    // pictures from a larger list must vanish.
    for (int n : {6, 1, 0}) {
        SCOPED_TRACE(n);
        showScreen(n);
        EXPECT_FALSE(screen().helpTile->stepper->visible());
        EXPECT_EQ(shownPictures(), n);
    }
}

TEST_F(HelpScreenTest, PicturesAre150SquareCentredOnTheirItem) {
    showScreen(2);
    auto picture = std::dynamic_pointer_cast<HelpItem>(screen().helpTile->itemList()[1]);
    ASSERT_TRUE(picture->image);
    // Measured in the item's own coordinates, where centred means from -75 to 75.
    const auto b = picture->image->getBounds(picture->view().get());
    EXPECT_NEAR(b.x, -75, 1e-9);
    EXPECT_NEAR(b.y, -75, 1e-9);
    EXPECT_NEAR(b.width, 150, 1e-9);
    EXPECT_NEAR(b.height, 150, 1e-9);
    // Given another entry, the item swaps its picture rather than stacking a second one.
    const int children = picture->view()->numChildren();
    picture->setItemData(entries(4)[3]);
    EXPECT_EQ(picture->view()->numChildren(), children);
}

TEST_F(HelpScreenTest, StandsTheBattleStillUntilBackHasFadedItOut) {
    screen().show();
    // The pause begins at once, while the screen is still invisible. The fade starts later:
    // nothing shows at 450, and at 850 it is complete.
    EXPECT_TRUE(MovieRender::pause);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    runFor(450);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    runFor(400);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 1);
    click(screen(), "back");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    // The click alone does not resume the battle; the pause ends once the fade-out has closed the
    // screen.
    EXPECT_TRUE(MovieRender::pause);
    runFor(350);
    EXPECT_FALSE(screen().isShow());
    EXPECT_FALSE(MovieRender::pause);
}

TEST_F(HelpScreenTest, ClickingAPictureDoesNothingHoveringShowsItsTip) {
    showScreen(3);
    const auto c = centreOf(find(screen().view(), item(1)));
    // The click also puts the pointer over the picture, which is why the tip is up without a
    // separate move.
    clickAt(c.x, c.y);
    EXPECT_TRUE(screen().isShow());
    auto& tip = GenericTip::ins();
    EXPECT_TRUE(tip.isShow());
    EXPECT_EQ(tip.content(), "Help 1");
    EXPECT_EQ(tip.view()->parent(), GameLayers::TIP.get());
    movePointer(5, 5); // off every picture
    EXPECT_FALSE(tip.isShow());
}

TEST_F(HelpScreenTest, WarBarHelpButtonOpensIt) {
    WarBar::ins().show();
    click(WarBar::ins(), "help");
    EXPECT_TRUE(screen().isShow());
    EXPECT_TRUE(MovieRender::pause);
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 0); // the war bar's buttons play nothing
}

class TipTest : public ScreensTest {
protected:
    GenericTip& tip() { return GenericTip::ins(); }
    std::shared_ptr<platform::DisplayObject> pointer() { return find(tip().view(), "tip"); }
    // The tip takes its text and the mouse position together, as one list.
    void showAt(double x, double y) { tip().show({std::string("A <b>tip</b>"), platform::Point{x, y}}); }
};

TEST_F(TipTest, TextIsLaidOutInsideTheBackdrop) {
    showAt(100, 300);
    auto field = std::dynamic_pointer_cast<platform::TextField>(find(tip().view(), "contentField"));
    auto bg = find(tip().view(), "bg");
    // The markup is gone from the plain text.
    EXPECT_EQ(field->text(), "A tip");
    // The field starts 5 in from the left and is 10 narrower than the backdrop, which leaves 5 on
    // each side. Its height is the text plus 15, and the backdrop takes that same height.
    EXPECT_DOUBLE_EQ(field->boxWidth(), bg->width() - 10);
    EXPECT_NEAR(field->boxHeight(), field->textHeight() + 15, 1e-9);
    EXPECT_NEAR(bg->height(), field->boxHeight(), 1e-9);
    EXPECT_DOUBLE_EQ(field->x(), 5);
    EXPECT_DOUBLE_EQ(field->y(), 5);
    EXPECT_FALSE(tip().view()->mouseChildren());
}

TEST_F(TipTest, PlacedWhereItFitsWithItsPointerAimedAtTheMouse) {
    showAt(100, 300); // lay the text out once
    // Taken after the first show; the cases repeat the same text, so these sizes hold for all of
    // them.
    const double bh = find(tip().view(), "bg")->height(), bw = find(tip().view(), "bg")->width();
    struct Case {
        const char* where;
        double px, py;
        // The box's place from its size (w, h) as it was before this show.
        std::function<platform::Point(double w, double h)> at;
        double sx, sy; // the pointer's mirroring
        double tx, ty; // the pointer's place
    };
    // The box stands 10.5 to the side of the mouse: right of 100 it starts at 110.5, left of 790
    // it ends at 779.5. The little pointer sits on the edge facing the mouse, at x 0 or at the
    // full width. It is at 0.8 of the height when the box reaches up from the mouse and at 0.2,
    // flipped, when it reaches down.
    const std::vector<Case> cases = {
        {"room right and above", 100, 300, [](double, double h) { return platform::Point{110.5, 300 - h}; }, -1, 1,
         0, 0.8 * bh},
        {"top left: right and below", 100, 5, [](double, double) { return platform::Point{110.5, 15.5}; }, -1, -1, 0,
         0.2 * bh},
        {"right edge, room above: left and above", 790, 300,
         [](double w, double h) { return platform::Point{790 - w - 10.5, 300 - h}; }, 1, 1, bw, 0.8 * bh},
        {"top right corner: left, top edge at the mouse", 790, 5,
         [](double w, double) { return platform::Point{790 - w - 10.5, 5}; }, 1, -1, bw, 0.2 * bh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Must come before showAt: moving and mirroring the little pointer can change the size of
        // the whole view, and the placement uses the size from before.
        const auto expected = c.at(tip().view()->width(), tip().view()->height());
        showAt(c.px, c.py);
        EXPECT_NEAR(tip().view()->x(), expected.x, 1e-6);
        EXPECT_NEAR(tip().view()->y(), expected.y, 1e-6);
        EXPECT_DOUBLE_EQ(pointer()->scaleX(), c.sx);
        EXPECT_DOUBLE_EQ(pointer()->scaleY(), c.sy);
        EXPECT_NEAR(pointer()->x(), c.tx, 1e-6);
        EXPECT_NEAR(pointer()->y(), c.ty, 1e-6);
    }
}

TEST_F(TipTest, WhereNothingFitsTheBoxStaysWhereItWas) {
    showAt(100, 300);
    // This valid place is what the second show has to keep.
    const double x = tip().view()->x(), y = tip().view()->y();
    // Room to the right of the mouse, but a text too tall for above or below it.
    std::string tall;
    for (int i = 0; i < 60; ++i) tall += "line<br>";
    // Sixty lines make the box more than 600 high, while the mouse stays where a short text found
    // room.
    tip().show({tall, platform::Point{100, 300}});
    EXPECT_GT(tip().view()->height(), 600);
    EXPECT_DOUBLE_EQ(tip().view()->x(), x);
    EXPECT_DOUBLE_EQ(tip().view()->y(), y);
}

TEST_F(TipTest, ResizingTheStageLeavesTheBoxAlone) {
    showAt(100, 300);
    const double x = tip().view()->x();
    // A position is worked out on show, not on resize.
    stage()->notifyResize(1000, 700);
    EXPECT_DOUBLE_EQ(tip().view()->x(), x);
}

} // namespace
} // namespace velmora::screens_test
