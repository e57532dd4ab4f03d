#pragma once
#include <memory>
#include <vector>

#include "display/bitmap/BitmapObject.hpp"

namespace velmora {

// A BitmapObject with an ordered list of children; later children are drawn later. A child has
// one parent: adding it here takes it out of any other container first.
class BitmapContainer : public BitmapObject {
public:
    using Children = std::vector<std::shared_ptr<BitmapObject>>;

    // Appends the object, or moves it to the end if it is already a child.
    void addChild(const std::shared_ptr<BitmapObject>& child);
    // Inserts at the index (held to 0..numChildren), or moves an existing child there. The
    // container itself or one of its ancestors is refused: nothing changes.
    void addChildAt(const std::shared_ptr<BitmapObject>& child, int index);
    void removeChild(const BitmapObject* child);
    void removeChildAt(int index);
    // From the end backwards.
    void removeAll();
    std::shared_ptr<BitmapObject> getChildAt(int index) const;
    int getChildIndex(const BitmapObject* child) const;
    void setChildIndex(const BitmapObject* child, int index);
    int numChildren() const { return static_cast<int>(childrenList_.size()); }
    const Children& childrenList() const { return childrenList_; }
    // Replaces the list: the new children take this container as parent, the old ones leave.
    void setChildrenList(Children list);

    // Destroys each child, last first, then itself.
    void destroy() override;

private:
    void detach(const std::shared_ptr<BitmapObject>& child);
    bool isSelfOrAncestor(const BitmapObject* object) const;
    Children childrenList_;
};

} // namespace velmora
