#include "platform/host/SurfacePresenter.hpp"

#include <SDL.h>
#include <cairo.h>

#include "platform/display/BitmapData.hpp"

namespace platform {

namespace {

// The picture's pixels as an SDL surface, without a copy: cairo's ARGB32 is SDL's ARGB8888 in
// memory, and the picture is opaque where it is shown.
SDL_Surface* wrap(const BitmapData& picture) {
    cairo_surface_t* s = picture.surface();
    cairo_surface_flush(s);
    SDL_Surface* wrapped = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(s), picture.width(), picture.height(), 32, cairo_image_surface_get_stride(s),
        SDL_PIXELFORMAT_ARGB8888);
    if (wrapped) SDL_SetSurfaceBlendMode(wrapped, SDL_BLENDMODE_NONE);
    return wrapped;
}

// Whether a surface's pixels are laid out as cairo's ARGB32: 32 bits, red, green and blue
// where cairo keeps them (in the machine's own order, as both describe them). The top byte may
// be unused (the X server ignores it), the picture is opaque where it is shown.
bool cairoLayout(const SDL_Surface& s) {
    const SDL_PixelFormat& f = *s.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 && f.Bmask == 0x000000FF &&
           (f.Amask == 0 || f.Amask == 0xFF000000) && s.pitch % 4 == 0 && !SDL_MUSTLOCK(&s);
}

} // namespace

std::optional<SurfacePresenter::Pixels> SurfacePresenter::windowPixels(const StageView& view) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen || !screen->pixels || !cairoLayout(*screen)) return std::nullopt;
    const StageView::PixelRect& area = view.pictureArea();
    const StageView::Size picture = view.pictureSize();
    const bool wholeAtOneToOne = area.x == 0 && area.y == 0 && area.width == screen->w && area.height == screen->h &&
                                 picture.width == screen->w && picture.height == screen->h;
    if (!wholeAtOneToOne) return std::nullopt;
    return Pixels{static_cast<unsigned char*>(screen->pixels), screen->w, screen->h, screen->pitch};
}

bool SurfacePresenter::push(const std::vector<PixelRect>& changed, bool whole) {
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (changed.empty()) return true;
    std::vector<SDL_Rect> pushed;
    pushed.reserve(changed.size());
    for (const PixelRect& r : changed) pushed.push_back({r.x, r.y, r.w, r.h});
    return SDL_UpdateWindowSurfaceRects(window_, pushed.data(), int(pushed.size())) == 0;
}

SurfacePresenter::SurfacePresenter(SDL_Window* window, unsigned backdropColour)
    : window_(window), backdrop_(backdropColour) {}

bool SurfacePresenter::show(const BitmapData& picture, const StageView& view, const std::vector<PixelRect>& changed,
                            bool whole) {
    if (picture.borrowed()) {
        // Drawn into the window's own pixels (see windowPixels): they only need pushing. Pixels
        // of a surface the window has replaced since are never read.
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen || screen->pixels != cairo_image_surface_get_data(picture.surface())) return false;
        cairo_surface_flush(picture.surface());
        return push(changed, whole);
    }
    const StageView::PixelRect& area = view.pictureArea();
    const bool oneToOne = area.width == picture.width() && area.height == picture.height();
    if (whole || !oneToOne) return showWhole(picture, view);
    if (changed.empty()) return true;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    SDL_Surface* source = screen ? wrap(picture) : nullptr;
    if (!source) return false;
    std::vector<SDL_Rect> pushed;
    pushed.reserve(changed.size());
    for (const PixelRect& r : changed) {
        SDL_Rect from{r.x, r.y, r.w, r.h};
        SDL_Rect to{r.x + area.x, r.y + area.y, r.w, r.h};
        SDL_BlitSurface(source, &from, screen, &to);
        pushed.push_back({r.x + area.x, r.y + area.y, r.w, r.h});
    }
    SDL_FreeSurface(source);
    return SDL_UpdateWindowSurfaceRects(window_, pushed.data(), int(pushed.size())) == 0;
}

bool SurfacePresenter::showWhole(const BitmapData& picture, const StageView& view) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    SDL_Surface* source = screen ? wrap(picture) : nullptr;
    if (!source) return false;
    const StageView::PixelRect& area = view.pictureArea();
    if (area.x != 0 || area.y != 0 || area.width < screen->w || area.height < screen->h) {
        SDL_FillRect(screen, nullptr,
                     SDL_MapRGB(screen->format, (backdrop_ >> 16) & 0xFF, (backdrop_ >> 8) & 0xFF, backdrop_ & 0xFF));
    }
    SDL_Rect to{area.x, area.y, area.width, area.height};
    if (area.width == picture.width() && area.height == picture.height()) SDL_BlitSurface(source, nullptr, screen, &to);
    else SDL_BlitScaled(source, nullptr, screen, &to);
    SDL_FreeSurface(source);
    return SDL_UpdateWindowSurface(window_) == 0;
}

} // namespace platform
