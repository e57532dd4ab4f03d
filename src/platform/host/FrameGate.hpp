#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Decides, frame by frame, how much a window must do to show the stage. Anything that alters
// how the stage looks bumps the stage's revision (see DisplayObject), so while the revision
// stays the one last drawn, the picture on screen is still right: nothing is redrawn and
// nothing uploaded. A change to the window itself (shown, resized, uncovered) needs only the
// last picture presented again. A changed stage whose drawing leaves every pixel as it was (a
// change to something hidden, say) needs nothing presented either, unless the window changed.
class FrameGate {
public:
    // Draw: present only if the drawing changed the picture. DrawAndPresent: present anyway.
    enum class Work { None, Present, Draw, DrawAndPresent };

    // What the frame must do for a stage at this revision; the answer counts as done.
    Work next(uint64_t stageRevision);
    // The window must show its picture again on the next frame.
    void windowChanged() { windowChanged_ = true; }
    // The uploaded picture is gone (the renderer lost its textures): draw it anew.
    void pictureLost() { drawn_.reset(); }

private:
    std::optional<uint64_t> drawn_;
    bool windowChanged_ = false;
};

} // namespace platform
