#include "platform/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Motion.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

namespace {

// One counter for the whole program, so a revision never repeats even across objects (a cache
// keyed on an object that was freed and replaced at the same address still misses).
uint64_t nextRevision() {
    static uint64_t counter = 0;
    return ++counter;
}

// Transform values that are not finite would poison every bound and hit test below the object.
bool assign(double& field, double v) {
    if (!std::isfinite(v) || field == v) return false;
    field = v;
    return true;
}

} // namespace

void VectorContent::replay(cairo_t* cr) const {
    for (int i = 0; i < count; ++i) layers[i]->replay(cr);
}

DisplayObject::DisplayObject() : revision_(nextRevision()) {}
DisplayObject::DisplayObject(Kind kind) : revision_(nextRevision()), kind_(kind) {}

DisplayObject::~DisplayObject() {
    if (interpolated_) Motion::remove(this);
}

void DisplayObject::setInterpolated(bool on) {
    if (on == interpolated_) return;
    interpolated_ = on;
    if (on) Motion::add(this);
    else Motion::remove(this);
    settleMotion();
}

void DisplayObject::markJump() {
    if (inMotion()) invalidate();
    jumped_ = true;
}

void DisplayObject::settleMotion() {
    tickX_ = x_;
    tickY_ = y_;
    jumped_ = false;
}

bool DisplayObject::inMotion() const {
    return interpolated_ && !jumped_ && visible_ && Motion::fraction() < 1 && (tickX_ != x_ || tickY_ != y_);
}

void DisplayObject::setDrawnPlace(std::optional<Point> place) {
    if (!place) {
        if (!drawnElsewhere_) return;
        drawnElsewhere_ = false;
        invalidate();
        return;
    }
    if (drawnElsewhere_ && drawnX_ == place->x && drawnY_ == place->y) return;
    drawnElsewhere_ = true;
    drawnX_ = place->x;
    drawnY_ = place->y;
    invalidate();
}

Matrix DisplayObject::drawnMatrix() const {
    if (drawnElsewhere_) return Matrix::fromTransform(drawnX_, drawnY_, scaleX_, scaleY_, rotation_);
    if (!inMotion()) return localMatrix();
    const double f = Motion::fraction();
    return Matrix::fromTransform(tickX_ + (x_ - tickX_) * f, tickY_ + (y_ - tickY_) * f, scaleX_, scaleY_, rotation_);
}

void DisplayObject::setX(double v) { if (assign(x_, v)) invalidate(); }
void DisplayObject::setY(double v) { if (assign(y_, v)) invalidate(); }
void DisplayObject::setScaleX(double v) { if (assign(scaleX_, v)) invalidate(); }
void DisplayObject::setScaleY(double v) { if (assign(scaleY_, v)) invalidate(); }

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    // Kept in (-180, 180] as the device runtime reports it.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (assign(rotation_, r)) invalidate();
}

void DisplayObject::setAlpha(double v) {
    if (!std::isfinite(v)) return;
    if (assign(alpha_, std::clamp(v, 0.0, 1.0))) invalidate();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (v) jumped_ = true; // just shown: where it is, not on the way from where it was hidden
    invalidate();
}

double DisplayObject::width() const { return boundsThrough(localMatrix()).width; }
double DisplayObject::height() const { return boundsThrough(localMatrix()).height; }

// Rescales so the bounds in the parent's space get the asked size (exact when not rotated);
// the sign of the scale, and so any mirroring, is kept.
void DisplayObject::setWidth(double w) {
    const double own = localBounds().width;
    if (own <= 0 || !std::isfinite(w)) return;
    const double cs = std::abs(std::cos(rotation_ * M_PI / 180));
    const double s = w / (own * (cs > 1e-9 ? cs : 1));
    setScaleX(scaleX_ < 0 ? -s : s);
}

void DisplayObject::setHeight(double h) {
    const double own = localBounds().height;
    if (own <= 0 || !std::isfinite(h)) return;
    const double cs = std::abs(std::cos(rotation_ * M_PI / 180));
    const double s = h / (own * (cs > 1e-9 ? cs : 1));
    setScaleY(scaleY_ < 0 ? -s : s);
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localMatrix());
    return m;
}

Rectangle DisplayObject::boundsThrough(const Matrix& toSpace) const {
    const Rectangle own = localBounds();
    if (own.isEmpty()) return {};
    return toSpace.transformRect(own);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m;
    bool found = false;
    // Space is this object or an ancestor: multiply up to it (exact, no inverse).
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == space) { found = true; break; }
        m = m.then(o->localMatrix());
    }
    if (!found && space) m = concatenatedMatrix().then(space->concatenatedMatrix().inverted());
    const Rectangle r = boundsThrough(m);
    if (!r.isEmpty()) return r;
    // Nothing drawn: a zero-size rectangle at the registration point.
    const Point origin = m.transformPoint({0, 0});
    return {origin.x, origin.y, 0, 0};
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().transformPoint(local); }
Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().inverted().transformPoint(global);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal({s->input().pointerX(), s->input().pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->input().pointerX(), s->input().pointerY()}).y : 0;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        const Rectangle b = getBounds(nullptr);
        return stageX >= b.x && stageX <= b.right() && stageY >= b.y && stageY <= b.bottom() && !b.isEmpty();
    }
    const Point local = globalToLocal({stageX, stageY});
    return hitsGeometry(local.x, local.y);
}

void DisplayObject::setFilters(FilterList f) {
    filters_ = std::move(f);
    invalidate();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (colorTransform_ == ct) return;
    colorTransform_ = ct;
    invalidate();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root));
}

void DisplayObject::invalidate() {
    for (DisplayObject* o = this; o; o = o->parent_) o->revision_ = nextRevision();
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The chain is fixed before any listener runs and held alive: a listener may remove or drop
    // any object of it (the target too), and the rest of the chain is still called, safely.
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<Object>> hold;
    for (DisplayObject* o = this; o; o = event.bubbles() ? o->parent_ : nullptr) {
        chain.push_back(o);
        if (auto s = o->weak_from_this().lock()) hold.push_back(std::move(s));
    }
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    setTarget(event, this);
    for (DisplayObject* o : chain) {
        if (mouse) {
            const Point local = o->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = local.x;
            mouse->localY = local.y;
        }
        o->callListeners(event);
        if (event.propagationStopped()) break;
    }
    return !event.isDefaultPrevented();
}

} // namespace platform
