#pragma once
#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class Stage;
class Backdrop;
class DisplayObject;
class FilterCache;
class VectorCache;

// Draws the whole stage into one ARGB surface of the stage's logical size, over opaque black.
// A frame costs little more than compositing its pixels:
//  - objects with filters or a non-identity colour transform are drawn from a cached off-screen
//    copy, redone only when the object's revision changes (or its scale or rotation on the
//    target does); the copy is placed on whole pixels;
//  - vector content is copied from kept rasters, shared by everything that draws the same
//    (see VectorCache);
//  - bitmaps at unit scale, text and those rasters are copied straight onto the target, only
//    where they have paint (see DirectTarget);
//  - the unchanging bottom of the scene (a battle's ground) is kept and copied, not blended
//    (see Backdrop).
class Renderer {
public:
    explicit Renderer(int width = 800, int height = 600);
    ~Renderer();

    // Renders the stage; the result stays in target() until the next call.
    void render(const Stage& stage);
    const BitmapData& target() const { return *target_; }
    bool saveScreenshot(const std::string& pngPath) const { return target_->savePng(pngPath); }

    // Draws one object and its subtree into `cr` (used by BitmapData::draw too), with no cache:
    // filtered parts are made afresh at their exact position. Without applyOwnTransform the
    // object is drawn as a root (its own transform, alpha, visibility and colour transform are
    // ignored). smoothing false draws every bitmap in the subtree without smoothing.
    static void renderObject(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform,
                             bool smoothing = true);

    size_t cachedCopies() const;
    // Stats for the benchmark and tests: how many cached copies were (re)made in total.
    size_t cacheRebuilds() const;
    // The same for the rasters of vector content.
    size_t cachedRasters() const;
    size_t rasterRebuilds() const;
    size_t rasterReuses() const;
    // How many times the kept bottom of the scene was drawn.
    size_t backdropRebuilds() const;

private:
    // Starts the frame: from the kept bottom of the scene when there is one (returned, to be
    // left out of the drawing), else from a cleared target.
    const DisplayObject* startFrame(cairo_t* cr, const Stage& stage);

    std::unique_ptr<BitmapData> target_;
    std::unique_ptr<FilterCache> cache_;
    std::unique_ptr<VectorCache> rasters_;
    std::unique_ptr<Backdrop> backdrop_;
};

} // namespace platform
