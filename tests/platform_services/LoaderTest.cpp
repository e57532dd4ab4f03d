/*
 * Runs loads of text, bytes and libraries through the shared LoadQueue and checks the order of
 * events, the final states and the loaded content. A test starts a loader, which only queues the
 * request; calling update() on the queue then does the work and sends progress, complete or error
 * events to a LoadLog. Since the queue is a singleton, the fixture clears it before and after each
 * test, and it gives each test files in a temporary directory. The last test covers the step
 * before reading, where an address becomes a local path or is refused with a reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/loader/Address.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/IOErrorEvent.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/loader/Loader.hpp"
#include "platform/loader/ProgressEvent.hpp"
#include "platform/sound/Sound.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string FIXTURE = std::string(VELMORA_SOURCE_DIR) + "/tests/platform_services/fixtures/demo_library.xml";

// Writes "<id>:progress", "<id>:complete" or "<id>:error" to a shared log.
class LoadLog : public Object {
public:
    // The log is held by reference and not copied, so the vector must outlive this object.
    explicit LoadLog(std::vector<std::string>& log) : log_(log) {}
    void watch(const std::shared_ptr<Loader>& loader, const std::string& id) {
        // Keyed by the raw address, which does not keep the loader alive. If a new loader takes
        // the address of a freed one, watching it overwrites the old id.
        ids_[loader.get()] = id;
        loader->addEventListener(ProgressEvent::PROGRESS, listener(this, &LoadLog::onProgress));
        loader->addEventListener(Event::COMPLETE, listener(this, &LoadLog::onComplete));
        loader->addEventListener(IOErrorEvent::IO_ERROR, listener(this, &LoadLog::onError));
    }
    void onProgress(ProgressEvent& e) {
        log_.push_back(idOf(e) + ":progress");
        // Entries from all watched loaders share one list in order of arrival, so a test has to
        // work out from the event order which index belongs to which loader.
        progress.push_back({e.bytesLoaded, e.bytesTotal});
    }
    void onComplete(Event& e) {
        log_.push_back(idOf(e) + ":complete");
        // Runs inside event dispatch, and so while the queue is still updating. That lets a test
        // start a load in the middle of an update.
        if (onCompleteDo) onCompleteDo();
    }
    void onError(IOErrorEvent& e) {
        log_.push_back(idOf(e) + ":error");
        lastError = e.text;
    }
    std::vector<std::pair<size_t, size_t>> progress;
    std::string lastError;
    std::function<void()> onCompleteDo;

private:
    // The cast is unchecked and relies on watch() attaching these handlers to loaders only. A
    // loader that was never watched would get an empty id.
    std::string idOf(Event& e) { return ids_[static_cast<Loader*>(e.target())]; }
    std::vector<std::string>& log_;
    std::map<const Loader*, std::string> ids_;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadQueue::ins().clear();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("velmora-loader-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        logger = std::make_shared<LoadLog>(log);
    }
    void TearDown() override {
        // Pending loads are dropped before the files they refer to are deleted.
        LoadQueue::ins().clear();
        fs::remove_all(dir);
    }
    std::string file(const std::string& name, const std::string& content) {
        const fs::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the content is written
        // out before the path is handed to a loader.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string fifo() {
        const std::string p = (dir / "pipe").string();
        // mkfifo fails when the path already exists, so a second call in the same test reuses the
        // pipe.
        if (!fs::exists(p)) {
            EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        }
        return p;
    }
    std::shared_ptr<Loader> start(const std::string& id, const std::string& address, Loader::Format f) {
        auto l = Loader::create();
        // Listeners go on before load() so that an event sent from inside load() would show up in
        // the log; several tests check that there is none.
        logger->watch(l, id);
        l->load(address, f);
        return l;
    }
    fs::path dir;
    // Declared before logger, so it is destroyed after it; logger keeps a reference to this
    // vector.
    std::vector<std::string> log;
    std::shared_ptr<LoadLog> logger;
};

} // namespace

TEST_F(LoaderTest, LoadsCompleteLaterAndInRequestOrder) {
    const std::string a = file("a.txt", "<config level=\"1\"/>");
    // The length is given because the first byte is zero: built from the bare literal, the string
    // would end there and be empty.
    const std::string b = file("b.bin", std::string("\x00\x01\xfe", 3));
    auto la = start("a", a, Loader::Format::Text);
    auto lb = start("b", "file://" + b, Loader::Format::Bytes);
    auto lc = start("c", FIXTURE, Loader::Format::Library);
    EXPECT_TRUE(log.empty()) << "nothing happens inside load()";
    EXPECT_EQ(la->state(), Loader::State::Waiting);

    LoadQueue::ins().update();
    // One update finishes all three small loads, and each loader's events stay together instead of
    // mixing with the next one's.
    EXPECT_EQ(log, (std::vector<std::string>{"a:progress", "a:complete", "b:progress", "b:complete", "c:progress",
                                             "c:complete"}));
    EXPECT_EQ(la->text(), "<config level=\"1\"/>");
    EXPECT_EQ(lb->bytes(), (std::vector<uint8_t>{0x00, 0x01, 0xfe}));
    // Index 1 belongs to b, the second loader to report, whose three bytes arrive in one step.
    EXPECT_EQ(logger->progress[1], (std::pair<size_t, size_t>{3, 3}));
    ASSERT_TRUE(lc->content());
    EXPECT_TRUE(std::dynamic_pointer_cast<MovieClip>(lc->content())->getChildByName("ok")) << "the root symbol";
    EXPECT_EQ(LoadQueue::ins().pending(), 0u);
}

TEST_F(LoaderTest, ALoadAskedForDuringAnUpdateWaitsForTheNext) {
    auto first = start("first", file("1.txt", "one"), Loader::Format::Text);
    std::shared_ptr<Loader> second;
    logger->onCompleteDo = [&] {
        // The hook also fires when the second load completes. Without this check it would then
        // start another load and replace second with a loader that has not finished, and the text
        // check below would fail.
        if (!second) second = start("second", file("2.txt", "two"), Loader::Format::Text);
    };
    LoadQueue::ins().update();
    EXPECT_EQ(log, (std::vector<std::string>{"first:progress", "first:complete"}));
    LoadQueue::ins().update();
    EXPECT_EQ(log.back(), "second:complete");
    EXPECT_EQ(second->text(), "two");
}

TEST_F(LoaderTest, UnreachableAddressesFailThroughTheErrorPath) {
    // The list mixes unsupported schemes, a foreign host, missing files, a bad escape and paths
    // that are not regular files. The last two entries would hang the test if the loader simply
    // opened and read them to the end.
    const std::vector<std::string> bad = {
        "",
        "http://example.com/lib.xml",
        "https://example.com/lib.xml",
        "ftp://example.com/lib.xml",
        "file://otherhost/tmp/lib.xml",
        "file:///no/such/file.xml",
        (dir / "missing.xml").string(),
        dir.string(), // a directory
        "file:///tmp/%zz",
        "/dev/zero", // never ends
        fifo(),      // no writer: opening it would wait for one
    };
    for (const std::string& address : bad) {
        SCOPED_TRACE(address);
        log.clear();
        auto l = start("x", address, Loader::Format::Text);
        EXPECT_TRUE(log.empty());
        LoadQueue::ins().update();
        // The error is the sole event: no progress is reported first, even for /dev/zero, which
        // could deliver bytes.
        EXPECT_EQ(log, std::vector<std::string>{"x:error"});
        EXPECT_EQ(l->state(), Loader::State::Failed);
        EXPECT_FALSE(l->errorText().empty());
    }
}

TEST_F(LoaderTest, AFailureKeepsItsPlaceInTheQueue) {
    start("good1", file("g1.txt", "1"), Loader::Format::Text);
    start("bad", "http://example.com/x", Loader::Format::Text);
    start("good2", file("g2.txt", "2"), Loader::Format::Text);
    LoadQueue::ins().update();
    // The refused address needs no file access, yet its error waits for good1 to finish and does
    // not stop good2.
    EXPECT_EQ(log, (std::vector<std::string>{"good1:progress", "good1:complete", "bad:error", "good2:progress",
                                             "good2:complete"}));
}

TEST_F(LoaderTest, BigFilesSpreadOverFramesWithProgressAndHoldBackLaterLoads) {
    // Two full frame budgets and ten bytes over, so the file needs exactly three updates.
    const size_t size = LoadQueue::BYTES_PER_FRAME * 2 + 10;
    const std::string big = file("big.bin", std::string(size, 'z'));
    auto lbig = start("big", big, Loader::Format::Bytes);
    start("small", file("small.txt", "s"), Loader::Format::Text);
    LoadQueue::ins().update();
    LoadQueue::ins().update();
    // The small file would fit in one update, but it may not overtake the big one queued before
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"big:progress", "big:progress"}));
    LoadQueue::ins().update();
    // The third update spends just ten bytes on the big file, and the small load completes with
    // what is left of the same budget.
    EXPECT_EQ(log, (std::vector<std::string>{"big:progress", "big:progress", "big:progress", "big:complete",
                                             "small:progress", "small:complete"}));
    ASSERT_EQ(logger->progress.size(), 4u);
    // Loaded bytes are cumulative: one budget after the first update, the full size after the
    // third. The fourth entry belongs to the small file.
    EXPECT_EQ(logger->progress[0], (std::pair<size_t, size_t>{LoadQueue::BYTES_PER_FRAME, size}));
    EXPECT_EQ(logger->progress[2], (std::pair<size_t, size_t>{size, size}));
    EXPECT_EQ(lbig->bytes().size(), size);
}

TEST_F(LoaderTest, ClosedLoadsSendNothing) {
    auto l = start("closed", file("c.txt", "c"), Loader::Format::Text);
    // Closing before the update cancels the request without an error event and puts the loader
    // back to Idle.
    l->close();
    LoadQueue::ins().update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(l->state(), Loader::State::Idle);
}

TEST_F(LoaderTest, TheQueueKeepsALoaderItsOwnerLetGoOf) {
    start("dropped", file("d.txt", "d"), Loader::Format::Text); // the returned pointer is dropped
    LoadQueue::ins().update();
    EXPECT_EQ(log.back(), "dropped:complete");
}

TEST_F(LoaderTest, LibraryFileSymbolsBecomeCreatableWithFramesAndNamedChildren) {
    auto l = Loader::create();
    // No class space is passed, so the symbols land in ClassSpace::own(), where they stay after
    // this test ends.
    l->loadLibrary(FIXTURE);
    LoadQueue::ins().update();
    ASSERT_EQ(l->state(), Loader::State::Complete) << l->errorText();
    ClassSpace& space = ClassSpace::own();
    for (const char* name : {"fixture.Button", "fixture.Icon", "fixture.Panel", "fixture.Beep"})
        EXPECT_TRUE(space.has(name)) << name;

    auto panel = space.createAs<MovieClip>("fixture.Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->totalFrames(), 2);
    auto ok = panel->child<MovieClip>("ok");
    auto cancel = panel->child<MovieClip>("cancel");
    auto icon = panel->child<MovieClip>("icon");
    auto note = panel->child<TextField>("note");
    // All four children exist while the panel is on frame 1, including the note that frame 2
    // places. They are created with the panel, and frames merely show, hide and move them.
    ASSERT_TRUE(ok && cancel && icon && note);
    EXPECT_EQ(ok->totalFrames(), 5);
    EXPECT_EQ(ok->x(), 20);
    EXPECT_DOUBLE_EQ(icon->alpha(), 0.5);
    EXPECT_FALSE(note->visible()) << "placed on frame 2 only";
    const Rectangle frame1 = panel->getBounds(panel.get());
    EXPECT_EQ(frame1.x, 0);
    EXPECT_EQ(frame1.y, 0);
    EXPECT_EQ(frame1.width, 300);

    // The pointers fetched on frame 1 are used again from here on, which shows that a frame change
    // alters the same child objects and does not replace them.
    panel->gotoAndStop(2);
    EXPECT_TRUE(ok->visible());
    EXPECT_EQ(ok->x(), 110);
    EXPECT_EQ(ok->scaleX(), -1);
    EXPECT_FALSE(cancel->visible());
    EXPECT_FALSE(icon->visible());
    EXPECT_TRUE(note->visible());
    EXPECT_EQ(note->text(), "Paused");
    EXPECT_EQ(panel->getBounds(panel.get()).x, -10) << "frame 2's own art";

    panel->gotoAndStop(1);
    // Position, scale and visibility all have to return to frame 1's values; a setup that skipped
    // unchanged attributes would leave x at 110 or the scale at -1.
    EXPECT_EQ(ok->x(), 20);
    EXPECT_EQ(ok->scaleX(), 1);
    EXPECT_TRUE(cancel->visible());

    auto label = ok->child<TextField>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "OK");
    // Frames are visited out of order, 4 and then 3, so the label must follow the frame being
    // entered and not build on the frames passed on the way.
    ok->gotoAndStop(4);
    EXPECT_FALSE(label->visible()) << "the disabled frame has no label";
    ok->gotoAndStop(3);
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(label->x(), 1);

    EXPECT_NE(space.create("fixture.Panel"), space.create("fixture.Panel")) << "a new instance each time";
    auto beep = space.createAs<Sound>("fixture.Beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 250, 1);
}

TEST_F(LoaderTest, ABrokenLibraryFailsAndAddsNothing) {
    // broken.A is well formed apart from a child whose symbol is defined nowhere. The loader
    // rejects the whole library for it, so a symbol is never registered with a child that could
    // not be created.
    const std::string broken = file("broken.xml",
                                    "<library><symbol name=\"broken.A\"><rect width=\"1\" height=\"1\" fill=\"#000000\"/>"
                                    "<child symbol=\"broken.Missing\"/></symbol></library>");
    auto l = start("broken", broken, Loader::Format::Library);
    LoadQueue::ins().update();
    EXPECT_EQ(log, std::vector<std::string>{"broken:error"});
    EXPECT_NE(logger->lastError.find("broken.Missing"), std::string::npos) << logger->lastError;
    EXPECT_FALSE(ClassSpace::own().has("broken.A"));

    log.clear();
    // Readable content is not enough for the Library format: the text loads from disk but does not
    // parse, and that too ends in an error event.
    start("text", file("plain.txt", "just words"), Loader::Format::Library);
    LoadQueue::ins().update();
    EXPECT_EQ(log, std::vector<std::string>{"text:error"});
}

TEST_F(LoaderTest, ALibraryCanGoIntoASeparateClassSpace) {
    // The inner child uses the plain clip class, which neither this library nor the new space
    // defines here, so creating it needs a lookup beyond that space.
    const std::string lib = file("sep.xml",
                                 "<library root=\"separate.Box\"><symbol name=\"separate.Box\">"
                                 "<rect width=\"5\" height=\"5\" fill=\"#ff0000\"/>"
                                 "<child symbol=\"" + std::string(MovieClip::PLAIN_CLASS) + "\" name=\"inner\"/>"
                                 "</symbol></library>");
    auto space = std::make_shared<ClassSpace>();
    auto l = Loader::create();
    l->loadLibrary(lib, space);
    LoadQueue::ins().update();
    ASSERT_EQ(l->state(), Loader::State::Complete) << l->errorText();
    EXPECT_TRUE(space->has("separate.Box"));
    // Passing a space must keep the symbols out of the program's own one, otherwise two libraries
    // with equal names could clash.
    EXPECT_FALSE(ClassSpace::own().has("separate.Box"));
    auto box = space->createAs<MovieClip>("separate.Box");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->getChildByName("inner")) << "found through the program's own space";
}

TEST(AddressTest, LocalPathsAndFileUrls) {
    struct Case {
        std::string address;
        // An empty optional means that the address must be refused.
        std::optional<std::string> path;
    };
    // The base directory is global state: relative addresses resolve against it, and it is put
    // back to empty at the end so that later tests are not affected.
    Address::setBaseDirectory("/base");
    // For "file:rel/x.xml" the scheme is removed and the relative rest joined to the base, giving
    // /base/rel/x.xml. Schemes match in any letter case, and localhost counts as this machine
    // while another host is refused. "%20" decodes to a space, but the cut-off "%2" and the zero
    // byte "%00" are refused. "?v=1" has nothing left once its query is removed, so it fails like
    // an empty address.
    const std::vector<Case> cases = {
        {"/abs/lib.xml", "/abs/lib.xml"},
        {"rel/lib.xml", "/base/rel/lib.xml"},
        {"file:///abs/a%20b.xml", "/abs/a b.xml"},
        {"FILE:///abs/x.xml", "/abs/x.xml"},
        {"file://localhost/abs/x.xml", "/abs/x.xml"},
        {"file:rel/x.xml", "/base/rel/x.xml"},
        {"file:/abs/x.xml", "/abs/x.xml"},
        {"", std::nullopt},
        {"http://host/x.xml", std::nullopt},
        {"HTTPS://host/x.xml", std::nullopt},
        {"data:text/plain,hi", std::nullopt},
        {"file://remote/x.xml", std::nullopt},
        {"file://", std::nullopt},
        {"file:", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%00b", std::nullopt},
        // The dialogs' version suffix is a query, not part of the file's name.
        {"lib/view.xml?v=1", "/base/lib/view.xml"},
        {"file:///abs/view.xml?v=1", "/abs/view.xml"},
        {"?v=1", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Address::toPath(c.address, &why), c.path) << '"' << c.address << '"';
        // A refusal must come with an explanation.
        if (!c.path) {
            EXPECT_FALSE(why.empty()) << c.address;
        }
    }
    Address::setBaseDirectory("");
}
