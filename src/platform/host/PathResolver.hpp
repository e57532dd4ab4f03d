#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

// Finds the object a script's click-on path names. "Start.menu.tab0": the first shown object
// named "Start" (depth first, in display order, below the root), then its child "menu", then
// that one's child "tab0". The game can add prefixes for things that have no stable name in
// the tree: with addPrefix("harbor", fn), the first segment "harbor:3" is fn("3").
class PathResolver {
public:
    using Resolve = std::function<std::shared_ptr<DisplayObject>(const std::string& argument)>;

    struct Result {
        std::shared_ptr<DisplayObject> object; // null when the path names nothing
        std::string error; // why, when it names nothing
    };

    // The program's resolver, where the game registers its prefixes at start-up.
    static PathResolver& ins();

    // Registering a prefix again replaces its function.
    void addPrefix(const std::string& prefix, Resolve resolve);
    void removePrefix(const std::string& prefix);

    Result resolve(const DisplayObjectContainer& root, const std::string& path) const;

    // The first object named `name` under `root` whose chain up to `root` is visible
    // (pre-order, children in display order; `root` itself is not a candidate).
    static std::shared_ptr<DisplayObject> findShown(const DisplayObjectContainer& root, const std::string& name);

private:
    std::shared_ptr<DisplayObject> resolveFirst(const DisplayObjectContainer& root, const std::string& segment) const;
    std::map<std::string, Resolve> prefixes_;
};

} // namespace platform
