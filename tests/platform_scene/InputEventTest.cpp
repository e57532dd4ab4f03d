/*
 * Checks the JSON form of input events in both directions. One table of events is written out,
 * parsed again and compared with the originals by value; a second table hands fromJson() malformed
 * values and expects no event plus an exact error text. The message strings are therefore part of
 * the contract: rewording one in fromJson() fails its row here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/input/InputEvent.hpp"

using namespace platform;

namespace {

using Kind = InputEvent::Kind;

TEST(InputEvent, EveryKindComesBackFromItsJsonAsItWas) {
    const std::vector<InputEvent> events = {
        InputEvent::pointer(Kind::PointerDown, 12.5, 300.25, InputEvent::Primary, InputEvent::Shift),
        InputEvent::pointer(Kind::PointerMove, 0, 599.999),
        InputEvent::pointer(Kind::PointerUp, 799, 1, InputEvent::Secondary, InputEvent::Control | InputEvent::Alt),
        InputEvent::wheel(400, 300, -1.5, InputEvent::Meta),
        InputEvent::key(Kind::KeyDown, 0x01000016),
        InputEvent::key(Kind::KeyUp, 'P', InputEvent::Control),
        InputEvent::focus(true),
        InputEvent::focus(false),
        InputEvent::resize(1920, 1080),
    };
    for (const InputEvent& e : events) {
        std::string error;
        // Through text, as a record on disk would go.
        const auto back = InputEvent::fromJson(nlohmann::json::parse(e.toJson().dump()), error);
        // ASSERT leaves the test here, because the next check dereferences the result and an empty
        // one has nothing to compare.
        ASSERT_TRUE(back) << e.toJson().dump() << ": " << error;
        EXPECT_EQ(*back, e) << e.toJson().dump();
    }
    EXPECT_EQ(InputEvent::resize(1, 2).toJson(), nlohmann::json::parse(R"({"type": "resize", "width": 1, "height": 2})"))
        << "only the fields of its kind";
}

TEST(InputEvent, WhatIsNoInputIsRefusedWithTheReason) {
    // JSON text has no infinity, and nlohmann dumps one as null, so this value goes to fromJson()
    // in memory and not through text.
    const double inf = std::numeric_limits<double>::infinity();
    // Each row has a single fault, so the check it is meant for is the one that answers: the wheel
    // row has a good x and y and so gets as far as deltaY.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {nlohmann::json::array(), "an input needs a \"type\""},
        {{{"type", 3}}, "an input needs a \"type\""},
        {{{"type", "tap"}, {"x", 1}, {"y", 1}}, "no input has the type \"tap\""},
        {{{"type", "pointerDown"}, {"x", 1}}, "\"y\" must be a finite number"},
        {{{"type", "pointerMove"}, {"x", "1"}, {"y", 1}}, "\"x\" must be a finite number"},
        {{{"type", "pointerMove"}, {"x", inf}, {"y", 1}}, "\"x\" must be a finite number"},
        {{{"type", "pointerUp"}, {"x", 1}, {"y", 1}, {"button", 7}}, "\"button\" must be a whole number from 0 to 2"},
        {{{"type", "wheel"}, {"x", 1}, {"y", 1}}, "\"deltaY\" must be a finite number"},
        {{{"type", "keyDown"}}, "\"keyCode\" must be a whole number from 0 to 2147483647"},
        {{{"type", "keyUp"}, {"keyCode", -4}}, "\"keyCode\" must be a whole number from 0 to 2147483647"},
        {{{"type", "keyUp"}, {"keyCode", 4}, {"modifiers", 16}}, "\"modifiers\" must be a whole number from 0 to 15"},
        {{{"type", "resize"}, {"width", 0}, {"height", 600}}, "\"width\" must be a whole number from 1 to 65536"},
        {{{"type", "resize"}, {"width", 800}, {"height", 1.5}}, "\"height\" must be a whole number from 1 to 65536"},
    };
    for (const auto& [json, why] : cases) {
        // A fresh string per row keeps one row's message from passing for the next one's.
        std::string error;
        EXPECT_FALSE(InputEvent::fromJson(json, error)) << json.dump();
        EXPECT_EQ(error, why) << json.dump();
    }
}

} // namespace
