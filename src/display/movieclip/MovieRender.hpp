#pragma once
#include <vector>

#include "platform/core/Object.hpp"

namespace velmora {

class SMovieClip;

// The one animation ticker: every `frameSet` ms of the frame clock it ticks every registered
// node once, in registration order, unless `pause` is set.
//
// Nodes join and leave during a pass (a callback hides, shows, creates or destroys nodes): a
// node that leaves is not ticked again in that pass, and a node that joins is first ticked by
// the next pass.
class MovieRender : public platform::Object {
public:
    static int frameSet;
    static bool pause;

    // Removes the clip if present, then appends it.
    static void addChild(SMovieClip* clip);
    static void removeChild(const SMovieClip* clip);
    static bool contains(const SMovieClip* clip);
    // The registered nodes in order.
    static std::vector<SMovieClip*> children();
    static size_t numChildren();

    // Registers the tick with the frame clock as a periodic callback every frameSet ms.
    static void start();
    static void stop();
    // One tick of every registered node (nothing while paused).
    static void render();

private:
    MovieRender() = default;
    static MovieRender& instance();
    void tick() { render(); }

    // Slots emptied during a pass are dropped when it ends.
    std::vector<SMovieClip*> children_;
    int passDepth_ = 0;
    bool holes_ = false;
};

} // namespace velmora
