/*
 * Resolves a stage point to a display object and sends that object its mouse events. The pointer
 * entry points share one sequence: store the point, move the dragged sprite, hit test, settle the
 * roll events, then dispatch their own event. The drag comes before the hit test so that the
 * target is found with the sprite already in its new place. What must last from one input to the
 * next is held through weak pointers, so an object the game drops simply counts as absent.
 */
#include "platform/input/InputRouter.hpp"

#include <algorithm>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"

namespace platform {

namespace {

// One flag for the whole process, shared by every router, as the functions that use it are static.
bool systemPointerHidden = false;

// The object that takes a point given in `obj`'s parent space, searching from the top down, or
// null when nothing in `obj`'s subtree takes it (the point then goes on to what lies below).
const DisplayObject* findTarget(const DisplayObject& obj, Point inParent) {
    if (!obj.visible()) return nullptr;
    const Matrix m = obj.localMatrix();
    if (m.a * m.d - m.b * m.c == 0) return nullptr; // scaled to nothing: covers no point
    // The inverse brings the point into this object's own space, so each level of the recursion
    // undoes one transform. For an unscaled object at (100, 0), the parent's point (130, 20)
    // becomes (30, 20).
    const Point p = m.inverted().transformPoint(inParent);
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        // Tested before the children, so a part of a child that sticks out of the clip can't be
        // hit.
        if (c->clipRect() && !c->clipRect()->contains(p.x, p.y)) return nullptr;
        // The container stands for its whole subtree.
        if (!c->mouseChildren()) return obj.mouseEnabled() && c->hitsGeometry(p.x, p.y) ? &obj : nullptr;
        const auto& kids = c->children();
        // The last child lies on top, so the walk runs backwards and the first subtree to take the
        // point ends it.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const DisplayObject* t = findTarget(**it, p)) return t;
    }
    // Reached when no child took the point: the object's own content lies beneath its children.
    return obj.mouseEnabled() && obj.hitContent(p.x, p.y) ? &obj : nullptr;
}

std::shared_ptr<DisplayObject> shared(const DisplayObject* o) {
    return o ? const_cast<DisplayObject*>(o)->self() : nullptr;
}

} // namespace

struct InputRouter::Impl {
    std::weak_ptr<DisplayObject> pressed;
    std::vector<std::weak_ptr<DisplayObject>> over; // target first, then its ancestors
    std::weak_ptr<DisplayObject> overTarget;
    std::weak_ptr<Sprite> drag;
    // Pointer position minus sprite position in the parent's space, fixed when the drag begins.
    double dragOffsetX = 0, dragOffsetY = 0;
    // In the parent's space too; it limits the sprite's x and y, not its edges.
    std::optional<Rectangle> dragBounds;
};

InputRouter::InputRouter(Stage& stage) : stage_(stage), impl_(std::make_unique<Impl>()) {}

InputRouter::~InputRouter() = default;

std::shared_ptr<DisplayObject> InputRouter::hitTarget(double x, double y) const {
    if (auto t = shared(findTarget(stage_, {x, y}))) return t;
    // Thanks to this fallback pointerWheel can use the target without a null check.
    return stage_.self();
}

InputRouter::Chain InputRouter::chainOf(const std::shared_ptr<DisplayObject>& target) {
    Chain chain;
    // The strong references keep the whole chain alive while roll listeners run, even if one of
    // them takes objects off the stage.
    for (DisplayObject* o = target.get(); o; o = o->parent())
        if (auto s = o->self()) chain.push_back(std::move(s));
    return chain;
}

void InputRouter::setPointer(double x, double y) {
    px_ = x;
    py_ = y;
}

void InputRouter::dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type, bool bubbles) {
    if (!target) return;
    MouseEvent e(type, bubbles, px_, py_);
    target->dispatchEvent(e);
}

// Compares the recorded chain with the new one. Going from [button, panel, stage] to [label,
// panel, stage], button gets mouseOut and rollOut, then label gets rollOver and mouseOver; panel
// and stage are in both chains, so they get no roll event of their own.
void InputRouter::updateRoll(const Chain& chain) {
    std::vector<std::shared_ptr<DisplayObject>> left;
    for (const auto& w : impl_->over) {
        auto o = w.lock();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end()) left.push_back(std::move(o));
    }
    Chain entered;
    for (const auto& o : chain) {
        const bool wasOver = std::any_of(impl_->over.begin(), impl_->over.end(),
                                         [&](const std::weak_ptr<DisplayObject>& w) { return w.lock() == o; });
        if (!wasOver) entered.push_back(o);
    }
    const auto target = chain.empty() ? nullptr : chain.front();
    const auto oldTarget = impl_->overTarget.lock();
    // Checked apart from the chains: moving from a child onto its bare parent changes the target,
    // although the parent was already in the chain and isn't entered.
    const bool targetChanged = target != oldTarget;
    // Recorded before any listener runs, so input handled from inside one sees the new state.
    impl_->over.assign(chain.begin(), chain.end());
    impl_->overTarget = target;
    if (targetChanged) dispatchMouse(oldTarget, MouseEvent::MOUSE_OUT, true);
    for (const auto& o : left) dispatchMouse(o, MouseEvent::ROLL_OUT, false); // innermost first
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        dispatchMouse(*it, MouseEvent::ROLL_OVER, false); // outermost first
    if (targetChanged) dispatchMouse(target, MouseEvent::MOUSE_OVER, true);
}

void InputRouter::pointerMove(double x, double y) {
    setPointer(x, y);
    followDrag();
    const auto target = hitTarget(x, y);
    updateRoll(chainOf(target));
    dispatchMouse(target, MouseEvent::MOUSE_MOVE, true);
}

void InputRouter::pointerDown(double x, double y) {
    setPointer(x, y);
    followDrag();
    const auto target = hitTarget(x, y);
    updateRoll(chainOf(target));
    // Recorded before the dispatch, so a release handled inside a mouseDown listener already finds
    // its press.
    impl_->pressed = target;
    dispatchMouse(target, MouseEvent::MOUSE_DOWN, true);
}

void InputRouter::pointerUp(double x, double y) {
    setPointer(x, y);
    followDrag();
    const auto target = hitTarget(x, y);
    updateRoll(chainOf(target));
    // The local reference keeps the pressed object alive through the mouseUp listeners, while the
    // member is cleared first so that one press can't give two clicks.
    const auto pressed = impl_->pressed.lock();
    impl_->pressed.reset();
    // Bubbles up to the stage, so a release anywhere reaches the stage's listeners.
    dispatchMouse(target, MouseEvent::MOUSE_UP, true);
    // A click needs the press and the release on the same object, still shown.
    if (pressed && pressed == target && target->stage() == &stage_)
        dispatchMouse(target, MouseEvent::CLICK, true);
}

void InputRouter::pointerWheel(double x, double y, double delta) {
    setPointer(x, y);
    followDrag();
    const auto target = hitTarget(x, y);
    updateRoll(chainOf(target));
    MouseEvent e(MouseEvent::MOUSE_WHEEL, true, px_, py_);
    e.delta = delta;
    target->dispatchEvent(e);
}

bool InputRouter::wantsHandCursor() const {
    // A hit on a label inside a button counts as well, because the ancestors are asked in turn.
    for (DisplayObject* o = hitTarget(px_, py_).get(); o; o = o->parent())
        if (const auto* s = dynamic_cast<const Sprite*>(o); s && s->buttonMode() && s->useHandCursor()) return true;
    return false;
}

bool InputRouter::pointerHidden() { return systemPointerHidden; }
void InputRouter::hidePointer() { systemPointerHidden = true; }
void InputRouter::showPointer() { systemPointerHidden = false; }

void InputRouter::beginDrag(const std::shared_ptr<Sprite>& s, bool lockCenter, std::optional<Rectangle> bounds) {
    if (!s || !s->parent()) return;
    impl_->drag = s;
    impl_->dragBounds = bounds;
    if (lockCenter) {
        impl_->dragOffsetX = impl_->dragOffsetY = 0;
    } else {
        // With the pointer at 130 and the sprite at 100 the offset is 30; a move to 150 then puts
        // the sprite at 120, so it doesn't jump to the pointer.
        const Point p = s->parent()->globalToLocal({px_, py_});
        impl_->dragOffsetX = p.x - s->x();
        impl_->dragOffsetY = p.y - s->y();
    }
    // Applies the centring and the bounds at once instead of at the next pointer input.
    followDrag();
}

void InputRouter::endDrag(const Sprite* s) {
    auto current = impl_->drag.lock();
    // Null ends whatever drag is running; a sprite that isn't the dragged one changes nothing.
    if (!current || !s || current.get() == s) impl_->drag.reset();
}

std::shared_ptr<Sprite> InputRouter::dragTarget() const { return impl_->drag.lock(); }

void InputRouter::followDrag() {
    auto s = impl_->drag.lock();
    if (!s) return;
    // A sprite taken off this stage stops being dragged.
    if (s->stage() != &stage_ || !s->parent()) {
        impl_->drag.reset();
        return;
    }
    const Point p = s->parent()->globalToLocal({px_, py_});
    double x = p.x - impl_->dragOffsetX, y = p.y - impl_->dragOffsetY;
    if (const auto& b = impl_->dragBounds) {
        // std::clamp requires its low bound not to exceed the high one, so the edges are put in
        // order first in case the rectangle has a negative size.
        x = std::clamp(x, std::min(b->x, b->right()), std::max(b->x, b->right()));
        y = std::clamp(y, std::min(b->y, b->bottom()), std::max(b->y, b->bottom()));
    }
    s->setX(x);
    s->setY(y);
}

} // namespace platform
