#pragma once
#include <cstdint>

namespace platform {

// Separable box blur over interleaved 8-bit channels, with everything outside the image taken
// as zero (transparent), so content spreads into the transparent margin around it.
class BoxBlur {
public:
    // The half width of the box for a blur amount: a blur of n pixels is a box of about n.
    static int radiusFor(double blur);
    // How far `passes` boxes of this radius spread content.
    static int spread(double blur, int quality);

    // Blurs `channels` (1 or 4) interleaved bytes per pixel in place (`stride` bytes between rows).
    static void blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY,
                     int passes);
};

} // namespace platform
