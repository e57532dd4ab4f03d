// Renders every symbol. Each frame must put visible pixels on the canvas (art drawn outside its
// own bounds, or drawn fully transparent, shows up here). With VELMORA_ART_SHEETS=<dir> set, the
// renders are also written as contact sheets for people to look at.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "ArtCatalogue.hpp"
#include "ArtTestSupport.hpp"
#include "platform/display/TextField.hpp"

using namespace art_test;
using platform::BitmapData;
using platform::Matrix;
using platform::MovieClip;
using platform::Rectangle;

namespace {

// Symbols are made by class name, put on a frame and drawn into a BitmapData, which is then either
// measured for coverage or saved as a PNG. The coverage test always runs, while the two picture
// tests are skipped when the environment variable is unset. Sheet lays out clips it does not own,
// so its caller keeps them alive until save() is done. The screen pictures and the battle mock-up
// share stage(), which fills in sample texts and frames by matching the symbol's name. The mock-up
// builds one scene through put(), harbor() and soldierAt(), where the order of adding children
// decides what covers what.
const char* sheetDir() { return std::getenv("VELMORA_ART_SHEETS"); }

// A name without a dot comes back whole, because npos + 1 wraps round to 0.
// "velmora.modules.bg.res.GameBG" gives "GameBG".
std::string shortName(const std::string& name) { return name.substr(name.rfind('.') + 1); }

// One row per symbol, one cell per frame, each cell fitted to the symbol's largest bounds.
class Sheet {
public:
    explicit Sheet(double cell) : cell_(cell) {}

    // Keeps a plain pointer to the clip, so the clip must outlive the call to save(). The bounds
    // are taken over all frames once, which gives the whole row one scale and keeps an animation
    // from jumping in size between cells.
    void addRow(const std::string& name, MovieClip& clip) {
        rows_.push_back({name, &clip, allFramesBounds(clip)});
        // The widest row sets the sheet's width; shorter rows leave their last cells as plain
        // background.
        cols_ = std::max(cols_, clip.totalFrames());
    }

    // Moves each clip's playhead as it goes and leaves it on the clip's last frame.
    bool save(const std::string& path) {
        const int w = int(cols_ * cell_), h = int(rows_.size() * cell_);
        // The lower bound of 1 keeps the bitmap from having no height when no row was added.
        BitmapData out(std::max(1, w), std::max(1, h), false, 0xFF8F9F74);
        for (size_t r = 0; r < rows_.size(); ++r) {
            auto& row = rows_[r];
            const double size = std::max(row.bounds.width, row.bounds.height);
            // Fits the longer side into the cell with 4 pixels free at each edge, and enlarges
            // small art at most three times. With a cell of 128, a size of 60 gives 120 / 60 = 2,
            // a size of 240 gives 0.5, and a size of 10 is held at 3. The inner max avoids a
            // division by zero for empty bounds.
            const double scale = std::min(3.0, (cell_ - 8) / std::max(1.0, size));
            for (int f = 1; f <= row.clip->totalFrames(); ++f) {
                row.clip->gotoAndStop(f);
                // Checker under each cell shows the art's transparent parts.
                const double cx = (f - 1) * cell_, cy = r * cell_;
                // The one-pixel inset lets the background show through as a grid, and the parity
                // of row plus frame alternates the two tones like a chessboard.
                out.fillRect({cx + 1, cy + 1, cell_ - 2, cell_ - 2}, (r + f) % 2 ? 0xFF9CAF80 : 0xFF93A676);
                Matrix m;
                m.a = m.d = scale;
                // Maps the middle of the bounds onto the middle of the cell, wherever the art's
                // own origin lies. In a 128 cell, bounds from x = -20 with width 60 have their
                // middle at 10; at scale 2 that makes tx = cx + 64 - 20.
                m.tx = cx + cell_ / 2 - (row.bounds.x + row.bounds.width / 2) * scale;
                m.ty = cy + cell_ / 2 - (row.bounds.y + row.bounds.height / 2) * scale;
                out.draw(*row.clip, m);
            }
        }
        return out.savePng(path);
    }

private:
    struct Row {
        std::string name;
        MovieClip* clip;
        Rectangle bounds;
    };
    double cell_;
    // Starts at 1 so that a sheet without rows still has a width.
    int cols_ = 1;
    std::vector<Row> rows_;
};

// Screens are shown full size over the backdrop they appear on.
std::string backdropFor(const std::string& name) {
    // The match is case-sensitive and runs over the full dotted name, so a package segment such as
    // "warBar" is enough. A name that matches none of these gets the plain BG.
    if (name.find("warBar") != std::string::npos || name.find("pause") != std::string::npos ||
        name.find("help") != std::string::npos || name.find("report") != std::string::npos ||
        name.find("Curtain") != std::string::npos || name.find("tips") != std::string::npos)
        return "velmora.modules.bg.res.GameBG";
    return "velmora.modules.bg.res.BG";
}

// Puts a screen into the state a player typically sees it in.
void stage(const std::string& name, const std::shared_ptr<MovieClip>& view) {
    // This helper and the two after it skip a path that is not found, and frame and text also skip
    // an object of another type, since the cast then gives null. A renamed child therefore changes
    // the picture without failing the test.
    auto hide = [&](const std::string& path) {
        if (auto o = find(view, path)) o->setVisible(false);
    };
    auto frame = [&](const std::string& path, int f) {
        if (auto c = std::dynamic_pointer_cast<MovieClip>(find(view, path))) c->gotoAndStop(f);
    };
    auto text = [&](const std::string& path, const std::string& t) {
        if (auto tf = std::dynamic_pointer_cast<platform::TextField>(find(view, path))) tf->setText(t);
    };
    // The first matching branch wins, and case matters: "Profile" and "WarBar" match the class
    // name, while "report" or "pause" match the lower-case package. A screen that matches nothing
    // stays as it was made.
    if (name.find("Profile") != std::string::npos) {
        for (int i = 0; i < 3; ++i) hide("profileTile.item" + std::to_string(i) + ".confirm");
        hide("profileTile.item0.cover");
        hide("profileTile.item1.cover");
        text("profileTile.item0.info.sceRate", "5/27");
        text("profileTile.item0.info.starRate", "12/81");
        frame("options.radio0", 5);
        frame("options.radio1", 4);
        // The last child index is drawn on top, so the tile and its open confirmation are not
        // covered by the other parts of the screen.
        view->setChildIndex(find(view, "profileTile").get(), view->numChildren() - 1);
        // All three confirmations were hidden above; this brings back just the one of item1, so
        // the picture shows a single open question.
        if (auto c = find(view, "profileTile.item1.confirm")) c->setVisible(true);
    } else if (name.find("Select") != std::string::npos) {
        for (int i = 0; i < 12; ++i) {
            const std::string item = "scenarioTile.item" + std::to_string(i);
            // Spreads different ratings over the first five items: i = 0 to 4 gives frames 1, 4,
            // 3, 2, 1. The remaining items stay on frame 1.
            frame(item + ".rate", i < 5 ? 1 + (i * 7) % 4 : 1);
            if (i >= 6) frame(item + ".bg", 4);
        }
        frame("menu.tab1", 5);
        frame("scenarioTile.stepper.backward", 4);
        text("scenarioTile.stepper.stepperValue", "1/3");
    } else if (name.find("WarBar") != std::string::npos) {
        const char* counts[] = {"3", "2", "0", "1"};
        // Item 2 gets the count "0", so the picture also covers a spell with none left.
        for (int i = 0; i < 4; ++i) text("spellTile.item" + std::to_string(i) + ".counts", counts[i]);
        frame("spellTile.item2.cd", 1);
        frame("spellTile.item1.bg", 5);
        text("num", "7");
        text("time", "00:02:15");
    } else if (name.find("report") != std::string::npos) {
        hide("rate.item2.star");
        text("score", "1840");
        text("time", "00:03:27");
        frame("menu.tab1", 2);
    } else if (name.find("pause") != std::string::npos) {
        frame("soundTab.tab1", 5);
        frame("musicTab.tab0", 5);
    } else if (name.find("topBar") != std::string::npos) {
        frame("musicBtn", 5);
    } else if (name.find("tips") != std::string::npos) {
        text("contentField", "Fire ring: burns the enemies standing in it once a second.");
    } else if (name.find("help") != std::string::npos) {
        text("helpTile.stepper.stepperValue", "1/2");
        frame("helpTile.stepper.backward", 4);
        // Hangs each help picture into its item; an item or picture that cannot be found is passed
        // over.
        for (int i = 0; i < 6; ++i) {
            auto item = std::dynamic_pointer_cast<MovieClip>(find(view, "helpTile.item" + std::to_string(i)));
            if (auto pic = make("velmora.modules.help.res.Image" + std::to_string(i)); pic && item) {
                // A 150 by 150 picture shifted by -75 is centred on the item's origin, provided
                // its own art begins at 0, 0.
                pic->setWidth(150);
                pic->setHeight(150);
                pic->setX(-75);
                pic->setY(-75);
                item->addChild(pic);
            }
        }
    }
}

} // namespace

// ASSERT ends the whole test at the first symbol that is missing or has empty bounds, while a
// frame with too little coverage is only recorded, so one run lists all such frames up to that
// point.
TEST(ArtRendering, EveryFrameOfEveryVisibleSymbolPutsPixelsOnTheCanvas) {
    for (const auto& sym : allSymbols()) {
        if (!sym.visible) continue;
        auto clip = make(sym.name);
        ASSERT_TRUE(clip) << sym.name;
        const int frames = clip->totalFrames();
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            // Measured after gotoAndStop, because the bounds belong to the frame being shown. They
            // are in the clip's own coordinates and set the area that is shot.
            const Rectangle b = clip->getBounds(clip.get());
            ASSERT_FALSE(b.isEmpty()) << sym.name << " frame " << f;
            auto shot = shootFrame(*clip, f, b);
            EXPECT_GT(coverage(*shot.bmp), 4.0) << sym.name << " frame " << f << " draws nothing visible";
        }
    }
}

TEST(ArtRendering, WritesContactSheetsWhenAsked) {
    const char* dir = sheetDir();
    if (!dir) GTEST_SKIP() << "set VELMORA_ART_SHEETS=<dir> to write the contact sheets";
    // Creates missing parent folders too and accepts a folder that already exists, so repeated
    // runs overwrite the same files.
    std::filesystem::create_directories(dir);
    const std::string out(dir);

    for (const auto& sym : screens()) {
        auto view = make(sym.name);
        ASSERT_TRUE(view);
        BitmapData canvas(800, 600, false, 0xFF000000);
        // The backdrops themselves are drawn straight onto black; other screens get a backdrop
        // first, because later draws cover earlier ones.
        if (sym.name.find(".bg.") == std::string::npos) {
            if (auto back = make(backdropFor(sym.name))) canvas.draw(*back);
        }
        // The tip is moved away from the top left corner so that it lies over the middle of the
        // backdrop.
        if (sym.name.find("GenericTip") != std::string::npos) view->setX(300), view->setY(260);
        stage(sym.name, view);
        canvas.draw(*view);
        EXPECT_TRUE(canvas.savePng(out + "/art-screen-" + shortName(sym.name) + ".png"));
    }

    // Battle art in families.
    std::map<std::string, std::vector<std::string>> families;
    for (const auto& sym : battleArt()) {
        std::string family = "misc";
        for (const char* key : {"base", "camp", "gate", "cannon", "soldier", "ball", "effect", "spell", "cursor", "guid",
                                "help", "flag", "hpBar", "harbor", "bubble"}) {
            // The dots on both sides make the key match a whole package segment only, so
            // "velmora.modules.camp.view.Camp0" counts as "camp". There is no break: if two keys
            // matched, the later one in the list would win.
            if (sym.name.find(std::string(".") + key + ".") != std::string::npos) family = key;
        }
        // Several small families are folded into one sheet each; "base" keeps its own.
        if (family == "camp" || family == "gate" || family == "cannon") family = "buildings";
        if (family == "flag" || family == "hpBar" || family == "harbor" || family == "bubble") family = "parts";
        families[family].push_back(sym.name);
    }
    for (auto& [family, names] : families) {
        const double cell = family == "guid" ? 420 : (family == "help" ? 170 : 128);
        Sheet sheet(cell);
        // Owns the clips, since the sheet holds plain pointers to them until save() below.
        std::vector<std::shared_ptr<MovieClip>> keep;
        for (const auto& n : names) {
            auto clip = make(n);
            if (!clip) {
                ADD_FAILURE() << n << " is missing";
                continue;
            }
            keep.push_back(clip);
            sheet.addRow(n, *clip);
        }
        EXPECT_TRUE(sheet.save(out + "/art-" + family + ".png"));
    }
}

namespace {

// Places a symbol's frame into a scene at (x, y).
std::shared_ptr<MovieClip> put(MovieClip& scene, const std::string& name, double x, double y, int frame = 1,
                               double scaleX = 1) {
    // Returns null and adds nothing when the symbol cannot be made. On success the scene holds the
    // clip too, so callers may drop the result. A scaleX of -1 mirrors the art about its own
    // origin.
    auto c = make(name);
    if (!c) return nullptr;
    c->gotoAndStop(frame);
    c->setX(x);
    c->setY(y);
    c->setScaleX(scaleX);
    scene.addChild(c);
    return c;
}

// A harbor as the battle builds it: the building, then the flag, the health bar and the count
// at the kind's offsets.
void harbor(MovieClip& scene, const std::string& art, double x, double y, int side, double hpx, double hpy, double qx,
            double qy, double health, const std::string& count) {
    auto h = make(art);
    // ASSERT in a helper returns from the helper only, so the mock-up goes on without this
    // building and the test is still marked as failed.
    ASSERT_TRUE(h) << art;
    h->setX(x);
    h->setY(y);
    // 0 means no owner and no flag; 1 takes Flag0 and any other value takes Flag1.
    if (side != 0) {
        auto flag = make(side == 1 ? "velmora.modules.flag.res.Flag0" : "velmora.modules.flag.res.Flag1");
        flag->gotoAndStop(3);
        h->addChild(flag);
    }
    auto bar = make("velmora.modules.hpBar.res.HPBar0");
    bar->setX(hpx);
    bar->setY(hpy);
    // The share of health, from 0 to 1, is the stick's horizontal scale, which also picks its
    // tone: 0.9 is drawn green, 0.45 yellow and 0.2 red.
    find(bar, "stick")->setScaleX(health);
    h->addChild(bar);
    auto q = make("velmora.modules.harbor.res.Quantity");
    q->setX(qx);
    q->setY(qy);
    std::dynamic_pointer_cast<platform::TextField>(find(q, "total"))->setText(count);
    h->addChild(q);
    scene.addChild(h);
}

// The class name is put together from both numbers, so type 2 in state 1 is "Soldier2_1". The bar
// is a child of the soldier and moves and mirrors with it.
void soldierAt(MovieClip& scene, int type, int state, int frame, double x, double y, bool left, double health = 1) {
    auto s = put(scene, "velmora.modules.soldier.view.Soldier" + std::to_string(type) + "_" + std::to_string(state), x,
                 y, frame, left ? -1 : 1);
    auto bar = make("velmora.modules.hpBar.res.HPBar1");
    bar->setX(-6);
    bar->setY(-30);
    find(bar, "stick")->setScaleX(health);
    s->addChild(bar);
}

} // namespace

// Builds one battle scene from back to front, saves it, then saves it again with each guide step
// laid over it.
TEST(ArtRendering, WritesABattleMockupWhenAsked) {
    const char* dir = sheetDir();
    if (!dir) GTEST_SKIP() << "set VELMORA_ART_SHEETS=<dir> to write the battle mock-up";
    auto scene = std::make_shared<MovieClip>();
    put(*scene, "velmora.modules.bg.res.GameBG", 0, 0);
    harbor(*scene, "velmora.modules.base.view.Base0_0", 230, 270, 1, -45, -65, -22, -65, 0.9, "8");
    harbor(*scene, "velmora.modules.base.view.Base1_0", 470, 300, -1, 45, -100, 45, -100, 0.45, "5");
    harbor(*scene, "velmora.modules.base.view.Base2_0", 660, 170, 0, 60, -120, 60, -120, 1, "");
    harbor(*scene, "velmora.modules.camp.view.Camp0", 120, 450, 1, 20, -60, 40, -60, 1, "3");
    harbor(*scene, "velmora.modules.gate.view.Gate0", 610, 440, -1, -20, -25, 0, 0, 0.7, "2");
    harbor(*scene, "velmora.modules.cannon.view.Cannon0", 360, 140, -1, 0, -90, 20, -90, 1, "1");
    harbor(*scene, "velmora.modules.cannon.view.Cannon2", 110, 160, 0, 0, -90, 20, -90, 1, "");
    harbor(*scene, "velmora.modules.cannon.view.Cannon3", 740, 400, -1, 0, -110, 20, -110, 0.2, "");
    harbor(*scene, "velmora.modules.camp.view.Camp1", 380, 470, 0, 20, -60, 40, -60, 1, "");
    harbor(*scene, "velmora.modules.gate.view.Gate1", 220, 100, 1, -20, -25, 0, 0, 1, "");
    harbor(*scene, "velmora.modules.cannon.view.Cannon1", 560, 60, 0, 0, 0, 0, 0, 1, "");
    // Soldiers at their harbors and on the road between.
    for (int i = 0; i < 5; ++i) soldierAt(*scene, 0, 0, i + 1, 232 + i * 6, 292 + (i % 2) * 5, false);
    // A column on the march: the odd frames 1, 3, 5 and 7 put the soldiers out of step, and their
    // health falls from 1 to 0.4.
    for (int i = 0; i < 4; ++i) soldierAt(*scene, 0, 1, i * 2 + 1, 300 + i * 22, 282 + i * 4, false, 1 - i * 0.2);
    for (int i = 0; i < 3; ++i) soldierAt(*scene, 1, 2, i + 2, 478 + i * 8, 322 + (i % 2) * 5, true, 0.8);
    soldierAt(*scene, 2, 2, 4, 500, 326, true, 0.5);
    soldierAt(*scene, 3, 2, 5, 456, 326, false);
    soldierAt(*scene, 3, 1, 3, 160, 470, false);
    soldierAt(*scene, 1, 3, 4, 420, 330, false, 0);
    put(*scene, "velmora.core.vehicle.ball.view.Ball1", 395, 200, 2)->setRotation(60);
    put(*scene, "velmora.modules.effect.view.Effect2", 410, 250, 3);
    put(*scene, "velmora.modules.effect.view.Effect1", 440, 340, 4);
    put(*scene, "velmora.modules.effect.view.Effect4", 160, 470, 4);
    put(*scene, "velmora.modules.spell.res.Spell0", 560, 300, 3);
    put(*scene, "velmora.modules.spell.res.Spell1", 300, 380, 3);
    auto line = make("velmora.core.line.res.LineBG");
    // Dots along the road from the base at 230, 270 to the one at 470, 300. That distance is about
    // 241 pixels, so each step of t is 9 pixels; 27 dots fit before t reaches 1.
    for (double t = 0; t < 1; t += 9.0 / 241) {
        line->graphics().lineStyle(1, 0xFFFF00, 1);
        line->graphics().drawCircle(230 + 240 * t, 270 + 30 * t, 2);
    }
    // Index 1 is just above the background at index 0, so the line runs beneath the buildings and
    // soldiers even though it is made after them.
    scene->addChildAt(line, 1);
    put(*scene, "velmora.modules.cursor.res.Cursor0", 480, 280, 2);
    auto bubble = put(*scene, "game.modules.bubble.res.Bubble", 230, 200);
    std::dynamic_pointer_cast<platform::TextField>(find(bubble, "contentField"))->setHtmlText("For the <b>blue</b> banner!");
    auto bar = put(*scene, "velmora.modules.warBar.res.WarBar", 0, 0);
    stage("velmora.modules.warBar.res.WarBar", bar);
    BitmapData canvas(800, 600, false, 0xFF000000);
    canvas.draw(*scene);
    EXPECT_TRUE(canvas.savePng(std::string(dir) + "/art-battle.png"));

    // Each step is added, shot and removed again, so no picture holds the step before it.
    for (int step = 0; step < 5; ++step) {
        auto s = make("velmora.guid.res.Step" + std::to_string(step));
        // Steps 1 and 2 use the positions of the two bases placed above; moving those bases means
        // moving these numbers as well.
        const double xs[] = {430, 230, 470, 167, 330}, ys[] = {380, 270, 300, 575, 470};
        s->setX(xs[step]);
        s->setY(ys[step]);
        scene->addChild(s);
        BitmapData shot(800, 600, false, 0xFF000000);
        shot.draw(*scene);
        EXPECT_TRUE(shot.savePng(std::string(dir) + "/art-battle-step" + std::to_string(step) + ".png"));
        scene->removeChild(s.get());
    }
}
