// The game's own screens drawn by partial redraw look exactly as drawn afresh: the real game
// plays headless, on its virtual clock, from a script through the menus and into battles, and
// after every frame one renderer redraws what changed while another redraws everything; their
// pictures must be the same, pixel for pixel.
#include <cairo.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "global/Application.hpp"
#include "init/Launch.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HeadlessHost.hpp"
#include "platform/host/Script.hpp"
#include "platform/render/Renderer.hpp"

namespace {

// The first row where the two pictures differ, or -1.
int firstDifferentRow(const platform::BitmapData& a, const platform::BitmapData& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const unsigned char* pa = cairo_image_surface_get_data(a.surface());
    const unsigned char* pb = cairo_image_surface_get_data(b.surface());
    const int sa = cairo_image_surface_get_stride(a.surface()), sb = cairo_image_surface_get_stride(b.surface());
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(pa + y * sa, pb + y * sb, size_t(a.width()) * 4) != 0) return y;
    return -1;
}

class PartialRedrawGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game starts once in a process (ctest runs each test in a process of its own).
        if (velmora::Application::MAIN) GTEST_SKIP() << "the game has started in this process already";
        // A store of its own: runs of this test may overlap (two builds, say).
        dataDir = std::filesystem::temp_directory_path() / ("velmora-partial-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        // What a failure left for a look is kept.
        if (!dataDir.empty() && !HasFailure()) std::filesystem::remove_all(dataDir);
    }

    // Plays `script` to `untilMs` of game time, comparing the two redraws after every frame.
    void playAndCompare(const std::string& script, long long untilMs, std::optional<int> level = {}) {
        platform::HostOptions options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = dataDir.string();
        options.level = level;
        auto stage = platform::Stage::create();
        platform::HeadlessHost host(stage, options, std::cerr);
        ASSERT_EQ(host.open(), 0);
        velmora::launchGame(*stage, host.options());
        platform::Script parsed = platform::Script::parse(script);
        ASSERT_TRUE(parsed.ok());
        host.setScript(parsed);

        platform::Renderer partial(stage->stageWidth(), stage->stageHeight());
        platform::Renderer full(stage->stageWidth(), stage->stageHeight());
        partial.setPartialRedraw(true);
        int64_t redrawn = 0, frames = 0;
        while (platform::HeadlessHost::timeOfFrame(host.frame() + 1) <= double(untilMs)) {
            host.runFrame();
            partial.render(*stage);
            full.render(*stage);
            const int row = firstDifferentRow(partial.target(), full.target());
            if (row >= 0) {
                const auto kept = dataDir / "differs";
                std::filesystem::create_directories(kept);
                partial.saveScreenshot((kept / "partial.png").string());
                full.saveScreenshot((kept / "full.png").string());
                std::ostringstream areas;
                for (const platform::PixelRect& r : partial.redrawn()) areas << ' ' << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h;
                FAIL() << "frame " << host.frame() << " differs from row " << row << "; it redrew" << areas.str()
                       << "; both pictures are in " << kept << " (kept)";
            }
            for (const platform::PixelRect& r : partial.redrawn()) redrawn += int64_t(r.w) * r.h;
            ++frames;
        }
        velmora::finishGame();
        // Partial it is: on the whole, far less than every pixel of every frame was drawn.
        EXPECT_LT(redrawn, frames * stage->stageWidth() * stage->stageHeight() / 2);
    }

    std::filesystem::path dataDir;
};

} // namespace

// The start menu (with its exit question), the profiles, the level select, hover and press on
// buttons, and the first battle with its guide and a few orders.
TEST_F(PartialRedrawGameTest, MenusAndTheFirstBattle) {
    playAndCompare(R"(at 300 move 400 300
at 650 key back
at 1250 click-on btn_n
at 1300 move 120 200
at 1400 click-on Start.menu.tab0
at 2100 click-on Profile.profileTile.item0.cover
at 2200 click-on Profile.profileTile.item0.bg
at 3000 move 300 300
at 3200 click-on Select.menu.tab0
at 3300 click-on Select.scenarioTile.item0.bg
at 6000 click-on harbor:0
at 6200 click-on harbor:1
at 6400 click-on Step.picture.frame
at 6600 click-on WarBar.spellTile.item0.bg
at 6800 click-on Step.picture.frame
at 7500 click-on harbor:0
at 7600 click-on harbor:1
at 9000 move 230 575
at 9500 click-on WarBar.pause
)", 11000);
}

// The last level: a crowded fight with orders, spells burning, a spell's tip, help and pause.
TEST_F(PartialRedrawGameTest, TheLastLevelsFight) {
    playAndCompare(R"(at 3000 click-on harbor:0
at 3100 click-on harbor:3
at 5000 click-on WarBar.spellTile.item1.bg
at 5100 click 600 250
at 6000 click-on WarBar.spellTile.item0.bg
at 6100 click 500 400
at 8900 move 230 575
at 9400 click-on harbor:0
at 9500 click-on harbor:2
at 10600 click-on WarBar.help
at 11500 click-on Help.back
at 12000 click-on WarBar.pause
)", 13000, 26);
}
