#include "guid/Step.hpp"

#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

Step::Step(int number, double x, double y) : number_(number) {
    // Named so that a script can aim at the highlight: `Step.picture.frame`.
    setName("Step");
    auto picture = ResManager::ins().getResObjectAs<platform::DisplayObject>(GUID_PREFIX + std::to_string(number));
    if (picture) {
        // The picture only shows; the highlighted rectangle must take the clicks meant for what
        // lies under it, and the mask covers the rest.
        picture->setName("picture");
        picture->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(picture)) c->setMouseChildren(false);
        addChild(picture);
        picture->setX(x);
        picture->setY(y);
        auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(picture);
        if (auto frame = c ? c->getChildByName("frame") : nullptr) highlight_ = frame->getBounds(this);
    }
    const auto& stage = LayerManager::STAGE;
    drawMask(stage ? stage->stageWidth() : 800, stage ? stage->stageHeight() : 600);
}

void Step::drawMask(double W, double H) {
    const auto& r = highlight_;
    auto& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0);
    g.drawRect(0, 0, W, r.y);                              // above
    g.drawRect(r.x + r.width, r.y, W - r.x - r.width, r.height); // right
    g.drawRect(0, r.y + r.height, W, H - r.y - r.height);  // below
    g.drawRect(0, r.y, r.x, r.height);                     // left
    g.endFill();
}

} // namespace velmora
