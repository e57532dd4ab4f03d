#pragma once
#include <optional>

#include "platform/display/DisplayObject.hpp"

namespace platform {

// Ordered children, later ones drawn on top. Adding a child that has another parent takes it
// from there first; adding an existing child moves it to the new place.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() : DisplayObject(Kind::Container) {}
    ~DisplayObjectContainer() override;

    void addChild(const std::shared_ptr<DisplayObject>& child);
    void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Returns false when `child` is not a child of this container.
    bool removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    std::shared_ptr<DisplayObject> getChildAt(int index) const; // null when out of range
    int getChildIndex(const DisplayObject* child) const; // -1 when not a child
    void setChildIndex(const DisplayObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* obj) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> child(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // When false, the pointer never targets the children (the container may still be a target).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Children (and content) outside this rectangle, in own space, are not drawn or hit.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r);

    // A plain container draws nothing of its own.
    bool vectorContent(VectorContent& /*out*/) const override { return true; }

    Rectangle localBounds() const override;
    Rectangle boundsThrough(const Matrix& toSpace) const override;
    bool hitsGeometry(double lx, double ly) const override;

protected:
    // Called after a child joins or leaves (with it still valid).
    virtual void childrenChanged() {}

private:
    // Bounds of content and visible children after `toSpace`, before clipping.
    Rectangle unclippedThrough(const Matrix& toSpace) const;
    // Takes a child out of the list without any event (it stays alive in the caller's hands).
    void detach(const DisplayObject* child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
    std::optional<Rectangle> clipRect_;
};

} // namespace platform
