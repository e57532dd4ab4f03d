#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"

namespace art_test {

// A class space holding only the built-in art.
inline platform::ClassSpace& artSpace() {
    static platform::ClassSpace* space = [] {
        auto* s = new platform::ClassSpace();
        velmora::res::registerArt(*s);
        return s;
    }();
    return *space;
}

inline std::shared_ptr<platform::MovieClip> make(const std::string& name) {
    return artSpace().createAs<platform::MovieClip>(name);
}

// Follows a dotted path of child names.
inline std::shared_ptr<platform::DisplayObject> find(const std::shared_ptr<platform::DisplayObject>& root,
                                                     const std::string& path) {
    std::shared_ptr<platform::DisplayObject> at = root;
    std::stringstream ss(path);
    std::string part;
    while (at && std::getline(ss, part, '.')) {
        auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(at);
        at = container ? container->getChildByName(part) : nullptr;
    }
    return at;
}

// Renders an object, placed with `m`, onto a transparent canvas.
inline std::unique_ptr<platform::BitmapData> render(const platform::DisplayObject& obj, int w, int h,
                                                    const platform::Matrix& m = {}) {
    auto bmp = std::make_unique<platform::BitmapData>(w, h, true, 0x00000000);
    bmp->draw(obj, m);
    return bmp;
}

// Sum of alpha over the canvas (how much was drawn).
inline double coverage(const platform::BitmapData& bmp) {
    double sum = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) sum += (bmp.getPixel32(x, y) >> 24) / 255.0;
    return sum;
}

// Number of pixels that differ noticeably between two canvases of the same size.
inline int differingPixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            int d = 0;
            for (int shift = 0; shift < 32; shift += 8) d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            if (d > 24) ++n;
        }
    }
    return n;
}

// Renders frame `f` of a clip into a canvas around its own bounds.
struct FrameShot {
    std::unique_ptr<platform::BitmapData> bmp;
    platform::Rectangle bounds;
};

inline FrameShot shootFrame(platform::MovieClip& clip, int f, const platform::Rectangle& area) {
    clip.gotoAndStop(f);
    platform::Matrix m;
    m.tx = -area.x;
    m.ty = -area.y;
    FrameShot shot;
    shot.bounds = area;
    shot.bmp = render(clip, std::max(1, int(std::ceil(area.width))), std::max(1, int(std::ceil(area.height))), m);
    return shot;
}

// The union of a clip's bounds over all its frames.
inline platform::Rectangle allFramesBounds(platform::MovieClip& clip) {
    platform::Rectangle r;
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.gotoAndStop(f);
        r = r.unite(clip.getBounds(&clip));
    }
    clip.gotoAndStop(1);
    return r;
}

} // namespace art_test
