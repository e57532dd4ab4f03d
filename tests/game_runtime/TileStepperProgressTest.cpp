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
        counter->n = &clicks;
        tile->on(TileEvent::ITEM_CLICK, counter.get(), &Counter::on);
        ps.click(*clip->getChildByName("item0"));
        ps.click(*clip->getChildByName("item1"));
        EXPECT_EQ(tile->currentIndex(), 1);
        EXPECT_FALSE(tile->itemList()[0]->selected());
        EXPECT_EQ(tile->itemList()[1]->selected(), toggle);
        EXPECT_EQ(clicks, 2);
    }
}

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
    EXPECT_EQ(clip->child<platform::TextField>("stepperValue")->text(), "1/100");
    EXPECT_TRUE(s->backward->disable());
    EXPECT_FALSE(s->forward->disable());
}

TEST(NumericStepper, GuardsRefuseOutOfRangeValuesSilently) {
    auto clip = stepperClip();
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
    EXPECT_EQ(changes, (std::vector<int>{3}));
    s->setMaxVal(2); // below the current value: refused
    EXPECT_EQ(s->maxVal(), 3);
    s->setCurVal(2);
    s->setMaxVal(2);
    EXPECT_EQ(clip->child<platform::TextField>("stepperValue")->text(), "2/2");
}

TEST(NumericStepper, EqualBoundsDisableOnlyBackward) {
    auto s = Component::create<NumericStepper>(stepperClip(), 1, 1, 1, 1);
    EXPECT_TRUE(s->backward->disable());
    EXPECT_FALSE(s->forward->disable());
}

TEST(ProgressBar, CurValGivesAnUnclampedRatio) {
    struct Case { double value; double ratio; };
    for (Case c : {Case{25, 0.25}, Case{150, 1.5}, Case{0, 0}, Case{-50, 0.5}}) {
        auto clip = std::make_shared<platform::MovieClip>();
        auto stick = makeClip(1, false);
        stick->setName("stick");
        clip->addChild(stick);
        auto bar = Component::create<ProgressBar>(clip);
        bar->setCurVal(c.value);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio) << c.value;
        EXPECT_DOUBLE_EQ(stick->scaleX(), c.ratio);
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
    EXPECT_DOUBLE_EQ(bar->curVal(), 3);
}

} // namespace
