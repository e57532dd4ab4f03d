/*
 * Steps a playhead through a cached frame list and fires callbacks at the end frame. play() and
 * stop() set up the state through begin(); afterwards the owner shows frameToShow() and then calls
 * advance() once per tick. generation_ changes with each successful begin() and each clear(),
 * which lets advance() notice that a loop callback replaced the animation.
 */
#include "display/FramePlayer.hpp"

#include <algorithm>

namespace velmora {

bool FramePlayer::begin(const FrameCache& cache, const std::string& name, int start, int end) {
    const FrameListPtr* found = cache.find(name);
    if (!found) return false;
    const int highest = highestFrame(*found);
    if (highest < 1) return false;
    // Reached only after the checks, so a failed start leaves the running animation untouched.
    // Sharing the list keeps it alive if the cache later drops it.
    ++generation_;
    currentFrames_ = *found;
    startFrame_ = std::clamp(start, 1, highest);
    currentFrame_ = static_cast<unsigned>(startFrame_);
    endFrame_ = std::clamp(end, 1, highest);
    return true;
}

bool FramePlayer::play(const FrameCache& cache, const std::string& name, int start, int end, unsigned times,
                       AnyCall loopCall, AnyCall endCall, Params params) {
    if (!begin(cache, name, start, end)) return false;
    times_ = times;
    loopCall_ = std::move(loopCall);
    endCall_ = std::move(endCall);
    params_ = std::move(params);
    return true;
}

bool FramePlayer::stop(const FrameCache& cache, const std::string& name, int frame, AnyCall endCall,
                       Params params) {
    if (!begin(cache, name, frame, frame)) return false;
    endFrame_ = startFrame_;
    times_ = 1;
    loopCall_ = {};
    endCall_ = std::move(endCall);
    params_ = std::move(params);
    return true;
}

std::shared_ptr<Frame> FramePlayer::frameToShow() const {
    const int highest = highestFrame(currentFrames_);
    if (highest < 1) return nullptr;
    const unsigned n = std::clamp(currentFrame_, 1u, static_cast<unsigned>(highest));
    return (*currentFrames_)[n];
}

void FramePlayer::advance() {
    if (highestFrame(currentFrames_) < 1) return;
    const long long current = currentFrame_;
    if (current < endFrame_) {
        ++currentFrame_;
        return;
    }
    // An end frame below the start frame leaves the node on its start frame with no callbacks.
    if (current != endFrame_) return;

    const unsigned generation = generation_;
    // Copies are used because the callback may replace loopCall_ and params_ while it runs.
    if (loopCall_) {
        const AnyCall call = loopCall_;
        const Params params = params_;
        call(params);
        if (generation != generation_) return;
    }
    // Frames 1 to 3 with times 2 show 1, 2, 3, 1, 2, 3, then run endCall_; times_ stays 1 and the
    // node rests on frame 3, where loopCall_ still runs on each tick.
    if (times_ > 1) {
        currentFrame_ = static_cast<unsigned>(startFrame_);
        --times_;
    } else if (times_ == 1 && endCall_) {
        // Cleared before the call, so an endCall that plays the next animation with an endCall
        // of its own keeps that one.
        const AnyCall call = std::move(endCall_);
        endCall_ = {};
        const Params params = params_;
        call(params);
    }
}

void FramePlayer::clear() {
    ++generation_;
    currentFrames_.reset();
    loopCall_ = {};
    endCall_ = {};
    params_.clear();
}

} // namespace velmora
