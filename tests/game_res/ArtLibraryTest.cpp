// The built-in art: every symbol the game looks up exists with its frames and named children,
// and the pieces behave as the screens and the battle rely on.
#include <cmath>

#include "ArtCatalogue.hpp"
#include "ArtTestSupport.hpp"
#include "platform/display/TextField.hpp"

using namespace art_test;
using platform::MovieClip;
using platform::Rectangle;
using platform::TextField;

namespace {

// Whether some pointer-enabled object under `obj` has content at the stage point.
bool takesPointerAt(const platform::DisplayObject& obj, double sx, double sy) {
    // A hidden object ends the search for its whole subtree, so nothing below it can count as
    // taking the pointer.
    if (!obj.visible()) return false;
    // The stage point is converted afresh at each level, because hitContent works in the object's
    // own coordinates and every child may be moved or scaled.
    const auto local = obj.globalToLocal({sx, sy});
    if (obj.mouseEnabled() && obj.hitContent(local.x, local.y)) return true;
    if (auto c = dynamic_cast<const platform::DisplayObjectContainer*>(&obj)) {
        // The object's own content was already tested above, so this switch shuts out only its
        // descendants.
        if (!c->mouseChildren()) return false;
        for (const auto& child : c->children())
            if (takesPointerAt(*child, sx, sy)) return true;
    }
    return false;
}

// Pairs the symbol name with the child's path, so that a test can make a new clip of the symbol
// and reach the button with find. A symbol with several buttons appears once for each.
std::vector<std::pair<std::string, std::string>> buttonsOf(const std::vector<Symbol>& symbols) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& s : symbols)
        for (const auto& c : s.children)
            if (c.kind == Kind::Button) out.push_back({s.name, c.path});
    return out;
}

// Renders one frame of a button around its largest bounds.
std::unique_ptr<platform::BitmapData> shootButton(MovieClip& b, int frame, const Rectangle& area) {
    return shootFrame(b, frame, area).bmp;
}

// Only y and spread are means. The alpha field stays a plain sum over the canvas, so it grows with
// the amount drawn.
struct Tone {
    double alpha = 0, y = 0, spread = 0; // alpha-weighted mean row, colour spread (how far from grey)
};

Tone toneOf(const platform::BitmapData& bmp) {
    Tone t;
    for (int y = 0; y < bmp.height(); ++y) {
        for (int x = 0; x < bmp.width(); ++x) {
            const uint32_t p = bmp.getPixel32(x, y);
            // Pixels are packed with alpha in the top byte, then red, green and blue. Weighting by
            // alpha keeps the transparent surroundings and soft edges from pulling the means.
            const double a = (p >> 24) / 255.0;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            t.alpha += a;
            t.y += a * y;
            // The largest channel minus the smallest: an opaque (200, 120, 80) adds 120, while any
            // grey such as (90, 90, 90) adds 0.
            t.spread += a * (std::max({r, g, b}) - std::min({r, g, b}));
        }
    }
    // An empty canvas has no weight to divide by, so its mean row and spread stay 0 instead of
    // becoming NaN.
    if (t.alpha > 0) {
        t.y /= t.alpha;
        t.spread /= t.alpha;
    }
    return t;
}

} // namespace

TEST(ArtLibrary, EverySymbolIsANewClipWithItsFrames) {
    for (const auto& sym : allSymbols()) {
        // The object is created untyped and cast afterwards, so a symbol that is absent and one of
        // the wrong class fail with different messages.
        auto obj = artSpace().create(sym.name);
        ASSERT_TRUE(obj) << sym.name << " is missing";
        auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
        ASSERT_TRUE(clip) << sym.name << " is not a clip";
        EXPECT_GE(clip->totalFrames(), sym.minFrames) << sym.name;
        EXPECT_LE(clip->totalFrames(), sym.maxFrames) << sym.name;
        // The first clip is still held here, so its address cannot be reused and differing
        // pointers prove two separate objects.
        auto again = make(sym.name);
        EXPECT_NE(again.get(), clip.get()) << sym.name << " must be a new clip on every lookup";
    }
}

TEST(ArtLibrary, NamedChildrenExistWithTheirKinds) {
    for (const auto& sym : allSymbols()) {
        auto clip = make(sym.name);
        ASSERT_TRUE(clip) << sym.name;
        for (const auto& child : sym.children) {
            // find gives null as soon as one name on the dotted path is missing or its parent is
            // no container, so this one check covers the whole path.
            auto obj = find(clip, child.path);
            ASSERT_TRUE(obj) << sym.name << " lacks " << child.path;
            switch (child.kind) {
            case Kind::Text:
                EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(obj)) << sym.name << "." << child.path << " is not text";
                break;
            case Kind::Button: {
                auto b = std::dynamic_pointer_cast<MovieClip>(obj);
                ASSERT_TRUE(b) << sym.name << "." << child.path << " is not a clip";
                EXPECT_EQ(b->totalFrames(), 5) << sym.name << "." << child.path;
                // A label is optional on a button, but a child of that name must be a text field.
                if (auto label = b->getChildByName("label")) {
                    EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(label)) << sym.name << "." << child.path;
                }
                break;
            }
            case Kind::Clip: {
                auto c = std::dynamic_pointer_cast<MovieClip>(obj);
                ASSERT_TRUE(c) << sym.name << "." << child.path << " is not a clip";
                EXPECT_GE(c->totalFrames(), child.minFrames) << sym.name << "." << child.path;
                break;
            }
            }
        }
    }
}

TEST(ArtLibrary, EveryButtonShowsFiveVisiblyDifferentLooks) {
    for (const auto& [symbol, path] : buttonsOf(allSymbols())) {
        auto view = make(symbol);
        auto b = std::dynamic_pointer_cast<MovieClip>(find(view, path));
        ASSERT_TRUE(b) << symbol << "." << path;
        // All five looks are drawn into the same rectangle. That gives canvases of equal size,
        // which differingPixels needs because it walks the first one's size and reads both at the
        // same coordinates.
        const Rectangle area = allFramesBounds(*b);
        std::unique_ptr<platform::BitmapData> looks[5];
        for (int f = 1; f <= 5; ++f) looks[f - 1] = shootButton(*b, f, area);
        // Compares each of the ten pairs once, not only neighbours, so frames 1 and 5 must differ
        // as well.
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                EXPECT_GT(differingPixels(*looks[i], *looks[j]), 30)
                    << symbol << "." << path << ": frames " << i + 1 << " and " << j + 1 << " look the same";
        // The array starts at 0 and frames at 1: looks 0, 2 and 3 are frames 1 (normal), 3
        // (pressed) and 4 (disabled).
        const Tone normal = toneOf(*looks[0]), down = toneOf(*looks[2]), disabled = toneOf(*looks[3]);
        // Rows count downward, so a larger mean row means the drawing as a whole sits lower. A
        // drop of more than half a pixel is required.
        EXPECT_GT(down.y, normal.y + 0.5) << symbol << "." << path << ": the pressed look does not move down";
        EXPECT_LT(disabled.spread, normal.spread) << symbol << "." << path << ": the disabled look is not greyer";
    }
}

TEST(ArtLibrary, AButtonLabelSinksWithThePressedFace) {
    int labelled = 0;
    for (const auto& [symbol, path] : buttonsOf(allSymbols())) {
        auto view = make(symbol);
        auto b = std::dynamic_pointer_cast<MovieClip>(find(view, path));
        auto label = b ? b->getChildByName("label") : nullptr;
        // Buttons without a label are passed over, as is a path that leads to no clip; the tests
        // above report the latter.
        if (!label) continue;
        ++labelled;
        b->gotoAndStop(1);
        const double up = label->y();
        b->gotoAndStop(3);
        EXPECT_DOUBLE_EQ(label->y(), up + 2) << symbol << "." << path;
        // Going on to frame 2 straight from the pressed frame shows that the shift of 2 is taken
        // back and does not stay behind on the label.
        b->gotoAndStop(2);
        EXPECT_DOUBLE_EQ(label->y(), up) << symbol << "." << path;
        EXPECT_FALSE(label->mouseEnabled()) << symbol << "." << path << ": the label would steal the pointer";
    }
    // Since unlabelled buttons are skipped, the loop could pass without checking anything. This
    // demands at least 21 labels that were really tested.
    EXPECT_GT(labelled, 20);
}

TEST(ArtLibrary, TheOrderOverlayTakesClicksOnTheWholeFieldEvenAfterItsLineIsCleared) {
    auto line = make("velmora.core.line.res.LineBG");
    ASSERT_TRUE(line);
    // The centres of the four corner pixels of the 800 by 600 field, its middle, and a point near
    // the lower left edge.
    const double points[][2] = {{0.5, 0.5}, {799.5, 0.5}, {0.5, 599.5}, {799.5, 599.5}, {400, 300}, {12, 580}};
    for (const auto& p : points) EXPECT_TRUE(line->hitContent(p[0], p[1])) << p[0] << "," << p[1];
    // The overlay draws its dotted line into the view's own graphics and clears them each time.
    line->graphics().lineStyle(1, 0xFFFF00);
    line->graphics().drawCircle(100, 100, 2);
    // Clearing empties the view's own graphics, so the area that takes clicks must not depend on
    // anything drawn there.
    line->graphics().clear();
    for (const auto& p : points) EXPECT_TRUE(line->hitContent(p[0], p[1])) << "after clearing: " << p[0] << "," << p[1];
    EXPECT_FALSE(line->hitContent(-1, 300));
    EXPECT_FALSE(line->hitContent(400, 601));
    auto shot = render(*line, 800, 600);
    // One opaque pixel counts as 1.0 in coverage, so the total over all 480000 pixels must stay
    // below a single solid pixel, although the same area takes hits.
    EXPECT_LT(coverage(*shot), 1.0) << "the overlay must not hide the field";
}

TEST(ArtLibrary, HealthBarsTurnFromGreenToYellowToRedAsTheyEmpty) {
    struct Case {
        double share;
        // Read only when yellow is false.
        int channel; // the channel that dominates: 1 green, 0 red; yellow has both
        bool yellow;
    };
    // The shares pin down where the colour turns: 0.31 is still yellow while exactly 0.3 is
    // already red. Between green and yellow the turn is only known to lie below 0.7 and no lower
    // than 0.5.
    const Case cases[] = {{1.0, 1, false}, {0.7, 1, false}, {0.5, 1, true}, {0.31, 1, true}, {0.3, 0, false},
                          {0.05, 0, false}};
    for (const char* name : {"velmora.modules.hpBar.res.HPBar0", "velmora.modules.hpBar.res.HPBar1"}) {
        for (const auto& c : cases) {
            // A new bar for each share, so that the scale set for the previous case cannot affect
            // this measurement.
            auto bar = make(name);
            auto stick = find(bar, "stick");
            ASSERT_TRUE(stick) << name;
            // Must be measured before the scale is set. The sampling below multiplies this width
            // by the share itself, so a width already scaled would count the share twice.
            const Rectangle full = stick->getBounds(bar.get());
            // The scale is the only thing the test changes, so the colour has to follow from it
            // without any further call.
            stick->setScaleX(c.share);
            platform::Matrix m;
            // Four canvas pixels per unit give the thin fill room for a clean sample. If the full
            // fill were 40 units wide, a share of 0.05 would leave 2 units, sampled 1 unit in,
            // which is 4 pixels from its left edge.
            m.a = m.d = 4;
            auto shot = render(*bar, 200, 40, m);
            // Sample the middle of the fill, near its left end where every share still has some.
            const uint32_t p = shot->getPixel32(int((full.x + full.width * c.share / 2) * 4),
                                                int((full.y + full.height * 0.75) * 4));
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
            if (c.yellow) {
                EXPECT_GT(r, 180) << name << " at " << c.share;
                EXPECT_GT(g, 150) << name << " at " << c.share;
            } else if (c.channel == 1) {
                EXPECT_GT(g, r + 60) << name << " at " << c.share;
            } else {
                EXPECT_GT(r, g + 80) << name << " at " << c.share;
            }
        }
        // The stick grows from its left end, inside the track.
        auto bar = make(name);
        const Rectangle track = find(bar, "bg")->getBounds(bar.get());
        auto stick = find(bar, "stick");
        const Rectangle full = stick->getBounds(bar.get());
        stick->setScaleX(0.5);
        const Rectangle half = stick->getBounds(bar.get());
        // Scaling must leave the left edge in place, which holds only if the stick's artwork
        // begins at its own origin.
        EXPECT_NEAR(half.x, full.x, 1e-9) << name;
        EXPECT_NEAR(half.width, full.width / 2, 0.5) << name;
        EXPECT_GE(full.x, track.x) << name;
        EXPECT_LE(full.right(), track.right()) << name;
    }
}

TEST(ArtLibrary, TheCountIsCentredOverItsOriginAndReadable) {
    auto q = make("velmora.modules.harbor.res.Quantity");
    auto total = std::dynamic_pointer_cast<TextField>(find(q, "total"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text(), "") << "a harbor with no soldiers shows no count until told";
    // The text box is centred, not the glyphs: a box 40 wide has to start at x = -20.
    EXPECT_NEAR(total->x() + total->boxWidth() / 2, 0, 0.5);
    EXPECT_LE(total->y() + total->boxHeight(), 0.5) << "the count sits above its origin, over the health bar";
    total->setText("12");
    platform::Matrix m;
    // The count lies above its origin and to both sides of it, at negative coordinates that would
    // fall off the canvas. Moving the origin to (40, 30) brings it into the 80 by 40 picture.
    m.tx = 40;
    m.ty = 30;
    EXPECT_GT(coverage(*render(*q, 80, 40, m)), 30);
}

TEST(ArtLibrary, SpeechBubbleAndTipPanelAreLaidOutTheWayTheirScreensSizeThem) {
    auto bubble = make("game.modules.bubble.res.Bubble");
    auto bg = find(bubble, "bg");
    const Rectangle b = bg->getBounds(bubble.get());
    EXPECT_NEAR(b.bottom(), 0, 1.5) << "the bubble grows upward from its anchor";
    EXPECT_NEAR(b.x + b.width / 2, 0, 0.5);
    // Setting a height rescales the background about its own origin, so the bottom edge stays put
    // only if that origin lies at the bottom.
    bg->setHeight(80);
    EXPECT_NEAR(bg->getBounds(bubble.get()).bottom(), 0, 2.5) << "stretched, it still rests on its anchor";

    auto tip = make("game.modules.tips.res.GenericTip");
    const Rectangle t = find(tip, "bg")->getBounds(tip.get());
    EXPECT_NEAR(t.x, 0, 1);
    EXPECT_NEAR(t.y, 0, 1);
    auto pointer = find(tip, "tip");
    // Measured in the pointer's own coordinates, so its place within the tip does not enter into
    // the result.
    const Rectangle p = pointer->getBounds(pointer.get());
    EXPECT_GT(p.right(), 6) << "the unmirrored pointer reaches out to the right of its origin";
    EXPECT_FALSE(takesPointerAt(*tip, 50, 20)) << "the tip never takes the pointer";
}

TEST(ArtLibrary, CastSignsAndStarRatesShowTheirStatesOnTheFramesTheScreensPick) {
    auto war = make("velmora.modules.warBar.res.WarBar");
    for (int i = 0; i < 4; ++i) {
        auto cd = std::dynamic_pointer_cast<MovieClip>(find(war, "spellTile.item" + std::to_string(i) + ".cd"));
        const Rectangle area = allFramesBounds(*cd);
        // Both frames use the area of all frames, so the canvases match pixel for pixel. Frame 1
        // stands for no casts left and frame 10 for some.
        auto none = shootFrame(*cd, 1, area), some = shootFrame(*cd, 10, area);
        EXPECT_GT(differingPixels(*none.bmp, *some.bmp), 100) << "tile " << i;
        EXPECT_GT(toneOf(*some.bmp).spread, toneOf(*none.bmp).spread + 10) << "tile " << i << ": casts left is not brighter";
        EXPECT_FALSE(cd->mouseEnabled()) << "the sign would hide the tile's face from the pointer";
    }
    auto select = make("velmora.modules.select.res.Select");
    auto rate = std::dynamic_pointer_cast<MovieClip>(find(select, "scenarioTile.item0.rate"));
    const Rectangle area = allFramesBounds(*rate);
    double gold[4];
    for (int f = 1; f <= 4; ++f) {
        auto shot = shootFrame(*rate, f, area);
        // Multiplying the mean spread by the alpha sum gives back the total colour in the picture.
        // The mean alone could stay the same when a star is added: spread 150 over alpha 100 gives
        // 15000, over alpha 200 it gives 30000.
        gold[f - 1] = toneOf(*shot.bmp).spread * toneOf(*shot.bmp).alpha;
    }
    for (int f = 1; f < 4; ++f) EXPECT_GT(gold[f], gold[f - 1]) << "frame " << f + 1 << " shows no more stars";
}

TEST(ArtLibrary, SoldiersAnimateInEveryStateAndFadeAsTheyDie) {
    for (int type = 0; type < 4; ++type) {
        for (int state = 0; state < 4; ++state) {
            const std::string name =
                "velmora.modules.soldier.view.Soldier" + std::to_string(type) + "_" + std::to_string(state);
            auto s = make(name);
            const Rectangle area = allFramesBounds(*s);
            // Compares each frame with the next and stops at the last. The step from the last
            // frame back to the first is not compared, so a state need not loop.
            for (int f = 1; f < s->totalFrames(); ++f) {
                auto a = shootFrame(*s, f, area), b = shootFrame(*s, f + 1, area);
                EXPECT_GT(differingPixels(*a.bmp, *b.bmp), 3) << name << " frames " << f << " and " << f + 1;
            }
            // State 3 is the dying one. Its last frame must keep less than half of the first
            // frame's alpha, whether through fainter or fewer pixels.
            if (state == 3) {
                auto first = shootFrame(*s, 1, area), last = shootFrame(*s, s->totalFrames(), area);
                EXPECT_LT(coverage(*last.bmp), coverage(*first.bmp) * 0.5) << name << " does not fade";
                // getBounds measures the frame being shown, so the clip must be moved before each
                // measurement.
                s->gotoAndStop(1);
                const Rectangle standing = s->getBounds(s.get());
                s->gotoAndStop(s->totalFrames());
                const Rectangle lying = s->getBounds(s.get());
                EXPECT_LT(lying.height, standing.height * 0.8) << name << " does not fall";
            }
        }
    }
}

TEST(ArtLibrary, SoldiersFaceRightAndDifferInSize) {
    auto heightOf = [](int type) {
        auto s = make("velmora.modules.soldier.view.Soldier" + std::to_string(type) + "_0");
        return s->getBounds(s.get()).height;
    };
    EXPECT_GT(heightOf(3), heightOf(0) + 2) << "the upgraded soldier must stand taller";
    EXPECT_GT(heightOf(2), heightOf(1) + 1);
    for (int type = 0; type < 4; ++type) {
        auto s = make("velmora.modules.soldier.view.Soldier" + std::to_string(type) + "_0");
        const Rectangle b = s->getBounds(s.get());
        // The origin is at the feet: the lowest edge may lie from 0.5 above it to 5.5 below.
        EXPECT_NEAR(b.bottom(), 2.5, 3) << "type " << type << " stands on its origin";
        // Y grows downward, so the head is at a negative y, and the two limits together keep it
        // between 20 and 36 units above the origin.
        EXPECT_LT(b.y, -20) << "type " << type;
        EXPECT_GT(b.y, -36) << "type " << type << " would stand far above its health bar";
    }
}

TEST(ArtLibrary, ThePlayersFlagDiffersFromTheOpponentsInShapeNotOnlyColour) {
    auto mine = make("velmora.modules.flag.res.Flag0"), theirs = make("velmora.modules.flag.res.Flag1");
    // One rectangle for both flags lines up their origins, so a differing pixel comes from the
    // shape and not from a shifted canvas.
    const Rectangle area = allFramesBounds(*mine).unite(allFramesBounds(*theirs));
    auto a = shootFrame(*mine, 1, area), b = shootFrame(*theirs, 1, area);
    // Counts pixels whose alpha differs by more than 128 of 255. Colour is ignored, so a flag that
    // was merely recoloured would score 0.
    int silhouette = 0;
    for (int y = 0; y < a.bmp->height(); ++y)
        for (int x = 0; x < a.bmp->width(); ++x)
            if (std::abs(int(a.bmp->getPixel32(x, y) >> 24) - int(b.bmp->getPixel32(x, y) >> 24)) > 128) ++silhouette;
    EXPECT_GT(silhouette, 40);
    for (auto* flag : {&mine, &theirs}) {
        for (int f = 1; f <= 8; ++f) {
            // The modulo wraps the last frame to the first: 7 is compared with 8, and 8 with 1, so
            // the wave may not pause where it loops.
            auto p = shootFrame(**flag, f, area), q = shootFrame(**flag, f % 8 + 1, area);
            EXPECT_GT(differingPixels(*p.bmp, *q.bmp), 5) << "the flag must wave, frame " << f;
        }
    }
}

TEST(ArtLibrary, HelpPicturesFillTheirSquare) {
    for (int id = 0; id <= 9; ++id) {
        auto pic = make("velmora.modules.help.res.Image" + std::to_string(id));
        const Rectangle b = pic->getBounds(pic.get());
        EXPECT_NEAR(b.x, 0, 0.5) << id;
        EXPECT_NEAR(b.y, 0, 0.5) << id;
        EXPECT_NEAR(b.width, 150, 1) << id;
        EXPECT_NEAR(b.height, 150, 1) << id;
    }
}

// Where the first level's guide is shown and what each step asks the player to press: the
// player's castle and the other castle of the tutorial field, open ground, the spell tiles and
// the field between the castles.
struct StepCase {
    // Stage position given to the step's picture, followed by the stage points that must stay open
    // to the pointer.
    double x, y;
    std::vector<std::pair<double, double>> mustReach;
};

TEST(ArtLibrary, EachTutorialStepLeavesExactlyItsTargetOpenToThePointer) {
    auto war = make("velmora.modules.warBar.res.WarBar");
    std::vector<std::pair<double, double>> tiles;
    for (int i = 0; i < 4; ++i) {
        // Tile centres in the war bar's own coordinates. They are used below as stage points,
        // which holds for a bar placed at the stage origin.
        const Rectangle r = find(war, "spellTile.item" + std::to_string(i))->getBounds(war.get());
        tiles.push_back({r.x + r.width / 2, r.y + r.height / 2});
    }
    // The row number is also the number in the symbol's name, so the order matters. The fourth
    // row, Step3, takes its targets from the tiles measured above.
    const StepCase steps[] = {
        {430, 380, {{230, 270}, {230, 240}}},
        {230, 270, {{470, 300}, {470, 260}}},
        {470, 300, {{400, 115}}},
        {167, 575, tiles},
        {330, 470, {{340, 285}}},
    };
    for (int n = 0; n < 5; ++n) {
        auto step = make("velmora.guid.res.Step" + std::to_string(n));
        // The step is placed before anything is measured, since both the frame's bounds and the
        // pointer checks below use stage coordinates.
        step->setX(steps[n].x);
        step->setY(steps[n].y);
        auto frame = find(step, "frame");
        ASSERT_TRUE(frame) << n;
        const Rectangle hole = frame->getBounds(nullptr);
        // The opening may overshoot the 800 by 600 stage by at most 2 units on any side.
        EXPECT_GE(hole.x, -2) << n;
        EXPECT_GE(hole.y, -2) << n;
        EXPECT_LE(hole.right(), 802) << n;
        EXPECT_LE(hole.bottom(), 602) << n;
        // Each target needs both checks: it must lie inside the frame's bounds, and no
        // pointer-enabled part of the picture may have content there. The grid after this loop
        // repeats the second check at 25 points, from 0.1 to 0.9 of the opening each way.
        for (const auto& [px, py] : steps[n].mustReach) {
            EXPECT_TRUE(hole.contains(px, py)) << "step " << n << " does not open " << px << "," << py;
            EXPECT_FALSE(takesPointerAt(*step, px, py)) << "step " << n << "'s picture covers " << px << "," << py;
        }
        // Across the open rectangle nothing of the picture takes the pointer.
        for (double fx = 0.1; fx < 1; fx += 0.2)
            for (double fy = 0.1; fy < 1; fy += 0.2)
                EXPECT_FALSE(takesPointerAt(*step, hole.x + hole.width * fx, hole.y + hole.height * fy))
                    << "step " << n << " at " << fx << "," << fy;
    }
}

TEST(ArtLibrary, ControlsSitWherePlayersLookForThem) {
    // Back buttons at the bottom left, logo links at the bottom right.
    for (const char* name : {"velmora.modules.profile.res.Profile", "velmora.modules.select.res.Select",
                             "velmora.modules.credits.res.Credits", "velmora.modules.help.res.Help"}) {
        auto view = make(name);
        const Rectangle back = find(view, "back")->getBounds(view.get());
        EXPECT_LT(back.x + back.width / 2, 400) << name;
        EXPECT_GT(back.y, 420) << name;
        // The logo link is optional, and find returns null for a view without one.
        if (auto logo = find(view, "logoBtn")) {
            const Rectangle l = logo->getBounds(view.get());
            EXPECT_GT(l.x, 400) << name;
            EXPECT_GT(l.y, 420) << name;
        }
    }
    // Next at the bottom right of the report, back to the levels at its left.
    auto result = make("velmora.modules.ui.report.view.ResultView");
    const Rectangle next = find(result, "menu.tab2")->getBounds(result.get());
    const Rectangle levels = find(result, "menu.tab0")->getBounds(result.get());
    EXPECT_GT(next.x, levels.right());
    // The war bar stands along the bottom of the stage.
    auto war = make("velmora.modules.warBar.res.WarBar");
    // A container such as spellTile is measured with all it holds, so anything sticking out above
    // y = 530 fails the check for the whole part.
    for (const char* part : {"help", "pause", "logoBtn", "spellTile", "time", "num"}) {
        const Rectangle r = find(war, part)->getBounds(war.get());
        EXPECT_GT(r.y, 530) << part;
        EXPECT_LE(r.bottom(), 601) << part;
    }
}

// A pause switch reads at a glance: the choice that is on is lit in its own colour (red for
// off, green for on), the other one is plain grey.
TEST(ArtLibrary, APauseSwitchLightsOnlyTheChoiceThatIsOn) {
    auto pause = make("velmora.modules.pause.res.Pause");
    // Hides the file's own Tone inside this test. Here it holds the mean red, green and blue,
    // because the test must tell red from green, and a spread alone cannot.
    struct Tone {
        double r = 0, g = 0, b = 0;
        double chroma() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    };
    auto toneOf = [](platform::MovieClip& button, int frame) {
        // allFramesBounds leaves the clip on frame 1, but it runs before shootFrame is entered,
        // which then selects the wanted frame.
        const auto shot = shootFrame(button, frame, allFramesBounds(button));
        Tone t;
        double n = 0;
        for (int y = 0; y < shot.bmp->height(); ++y)
            for (int x = 0; x < shot.bmp->width(); ++x) {
                const uint32_t p = shot.bmp->getPixel32(x, y);
                // Only almost opaque pixels count, so soft edges and shadows do not tint the mean.
                if ((p >> 24) < 250) continue;
                t.r += (p >> 16) & 0xFF;
                t.g += (p >> 8) & 0xFF;
                t.b += p & 0xFF;
                ++n;
            }
        t.r /= n;
        t.g /= n;
        t.b /= n;
        return t;
    };
    constexpr int NORMAL = 1, SELECTED = 5;
    for (const char* bar : {"soundTab", "musicTab"}) {
        auto off = std::dynamic_pointer_cast<platform::MovieClip>(find(pause, std::string(bar) + ".tab0"));
        auto on = std::dynamic_pointer_cast<platform::MovieClip>(find(pause, std::string(bar) + ".tab1"));
        ASSERT_TRUE(off && on) << bar;
        // The frame numbers are the buttons' own looks: frame 5 is the chosen state, frame 1 the
        // resting one. Both switches are read in both states.
        const Tone offLit = toneOf(*off, SELECTED), onLit = toneOf(*on, SELECTED);
        const Tone offPlain = toneOf(*off, NORMAL), onPlain = toneOf(*on, NORMAL);
        EXPECT_GT(offLit.r, offLit.g + 40) << bar << ": off, chosen, is red";
        EXPECT_GT(onLit.g, onLit.r + 40) << bar << ": on, chosen, is green";
        // Each resting look is held against the weaker of the two lit ones, so neither choice can
        // be lit so faintly that it passes for grey.
        for (const Tone& plain : {offPlain, onPlain}) {
            EXPECT_LT(plain.chroma(), 40) << bar << ": a choice not chosen is grey";
            EXPECT_GT(std::min(offLit.chroma(), onLit.chroma()), plain.chroma() + 60) << bar;
        }
    }
}

// The menus are shown under the top bar: what stands under its toggles may only be the
// screens' see-through backdrop, never a panel or its frame.
TEST(ArtLibrary, TheTopBarsTogglesStandClearOfTheMenusPanels) {
    auto top = make("velmora.modules.topBar.res.TopBar");
    for (const char* name : {"velmora.modules.start.res.Start", "velmora.modules.profile.res.Profile",
                             "velmora.modules.select.res.Select", "velmora.modules.credits.res.Credits"}) {
        auto view = make(name);
        const auto shot = render(*view, 800, 600);
        for (const char* t : {"soundBtn", "musicBtn"}) {
            // The toggle's bounds in the top bar are used directly as pixel positions in the
            // menu's picture, so the bar and the menu are both taken to sit at the stage origin.
            const Rectangle r = find(top, t)->getBounds(top.get());
            int solid = 0;
            // The loops are clamped to the canvas, so a toggle reaching past the stage edge does
            // not lead to reads outside the picture.
            for (int y = std::max(0, int(r.y)); y < std::min(600, int(r.bottom())); ++y)
                for (int x = std::max(0, int(r.x)); x < std::min(800, int(r.right())); ++x)
                    solid += (shot->getPixel32(x, y) >> 24) > 200;
            // Pixels with alpha above 200 count as solid. A backdrop at alpha 128 passes, while
            // one solid pixel of a panel fails.
            EXPECT_EQ(solid, 0) << name << " under " << t;
        }
    }
}

TEST(ArtLibrary, TheTopBarsTogglesCoverNoMenuControl) {
    auto top = make("velmora.modules.topBar.res.TopBar");
    std::vector<Rectangle> toggles;
    for (const char* t : {"soundBtn", "musicBtn"}) {
        toggles.push_back(find(top, t)->getBounds(top.get()));
        // Keeps the toggles near the top of the stage.
        EXPECT_LT(toggles.back().y, 70) << t;
    }
    for (const auto& sym : screens()) {
        // The top bar is a screen too, and its toggles would be found to overlap themselves.
        if (sym.name.find("topBar") != std::string::npos) continue;
        auto view = make(sym.name);
        for (const auto& c : sym.children) {
            if (c.kind != Kind::Button) continue;
            // Taken from the clip as it is made, in the view's coordinates. It is compared with
            // the toggles' bounds in the top bar, so both are again assumed to start at the same
            // origin.
            const Rectangle r = find(view, c.path)->getBounds(view.get());
            for (const auto& t : toggles) EXPECT_FALSE(r.intersects(t)) << sym.name << "." << c.path;
        }
    }
}
