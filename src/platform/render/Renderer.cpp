#include "platform/render/Renderer.hpp"

#include <cairo.h>

#include "platform/display/Stage.hpp"
#include "platform/render/DisplayPainter.hpp"
#include "platform/render/FilterCache.hpp"

namespace platform {

Renderer::Renderer(int width, int height)
    : target_(std::make_unique<BitmapData>(width, height, true, 0xFF000000)), cache_(std::make_unique<FilterCache>()) {}

Renderer::~Renderer() = default;

void Renderer::render(const Stage& stage) {
    cairo_t* cr = cairo_create(target_->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    DisplayPainter(cache_.get(), true).paint(cr, stage, true);
    cairo_destroy(cr);
    target_->markChanged();
    cache_->endFrame();
}

void Renderer::renderObject(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform, bool smoothing) {
    DisplayPainter(nullptr, smoothing).paint(cr, obj, applyOwnTransform);
}

size_t Renderer::cachedCopies() const { return cache_->size(); }
size_t Renderer::cacheRebuilds() const { return cache_->rebuilds(); }

} // namespace platform
