#pragma once
#include <memory>
#include <utility>

#include "platform/display/MovieClip.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace velmora {

// Base of the controls: wraps one artist-drawn clip (its `view`) and dispatches its own events on
// itself. Build controls with Component::create<T>(...): construction stores the settings, then
// init() runs on the finished object (a constructor can't reach a subclass's overrides).
class Component : public platform::EventDispatcher {
public:
    using Clip = std::shared_ptr<platform::MovieClip>;

    explicit Component(Clip view = nullptr) : view_(std::move(view)) {}

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        c->init();
        return c;
    }

    // Template steps: init -> invalidate -> draw -> validate.
    virtual void init() { invalidate(); }
    virtual void invalidate() { draw(); }
    virtual void draw() { validate(); }
    virtual void validate() {}

    virtual void destroy();
    void move(double x, double y);
    void setSize(double width, double height);

    double x() const { return view_ ? view_->x() : 0; }
    double y() const { return view_ ? view_->y() : 0; }
    void setX(double v) { if (view_) view_->setX(v); }
    void setY(double v) { if (view_) view_->setY(v); }
    double rotation() const { return view_ ? view_->rotation() : 0; }
    void setRotation(double v) { if (view_) view_->setRotation(v); }
    double scaleX() const { return view_ ? view_->scaleX() : 1; }
    double scaleY() const { return view_ ? view_->scaleY() : 1; }
    void setScaleX(double v) { if (view_) view_->setScaleX(v); }
    void setScaleY(double v) { if (view_) view_->setScaleY(v); }
    double width() const { return view_ ? view_->width() : 0; }
    double height() const { return view_ ? view_->height() : 0; }
    void setWidth(double v);
    void setHeight(double v);
    bool visible() const { return view_ && view_->visible(); }
    void setVisible(bool v);

    const Clip& view() const { return view_; }
    void setView(Clip v) { view_ = std::move(v); }
    // True lets the view and its children take the pointer; false stops both.
    void setEnable(bool enabled);

protected:
    Clip view_;
};

} // namespace velmora
