#pragma once
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

class InputPath;
class InputRouter;

// The root of the display tree: a fixed logical surface (800 x 600) that the host shows in its
// window. The host dispatches ENTER_FRAME on it once per frame and RESIZE when the window
// changes size; stageWidth/stageHeight stay the logical size however it is shown. The part of
// the stage's coordinate space that the screen shows (visibleArea) is the stage itself when the
// stage is stretched over the window or kept in bars; scaled uniformly to fill a screen of
// another shape, it reaches past the stage on two sides, and what is laid out against the
// screen's edges follows it.
class Stage : public DisplayObjectContainer {
public:
    enum class ScaleMode { ExactFit, NoScale, ShowAll };
    enum class DisplayState { Normal, FullScreen };

    static std::shared_ptr<Stage> create(int width = 800, int height = 600);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    // "TC" (top centre) and the like; recorded for the host.
    const std::string& align() const { return align_; }
    void setAlign(std::string a) { align_ = std::move(a); }
    DisplayState displayState() const { return displayState_; }
    // The host follows the request (a full-screen desktop window, unless run --windowed).
    void setDisplayState(DisplayState s) { displayState_ = s; }

    // The window's size in pixels, as the host last reported it.
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // What the screen shows, in stage coordinates: holds the whole stage, reaching past it where
    // the screen is wider or taller than the stage.
    const Rectangle& visibleArea() const { return visible_; }
    // The stage's own rectangle widened to whole pixels of the screen: what keeps content to the
    // stage without cutting through a pixel (the stage itself at the stage's own size).
    const Rectangle& stageClip() const { return stageClip_; }
    // Called by the host: records the size and dispatches RESIZE. Without `visible` the screen
    // shows what the screen layout (if any) says for that size, else exactly the stage.
    void notifyResize(int windowWidth, int windowHeight);
    void notifyResize(int windowWidth, int windowHeight, const Rectangle& visible, const Rectangle& stageClip);
    // What a screen of a size shows of the stage, and the stage's clip on it: set by the host,
    // which knows how it shows the stage (so that a size that comes as an input, recorded or
    // played back, lays the screen out as the window did).
    using ScreenLayout = std::function<void(int width, int height, Rectangle& visible, Rectangle& stageClip)>;
    void setScreenLayout(ScreenLayout layout) { layout_ = std::move(layout); }
    // Called by the host once per frame.
    void notifyEnterFrame();

    // Turns pointer input into display events on this stage's tree.
    InputRouter& input() { return *input_; }
    // Where every input to the game goes in, at tick boundaries (see InputPath).
    InputPath& inputPath() { return *inputPath_; }

    // The stage is never hit itself, but a press on empty stage still dispatches on it.
    bool hitContent(double, double) const override { return true; }

private:
    Stage(int width, int height);
    int width_, height_;
    int windowW_, windowH_;
    Rectangle visible_;
    Rectangle stageClip_;
    ScreenLayout layout_;
    double frameRate_ = 30;
    ScaleMode scaleMode_ = ScaleMode::ExactFit;
    std::string align_;
    DisplayState displayState_ = DisplayState::Normal;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<InputPath> inputPath_;
};

} // namespace platform
