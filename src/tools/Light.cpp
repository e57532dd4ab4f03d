/*
 * Draws a flickering bolt with two timers. drawLight stores the end points and style, then
 * registers lighting to repeat and clear to run once later; each lighting call wipes the strands
 * and draws them again with new random offsets. The strands share from, to, step and segmentV2,
 * and drawStrand keeps changing the length of segmentV2, so only its direction may be relied on
 * between calls.
 */
#include "tools/Light.hpp"

#include <cmath>

#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "utils/JMath.hpp"

namespace velmora {

namespace {
constexpr double REDRAW_MS = 30;
// Leaves room for about three redraws 30 ms apart.
constexpr double LIFETIME_MS = 100;
} // namespace

Light::Light(int strands) : Component(std::make_shared<platform::MovieClip>()), num(strands) {
    // A bolt is only a picture: it never takes the pointer from what lies beneath it.
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
    for (int i = 0; i < num; ++i) {
        auto strand = std::make_shared<platform::Shape>();
        view_->addChild(strand);
        lightArr.push_back(strand);
    }
}

void Light::drawLight(const Vector2D& start, const Vector2D& end, double newThickness, uint32_t color, double alpha,
                      platform::FilterList filters) {
    clear();
    from = start;
    to = end;
    segmentV2 = to.subNew(from);
    // Counts whole segments: at a distance of 95 and a minDistance of 10 this is 9, so drawStrand
    // sets 8 inner points. Below a distance of 20 there are none and the strand is one straight
    // line.
    step = static_cast<int>(std::floor(from.distanceBetween(to) / minDistance));
    thickness = newThickness;
    lineColor = color;
    lineAlpha = alpha;
    if (view_) view_->setFilters(std::move(filters));
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Light::lighting), REDRAW_MS);
    TimeManager::ins().add(TimeManager::DELAY, platform::callback(this, &Light::clear), LIFETIME_MS);
}

void Light::clear() {
    // A callback is identified by its owner and method, so this newly made one matches the one
    // drawLight registered.
    TimeManager::ins().remove(platform::callback(this, &Light::lighting));
    for (const auto& strand : lightArr) strand->graphics().clear();
}

void Light::lighting() {
    for (const auto& strand : lightArr) {
        auto& g = strand->graphics();
        g.clear();
        drawStrand(g);
    }
}

void Light::drawStrand(platform::Graphics& g) {
    g.lineStyle(thickness, lineColor, lineAlpha, true, platform::Graphics::Caps::Round,
                platform::Graphics::Joints::Round);
    g.moveTo(from.x, from.y);
    for (int i = 1; i < step; ++i) {
        // The length is set from scratch on each pass, so it does not build up. The jitter below
        // works on a copy, which keeps its rotation out of the shared direction.
        segmentV2.setLength(minDistance * i);
        Vector2D point = from.addNew(segmentV2);
        // One segment's length further along the bolt, turned a little to one side.
        Vector2D jitter = segmentV2;
        jitter.setLength(minDistance);
        jitter.rotate(JMath::getRandomRange(-20, 20));
        point.add(jitter);
        g.lineTo(point.x, point.y);
    }
    // The last stretch goes to the exact end point without jitter and takes up the remainder that
    // the rounding of step left over.
    g.lineTo(to.x, to.y);
}

void Light::destroy() {
    TimeManager::ins().remove(platform::callback(this, &Light::lighting));
    TimeManager::ins().remove(platform::callback(this, &Light::clear));
    lightArr.clear();
    if (view_) LayerManager::remove(view_.get());
    Component::destroy();
}

} // namespace velmora
