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
// A display object's size comes from its bounds, which cost a walk of its subtree: they are
// measured once for both width and height.
template <class T>
platform::Rectangle quadBox(const T& item) {
    if constexpr (requires { item->boundsThrough(item->localMatrix()); }) {
        const platform::Rectangle size = item->boundsThrough(item->localMatrix());
        return {double(item->x()), double(item->y()), size.width, size.height};
    } else if constexpr (requires { item.x(); item.y(); item.width(); item.height(); })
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
        : _maxDepth(maxDepth), ownPool_(std::make_unique<Pool>()), pool_(ownPool_.get()) {
        place(rect, depth);
    }
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    // Empties the node and drops its whole subtree. The tree keeps the dropped nodes' storage
    // for the next rebuild (reused in the same order), which otherwise spends most of its time
    // allocating; their items are let go at once.
    void clear() {
        dropSubtree();
        if (pool_ == ownPool_.get()) {
            // The root: every node of the arena is free again.
            for (size_t i = 0; i < pool_->used; ++i) pool_->nodes[i]->_children.clear();
            pool_->used = 0;
        }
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
    const QuadTree* topLeft() const { return _topLeft; }
    const QuadTree* topRight() const { return _topRight; }
    const QuadTree* bottomLeft() const { return _bottomLeft; }
    const QuadTree* bottomRight() const { return _bottomRight; }

private:
    struct Pool {
        std::vector<std::unique_ptr<QuadTree>> nodes;
        size_t used = 0; // nodes[0..used) are in the tree (or dropped by a clear below the root)
    };

    QuadTree(Pool* pool, int maxDepth) : _maxDepth(maxDepth), pool_(pool) {}

    void place(const platform::Rectangle& rect, int depth) {
        _rect = rect;
        _depth = depth;
        _hw = static_cast<int>(std::trunc(rect.width)) >> 1;
        _hh = static_cast<int>(std::trunc(rect.height)) >> 1;
        _midX = static_cast<int>(std::trunc(rect.x + _hw));
        _midY = static_cast<int>(std::trunc(rect.y + _hh));
    }

    void dropSubtree() {
        _children.clear();
        for (QuadTree* child : {_topLeft, _topRight, _bottomLeft, _bottomRight})
            if (child) child->dropSubtree();
        _topLeft = _topRight = _bottomLeft = _bottomRight = nullptr;
    }

    QuadTree* makeChild(double x, double y, double w, double h) {
        if (pool_->used == pool_->nodes.size()) pool_->nodes.emplace_back(new QuadTree(pool_, _maxDepth));
        QuadTree* node = pool_->nodes[pool_->used++].get();
        node->_topLeft = node->_topRight = node->_bottomLeft = node->_bottomRight = nullptr;
        node->_children.clear();
        node->place({x, y, w, h}, _depth + 1);
        return node;
    }

    double right() const { return _rect.x + _rect.width; }
    double bottom() const { return _rect.y + _rect.height; }

    bool coveredBy(const platform::Rectangle& b) const {
        return b.x <= _rect.x && b.y <= _rect.y && b.x + b.width >= right() && b.y + b.height >= bottom();
    }

    void split() {
        const double x = _rect.x, y = _rect.y;
        const double w = _hw, h = _hh;
        _topLeft = makeChild(x, y, w, h);
        _topRight = makeChild(x + w, y, w, h);
        _bottomLeft = makeChild(x, y + h, w, h);
        _bottomRight = makeChild(x + w, y + h, w, h);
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
    int _depth = 0;
    int _maxDepth;
    int _hw = 0, _hh = 0;
    int _midX = 0, _midY = 0;
    // Owned by the tree's arena.
    QuadTree* _topLeft = nullptr;
    QuadTree* _topRight = nullptr;
    QuadTree* _bottomLeft = nullptr;
    QuadTree* _bottomRight = nullptr;
    Items _children;
    // Every node below the root, owned by the root.
    std::unique_ptr<Pool> ownPool_;
    Pool* pool_;
};

} // namespace velmora
