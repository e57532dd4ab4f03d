#pragma once
#include "init/InitStage.hpp"

namespace velmora {

// The resource stage: every art and sound class belongs to the program's own library, which is
// available from the start, so there is nothing to load.
class InitRes : public InitStage {
public:
    void start(Done done) override {
        if (done) done();
    }
};

} // namespace velmora
