#include "guid/Step.hpp"

#include <algorithm>

#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

namespace {

using platform::Rectangle;

struct Span {
    double from, to;
};

// The parts of [0, width) that none of `open` covers, for the band [top, bottom): each open
// rectangle here spans the whole band or misses it, because the bands are cut at every edge.
std::vector<Span> coveredSpans(const std::vector<Rectangle>& open, double top, double bottom, double width) {
    std::vector<Span> holes;
    for (const auto& r : open)
        if (r.top() <= top && r.bottom() >= bottom) holes.push_back({std::max(0.0, r.left()), std::min(width, r.right())});
    std::sort(holes.begin(), holes.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> covered;
    double x = 0;
    for (const auto& h : holes) {
        if (h.from > x) covered.push_back({x, h.from});
        x = std::max(x, h.to);
    }
    if (x < width) covered.push_back({x, width});
    return covered;
}

// The stage less the open rectangles, as rectangles in bands from top to bottom.
std::vector<Rectangle> maskRectangles(const std::vector<Rectangle>& open, double width, double height) {
    std::vector<double> cuts{0, height};
    for (const auto& r : open) {
        if (r.isEmpty()) continue;
        cuts.push_back(std::clamp(r.top(), 0.0, height));
        cuts.push_back(std::clamp(r.bottom(), 0.0, height));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Rectangle> out;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double top = cuts[i], bottom = cuts[i + 1];
        for (const auto& s : coveredSpans(open, top, bottom, width)) out.push_back({s.from, top, s.to - s.from, bottom - top});
    }
    return out;
}

} // namespace

Step::Step(int number, double x, double y, std::vector<platform::Rectangle> keptOpen)
    : number_(number), keptOpen_(std::move(keptOpen)) {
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
    setKeptOpen(keptOpen_);
}

void Step::setKeptOpen(std::vector<platform::Rectangle> areas) {
    keptOpen_ = std::move(areas);
    const auto& stage = LayerManager::STAGE;
    drawMask(stage ? stage->stageWidth() : 800, stage ? stage->stageHeight() : 600);
}

void Step::drawMask(double W, double H) {
    std::vector<Rectangle> open = keptOpen_;
    open.push_back(highlight_);
    auto& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0);
    for (const auto& r : maskRectangles(open, W, H)) g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

} // namespace velmora
