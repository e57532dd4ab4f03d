#pragma once
#include <optional>
#include <vector>

#include "platform/host/StageView.hpp"
#include "platform/render/PixelRect.hpp"

struct SDL_Window;

namespace platform {

class BitmapData;

// Puts pictures on the screen through the window's own pixels (SDL's window surface), with no
// graphics driver in between: only the rectangles that changed are copied and pushed to the
// window system. Where GL is drawn in software this costs a small part of what a GL present
// does (which copies and converts the whole window every time).
//
// The picture fills the view's picture area; bars around it (keep-aspect) take the backdrop's
// colour. A picture smaller than its area (a window larger than the largest picture drawn) is
// scaled up whole.
//
// Where the picture fills the whole window at 1:1 and the window's pixels are laid out as the
// picture's (32 bits, cairo's ARGB32 order), the picture can be drawn straight into them
// (windowPixels): then no copy of it is kept apart, nothing is copied, and showing it only
// pushes the changed rectangles.
class SurfacePresenter {
public:
    // The window's own pixels, as a renderer can draw into them.
    struct Pixels {
        unsigned char* data = nullptr;
        int width = 0, height = 0, stride = 0;
        bool operator==(const Pixels&) const = default;
    };

    SurfacePresenter(SDL_Window* window, unsigned backdropColour);

    // The window surface's pixels when the picture of `view` can be drawn straight into them;
    // nothing when the picture does not cover the window 1:1, the surface's layout is another,
    // or there is no surface. After a change of the window's size this may be a new surface,
    // and the one given before is gone.
    std::optional<Pixels> windowPixels(const StageView& view);

    // Shows the parts `changed` of `picture` (all of it with `whole`); false when the window
    // has no surface to show it on (SDL's reason is in SDL_GetError).
    bool show(const BitmapData& picture, const StageView& view, const std::vector<PixelRect>& changed, bool whole);

private:
    bool showWhole(const BitmapData& picture, const StageView& view);
    // Shows a picture drawn into the window's own pixels: only pushes them.
    bool push(const std::vector<PixelRect>& changed, bool whole);

    SDL_Window* window_;
    unsigned backdrop_;
};

} // namespace platform
