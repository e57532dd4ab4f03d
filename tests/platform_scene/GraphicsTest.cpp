/*
 * Checks recorded vector drawing: its bounds, hit testing, replay into a cairo context and change
 * notification. Bounds and hit tests query a Graphics directly, while replay tests record
 * commands, play them into a small Canvas and read pixels back. Solid areas are compared exactly;
 * gradients and smeared edges are held to thresholds. The change tests count callbacks and compare
 * revisions, on a bare Graphics and through a Shape.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/display/Graphics.hpp"
#include "platform/display/Shape.hpp"

using platform::Graphics;
using platform::Rectangle;

namespace {

// A small ARGB canvas to replay into and read pixels back from.
struct Canvas {
    // Must stay declared before cr: members are initialised in declaration order, and the context
    // is created from this surface.
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Premultiplied 0xAARRGGBB.
    uint32_t at(int x, int y) {
        // Cairo may still hold pending drawing, so it has to be flushed before the pixel memory is
        // read directly.
        cairo_surface_flush(surface);
        // The stride is in bytes and can be larger than four times the width, so the row is found
        // in bytes and only then read as 32-bit pixels.
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

void expectRect(const Rectangle& r, double x, double y, double w, double h, double tol = 1e-6) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

} // namespace

TEST(GraphicsBounds, FillsAndStrokesOfEachFigure) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        Rectangle expected;
    };
    // Worked numbers: a width of 4 adds 2 on each side, so the 20 wide square at 10 becomes 24
    // wide at 8. The round caps of the 6 wide line reach 3 past both ends, giving -3 to 103. The
    // curve's control point is at y 100, but its middle only reaches 0.5 * 100 = 50, so the bounds
    // must follow the curve and not the control point.
    const std::vector<Case> cases = {
        {"rect", [](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(10, 20, 30, 40); }, {10, 20, 30, 40}},
        {"circle", [](Graphics& g) { g.beginFill(0xFF0000); g.drawCircle(50, 50, 10); }, {40, 40, 20, 20}},
        {"ellipse (top-left, size)", [](Graphics& g) { g.beginFill(0); g.drawEllipse(0, 0, 40, 20); }, {0, 0, 40, 20}},
        {"round rect", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(5, 5, 50, 30, 10); }, {5, 5, 50, 30}},
        {"polygon", [](Graphics& g) { g.beginFill(0); g.drawPolygon({{0, 0}, {20, 10}, {5, 30}}); }, {0, 0, 20, 30}},
        {"stroked rect adds half the width each side",
         [](Graphics& g) { g.lineStyle(4, 0, 1, false, Graphics::Caps::None, Graphics::Joints::Miter); g.drawRect(10, 10, 20, 20); },
         {8, 8, 24, 24}},
        {"round-capped line",
         [](Graphics& g) { g.lineStyle(6); g.moveTo(0, 0); g.lineTo(100, 0); },
         {-3, -3, 106, 6}},
        {"quadratic curve stays inside its hull",
         [](Graphics& g) { g.beginFill(0); g.moveTo(0, 0); g.curveTo(50, 100, 100, 0); g.lineTo(0, 0); },
         {0, 0, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, because bounds grow with everything drawn and would carry
        // over.
        Graphics g;
        c.draw(g);
        expectRect(g.bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, 0.05);
    }
}

TEST(GraphicsBounds, EmptyAndClearedHaveNothing) {
    Graphics g;
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 10, 10);
    EXPECT_FALSE(g.empty());
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
    EXPECT_FALSE(g.hitTest(5, 5));
}

TEST(GraphicsHitTest, FillGeometryStrokesAndHoles) {
    Graphics g;
    g.beginFill(0x00FF00, 0); // invisible, still takes the pointer
    g.drawCircle(50, 50, 20);
    g.endFill();
    // A width of 4 centred on x 100 covers 98 to 102, which is why 101.5 hits below and 103
    // misses.
    g.lineStyle(4, 0x0000FF);
    g.moveTo(100, 0);
    g.lineTo(100, 100);
    Graphics donut;
    donut.beginFill(0);
    donut.drawCircle(0, 0, 20);
    // Both circles belong to one fill. A point at distance 15 is inside one outline, an odd count,
    // and is filled; the centre is inside two and is not. The fill is left open here, and hit
    // testing still counts it.
    donut.drawCircle(0, 0, 10);

    struct Case { const Graphics* g; double x, y; bool hit; const char* what; };
    const Case cases[] = {
        {&g, 50, 50, true, "centre of an alpha-0 fill"},
        {&g, 65, 50, true, "inside the circle near its edge"},
        {&g, 34, 34, false, "inside the bounds, outside the circle"},
        {&g, 101.5, 50, true, "on the stroke"},
        {&g, 103, 50, false, "past the stroke's half width"},
        {&donut, 15, 0, true, "in the ring"},
        {&donut, 0, 0, false, "in the hole (even-odd)"},
    };
    // The point 34, 34 lies in the box from 30 to 70, but is about 22.6 from the centre, beyond
    // the radius of 20, so a test of the bounds alone would fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.g->hitTest(c.x, c.y), c.hit);
    }
}

TEST(GraphicsReplay, DrawsFillThenItsLineOnTop) {
    Graphics g;
    g.lineStyle(2, 0x0000FF);
    g.beginFill(0xFF0000);
    g.drawRect(2, 2, 16, 16);
    g.endFill();
    Canvas canvas(20, 20);
    g.replay(canvas.cr);
    EXPECT_EQ(canvas.at(10, 10), 0xFFFF0000u); // fill
    // The 2 wide line is centred on y 2 and covers 1 to 3, so all of pixel row 2 is line. The mask
    // keeps alpha and blue; the red fill on top would leave blue at 0.
    EXPECT_EQ(canvas.at(10, 2) & 0xFF0000FFu, 0xFF0000FFu); // line over the fill's edge
    EXPECT_EQ(canvas.at(0, 10), 0u); // outside
}

TEST(GraphicsReplay, AlphaZeroFillDrawsNothingAndGradientsBlend) {
    Graphics g;
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(0, 0, 10, 10);
    // Replaces the open fill without an endFill, so the first rectangle keeps its invisible fill
    // and only the second gets the gradient.
    g.beginGradientFill(0, 0, 100, 0, {{0, 0x000000, 1}, {1, 0xFFFFFF, 1}});
    g.drawRect(0, 10, 100, 10);
    Canvas canvas(100, 20);
    g.replay(canvas.cr);
    EXPECT_EQ(canvas.at(5, 5), 0u);
    // Pixel 2 has its centre 2.5% along the gradient, about 6 of 255, and pixel 97 is at 97.5%,
    // about 249; both lie well inside the limits below.
    const uint32_t left = canvas.at(2, 15), right = canvas.at(97, 15);
    EXPECT_LT(left & 0xFF, 0x20u);
    EXPECT_GT(right & 0xFF, 0xE0u);
}

TEST(GraphicsChange, OwnerHearsChangesButACopyDoesNotCallIt) {
    int calls = 0;
    Graphics g;
    g.setOnChange([&] { ++calls; });
    g.beginFill(0);
    g.drawRect(0, 0, 1, 1);
    // One call for each command: the fill and the rectangle.
    EXPECT_EQ(calls, 2);
    const uint64_t before = g.revision();

    Graphics copy(g);
    // No new beginFill is needed, so the copy has also taken over the fill that was open in g. The
    // hit at 0, 4 below depends on that.
    copy.drawCircle(0, 0, 5);
    EXPECT_EQ(calls, 2) << "a copy must not call the original owner";
    EXPECT_EQ(g.revision(), before);
    EXPECT_TRUE(copy.hitTest(0, 4));

    g = copy; // assignment takes the drawing and keeps g's own owner callback
    EXPECT_EQ(calls, 3);
    // The counter must move past its old value, or a reader comparing revisions would keep the old
    // drawing.
    EXPECT_GT(g.revision(), before);
    EXPECT_TRUE(g.hitTest(0, 4));
}

TEST(GraphicsChange, ShapeInvalidatesOnDrawing) {
    auto shape = std::make_shared<platform::Shape>();
    const uint64_t r0 = shape->revision();
    shape->graphics().beginFill(0);
    EXPECT_NE(shape->revision(), r0);
    shape->graphics().drawRect(0, 0, 10, 5);
    EXPECT_DOUBLE_EQ(shape->width(), 10);
    EXPECT_TRUE(shape->hitContent(5, 2));
}

TEST(GraphicsReplay, LinesDrawnBeforeAFillLieUnderIt) {
    Graphics g;
    g.lineStyle(4, 0x0000FF);
    g.moveTo(0, 10);
    g.lineTo(20, 10);
    // Ends the line style. Otherwise the rectangle would get a 4 wide outline around x 8 and 12,
    // covering 6 to 14, and the pixel at 10 would come out blue.
    g.lineStyle();
    g.beginFill(0xFF0000);
    g.drawRect(8, 0, 4, 20);
    g.endFill();
    Canvas canvas(20, 20);
    g.replay(canvas.cr);
    EXPECT_EQ(canvas.at(10, 10), 0xFFFF0000u) << "the later fill covers the earlier line";
    EXPECT_EQ(canvas.at(2, 10), 0xFF0000FFu);
}

TEST(GraphicsReplay, RadialFillFadesFromTheCentre) {
    Graphics g;
    g.beginRadialFill(10, 10, 10, {{0, 0xFFFFFF, 1}, {1, 0xFFFFFF, 0}});
    g.drawCircle(10, 10, 10);
    Canvas canvas(20, 20);
    g.replay(canvas.cr);
    EXPECT_GT(canvas.at(10, 10) >> 24, 0xE0u); // the pixel centre is 0.7 from the middle
    // This pixel's centre is about 8.5 from the middle, so some 15% of the alpha is left, near
    // 0x26.
    EXPECT_LT(canvas.at(18, 10) >> 24, 0x40u);
}

TEST(GraphicsReplay, PixelHintingPutsAHairlineOnOnePixelColumn) {
    auto columnAlphas = [](bool hinting) {
        Graphics g;
        g.lineStyle(1, 0x000000, 1, hinting, Graphics::Caps::None);
        g.moveTo(5, 0); // on a pixel edge: unhinted, it smears over two columns
        g.lineTo(5, 10);
        Canvas canvas(10, 10);
        g.replay(canvas.cr);
        // The two columns that meet at x 5. Unhinted, the line covers 4.5 to 5.5 and gives each
        // about half its alpha. Hinted, one is full and the other empty, and the checks do not say
        // which.
        return std::make_pair(canvas.at(4, 5) >> 24, canvas.at(5, 5) >> 24);
    };
    const auto plain = columnAlphas(false);
    EXPECT_LT(plain.first, 0xC0u);
    EXPECT_LT(plain.second, 0xC0u);
    const auto hinted = columnAlphas(true);
    EXPECT_EQ(std::max(hinted.first, hinted.second), 0xFFu);
    EXPECT_EQ(std::min(hinted.first, hinted.second), 0u);
}
