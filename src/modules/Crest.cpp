/*
 * Freezes a clip on frame 1 without mouse input; null is ignored.
 */
#include "modules/Crest.hpp"

namespace velmora {

void Crest::showStill(const std::shared_ptr<platform::MovieClip>& clip) {
    if (!clip) return;
    clip->gotoAndStop(1);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
}

} // namespace velmora
