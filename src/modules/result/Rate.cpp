/*
 * Applies each new count at once: with 2, the stars of item0 and item1 show and that of item2 is
 * hidden. Parts absent from the view are skipped.
 */
#include "modules/result/Rate.hpp"

namespace velmora {

void Rate::setCounts(int count) {
    _count = count;
    draw();
}

void Rate::draw() {
    if (view_) {
        for (int i = 0; i < ITEMS; ++i) {
            auto item = view_->child<platform::DisplayObjectContainer>("item" + std::to_string(i));
            auto star = item ? item->getChildByName("star") : nullptr;
            if (star) star->setVisible(i < _count);
        }
    }
    Component::draw();
}

} // namespace velmora
