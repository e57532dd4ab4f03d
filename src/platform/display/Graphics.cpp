/*
 * Records drawing calls as a list of commands and turns that list, on first need, into passes that
 * cairo can fill or stroke. Bounds, hit tests, the hash and replay read those passes, so they
 * agree on what the drawing is. A change to the list goes through changed(), which drops the
 * passes, raises the revision and tells the owner through its callback. Finished passes are not
 * edited again, which is what lets several Graphics hold the same ones through a shared pointer.
 * Geometry questions are answered on one small cairo context kept for the purpose.
 */
#include "platform/display/Graphics.hpp"

#include <algorithm>
#include <cmath>

#include <cairo.h>

namespace platform {

namespace {

struct LineStyle {
    double thickness = -1; // < 0: no line
    uint32_t color = 0;
    double alpha = 1;
    bool pixelHinting = false;
    Graphics::Caps caps = Graphics::Caps::Round;
    Graphics::Joints joints = Graphics::Joints::Round;

    // Zero is active: only a negative thickness means no line, and width() then turns the zero
    // into one unit.
    bool active() const { return thickness >= 0; }
    bool operator==(const LineStyle&) const = default;
    // A thickness of 0 is a hairline; we draw it one unit wide.
    double width() const { return thickness > 0 ? thickness : 1; }
};

struct FillStyle {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    uint32_t color = 0;
    double alpha = 1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;
    std::vector<Graphics::Stop> stops;
    // The stop counts are compared before the loop, which indexes both lists with the same i and
    // would otherwise run past the shorter one.
    bool operator==(const FillStyle& o) const {
        if (kind != o.kind || color != o.color || alpha != o.alpha || x0 != o.x0 || y0 != o.y0 || x1 != o.x1 ||
            y1 != o.y1 || radius != o.radius || stops.size() != o.stops.size())
            return false;
        for (size_t i = 0; i < stops.size(); ++i)
            if (stops[i].ratio != o.stops[i].ratio || stops[i].color != o.stops[i].color ||
                stops[i].alpha != o.stops[i].alpha)
                return false;
        return true;
    }
};

// One element of a cairo-style path; curves are cubic.
struct PathEl {
    enum class Kind { Move, Line, Curve, Close } kind;
    // Move and Line use the first pair as their point; Curve holds two control points and then the
    // end point; Close uses none.
    double p[6];
    // Unused coordinates are zero, so comparing all six is exact.
    bool operator==(const PathEl& o) const {
        return kind == o.kind && std::equal(std::begin(p), std::end(p), std::begin(o.p));
    }
};

// Four cubic arcs approximate an ellipse within 0.03% of its radius.
constexpr double KAPPA = 0.5522847498307936;

void setRgba(cairo_t* cr, uint32_t color, double alpha) {
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                          (color & 0xFF) / 255.0, alpha);
}

void addStops(cairo_pattern_t* pat, const std::vector<Graphics::Stop>& stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(pat, std::clamp(s.ratio, 0.0, 1.0), ((s.color >> 16) & 0xFF) / 255.0,
                                          ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0, s.alpha);
}

cairo_line_cap_t capOf(Graphics::Caps c) {
    switch (c) {
    case Graphics::Caps::None: return CAIRO_LINE_CAP_BUTT;
    case Graphics::Caps::Square: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t joinOf(Graphics::Joints j) {
    switch (j) {
    case Graphics::Joints::Miter: return CAIRO_LINE_JOIN_MITER;
    case Graphics::Joints::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    default: return CAIRO_LINE_JOIN_ROUND;
    }
}

// Throw-away 1x1 context for bounds and hit tests (paths are geometry only; nothing is drawn).
cairo_t* scratch() {
    // Built on the first call and reused after that. Only the matrix and the path are reset here;
    // line settings and the fill rule stay from the last user, so a caller must set the ones its
    // question depends on.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    return cr;
}

} // namespace

// What p holds depends on the kind: one point for Move and Line, control and end for Curve, two
// controls and end for Cubic. The closed figures use shape instead.
struct Graphics::Command {
    enum class Kind { LineStyle, Fill, EndFill, Move, Line, Curve, Cubic, Shape } kind;
    explicit Command(Kind k) : kind(k) {}
    double p[6] = {0, 0, 0, 0, 0, 0};
    LineStyle line;
    FillStyle fill;
    std::vector<PathEl> shape; // a closed figure (circle, rect, polygon...)
};

// Commands interpreted once into passes drawn in order: each fill, then the lines drawn while it
// was open, so lines sit on top of their own fill and below later fills.
struct Graphics::Compiled {
    struct Pass {
        bool isFill;
        FillStyle fill;
        LineStyle line;
        std::vector<PathEl> path;
        bool operator==(const Pass&) const = default;
    };
    std::vector<Pass> passes;
    Rectangle bounds;
    // Equal hashes only suggest equal passes; sameDrawing() still compares them in full.
    uint64_t hash = 0;      // of the passes
    bool paintless = true; // every pass of alpha 0 (a hit area): nothing shows
};

namespace {

// Replaces the context's current path. With snap on, points are rounded in device space and mapped
// back, so the result depends on the matrix set at the time of the call and cannot be kept for
// another one.
void buildPath(cairo_t* cr, const std::vector<PathEl>& path, bool snap = false, double width = 1) {
    cairo_new_path(cr);
    // Pixel hinting puts anchors on pixel centres (odd widths) or edges (even widths) on the device.
    const bool odd = static_cast<long>(std::lround(width)) % 2 == 1;
    auto pt = [&](double x, double y, double& ox, double& oy) {
        ox = x; oy = y;
        if (!snap) return;
        cairo_user_to_device(cr, &ox, &oy);
        // With an identity matrix, x = 10.3 becomes 10.5 for a width of 1, so the line covers
        // exactly the pixel from 10 to 11. For a width of 2 it becomes 10, and the line covers 9
        // to 11.
        ox = odd ? std::floor(ox) + 0.5 : std::round(ox);
        oy = odd ? std::floor(oy) + 0.5 : std::round(oy);
        cairo_device_to_user(cr, &ox, &oy);
    };
    double a, b, c, d, e, f;
    for (const auto& el : path) {
        switch (el.kind) {
        case PathEl::Kind::Move: pt(el.p[0], el.p[1], a, b); cairo_move_to(cr, a, b); break;
        case PathEl::Kind::Line: pt(el.p[0], el.p[1], a, b); cairo_line_to(cr, a, b); break;
        case PathEl::Kind::Curve:
            pt(el.p[0], el.p[1], a, b); pt(el.p[2], el.p[3], c, d); pt(el.p[4], el.p[5], e, f);
            cairo_curve_to(cr, a, b, c, d, e, f);
            break;
        case PathEl::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

void applyLine(cairo_t* cr, const LineStyle& l) {
    cairo_set_line_width(cr, l.width());
    cairo_set_line_cap(cr, capOf(l.caps));
    cairo_set_line_join(cr, joinOf(l.joints));
    // A mitred corner whose point would be longer than 3 line widths is cut to a bevel, which
    // happens below an angle of about 39 degrees.
    cairo_set_miter_limit(cr, 3);
}

// A path of moves alone paints nothing. Leaving it out of the passes is what makes a Graphics that
// only moved its pen count as empty.
bool hasSegments(const std::vector<PathEl>& path) {
    return std::any_of(path.begin(), path.end(), [](const PathEl& e) { return e.kind != PathEl::Kind::Move; });
}

// Walks the commands keeping the pen, the open fill and the open line, and emits passes.
class Compiler {
public:
    explicit Compiler(Graphics::Compiled& out) : out_(out) {}

    void run(const Graphics::Command& c) {
        using K = Graphics::Command::Kind;
        switch (c.kind) {
        case K::LineStyle:
            // Must come before the new style is stored, because closeLine() files the segments
            // drawn so far under line_. The pen stays put, so the next segment goes on from the
            // same point in the new style.
            closeLine();
            line_ = c.line;
            break;
        case K::Fill:
            // Starting a fill ends the one before it. It also sends out lines drawn earlier, which
            // therefore lie below the new fill.
            closeFill();
            fill_ = c.fill;
            filling_ = true;
            break;
        case K::EndFill:
            closeFill();
            filling_ = false;
            break;
        case K::Move:
            penX_ = startX_ = c.p[0]; penY_ = startY_ = c.p[1];
            add({PathEl::Kind::Move, {penX_, penY_}});
            break;
        case K::Line:
            segment({PathEl::Kind::Line, {c.p[0], c.p[1]}}, c.p[0], c.p[1]);
            break;
        case K::Curve: {
            // Quadratic (control c, end p) as a cubic.
            const double x0 = penX_, y0 = penY_, cx = c.p[0], cy = c.p[1], x = c.p[2], y = c.p[3];
            // Raising the degree this way is exact: both controls lie two thirds of the way from
            // an end point to the quadratic control. From (0,0) with control (3,6) to (6,0), the
            // cubic controls are (2,4) and (4,4).
            segment({PathEl::Kind::Curve,
                     {x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                      y + 2.0 / 3 * (cy - y), x, y}},
                    x, y);
            break;
        }
        case K::Cubic:
            segment({PathEl::Kind::Curve, {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]}}, c.p[4], c.p[5]);
            break;
        case K::Shape:
            // A figure begins with its own Move, so it needs no starting point from the pen and
            // can join a path that is already under way.
            for (const auto& el : c.shape) {
                if (filling_) fillPath_.push_back(el);
                if (line_.active()) linePath_.push_back(el);
            }
            // The pen goes to the figure's first point, which is also where cairo's current point
            // lands after the closing element. After a circle at (50,50) of radius 10, a line
            // starts from (60,50).
            if (!c.shape.empty()) { penX_ = startX_ = c.shape[0].p[0]; penY_ = startY_ = c.shape[0].p[1]; }
            break;
        }
    }

    // Needed after the last command: it sends out a fill left open without endFill, and the lines
    // still waiting.
    void finish() { closeFill(); }

private:
    void add(const PathEl& el) {
        if (filling_) fillPath_.push_back(el);
        if (line_.active()) linePath_.push_back(el);
    }
    // A path that was just cleared has no current point, so it is first given a Move to where the
    // pen stands. The pen is updated last because that Move needs its old position.
    void segment(const PathEl& el, double x, double y) {
        if (filling_ && fillPath_.empty()) fillPath_.push_back({PathEl::Kind::Move, {penX_, penY_}});
        if (line_.active() && linePath_.empty()) linePath_.push_back({PathEl::Kind::Move, {penX_, penY_}});
        add(el);
        penX_ = x; penY_ = y;
    }
    void closeLine() {
        // The line waits in pendingLines_ instead of going straight out, since the fill it belongs
        // to may still be open and has to be painted first.
        if (line_.active() && hasSegments(linePath_))
            pendingLines_.push_back({false, {}, line_, std::move(linePath_)});
        // Clears what the move may have left behind as well as a path that held only moves.
        linePath_.clear();
    }
    // The order here sets the stacking: the line in progress joins the waiting ones, the fill goes
    // out, then the lines in the order they were drawn. A fill outlined in style A and then B
    // gives the passes fill, A, B.
    void closeFill() {
        closeLine();
        if (filling_ && hasSegments(fillPath_)) out_.passes.push_back({true, fill_, {}, std::move(fillPath_)});
        fillPath_.clear();
        for (auto& p : pendingLines_) out_.passes.push_back(std::move(p));
        pendingLines_.clear();
    }

    Graphics::Compiled& out_;
    LineStyle line_;
    FillStyle fill_;
    bool filling_ = false;
    double penX_ = 0, penY_ = 0, startX_ = 0, startY_ = 0;
    std::vector<PathEl> fillPath_, linePath_;
    std::vector<Graphics::Compiled::Pass> pendingLines_;
};

// FNV-1a over the values that decide what a pass draws.
class DrawingHasher {
public:
    void add(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of v, so it suits single numbers, flags and enums. A whole struct could
    // bring in padding bytes with no fixed value, which is why pass() feeds the fields one by one.
    // The result depends on the machine's byte order and type sizes.
    template <class T>
    void value(const T& v) { add(&v, sizeof v); }
    void pass(const Graphics::Compiled::Pass& p) {
        value(p.isFill);
        if (p.isFill) {
            const FillStyle& f = p.fill;
            value(f.kind); value(f.color); value(f.alpha);
            value(f.x0); value(f.y0); value(f.x1); value(f.y1); value(f.radius);
            for (const auto& s : f.stops) { value(s.ratio); value(s.color); value(s.alpha); }
        } else {
            const LineStyle& l = p.line;
            value(l.thickness); value(l.color); value(l.alpha); value(l.pixelHinting); value(l.caps); value(l.joints);
        }
        // The length goes in ahead of the elements, so paths of different lengths already differ
        // here.
        value(p.path.size());
        for (const auto& el : p.path) { value(el.kind); add(el.p, sizeof el.p); }
    }
    uint64_t result() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

// A fill is measured by its bare path, a line with its width, caps and joins: from (0,0) to
// (10,0), 2 wide and without caps, it gives x 0, y -1, width 10, height 2. Pixel hinting is left
// out because it depends on the device matrix, which is not known here.
Rectangle passExtents(const Graphics::Compiled::Pass& pass) {
    cairo_t* cr = scratch();
    buildPath(cr, pass.path);
    double x1, y1, x2, y2;
    if (pass.isFill) {
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    } else {
        applyLine(cr, pass.line);
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_new_path(cr);
    return {x1, y1, x2 - x1, y2 - y1};
}

} // namespace

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

// The copy shares the compiled passes and so need not build them again. The change callback is not
// copied, so changing the copy does not notify the owner of the original.
Graphics::Graphics(const Graphics& o) : cmds_(o.cmds_), compiled_(o.compiled_), revision_(o.revision_) {}

// Unlike the copy constructor, this raises its own revision instead of taking the other's, so
// someone who remembers the old number sees a change. The passes are built again when next asked
// for.
Graphics& Graphics::operator=(const Graphics& o) {
    if (this == &o) return *this;
    cmds_ = o.cmds_;
    // The change callback stays ours: it belongs to the object that owns this Graphics.
    changed();
    return *this;
}

void Graphics::push(Command c) {
    cmds_.push_back(std::move(c));
    changed();
}

// The passes are dropped before the callback runs, so a callback that asks for bounds gets the new
// ones. Only this object's hold is released; others sharing the passes keep them, but a reference
// from compiled() may dangle after this.
void Graphics::changed() {
    compiled_.reset();
    ++revision_;
    if (onChange_) onChange_();
}

void Graphics::clear() {
    // Clearing an empty list changes nothing, so the owner is not told and the revision stays.
    if (cmds_.empty()) return;
    cmds_.clear();
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, Caps caps, Joints joints) {
    Command c{Command::Kind::LineStyle};
    // A thickness that is NaN or infinite switches the line off. The mask keeps the low 24 bits of
    // the colour, so 0xFF112233 and 0x112233 record the same style and compare equal.
    c.line = {std::isfinite(thickness) ? thickness : -1, color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0),
              pixelHinting, caps, joints};
    push(std::move(c));
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Command c{Command::Kind::Fill};
    c.fill.color = color & 0xFFFFFF;
    c.fill.alpha = std::clamp(alpha, 0.0, 1.0);
    push(std::move(c));
}

void Graphics::beginGradientFill(double x0, double y0, double x1, double y1, std::vector<Stop> stops) {
    Command c{Command::Kind::Fill};
    c.fill.kind = FillStyle::Kind::Linear;
    c.fill.x0 = x0; c.fill.y0 = y0; c.fill.x1 = x1; c.fill.y1 = y1;
    c.fill.stops = std::move(stops);
    push(std::move(c));
}

void Graphics::beginRadialFill(double cx, double cy, double radius, std::vector<Stop> stops) {
    Command c{Command::Kind::Fill};
    c.fill.kind = FillStyle::Kind::Radial;
    // The centre shares the fields that hold a linear gradient's first point; x1 and y1 stay zero.
    c.fill.x0 = cx; c.fill.y0 = cy; c.fill.radius = radius;
    c.fill.stops = std::move(stops);
    push(std::move(c));
}

void Graphics::endFill() { push(Command{Command::Kind::EndFill}); }

void Graphics::moveTo(double x, double y) {
    Command c{Command::Kind::Move};
    c.p[0] = x; c.p[1] = y;
    push(std::move(c));
}

void Graphics::lineTo(double x, double y) {
    Command c{Command::Kind::Line};
    c.p[0] = x; c.p[1] = y;
    push(std::move(c));
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    Command c{Command::Kind::Curve};
    c.p[0] = cx; c.p[1] = cy; c.p[2] = x; c.p[3] = y;
    push(std::move(c));
}

void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Command c{Command::Kind::Cubic};
    // Same order as a Curve element of a path, so the compiler copies the six numbers across
    // unchanged.
    c.p[0] = c1x; c.p[1] = c1y; c.p[2] = c2x; c.p[3] = c2y; c.p[4] = x; c.p[5] = y;
    push(std::move(c));
}

namespace {

// Starts at the rightmost point and goes towards larger y first. With centre (0,0) and both radii
// 10, the first arc ends at (0,10) with controls (10,5.52) and (5.52,10).
std::vector<PathEl> ellipsePath(double cx, double cy, double rx, double ry) {
    const double kx = rx * KAPPA, ky = ry * KAPPA;
    return {
        {PathEl::Kind::Move, {cx + rx, cy}},
        {PathEl::Kind::Curve, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}},
        {PathEl::Kind::Curve, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}},
        {PathEl::Kind::Curve, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}},
        {PathEl::Kind::Curve, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}},
        {PathEl::Kind::Close, {}},
    };
}

} // namespace

void Graphics::drawCircle(double x, double y, double r) {
    Command c{Command::Kind::Shape};
    c.shape = ellipsePath(x, y, std::abs(r), std::abs(r));
    push(std::move(c));
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    Command c{Command::Kind::Shape};
    // Takes the surrounding box: x 10, y 20, w 40, h 30 gives centre (30,35) and radii 20 and 15.
    // A negative size still gives the right centre, as x 50 with w -40 also has its middle at 30.
    c.shape = ellipsePath(x + w / 2, y + h / 2, std::abs(w) / 2, std::abs(h) / 2);
    push(std::move(c));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Command c{Command::Kind::Shape};
    c.shape = {{PathEl::Kind::Move, {x, y}},         {PathEl::Kind::Line, {x + w, y}},
               {PathEl::Kind::Line, {x + w, y + h}}, {PathEl::Kind::Line, {x, y + h}},
               {PathEl::Kind::Close, {}}};
    push(std::move(c));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    // A negative ellipseH means the corners are as high as they are wide.
    if (ellipseH < 0) ellipseH = ellipseW;
    // ellipseW is the full width of the corner ellipse, so its half is the radius. The cap at half
    // the side keeps opposite corners from overlapping: an ellipseW of 20 gives 10 on a side of
    // 100, but 6 on a side of 12.
    const double rx = std::clamp(ellipseW / 2, 0.0, std::abs(w) / 2);
    const double ry = std::clamp(ellipseH / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    // The path below takes x and y as the smaller edges, so a negative size is turned round first:
    // x 10 with w -4 becomes x 6 with w 4.
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    // Distance from the box corner to a control point, measured along the edge: about 4.48 for a
    // radius of 10.
    const double kx = rx * (1 - KAPPA), ky = ry * (1 - KAPPA);
    const double r = x + w, b = y + h;
    Command c{Command::Kind::Shape};
    c.shape = {
        {PathEl::Kind::Move, {x + rx, y}},
        {PathEl::Kind::Line, {r - rx, y}},
        {PathEl::Kind::Curve, {r - kx, y, r, y + ky, r, y + ry}},
        {PathEl::Kind::Line, {r, b - ry}},
        {PathEl::Kind::Curve, {r, b - ky, r - kx, b, r - rx, b}},
        {PathEl::Kind::Line, {x + rx, b}},
        {PathEl::Kind::Curve, {x + kx, b, x, b - ky, x, b - ry}},
        {PathEl::Kind::Line, {x, y + ry}},
        {PathEl::Kind::Curve, {x, y + ky, x + kx, y, x + rx, y}},
        {PathEl::Kind::Close, {}},
    };
    push(std::move(c));
}

void Graphics::drawPolygon(const std::vector<Point>& pts) {
    // Returns before pts[0] is read, and without recording a command or reporting a change.
    if (pts.empty()) return;
    Command c{Command::Kind::Shape};
    c.shape.push_back({PathEl::Kind::Move, {pts[0].x, pts[0].y}});
    for (size_t i = 1; i < pts.size(); ++i) c.shape.push_back({PathEl::Kind::Line, {pts[i].x, pts[i].y}});
    c.shape.push_back({PathEl::Kind::Close, {}});
    push(std::move(c));
}

// Looks at passes, not commands, so styles and moves without a segment still count as empty.
bool Graphics::empty() const { return compiled().passes.empty(); }

size_t Graphics::drawingNumbers() const {
    size_t n = 0;
    // A rough size taken from the commands alone, without compiling: a lineTo counts 4, and a
    // circle with its 6 path elements counts 16.
    for (const Command& c : cmds_) n += 4 + 2 * c.shape.size();
    return n;
}

bool Graphics::paintsNothing() const { return compiled().paintless; }

// Builds the passes on the first call after a change and keeps them. The reference holds only
// until the next change or shareDrawing().
const Graphics::Compiled& Graphics::compiled() const {
    if (compiled_) return *compiled_;
    auto out = std::make_shared<Compiled>();
    Compiler compiler(*out);
    for (const auto& c : cmds_) compiler.run(c);
    compiler.finish();
    DrawingHasher hasher;
    for (const auto& pass : out->passes) {
        out->bounds = out->bounds.unite(passExtents(pass));
        hasher.pass(pass);
    }
    out->hash = hasher.result();
    // An empty drawing counts as paintless, and so does a gradient without stops. Writing the test
    // as not greater than zero also takes in an alpha that is NaN.
    out->paintless = std::all_of(out->passes.begin(), out->passes.end(), [](const Compiled::Pass& pass) {
        if (!pass.isFill) return !(pass.line.alpha > 0);
        if (pass.fill.kind == FillStyle::Kind::Solid) return !(pass.fill.alpha > 0);
        return std::all_of(pass.fill.stops.begin(), pass.fill.stops.end(),
                           [](const Stop& stop) { return !(stop.alpha > 0); });
    });
    compiled_ = std::move(out);
    return *compiled_;
}

// Hands out a share of the passes, so the caller's copy outlives later changes to this Graphics.
std::shared_ptr<const Graphics::Compiled> Graphics::drawing() const {
    compiled();
    return compiled_;
}

uint64_t Graphics::drawingHash() const { return compiled().hash; }

bool Graphics::sameDrawing(const Compiled& a, const Compiled& b) {
    // The hash turns away most different drawings cheaply; the full comparison then makes sure
    // that a chance match of hashes is not taken for equality.
    return &a == &b || (a.hash == b.hash && a.passes == b.passes);
}

// Swaps this object's passes for an equal set held elsewhere, so one copy can serve both. The
// revision and callback are left alone because the looks stay the same. After the swap, own may
// refer to freed passes and must not be read.
bool Graphics::shareDrawing(const std::shared_ptr<const Compiled>& other) const {
    if (!other) return false;
    const Compiled& own = compiled();
    if (&own == other.get()) return true;
    if (!sameDrawing(own, *other)) return false;
    compiled_ = other;
    return true;
}

Rectangle Graphics::bounds() const { return compiled().bounds; }

// Alpha plays no part, so a fully transparent drawing can still be hit, as a hit area needs. The
// bounds check spares the path work for points well outside.
bool Graphics::hitTest(double x, double y) const {
    const Compiled& c = compiled();
    if (c.passes.empty()) return false;
    const Rectangle& b = c.bounds;
    if (x < b.x || x > b.right() || y < b.y || y > b.bottom()) return false;
    cairo_t* cr = scratch();
    bool hit = false;
    for (const auto& pass : c.passes) {
        buildPath(cr, pass.path);
        if (pass.isFill) {
            // The same rule as in replay(), so a hole that shows is also a hole for the pointer.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            hit = cairo_in_fill(cr, x, y);
        } else {
            applyLine(cr, pass.line);
            hit = cairo_in_stroke(cr, x, y);
        }
        if (hit) break;
    }
    cairo_new_path(cr);
    return hit;
}

void Graphics::replay(cairo_t* cr) const {
    const Compiled& c = compiled();
    if (c.passes.empty()) return;
    // Brings back the caller's source, line settings and fill rule at the end. The current path is
    // not part of what cairo saves, so a path the caller had begun is lost.
    cairo_save(cr);
    for (const auto& pass : c.passes) {
        if (pass.isFill) {
            buildPath(cr, pass.path);
            // Where figures of one fill overlap an even number of times nothing is painted: a
            // circle drawn inside a rectangle in the same fill cuts a hole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            const FillStyle& f = pass.fill;
            cairo_pattern_t* pat = nullptr;
            if (f.kind == FillStyle::Kind::Linear) {
                pat = cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1);
            } else if (f.kind == FillStyle::Kind::Radial) {
                // The inner circle has radius 0, so ratio 0 lies at the centre and ratio 1 on the
                // given radius. Past it cairo goes on with the last colour.
                pat = cairo_pattern_create_radial(f.x0, f.y0, 0, f.x0, f.y0, std::abs(f.radius));
            }
            if (pat) {
                addStops(pat, f.stops);
                cairo_set_source(cr, pat);
                // The context took its own reference when the source was set, so ours can be
                // dropped before the fill.
                cairo_pattern_destroy(pat);
            } else {
                setRgba(cr, f.color, f.alpha);
            }
            cairo_fill(cr);
        } else {
            // Only lines are snapped to pixels; fills keep their exact edges.
            buildPath(cr, pass.path, pass.line.pixelHinting, pass.line.width());
            applyLine(cr, pass.line);
            setRgba(cr, pass.line.color, pass.line.alpha);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace platform
