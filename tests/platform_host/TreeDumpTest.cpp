/*
 * Builds a small stage and compares TreeDump::tree with the expected JSON, in which children nest
 * under their parent and hidden objects are left out.
 */
#include <gtest/gtest.h>

#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/host/TreeDump.hpp"

using namespace platform;

namespace {

// Its own type shows that the dump names an object's actual class, not Sprite.
class Panel : public Sprite {};

TEST(TreeDump, ListsShownObjectsWithTheirClassAndAddsTextAndFrames) {
    auto stage = Stage::create();
    auto panel = std::make_shared<Panel>();
    panel->setName("Start");
    panel->setY(-3);
    stage->addChild(panel);
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setText("Level 3");
    panel->addChild(label);
    auto clip = std::make_shared<MovieClip>();
    clip->setName("tab0");
    clip->addFrame([](Graphics&) {});
    clip->addFrame([](Graphics&) {});
    // Frames count from 1, so this is the second of two. The clip without frames below gets no
    // "frame" entry.
    clip->gotoAndStop(2);
    panel->addChild(clip);
    auto single = std::make_shared<MovieClip>();
    panel->addChild(single);
    auto hiddenParent = std::make_shared<Sprite>();
    hiddenParent->setVisible(false);
    // This child is not hidden itself; it must vanish with its parent.
    hiddenParent->addChild(std::make_shared<Sprite>());
    stage->addChild(hiddenParent);

    // Objects compare by key and value, so the order of keys here does not matter.
    nlohmann::json expected = nlohmann::json::parse(R"([
      {"name": "Start", "class": "(anonymous namespace)::Panel", "x": 0, "y": -3, "children": [
        {"name": "label", "class": "platform::TextField", "x": 0, "y": 0, "text": "Level 3"},
        {"name": "tab0", "class": "platform::MovieClip", "x": 0, "y": 0, "frame": 2},
        {"name": "", "class": "platform::MovieClip", "x": 0, "y": 0}
      ]}
    ])");
    EXPECT_EQ(TreeDump::tree(*stage), expected) << TreeDump::tree(*stage).dump(1);
}

} // namespace
