#include "platform/filters/BoxBlur.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

int BoxBlur::radiusFor(double blur) {
    if (!(blur > 1)) return 0;
    return std::min(255, static_cast<int>(std::floor(blur / 2)));
}

int BoxBlur::spread(double blur, int quality) { return radiusFor(blur) * std::clamp(quality, 0, 15); }

// One line: a running sum over a window of 2r+1 samples; samples outside the line are zero.
void BoxBlur::blurLine(uint8_t* line, int count, int step, int channels, int radius, uint8_t* scratch) {
    const int window = 2 * radius + 1;
    for (int i = 0; i < count; ++i) std::memcpy(scratch + i * channels, line + i * step, channels);
    for (int ch = 0; ch < channels; ++ch) {
        uint32_t sum = 0;
        for (int i = 0; i < std::min(radius, count); ++i) sum += scratch[i * channels + ch];
        for (int i = 0; i < count; ++i) {
            const int in = i + radius, out = i - radius - 1;
            if (in < count) sum += scratch[in * channels + ch];
            if (out >= 0) sum -= scratch[out * channels + ch];
            line[i * step + ch] = static_cast<uint8_t>((sum + window / 2) / window);
        }
    }
}

void BoxBlur::blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY,
                   int passes) {
    if (!data || width <= 0 || height <= 0) return;
    std::vector<uint8_t> scratch(static_cast<size_t>(std::max(width, height)) * channels);
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y) blurLine(data + y * stride, width, channels, channels, radiusX, scratch.data());
        if (radiusY > 0)
            for (int x = 0; x < width; ++x) blurLine(data + x * channels, height, stride, channels, radiusY, scratch.data());
    }
}

} // namespace platform
