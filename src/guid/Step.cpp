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

// The parts of [left, right) that none of `open` covers, for the band [top, bottom): each open
// rectangle here spans the whole band or misses it, because the bands are cut at every edge.
std::vector<Span> coveredSpans(const std::vector<Rectangle>& open, double top, double bottom, double left,
                               double right) {
    std::vector<Span> holes;
    for (const auto& r : open)
        if (r.top() <= top && r.bottom() >= bottom) holes.push_back({std::max(left, r.left()), std::min(right, r.right())});
    std::sort(holes.begin(), holes.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> covered;
    double x = left;
    for (const auto& h : holes) {
        if (h.from > x) covered.push_back({x, h.from});
        x = std::max(x, h.to);
    }
    if (x < right) covered.push_back({x, right});
    return covered;
}

// The area less the open rectangles, as rectangles in bands from top to bottom.
std::vector<Rectangle> maskRectangles(const std::vector<Rectangle>& open, const Rectangle& area) {
    const double top = area.top(), height = area.bottom();
    std::vector<double> cuts{top, height};
    for (const auto& r : open) {
        if (r.isEmpty()) continue;
        cuts.push_back(std::clamp(r.top(), top, height));
        cuts.push_back(std::clamp(r.bottom(), top, height));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Rectangle> out;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double top = cuts[i], bottom = cuts[i + 1];
        for (const auto& s : coveredSpans(open, top, bottom, area.left(), area.right()))
            out.push_back({s.from, top, s.to - s.from, bottom - top});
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
    shadeBeside(screenArea());
}

void Step::setKeptOpen(std::vector<platform::Rectangle> areas) {
    keptOpen_ = std::move(areas);
    drawMask(screenArea());
}

void Step::fitScreen() {
    const Rectangle screen = screenArea();
    drawMask(screen);
    shadeBeside(screen);
}

Rectangle Step::screenArea() {
    const auto& stage = LayerManager::STAGE;
    if (!stage) return {0, 0, 800, 600};
    return stage->visibleArea();
}

void Step::drawMask(const Rectangle& screen) {
    std::vector<Rectangle> open = keptOpen_;
    open.push_back(highlight_);
    auto& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0);
    for (const auto& r : maskRectangles(open, screen)) g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

void Step::shadeBeside(const Rectangle& screen) {
    const auto& stage = LayerManager::STAGE;
    const Rectangle inside = stage ? Rectangle{0, 0, double(stage->stageWidth()), double(stage->stageHeight())}
                                   : Rectangle{0, 0, 800, 600};
    if (!beside_ && screen == inside) return; // the picture's own shade covers the stage
    if (!beside_) {
        beside_ = std::make_shared<platform::Sprite>();
        beside_->setName("beside");
        beside_->setMouseEnabled(false);
        beside_->setMouseChildren(false);
        addChildAt(beside_, 0);
    }
    beside_->removeChildren();
    // The screen less the stage: the bands above and below across the whole width, and those
    // left and right of the stage between them.
    const Rectangle bands[] = {
        {screen.left(), screen.top(), screen.width, inside.top() - screen.top()},
        {screen.left(), inside.bottom(), screen.width, screen.bottom() - inside.bottom()},
        {screen.left(), inside.top(), inside.left() - screen.left(), inside.height},
        {inside.right(), inside.top(), screen.right() - inside.right(), inside.height},
    };
    for (const Rectangle& band : bands) {
        if (band.width <= 0 || band.height <= 0) continue;
        auto piece = ResManager::ins().getResObjectAs<platform::DisplayObject>(SHADE_CLASS);
        if (!piece) return;
        piece->setMouseEnabled(false);
        piece->setScaleX(band.width / inside.width);
        piece->setScaleY(band.height / inside.height);
        piece->setX(band.x);
        piece->setY(band.y);
        beside_->addChild(piece);
    }
}

} // namespace velmora
