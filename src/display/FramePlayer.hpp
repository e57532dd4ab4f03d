#pragma once
#include <climits>
#include <memory>
#include <string>

#include "display/Frame.hpp"
#include "utils/AnyCall.hpp"
#include "utils/HashMap.hpp"

namespace velmora {

using FrameCache = HashMap<std::string, FrameListPtr>;

// The playing state of a node that shows cached frames (SMovieClip, BitmapClip) and the rules
// by which one tick steps it.
class FramePlayer {
public:
    using Params = AnyCall::Params;

    // Plays frames start..end (clamped to the list) of cache[name], `times` passes. Returns false
    // and changes nothing when the name is not cached.
    bool play(const FrameCache& cache, const std::string& name, int start, int end, unsigned times,
              AnyCall loopCall, AnyCall endCall, Params params);
    // Holds one frame; the endCall runs on the first tick.
    bool stop(const FrameCache& cache, const std::string& name, int frame, AnyCall endCall, Params params);

    // The frame a tick shows now, or null when there is nothing to play.
    std::shared_ptr<Frame> frameToShow() const;
    // The step after showing: next frame, or at the end frame the loop and end callbacks.
    // Callbacks may restart, stop or destroy the owner: if they restart it, the new animation
    // is left as they made it.
    void advance();
    // Drops the list, the callbacks and the parameters.
    void clear();

    const FrameListPtr& currentFrames() const { return currentFrames_; }
    unsigned currentFrame() const { return currentFrame_; }
    int startFrame() const { return startFrame_; }
    int endFrame() const { return endFrame_; }
    unsigned times() const { return times_; }
    const AnyCall& loopCall() const { return loopCall_; }
    const AnyCall& endCall() const { return endCall_; }
    const Params& params() const { return params_; }

private:
    bool begin(const FrameCache& cache, const std::string& name, int start, int end);

    FrameListPtr currentFrames_;
    unsigned currentFrame_ = 1;
    int startFrame_ = 1;
    int endFrame_ = 0;
    unsigned times_ = 0;
    AnyCall loopCall_;
    AnyCall endCall_;
    Params params_;
    unsigned generation_ = 0;
};

} // namespace velmora
