/*
 * Saves three replays of one level in a row under a temporary folder named after the process id,
 * then loads them back to prove that each kept its own file and contents. The folder comes from
 * the LocalStore directory, so pointing that at an impossible place tests the failure path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "modules/replay/ReplayFolder.hpp"
#include "platform/store/LocalStore.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(ReplayFolder, EachSavedBattleGetsAFileOfItsOwnAndNoneIsWrittenOver) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-replays-" + std::to_string(::getpid()));
    platform::LocalStore::setDirectory(dir.string());
    ReplayFile::Contents c;
    c.build = "b";
    c.record.level = 4;
    c.record.hardness = 0;
    std::tm when{};
    when.tm_year = 127;
    when.tm_mon = 0;
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 15;
    when.tm_isdst = -1;
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 give 202701, while level 4 is named
    // level05.
    EXPECT_EQ(ReplayFolder::baseName(c, std::mktime(&when)), "level05-hard-20270104-091500");

    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        // The tick count tells the three otherwise equal records apart when they are read back.
        c.record.ticks = i;
        std::string where;
        ASSERT_TRUE(ReplayFolder::save(c, where)) << where;
        saved.push_back(where);
    }
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_NE(saved[1], saved[2]);
    for (int i = 0; i < 3; ++i) {
        const auto read = ReplayFile::load(saved[i], "b");
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.contents->record.ticks, i) << "an earlier replay is never written over";
        EXPECT_EQ(fs::path(saved[i]).parent_path(), dir / "replays");
    }

    // A folder that can't be made: the reason, and no file.
    platform::LocalStore::setDirectory("/proc/velmora-cannot-be-here");
    std::string why;
    EXPECT_FALSE(ReplayFolder::save(c, why));
    EXPECT_NE(why.find("can't make the folder"), std::string::npos) << why;
    fs::remove_all(dir);
}

} // namespace
} // namespace velmora
