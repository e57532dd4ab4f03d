#include "platform/render/DrawingWarmUp.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/TextField.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/render/DisplayPainter.hpp"

namespace platform {

void DrawingWarmUp::prepare(const DisplayObject& root) {
    if (!root.visible()) return;
    VectorContent vector;
    if (root.vectorContent(vector))
        for (int i = 0; i < vector.count; ++i) vector.layers[i]->drawing();
    if (root.kind() == DisplayObject::Kind::Bitmap)
        prepareBitmap(static_cast<const Bitmap&>(root), root.concatenatedMatrix());
    else if (root.kind() == DisplayObject::Kind::Text)
        prepareText(static_cast<const TextField&>(root), root.concatenatedMatrix());
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&root))
        for (const auto& child : container->children())
            if (child) prepare(*child);
}

void DrawingWarmUp::prepareBitmap(const Bitmap& bitmap, const Matrix& toStage) {
    // The copy the renderer makes of a bitmap on whole pixels: its painted part, the mirrored
    // pixels of one shown mirrored, and, for a large one (a battle's ground), the opaque part
    // it copies outright.
    cairo_surface_t* pixels = nullptr;
    PixelRect painted;
    int x = 0, y = 0;
    if (!bitmap.pixelCopy(toStage, pixels, painted, x, y)) return;
    if (int64_t(painted.w) * painted.h >= DisplayPainter::kSplitCopyArea) bitmap.opaquePart(toStage);
}

void DrawingWarmUp::prepareText(const TextField& text, const Matrix& toStage) {
    text.textWidth();
    // Its raster, for where it falls within a pixel on a picture drawn at the stage's scale.
    cairo_surface_t* pixels = nullptr;
    int x = 0, y = 0;
    text.pixelCopy(toStage, pixels, x, y);
}

} // namespace platform
