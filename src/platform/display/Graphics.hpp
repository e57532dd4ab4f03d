#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/geom/Rectangle.hpp"

typedef struct _cairo cairo_t;

namespace platform {

// A recorded list of vector drawing commands, replayed with cairo. Fills are closed at the next
// fill change or at the end; lines follow the current line style. Colours are 0xRRGGBB.
// Fills use the even-odd rule, so a shape drawn inside another in the same fill cuts a hole.
// A copy takes the commands but not the change callback (that belongs to the original's owner).
class Graphics {
public:
    enum class Caps { None, Round, Square };
    enum class Joints { Miter, Round, Bevel };

    void clear();
    // thickness < 0 (the default state) means no line.
    void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1, bool pixelHinting = false,
                   Caps caps = Caps::Round, Joints joints = Joints::Round);
    void beginFill(uint32_t color, double alpha = 1);
    // Linear gradient from (x0,y0) to (x1,y1), stops as (ratio 0..1, colour, alpha).
    struct Stop { double ratio; uint32_t color; double alpha; };
    void beginGradientFill(double x0, double y0, double x1, double y1, std::vector<Stop> stops);
    void beginRadialFill(double cx, double cy, double radius, std::vector<Stop> stops);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y); // quadratic
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawPolygon(const std::vector<Point>& pts); // closed

    bool empty() const;
    // How much it records, counted as a library file's drawing is: 4 a command, and 2 a point
    // of a closed figure beyond that.
    size_t drawingNumbers() const;
    // Whether nothing it draws shows: empty, or every fill and line of alpha 0 (a hit area).
    bool paintsNothing() const;
    // Bounds of everything drawn, strokes included.
    Rectangle bounds() const;
    // Whether the point lies inside a filled area (an alpha-0 fill counts) or on a stroke.
    bool hitTest(double x, double y) const;
    void replay(cairo_t* cr) const;

    // Bumped on every change; owners use it to invalidate themselves.
    uint64_t revision() const { return revision_; }

    struct Command; // internal
    struct Compiled; // internal: commands turned into fill and stroke passes
    // What replay draws, frozen: shared with copies of this Graphics until either changes, and
    // kept by the renderer's rasters to tell whether other graphics draw the same.
    std::shared_ptr<const Compiled> drawing() const;
    // Equal for graphics that draw the same (whatever object they belong to).
    uint64_t drawingHash() const;
    // Whether two drawings put exactly the same paint in the same places.
    static bool sameDrawing(const Compiled& a, const Compiled& b);
    // Whether this draws `other`; if so, takes it as its own drawing (nothing changes but
    // memory), so that the next comparison with it is immediate.
    bool shareDrawing(const std::shared_ptr<const Compiled>& other) const;
    // Called after every change.
    void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

    ~Graphics();
    Graphics();
    Graphics(const Graphics&);
    Graphics& operator=(const Graphics&);

private:
    void push(Command c);
    void changed();
    const Compiled& compiled() const;
    std::vector<Command> cmds_;
    mutable std::shared_ptr<const Compiled> compiled_; // rebuilt lazily after a change
    uint64_t revision_ = 0;
    std::function<void()> onChange_;
};

} // namespace platform
