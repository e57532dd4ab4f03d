#pragma once
#include "init/InitStage.hpp"

namespace velmora {

// The configuration stage: hands the built-in global.xml, parsed, to the document parser, which
// fills every catalogue and the 27 level records. Nothing is read from a file.
class InitData : public InitStage {
public:
    void start(Done done) override;
};

} // namespace velmora
