#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/input/InputRouter.hpp"

namespace velmora::testing {

// A clip of `frames` frames, each a 40x20 filled rectangle, with an optional `label` text.
inline std::shared_ptr<platform::MovieClip> makeClip(int frames = 5, bool withLabel = true) {
    auto clip = std::make_shared<platform::MovieClip>();
    for (int f = 0; f < frames; ++f)
        clip->addFrame([f](platform::Graphics& g) {
            g.beginFill(0x102030u + static_cast<uint32_t>(f) * 0x111111u);
            g.drawRect(0, 0, 40, 20);
            g.endFill();
        });
    if (withLabel) {
        auto label = std::make_shared<platform::TextField>();
        label->setName("label");
        clip->addChild(label);
    }
    return clip;
}

// A container clip holding named children made by makeClip().
inline std::shared_ptr<platform::MovieClip> makeGroup(const std::string& prefix, int count, double spacing = 150) {
    auto group = std::make_shared<platform::MovieClip>();
    for (int i = 0; i < count; ++i) {
        auto c = makeClip();
        c->setName(prefix + std::to_string(i));
        c->setX(i * spacing);
        group->addChild(c);
    }
    return group;
}

// A stage with a pointer, for driving controls by clicks.
struct PointerStage {
    std::shared_ptr<platform::Stage> stage = platform::Stage::create(800, 600);

    void add(const std::shared_ptr<platform::DisplayObject>& obj) { stage->addChild(obj); }
    void clickAt(double x, double y) {
        stage->input().pointerMove(x, y);
        stage->input().pointerDown(x, y);
        stage->input().pointerUp(x, y);
    }
    // Clicks the centre of an object's stage bounds.
    void click(const platform::DisplayObject& obj) {
        auto b = obj.getBounds(stage.get());
        clickAt(b.x + b.width / 2, b.y + b.height / 2);
    }
};

} // namespace velmora::testing
