/*
 * Holds a colour change as four multipliers and four offsets, and merges two such changes into
 * one. The default values change nothing, which isIdentity tests by exact comparison.
 */
#pragma once

namespace platform {

// Per-channel multiply then offset (offsets in 0..255), applied to unpremultiplied colour.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // This transform followed by `after`.
    ColorTransform then(const ColorTransform& after) const {
        // No clamping happens between the two steps: 200 doubled and then halved comes out as 200,
        // not as half of 255.
        ColorTransform r;
        r.redMultiplier = redMultiplier * after.redMultiplier;
        r.greenMultiplier = greenMultiplier * after.greenMultiplier;
        r.blueMultiplier = blueMultiplier * after.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * after.alphaMultiplier;
        // The earlier offset passes through the later multiplier: offset 100, then times 0.5 plus
        // 20, gives 70.
        r.redOffset = redOffset * after.redMultiplier + after.redOffset;
        r.greenOffset = greenOffset * after.greenMultiplier + after.greenOffset;
        r.blueOffset = blueOffset * after.blueMultiplier + after.blueOffset;
        r.alphaOffset = alphaOffset * after.alphaMultiplier + after.alphaOffset;
        return r;
    }
    bool operator==(const ColorTransform&) const = default;
};

} // namespace platform
