#pragma once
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
class SurfacePresenter {
public:
    SurfacePresenter(SDL_Window* window, unsigned backdropColour);

    // Shows the parts `changed` of `picture` (all of it with `whole`); false when the window
    // has no surface to show it on (SDL's reason is in SDL_GetError).
    bool show(const BitmapData& picture, const StageView& view, const std::vector<PixelRect>& changed, bool whole);

private:
    bool showWhole(const BitmapData& picture, const StageView& view);

    SDL_Window* window_;
    unsigned backdrop_;
};

} // namespace platform
