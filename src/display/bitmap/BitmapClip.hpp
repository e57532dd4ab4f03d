#pragma once
#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "display/FramePlayer.hpp"
#include "display/bitmap/BitmapContainer.hpp"
#include "platform/display/MovieClip.hpp"

namespace velmora {

// A container of the bitmap scene graph that plays cached frames like SMovieClip, from a cache
// of its own. render() draws the children first (at their own positions, not relative to this
// clip), then this clip's current frame over them, then steps the animation.
class BitmapClip : public BitmapContainer {
public:
    using Params = AnyCall::Params;

    static FrameCache states;

    static void addFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip);
    static void updateFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip);
    static void removeFrames(const std::string& name);
    static FrameListPtr convert(platform::MovieClip& clip);

    void play(const std::string& name, int start = 1, int end = INT_MAX, unsigned times = INT_MAX,
              AnyCall loopCall = {}, AnyCall endCall = {}, Params params = {});
    void stop(const std::string& name, int frame = 1, AnyCall endCall = {}, Params params = {});

    void render(platform::BitmapData& target);
    void destroy() override;

    const FrameListPtr& currentFrames() const { return player_.currentFrames(); }
    unsigned currentFrame() const { return player_.currentFrame(); }
    int startFrame() const { return player_.startFrame(); }
    int endFrame() const { return player_.endFrame(); }
    unsigned times() const { return player_.times(); }
    const AnyCall& loopCall() const { return player_.loopCall(); }
    const AnyCall& endCall() const { return player_.endCall(); }
    const Params& params() const { return player_.params(); }

    std::string prefix;
    // Draw by plain pixel copy, ignoring rotation and scale.
    bool useBitmapRender = false;
    std::shared_ptr<const platform::BitmapFilter> filer;
    std::optional<platform::ColorTransform> colorTransform;

private:
    FramePlayer player_;
};

} // namespace velmora
