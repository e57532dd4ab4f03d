#include "platform/display/Sprite.hpp"

#include "platform/display/Stage.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

// The graphics is a member, so it can't outlive this object: capturing `this` is safe (a copy
// of a Graphics does not take the callback).
Sprite::Sprite() { graphics_.setOnChange([this] { invalidate(); }); }

void Sprite::renderContent(cairo_t* cr) const { graphics_.replay(cr); }

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    Stage* s = stage();
    auto me = sharedAs<Sprite>();
    if (!s || !me) return;
    s->input().beginDrag(me, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stage()) s->input().endDrag(this);
}

} // namespace platform
