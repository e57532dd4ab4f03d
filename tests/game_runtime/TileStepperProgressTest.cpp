/*
 * Checks tiles, numeric steppers and progress bars built on small clips made in the tests.
 * Components find their parts by child name, so the helpers here build clips with the names the
 * tests use. Tests change values through setters or pointer clicks, then compare the component's
 * state with what the clip shows and with the events a recorder received. Many cases pin down what
 * happens to refused values, which leave the state as it was and send nothing.
 */
#include <gtest/gtest.h>

#include <any>

#include "ControlsFixture.hpp"
#include "component/NumericStepper.hpp"
#include "component/ProgressBar.hpp"
#include "component/event/NumericStepperEvent.hpp"
#include "component/event/TileEvent.hpp"
#include "component/tile/Tile.hpp"

using namespace velmora;
using velmora::testing::makeClip;
using velmora::testing::makeGroup;
using velmora::testing::PointerStage;

namespace {

TEST(Tile, ShorterDataLeavesLaterItemsUnchanged) {
    auto tile = Component::create<Tile>(makeGroup("item", 3), Tile::renderOf<TileItem>(), 3);
    tile->setDataProvider({std::any(std::string("old0")), std::any(std::string("old1")), std::any(std::string("old2"))});
    // Two records for three items: only the first two are overwritten, and the third keeps "old2"
    // instead of being emptied.
    tile->setDataProvider({std::any(std::string("a")), std::any(std::string("b"))});
    const auto& items = tile->itemList();
    EXPECT_EQ(std::any_cast<std::string>(items[0]->itemData()), "a");
    EXPECT_EQ(std::any_cast<std::string>(items[1]->itemData()), "b");
    EXPECT_EQ(std::any_cast<std::string>(items[2]->itemData()), "old2");
}

TEST(Tile, ClickSelectsOnlyWhenToggling) {
    for (bool toggle : {false, true}) {
        PointerStage ps;
        auto clip = makeGroup("item", 3);
        ps.add(clip);
        auto tile = Component::create<Tile>(clip, Tile::renderOf<TileItem>(), 3, toggle);
        int clicks = 0;
        struct Counter : platform::Object {
            int* n;
            void on(platform::Event&) { ++*n; }
        };
        auto counter = std::make_shared<Counter>();
        // The pointer has no initial value, so it must be set before the first click reaches the
        // counter.
        counter->n = &clicks;
        tile->on(TileEvent::ITEM_CLICK, counter.get(), &Counter::on);
        ps.click(*clip->getChildByName("item0"));
        ps.click(*clip->getChildByName("item1"));
        // The current index follows the clicks in both modes; toggling decides only whether the
        // item is also marked.
        EXPECT_EQ(tile->currentIndex(), 1);
        // With toggling on, this shows that choosing item 1 took the mark off item 0.
        EXPECT_FALSE(tile->itemList()[0]->selected());
        EXPECT_EQ(tile->itemList()[1]->selected(), toggle);
        EXPECT_EQ(clicks, 2);
    }
}

// Items whose clips carry a five-frame `bg` child.
std::shared_ptr<platform::MovieClip> itemsWithBackground(int count) {
    auto group = std::make_shared<platform::MovieClip>();
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<platform::MovieClip>();
        item->setName("item" + std::to_string(i));
        // Items stand at x = 0, 150, 300 and so on.
        item->setX(i * 150);
        auto bg = makeClip(5, false);
        bg->setName("bg");
        item->addChild(bg);
        group->addChild(item);
    }
    return group;
}

struct ItemRecorder : platform::Object {
    // Plain pointers that own nothing; the tile's item list keeps the items alive.
    std::vector<ITileItem*> clicked;
    // The cast needs the exact type `ITileItem*`; an event carrying a pointer to a derived class
    // would throw here.
    void on(platform::Event& e) { clicked.push_back(std::any_cast<ITileItem*>(static_cast<UIEvent&>(e).data)); }
};

TEST(Tile, SelectionShowsOnTheItemsBackgroundAndTheClickCarriesTheItem) {
    PointerStage ps;
    auto clip = itemsWithBackground(2);
    ps.add(clip);
    auto tile = Component::create<Tile>(clip, Tile::renderOf<TileItem>(), 2, true);
    auto rec = std::make_shared<ItemRecorder>();
    tile->on(TileEvent::ITEM_CLICK, rec.get(), &ItemRecorder::on);
    // Looks the background up anew by the path of names, so the checks read the clip itself and
    // not the component's idea of it.
    auto bgOf = [&](int i) {
        return clip->child<platform::MovieClip>("item" + std::to_string(i))->child<platform::MovieClip>("bg");
    };

    ps.click(*bgOf(1));
    ASSERT_EQ(rec->clicked.size(), 1u);
    EXPECT_EQ(rec->clicked[0], tile->itemList()[1].get());
    // Frame 5, the last one, is the selected look.
    EXPECT_EQ(bgOf(1)->currentFrame(), 5);

    ps.click(*bgOf(0));
    EXPECT_EQ(bgOf(0)->currentFrame(), 5);
    // Only leaving frame 5 matters here; which frame an unselected item shows is left open.
    EXPECT_NE(bgOf(1)->currentFrame(), 5);

    tile->setCurrentItem(nullptr); // clears the current item; the old one keeps its state
    EXPECT_EQ(tile->currentIndex(), -1);
}

TEST(TileItem, ARecordShowsAHiddenItemAndNoRecordLeavesIt) {
    auto clip = makeClip(1, false);
    auto item = Component::create<TileItem>(clip);
    clip->setVisible(false);
    // An empty `any` means no record, so it doesn't bring the hidden item back.
    item->setItemData(std::any());
    EXPECT_FALSE(clip->visible());
    item->setItemData(std::any(3));
    EXPECT_TRUE(clip->visible());
    clip->setVisible(false);
    item->setItemData(std::any()); // none: the old record and the visibility stay
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(std::any_cast<int>(item->itemData()), 3);
}

// Builds the smallest clip a stepper can work with: two buttons and a text field, all at the same
// place. A test that clicks must first move them apart.
std::shared_ptr<platform::MovieClip> stepperClip() {
    auto clip = std::make_shared<platform::MovieClip>();
    for (const char* n : {"forward", "backward"}) {
        auto b = makeClip();
        b->setName(n);
        clip->addChild(b);
    }
    auto text = std::make_shared<platform::TextField>();
    text->setName("stepperValue");
    clip->addChild(text);
    return clip;
}

TEST(NumericStepper, DefaultsShowOneOfHundredWithBackwardDisabled) {
    auto clip = stepperClip();
    auto s = Component::create<NumericStepper>(clip);
    // The text shows the current value and the maximum, so the defaults are 1 and 100; backward is
    // off because 1 is also the minimum.
    EXPECT_EQ(clip->child<platform::TextField>("stepperValue")->text(), "1/100");
    EXPECT_TRUE(s->backward->disable());
    EXPECT_FALSE(s->forward->disable());
}

TEST(NumericStepper, GuardsRefuseOutOfRangeValuesSilently) {
    auto clip = stepperClip();
    // The numbers are step, current value, minimum and maximum, in that order.
    auto s = Component::create<NumericStepper>(clip, 1, 1, 1, 3);
    std::vector<int> changes;
    struct Rec : platform::Object {
        std::vector<int>* out;
        void on(platform::Event& e) { out->push_back(std::any_cast<int>(static_cast<UIEvent&>(e).data)); }
    };
    auto rec = std::make_shared<Rec>();
    rec->out = &changes;
    s->on(NumericStepperEvent::NUMBER_CHANGED, rec.get(), &Rec::on);
    s->setCurVal(3);
    EXPECT_TRUE(s->forward->disable());
    s->setCurVal(4); // above the maximum: nothing
    s->setCurVal(0); // below the minimum: nothing
    // Three calls but one event: a refused value sends nothing.
    EXPECT_EQ(changes, (std::vector<int>{3}));
    s->setMaxVal(2); // below the current value: refused
    EXPECT_EQ(s->maxVal(), 3);
    // The order matters: the value has to come down to 2 before a maximum of 2 is accepted.
    s->setCurVal(2);
    s->setMaxVal(2);
    EXPECT_EQ(clip->child<platform::TextField>("stepperValue")->text(), "2/2");
}

TEST(NumericStepper, ButtonsStepByTheStepAndStopAtTheBounds) {
    PointerStage ps;
    auto clip = stepperClip();
    // The clips start at the same place, so forward is moved aside to let each click hit one
    // button.
    clip->getChildByName("forward")->setX(100);
    clip->getChildByName("stepperValue")->setY(100); // off the buttons
    ps.add(clip);
    // Step 2 from 1 within 1 to 5 gives 3 and 5 going forward, and 3 again going back.
    auto s = Component::create<NumericStepper>(clip, 2, 1, 1, 5);
    std::vector<int> changes;
    struct Rec : platform::Object {
        std::vector<int>* out;
        void on(platform::Event& e) { out->push_back(std::any_cast<int>(static_cast<UIEvent&>(e).data)); }
    };
    auto rec = std::make_shared<Rec>();
    rec->out = &changes;
    s->on(NumericStepperEvent::NUMBER_CHANGED, rec.get(), &Rec::on);
    const auto& forward = *clip->getChildByName("forward");
    const auto& backward = *clip->getChildByName("backward");

    ps.click(forward);
    EXPECT_EQ(clip->child<platform::TextField>("stepperValue")->text(), "3/5");
    EXPECT_FALSE(s->backward->disable());
    ps.click(forward);
    EXPECT_TRUE(s->forward->disable());
    ps.click(forward); // disabled at the maximum: nothing
    EXPECT_EQ(s->curVal(), 5);
    ps.click(backward);
    // The third click on forward left no trace, neither in the value nor among the events.
    EXPECT_EQ(changes, (std::vector<int>{3, 5, 3}));
    EXPECT_FALSE(s->forward->disable());
}

TEST(NumericStepper, MinimumAboveTheCurrentValueIsRefused) {
    auto clip = stepperClip();
    auto s = Component::create<NumericStepper>(clip, 1, 3, 1, 5);
    // The current value is 3, so a minimum of 4 would leave it out of range and is refused; a
    // minimum of 3 just fits.
    s->setMinVal(4);
    EXPECT_EQ(s->minVal(), 1);
    s->setMinVal(3);
    EXPECT_EQ(s->minVal(), 3);
    s->setCurVal(2); // below the new minimum
    EXPECT_EQ(s->curVal(), 3);
}

TEST(NumericStepper, EqualBoundsDisableOnlyBackward) {
    auto s = Component::create<NumericStepper>(stepperClip(), 1, 1, 1, 1);
    EXPECT_TRUE(s->backward->disable());
    EXPECT_FALSE(s->forward->disable());
}

TEST(ProgressBar, CurValGivesAnUnclampedRatio) {
    struct Case { double value; double ratio; };
    // The default range is 0 to 100, so 25 gives 0.25 and 150 gives 1.5, stretching the stick past
    // its full length. For -50 the ratio is 0.5: the sign is lost.
    for (Case c : {Case{25, 0.25}, Case{150, 1.5}, Case{0, 0}, Case{-50, 0.5}}) {
        // A new clip for each case keeps the scale of the previous one out of the result.
        auto clip = std::make_shared<platform::MovieClip>();
        auto stick = makeClip(1, false);
        stick->setName("stick");
        clip->addChild(stick);
        auto bar = Component::create<ProgressBar>(clip);
        bar->setCurVal(c.value);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio) << c.value;
        EXPECT_DOUBLE_EQ(stick->scaleX(), c.ratio);
        // A horizontal bar must leave the height of the stick alone.
        EXPECT_DOUBLE_EQ(stick->scaleY(), 1);
    }
}

TEST(ProgressBar, VerticalScalesTheOtherAxis) {
    auto clip = std::make_shared<platform::MovieClip>();
    auto stick = makeClip(1, false);
    stick->setName("stick");
    clip->addChild(stick);
    auto bar = Component::create<ProgressBar>(clip, 0, 10, ProgressBar::VERTICAL);
    bar->setProgress(0.3);
    EXPECT_DOUBLE_EQ(stick->scaleY(), 0.3);
    // Progress works backwards to the value too: 0.3 of the range 0 to 10 is 3.
    EXPECT_DOUBLE_EQ(bar->curVal(), 3);
}

} // namespace
