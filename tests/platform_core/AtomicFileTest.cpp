/*
 * Checks that replacing a file gives either the complete new content or the untouched old file,
 * and that temporaries left by ended processes are cleared. Failures are brought about by passing
 * replace() a writer that fails in a chosen way; the cleanup is tried on hand-made files whose
 * names differ in one part each. Each test works in a folder of its own, made before it and
 * removed after it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/AtomicFile.hpp"

using platform::AtomicFile;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("velmora-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts names that begin with a dot as well, so a forgotten temporary shows up here.
    size_t entries() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    // A process id that no process has: a child that has ended and been waited for.
    static pid_t endedProcess() {
        // The child leaves by _exit, so it runs none of the parent's exit handlers. Waiting for it
        // matters: until then the ended child still holds its id.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileOrNothingOfIt) {
    const fs::path target = dir / "kept.replay";
    std::string why;
    ASSERT_TRUE(AtomicFile::replace(target.string(), "first\n", why)) << why;
    ASSERT_TRUE(AtomicFile::replace(target.string(), "second, longer\n", why)) << why;
    EXPECT_EQ(read(target), "second, longer\n");

    struct Case {
        const char* what;
        // Stands in for the system's write: it returns the number of bytes taken, or -1 with the
        // cause in errno.
        AtomicFile::Writer writer;
        const char* says;
    };
    // The second writer takes 4 bytes at a time. If the rest of the 19-byte text is offered again
    // each time, 3 bytes remain after four calls and the fifth fails, with part of the text
    // already written.
    const Case cases[] = {
        {"a full disk", [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; }, "No space left"},
        {"a write cut short", [](int fd, const void* d, size_t n) -> ssize_t { return n > 4 ? ::write(fd, d, 4) : -1; },
         "can't write it"},
        {"nothing written", [](int, const void*, size_t) -> ssize_t { errno = 0; return 0; }, "nothing was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(AtomicFile::replace(target.string(), "third, never whole\n", reason, c.writer));
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
        EXPECT_EQ(read(target), "second, longer\n") << "the old file stays as it was";
        EXPECT_EQ(entries(), 1u) << "no temporary file is left";
    }
    std::string reason;
    EXPECT_FALSE(AtomicFile::replace((dir / "no-such-folder" / "f").string(), "x", reason));
    EXPECT_NE(reason.find("can't create a file in"), std::string::npos) << reason;
}

TEST_F(AtomicFileTest, LeftoversOfEndedWritersGoOthersStay) {
    const fs::path target = dir / "Tarnwick.slot0.replay";
    const pid_t ended = endedProcess();
    const std::string prefix = ".Tarnwick.slot0.replay.tmp-";
    const fs::path dead = dir / (prefix + std::to_string(ended) + "-3");
    const fs::path live = dir / (prefix + std::to_string(::getppid()) + "-1"); // a process that runs
    // "12x" starts with digits but isn't a number; reading only the 12 would take it for a process
    // id.
    const fs::path notOurs = dir / (prefix + "12x-1");
    // Carries the same ended process id as the first file, so only the slot in its name can save
    // it.
    const fs::path otherFile = dir / (".Tarnwick.slot1.replay.tmp-" + std::to_string(ended) + "-1");
    for (const auto& p : {dead, live, notOurs, otherFile}) std::ofstream(p) << "part";
    AtomicFile::removeLeftovers(target.string());
    EXPECT_FALSE(fs::exists(dead)) << "a killed write's temporary goes";
    EXPECT_TRUE(fs::exists(live)) << "a write that may be in flight stays";
    EXPECT_TRUE(fs::exists(notOurs)) << "a name not of our making stays";
    EXPECT_TRUE(fs::exists(otherFile)) << "another target's temporaries are its own";
}

} // namespace
