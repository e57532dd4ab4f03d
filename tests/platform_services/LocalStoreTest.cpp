/*
 * Runs LocalStore against real files in a scratch directory: loading, saving, setting damaged
 * files aside and refusing to write over a file that couldn't be opened. A test usually gets a
 * store by name, edits data() in memory, calls flush(), and then looks at the disk through plain
 * file helpers that don't go through the store. The directory, the writer and the file opener are
 * settings of the whole process, so the fixture resets the first two after a test, and the test
 * that replaces the opener puts it back itself. An open store is shared by name, so a test that
 * wants the file read again switches the directory away and back first.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <functional>
#include <algorithm>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/RegularFile.hpp"
#include "platform/store/DamagedCopies.hpp"
#include "platform/store/LocalStore.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that NUL and 0xff bytes compare exactly. A file that is missing or can't be
// opened gives an empty string, not an error, so a comparison with "" would not show that the file
// exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content, NUL bytes included. The parent directory must exist already, because
// a failed open is not reported; the stream closes on return, so the bytes are in the file before
// a store opens it.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives a test its own directory path and points LocalStore at it. The directory doesn't exist
// when the test body starts, so a test that plants files must create it first, while the others
// also cover a first save into a missing directory.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name together keep test processes that run at the same
        // time out of each other's files.
        dir = fs::temp_directory_path() /
              ("velmora-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process may have had the same number and died before its cleanup, so whatever
        // it left is dropped.
        fs::remove_all(dir);
        LocalStore::setDirectory(dir.string());
    }
    void TearDown() override {
        // A writer may capture a local of the test body by reference, as `budget` is below, and
        // that local is gone by now. The writer must not outlive the test.
        LocalStore::setWriter(nullptr);
        LocalStore::setDirectory(LocalStore::defaultDirectory());
        // With an error code the cleanup calls don't throw when a test never created the
        // directory.
        std::error_code ec;
        // A test may have changed the directory's mode; the owner needs write and search rights to
        // delete what is inside.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Files in the directory other than the store's own.
    std::vector<std::string> strayFiles(const std::string& keep) const {
        // The iterator throws if the directory is missing, so call this only once it exists. The
        // order of the names is unspecified, and a caller that compares whole lists has to sort
        // them.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != keep) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir;
};

} // namespace

TEST_F(LocalStoreTest, RoundTripThroughTheFile) {
    auto store = LocalStore::getLocal("Tarnwick");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->data().empty()) << "no file yet: empty";
    // The nested braces build an array of two elements, an object with three keys and a null, so
    // the round trip covers null as well as numbers and booleans.
    store->data()["cookie"]["key_profile0scenarios"] = {{{"id", 0}, {"open", true}, {"stars", 3}}, nullptr};
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->path(), (dir / "Tarnwick.json").string());
    EXPECT_EQ(LocalStore::getLocal("Tarnwick"), store) << "one store per name";

    // A separate copy, so the comparison below doesn't depend on the old store object.
    const nlohmann::json written = store->data();
    // No store is opened while this path is set, so it need not exist; it only makes the next line
    // a real change of directory.
    LocalStore::setDirectory("/nonexistent-elsewhere");
    LocalStore::setDirectory(dir.string()); // forgets the open store: the next one reads the file
    auto again = LocalStore::getLocal("Tarnwick");
    // The old `store` pointer is still held here, so a new object can't happen to get the same
    // address and the comparison is meaningful.
    ASSERT_NE(again, store);
    EXPECT_EQ(again->data(), written);
    EXPECT_TRUE(strayFiles("Tarnwick.json").empty()) << "no temporary file left behind";
}

// The save has to go to a temporary file that takes the real name only once it is complete.
// Writing straight into Tarnwick.json would leave 8 new bytes where the old value was.
TEST_F(LocalStoreTest, WriteFailingPartWayLeavesTheOldFileWhole) {
    auto store = LocalStore::getLocal("Tarnwick");
    store->data()["cookie"]["key_a"] = "the old value";
    ASSERT_TRUE(store->flush());
    const std::string before = readFile(dir / "Tarnwick.json");

    // A disk that fills up after the first few bytes.
    size_t budget = 8;
    // Stands in for write(2). The first call takes 8 bytes and returns 8, a short write, so the
    // store has to call again for the rest; that second call finds the budget at 0 and fails with
    // ENOSPC.
    LocalStore::setWriter([&](int fd, const void* data, size_t size) -> ssize_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t n = std::min(size, budget);
        budget -= n;
        return ::write(fd, data, n);
    });
    // 5000 characters are far beyond the budget of 8, so the save can't finish by luck. The value
    // stays in memory after the failure, and the later flush writes it without its being set
    // again.
    store->data()["cookie"]["key_a"] = std::string(5000, 'x');
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readFile(dir / "Tarnwick.json"), before);
    EXPECT_TRUE(strayFiles("Tarnwick.json").empty()) << "the half-written temporary file is removed";

    LocalStore::setWriter(nullptr);
    EXPECT_TRUE(store->flush()) << "the store recovers once the disk has room";
    EXPECT_NE(readFile(dir / "Tarnwick.json"), before);
}

// A write that returns 0 is neither progress nor an error. A loop that only repeats until all
// bytes are out would spin here for ever, so the test would hang rather than fail.
TEST_F(LocalStoreTest, WriterThatWritesNothingIsAFailureNotALoop) {
    auto store = LocalStore::getLocal("Tarnwick");
    LocalStore::setWriter([](int, const void*, size_t) -> ssize_t { return 0; });
    store->data()["k"] = 1;
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(fs::exists(dir / "Tarnwick.json"));
}

// A regular file in the directory's place fails for root too, whereas removing write permission
// would not stop root.
TEST_F(LocalStoreTest, UnwritableDirectoryIsReported) {
    writeFile(dir.string() + "-file", "a file where the directory should be");
    LocalStore::setDirectory(dir.string() + "-file");
    auto store = LocalStore::getLocal("Tarnwick");
    store->data()["k"] = 1;
    EXPECT_FALSE(store->flush());
    // This file lies beside the test's directory, not in it, so TearDown doesn't remove it.
    fs::remove(dir.string() + "-file");
}

// A store that can't be parsed, or whose top level isn't an object, comes up as an empty object
// that can be used at once. The original bytes move to a numbered name before a save could replace
// them.
TEST_F(LocalStoreTest, DamagedFileReadsEmptyAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The binary case states its length, 3, because a string made from the bare literal would end
    // at the leading NUL and repeat the empty case.
    const std::vector<Case> cases = {
        {"cut off", "{\"cookie\": {\"key_a\": [1, 2"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\x13", 3)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dir);
        // A fresh name per case (Store0, Store1 and so on) avoids getting the previous case's open
        // store, and makes the expected copy number 1 each time.
        const std::string name = "Store" + std::to_string(n++);
        writeFile(dir / (name + ".json"), c.content);
        auto store = LocalStore::getLocal(name);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->data().is_object());
        EXPECT_TRUE(store->data().empty());
        EXPECT_EQ(store->damagedCopy(), (dir / (name + ".json.damaged-1")).string());
        EXPECT_EQ(readFile(store->damagedCopy()), c.content);
        store->data()["fresh"] = true;
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(readFile(store->damagedCopy()), c.content) << "the damaged copy is never overwritten";
    }
}

// The next number is taken when one is in use: damaged-1 exists, so the new copy becomes damaged-2
// and the older one keeps its bytes.
TEST_F(LocalStoreTest, ASecondDamagedFileTakesTheNextName) {
    fs::create_directories(dir);
    writeFile(dir / "Tarnwick.json", "first damage");
    writeFile(dir / "Tarnwick.json.damaged-1", "kept from before");
    auto store = LocalStore::getLocal("Tarnwick");
    EXPECT_EQ(store->damagedCopy(), (dir / "Tarnwick.json.damaged-2").string());
    EXPECT_EQ(readFile(dir / "Tarnwick.json.damaged-1"), "kept from before");
    EXPECT_EQ(readFile(dir / "Tarnwick.json.damaged-2"), "first damage");
}

TEST_F(LocalStoreTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
    // The name becomes part of a file name, so separators, a leading dot, spaces, control
    // characters and letters outside ASCII are turned away with a null pointer. A dot inside a
    // name is fine, as "a.b-c_d" shows.
    for (const char* bad : {"", ".", "..", ".hidden", "../x", "a/b", "/etc/passwd", "a\\b", "a b", "a\nb", "é"})
        EXPECT_EQ(LocalStore::getLocal(bad), nullptr) << '"' << bad << '"';
    // 101 characters are too many, even when each one is allowed.
    EXPECT_EQ(LocalStore::getLocal(std::string(101, 'a')), nullptr);
    for (const char* good : {"Tarnwick", "a.b-c_d", "0"}) EXPECT_TRUE(LocalStore::getLocal(good)) << good;
}

// clear() saves by itself: no flush() follows it, yet the file holds an empty object. Parsing the
// file keeps the check independent of its spacing.
TEST_F(LocalStoreTest, ClearEmptiesTheStoreOnDisk) {
    auto store = LocalStore::getLocal("Tarnwick");
    store->data()["cookie"]["key_a"] = 1;
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->clear());
    EXPECT_TRUE(store->data().empty());
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "Tarnwick.json")), nlohmann::json::object());
}

TEST_F(LocalStoreTest, TextThatIsNotUtf8StillWrites) {
    auto store = LocalStore::getLocal("Tarnwick");
    // By default nlohmann's dump() throws on a byte such as 0xff that isn't valid UTF-8, so
    // flush() has to serialize in another mode. What the byte turns into is not checked here.
    store->data()["name"] = std::string("bad \xff byte");
    EXPECT_TRUE(store->flush());
}

// Changes the environment of the whole process, so both variables are put back at the end.
TEST(LocalStoreDirectoryTest, DefaultFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer that getenv returned. After that
    // `old` only tells whether the variable was set, which an empty `saved` could not.
    const std::string saved = old ? old : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(LocalStore::defaultDirectory(), "/tmp/xdg-here/velmora");
    // The XDG rules accept only absolute paths, so a relative value counts as unset and the
    // default under HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(LocalStore::defaultDirectory(), "/home/someone/.local/share/velmora");
    // Unset and set to empty are different states, so a variable that was absent is removed again.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
}

namespace {

// Builds `depth` arrays inside one another within the outer object, so the document is depth + 1
// levels deep: nested(2) gives {"cookie": {}, "deep": [[]]}.
std::string nested(int depth) { return "{\"cookie\": {}, \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// A process number that runs nothing now.
long deadPid() {
    // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means it doesn't;
    // EPERM would mean it runs under another user, so that number is passed over. If all 1000
    // numbers are in use the result is -1, which the caller asserts against.
    for (long pid = 4000000; pid < 4001000; ++pid)
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
    return -1;
}

} // namespace

// The limit has to be applied while the file is read. Code that recurses once per level, in
// parsing, writing or destroying a value, could run out of stack on the 100000-level case.
TEST_F(LocalStoreTest, NestingDeeperThanTheLimitIsSetAsideAndSavesGoOn) {
    struct Case {
        int depth;
        bool kept;
    };
    int n = 0;
    // The outer object adds one level, so the first case is MAX_DEPTH - 1 levels deep in total and
    // the second MAX_DEPTH + 2.
    for (const Case c : {Case{LocalStore::MAX_DEPTH - 2, true}, Case{LocalStore::MAX_DEPTH + 1, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.depth);
        fs::create_directories(dir);
        const std::string name = "Deep" + std::to_string(n++);
        writeFile(dir / (name + ".json"), nested(c.depth));
        auto store = LocalStore::getLocal(name);
        ASSERT_TRUE(store);
        // The two outcomes exclude each other: either the deep value is loaded and there is no
        // damaged copy, or the reverse.
        EXPECT_EQ(store->data().contains("deep"), c.kept);
        EXPECT_EQ(store->damagedCopy().empty(), c.kept);
        if (!c.kept) {
            EXPECT_EQ(readFile(store->damagedCopy()), nested(c.depth)) << "kept aside whole";
        }
        store->data()["k"] = 1;
        EXPECT_TRUE(store->flush()) << "the writer never meets the deep value";
    }
}

// An interrupted save leaves a temporary file whose name ends in the process number and a counter.
// Opening a store deletes such files when the whole name matches, the store's name included, and
// the process is either gone or this one.
TEST_F(LocalStoreTest, OpeningRemovesOnlyItsOwnLeftoversOfRunsThatAreGone) {
    const long dead = deadPid();
    ASSERT_GT(dead, 0);
    // The parent process serves as one that is still running; its temporary file might be about to
    // be renamed, so it must stay.
    const std::string d = std::to_string(dead), live = std::to_string(::getppid());
    struct Case {
        std::string file;
        bool removed;
    };
    // The refused names each miss one part of the pattern: a different store, no counter, an extra
    // part, no process number, one that isn't a number, or no leading dot. A looser match would
    // delete files that belong to something else.
    const std::vector<Case> cases = {
        {".Tarnwick.json.tmp-" + d + "-1", true},
        {".Tarnwick.json.tmp-" + d + "-250", true},
        {".Tarnwick.json.tmp-" + std::to_string(::getpid()) + "-3", true}, // ours: none can be in flight yet
        {".Tarnwick.json.tmp-" + live + "-1", false},                      // a run still going
        {".Other.json.tmp-" + d + "-1", false},
        {".Tarnwick.json.tmp-" + d + "-", false},
        {".Tarnwick.json.tmp-" + d + "-1-2", false},
        {".Tarnwick.json.tmp--1", false},
        {".Tarnwick.json.tmp-x-1", false},
        {"Tarnwick.json.tmp-" + d + "-1", false},
        {"Tarnwick.json.damaged-1", false},
    };
    fs::create_directories(dir);
    writeFile(dir / "Tarnwick.json", "{\"cookie\": {\"key_a\": 1}}");
    for (const Case& c : cases) writeFile(dir / c.file, "{\"cookie\"");
    fs::create_directory(dir / (".Tarnwick.json.tmp-" + d + "-7")); // a folder is never ours
    // The cleanup is part of opening; no flush() is needed for it.
    auto store = LocalStore::getLocal("Tarnwick");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->data()["cookie"]["key_a"], 1);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.file), !c.removed) << c.file;
    EXPECT_TRUE(fs::is_directory(dir / (".Tarnwick.json.tmp-" + d + "-7")));

    // A first save cut short leaves no store at all, only its temporary file.
    LocalStore::setDirectory((dir / "first").string());
    fs::create_directories(dir / "first");
    writeFile(dir / "first" / (".Tarnwick.json.tmp-" + d + "-1"), "{");
    EXPECT_TRUE(LocalStore::getLocal("Tarnwick")->data().empty());
    // Empty also shows that opening a store without saving it creates no file.
    EXPECT_TRUE(fs::is_empty(dir / "first"));
}

TEST_F(LocalStoreTest, ALinkedStoreIsWrittenThroughToItsTarget) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "progress.json", "{\"cookie\": {\"key_a\": 1}}");
    // A relative link is resolved from the directory that holds it, not from the process's working
    // directory, so the store has to reach dir/elsewhere/progress.json.
    fs::create_symlink("elsewhere/progress.json", dir / "Tarnwick.json");
    auto store = LocalStore::getLocal("Tarnwick");
    EXPECT_EQ(store->data()["cookie"]["key_a"], 1);
    store->data()["cookie"]["key_a"] = 2;
    ASSERT_TRUE(store->flush()) << store->lastError();
    // Renaming a new file onto the link's own path would replace the link and leave the target at
    // 1, so the replacement has to happen at the target.
    EXPECT_TRUE(fs::is_symlink(dir / "Tarnwick.json")) << "the link stays a link";
    EXPECT_EQ(nlohmann::json::parse(readFile(elsewhere / "progress.json"))["cookie"]["key_a"], 2);
    // Counts the entries of the target's directory; progress.json alone makes 1.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1) << "no temporary file left";
}

// Separates two outcomes for something odd at the store's path. What can be moved goes aside and
// saving works again; a link that leads to nothing usable stays, and saves are refused.
TEST_F(LocalStoreTest, WhatCantBeReadIsKeptAsideOrRefusedAndNeverBlocks) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
        bool setAside; // else refused: left as it is, never written
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a
    // careless read would hang the test. The oversized text has 9 characters around MAX_BYTES of
    // x, which puts it 9 bytes over the limit.
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file", true},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "folder", true},
        {"too large", [](const fs::path& p) { writeFile(p, "{\"a\": \"" + std::string(LocalStore::MAX_BYTES, 'x') + "\"}"); },
         "4 MB", true},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "/dev/zero", false},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("missing/x.json", p); }, "symbolic link", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dir);
        const std::string name = "Odd" + std::to_string(n++);
        const fs::path file = dir / (name + ".json");
        c.make(file);
        auto store = LocalStore::getLocal(name);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->data().empty());
        EXPECT_EQ(!store->damagedCopy().empty(), c.setAside);
        store->data()["k"] = 1;
        // Saving works exactly when the odd entry was moved out of the way.
        EXPECT_EQ(store->flush(), c.setAside);
        if (!c.setAside) {
            EXPECT_NE(store->lastError().find(c.reason), std::string::npos) << store->lastError();
            // is_symlink looks at the link itself, so it holds for the link to nothing as well.
            EXPECT_TRUE(fs::is_symlink(file)) << "left as it is";
        }
    }
}

// lastError() must carry the cause, and a later good save must clear it.
TEST_F(LocalStoreTest, AFailedFlushSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    // The first two reasons are the system's texts for ENOTDIR and ENOSPC. A writer that returns 0
    // sets no errno, so the store needs words of its own for the third.
    const std::vector<Case> cases = {
        {"the folder is a file",
         [this] {
             writeFile(dir.string() + "-file", "x");
             LocalStore::setDirectory(dir.string() + "-file");
         },
         "Not a directory"},
        {"a full disk",
         [] {
             LocalStore::setWriter([](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             });
         },
         "No space left on device"},
        {"a disk that takes nothing", [] { LocalStore::setWriter([](int, const void*, size_t) -> ssize_t { return 0; }); },
         "nothing was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Opened after arrange(), because the first case changes the directory.
        auto store = LocalStore::getLocal("Tarnwick");
        store->data()["k"] = 1;
        EXPECT_FALSE(store->flush());
        EXPECT_NE(store->lastError().find(c.reason), std::string::npos) << store->lastError();
        LocalStore::setWriter(nullptr);
        LocalStore::setDirectory(dir.string());
        // Asked for again by name: in the first case `store` belongs to the path that is a file,
        // and its saves would go on failing.
        EXPECT_TRUE(LocalStore::getLocal("Tarnwick")->flush()) << "a good write clears it";
        EXPECT_TRUE(LocalStore::getLocal("Tarnwick")->lastError().empty());
    }
    fs::remove(dir.string() + "-file");
}

namespace {

// The store's reads of `name`, made by a process that is not the file's owner: as root, a
// child drops to the unprivileged user `nobody` (root opens any file); as anyone else, the
// file's mode alone keeps the child out. The child reports through its exit status: 0 when the
// store came up empty, left the file where it was and refused to write over it.
int readAsAnotherUser(const fs::path& dir, const std::string& name) {
    // The child has its own copy of the process, so changing user there leaves the test with its
    // rights.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. The child
        // leaves through _exit throughout, which skips exit handlers and doesn't print the
        // parent's buffered output a second time.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        LocalStore::setDirectory(dir.string());
        auto store = LocalStore::getLocal(name);
        // Codes 11 to 14 tell the parent which check failed.
        if (!store || !store->data().empty()) ::_exit(11);
        if (!store->damagedCopy().empty()) ::_exit(12);
        if (store->writeRefusal().find("can't be read (Permission denied)") == std::string::npos) ::_exit(13);
        store->data()["k"] = 1;
        if (store->flush()) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child that was ended by a signal, which has no exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Has the shape of the opener hook. EIO is neither a missing file nor a matter of permission, so
// it tests the general case.
int failingOpen(const char*, int) {
    errno = EIO;
    return -1;
}

} // namespace

// A failed open says nothing about the content, so the file may be perfectly good. Setting it
// aside or saving an empty store over it would lose the player's progress.
TEST_F(LocalStoreTest, AFileThatCantBeOpenedIsLeftAsItIsAndNeverWrittenOver) {
    const std::string progress = "{\"cookie\": {\"key_profile0scenarios\": [{\"id\": 0, \"win\": true}]}}";
    fs::create_directories(dir);
    // The folder is anyone's, the file its owner's alone (what a run under sudo with umask 077
    // leaves behind).
    fs::permissions(dir, fs::perms::all);
    writeFile(dir / "Tarnwick.json", progress);
    fs::permissions(dir / "Tarnwick.json", fs::perms::none);
    EXPECT_EQ(readAsAnotherUser(dir, "Tarnwick"), 0);
    EXPECT_FALSE(fs::exists(dir / "Tarnwick.json.damaged-1")) << "nothing moved aside";
    EXPECT_EQ(readFile(dir / "Tarnwick.json"), progress) << "the progress is where it was";

    // Once the file can be read again, all of it is there.
    fs::permissions(dir / "Tarnwick.json", fs::perms::owner_read | fs::perms::owner_write);
    // The earlier open took place in the child, so this process has no empty store under that name
    // and really reads the file.
    auto store = LocalStore::getLocal("Tarnwick");
    EXPECT_EQ(store->data(), nlohmann::json::parse(progress));
    EXPECT_TRUE(store->writeRefusal().empty());
}

TEST_F(LocalStoreTest, AnOpenThatFailsForAnyOtherReasonIsRefusedToo) {
    fs::create_directories(dir);
    writeFile(dir / "Tarnwick.json", "{\"a\": 1}");
    RegularFile::setOpener(failingOpen);
    auto store = LocalStore::getLocal("Tarnwick");
    // Put back before the flush, so the refusal below comes from what the store remembers of its
    // opening, not from a second failed open. The fixture doesn't reset the opener.
    RegularFile::setOpener(nullptr);
    EXPECT_TRUE(store->data().empty());
    EXPECT_TRUE(store->damagedCopy().empty());
    EXPECT_NE(store->writeRefusal().find("Input/output error"), std::string::npos) << store->writeRefusal();
    store->data()["b"] = 2;
    EXPECT_FALSE(store->flush());
    EXPECT_NE(store->lastError().find("can't be read"), std::string::npos) << store->lastError();
    EXPECT_EQ(readFile(dir / "Tarnwick.json"), "{\"a\": 1}");
    EXPECT_TRUE(strayFiles("Tarnwick.json").empty());
}

// nlohmann's parser rejects a number beyond the range of a double, which would condemn a whole
// file for one value. The store has to clamp the number and keep everything around it.
TEST_F(LocalStoreTest, NumbersTooLargeForADoubleLoadAsTheLargestOne) {
    constexpr double LARGEST = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::string number;
        double loaded;
    };
    // A double ends near 1.8e308, so 1e400 is clamped and 1e308 is not. Overflow keeps its sign,
    // and an integer of 400 digits is clamped like an exponent form. 1e-400 is too small rather
    // than too large and becomes 0.
    const std::vector<Case> cases = {
        {"1e400", "1e400", LARGEST},
        {"-1e400", "-1e400", -LARGEST},
        {"a 400-digit integer", std::string(400, '9'), LARGEST},
        {"2.5E+999", "2.5E+999", LARGEST},
        {"1e308 as it was", "1e308", 1e308},
        {"a tiny one goes to zero", "1e-400", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dir);
        const std::string name = "Big" + std::to_string(n++);
        // One level record among others, and the same text inside a string, which stays text.
        writeFile(dir / (name + ".json"), "{\"cookie\": {\"key_profile0scenarios\": [{\"id\": 0, \"winTime\": " + c.number +
                                               ", \"note\": \"" + c.number + "\"}, {\"id\": 1, \"win\": true}]}}");
        auto store = LocalStore::getLocal(name);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->damagedCopy().empty()) << "nothing is set aside";
        const nlohmann::json& levels = store->data()["cookie"]["key_profile0scenarios"];
        ASSERT_TRUE(levels.is_array());
        EXPECT_EQ(levels[0]["winTime"].get<double>(), c.loaded);
        EXPECT_EQ(levels[0]["note"], c.number);
        // The record after the number is still there, so reading went on past it.
        EXPECT_EQ(levels[1]["win"], true);
        EXPECT_TRUE(store->flush());
    }
}

// A store that is within the size limit in compact form but over it when indented must be saved
// compact. The indented file would be too large to load next time.
TEST_F(LocalStoreTest, ACompactStoreNearTheLimitIsWrittenBackCompact) {
    // Many short entries, written as the compact writer writes them: indenting adds more than
    // the limit leaves.
    std::string compact = "{\"cookie\":{";
    // Entries run "key_0":[0,1], then ,"key_1":[1,2] and so on. Each is a few dozen bytes at most,
    // so the text stops just past 4192000 and leaves room for the extra key added below.
    for (int i = 0; compact.size() < 4192000; ++i)
        compact += (i ? "," : "") + ("\"key_" + std::to_string(i) + "\":[" + std::to_string(i) + "," + std::to_string(i + 1) + "]");
    compact += "}}";
    const nlohmann::json data = nlohmann::json::parse(compact);
    // nlohmann::json sorts its keys, so key_10 comes before key_2 and the texts differ; only the
    // sizes can be compared.
    ASSERT_EQ(data.dump().size(), compact.size()) << "the same bytes, but for the order of the keys";
    ASSERT_LE(compact.size(), LocalStore::MAX_BYTES);
    ASSERT_GT(compact.size(), 4190000u);
    // dump(1) puts each array element on its own line with leading spaces.
    ASSERT_GT(data.dump(1).size(), LocalStore::MAX_BYTES) << "the indented form would not fit";
    fs::create_directories(dir);
    writeFile(dir / "Tarnwick.json", compact);
    auto store = LocalStore::getLocal("Tarnwick");
    // A plain == keeps a failure from printing two documents of about 4 MB each.
    ASSERT_TRUE(store->data() == data) << "it loads";
    store->data()["cookie"]["key_more"] = 1;
    ASSERT_TRUE(store->flush()) << store->lastError();
    EXPECT_LE(fs::file_size(dir / "Tarnwick.json"), LocalStore::MAX_BYTES);
    LocalStore::setDirectory("/nonexistent-elsewhere");
    LocalStore::setDirectory(dir.string());
    EXPECT_EQ(LocalStore::getLocal("Tarnwick")->data()["cookie"]["key_more"], 1) << "what was written reads back";

    // A small store stays indented, for a person to read.
    LocalStore::getLocal("Small")->data()["a"] = {1, 2};
    // Relies on LocalStore keeping the store between the calls: the test holds no pointer, yet the
    // value set above is what gets saved.
    ASSERT_TRUE(LocalStore::getLocal("Small")->flush());
    // A line break followed by a space appears only in the indented form.
    EXPECT_NE(readFile(dir / "Small.json").find("\n "), std::string::npos);
}

TEST_F(LocalStoreTest, OnlyTheNewestDamagedCopiesAreKeptAndSavingGoesOn) {
    fs::create_directories(dir);
    // Fills the numbers 1 to 999, with each copy holding its own number, so the next ones need a
    // fourth digit.
    for (int n = 1; n <= 999; ++n) writeFile(dir / ("Tarnwick.json.damaged-" + std::to_string(n)), std::to_string(n));
    // Shares the prefix but has no number, so pruning must leave it alone.
    writeFile(dir / "Tarnwick.json.damaged-notes", "not one of the numbered copies");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        writeFile(dir / "Tarnwick.json", "damaged " + std::to_string(round));
        LocalStore::setDirectory("/nonexistent-elsewhere");
        LocalStore::setDirectory(dir.string());
        auto store = LocalStore::getLocal("Tarnwick");
        // The new copy takes the highest number in use plus one: 1000 in the first round, then
        // 1001 and 1002, even though pruning has freed the low numbers.
        const int newest = 1000 + round;
        EXPECT_EQ(store->damagedCopy(), (dir / ("Tarnwick.json.damaged-" + std::to_string(newest))).string());
        EXPECT_EQ(readFile(store->damagedCopy()), "damaged " + std::to_string(round));
        store->data()["k"] = round;
        EXPECT_TRUE(store->flush()) << store->lastError();
        std::vector<std::string> left = strayFiles("Tarnwick.json");
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = {"Tarnwick.json.damaged-notes"};
        // The new copy counts among those kept, so the range ends at `newest` and holds KEPT
        // numbers.
        for (int n = newest - DamagedCopies::KEPT + 1; n <= newest; ++n)
            expected.push_back("Tarnwick.json.damaged-" + std::to_string(n));
        // Both lists are sorted as text, where "1000" comes before "999"; that is harmless as long
        // as both use the same order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
    }
}

// nlohmann's parser takes a NUL byte as the end of its input, so these files parse without an
// error. The next save would then drop the tail unnoticed unless the store compares what was
// parsed with what was in the file.
TEST_F(LocalStoreTest, BytesAfterAValidStoreAreKeptAsideBeforeTheyCouldBeLost) {
    struct Case {
        const char* what;
        std::string tail;
    };
    // The lengths 10, 1 and 13 are given because each text starts with a NUL, where a bare literal
    // would end.
    const std::vector<Case> cases = {
        {"a NUL and garbage", std::string("\0garbage{]", 10)},
        {"a lone NUL", std::string("\0", 1)},
        {"a NUL and a second store", std::string("\0{\"other\": 2}", 13)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dir);
        const std::string name = "Tail" + std::to_string(n++);
        const std::string bytes = "{\"cookie\": {\"key_a\": 1}}" + c.tail;
        writeFile(dir / (name + ".json"), bytes);
        auto store = LocalStore::getLocal(name);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->data()["cookie"]["key_a"], 1) << "what is valid is loaded";
        // Here a damaged copy goes together with loaded data, so damagedCopy() being set doesn't
        // mean that the store came up empty.
        ASSERT_EQ(store->damagedCopy(), (dir / (name + ".json.damaged-1")).string());
        EXPECT_EQ(readFile(store->damagedCopy()), bytes) << "every byte kept";
        store->data()["k"] = 1;
        EXPECT_TRUE(store->flush());
        // The save has rewritten the original without its tail, so this copy is the only place
        // that still has it.
        EXPECT_EQ(readFile(store->damagedCopy()), bytes);
    }
}
