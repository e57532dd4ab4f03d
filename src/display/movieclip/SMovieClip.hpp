#pragma once
#include <climits>
#include <memory>
#include <string>

#include "display/Frame.hpp"
#include "display/FramePlayer.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "utils/AnyCall.hpp"
#include "utils/HashMap.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

// A display node that plays cached bitmap frames. Library clips are converted once per linkage
// name into the shared cache `states`; a node then plays a range of a cached list by swapping
// the bitmap its canvas shows, one frame per tick of MovieRender.
//
// Typical use:
//   SMovieClip::addLibraryFrames(name);
//   (or SMovieClip::addFrames(name, clip) for a clip made in code)
//   play(name);                                  // loop every frame for ever
//   play(name, 1, INT_MAX, 1, {}, platform::callback(this, &Effect::die));  // once, then die
//   stop(name, 3);                               // hold frame 3
//
// The node's x and y always match `position`: every move of the node, through this class or
// through a plain DisplayObject (layout, tweens, dragging), updates the vector as well.
class SMovieClip : public platform::Sprite {
public:
    using Params = AnyCall::Params;

    // The cache shared by every node: linkage name -> frame list, filled on first use.
    static FrameCache states;

    SMovieClip();
    ~SMovieClip() override;

    // Converts `clip` and caches it under `name`, unless there is no clip or the name is cached.
    static void addFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip);
    // Converts the library's clip `name` and caches it under that name, unless the name is cached
    // or the library has no such clip. The frames keep no instance of the clip: one is made from
    // the library again only when a screen draws them at another scale. Whether it is cached now.
    // With `still` (a name cached already: the animation's resting picture), the frames that
    // differ from its first frame in a small part only are drawn anew over that frame's picture
    // (see Frame::drawOver): at a large scale they then hold that part alone.
    static bool addLibraryFrames(const std::string& name, const std::string& still = {});
    // Converts `clip` and caches it under `name`, replacing any earlier list.
    static void updateFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip);
    static void removeFrames(const std::string& name);
    static FrameListPtr convert(platform::MovieClip& clip);

    // Plays frames start..end of the cached list `name`, `times` passes. `loopCall` runs each time
    // a tick finds the node on its end frame; `endCall` once when the last pass ends. Both get
    // `params`. A name that is not cached changes nothing.
    void play(const std::string& name, int start = 1, int end = INT_MAX, unsigned times = INT_MAX,
              AnyCall loopCall = {}, AnyCall endCall = {}, Params params = {});
    // Shows frame `frame` and holds it; an endCall runs on the first tick.
    void stop(const std::string& name, int frame = 1, AnyCall endCall = {}, Params params = {});

    // One tick: shows currentFrame, then advances. Agents override it to move after the step.
    virtual void render();
    // Leaves the ticker, drops callbacks, frames and parameters and leaves its parent.
    virtual void destroy();
    // Shows nothing and plays nothing, as a node just made: the frame it showed last is gone
    // (its size no longer counts in its bounds), and so are its callbacks.
    void showNothing();

    // Visible nodes are registered with the ticker (re-registered at the end when shown).
    void setVisible(bool v) override;

    void setX(double v) override;
    void setY(double v) override;
    void move(double x, double y);
    const std::shared_ptr<Vector2D>& position() const { return position_; }
    // Replaces the vector object itself and moves the node to it.
    void setPosition(std::shared_ptr<Vector2D> p);
    const std::shared_ptr<Vector2D>& velocity() const { return velocity_; }
    void setVelocity(std::shared_ptr<Vector2D> v) { velocity_ = v ? std::move(v) : std::make_shared<Vector2D>(); }
    const std::shared_ptr<Vector2D>& radius() const { return radius_; }
    void setRadius(std::shared_ptr<Vector2D> r) { radius_ = r ? std::move(r) : std::make_shared<Vector2D>(); }

    const FrameListPtr& currentFrames() const { return player_.currentFrames(); }
    unsigned currentFrame() const { return player_.currentFrame(); }
    int startFrame() const { return player_.startFrame(); }
    int endFrame() const { return player_.endFrame(); }
    unsigned times() const { return player_.times(); }
    const AnyCall& loopCall() const { return player_.loopCall(); }
    const AnyCall& endCall() const { return player_.endCall(); }
    const Params& params() const { return player_.params(); }
    const std::shared_ptr<platform::Bitmap>& canvas() const { return canvas_; }

    std::string prefix;

private:
    FramePlayer player_;
    std::shared_ptr<platform::Bitmap> canvas_;
    std::shared_ptr<Vector2D> position_ = std::make_shared<Vector2D>();
    std::shared_ptr<Vector2D> velocity_ = std::make_shared<Vector2D>();
    std::shared_ptr<Vector2D> radius_ = std::make_shared<Vector2D>();
};

} // namespace velmora
