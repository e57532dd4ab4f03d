/*
 * Keeps an ordered child list in step with the children's parent pointers, and answers bounds and
 * hit queries by walking that tree. An insert takes the child from its old parent, links it, marks
 * it changed, calls childrenChanged() and last sends ADDED_TO_STAGE. A removal runs its events
 * first and unlinks through detach() afterwards. Listeners can change the tree in the middle of
 * either, so parent pointers are looked at again after events.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.hpp"

namespace platform {

namespace {

// Rectangles that merely touch count as disjoint: x 0 to 10 against x 10 to 15 gives l = r = 10
// and so an empty result.
Rectangle intersection(const Rectangle& a, const Rectangle& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

// Parents come before their children, and the shared pointers keep the objects alive while
// listeners take the tree apart.
void collectSubtree(const std::shared_ptr<DisplayObject>& obj, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(obj);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(obj.get()))
        for (const auto& child : c->children()) collectSubtree(child, out);
}

// ADDED_TO_STAGE / REMOVED_FROM_STAGE on an object and its subtree, outermost first. The
// subtree is taken before the first listener runs; an object that a listener has meanwhile
// taken off (or put on) the stage is skipped.
void notifyStage(const std::shared_ptr<DisplayObject>& root, const char* type, const Stage* stage) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectSubtree(root, all);
    for (const auto& o : all) {
        if (o->stage() != stage) continue;
        Event e(type);
        o->dispatchEvent(e);
    }
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may live on in other hands; they must not point at a dead parent.
    for (const auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    addChildAt(child, numChildren());
}

void DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) return;
    if (dynamic_cast<const Stage*>(child.get())) throw std::invalid_argument("the stage is always the root");
    // contains() is also true for the object itself. A loop in the tree would leave walks up the
    // parent chain without an end.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this))
        throw std::invalid_argument("a display object can't be added to itself or to its own descendant");
    // A move within the same parent sends no stage events. With 3 children addChild() passes 3,
    // which becomes 2, the top place.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A REMOVED_FROM_STAGE listener may have put it somewhere else meanwhile.
        if (child->parent_) child->parent_->detach(child.get());
    }
    // Clamped only here, since listeners run by the removal may have changed the length of this
    // list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // parent_ must be set before this, or the new revision would not reach this container and its
    // ancestors.
    child->invalidate();
    childrenChanged();
    if (const Stage* s = stage()) notifyStage(child, Event::ADDED_TO_STAGE, s);
}

bool DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int i = getChildIndex(child);
    if (i < 0) return false;
    removeChildAt(i);
    return true;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = children_[index];
    // Listeners hear REMOVED_FROM_STAGE while the object is still on the stage.
    if (const Stage* s = stage()) notifyStage(child, Event::REMOVED_FROM_STAGE, s);
    // A listener may have moved the child already. detach() searches by pointer because index may
    // no longer be its place.
    if (child->parent_ == this) detach(child.get());
    return child;
}

void DisplayObjectContainer::detach(const DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::shared_ptr<DisplayObject> keep = *it; // alive through childrenChanged()
    children_.erase(it);
    keep->parent_ = nullptr;
    invalidate();
    childrenChanged();
}

void DisplayObjectContainer::removeChildren() {
    // Walks a copy, as removals and their listeners alter children_. Children that a listener adds
    // meanwhile stay.
    const auto snapshot = children_;
    for (const auto& c : snapshot) removeChild(c.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    // index is the place after the move: taking A in A B C D to 2 gives B C A D.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    std::shared_ptr<DisplayObject> keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(keep));
    invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    // With duplicate names the lowest in drawing order wins; grandchildren are not searched.
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

void DisplayObjectContainer::setClipRect(std::optional<Rectangle> r) {
    if (clipRect_ == r) return;
    clipRect_ = r;
    invalidate();
}

Rectangle DisplayObjectContainer::localBounds() const { return boundsThrough(Matrix{}); }

Rectangle DisplayObjectContainer::unclippedThrough(const Matrix& toSpace) const {
    Rectangle r;
    const Rectangle own = contentBounds();
    if (!own.isEmpty()) r = toSpace.transformRect(own);
    for (const auto& c : children_)
        if (c->visible()) r = r.unite(c->boundsThrough(c->localMatrix().then(toSpace)));
    return r;
}

Rectangle DisplayObjectContainer::boundsThrough(const Matrix& toSpace) const {
    if (!clipRect_) return unclippedThrough(toSpace);
    // The clip is axis-aligned in own space, so the cut comes before the transform. A 10 by 10
    // result turned 45 degrees then reports a box about 14.14 wide.
    const Rectangle clipped = intersection(unclippedThrough(Matrix{}), *clipRect_);
    if (clipped.isEmpty()) return {};
    return toSpace.transformRect(clipped);
}

bool DisplayObjectContainer::hitsGeometry(double lx, double ly) const {
    if (clipRect_ && !clipRect_->contains(lx, ly)) return false;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& c = **it;
        const Matrix m = c.localMatrix();
        if (!c.visible() || m.a * m.d - m.b * m.c == 0) continue; // hidden or scaled to nothing
        // Takes the point into the child's space: with an unrotated child at x 100 and scale 2,
        // 120 becomes 10.
        const Point p = m.inverted().transformPoint({lx, ly});
        if (c.hitsGeometry(p.x, p.y)) return true;
    }
    return hitContent(lx, ly);
}

} // namespace platform
