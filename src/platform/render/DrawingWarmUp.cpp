#include "platform/render/DrawingWarmUp.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

void DrawingWarmUp::prepare(const DisplayObject& root) {
    if (!root.visible()) return;
    VectorContent vector;
    if (root.vectorContent(vector))
        for (int i = 0; i < vector.count; ++i) vector.layers[i]->drawing();
    if (const auto* text = dynamic_cast<const TextField*>(&root)) text->textWidth();
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&root))
        for (const auto& child : container->children())
            if (child) prepare(*child);
}

} // namespace platform
