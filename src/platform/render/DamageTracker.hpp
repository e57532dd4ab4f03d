#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/render/DamageRegion.hpp"
#include "platform/render/PixelRect.hpp"

namespace platform {

class Stage;
class VectorCache;

// Finds the part of the target that a frame must draw anew: what changed on the stage since
// the frame before. It remembers, for every object drawn last frame, where on the target it
// drew (its device bounds, and those of its own content apart from its children) and what
// decided its looks there, and compares each frame against that:
//  - an object that came, went, moved (its transform to the target), faded, showed, hid, got or
//    lost filters, a colour transform or a clip, or changed its order among its siblings
//    damages where it was and where it is, its whole subtree at once;
//  - an object whose own content changed (vector drawing, bitmap, text) damages where that
//    content was and is, and its children are judged one by one;
//  - an object drawn through filters or a colour transform is one picture: any change inside
//    damages all of it, the filters' reach included.
// Revisions tell what changed: any change to how an object looks bumps its revision and its
// ancestors' (see DisplayObject). Bounds are padded for the antialiased edges around content.
//
// Vector content is drawn exactly the first time it is seen and copied from a kept raster from
// then on (see VectorCache), a fraction of a pixel apart, and rasters not asked for a while are
// dropped. So that partial redraw shows what a full redraw would, the kept rasters must live as
// they would under full redraws: content left out of a frame is still asked for
// (askForKeptContent), and what a frame draws anew is drawn again on the next frame, from the
// raster the first drawing left. The drawing asks once for each piece of content it draws in
// each rectangle of the damage: a piece that changed (so may not have its raster yet) must lie
// within one rectangle, or the second rectangle would ask for it a second time in the frame and
// copy a raster where a full redraw draws exactly. The rectangles it spans are joined. So are
// those a filtered object spans, whose off-screen copy would be made once for each.
class DamageTracker {
public:
    DamageTracker(int width, int height);

    // Compares the stage with the last call and sets damage() to what differs. `kept` (the kept
    // bottom of the scene, drawn apart) is left out of askForKeptContent. The stage is drawn
    // onto the target through `stageToTarget`.
    void update(const Stage& stage, const DisplayObject* kept = nullptr, const Matrix& stageToTarget = {});
    // Asks `rasters` for the vector content of everything this update leaves out of the
    // drawing (wholly outside the damage), as drawing it would have.
    void askForKeptContent(VectorCache& rasters) const;
    // The next update damages the whole target (nothing is known of what it shows).
    void damageAll() { all_ = true; }
    const DamageRegion& damage() const { return damage_; }

    // Whether `obj`, as the last update found it, draws nothing inside `area`; false for an
    // object that update did not reach (one inside a filtered object, say).
    bool outside(const DisplayObject& obj, const PixelRect& area) const;

private:
    // What decides where an object draws, and how, apart from its content.
    struct Place {
        Matrix toDevice;
        double alpha = 1;
        bool drawn = false;
        bool isolated = false; // filtered or tinted: drawn as one picture
        std::optional<Rectangle> clipRect;
        PixelRect clip; // the ancestors' clip, on the target
        bool operator==(const Place&) const = default;
    };
    // The object's own content, apart from its children.
    struct Content {
        const void* layers[2] = {};
        uint64_t versions[2] = {};
        uint64_t revision = 0; // for content known only by the object's revision
        bool operator==(const Content&) const = default;
    };
    struct Entry {
        std::weak_ptr<void> life; // a dead object's address may be taken by a new one
        const DisplayObject* parent = nullptr;
        uint32_t index = 0; // among its siblings
        uint64_t seen = 0;  // the update that last reached it
        uint64_t revision = 0;
        Place place;
        Content content;
        PixelRect own;   // its own content, on the target
        PixelRect whole; // it and its subtree, on the target
    };
    // Vector content that a full redraw would ask the raster cache for.
    struct Asked {
        VectorContent content;
        Matrix toDevice;
        PixelRect whole; // of the object that draws it
    };
    // What a subtree's drawing asks of the raster cache.
    struct Asking {
        bool rasters = true; // false under a clip off whole pixels: drawn without rasters
        bool none = false;   // drawn apart, or not at all
    };
    // Siblings are walked in order; `latest` is the largest former index among those before.
    struct Siblings {
        const DisplayObject* parent;
        int64_t latest = -1;
    };

    PixelRect visit(const DisplayObject& obj, const Matrix& parentToDevice, const PixelRect& clip, Siblings& siblings,
                    uint32_t index, bool covered, Asking asking);
    PixelRect visitChildren(const DisplayObject& obj, const Place& place, bool covered, Asking asking);
    // How a drawn, unfiltered object and its subtree ask, given how its parent's drawing asks.
    Asking askingOf(const DisplayObject& obj, const Place& place, Asking asking) const;
    // Notes the object's vector content as asked for; false when it has none to ask for.
    bool noteAsked(const DisplayObject& obj, const Place& place, Asking asking, const PixelRect& whole);
    Entry& entryFor(const DisplayObject& obj);
    static Place placeOf(const DisplayObject& obj, const Matrix& parentToDevice, const PixelRect& clip);
    static Content contentOf(const DisplayObject& obj);
    static PixelRect ownBounds(const DisplayObject& obj, const Place& place);
    static PixelRect isolatedBounds(const DisplayObject& obj, const Place& place);
    // Damages where objects drawn last frame and not reached now were; forgets dead objects.
    void sweep();

    std::unordered_map<const DisplayObject*, Entry> entries_;
    DamageRegion damage_;
    std::vector<PixelRect> changed_;  // what this update found changed
    std::vector<PixelRect> settling_; // what the update before found changed
    std::vector<Asked> asked_;
    std::vector<PixelRect> whole_; // what must be drawn in one piece
    const DisplayObject* kept_ = nullptr;
    uint64_t update_ = 1;
    bool all_ = true;
};

} // namespace platform
