/*
 * Sums an instance's size by walking its built tree: each object counts itself, then adds its
 * children through addPart.
 */
#include "platform/loader/BuiltInstanceMeter.hpp"

#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

InstanceSize BuiltInstanceMeter::measure(const DisplayObject& built) {
    // Nesting, nodes and frames start at 1 for the object itself. A one-frame clip holding two
    // five-character texts gives nesting 2, nodes 3, frames 3 and text 10.
    InstanceSize size{1, 1, 1, 0, 0};
    if (const auto* text = dynamic_cast<const TextField*>(&built)) size.text = text->text().size();
    if (const auto* shape = dynamic_cast<const Shape*>(&built)) size.drawing = shape->graphics().drawingNumbers();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&built)) size.drawing = sprite->graphics().drawingNumbers();
    if (const auto* clip = dynamic_cast<const MovieClip*>(&built)) {
        size.frames = static_cast<size_t>(clip->totalFrames());
        // Added to the count taken from the clip's own graphics above, so this step must follow
        // it.
        size.drawing += clip->framesDrawingNumbers();
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&built)) {
        // The program's own art is finite and acyclic: no caps are needed to sum it.
        constexpr size_t NO_CAP = static_cast<size_t>(-1);
        // The zero is the nesting cap, which addPart doesn't read.
        const InstanceSize uncapped{0, NO_CAP, NO_CAP, NO_CAP, NO_CAP};
        for (const auto& child : container->children())
            if (child) size.addPart(measure(*child), uncapped);
    }
    return size;
}

} // namespace platform
