/*
 * Compares the stage's revision with the last one drawn and uses up one owed present per call.
 */
#include "platform/host/FrameGate.hpp"

namespace platform {

FrameGate::Work FrameGate::next(uint64_t stageRevision) {
    const bool windowChanged = presentsOwed_ > 0;
    if (windowChanged) --presentsOwed_;
    // An empty drawn_ differs from every revision, so the first call asks for a drawing.
    if (drawn_ != stageRevision) {
        drawn_ = stageRevision;
        return windowChanged ? Work::DrawAndPresent : Work::Draw;
    }
    return windowChanged ? Work::Present : Work::None;
}

} // namespace platform
