#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "display/RemadeClips.hpp"

namespace platform {
class MovieClip;
}

namespace velmora {

// One frame of a library clip turned into a bitmap. The bitmap covers the frame's drawn bounds;
// placed at (offsetX, offsetY) in the clip's own coordinates it reproduces the frame at scale 1.
class Frame {
public:
    // Moves the clip to `frame` (and leaves it there) and rasterises that frame. To draw it
    // again at another scale the frame keeps the clip itself, or, given `remake` (which makes
    // a clip drawing the same), only that: the clip is then made again when it is needed.
    explicit Frame(platform::MovieClip& clip, int frame = 1,
                   std::shared_ptr<const RemadeClips::Maker> remake = nullptr);

    double offsetX = 0;
    double offsetY = 0;
    // Width and height are the bounds' size cut to whole pixels, at least 1 each.
    std::shared_ptr<platform::BitmapData> buffer;
    // Scratch transform for drawing the frame transformed.
    platform::Matrix matrix;
    // Used only when the bitmap scene graph draws the frame.
    std::shared_ptr<const platform::BitmapFilter> filer;
    std::optional<platform::ColorTransform> colorTransform = platform::ColorTransform{};

    // Draws the frame into `target` with its registration point at (x, y). Untransformed, its
    // pixels are copied to (x + offsetX, y + offsetY); otherwise it is scaled, rotated (degrees)
    // and faded about its registration point, with smoothing.
    void draw(platform::BitmapData& target, double x = 0, double y = 0, double rotation = 0, double scaleX = 1,
              double scaleY = 1, double alpha = 1);

    // Drawn anew at another scale, this frame becomes `still`'s picture with only the part where
    // the two differ drawn from its own drawing (see BitmapData::setStillBase): what a door
    // swinging in a still wall needs. Only when the frames share their corner, `still` is no
    // larger and the part is under half of this frame; says whether it is so.
    bool drawOver(const std::shared_ptr<Frame>& still);
    // Pixels around the part found different at the stage's scale that are drawn from this
    // frame's own drawing too: an edge or a faint glow that rounds to the same pixels here may
    // not at a larger scale.
    static constexpr int kMovingMargin = 2;

private:
    void keepDrawing(platform::MovieClip& clip, int frame);
    void keepMaker(std::shared_ptr<const RemadeClips::Maker> remake, int frame);
};

// Frames numbered from 1: slot 0 exists and is empty, so the highest frame number is the slot
// count minus 1. Lists are shared by the cache and every node that plays them.
using FrameList = std::vector<std::shared_ptr<Frame>>;
using FrameListPtr = std::shared_ptr<FrameList>;

// The highest frame number of a list (0 for none or an empty list).
inline int highestFrame(const FrameListPtr& list) {
    return list && !list->empty() ? static_cast<int>(list->size()) - 1 : 0;
}

// One Frame per frame of the clip, numbered 1 to its frame count. With `remake` the frames keep
// that instead of the clip (see Frame).
FrameListPtr convertClip(platform::MovieClip& clip, RemadeClips::Maker remake = {});

// Each frame of `list` that can be drawn anew as `still` with a small part of its own is (see
// Frame::drawOver). Returns how many are.
int drawFramesOver(const FrameList& list, const std::shared_ptr<Frame>& still);

} // namespace velmora
