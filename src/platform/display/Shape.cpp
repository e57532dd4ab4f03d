#include "platform/display/Shape.hpp"

namespace platform {

// The graphics is a member, so it can't outlive this object: capturing `this` is safe (a copy
// of a Graphics does not take the callback).
Shape::Shape() { graphics_.setOnChange([this] { invalidate(); }); }

void Shape::renderContent(cairo_t* cr) const { graphics_.replay(cr); }

} // namespace platform
