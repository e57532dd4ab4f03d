/*
 * Drives tab bars and radio groups with a simulated pointer and checks the current index, the
 * selected option and the events sent. A `PointerStage` delivers clicks and moves to named
 * children of a clip, the component under test turns them into events, and an `IndexRecorder`
 * stores what arrives. Selection and current index are checked apart, since a bar without toggling
 * changes only the index.
 */
#include <gtest/gtest.h>

#include <any>

#include "ControlsFixture.hpp"
#include "component/RadioGroup.hpp"
#include "component/TabBar.hpp"
#include "component/event/RadioGroupEvent.hpp"
#include "component/event/TabEvent.hpp"

using namespace velmora;
using velmora::testing::makeGroup;
using velmora::testing::PointerStage;

namespace {

// Stores the type and index of each event in order of arrival. It fits only events that are a
// `UIEvent` with an `int` as data; another data type makes `any_cast` throw.
struct IndexRecorder : platform::Object {
    std::vector<std::pair<std::string, int>> seen;
    void on(platform::Event& e) {
        seen.emplace_back(e.type(), std::any_cast<int>(static_cast<UIEvent&>(e).data));
    }
};

TEST(TabBar, TogglingBarSelectsOnlyTheCurrentTab) {
    PointerStage ps;
    auto clip = makeGroup("tab", 3);
    ps.add(clip);
    // The last argument turns toggling on, and tab 0 then starts out selected without any click.
    auto bar = Component::create<TabBar>(clip, 3, true);
    auto rec = std::make_shared<IndexRecorder>();
    bar->on(TabEvent::ITEM_CLICK, rec.get(), &IndexRecorder::on);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(bar->tabList()[0]->selected());

    ps.click(*clip->getChildByName("tab2"));
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_FALSE(bar->tabList()[0]->selected());
    EXPECT_TRUE(bar->tabList()[2]->selected());

    ps.click(*clip->getChildByName("tab2")); // the current tab again: still selected, reported again
    EXPECT_TRUE(bar->tabList()[2]->selected());
    ASSERT_EQ(rec->seen.size(), 2u);
    // Clicking the current tab doesn't switch it off and sends a second event, so listeners must
    // cope with the same index twice.
    EXPECT_EQ(rec->seen[1], (std::pair<std::string, int>{"item_click", 2}));
}

TEST(TabBar, WithoutToggleNoTabIsEverSelected) {
    PointerStage ps;
    auto clip = makeGroup("tab", 2);
    ps.add(clip);
    auto bar = Component::create<TabBar>(clip, 2);
    auto rec = std::make_shared<IndexRecorder>();
    bar->on(TabEvent::ITEM_CLICK, rec.get(), &IndexRecorder::on);
    ps.click(*clip->getChildByName("tab1"));
    EXPECT_EQ(bar->currentIndex(), 1);
    // The index moved to 1, yet no tab looks selected, because the toggle argument was left out.
    for (const auto& t : bar->tabList()) EXPECT_FALSE(t->selected());
    EXPECT_EQ(rec->seen.size(), 1u);
}

TEST(TabBar, PointerOverATabReportsItsIndexAndKeepsTheCurrentTab) {
    PointerStage ps;
    auto clip = makeGroup("tab", 3);
    ps.add(clip);
    auto bar = Component::create<TabBar>(clip, 3, true);
    auto rec = std::make_shared<IndexRecorder>();
    bar->on(TabEvent::ITEM_OVER, rec.get(), &IndexRecorder::on);
    bar->on(TabEvent::ITEM_CLICK, rec.get(), &IndexRecorder::on);
    // Bounds are taken in stage coordinates because the pointer moves on the stage; 5 pixels
    // inside the corner lands on the tab.
    const auto b = clip->getChildByName("tab2")->getBounds(ps.stage.get());
    ps.stage->input().pointerMove(b.x + 5, b.y + 5);
    ASSERT_EQ(rec->seen.size(), 1u);
    EXPECT_EQ(rec->seen[0], (std::pair<std::string, int>{"item_over", 2}));
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(bar->tabList()[0]->selected());
}

TEST(TabBar, SettingCurrentIndexSendsNoEvent) {
    auto clip = makeGroup("tab", 3);
    auto bar = Component::create<TabBar>(clip, 3, true);
    auto rec = std::make_shared<IndexRecorder>();
    bar->on(TabEvent::ITEM_CLICK, rec.get(), &IndexRecorder::on);
    // A change made by code stays silent, so a listener may set the index without calling itself
    // again.
    bar->setCurrentIndex(1);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_TRUE(rec->seen.empty());
}

TEST(RadioGroup, ReportsOverBeforeAnyChoiceAndSelectsTheClickedOption) {
    PointerStage ps;
    auto clip = makeGroup("radio", 2);
    ps.add(clip);
    auto group = Component::create<RadioGroup>(clip, 2);
    auto rec = std::make_shared<IndexRecorder>();
    group->on(RadioGroupEvent::ITEM_OVER, rec.get(), &IndexRecorder::on);
    group->on(RadioGroupEvent::ITEM_CLICK, rec.get(), &IndexRecorder::on);
    // Unlike a toggling tab bar, a radio group starts with nothing chosen.
    EXPECT_EQ(group->currentItem(), nullptr);
    ps.click(*clip->getChildByName("radio1"));
    // One click gives two events, since the pointer first comes over the option and then presses
    // it.
    ASSERT_EQ(rec->seen.size(), 2u);
    EXPECT_EQ(rec->seen[0], (std::pair<std::string, int>{"item_over", 1}));
    EXPECT_EQ(rec->seen[1], (std::pair<std::string, int>{"item_click", 1}));
    EXPECT_TRUE(group->radioList()[1]->selected());
    group->setCurrentIndex(0);
    EXPECT_TRUE(group->radioList()[0]->selected());
    // Choosing by code must also clear the option the click had selected.
    EXPECT_FALSE(group->radioList()[1]->selected());
}

} // namespace
