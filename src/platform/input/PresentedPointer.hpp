#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/geom/Point.hpp"

namespace platform {

// Where the real pointer is at the moment a picture is presented, in stage coordinates: a
// drawing-only hook. The game hears the pointer at tick boundaries (InputPath); a window
// presents several pictures a tick, and what follows the pointer on screen (the game's cursor,
// the order lines, the selection box) should not trail it by a tick. Before each present the
// window sets the latest position here and the views that follow it draw themselves there.
// Nothing a tick computes reads it: selection, hit tests, orders, records and dumps keep to the
// tick-delivered pointer. Headless, nothing sets it, so pictures show the ticks' own pointer.
class PresentedPointer {
public:
    using Follower = std::function<void()>;

    // The position for the next picture (nullopt: draw from the tick-delivered pointer). The
    // followers hear of every change.
    static void set(std::optional<Point> stagePoint);
    static const std::optional<Point>& position() { return position_; }

    // `owner` (any address that identifies it) is told of each change until it unfollows.
    static void follow(const void* owner, Follower follower);
    static void unfollow(const void* owner);

private:
    struct Entry {
        const void* owner;
        Follower follower;
    };
    static std::vector<Entry>& followers();
    static std::optional<Point> position_;
};

} // namespace platform
