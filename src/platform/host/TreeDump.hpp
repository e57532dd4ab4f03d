#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

// The dump's view of the display tree: the root's visible children, recursively, each as
// {name, class, x, y[, text][, frame][, children]}. Text fields add their text, clips with
// several frames their current frame; invisible objects and their subtrees are left out.
class TreeDump {
public:
    static nlohmann::json tree(const DisplayObjectContainer& root);
    static nlohmann::json node(const DisplayObject& obj);
    // The object's dynamic class as written in code ("platform::Sprite", "velmora::Start").
    static std::string className(const DisplayObject& obj);
};

} // namespace platform
