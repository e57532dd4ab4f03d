/*
 * Exercises the debug console, the line-drawing helpers and the grey filter against real display
 * objects. The console tests share static state: a switch, the collected text and a panel that
 * listens for keys sent through the application singleton. The switch has to be on before the
 * stage is handed over, or no panel is built. The drawing tests check the computed dash and dot
 * positions first, then what reaches the graphics or the pixels. The filter test reads the matrix
 * back from the shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "RuntimeFixtures.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/filters/ColorMatrixFilter.hpp"
#include "utils/Debug.hpp"
#include "utils/Draw.hpp"
#include "utils/GrayFilter.hpp"

using velmora::Debug;
using velmora::Draw;

namespace {

using Record = std::map<std::string, std::any>;
using List = std::vector<std::any>;

TEST(DebugTest, DecodesTheNestedListExampleExactly) {
    // Entries print as "index : value" with commas between them and none after the last. A nested
    // list opens on its own line two tabs in, with its entries at three tabs.
    const List value = {1, List{2}};
    EXPECT_EQ(Debug::getDecodeStr(value),
              "\n[\n\t0 : 1,\n\t1 : \n\t\t[\n\t\t\t0 : 2\n\t\t]\n\t\n]\n");
}

TEST(DebugTest, DecodesRecordsNoneAndPlainValues) {
    EXPECT_EQ(Debug::getDecodeStr(std::any()), "null");
    // The indent goes in front of null but not in front of plain text. That is why the empty
    // member "c" of the record below prints two tabs before its null.
    EXPECT_EQ(Debug::getDecodeStr(std::any(), "\t\t"), "\t\tnull");
    EXPECT_EQ(Debug::getDecodeStr(2.5), "2.5");
    EXPECT_EQ(Debug::getDecodeStr(true), "true");
    EXPECT_EQ(Debug::getDecodeStr(std::string("txt"), "\t"), "txt");
    const Record rec = {{"a", 1}, {"b", std::string("x")}, {"c", std::any()}};
    EXPECT_EQ(Debug::getDecodeStr(rec), "\n{\n\ta : 1,\n\tb : x,\n\tc : \t\tnull\n}\n");
    const nlohmann::json j = {{"k", {1, 2}}};
    // JSON has to print just as the matching record and list do, so the expected text comes from
    // the decoder itself and not from a literal.
    EXPECT_EQ(Debug::getDecodeStr(j), Debug::getDecodeStr(Record{{"k", List{1LL, 2LL}}}));
}

class DebugSwitchTest : public ::testing::Test {
protected:
    // The text and the switch are static and outlive a test. The exact comparisons of content()
    // need both put back before the next one starts.
    void TearDown() override {
        Debug::clear();
        Debug::isDebug = false;
    }
};

TEST_F(DebugSwitchTest, OffTraceChangesAndCreatesNothing) {
    Debug::isDebug = false;
    auto stage = platform::Stage::create();
    Debug::initStage(stage);
    Debug::trace(std::string("hello"), 3);
    EXPECT_EQ(Debug::content(), "");
    EXPECT_FALSE(Debug::hasPanel());
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(DebugSwitchTest, TraceOfATextAndARecordMakesOneTaggedLineEach) {
    Debug::isDebug = true;
    // The arguments of one call run together, each as its type tag and then its decoded value. The
    // line breaks here come from the record's own text.
    Debug::trace(std::string("hello"), Record{{"n", 7}});
    EXPECT_EQ(Debug::content(), "<<<String>>>hello<<<Object>>>\n{\n\tn : 7\n}\n");
    // The empty value leaves neither tag nor text. A second call is set off from the first by one
    // newline, which makes two in a row after the record's closing brace.
    Debug::trace(std::any(), 4.5, List{});
    EXPECT_EQ(Debug::content(),
              "<<<String>>>hello<<<Object>>>\n{\n\tn : 7\n}\n\n<<<Number>>>4.5<<<Array>>>\n[\n]\n");
    EXPECT_EQ(Debug::typeName(3), "int");
    EXPECT_EQ(Debug::typeName(3u), "uint");
    EXPECT_EQ(Debug::typeName(false), "Boolean");
    EXPECT_EQ(Debug::typeName("lit"), "String");
}

TEST_F(DebugSwitchTest, PanelIsBuiltWhenOnAndKeysShowHideAndClear) {
    Debug::isDebug = true;
    auto stage = platform::Stage::create();
    Debug::initStage(stage);
    ASSERT_TRUE(Debug::hasPanel());
    // Building the panel does not show it: it joins the stage with the first ESCAPE and leaves
    // with the second, so the child count follows panelShown().
    EXPECT_FALSE(Debug::panelShown());
    auto& app = platform::NativeApplication::ins();
    app.notifyKeyDown(platform::Keys::ESCAPE);
    EXPECT_TRUE(Debug::panelShown());
    EXPECT_EQ(stage->numChildren(), 1);
    Debug::trace(std::string("line"));
    app.notifyKeyDown(platform::Keys::DELETE_KEY);
    EXPECT_EQ(Debug::content(), "");
    app.notifyKeyDown(platform::Keys::ESCAPE);
    EXPECT_FALSE(Debug::panelShown());
    EXPECT_EQ(stage->numChildren(), 0);
}

// The console's title and the sound manager's failure line are Chinese: the fonts that setup
// installs must have every glyph of them, or they show as boxes.
TEST_F(DebugSwitchTest, TheConsolesChineseTextsHaveEveryGlyph) {
    Debug::isDebug = true;
    auto stage = platform::Stage::create();
    Debug::initStage(stage);
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::ESCAPE);
    ASSERT_TRUE(Debug::panelShown());
    // Traced while the panel is up, so the text must reach one of its fields for the search below
    // to find it.
    Debug::trace(std::string("音乐播放失败"));
    auto panel = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildAt(0));
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> checked;
    // Looks at direct children of the panel and skips those that are not text fields. The texts
    // are collected so that the loop cannot pass by finding no field at all.
    for (const auto& child : panel->children()) {
        auto field = std::dynamic_pointer_cast<platform::TextField>(child);
        if (!field) continue;
        checked.push_back(field->text());
        EXPECT_EQ(field->missingGlyphs(), 0) << field->text();
    }
    EXPECT_NE(std::find(checked.begin(), checked.end(), "调试控制台"), checked.end());
    // Searches for a part of the text, because the traced line also carries its type tag.
    EXPECT_NE(std::find_if(checked.begin(), checked.end(),
                           [](const std::string& t) { return t.find("音乐播放失败") != std::string::npos; }),
              checked.end());
    // ESCAPE toggles, so this takes the panel down again; TearDown resets the text and the switch
    // but sends no key.
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::ESCAPE);
}

TEST(DrawTest, DashesRunPastTheEndAndZeroLengthDrawsNothing) {
    // Dash 5 plus gap 5 makes a step of 10, so dashes start at 0 and 10 on a line of 12.
    const auto dashes = Draw::dashes({0, 0}, {12, 0}, 5, 5);
    ASSERT_EQ(dashes.size(), 2u);
    EXPECT_EQ(dashes[0].from, (platform::Point{0, 0}));
    EXPECT_EQ(dashes[0].to, (platform::Point{5, 0}));
    EXPECT_EQ(dashes[1].from, (platform::Point{10, 0}));
    EXPECT_EQ(dashes[1].to, (platform::Point{15, 0})); // the last dash is whole
    EXPECT_TRUE(Draw::dashes({3, 3}, {3, 3}, 5, 5).empty());
    // A length that is a whole number of dash + gap ends there: no extra dash from rounding.
    EXPECT_EQ(Draw::dashes({10, 40}, {10, 10}, 5, 5).size(), 3u);
    // 50 pixels at 10 a step give five dashes, here running leftwards; the line above runs
    // upwards, 30 pixels for three.
    EXPECT_EQ(Draw::dashes({60, 40}, {10, 40}, 5, 5).size(), 5u);
    EXPECT_EQ(Draw::dashes({0, 0}, {1, 0}, 0, 0).size(), 1u); // no step: no endless loop
    platform::Graphics g;
    Draw::dashedLine(g, {3, 3}, {3, 3});
    Draw::dottedLine(g, {3, 3}, {3, 3});
    Draw::pixelDottedLine(g, {3, 3}, {3, 3});
    EXPECT_TRUE(g.empty());
}

TEST(DrawTest, DotsStartOnTheStartAndNeverSitOnTheEnd) {
    // The step is longer than the 10 pixels of the line, which leaves the starting dot alone.
    const auto one = Draw::dots({10, 10}, {20, 10}, 50, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (platform::Point{10, 10}));
    const auto dots = Draw::dots({0, 0}, {8, 0}, 2, 1); // step 4 px: 0 and 4, not 8
    EXPECT_EQ(dots, (std::vector<platform::Point>{{0, 0}, {4, 0}}));
    // The step is 2 pixels: x goes 0.5, 2.5, 4.5, 6.5 and rounds to 1, 3, 5, 7, while 8.5 is the
    // end and gets no dot.
    const auto px = Draw::pixelDots({0.5, 2.5}, {8.5, 2.5}, 1); // halves round up
    EXPECT_EQ(px, (std::vector<platform::Point>{{1, 3}, {3, 3}, {5, 3}, {7, 3}}));
    EXPECT_EQ(Draw::dots({0, 0}, {8, 0}, -2, 1).size(), 1u); // a step that goes nowhere
}

TEST(DrawTest, DashedLineLeavesGapsWhenRasterised) {
    platform::Shape shape;
    Draw::dashedLine(shape.graphics(), {0, 10.5}, {40, 10.5}, 5, 5, 1, 0xFFFFFF, 1);
    platform::BitmapData target(50, 20);
    target.draw(shape);
    EXPECT_GT(fixtures::alphaAt(target, 2, 10), 200u);
    EXPECT_EQ(fixtures::alphaAt(target, 7, 10), 0u);
    EXPECT_GT(fixtures::alphaAt(target, 12, 10), 200u);
}

TEST(DrawTest, DrawRectClearsFirstAndOutlinesTheCorners) {
    platform::Graphics g;
    // Old content placed far off: if it survived, the right edge of the bounds would be 210.
    g.beginFill(0xFF0000);
    g.drawRect(200, 200, 10, 10);
    g.endFill();
    Draw::drawRect({platform::Point{10, 10}, {60, 10}, {60, 40}, {10, 40}}, g, 2, 0x00FF00);
    const auto b = g.bounds();
    EXPECT_LT(b.right(), 100); // the red square is gone
    EXPECT_NEAR(b.x, 9, 1.01);
    EXPECT_NEAR(b.bottom(), 41, 1.01);
}

TEST(GrayFilterTest, SetReplacesAllFiltersWithOneGreyMatrixAndResetRemovesThem) {
    platform::Shape shape;
    // Starts with a blur and sets grey twice, so that both appending to foreign filters and
    // stacking a second grey one would show in the count.
    shape.setFilters({std::make_shared<platform::BlurFilter>()});
    velmora::GrayFilter::set(shape);
    velmora::GrayFilter::set(shape);
    ASSERT_EQ(shape.filters().size(), 1u);
    auto* matrix = dynamic_cast<const platform::ColorMatrixFilter*>(shape.filters()[0].get());
    ASSERT_NE(matrix, nullptr);
    // The luminance weights on each colour row; alpha passes through; no offsets.
    const std::array<double, 20> grey = {
        0.3086, 0.6094, 0.082, 0, 0,
        0.3086, 0.6094, 0.082, 0, 0,
        0.3086, 0.6094, 0.082, 0, 0,
        0,      0,      0,     1, 0,
    };
    // The weights of a colour row add up to 1, so white stays white and greys keep their level.
    for (size_t i = 0; i < grey.size(); ++i) EXPECT_DOUBLE_EQ(matrix->matrix()[i], grey[i]) << "entry " << i;
    velmora::GrayFilter::reset(shape);
    EXPECT_TRUE(shape.filters().empty());
}

} // namespace
