/*
 * Finds a display object from a dotted path such as Start.menu.tab0. The first segment goes to a
 * registered prefix function or to a search of the visible tree; each later one is looked up by
 * name in the object reached so far. The result carries either the object or a text saying where
 * the path broke off.
 */
#include "platform/host/PathResolver.hpp"

#include <vector>

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

namespace {

// Keeps empty pieces, so "a..b" gives "a", "" and "b", and an empty path gives one empty piece.
// resolve() relies on this to report them and to find segments[0] present.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t dot = path.find('.', pos);
        out.push_back(path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos));
        if (dot == std::string::npos) return out;
        pos = dot + 1;
    }
}

} // namespace

PathResolver& PathResolver::ins() {
    static PathResolver resolver;
    return resolver;
}

// Adding a prefix again replaces its function.
void PathResolver::addPrefix(const std::string& prefix, Resolve resolve) { prefixes_[prefix] = std::move(resolve); }

void PathResolver::removePrefix(const std::string& prefix) { prefixes_.erase(prefix); }

std::shared_ptr<DisplayObject> PathResolver::findShown(const DisplayObjectContainer& root, const std::string& name) {
    // Snapshot of the children: a lookup never changes the tree, but keep the nodes alive anyway.
    const std::vector<std::shared_ptr<DisplayObject>> children = root.children();
    for (const auto& child : children) {
        // A hidden container is skipped with everything inside it.
        if (!child || !child->visible()) continue;
        // Tested before descending, so a parent wins over a descendant of the same name.
        if (child->name() == name) return child;
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            if (auto found = findShown(*container, name)) return found;
        }
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> PathResolver::resolveFirst(const DisplayObjectContainer& root,
                                                          const std::string& segment) const {
    if (auto colon = segment.find(':'); colon != std::string::npos) {
        auto prefix = prefixes_.find(segment.substr(0, colon));
        // A registered prefix decides alone, even when it finds nothing. With an unknown prefix
        // the whole segment, colon included, is searched as a name.
        if (prefix != prefixes_.end()) return prefix->second ? prefix->second(segment.substr(colon + 1)) : nullptr;
    }
    return findShown(root, segment);
}

PathResolver::Result PathResolver::resolve(const DisplayObjectContainer& root, const std::string& path) const {
    const auto segments = splitPath(path);
    for (const auto& s : segments) {
        if (s.empty()) return {nullptr, "path '" + path + "' has an empty segment"};
    }
    auto current = resolveFirst(root, segments[0]);
    if (!current) return {nullptr, "no shown object is named '" + segments[0] + "'"};
    std::string reached = segments[0];
    for (size_t i = 1; i < segments.size(); ++i) {
        auto* container = dynamic_cast<const DisplayObjectContainer*>(current.get());
        // No visibility test is made here, unlike in findShown.
        auto next = container ? container->getChildByName(segments[i]) : nullptr;
        if (!next) return {nullptr, "'" + reached + "' has no child named '" + segments[i] + "'"};
        current = next;
        // Kept for the message, which can then say "'Start.menu' has no child named 'tab9'".
        reached += "." + segments[i];
    }
    return {current, {}};
}

} // namespace platform
