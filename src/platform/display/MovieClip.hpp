#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.hpp"

namespace platform {

// A sprite with numbered frames (1..totalFrames) of vector art. Each frame has its own graphics
// and an optional setup run when the frame is entered (to place, show or hide named children).
// Children added with addChild persist across frames. A clip never advances by itself: callers
// move it with gotoAndStop. A clip with no frames added behaves as having one empty frame.
// The clip's own graphics() (from Sprite) is drawn under the current frame's art.
// A frame's setup runs on every gotoAndStop to it, the current frame included, so setups should
// set state (show, hide, place) rather than add to it; a clip whose children are added after its
// frames applies frame 1's setup with gotoAndStop(1).
class MovieClip : public Sprite {
public:
    // The class-space name under which the plain, empty clip is registered.
    static constexpr const char* PLAIN_CLASS = "platform.display.MovieClip";

    using FrameSetup = std::function<void(MovieClip&)>;

    // Appends a frame; `draw` fills its graphics once, now. Returns the new frame's number.
    int addFrame(const std::function<void(Graphics&)>& draw, FrameSetup onEnter = {});
    int totalFrames() const;
    // The drawing numbers of all its frames' graphics together (see Graphics::drawingNumbers).
    size_t framesDrawingNumbers() const;
    int currentFrame() const { return current_; }
    // Clamped to 1..totalFrames.
    void gotoAndStop(int frame);
    void nextFrame();
    void prevFrame();

    Rectangle contentBounds() const override;
    bool hitContent(double lx, double ly) const override;
    void renderContent(cairo_t* cr) const override;
    bool vectorContent(VectorContent& out) const override;

private:
    struct FrameData {
        Graphics graphics;
        FrameSetup onEnter;
    };
    const Graphics* currentGraphics() const;
    void enterFrame(int frame); // runs the frame's setup
    std::vector<FrameData> frames_;
    int current_ = 1;
};

} // namespace platform
