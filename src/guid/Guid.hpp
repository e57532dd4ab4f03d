#pragma once
#include <memory>
#include <vector>

#include "guid/Step.hpp"
#include "platform/core/Object.hpp"
#include "platform/geom/Rectangle.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The first level's guide. Between show and hide it listens for step events on the bus and
// shows the step each one names (one at a time, any step replacing any other) at the bottom of
// the tips' layer. While the battle is held (a screen over it), the shown step is put away, so it
// neither covers that screen nor masks its buttons; it comes back when the battle goes on.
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

    // Areas (in stage coordinates) that every step leaves open besides its highlight.
    void keepOpen(std::vector<platform::Rectangle> areas);
    const std::vector<platform::Rectangle>& keptOpen() const { return keptOpen_; }
    // Puts the shown step (and any step shown meanwhile) away, or back.
    void setCovered(bool covered);
    bool covered() const { return covered_; }

private:
    void onStep(platform::Event& e);
    void onStageResized(platform::Event& e);
    void removeStep();

    std::shared_ptr<Step> curStep_;
    bool listening_ = false;
    bool covered_ = false;
    std::vector<platform::Rectangle> keptOpen_;
};

} // namespace velmora
