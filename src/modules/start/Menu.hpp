#pragma once
#include "component/TabBar.hpp"

namespace velmora {

// The start screen's three menu items.
class Menu : public TabBar {
public:
    using TabBar::TabBar;

    // Items 1 and 2 go to the menu's middle line, then item 2 drops to 100 below it with a bounce.
    void bounce();
};

} // namespace velmora
