#pragma once
#include <memory>

#include "component/Component.hpp"

namespace velmora {

// A level-number text `sceNum` with two difficulty clips `normal` and `hard`. No screen makes
// one; the level items keep a field for it.
class Open : public Component {
public:
    using Component::Component;

    void init() override;

    int sceNum() const { return sceNum_; }
    void setSceNum(int n);

    std::shared_ptr<platform::MovieClip> normal;
    std::shared_ptr<platform::MovieClip> hard;

private:
    int sceNum_ = 0;
};

} // namespace velmora
