#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class DisplayObjectContainer;
class Stage;
class BitmapFilter;
class Graphics;

// The vector graphics an object's own content is made of, bottom first.
struct VectorContent {
    static constexpr int kMaxLayers = 2;
    const Graphics* layers[kMaxLayers] = {};
    int count = 0;
    void add(const Graphics* g) {
        if (g && count < kMaxLayers) layers[count++] = g;
    }
    void replay(cairo_t* cr) const;
};

using FilterList = std::vector<std::shared_ptr<const BitmapFilter>>;

// A node of the retained display tree. Held by shared_ptr; a container owns its children and a
// child's parent pointer does not own. Any change that alters how a node looks bumps the
// revision of the node and of every ancestor, which is what cached (filtered) copies key on.
class DisplayObject : public EventDispatcher {
public:
    // The node classes that drawing treats apart, told without a dynamic_cast (the renderer
    // asks for every node of every frame).
    enum class Kind : uint8_t { Other, Container, Bitmap, Text };

    DisplayObject();
    ~DisplayObject() override;
    Kind kind() const { return kind_; }

    // --- transform, relative to the parent ---
    double x() const { return x_; }
    double y() const { return y_; }
    // Virtual so that a node which keeps its own copy of its place (the game's animated nodes)
    // hears every move, whether it comes from a tween, a drag or a layout pass.
    virtual void setX(double v);
    virtual void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v); // negative mirrors
    void setScaleY(double v);
    double rotation() const { return rotation_; } // degrees
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Size of the bounds in the parent's space; setting it rescales.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Matrix localMatrix() const; // own space -> parent space
    // Where pictures draw it: its own matrix, placed between its last two ticks' positions
    // when it takes part in smooth motion (see Motion).
    Matrix drawnMatrix() const;
    // Takes part in smooth motion, or not.
    void setInterpolated(bool on);
    bool interpolated() const { return interpolated_; }
    // Its last move was no motion: pictures show it where it is until the next tick begins.
    void markJump();
    // Whether it is drawn anywhere but where it stands.
    bool inMotion() const;
    // Pictures draw it at `place` (in the parent's space) instead of where it stands, until
    // cleared: what follows the pointer of the moment (see PresentedPointer). Where it stands
    // (x, y), its hit tests, bounds and dumps are left as they are.
    void setDrawnPlace(std::optional<Point> place);
    bool drawnElsewhere() const { return drawnElsewhere_; }
    Matrix concatenatedMatrix() const; // own space -> stage space (root space when off stage)
    // Bounds of this object's content (children included) in `space`'s coordinates; null means
    // the root of this object's tree (the stage when on stage).
    Rectangle getBounds(const DisplayObject* space) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The pointer's last position on the stage, in this object's space (0, 0 off stage).
    double mouseX() const;
    double mouseY() const;
    // Whether a point given in stage (root) coordinates falls inside the bounds, or with
    // shapeFlag inside the drawn geometry of this object or its visible children.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // --- looks ---
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // --- pointer ---
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // --- tree ---
    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const; // the stage this object is shown under, or null
    std::shared_ptr<DisplayObject> self() { return sharedAs<DisplayObject>(); }

    // Bounds of the object's own content (not its children) in its own space.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether a point in own space hits the object's own content (not its children).
    virtual bool hitContent(double /*lx*/, double /*ly*/) const { return false; }
    // Draws the object's own content (not its children) in its own space.
    virtual void renderContent(cairo_t* /*cr*/) const {}
    // When the content is nothing but vector graphics, names them and returns true: drawing
    // the content is replaying them in order, and the renderer does just that (or copies a
    // kept raster of them) instead of calling renderContent, so a class that overrides one
    // must keep the other in step. False (the default) means renderContent draws the content.
    virtual bool vectorContent(VectorContent& /*out*/) const { return false; }

    // Revision of this object's looks including its subtree.
    uint64_t revision() const { return revision_; }
    // Marks the object (and so its ancestors) as changed.
    void invalidate();

    // Bubbling dispatch: target, then each parent, unless propagation is stopped.
    bool dispatchEvent(Event& event) override;

    // Bounds of content plus visible children in own space (clipped by a container's clip rect).
    virtual Rectangle localBounds() const { return contentBounds(); }
    // Axis-aligned bounds of the content and visible children after `toSpace` (own space -> the
    // target space). Containers pass the transform down so rotated children stay tight.
    virtual Rectangle boundsThrough(const Matrix& toSpace) const;
    // Whether a point in own space hits the drawn geometry of this object or its visible
    // children (mouse flags ignored; clip rects respected).
    virtual bool hitsGeometry(double lx, double ly) const { return hitContent(lx, ly); }

protected:
    explicit DisplayObject(Kind kind);

private:
    friend class DisplayObjectContainer;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    friend class Motion;
    void settleMotion();
    double tickX_ = 0, tickY_ = 0; // where it stood when the last tick began
    bool interpolated_ = false;
    bool jumped_ = false;
    bool drawnElsewhere_ = false;
    double drawnX_ = 0, drawnY_ = 0; // with drawnElsewhere_
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::string name_;
    FilterList filters_;
    ColorTransform colorTransform_;
    DisplayObjectContainer* parent_ = nullptr;
    uint64_t revision_ = 1; // unique across objects: taken from one program-wide counter
    Kind kind_ = Kind::Other;
};

} // namespace platform
