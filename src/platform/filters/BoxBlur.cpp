#include "platform/filters/BoxBlur.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The rounded mean of a window, (sum + window/2) / window, by a float multiply. The small
// bias keeps exact multiples from rounding down; it can never reach the next integer because
// a fraction of a window sum is at most (window-1)/window.
struct Mean {
    uint32_t half;
    float inverse;
    explicit Mean(uint32_t window) : half(window / 2), inverse(1.0f / float(window)) {}
    uint8_t operator()(uint32_t sum) const { return static_cast<uint8_t>(float(sum + half) * inverse + 1e-3f); }
};

// Each row on its own: a running sum over 2r+1 samples; samples outside the row are zero.
template <int C>
void blurRows(uint8_t* data, int width, int height, int stride, int radius, std::vector<uint8_t>& line) {
    const Mean mean(2 * radius + 1);
    line.assign(size_t(width) * C, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + size_t(y) * stride;
        std::memcpy(line.data(), row, size_t(width) * C);
        const uint8_t* src = line.data();
        uint32_t sum[C] = {};
        for (int i = 0; i < std::min(radius, width); ++i)
            for (int c = 0; c < C; ++c) sum[c] += src[i * C + c];
        for (int i = 0; i < width; ++i) {
            const int in = i + radius, out = i - radius - 1;
            for (int c = 0; c < C; ++c) {
                if (in < width) sum[c] += src[in * C + c];
                if (out >= 0) sum[c] -= src[out * C + c];
                row[i * C + c] = mean(sum[c]);
            }
        }
    }
}

// Row kernels for the column pass, in blocks of 16 so that the compiler turns them into
// vector code at the default optimisation level.
constexpr size_t kBlock = 16;

void addRow(uint32_t* __restrict sum, const uint8_t* __restrict in, size_t n) {
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) sum[i + k] += in[i + k];
    for (; i < n; ++i) sum[i] += in[i];
}

void subtractRow(uint32_t* __restrict sum, const uint8_t* __restrict out, size_t n) {
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) sum[i + k] -= out[i + k];
    for (; i < n; ++i) sum[i] -= out[i];
}

void writeRow(uint8_t* __restrict row, const uint32_t* __restrict sum, size_t n, const Mean& mean) {
    const Mean m = mean;
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) row[i + k] = m(sum[i + k]);
    for (; i < n; ++i) row[i] = m(sum[i]);
}

// All columns at once, row after row, so memory is read in order.
template <int C>
void blurColumns(uint8_t* data, int width, int height, int stride, int radius, std::vector<uint8_t>& copy,
                 std::vector<uint32_t>& sums) {
    const Mean mean(2 * radius + 1);
    const size_t rowBytes = size_t(width) * C;
    copy.resize(rowBytes * height);
    for (int y = 0; y < height; ++y) std::memcpy(copy.data() + y * rowBytes, data + size_t(y) * stride, rowBytes);
    sums.assign(rowBytes, 0);
    uint32_t* sum = sums.data();
    for (int y = 0; y < std::min(radius, height); ++y) addRow(sum, copy.data() + y * rowBytes, rowBytes);
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) addRow(sum, copy.data() + (y + radius) * rowBytes, rowBytes);
        if (y - radius - 1 >= 0) subtractRow(sum, copy.data() + (y - radius - 1) * rowBytes, rowBytes);
        writeRow(data + size_t(y) * stride, sum, rowBytes, mean);
    }
}

template <int C>
void blurPlane(uint8_t* data, int width, int height, int stride, int radiusX, int radiusY, int passes) {
    std::vector<uint8_t> scratch;
    std::vector<uint32_t> sums;
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0) blurRows<C>(data, width, height, stride, radiusX, scratch);
        if (radiusY > 0) blurColumns<C>(data, width, height, stride, radiusY, scratch, sums);
    }
}

} // namespace

int BoxBlur::radiusFor(double blur) {
    if (!(blur > 1)) return 0;
    return std::min(255, static_cast<int>(std::floor(blur / 2)));
}

int BoxBlur::spread(double blur, int quality) { return radiusFor(blur) * std::clamp(quality, 0, 15); }

void BoxBlur::blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY,
                   int passes) {
    if (!data || width <= 0 || height <= 0) return;
    if (channels == 4) blurPlane<4>(data, width, height, stride, radiusX, radiusY, passes);
    else if (channels == 1) blurPlane<1>(data, width, height, stride, radiusX, radiusY, passes);
}

} // namespace platform
