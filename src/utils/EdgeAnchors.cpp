/*
 * Computes placements from the x and scale recorded at adding, so repeated calls never accumulate
 * shifts.
 */
#include "utils/EdgeAnchors.hpp"

namespace velmora {

void EdgeAnchors::add(const std::shared_ptr<platform::DisplayObject>& part, Kind kind) {
    if (part) parts_.push_back({part, kind, part->x(), part->scaleX()});
}

void EdgeAnchors::place(const platform::Rectangle& visible) const {
    // For x -100 and width 1000 on an 800 stage, left is -100 and right 100.
    const double left = visible.x, right = visible.right() - stageWidth_;
    for (const Part& p : parts_) {
        auto object = p.object.lock();
        // Parts are held weakly, so one already destroyed is skipped.
        if (!object) continue;
        switch (p.kind) {
        case Kind::Left: object->setX(p.x + left); break;
        case Kind::Right: object->setX(p.x + right); break;
        case Kind::Across:
            // Drawn from 0 to the stage's width (give or take its rounded ends).
            object->setScaleX(p.scaleX * visible.width / stageWidth_);
            // The designed offset stretches by the same factor as the scale.
            object->setX(left + p.x * visible.width / stageWidth_);
            break;
        }
    }
}

} // namespace velmora
