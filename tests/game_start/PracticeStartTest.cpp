// A practice launch in a window presents a first picture before the level loads: the closed
// curtain on the first frame, the level started on the second, behind that same curtain.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "global/Application.hpp"
#include "init/Launch.hpp"
#include "init/PracticeStart.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/curtain/Curtain.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HeadlessHost.hpp"

TEST(PracticeStart, TheCurtainComesFirstAndTheLevelOnTheNextFrame) {
    // The game starts once in a process (ctest runs each test in a process of its own).
    if (velmora::Application::MAIN) GTEST_SKIP() << "the game has started in this process already";
    const auto dataDir = std::filesystem::temp_directory_path() / ("velmora-practice-" + std::to_string(::getpid()));
    platform::HostOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir.string();
    auto stage = platform::Stage::create();
    platform::HeadlessHost host(stage, options, std::cerr);
    ASSERT_EQ(host.open(), 0);
    velmora::launchGame(*stage, host.options());
    host.runFrame();
    velmora::Start::ins().hide();

    auto start = velmora::PracticeStart::afterFirstPicture(*stage, 5, velmora::Scenario::FIRST_TAB_HARDNESS);
    EXPECT_TRUE(velmora::Curtain::ins().isShow()) << "the first picture is the closed curtain";
    host.runFrame();
    EXPECT_FALSE(start->started());
    EXPECT_FALSE(velmora::Scenario::ins().isShow()) << "the level waits for the frame after it";
    host.runFrame();
    EXPECT_TRUE(start->started());
    ASSERT_TRUE(velmora::Scenario::ins().isShow());
    EXPECT_EQ(velmora::Scenario::ins().scenarioVO->id, 5);
    EXPECT_TRUE(velmora::Curtain::ins().isShow()) << "and opens the curtain on the battle";
    for (int i = 0; i < 5; ++i) host.runFrame();
    EXPECT_TRUE(velmora::Scenario::ins().isShow()) << "started once";
    velmora::finishGame();
    std::filesystem::remove_all(dataDir);
}
