/*
 * Builds the runtime dump from known state and checks what its sections report. The test registers
 * one callback of each timer type, puts a named clip on layer 5 and pauses the movie ticker, and
 * only then builds the dump. All of that state is shared by the whole process, so it is reset at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/movieclip/MovieRender.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "manager/RuntimeDumps.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/core/Dump.hpp"

using velmora::TimeManager;

namespace {

// Three separate methods are needed because the clock knows an entry by object and method; adding
// one method three times would leave one entry.
class Ticking : public platform::Object {
public:
    void a() {}
    void b() {}
    void c() {}
};

TEST(RuntimeDumpsTest, SectionsReadTheLiveClockLayersAndTicker) {
    auto stage = platform::Stage::create();
    velmora::LayerManager::initLayers(stage);
    auto& tm = TimeManager::ins();
    tm.stop();
    tm.initStage(stage);
    Ticking t;
    tm.add(TimeManager::FRAME, platform::callback(&t, &Ticking::a));
    tm.add(TimeManager::TIMER, platform::callback(&t, &Ticking::b), 1000);
    tm.add(TimeManager::DELAY, platform::callback(&t, &Ticking::c), 250);
    auto node = std::make_shared<velmora::SMovieClip>();
    node->setName("harbor:0");
    velmora::LayerManager::popUp(node, velmora::LayerManager::LAYER5);
    velmora::MovieRender::pause = true;

    velmora::registerRuntimeDumps();
    const auto dump = platform::Dump::ins().build();

    const auto& clock = dump.at("timeManager");
    EXPECT_EQ(clock.at("FRAME"), 1);
    EXPECT_EQ(clock.at("TIMER"), 1);
    EXPECT_EQ(clock.at("DELAY"), 1);
    ASSERT_EQ(clock.at("entries").size(), 3u);
    // Entries come in the order they were added, so index 1 is the timer.
    EXPECT_EQ(clock.at("entries")[1].at("type"), "TIMER");
    EXPECT_EQ(clock.at("entries")[1].at("interval"), 1000);

    bool found = false;
    for (const auto& layer : dump.at("layers")) {
        if (layer.at("index") != 5) continue;
        found = true;
        ASSERT_EQ(layer.at("children").size(), 1u);
        EXPECT_EQ(layer.at("children")[0].at("name"), "harbor:0");
        EXPECT_EQ(layer.at("children")[0].at("class"), "velmora::SMovieClip");
    }
    // Without this flag the test would pass even if layer 5 were absent.
    EXPECT_TRUE(found);
    EXPECT_EQ(dump.at("ticker").at("pause"), true);
    EXPECT_GE(dump.at("ticker").at("children").get<int>(), 1);

    velmora::MovieRender::pause = false;
    velmora::LayerManager::remove(node.get());
    tm.stop();
}

} // namespace
