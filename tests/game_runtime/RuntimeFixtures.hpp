#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/display/MovieClip.hpp"

namespace fixtures {

// One filled rectangle per frame, in the clip's own coordinates.
struct RectFrame {
    double x, y, w, h;
    uint32_t color;
};

inline std::shared_ptr<platform::MovieClip> clipOf(const std::vector<RectFrame>& frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    for (const auto& f : frames) {
        clip->addFrame([f](platform::Graphics& g) {
            if (f.w <= 0 || f.h <= 0) return; // an empty frame
            g.beginFill(f.color, 1);
            g.drawRect(f.x, f.y, f.w, f.h);
            g.endFill();
        });
    }
    return clip;
}

// n frames of different sizes, so every frame's bitmap is told apart by its width.
inline std::shared_ptr<platform::MovieClip> countingClip(int n) {
    std::vector<RectFrame> frames;
    for (int i = 1; i <= n; ++i) frames.push_back({-5, -4, double(10 + i), 8, 0xFF0000});
    return clipOf(frames);
}

inline uint32_t alphaAt(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }
inline uint32_t rgbAt(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) & 0xFFFFFF; }

inline bool fullyTransparent(const platform::BitmapData& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (alphaAt(b, x, y) != 0) return false;
    return true;
}

} // namespace fixtures
