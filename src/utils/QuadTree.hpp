#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.hpp"

namespace velmora {

// The box of an item: a value or pointer with fields x, y, width, height, or with methods x(),
// y(), width(), height() (display objects). The box runs from (x, y) to (x + width, y + height).
template <class T>
platform::Rectangle quadBox(const T& item) {
    if constexpr (requires { item.x(); item.y(); item.width(); item.height(); })
        return {double(item.x()), double(item.y()), double(item.width()), double(item.height())};
    else if constexpr (requires { item.x; item.y; item.width; item.height; })
        return {double(item.x), double(item.y), double(item.width), double(item.height)};
    else if constexpr (requires { item->x(); item->y(); item->width(); item->height(); })
        return {double(item->x()), double(item->y()), double(item->width()), double(item->height())};
    else
        return {double(item->x), double(item->y), double(item->width), double(item->height)};
}

// A spatial index of boxes that returns candidates, not exact hits. An item that crosses a
// dividing line is stored in every part it reaches into, so it can come back more than once;
// an item that covers a node stays at that node. Nodes are created only along the paths that
// items take. The tree holds the items as given (pointers stay pointers) and does not follow
// them when they move.
template <class Item>
class QuadTree {
public:
    using Items = std::vector<Item>;

    explicit QuadTree(platform::Rectangle rect, int maxDepth = 3, int depth = 0)
        : _rect(rect), _depth(depth), _maxDepth(maxDepth) {
        _hw = static_cast<int>(std::trunc(rect.width)) >> 1;
        _hh = static_cast<int>(std::trunc(rect.height)) >> 1;
        _midX = static_cast<int>(std::trunc(rect.x + _hw));
        _midY = static_cast<int>(std::trunc(rect.y + _hh));
    }

    // Empties the node and drops its whole subtree.
    void clear() {
        _children.clear();
        _topLeft.reset();
        _topRight.reset();
        _bottomLeft.reset();
        _bottomRight.reset();
    }

    void insert(const Item& item) { insertBox(item, quadBox(item)); }
    // A list is inserted element by element, in order (lists inside lists likewise).
    template <class T>
    void insert(const std::vector<T>& list) {
        for (const auto& element : list) insert(element);
    }

    Items retrieve(const platform::Rectangle& query) const {
        Items out;
        collect(query, out);
        return out;
    }

    std::string toString() const {
        const size_t n = _children.size();
        return "[QuadTreeNode> " + std::to_string(n) + (n > 1 ? " children" : " child");
    }

    // The node, then its existing children top-left, top-right, bottom-left, bottom-right.
    static void preorder(const QuadTree& node, const std::function<void(const QuadTree&)>& visit) {
        visit(node);
        if (!node.hasChildren()) return;
        preorder(*node._topLeft, visit);
        preorder(*node._topRight, visit);
        preorder(*node._bottomLeft, visit);
        preorder(*node._bottomRight, visit);
    }

    // One line per node in preorder, indented by depth.
    std::string dump() const {
        std::string out;
        preorder(*this, [&](const QuadTree& node) {
            if (node._depth > 0) {
                for (int i = 0; i < node._depth - 1; ++i) out += "|    ";
                out += "+---";
            }
            out += node.toString() + "\n";
        });
        return out;
    }

    const platform::Rectangle& rect() const { return _rect; }
    int depth() const { return _depth; }
    int maxDepth() const { return _maxDepth; }
    const Items& items() const { return _children; }
    bool hasChildren() const { return _topLeft != nullptr; }
    const QuadTree* topLeft() const { return _topLeft.get(); }
    const QuadTree* topRight() const { return _topRight.get(); }
    const QuadTree* bottomLeft() const { return _bottomLeft.get(); }
    const QuadTree* bottomRight() const { return _bottomRight.get(); }

private:
    double right() const { return _rect.x + _rect.width; }
    double bottom() const { return _rect.y + _rect.height; }

    bool coveredBy(const platform::Rectangle& b) const {
        return b.x <= _rect.x && b.y <= _rect.y && b.x + b.width >= right() && b.y + b.height >= bottom();
    }

    void split() {
        const double x = _rect.x, y = _rect.y;
        const double w = _hw, h = _hh;
        _topLeft = std::make_unique<QuadTree>(platform::Rectangle{x, y, w, h}, _maxDepth, _depth + 1);
        _topRight = std::make_unique<QuadTree>(platform::Rectangle{x + w, y, w, h}, _maxDepth, _depth + 1);
        _bottomLeft = std::make_unique<QuadTree>(platform::Rectangle{x, y + h, w, h}, _maxDepth, _depth + 1);
        _bottomRight = std::make_unique<QuadTree>(platform::Rectangle{x + w, y + h, w, h}, _maxDepth, _depth + 1);
    }

    // Calls reach(child) for each child the box is routed to, using this node's own rectangle
    // and middle lines. A box strictly inside one quarter goes there alone; any other box goes
    // to every quarter it reaches into (touching a middle line counts for neither side).
    template <class Reach>
    void route(const platform::Rectangle& b, Reach&& reach) const {
        const double x = b.x, y = b.y, x2 = b.x + b.width, y2 = b.y + b.height;
        if (x > _rect.x && x2 < _midX) {
            if (y > _rect.y && y2 < _midY) return reach(*_topLeft);
            if (y > _midY && y2 < bottom()) return reach(*_bottomLeft);
        }
        if (x > _midX && x2 < right()) {
            if (y > _rect.y && y2 < _midY) return reach(*_topRight);
            if (y > _midY && y2 < bottom()) return reach(*_bottomRight);
        }
        if (y2 > _rect.y && y < _midY) {
            if (x < _midX && x2 > _rect.x) reach(*_topLeft);
            if (x < right() && x2 > _midX) reach(*_topRight);
        }
        if (y2 > _midY && y < bottom()) {
            if (x < _midX && x2 > _rect.x) reach(*_bottomLeft);
            if (x < right() && x2 > _midX) reach(*_bottomRight);
        }
    }

    void insertBox(const Item& item, const platform::Rectangle& box) {
        if (_depth >= _maxDepth || coveredBy(box)) {
            _children.push_back(item);
            return;
        }
        if (!hasChildren()) split();
        route(box, [&](QuadTree& child) { child.insertBox(item, box); });
    }

    void collect(const platform::Rectangle& query, Items& out) const {
        if (!hasChildren()) {
            out.insert(out.end(), _children.begin(), _children.end());
            return;
        }
        if (coveredBy(query)) {
            out.insert(out.end(), _children.begin(), _children.end());
            _topLeft->collect(query, out);
            _topRight->collect(query, out);
            _bottomLeft->collect(query, out);
            _bottomRight->collect(query, out);
            return;
        }
        route(query, [&](const QuadTree& child) { child.collect(query, out); });
    }

    platform::Rectangle _rect;
    int _depth;
    int _maxDepth;
    int _hw = 0, _hh = 0;
    int _midX = 0, _midY = 0;
    std::unique_ptr<QuadTree> _topLeft, _topRight, _bottomLeft, _bottomRight;
    Items _children;
};

} // namespace velmora
