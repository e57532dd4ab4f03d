#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/render/DisplayPainter.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class Stage;
class Backdrop;
class Bitmap;
class DamageRegion;
class DamageTracker;
class DirectTarget;
class DisplayObject;
class FilterCache;
class SharpenBudget;
class VectorCache;

// Draws the whole stage into one ARGB surface, over opaque black: by default of the stage's
// logical size, or of any size in pixels with the stage placed in it by one transform (setView),
// which is how a screen of any size and shape gets a picture drawn at its own resolution. Vector
// art and text are drawn at that scale; bitmaps that remember how they were drawn (the frames
// made from vector art) are drawn anew at it (see BitmapData::sharpAt), a few per frame, the
// rest shown resampled until their turn comes.
// A frame costs little more than compositing its pixels:
//  - objects with filters or a non-identity colour transform are drawn from a cached off-screen
//    copy, redone only when the object's revision changes (or its scale or rotation on the
//    target does); the copy is placed on whole pixels;
//  - vector content is copied from kept rasters, shared by everything that draws the same
//    (see VectorCache);
//  - bitmaps at unit scale, text and those rasters are copied straight onto the target, only
//    where they have paint (see DirectTarget);
//  - the unchanging bottom of the scene is kept and copied, not blended (see Backdrop); a bottom
//    that is one plain bitmap (a battle's ground, also when scaled to cover the screen), or that
//    starts with a picture drawn anew for the screen covering all of it, is drawn as it is
//    instead, its opaque inside copied, and only what that leaves uncovered is cleared first;
//  - with partial redraw on, only the part of the stage that changed since the last frame is
//    drawn anew (see DamageTracker), clipped to it, skipping whatever lies outside it; the rest
//    of the target keeps last frame's pixels, which are the same a full redraw would draw.
//    When most of the target has changed frame after frame (a full battle), finding what
//    changed costs more than it saves: the target is then drawn whole for a while, without
//    tracking, before the tracker looks again (at once when the stage stops changing).
class Renderer {
public:
    // Damage over this share of the target, kLargeDamageFrames frames in a row, turns to
    // kFullRedrawFrames full redraws.
    static constexpr int64_t kLargeDamageNumerator = 1, kLargeDamageDenominator = 2;
    static constexpr int kLargeDamageFrames = 4;
    static constexpr int kFullRedrawFrames = 60;
    // The kept rasters of vector content, and the kept copies of filtered objects, may each
    // take this many targets' worth of memory.
    static constexpr size_t kKeptTargets = 4;

    explicit Renderer(int width = 800, int height = 600);
    ~Renderer();

    // Renders the stage; the result stays in target() until the next call.
    void render(const Stage& stage);
    // The target becomes `width` x `height` pixels, showing the stage through `stageToPixels`
    // (a scale and an offset); the next render draws all of it.
    void setView(int width, int height, const Matrix& stageToPixels);
    const Matrix& view() const { return view_; }
    // As setView, with the target on `width` x `height` pixels at `pixels` that the caller owns
    // (laid out as cairo's ARGB32, rows `stride` bytes apart): a window's own surface, drawn
    // into with no copy of the picture in between. The caller must have the renderer let go of
    // them before the memory goes. False (and the target as it was) when cairo cannot draw there.
    bool drawInto(unsigned char* pixels, int width, int height, int stride, const Matrix& stageToPixels);
    // Stops drawing into the caller's pixels (see drawInto): the target, of the same size, is
    // on pixels of its own again, and the next render draws all of it.
    void letGoOfPixels();
    bool drawsIntoBorrowedPixels() const { return target_->borrowed(); }
    // How long a frame may spend drawing bitmaps anew at the target's scale; what is left over
    // is drawn resampled this frame and anew on a later one. Unlimited by default (a screenshot
    // is always the finished picture).
    void setSharpenBudget(double ms) { sharpenBudgetMs_ = ms; }
    // True when the last render left some bitmaps resampled: another render will sharpen them.
    bool wantsAnotherRender() const { return sharpenPending_; }
    // Off (the default), every render draws the whole target. On, a render draws only what
    // changed since the render before, and the first render after turning it on draws all.
    void setPartialRedraw(bool on);
    bool partialRedraw() const { return tracker_ != nullptr; }
    // The next render draws the whole target (its pixels were lost or altered outside).
    void redrawAll();
    // The parts of the target the last render drew anew: the whole target after a full redraw,
    // none when nothing on the stage changed how it looks.
    const std::vector<PixelRect>& redrawn() const { return redrawn_; }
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
    // The memory the kept rasters take, and the most they may take (scaled with the target).
    size_t rasterBytes() const;
    size_t rasterBudget() const;
    // The memory the kept copies of filtered objects take.
    size_t copyBytes() const;
    // How many times the kept bottom of the scene was drawn.
    size_t backdropRebuilds() const;

private:
    // Draws the stage inside each of the areas, from the kept bottom of the scene or a cleared
    // target, leaving `kept` out; with `cull`, what lies wholly outside an area is skipped.
    void draw(const Stage& stage, const DisplayObject* kept, const std::vector<PixelRect>& areas,
              const DamageTracker* cull);
    // Picks the kept bottom of the scene (returned, to be left out of the drawing), drawing it
    // anew when it changed; null when there is none.
    const DisplayObject* keepBottom(const Stage& stage);
    // Starts an area: from the kept bottom, or cleared where the bitmap drawn first of all does
    // not cover it outright.
    void startArea(cairo_t* cr, const DisplayObject* kept);
    // Where on the target the bitmap drawn first of all, through `toTarget`, is opaque; empty
    // when unknown. `drawnAnew` tells whether it is shown from its picture drawn for the target.
    PixelRect opaqueOnTarget(const Bitmap& bottom, const Matrix& toTarget, bool& drawnAnew) const;
    // A painter for this render: at the target's scale, copying through `direct` (if any)
    // where it can.
    DisplayPainter painterFor(DirectTarget* direct) const;
    // Counts frames of large damage, and turns to full redraws after enough of them.
    void noteDamageShare(const DamageRegion& damage);

    void resetTargets(int width, int height);
    // Everything sized by the target, made anew for its size now.
    void fitToTarget();
    void setBudgets(int width, int height);
    double viewScale() const;
    SharpenBudget* budget_ = nullptr; // during a render

    std::unique_ptr<BitmapData> target_;
    Matrix view_;
    double sharpenBudgetMs_ = -1; // negative: unlimited
    bool sharpenPending_ = false;
    std::unique_ptr<FilterCache> cache_;
    std::unique_ptr<VectorCache> rasters_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<DamageTracker> tracker_; // only with partial redraw
    int largeDamageStreak_ = 0;
    int fullRedrawsLeft_ = 0; // full redraws before the tracker looks again
    uint64_t lastRevision_ = 0; // the stage's, at the last render
    std::vector<PixelRect> redrawn_;
    std::vector<PixelRect> wholeTarget_;
    // What the bottom of the scene, drawn as it is, covers outright: it is not cleared first.
    PixelRect bottomOpaque_;
};

} // namespace platform
