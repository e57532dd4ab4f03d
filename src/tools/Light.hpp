#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "component/Component.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/DisplayObject.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

// A lightning bolt: `num` strands drawn from one point to another, each a polyline whose inner
// points jitter a little to either side, redrawn every 30 ms for 100 ms so that the strands
// flicker independently. The view is an empty container holding one vector surface per strand;
// it is laid on the field at the origin, so the end points are field coordinates.
class Light : public Component {
public:
    explicit Light(int num = 2);

    int num;
    std::vector<std::shared_ptr<platform::Shape>> lightArr;
    double minDistance = 10;
    double thickness = 1.5;
    double lineAlpha = 0.9;
    uint32_t lineColor = 0xFFFFFF;
    Vector2D from;
    Vector2D to;
    Vector2D segmentV2;
    int step = 0;

    // Draws a bolt from `start` to `end` for 100 ms (a new bolt replaces the one shown).
    void drawLight(const Vector2D& start, const Vector2D& end, double thickness = 1, uint32_t color = 0xFFFFFF,
                   double alpha = 1, platform::FilterList filters = {});
    // Stops the redrawing and erases every strand.
    void clear();
    // Stops both timers, forgets the strands and takes the view off its layer.
    void destroy() override;

    // One redraw of every strand.
    void lighting();

private:
    void drawStrand(platform::Graphics& g);
};

} // namespace velmora
