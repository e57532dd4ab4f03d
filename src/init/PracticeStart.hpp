#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Object.hpp"

namespace platform {
class Event;
class Stage;
} // namespace platform

namespace velmora {

// A practice launch in a window (--level N): the level's start converts every clip its battle
// plays, which takes a good part of a second on the first start. The window presents a first
// picture before that, the curtain closed over the field, and the level starts on the frame
// after it, behind the curtain that then opens on the battle. (Headless play starts the level
// at once, so a run stays frame for frame what it was.)
class PracticeStart : public platform::Object {
public:
    // Shows the closed curtain now and starts `level` on the stage's second frame from now.
    static std::shared_ptr<PracticeStart> afterFirstPicture(platform::Stage& stage, int32_t level, int32_t hardness);
    PracticeStart(platform::Stage& stage, int32_t level, int32_t hardness);
    ~PracticeStart() override;

    bool started() const { return started_; }

private:
    void onFrame(platform::Event&);

    platform::Stage& stage_;
    int32_t level_, hardness_;
    int frames_ = 0;
    bool started_ = false;
};

} // namespace velmora
