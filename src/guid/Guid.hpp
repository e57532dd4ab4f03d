#pragma once
#include <memory>

#include "guid/Step.hpp"
#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The first level's guide. Between show and hide it listens for step events on the bus and
// shows the step each one names (one at a time, any step replacing any other) at the bottom of
// the tips' layer.
class Guid : public platform::Object, public Singleton<Guid> {
public:
    static constexpr int MAX_INDEX = 4;

    Guid();

    void show();
    void hide();

    bool listening() const { return listening_; }
    // The lowest step number accepted; nothing changes it.
    int curIndex = 0;
    const std::shared_ptr<Step>& curStep() const { return curStep_; }

private:
    void onStep(platform::Event& e);
    void removeStep();

    std::shared_ptr<Step> curStep_;
    bool listening_ = false;
};

} // namespace velmora
