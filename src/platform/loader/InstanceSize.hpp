#pragma once
#include <algorithm>
#include <cstddef>

namespace platform {

// What one instance of a symbol makes the program build: how deep its symbols nest, its display
// objects (its own clip included), the frames of all its clips (every clip keeps a setup for
// each), the characters of all its texts and the numbers of all its clips' drawings.
struct InstanceSize {
    size_t nesting = 0, nodes = 0, frames = 0, text = 0, drawing = 0;

    // Adds a part held one level down; each count stops at its cap, so sizes that would double
    // at every level are summed without overflowing.
    void addPart(const InstanceSize& part, const InstanceSize& caps) {
        nesting = std::max(nesting, part.nesting + 1);
        nodes = std::min(caps.nodes, nodes + part.nodes);
        frames = std::min(caps.frames, frames + part.frames);
        text = std::min(caps.text, text + part.text);
        drawing = std::min(caps.drawing, drawing + part.drawing);
    }
};

} // namespace platform
