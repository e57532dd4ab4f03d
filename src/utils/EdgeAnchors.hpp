#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Rectangle.hpp"

namespace velmora {

// Keeps parts of a view laid out on the stage against the screen's edges, for a screen that
// shows more than the stage on two sides (see Stage::visibleArea): a part anchored to the left
// keeps its distance to the screen's left edge rather than the stage's, one anchored to the
// right likewise, and a part drawn across the stage's width (a bar's plain body) is stretched
// across the screen's. The parts' positions as designed are taken when they are added; on a
// screen that shows the stage alone, they are put back there.
class EdgeAnchors {
public:
    explicit EdgeAnchors(double stageWidth = 800) : stageWidth_(stageWidth) {}

    void toLeft(const std::shared_ptr<platform::DisplayObject>& part) { add(part, Kind::Left); }
    void toRight(const std::shared_ptr<platform::DisplayObject>& part) { add(part, Kind::Right); }
    void across(const std::shared_ptr<platform::DisplayObject>& part) { add(part, Kind::Across); }
    // Places every part for a screen showing `visible` (stage coordinates, the view at x = 0).
    void place(const platform::Rectangle& visible) const;

private:
    enum class Kind { Left, Right, Across };
    struct Part {
        std::weak_ptr<platform::DisplayObject> object;
        Kind kind;
        double x, scaleX;
    };
    void add(const std::shared_ptr<platform::DisplayObject>& part, Kind kind);

    double stageWidth_;
    std::vector<Part> parts_;
};

} // namespace velmora
