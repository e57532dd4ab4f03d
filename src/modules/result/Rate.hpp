#pragma once
#include "component/Component.hpp"

namespace velmora {

// The result's three stars: the `star` of item i shows exactly when i is below the count.
class Rate : public Component {
public:
    static constexpr int ITEMS = 3;

    using Component::Component;

    void draw() override;

    int counts() const { return _count; }
    void setCounts(int count);

private:
    int _count = 0;
};

} // namespace velmora
