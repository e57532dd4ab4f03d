/*
 * Exercises the lookup of resources by class name and the loader that adds to them. ResManager
 * makes objects from factories registered in a class space; LoaderManager takes file jobs and call
 * jobs and calls back with data, address and extra arguments. Both managers, the shared class
 * space and the platform load queue outlive a single test, so what one test registers is still
 * there for the next. File loads advance only when LoadQueue::update runs, which the fixture's
 * frames() calls in place of a frame loop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "manager/loaderManager/LoaderManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/loader/ProgressEvent.hpp"

using velmora::LoaderManager;
using velmora::ResLoader;
using velmora::ResManager;

namespace {

class Made : public platform::Object {};

TEST(ResManagerTest, FindsClassesByNameAndGivesNothingForUnknownNames) {
    auto& space = platform::ClassSpace::own();
    space.registerClass("test.runtime.Made", [] { return std::make_shared<Made>(); });
    auto& res = ResManager::ins();
    EXPECT_TRUE(res.hasObject("test.runtime.Made"));
    EXPECT_FALSE(res.hasObject("test.runtime.Nothing"));
    EXPECT_NE(res.getResObjectAs<Made>("test.runtime.Made"), nullptr);
    EXPECT_EQ(res.getResObject("test.runtime.Nothing"), nullptr);
    EXPECT_FALSE(res.getResClass("test.runtime.Nothing"));
    ASSERT_TRUE(res.getResClass("test.runtime.Made"));
    EXPECT_NE(std::dynamic_pointer_cast<Made>(res.getResClass("test.runtime.Made")()), nullptr);
    // A wrong kind is like a missing class.
    EXPECT_EQ(res.getResObjectAs<platform::MovieClip>("test.runtime.Made"), nullptr);
    // Another class space.
    platform::ClassSpace other;
    // Only the space passed in is searched: a name known to own() isn't found through another
    // space.
    EXPECT_FALSE(res.hasObject("test.runtime.Made", &other));
    // The name comes back in full C++ form, with the unnamed namespace spelled the way the GCC and
    // Clang demangler writes it.
    EXPECT_EQ(ResManager::getClassName(Made()), "(anonymous namespace)::Made");
}

TEST(ResManagerTest, PlainClipClassGivesANewEmptyContainerEachTime) {
    auto& res = ResManager::ins();
    auto a = res.getResObjectAs<platform::MovieClip>(platform::MovieClip::PLAIN_CLASS);
    auto b = res.getResObjectAs<platform::MovieClip>(platform::MovieClip::PLAIN_CLASS);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->numChildren(), 0);
    // An object stands for its own class.
    EXPECT_NE(res.getResObjectAs<platform::MovieClip>(*a), nullptr);
}

// A library symbol is a plain clip in C++ terms; what makes it that symbol is what its factory
// put in it.
std::shared_ptr<platform::Object> drawnSymbol(int frames) {
    // The frame count tells one version of the symbol from another, and the btn child shows that
    // the factory's content came along.
    auto clip = std::make_shared<platform::MovieClip>();
    for (int i = 0; i < frames; ++i) clip->addFrame([](platform::Graphics&) {});
    auto child = std::make_shared<platform::MovieClip>();
    child->setName("btn");
    clip->addChild(child);
    return clip;
}

TEST(ResManagerTest, AnObjectGivesANewInstanceOfTheLibraryClassItWasMadeFrom) {
    auto& space = platform::ClassSpace::own();
    space.registerClass("test.runtime.Drawn", [] { return drawnSymbol(3); });
    // Registered again so that this test also works when run alone. Registering a name twice is
    // allowed and the later factory wins, as the second test.runtime.Drawn below shows.
    space.registerClass("test.runtime.Made", [] { return std::make_shared<Made>(); });
    auto& res = ResManager::ins();

    auto original = res.getResObjectAs<platform::MovieClip>("test.runtime.Drawn");
    ASSERT_NE(original, nullptr);
    // The C++ type of original is just MovieClip, so the lookup has to know which library name the
    // object was made from. Going by type alone would give a plain clip without the three frames
    // and without btn.
    auto copy = res.getResObjectAs<platform::MovieClip>(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->totalFrames(), 3);
    EXPECT_NE(copy->getChildByName("btn"), nullptr);
    // A copy is an instance of the same class in turn, and the class is looked up afresh.
    space.registerClass("test.runtime.Drawn", [] { return drawnSymbol(5); });
    // copy was made by the old factory and has 3 frames, yet an object made from it has 5: what
    // stays with an object is its class name, not the factory that built it.
    auto ofCopy = res.getResObjectAs<platform::MovieClip>(*copy);
    ASSERT_NE(ofCopy, nullptr);
    EXPECT_EQ(ofCopy->totalFrames(), 5);

    // A plain clip made directly is a plain clip; an object of a type the space does not know is
    // nothing, even if another object of that type came from the library.
    platform::MovieClip plain;
    auto fromPlain = res.getResObjectAs<platform::MovieClip>(plain);
    ASSERT_NE(fromPlain, nullptr);
    EXPECT_EQ(fromPlain->numChildren(), 0);
    // The first Made came out of the class space and can be traced back to its registered name.
    // The one on the next line is built directly, and its C++ type name is registered nowhere, so
    // it gives null.
    EXPECT_NE(res.getResObjectAs<Made>(*res.getResObject("test.runtime.Made")), nullptr);
    EXPECT_EQ(res.getResObject(Made()), nullptr);
}

TEST(ResManagerTest, SecondConstructionFails) {
    // Makes sure the one instance exists, so that the construction below is the second even when
    // this test runs alone.
    ResManager::ins();
    try {
        ResManager again;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ResManager instance has already existed");
    }
}

// Records what the jobs call back with.
class Requester : public platform::Object {
public:
    // One callback as it was received; who tells which method took it, so a single list shows the
    // order across methods.
    struct Call {
        std::string who;
        std::any data;
        std::string url;
        std::vector<std::any> params;
    };
    std::vector<Call> calls;
    void first(const std::any& d, const std::string& u, const std::vector<std::any>& p) {
        calls.push_back({"first", d, u, p});
    }
    void second(const std::any& d, const std::string& u, const std::vector<std::any>& p) {
        calls.push_back({"second", d, u, p});
    }
    // Takes no arguments, which shows that a callback may ignore what the job passes. Its empty
    // url makes it appear as plain@ in order().
    void plain() { calls.push_back({"plain", {}, "", {}}); }
    ResLoader::CallBack firstCb() { return platform::callback(this, &Requester::first); }
    ResLoader::CallBack secondCb() { return platform::callback(this, &Requester::second); }
    ResLoader::CallBack plainCb() { return platform::callback(this, &Requester::plain); }
    // Joins method and address as who@url, so that order and origin are compared in one list. A
    // call job has no file and reports callBack as its address.
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.who + "@" + c.url);
        return out;
    }
};

// Counts the notices a job sends to its skin; a hides count that stays 0 marks a load that failed.
class Skin : public velmora::IDownloadSkin {
public:
    int shows = 0, hides = 0, progress = 0;
    void showLoadSkin(const Params&) override { ++shows; }
    void hideLoadSkin(const Params&) override { ++hides; }
    void onDownloadRrogress(const platform::ProgressEvent&, const Params&) override { ++progress; }
};

class LoaderManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep the directory apart from those of other runs and tests, so
        // TearDown can't delete files another one still reads.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-loader-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        write("a.xml", "<config a=\"1\"/>");
        write("b.bin", std::string("\x01\x02\x03", 3));
        write("lib.xml", "<library version=\"1\" root=\"test.loaded.Root\">"
                         "<symbol name=\"test.loaded.Root\"><frame><rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
                         "fill=\"#ff0000\"/></frame></symbol></library>");
        // Exists and can be read but isn't well-formed XML, so it fails in parsing, unlike
        // missing.xml, which fails in reading.
        write("broken.xml", "<library><oops");
    }
    void TearDown() override {
        // Gives jobs a test left pending ten more updates while their files still exist; the
        // shared queue would otherwise carry them into the next test.
        for (int i = 0; i < 10; ++i) platform::LoadQueue::ins().update();
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform::LoadQueue::ins().update();
    }

    std::filesystem::path dir;
    // The one shared manager, not a new one per test. Addresses it remembers don't clash between
    // tests because each test has its own directory.
    LoaderManager& lm = LoaderManager::ins();
};

TEST_F(LoaderManagerTest, SameAddressIsRefusedUnlessRepeatIsAskedAndEmptyIsRefused) {
    EXPECT_TRUE(lm.addLoader(at("a.xml"), false, ResLoader::RESTYPE_XML));
    EXPECT_FALSE(lm.addLoader(at("a.xml"), false, ResLoader::RESTYPE_XML));
    // The repeat flag doesn't help an address first queued without it. b.bin below is queued with
    // the flag both times and is accepted twice.
    EXPECT_FALSE(lm.addLoader(at("a.xml"), true, ResLoader::RESTYPE_XML)); // remembered already
    EXPECT_TRUE(lm.addLoader(at("b.bin"), true, ResLoader::RESTYPE_BYTE));
    EXPECT_TRUE(lm.addLoader(at("b.bin"), true, ResLoader::RESTYPE_BYTE));
    EXPECT_FALSE(lm.addLoader("", false));
    EXPECT_FALSE(lm.addLoader("", true));
    frames(6);
    EXPECT_TRUE(lm.group().empty());
    EXPECT_TRUE(lm.queue().empty());
}

TEST_F(LoaderManagerTest, CallJobOnAnIdleManagerRunsBeforeAddCallBackReturns) {
    Requester r;
    ASSERT_TRUE(lm.group().empty());
    // No update follows: with nothing else to wait for, the job completes inside this call. The 5
    // reaches the callback as an extra argument, while data stays empty because no file was
    // loaded.
    lm.addCallBack({r.firstCb(), r.plainCb()}, {5});
    ASSERT_EQ(r.order(), (std::vector<std::string>{"first@callBack", "plain@"}));
    EXPECT_FALSE(r.calls[0].data.has_value());
    EXPECT_EQ(std::any_cast<int>(r.calls[0].params.at(0)), 5);
    EXPECT_TRUE(lm.group().empty());
}

TEST_F(LoaderManagerTest, JobsRunInOrderAndACallJobWaitsForEveryEarlierJob) {
    Requester r;
    EXPECT_TRUE(lm.addLoader(at("a.xml"), false, ResLoader::RESTYPE_XML, nullptr, {r.firstCb()}));
    EXPECT_TRUE(lm.addLoader(at("missing.xml"), false, ResLoader::RESTYPE_FILE, nullptr, {r.firstCb()}));
    lm.addCallBack({r.secondCb()});
    EXPECT_TRUE(lm.addLoader(at("b.bin"), false, ResLoader::RESTYPE_BYTE, nullptr, {r.firstCb()}));
    EXPECT_TRUE(r.calls.empty()); // nothing completes in the frame it was asked in
    // The group is filled to GROUP_LENGTH as soon as jobs arrive, before the first update.
    EXPECT_EQ(lm.group().size(), size_t(LoaderManager::GROUP_LENGTH));
    frames(8);
    // The failed file calls nobody back but lets the queue go on.
    EXPECT_EQ(r.order(), (std::vector<std::string>{"first@" + at("a.xml"), "second@callBack", "first@" + at("b.bin")}));
    // any_cast throws unless the stored type matches exactly, so these lines also fix the types:
    // XML arrives as unparsed text in a std::string, bytes as a vector of uint8_t.
    EXPECT_EQ(std::any_cast<std::string>(r.calls[0].data), "<config a=\"1\"/>");
    EXPECT_EQ(std::any_cast<std::vector<uint8_t>>(r.calls[2].data), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(LoaderManagerTest, EveryCallbackOfAJobGetsDataAddressAndExtraArguments) {
    Requester r;
    lm.addLoader(at("a.xml"), false, ResLoader::RESTYPE_XML, nullptr, {r.firstCb(), r.secondCb()},
                 {std::string("extra"), 2});
    frames(4);
    ASSERT_EQ(r.calls.size(), 2u);
    // Both callbacks must see the full set, so the job can't hand its data or arguments over to
    // the first one and leave the second with nothing.
    for (const auto& c : r.calls) {
        EXPECT_EQ(std::any_cast<std::string>(c.data), "<config a=\"1\"/>");
        EXPECT_EQ(c.url, at("a.xml"));
        ASSERT_EQ(c.params.size(), 2u);
        EXPECT_EQ(std::any_cast<std::string>(c.params[0]), "extra");
        EXPECT_EQ(std::any_cast<int>(c.params[1]), 2);
    }
}

TEST_F(LoaderManagerTest, LibraryFileJoinsTheClassSpaceAndGivesItsRoot) {
    Requester r;
    auto skin = std::make_shared<Skin>();
    // RESTYPE_FILE reads lib.xml as a symbol library. Its root attribute names the symbol that is
    // instantiated and passed as data; that symbol draws a 4 by 4 rectangle, hence the width above
    // 0 below.
    lm.addLoader(at("lib.xml"), false, ResLoader::RESTYPE_FILE, skin, {r.firstCb()});
    EXPECT_EQ(skin->shows, 1);
    frames(4);
    ASSERT_EQ(r.calls.size(), 1u);
    // The root has to be stored as a shared_ptr to DisplayObject itself; a pointer to a derived
    // class in the std::any would make this cast throw.
    auto root = std::any_cast<std::shared_ptr<platform::DisplayObject>>(r.calls[0].data);
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->width(), 0);
    EXPECT_TRUE(ResManager::ins().hasObject("test.loaded.Root"));
    EXPECT_EQ(skin->hides, 1);
    EXPECT_GE(skin->progress, 1);
}

TEST_F(LoaderManagerTest, FailedLoadKeepsItsSkinAndCallsNobodyButTheNextJobRuns) {
    Requester r;
    auto skin = std::make_shared<Skin>();
    lm.addLoader(at("broken.xml"), false, ResLoader::RESTYPE_FILE, skin, {r.firstCb()});
    lm.addLoader(at("a.xml"), false, ResLoader::RESTYPE_XML, nullptr, {r.secondCb()});
    frames(6);
    EXPECT_EQ(r.order(), (std::vector<std::string>{"second@" + at("a.xml")}));
    // A failed job doesn't hide its skin, so whoever passed the skin in still has it showing.
    EXPECT_EQ(skin->hides, 0);
    EXPECT_TRUE(lm.queue().empty());
}

TEST_F(LoaderManagerTest, UnknownTypeFailsInsteadOfHoldingUpTheQueue) {
    Requester r;
    // The type isn't one the loader handles. The job fails without an update, so the call job
    // queued after it already runs inside addCallBack.
    lm.addLoader(at("a.xml"), false, "swf", nullptr, {r.firstCb()});
    lm.addCallBack({r.secondCb()});
    EXPECT_EQ(r.order(), (std::vector<std::string>{"second@callBack"}));
}

TEST_F(LoaderManagerTest, SecondConstructionFails) {
    try {
        // The fixture's lm member has already created the one instance, so this construction is
        // the second.
        LoaderManager again;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "LoaderManager instance has already existed");
    }
}

} // namespace
