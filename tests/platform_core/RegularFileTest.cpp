/*
 * Checks a file reader that takes a path and a size cap and returns either the bytes or a reason
 * in words. The fixture gives each test a real directory to fill and removes it afterwards.
 * Refusals are checked by a fragment of the reason, so the rest of the wording may change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RegularFile.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {
class RegularFileTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("velmora-regular-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        // Binary mode keeps the byte count exact, which the cap tests rely on. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before a test reads
        // the file.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};
} // namespace

TEST_F(RegularFileTest, ReadsARegularFileWithinItsCap) {
    const std::string path = write("a.txt", "hello\n");
    std::string why;
    // The content is five letters and a newline, six bytes in all, so a file exactly as large as
    // its cap is accepted.
    auto bytes = RegularFile::read(path, 6, why);
    ASSERT_TRUE(bytes) << why;
    EXPECT_EQ(*bytes, "hello\n");
}

TEST_F(RegularFileTest, RefusesWhatIsNotAFileWithinItsCap) {
    // One byte over its cap of 99, the smallest excess that must be refused.
    const std::string big = write("big.txt", std::string(100, 'x'));
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t cap;
        std::string reason;
    };
    const Case cases[] = {
        {big, 99, "larger than the limit of 99 bytes"},
        {fifo, 1024, "not a regular file"},      // must not block waiting for a writer
        {"/dev/zero", 1024, "not a regular file"}, // must not read for ever
        {dir.string(), 1024, "folder"},
        {(dir / "missing").string(), 1024, "No such file"},
        {"", 1024, "no file named"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(RegularFile::read(c.path, c.cap, why)) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    }
}

TEST_F(RegularFileTest, FollowsASymbolicLinkToAFile) {
    const std::string target = write("target.txt", "data");
    const fs::path link = dir / "link.txt";
    fs::create_symlink(target, link);
    std::string why;
    // The path given is the link itself, so the check for a regular file has to apply to the
    // target.
    auto bytes = RegularFile::read(link.string(), 100, why);
    ASSERT_TRUE(bytes) << why;
    EXPECT_EQ(*bytes, "data");
}

TEST(RegularFileSize, DescribesCapsInTheirLargestWholeUnit) {
    EXPECT_EQ(RegularFile::describeSize(4 * 1024 * 1024), "4 MB");
    EXPECT_EQ(RegularFile::describeSize(512 * 1024), "512 KB");
    // 1500 is not a multiple of 1024, so it stays in bytes rather than being rounded to a unit. In
    // the same way 512 KB is not turned into half a megabyte.
    EXPECT_EQ(RegularFile::describeSize(1500), "1500 bytes");
}
