#pragma once
#include <array>

namespace platform {
class DisplayObject;
}

namespace velmora {

// Shows a display object in shades of grey (its alpha unchanged).
class GrayFilter {
public:
    // Rows red, green, blue, alpha; columns red, green, blue, alpha, offset.
    static constexpr std::array<double, 20> MATRIX = {
        0.3086, 0.6094, 0.082, 0, 0,
        0.3086, 0.6094, 0.082, 0, 0,
        0.3086, 0.6094, 0.082, 0, 0,
        0,      0,      0,     1, 0,
    };

    // Replaces the object's whole filter list by the grey colour matrix.
    static void set(platform::DisplayObject& object);
    // Removes all of the object's filters.
    static void reset(platform::DisplayObject& object);
};

} // namespace velmora
