/*
 * Delays a level's start by one frame: the factory closes the curtain and hooks onFrame to the
 * stage, and onFrame counts frames, then on the second unhooks itself and starts the level.
 */
#include "init/PracticeStart.hpp"

#include "modules/core/scenario/Scenario.hpp"
#include "modules/curtain/Curtain.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"

namespace velmora {

std::shared_ptr<PracticeStart> PracticeStart::afterFirstPicture(platform::Stage& stage, int32_t level,
                                                                int32_t hardness) {
    auto start = std::make_shared<PracticeStart>(stage, level, hardness);
    Curtain::ins().show();
    stage.on(platform::Event::ENTER_FRAME, start.get(), &PracticeStart::onFrame);
    return start;
}

PracticeStart::PracticeStart(platform::Stage& stage, int32_t level, int32_t hardness)
    : stage_(stage), level_(level), hardness_(hardness) {}

PracticeStart::~PracticeStart() {
    // Destroyed before the second frame, the object takes its listener off and so cancels the
    // start; once started, onFrame has already removed it.
    if (!started_) stage_.off(platform::Event::ENTER_FRAME, this, &PracticeStart::onFrame);
}

void PracticeStart::onFrame(platform::Event&) {
    // The first frame is the one presented with the curtain closed; the level starts on the next.
    if (++frames_ < 2 || started_) return;
    started_ = true;
    stage_.off(platform::Event::ENTER_FRAME, this, &PracticeStart::onFrame);
    Scenario::startLevel(level_, hardness_);
}

} // namespace velmora
