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

} // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, unsigned backdropColour)
    : window_(window), backdrop_(backdropColour) {}

bool SurfacePresenter::show(const BitmapData& picture, const StageView& view, const std::vector<PixelRect>& changed,
                            bool whole) {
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
