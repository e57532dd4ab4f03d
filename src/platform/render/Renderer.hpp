#pragma once
#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class Stage;
class DisplayObject;
class FilterCache;

// Draws the whole stage into one ARGB surface of the stage's logical size (cleared to opaque
// black first). Objects with filters or a non-identity colour transform are drawn from a cached
// off-screen copy that is redone only when the object's revision changes (or its scale or
// rotation on the target does); the copy is placed on whole pixels.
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

private:
    std::unique_ptr<BitmapData> target_;
    std::unique_ptr<FilterCache> cache_;
};

} // namespace platform
