#include "platform/display/Motion.hpp"

#include <algorithm>

#include "platform/display/DisplayObject.hpp"

namespace platform {

double Motion::fraction_ = 1;

std::vector<DisplayObject*>& Motion::objects() {
    static auto* const list = new std::vector<DisplayObject*>(); // objects may outlive statics
    return *list;
}

// A picture at another fraction draws what is on its way elsewhere: each of those changes how
// it looks, so the window draws anew (and only where it moved).
void Motion::setFraction(double f) {
    f = std::clamp(f, 0.0, 1.0);
    if (f == fraction_) return;
    const double before = fraction_;
    for (DisplayObject* o : objects()) {
        fraction_ = before;
        const bool was = o->inMotion();
        fraction_ = f;
        if (was || o->inMotion()) o->invalidate();
    }
    fraction_ = f;
}

void Motion::beginTick() {
    for (DisplayObject* o : objects()) {
        if (o->inMotion()) o->invalidate(); // drawn on its way until now, where it stands from now
        o->settleMotion();
    }
}

bool Motion::moving() {
    for (const DisplayObject* o : objects())
        if (o->inMotion()) return true;
    return false;
}

void Motion::add(DisplayObject* o) {
    auto& list = objects();
    if (std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
}

void Motion::remove(DisplayObject* o) {
    auto& list = objects();
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

} // namespace platform
