#pragma once
#include <cstdint>

#include "platform/display/Shape.hpp"

namespace velmora {

// A shape that draws one filled rectangle: the background of modal pop-ups. Its fill takes
// pointer input even at alpha 0.
class Layer : public platform::Shape {
public:
    explicit Layer(double x = 0, double y = 0, double width = 0, double height = 0, double corner = 0,
                   double alpha = 0, uint32_t color = 0, bool clip = false);

    // Redraws a plain rectangle from (0, 0) of the new size in the kept colour and alpha.
    void resize(double width, double height);
    void move(double x, double y);

    uint32_t color = 0;
    double alphaA = 0;
    bool clip = false;
};

} // namespace velmora
