#include "platform/host/FrameGate.hpp"

namespace platform {

FrameGate::Work FrameGate::next(uint64_t stageRevision) {
    const bool windowChanged = windowChanged_;
    windowChanged_ = false;
    if (drawn_ != stageRevision) {
        drawn_ = stageRevision;
        return windowChanged ? Work::DrawAndPresent : Work::Draw;
    }
    return windowChanged ? Work::Present : Work::None;
}

} // namespace platform
