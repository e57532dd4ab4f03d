#pragma once
#include <memory>

#include "platform/display/MovieClip.hpp"

namespace velmora {

// A sponsor's crest drawn as a button that leads nowhere on a desktop: it is shown still, in
// its normal look, and takes no pointer (no hand cursor, no sound), so it never looks like a
// control that does nothing.
class Crest {
public:
    Crest() = delete;
    static void showStill(const std::shared_ptr<platform::MovieClip>& clip);
};

} // namespace velmora
