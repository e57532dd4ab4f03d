#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/movieclip/SMovieClip.hpp"
#include "platform/core/Callback.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {
class BitmapData;
class DisplayObjectContainer;
class Sprite;
} // namespace platform

namespace velmora {

// The curtain's opening, played by the animation ticker: two drapes part over the field while
// the crest at the centre fades. It is made of a few pieces from the library (a drape's body,
// the beads of its hem, the trim of its inner edge, the crest), each rasterised once and shared
// by both drapes, and posed on every tick: a whole stage's worth of pixels per frame is never
// kept. A drape squeezed to under three quarters of its width is drawn from a narrower copy of
// its body, made once.
//
// FRAMES ticks make one opening: tick n shows the n-th pose; the last pose is the open stage,
// and the tick that reaches it ends the opening. Until its first tick a started opening shows
// nothing. Missing pieces are left out; the opening still takes its time.
class CurtainOpening : public SMovieClip {
public:
    static constexpr const char* DRAPE = "velmora.modules.ui.curtain.res.CurtainDrape";
    static constexpr const char* BEADS = "velmora.modules.ui.curtain.res.CurtainBeads";
    static constexpr const char* TRIM = "velmora.modules.ui.curtain.res.CurtainTrim";
    static constexpr const char* CREST = "velmora.modules.ui.curtain.res.CurtainCrest";
    // Ticks with the drapes closed, then ticks while they part.
    static constexpr int HOLD = 4;
    static constexpr int OPEN = 26;
    static constexpr int FRAMES = HOLD + OPEN;

    // Builds the pieces from the library (once: the opening lives as long as the curtain).
    CurtainOpening();

    // Plays the opening from its first tick; `done` runs on the tick that ends it.
    void start(platform::Callback<void()> done);
    // Stops without calling anything and shows nothing.
    void halt();
    // Ticks played since the last start (0 before the first tick).
    int tick() const { return tick_; }
    bool playing() const { return playing_; }

    // Shows pose `index` (0 .. FRAMES - 1): the share of the opening done, eased in and out.
    void pose(int index);
    // The drapes meet at the centre of `screen` (stage coordinates) and cover all of it: on a
    // screen that shows more than the stage, the ground beside it is curtained too.
    void setCover(const platform::Rectangle& screen);
    const platform::Rectangle& cover() const { return cover_; }

    void render() override;

private:
    struct Drape {
        std::shared_ptr<platform::Sprite> body, trim;
        // The hem's beads, one piece after another as far as the drape reaches.
        std::vector<std::shared_ptr<platform::Sprite>> beads;
        // Cuts the beads at the drape's edges: they keep their spacing, so fewer show as it opens.
        std::shared_ptr<platform::DisplayObjectContainer> beadsFrame;
    };

    Drape makeDrape();
    // Copies of the drape's body at 1/2, 1/4 and 1/8 of its width, and the pick among them.
    void addNarrowerBodies(Drape& drape);
    static void pickBody(const Drape& drape, double scale);
    static constexpr int NARROWER_BODIES = 3;
    std::shared_ptr<platform::Sprite> piece(const std::string& name, platform::DisplayObjectContainer& parent);
    void showDrape(Drape& drape, double left, double width, bool trimOnRight);
    void hidePieces();
    // Enough pieces of beads for a drape `width` wide.
    void addBeadsFor(Drape& drape, double width);

    std::map<std::string, std::shared_ptr<Frame>> pictures_;
    std::shared_ptr<platform::BitmapData> narrower_[NARROWER_BODIES];
    Drape left_, right_;
    std::shared_ptr<platform::Sprite> crest_;
    platform::Callback<void()> done_;
    platform::Rectangle cover_{0, 0, 800, 600};
    int tick_ = 0;
    bool playing_ = false;
};

} // namespace velmora
