#include "display/Frame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/MovieClip.hpp"
#include "platform/render/PixelOps.hpp"
#include "utils/JMath.hpp"

namespace velmora {

namespace {
int wholePixels(double size) {
    if (!std::isfinite(size)) return 1;
    return static_cast<int>(std::clamp(std::trunc(size), 1.0, 8192.0));
}
// The clip's space to a bitmap holding the frame drawn at `scale` from the pixel (left, top) of
// the whole frame on: whole pixels apart, so each pixel is the one the whole drawing makes.
platform::Matrix drawnPart(double ox, double oy, double scale, int left, int top) {
    platform::Matrix toBitmap;
    toBitmap.translate(-ox, -oy);
    toBitmap.scale(scale, scale);
    toBitmap.translate(-left, -top);
    return toBitmap;
}
} // namespace

Frame::Frame(platform::MovieClip& clip, int frame, std::shared_ptr<const RemadeClips::Maker> remake) {
    clip.gotoAndStop(frame);
    const platform::Rectangle bounds = clip.getBounds(&clip);
    buffer = std::make_shared<platform::BitmapData>(wholePixels(bounds.width), wholePixels(bounds.height), true, 0);
    offsetX = bounds.x;
    offsetY = bounds.y;
    platform::Matrix toBitmap;
    toBitmap.translate(-offsetX, -offsetY);
    buffer->draw(clip, toBitmap);
    if (remake && *remake) keepMaker(std::move(remake), frame);
    else keepDrawing(clip, frame);
}

// The frame is vector art: a screen drawn at more (or fewer) pixels than the stage's draws it
// anew at its own scale rather than resampling these pixels. The clip is the library's own
// instance, held for this and nothing else; it is moved back to the frame each time.
void Frame::keepDrawing(platform::MovieClip& clip, int frame) {
    auto held = std::dynamic_pointer_cast<platform::MovieClip>(clip.shared_from_this());
    if (!held) return;
    const double ox = offsetX, oy = offsetY;
    buffer->setPartRedraw([held, frame, ox, oy](platform::BitmapData& into, double scale, int left, int top) {
        held->gotoAndStop(frame);
        into.draw(*held, drawnPart(ox, oy, scale, left, top));
    });
}

// As keepDrawing, for a clip that can be made again: the frame holds no vector drawing until a
// screen asks for it at another scale, and then shares the instance the other frames use.
void Frame::keepMaker(std::shared_ptr<const RemadeClips::Maker> remake, int frame) {
    const double ox = offsetX, oy = offsetY;
    buffer->setPartRedraw([remake = std::move(remake), frame, ox, oy](platform::BitmapData& into, double scale, int left,
                                                                       int top) {
        const std::shared_ptr<platform::MovieClip> clip = RemadeClips::shared().clip(remake);
        if (!clip) return;
        clip->gotoAndStop(frame);
        into.draw(*clip, drawnPart(ox, oy, scale, left, top));
    });
}

void Frame::draw(platform::BitmapData& target, double x, double y, double rotation, double scaleX, double scaleY,
                 double alpha) {
    // Filter and colour transform work on a copy, so the cached frame stays as converted.
    const bool tinted = colorTransform && !colorTransform->isIdentity();
    std::shared_ptr<platform::BitmapData> copy;
    if (filer || tinted) {
        copy = buffer->clone();
        if (filer) copy->applyFilter(*copy, copy->rect(), {0, 0}, *filer);
        if (tinted) copy->applyColorTransform(copy->rect(), *colorTransform);
    }
    const platform::BitmapData& source = copy ? *copy : *buffer;

    if (rotation != 0 || scaleX != 1 || scaleY != 1 || alpha != 1) {
        matrix = platform::Matrix{};
        // The offset goes first so that scaling and rotation pivot on the registration point:
        // unrotated, offsetX -20, scaleX 2 and x 100 put the left edge at 60.
        matrix.translate(offsetX, offsetY);
        matrix.scale(scaleX, scaleY);
        matrix.rotate(JMath::getRadian(rotation));
        matrix.translate(x, y);
        // The copy is already tinted: only the alpha is applied here, once.
        platform::ColorTransform fade;
        fade.alphaMultiplier = alpha;
        target.drawBitmap(source, matrix, fade, true);
        return;
    }
    target.copyPixels(source, source.rect(), {x + offsetX, y + offsetY}, true);
}

bool Frame::drawOver(const std::shared_ptr<Frame>& still) {
    if (!still || still.get() == this || !still->buffer || !buffer) return false;
    // The same drawing's bounds give the very same corner; any other is another pixel grid.
    if (offsetX != still->offsetX || offsetY != still->offsetY) return false;
    const platform::BitmapData& own = *buffer;
    const platform::BitmapData& base = *still->buffer;
    if (base.width() > own.width() || base.height() > own.height()) return false;
    if (!own.redrawableInPart() || !base.redrawable()) return false;
    const platform::PixelRect whole{0, 0, own.width(), own.height()};
    const platform::PixelRect moving =
        platform::PixelOps::differingArea(own.surface(), base.surface()).expanded(kMovingMargin).intersect(whole);
    if (int64_t(moving.w) * moving.h * 2 > int64_t(whole.w) * whole.h) return false;
    buffer->setStillBase(still->buffer, moving);
    return true;
}

int drawFramesOver(const FrameList& list, const std::shared_ptr<Frame>& still) {
    int drawn = 0;
    for (const auto& frame : list)
        if (frame && frame->drawOver(still)) ++drawn;
    return drawn;
}

FrameListPtr convertClip(platform::MovieClip& clip, RemadeClips::Maker remake) {
    // One maker for every frame: the kept instance is found by it.
    auto maker = remake ? std::make_shared<const RemadeClips::Maker>(std::move(remake)) : nullptr;
    auto list = std::make_shared<FrameList>();
    const int total = clip.totalFrames();
    list->reserve(static_cast<size_t>(total) + 1);
    list->push_back(nullptr);
    for (int n = 1; n <= total; ++n) list->push_back(std::make_shared<Frame>(clip, n, maker));
    return list;
}

} // namespace velmora
