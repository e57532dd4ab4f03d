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
//
// After a change to the window the picture is presented on a few frames, not one: a graphics
// driver may take the window's new size only from the swap after it (Mesa's software GL reads
// it when a swap is done), so the first present after a resize can come out cut to the old
// size, and on a still stage nothing would ever present it again.
class FrameGate {
public:
    // Draw: present only if the drawing changed the picture. DrawAndPresent: present anyway.
    enum class Work { None, Present, Draw, DrawAndPresent };
    // How many frames present the picture after the window last changed.
    static constexpr int kPresentsAfterWindowChange = 8;

    // What the frame must do for a stage at this revision; the answer counts as done.
    Work next(uint64_t stageRevision);
    // The window must show its picture again on the next frames.
    void windowChanged() { presentsOwed_ = kPresentsAfterWindowChange; }
    // The uploaded picture is gone (the renderer lost its textures): draw it anew.
    void pictureLost() { drawn_.reset(); }

private:
    std::optional<uint64_t> drawn_;
    int presentsOwed_ = 0;
};

} // namespace platform
