#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/BitmapData.hpp"

namespace platform {

class Stage;
class DisplayObject;

// Draws the whole stage into one ARGB surface of the stage's logical size. Objects with
// filters or a non-identity colour transform are drawn from a cached off-screen copy that is
// redone only when the object's revision changes.
class Renderer {
public:
    explicit Renderer(int width = 800, int height = 600);
    ~Renderer();

    // Renders the stage; the result stays in target() until the next call.
    void render(const Stage& stage);
    const BitmapData& target() const { return *target_; }
    bool saveScreenshot(const std::string& pngPath) const { return target_->savePng(pngPath); }

    // Draws one object and its subtree into `cr` (used by BitmapData::draw too).
    static void renderObject(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform);

    size_t cachedCopies() const;
    // Stats for the benchmark and tests: how many cached copies were (re)made in total.
    size_t cacheRebuilds() const;

private:
    std::unique_ptr<BitmapData> target_;
};

} // namespace platform
