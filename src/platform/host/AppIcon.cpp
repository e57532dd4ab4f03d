/*
 * Renders a library symbol into a square bitmap and converts such a bitmap to an SDL surface,
 * copying it pixel by pixel.
 */
#include "platform/host/AppIcon.hpp"

#include <SDL_surface.h>

#include <algorithm>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/loader/ClassSpace.hpp"

namespace platform {

namespace {
constexpr double kMargin = 0.04; // of the side, on each side
} // namespace

std::unique_ptr<BitmapData> AppIcon::draw(const ClassSpace& space, int size) {
    auto symbol = space.createAs<DisplayObject>(kSymbol);
    if (!symbol || size < 1) return nullptr;
    const Rectangle bounds = symbol->getBounds(symbol.get());
    if (bounds.width <= 0 || bounds.height <= 0) return nullptr;
    // Size 100 leaves 92 pixels; dividing by the longer side keeps the proportions and fits both
    // directions.
    const double room = size * (1 - 2 * kMargin);
    const double scale = room / std::max(bounds.width, bounds.height);
    Matrix m;
    // The order matters: the centre of the bounds goes to the origin first, so scaling leaves it
    // there and the last step puts it mid-square.
    m.translate(-(bounds.x + bounds.width / 2), -(bounds.y + bounds.height / 2));
    m.scale(scale, scale);
    m.translate(size / 2.0, size / 2.0);
    auto picture = std::make_unique<BitmapData>(size, size, true);
    picture->draw(*symbol, m);
    return picture;
}

SDL_Surface* AppIcon::toSurface(const BitmapData& picture) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are stepped by pitch, in bytes, since SDL may pad them beyond width * 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < picture.width(); ++x) row[x] = picture.getPixel32(x, y);
    }
    return surface;
}

} // namespace platform
