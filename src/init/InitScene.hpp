#pragma once
#include "init/InitStage.hpp"

namespace velmora {

// The scene stage: names the layers, creates the idle bitmap scene graph, starts the animation
// ticker, fills the object pools and shows the first screens (the battlefield backdrop, the menu
// backdrop, the order overlay, the top bar and the start screen, in that order).
class InitScene : public InitStage {
public:
    void start(Done done) override; // `done` may be empty
};

} // namespace velmora
