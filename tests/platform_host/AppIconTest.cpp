/*
 * Checks the drawing of a square application icon from a symbol looked up in a class space, and
 * its conversion to a window system surface. The tests register small vector shapes under the
 * icon's symbol name, draw them at a given size and probe single pixels or painted rows. The
 * results show that placement comes from the symbol's painted bounds, and that a lookup or drawing
 * that yields nothing gives no icon.
 */
#include <SDL_surface.h>
#include <gtest/gtest.h>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "platform/host/AppIcon.hpp"
#include "platform/loader/ClassSpace.hpp"

using namespace platform;

namespace {

// A symbol drawn away from its origin and wider than tall: 60 x 30 at (200, 50).
ClassSpace spaceWithBar() {
    ClassSpace space;
    // Registers a factory rather than a finished shape, so the bar is built when the symbol is
    // created.
    space.registerClass(AppIcon::kSymbol, [] {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0xCC2200);
        s->graphics().drawRect(200, 50, 60, 30);
        return s;
    });
    return space;
}

// The rows of the picture where any pixel is not transparent.
std::pair<int, int> paintedRows(const BitmapData& b) {
    int first = -1, last = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) >> 24) {
                // Rows are visited from top to bottom, so the first hit fixes the upper edge and
                // each later hit moves the lower one. A fully transparent picture leaves both at
                // -1.
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

TEST(AppIcon, FitsTheSymbolCentredInTheSquare) {
    const ClassSpace space = spaceWithBar();
    for (int size : {48, 256}) {
        SCOPED_TRACE(size);
        auto icon = AppIcon::draw(space, size);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        EXPECT_EQ(icon->getPixel32(size / 2, size / 2), 0xFFCC2200u) << "the symbol is in the middle";
        EXPECT_EQ(icon->getPixel32(0, 0) >> 24, 0u) << "the ground is transparent";
        EXPECT_EQ(icon->getPixel32(0, size / 2) >> 24, 0u) << "a margin on the side";
        // The probe lies a tenth of the way in: x is 4 at size 48 and 25 at size 256. The bar must
        // already have begun there.
        EXPECT_NE(icon->getPixel32(size / 10, size / 2) >> 24, 0u) << "the long side nearly fills the square";
        // Twice as wide as tall: a band of half the square's height, centred.
        auto [first, last] = paintedRows(*icon);
        // For size 256 this expects 64 + 5.12 = 69.12, so first rows 68 to 71 pass. The second
        // term allows for the margin, which makes the band slightly less than half the height.
        EXPECT_NEAR(first, size / 4.0 + size * 0.02, 2);
        EXPECT_NEAR(size - 1 - last, first, 1) << "as much room above as below";
    }
}

TEST(AppIcon, AWindowIconSurfaceHasStraightAlpha) {
    ClassSpace space;
    space.registerClass(AppIcon::kSymbol, [] {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0xFFFFFF, 0.5);
        s->graphics().drawRect(0, 0, 10, 10);
        return s;
    });
    auto icon = AppIcon::draw(space, 16);
    ASSERT_TRUE(icon);
    SDL_Surface* surface = AppIcon::toSurface(*icon);
    ASSERT_TRUE(surface);
    // The pitch is in bytes, so the offset to row 8 is added to a byte pointer before the cast to
    // whole pixels. Row 8 and column 8 lie in the middle of the 16-pixel icon.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + 8 * surface->pitch);
    const uint32_t mid = row[8];
    // The caller owns the surface. The pixel was copied out first because its memory goes away
    // here.
    SDL_FreeSurface(surface);
    EXPECT_NEAR(int(mid >> 24), 128, 2);
    // Half of 255 is about 128 for the alpha. Colour multiplied by alpha would also be near 128
    // here, while straight alpha keeps it near 255.
    EXPECT_GE(int(mid & 0xFF), 250) << "white at half opacity stays white, not grey";
}

TEST(AppIcon, NothingWithoutTheSymbol) {
    ClassSpace empty;
    EXPECT_FALSE(AppIcon::draw(empty, 64));
    ClassSpace blank;
    // The symbol exists but has no graphics, so it has no extent to scale into the square.
    blank.registerClass(AppIcon::kSymbol, [] { return std::make_shared<Shape>(); });
    EXPECT_FALSE(AppIcon::draw(blank, 64)) << "a symbol that draws nothing gives no icon";
}

} // namespace
