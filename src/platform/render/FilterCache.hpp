#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include <memory>
#include <unordered_map>

#include "platform/render/PixelRect.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// Off-screen copies of objects that are drawn through filters or a colour transform, kept
// between frames. A copy is valid while the object's revision and the linear part of its
// transform to the target are what they were when it was made. Copies not drawn for a while
// are dropped, and so are the least recently drawn when all of them take more than the budget
// (maxBytes): a screen shown once keeps no copies for long.
class FilterCache {
public:
    struct Key {
        uint64_t revision = 0;
        double xx = 0, yx = 0, xy = 0, yy = 0;
        bool smoothing = true;
        bool tinted = false;
        bool operator==(const Key&) const = default;
    };
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const;
    };
    struct Entry {
        std::weak_ptr<void> life; // the object's life token: a dead object's address may be reused
        Key key;
        PixelRect region; // where the copy sits, relative to the object's snapped origin
        std::unique_ptr<cairo_surface_t, SurfaceFree> surface;
        uint64_t lastUsed = 0;
    };

    // The entry for `obj`, made empty when there was none or it belonged to a dead object.
    Entry& slot(const DisplayObject& obj);
    void noteRebuild() { ++rebuilds_; }

    // Ends a frame: forgets copies of gone objects and of objects not drawn for a while, then
    // the least recently drawn while over the budget (never those of the frame just drawn).
    void endFrame();

    size_t size() const { return entries_.size(); }
    size_t rebuilds() const { return rebuilds_; }
    // The memory the copies take, as of the last endFrame.
    size_t bytes() const { return bytes_; }
    size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }

    static constexpr uint64_t kKeepUnusedFrames = 60;

private:
    void dropOverBudget();
    size_t bytes_ = 0;
    size_t maxBytes_ = SIZE_MAX;
    std::unordered_map<const DisplayObject*, Entry> entries_;
    uint64_t frame_ = 0;
    size_t rebuilds_ = 0;
};

} // namespace platform
