/*
 * Keeps one shared position and a list of followers keyed by owner; a new position is stored
 * before the followers are called, so each of them reads the fresh value.
 */
#include "platform/input/PresentedPointer.hpp"

#include <algorithm>

namespace platform {

std::optional<Point> PresentedPointer::position_;

std::vector<PresentedPointer::Entry>& PresentedPointer::followers() {
    static auto* const list = new std::vector<Entry>(); // followers may outlive statics
    return *list;
}

void PresentedPointer::set(std::optional<Point> stagePoint) {
    // Two empty positions count as equal, so a repeated empty one calls nobody.
    const bool same = position_.has_value() == stagePoint.has_value() &&
                      (!position_ || (position_->x == stagePoint->x && position_->y == stagePoint->y));
    if (same) return;
    position_ = stagePoint;
    // A copy: a follower may unfollow (or another follow) while hearing of it.
    const std::vector<Entry> now = followers();
    for (const Entry& e : now) e.follower();
}

void PresentedPointer::follow(const void* owner, Follower follower) {
    // Keeps one entry per owner: following again replaces the earlier follower and moves it to the
    // end.
    unfollow(owner);
    followers().push_back({owner, std::move(follower)});
}

void PresentedPointer::unfollow(const void* owner) {
    auto& list = followers();
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const Entry& e) { return e.owner == owner; }),
               list.end());
}

} // namespace platform
