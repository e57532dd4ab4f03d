#include "display/bitmap/BitmapContainer.hpp"

#include <algorithm>

namespace velmora {

// Takes a child out of whichever container holds it (this one included).
void BitmapContainer::detach(const std::shared_ptr<BitmapObject>& child) {
    if (child->parent_) child->parent_->removeChild(child.get());
}

void BitmapContainer::addChild(const std::shared_ptr<BitmapObject>& child) {
    addChildAt(child, numChildren());
}

bool BitmapContainer::isSelfOrAncestor(const BitmapObject* object) const {
    for (const BitmapObject* at = this; at; at = at->parent_)
        if (at == object) return true;
    return false;
}

void BitmapContainer::addChildAt(const std::shared_ptr<BitmapObject>& child, int index) {
    // A container under its own child would make a cycle that drawing and destroying follow
    // for ever (and that no reference count ever frees).
    if (!child || isSelfOrAncestor(child.get())) return;
    const std::shared_ptr<BitmapObject> keep = child; // the old list may hold the only reference
    detach(keep);
    index = std::clamp(index, 0, numChildren());
    childrenList_.insert(childrenList_.begin() + index, keep);
    keep->parent_ = this;
}

void BitmapContainer::removeChild(const BitmapObject* child) {
    const int i = getChildIndex(child);
    if (i >= 0) removeChildAt(i);
}

void BitmapContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    const std::shared_ptr<BitmapObject> child = childrenList_[static_cast<size_t>(index)];
    childrenList_.erase(childrenList_.begin() + index);
    child->parent_ = nullptr;
}

void BitmapContainer::removeAll() {
    while (!childrenList_.empty()) removeChildAt(numChildren() - 1);
}

std::shared_ptr<BitmapObject> BitmapContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return childrenList_[static_cast<size_t>(index)];
}

int BitmapContainer::getChildIndex(const BitmapObject* child) const {
    for (size_t i = 0; i < childrenList_.size(); ++i)
        if (childrenList_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void BitmapContainer::setChildIndex(const BitmapObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    const std::shared_ptr<BitmapObject> keep = childrenList_[static_cast<size_t>(from)];
    childrenList_.erase(childrenList_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    childrenList_.insert(childrenList_.begin() + index, keep);
}

void BitmapContainer::setChildrenList(Children list) {
    removeAll();
    for (const auto& child : list)
        if (child) addChild(child);
}

void BitmapContainer::destroy() {
    auto hold = weak_from_this().lock();
    // Each child's destroy takes it out of this list.
    while (!childrenList_.empty()) {
        const std::shared_ptr<BitmapObject> last = childrenList_.back();
        last->destroy();
        if (!childrenList_.empty() && childrenList_.back() == last) childrenList_.pop_back();
    }
    BitmapObject::destroy();
}

} // namespace velmora
