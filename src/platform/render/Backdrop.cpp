#include "platform/render/Backdrop.hpp"

#include <cairo.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/PixelOps.hpp"

namespace platform {

namespace {

// Whether an object shows nothing of its own (it may still take clicks: a hit area).
bool drawsNothingOfItsOwn(const DisplayObject& o) {
    VectorContent content;
    if (!o.vectorContent(content)) return false;
    for (int i = 0; i < content.count; ++i)
        if (!content.layers[i]->paintsNothing()) return false;
    return true;
}

// Whether a clip rectangle (in the container's own space, which `toTarget` maps to the target)
// leaves the whole target in, as the clip of the layers' root does.
bool clipsNothing(const DisplayObjectContainer& c, const Matrix& toTarget, int width, int height) {
    if (!c.clipRect()) return true;
    const Rectangle r = toTarget.transformRect(*c.clipRect());
    constexpr double tol = 1e-6; // a clip made from the view's own numbers lands on the edges
    return r.x <= tol && r.y <= tol && r.right() >= width - tol && r.bottom() >= height - tol;
}

// Whether an object adds nothing to the picture: hidden, faded out, or showing nothing of its
// own and holding only children that add nothing (the game's empty root, a hit area, the
// ground's click overlay with its hit areas beside the stage).
bool addsNothing(const DisplayObject& o) {
    if (!o.visible() || !(o.alpha() > 0)) return true;
    if (!drawsNothingOfItsOwn(o)) return false;
    if (o.kind() != DisplayObject::Kind::Container) return true;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children())
        if (child && !addsNothing(*child)) return false;
    return true;
}

// Scaled in proportion and moved, nothing more: a bitmap under it is still copied pixel for pixel.
bool onlyScaledAndMoved(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.a == m.d; }

// The first child that adds anything to the picture: what is drawn before it draws nothing.
const DisplayObject* firstDrawn(const DisplayObjectContainer& c) {
    for (const auto& child : c.children())
        if (child && !addsNothing(*child)) return child.get();
    return nullptr;
}

// A bitmap drawn as it is: not faded, filtered or tinted.
const Bitmap* plainBitmap(const DisplayObject& o) {
    if (o.kind() != DisplayObject::Kind::Bitmap || o.alpha() < 1 || !o.filters().empty() ||
        !o.colorTransform().isIdentity())
        return nullptr;
    return static_cast<const Bitmap*>(&o);
}

bool same(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

const DisplayObjectContainer* Backdrop::plainContainer(const DisplayObject& o) const {
    return placedContainer(o, view_, false);
}

const DisplayObjectContainer* Backdrop::placedContainer(const DisplayObject& o, const Matrix& toTarget,
                                                        bool scaled) const {
    if (o.kind() != DisplayObject::Kind::Container) return nullptr;
    const auto* c = static_cast<const DisplayObjectContainer*>(&o);
    const Matrix own = o.drawnMatrix();
    const bool placed = scaled ? onlyScaledAndMoved(own) : own == Matrix{};
    if (!o.visible() || o.alpha() < 1 || !o.filters().empty() || !o.colorTransform().isIdentity() || !placed ||
        !clipsNothing(*c, own.then(toTarget), width_, height_) || !drawsNothingOfItsOwn(o))
        return nullptr;
    return c;
}

Backdrop::Backdrop(int width, int height) : width_(width), height_(height) {}

Backdrop::~Backdrop() {
    if (surface_) cairo_surface_destroy(surface_);
}

const DisplayObject* Backdrop::pick(const Stage& stage) {
    // The path seen this frame goes into the spare list, whose room is kept from frame to frame.
    std::vector<Seen>& path = spare_;
    path.clear();
    const DisplayObject* picked = nullptr;
    for (const DisplayObjectContainer* c = plainContainer(stage); c;) {
        const DisplayObject* drawnFirst = firstDrawn(*c);
        if (!drawnFirst) break;
        const DisplayObject& first = *drawnFirst;
        Seen now{&first, first.lifeToken(), first.revision()};
        const size_t level = path.size();
        path.push_back(now);
        if (level < path_.size() && path_[level].obj == now.obj && same(path_[level].life, now.life) &&
            path_[level].revision == now.revision) {
            picked = &first;
            break;
        }
        c = plainContainer(first);
    }
    std::swap(path_, spare_);
    return picked;
}

bool Backdrop::holds(const DisplayObject& obj) const {
    return surface_ && held_.obj == &obj && same(held_.life, obj.lifeToken()) && held_.revision == obj.revision();
}

cairo_surface_t* Backdrop::beginDrawing(const DisplayObject& obj) {
    if (!surface_) surface_ = PixelOps::createArgb(width_, height_);
    if (!surface_) return nullptr;
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    held_ = {&obj, obj.lifeToken(), obj.revision()};
    ++rebuilds_;
    return surface_;
}

void Backdrop::forget() { held_ = {nullptr, {}, 0}; }

void Backdrop::release() {
    forget();
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

const Bitmap* Backdrop::loneBitmap(const DisplayObject& obj) const {
    // The path down to `obj` is untransformed (see pick): the view places it on the target.
    const DisplayObject* o = &obj;
    Matrix toTarget = view_;
    while (const DisplayObjectContainer* c = placedContainer(*o, toTarget, true)) {
        toTarget = o->drawnMatrix().then(toTarget);
        const DisplayObject* only = nullptr;
        for (const auto& child : c->children()) {
            if (!child || addsNothing(*child)) continue;
            if (only) return nullptr; // more than one thing drawn
            only = child.get();
        }
        if (!only) return nullptr;
        o = only;
    }
    return plainBitmap(*o);
}

const Bitmap* Backdrop::bottomBitmap(const Stage& stage, Matrix* toTarget) const {
    const DisplayObject* o = &stage;
    // Composed as the painter composes it, so that it lands on the very pixels the drawing does.
    Matrix m = view_;
    while (const DisplayObjectContainer* c = placedContainer(*o, m, true)) {
        m = o->drawnMatrix().then(m);
        if (!(o = firstDrawn(*c))) return nullptr;
    }
    const Bitmap* bottom = plainBitmap(*o);
    if (bottom && toTarget) *toTarget = o->drawnMatrix().then(m);
    return bottom;
}

} // namespace platform
