#include "platform/render/Renderer.hpp"

#include <cairo.h>
#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Backdrop.hpp"
#include "platform/render/DamageTracker.hpp"
#include "platform/render/DirectTarget.hpp"
#include "platform/render/DisplayPainter.hpp"
#include "platform/render/FilterCache.hpp"
#include "platform/render/SharpenBudget.hpp"
#include "platform/render/VectorCache.hpp"

namespace platform {

namespace {

// Pictures drawn anew for the screen's scale are let go after this many renders without use.
constexpr uint64_t kSharpKeptForRenders = 90;

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

} // namespace

Renderer::Renderer(int width, int height)
    : target_(std::make_unique<BitmapData>(width, height, true, 0xFF000000)), cache_(std::make_unique<FilterCache>()),
      rasters_(std::make_unique<VectorCache>()), backdrop_(std::make_unique<Backdrop>(width, height)),
      wholeTarget_{PixelRect{0, 0, width, height}} {
    setBudgets(width, height);
}

// What the kept pixels are worth grows with the pixels drawn: a few targets' worth each.
void Renderer::setBudgets(int width, int height) {
    const size_t targetBytes = size_t(std::max(width, 1)) * size_t(std::max(height, 1)) * 4;
    rasters_->setMaxBytes(kKeptTargets * targetBytes);
    cache_->setMaxBytes(kKeptTargets * targetBytes);
}

Renderer::~Renderer() = default;

void Renderer::setView(int width, int height, const Matrix& stageToPixels) {
    view_ = stageToPixels;
    if (width != target_->width() || height != target_->height()) resetTargets(width, height);
    backdrop_->setView(view_);
    backdrop_->forget();
    redrawAll();
}

double Renderer::viewScale() const {
    // Stretched out of proportion, pictures are drawn for the larger scale and shrink the other way.
    return std::max(std::hypot(view_.a, view_.b), std::hypot(view_.c, view_.d));
}

bool Renderer::drawInto(unsigned char* pixels, int width, int height, int stride, const Matrix& stageToPixels) {
    std::unique_ptr<BitmapData> borrowed = BitmapData::over(pixels, width, height, stride);
    if (!borrowed) return false;
    const bool resized = width != target_->width() || height != target_->height();
    target_ = std::move(borrowed);
    if (resized) fitToTarget();
    // Whatever the pixels hold, every one of them is drawn before they are shown.
    setView(width, height, stageToPixels);
    return true;
}

void Renderer::letGoOfPixels() {
    if (!target_->borrowed()) return;
    target_->letGo();
    redrawAll();
}

void Renderer::resetTargets(int width, int height) {
    // Left clear, untouched: the next render draws every pixel anyway (see setView), and a
    // large target costs no memory until then (a window's own pixels may take its place first).
    target_ = std::make_unique<BitmapData>(width, height);
    fitToTarget();
}

void Renderer::fitToTarget() {
    backdrop_ = std::make_unique<Backdrop>(target_->width(), target_->height());
    wholeTarget_ = {PixelRect{0, 0, target_->width(), target_->height()}};
    if (tracker_) tracker_ = std::make_unique<DamageTracker>(target_->width(), target_->height());
    setBudgets(target_->width(), target_->height());
}

void Renderer::render(const Stage& stage) {
    SharpenBudget budget(sharpenBudgetMs_);
    budget_ = &budget;
    const DisplayObject* kept = keepBottom(stage);
    // A stage that stopped changing is left to the tracker at once, so a still screen soon
    // costs nothing again.
    if (tracker_ && fullRedrawsLeft_ > 0 && stage.revision() == lastRevision_) {
        fullRedrawsLeft_ = 0;
        tracker_->damageAll();
    }
    lastRevision_ = stage.revision();
    if (tracker_ && fullRedrawsLeft_ > 0) {
        // Most of the stage has been changing: one full redraw costs less than finding what
        // changed, until the span is over (or the stage is still) and the tracker looks afresh.
        if (--fullRedrawsLeft_ == 0) tracker_->damageAll();
        redrawn_ = wholeTarget_;
        draw(stage, kept, redrawn_, nullptr);
    } else if (tracker_) {
        tracker_->update(stage, kept, view_);
        noteDamageShare(tracker_->damage());
        const DamageRegion& damage = tracker_->damage();
        redrawn_ = damage.rects(); // none: the target shows the stage as it is
        draw(stage, kept, redrawn_, damage.whole() ? nullptr : tracker_.get());
        tracker_->askForKeptContent(*rasters_);
    } else {
        redrawn_ = wholeTarget_;
        draw(stage, kept, redrawn_, nullptr);
    }
    cache_->endFrame();
    rasters_->endFrame();
    budget_ = nullptr;
    BitmapData::releaseIdleSharp(kSharpKeptForRenders);
    sharpenPending_ = budget.leftOver();
    // What was drawn resampled is drawn again, sharp, on the next render.
    if (sharpenPending_) redrawAll();
}

void Renderer::setPartialRedraw(bool on) {
    if (on == partialRedraw()) return;
    if (!on) {
        tracker_.reset();
        return;
    }
    tracker_ = std::make_unique<DamageTracker>(target_->width(), target_->height());
    tracker_->damageAll();
    largeDamageStreak_ = 0;
    fullRedrawsLeft_ = 0;
}

void Renderer::redrawAll() {
    if (tracker_) tracker_->damageAll();
}

void Renderer::noteDamageShare(const DamageRegion& damage) {
    const int64_t whole = int64_t(target_->width()) * target_->height();
    const bool large = damage.area() * kLargeDamageDenominator > whole * kLargeDamageNumerator;
    largeDamageStreak_ = large ? largeDamageStreak_ + 1 : 0;
    if (largeDamageStreak_ < kLargeDamageFrames) return;
    largeDamageStreak_ = 0;
    fullRedrawsLeft_ = kFullRedrawFrames;
}

void Renderer::draw(const Stage& stage, const DisplayObject* kept, const std::vector<PixelRect>& areas,
                    const DamageTracker* cull) {
    if (areas.empty()) return;
    cairo_t* cr = cairo_create(target_->surface());
    DirectTarget direct(target_->surface());
    const PixelRect all = direct.clip();
    for (const PixelRect& area : areas) {
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.w, area.h);
        cairo_clip(cr);
        startArea(cr, kept);
        cairo_surface_flush(target_->surface());
        direct.setClip(all.intersect(area));
        DisplayPainter painter = painterFor(&direct);
        painter.skip(kept);
        if (cull) painter.cullOutside(cull, area);
        setMatrix(cr, view_);
        painter.paint(cr, stage, true);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    target_->markChanged();
}

const DisplayObject* Renderer::keepBottom(const Stage& stage) {
    Matrix bottomToTarget;
    const Bitmap* bottom = backdrop_->bottomBitmap(stage, &bottomToTarget);
    bool bottomDrawnAnew = false;
    bottomOpaque_ = bottom ? opaqueOnTarget(*bottom, bottomToTarget, bottomDrawnAnew) : PixelRect{};
    const DisplayObject* kept = backdrop_->pick(stage);
    // Copying a lone bitmap's opaque inside costs what copying a kept copy would. And a picture
    // drawn anew for the screen that covers all of it (the ground of a battle on a large screen)
    // already holds a screen's worth of pixels: a kept copy of it with the little drawn on it
    // (the order's dotted line) would be a second, for next to no saving. Neither keeps one.
    const PixelRect whole{0, 0, target_->width(), target_->height()};
    const auto* keptTree = kept && kept->kind() == DisplayObject::Kind::Container
                               ? static_cast<const DisplayObjectContainer*>(kept)
                               : nullptr;
    const bool bottomIsKept = kept && (kept == bottom || (keptTree && keptTree->contains(bottom)));
    const bool screenSizedBottom = bottomDrawnAnew && bottomOpaque_ == whole && bottomIsKept;
    if (kept && (screenSizedBottom || backdrop_->loneBitmap(*kept))) {
        backdrop_->release();
        return nullptr;
    }
    if (kept && !backdrop_->holds(*kept)) {
        if (cairo_surface_t* copy = backdrop_->beginDrawing(*kept)) {
            cairo_t* c = cairo_create(copy);
            DirectTarget direct(copy);
            setMatrix(c, view_);
            DisplayPainter painter = painterFor(&direct);
            painter.paint(c, *kept, true);
            cairo_destroy(c);
        }
    }
    return kept && backdrop_->holds(*kept) ? kept : nullptr;
}

void Renderer::startArea(cairo_t* cr, const DisplayObject* kept) {
    // SOURCE replaces the last frame's pixels instead of blending with them; OVER is put back
    // below for the painter.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (kept) {
        cairo_set_source_surface(cr, backdrop_->surface(), 0, 0);
        cairo_paint(cr);
    } else if (!bottomOpaque_.empty()) {
        // Only around the bottom's opaque inside, which its drawing covers outright.
        cairo_set_source_rgb(cr, 0, 0, 0);
        // For an 800x600 target and an opaque part of 780x600 at x = 10, the strips above and
        // below are empty and two columns 10 pixels wide are filled.
        const PixelRect whole{0, 0, target_->width(), target_->height()};
        for (const PixelRect& r : whole.around(bottomOpaque_))
            if (!r.empty()) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_fill(cr);
    } else {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

DisplayPainter Renderer::painterFor(DirectTarget* direct) const {
    DisplayPainter painter(cache_.get(), true, rasters_.get(), direct && direct->usable() ? direct : nullptr);
    painter.sharpenWithin(budget_, viewScale());
    painter.trimSharpTo({0, 0, target_->width(), target_->height()});
    return painter;
}

PixelRect Renderer::opaqueOnTarget(const Bitmap& bottom, const Matrix& toTarget, bool& drawnAnew) const {
    drawnAnew = false;
    if (!bottom.visible()) return {};
    // The very pixels the drawing copies, picked as it picks them.
    const DisplayPainter::Shown shown = painterFor(nullptr).shownPixels(bottom, toTarget);
    cairo_surface_t* pixels = nullptr;
    PixelRect painted;
    int x = 0, y = 0;
    if (!shown.data || !Bitmap::pixelCopyOf(*shown.data, shown.toDevice, pixels, painted, x, y)) return {};
    drawnAnew = shown.data != bottom.bitmapData().get();
    return Bitmap::opaquePartOf(*shown.data, shown.toDevice)
        .shifted(x, y)
        .intersect({0, 0, target_->width(), target_->height()});
}

void Renderer::renderObject(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform, bool smoothing) {
    // With no caches or direct target, filtered objects are copied afresh at their exact position
    // and all drawing goes through cr.
    DisplayPainter(nullptr, smoothing).paint(cr, obj, applyOwnTransform);
}

size_t Renderer::cachedCopies() const { return cache_->size(); }
size_t Renderer::cacheRebuilds() const { return cache_->rebuilds(); }
size_t Renderer::cachedRasters() const { return rasters_->size(); }
size_t Renderer::rasterRebuilds() const { return rasters_->rebuilds(); }
size_t Renderer::rasterReuses() const { return rasters_->reuses(); }
size_t Renderer::rasterBytes() const { return rasters_->bytes(); }
size_t Renderer::rasterBudget() const { return rasters_->maxBytes(); }
size_t Renderer::copyBytes() const { return cache_->bytes(); }
size_t Renderer::backdropRebuilds() const { return backdrop_->rebuilds(); }

} // namespace platform
