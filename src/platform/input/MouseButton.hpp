#pragma once

namespace platform {

// The buttons of a mouse. A finger on a touch screen is the left button.
enum class MouseButton { Left, Middle, Right };

} // namespace platform
