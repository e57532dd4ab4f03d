/*
 * Implements the shared control operations that act on the wrapped clip. Size and visibility
 * changes end in invalidate(), which by default runs on to the subclass's draw(); moving doesn't.
 */
#include "component/Component.hpp"

namespace velmora {

void Component::destroy() {
    if (view_ && view_->parent()) view_->parent()->removeChild(view_.get());
    // Without a view the setters skip the clip and the getters return defaults.
    view_.reset();
}

void Component::move(double x, double y) {
    setX(x);
    setY(y);
}

void Component::setSize(double width, double height) {
    if (view_) {
        view_->setWidth(width);
        view_->setHeight(height);
    }
    invalidate();
}

void Component::setWidth(double v) {
    if (view_) view_->setWidth(v);
    invalidate();
}

void Component::setHeight(double v) {
    if (view_) view_->setHeight(v);
    invalidate();
}

void Component::setVisible(bool v) {
    if (view_) view_->setVisible(v);
    invalidate();
}

void Component::setEnable(bool enabled) {
    if (!view_) return;
    view_->setMouseEnabled(enabled);
    view_->setMouseChildren(enabled);
}

} // namespace velmora
