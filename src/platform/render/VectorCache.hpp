#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/display/Graphics.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

struct VectorContent;

// Rasters of vector content kept between frames, so that shapes that look the same from one
// frame to the next are copied as pixels instead of being filled and stroked again.
//
// A raster is keyed on what is drawn (the graphics' drawing, not the object: the hundred equal
// health bars of a battle share theirs), the linear part of the transform to the target, and
// where the content falls within a pixel, in steps of 1/kPhases of a pixel. It is placed on
// whole pixels, so it is reused while the content moves, and the content lands at most
// 1/(2*kPhases) of a pixel from where exact drawing would put it.
//
// Content is rasterised the second time it is asked for, not the first: one-off drawings
// (something turning every frame) are left to be drawn directly, at no extra cost.
class VectorCache {
public:
    static constexpr int kPhases = 4;
    // Content larger than this on the target is always drawn directly. A whole stage's worth
    // is kept: the order overlay is a hit area over the field with the order's dotted line on
    // it, and once made a raster keeps only the part that has paint.
    static constexpr int kMaxArea = 1024 * 1024;
    static constexpr int kMaxSide = 2048;
    // Rasters not used for this many frames are dropped, and the least recently used go first
    // when all of them together take more than the budget (maxBytes). Which ones go depends
    // only on what was asked for on which frame, never on the order within a frame, so a
    // partial redraw keeps the rasters a full redraw keeps and draws the same pixels.
    static constexpr uint64_t kKeepUnusedFrames = 60;
    static constexpr size_t kDefaultMaxBytes = 32u << 20;

    struct Raster {
        cairo_surface_t* surface = nullptr; // null when nothing visible is drawn
        PixelRect region;                   // relative to the whole device pixel of the placement
    };
    struct Placement {
        const Raster* raster = nullptr; // null: draw the content directly this time
        int x = 0, y = 0;               // the device pixel that raster->region is relative to
    };

    explicit VectorCache(size_t maxBytes = kDefaultMaxBytes);
    ~VectorCache();
    VectorCache(const VectorCache&) = delete;
    VectorCache& operator=(const VectorCache&) = delete;

    // Where and what to paint for `content` drawn through `toDevice` (own space -> target
    // pixels), making the raster when it is due.
    Placement find(const VectorContent& content, const Matrix& toDevice);

    // Ends a frame: forgets rasters unused for a while, and the oldest when over budget.
    void endFrame();

    // Stats for benchmarks and tests: entries kept (rasters and content seen once), rasters
    // made, contents painted from a raster, and the memory the rasters take.
    size_t size() const { return entries_.size(); }
    size_t rebuilds() const { return rebuilds_; }
    size_t reuses() const { return reuses_; }
    size_t bytes() const { return bytes_; }
    size_t maxBytes() const { return maxBytes_; }
    // A new budget; the least recently used rasters over it go at the end of the frame.
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }

private:
    struct Key {
        uint64_t drawing = 0;
        double xx = 0, yx = 0, xy = 0, yy = 0;
        int phaseX = 0, phaseY = 0;
        bool operator==(const Key&) const = default;
        // A fixed order of keys, the same whatever order they were met in.
        using Order = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, int, int>;
        Order order() const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const;
    };
    struct Entry {
        std::vector<std::shared_ptr<const Graphics::Compiled>> drawing; // what the raster shows
        std::unique_ptr<cairo_surface_t, SurfaceFree> surface;
        Raster raster;
        bool made = false; // false: asked for once so far, no raster yet
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        std::list<Key>::iterator age; // place in byAge_
    };

    // Notes content seen for the first time (unless it is too large to keep, or empty), so
    // that its raster is made when it is asked for again.
    void remember(const VectorContent& content, const Key& key);
    static bool sameDrawing(const Entry& e, const VectorContent& content);
    bool make(Entry& e, const VectorContent& content, const Key& key);
    void drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    // Drops rasters, the least recently used first, until they fit the budget.
    void dropOverBudget();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> byAge_; // most recently used first
    uint64_t frame_ = 1;
    size_t rebuilds_ = 0;
    size_t reuses_ = 0;
    size_t bytes_ = 0;
    size_t maxBytes_;
};

} // namespace platform
