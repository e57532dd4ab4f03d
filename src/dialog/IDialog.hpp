#pragma once
#include <any>
#include <vector>

namespace velmora {

using Args = std::vector<std::any>;

// The two public operations of every screen.
class IDialog {
public:
    virtual ~IDialog() = default;
    virtual void show(const Args& args = {}) = 0;
    virtual void hide(const Args& args = {}) = 0;
};

} // namespace velmora
