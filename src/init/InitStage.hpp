#pragma once
#include <functional>

namespace velmora {

// One stage of the start-up chain: start(done) runs the stage and calls `done` once, with no
// arguments, when it has finished.
class InitStage {
public:
    using Done = std::function<void()>;
    virtual ~InitStage() = default;
    virtual void start(Done done) = 0;
};

} // namespace velmora
