/*
 * Runs a host without a window against a Stage and checks, frame by frame, when input, loads,
 * tweens and ENTER_FRAME happen, what ends a run and which exit code it gives. start() builds and
 * opens the host from command line arguments, gives it the script and creates the Probe, so a test
 * can attach its own probe listeners only after that call; run() then plays the frames. The
 * application object, the tweens, the load queue and the clock are shared by the whole process,
 * which is why the fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/host/HeadlessHost.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/loader/Loader.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"

using namespace platform;

namespace {

// Records what reaches it, with the host's frame number and the clock at that moment.
class Probe : public Object {
public:
    explicit Probe(const Host& host) : host_(host) {}
    void onEnterFrame(Event&) {
        ++enterFrames;
        times.emplace_back(host_.frame(), getTimer());
    }
    void onClick(MouseEvent& e) {
        clicks.push_back({host_.frame(), enterFrames, e.stageX, e.stageY});
    }
    void onAppEvent(Event& e) { appEvents.push_back(e.type()); }
    // The order of one frame's work, as "frame:what".
    void mark(const std::string& what) { order.push_back(std::to_string(host_.frame()) + ":" + what); }
    void onOrderClick(MouseEvent&) { mark("click"); }
    void onLoaded(Event&) { mark("loaded"); }
    void onOrderEnterFrame(Event&) { mark("enterFrame"); }
    void onTweenStep() { mark("tween"); }
    void onResize(Event& e) { appEvents.push_back(e.type()); }
    void onKeepKey(KeyboardEvent& e) {
        keys.push_back(e.keyCode);
        // Tells the host that the game has dealt with the key. Without this a back key ends the
        // run.
        e.preventDefault();
    }

    struct Click {
        long long frame;
        // One less than frame when input is delivered ahead of ENTER_FRAME: a click in frame 15
        // finds 14 counted.
        int enterFramesBefore;
        double x, y;
    };
    int enterFrames = 0;
    std::vector<std::pair<long long, double>> times;
    std::vector<Click> clicks;
    std::vector<std::string> appEvents;
    std::vector<int> keys;
    std::vector<std::string> order;

private:
    // The handlers read the frame number from it, so a probe belongs to one host; start() makes a
    // new probe for each host it makes.
    const Host& host_;
};

// The rectangle is drawn in the sprite's own coordinates while the sprite itself stays at 0, 0, so
// r also gives its place in the parent. The filled shape is what a click can hit.
std::shared_ptr<Sprite> button(DisplayObjectContainer& parent, const std::string& name, Rectangle r) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x3A7BD5);
    s->graphics().drawRect(r.x, r.y, r.width, r.height);
    s->graphics().endFill();
    parent.addChild(s);
    return s;
}

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeApplication::ins().reset();
        stage = Stage::create();
    }
    void TearDown() override {
        host.reset();
        Tweener::ins().killAll();
        LoadQueue::ins().clear();
        NativeApplication::ins().reset();
        // A fresh clock, so that the next test does not begin at the time this run reached.
        Clock::setGlobal(std::make_shared<VirtualClock>());
    }
    // A host for `args` (after --headless) playing `script`, opened and with a probe listening.
    void start(std::vector<std::string> args, const std::string& script = "") {
        // The function returns void because the ASSERT macros leave it with a plain return.
        args.insert(args.begin(), "--headless");
        auto parsed = HostOptions::parse(args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        // The old host is destroyed before the new one is built, so two hosts never share the
        // stage when a test calls start() twice.
        host.reset();
        host = std::make_unique<HeadlessHost>(stage, parsed.options, diagnostics);
        ASSERT_EQ(host->open(), 0) << diagnostics.str();
        if (!script.empty()) {
            Script s = Script::parse(script);
            ASSERT_TRUE(s.ok()) << s.problems()[0].message;
            host->setScript(std::move(s));
        }
        probe = std::make_shared<Probe>(*host);
        stage->on(Event::ENTER_FRAME, probe.get(), &Probe::onEnterFrame);
    }

    std::shared_ptr<Stage> stage;
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<Probe> probe;
    std::ostringstream diagnostics;
};

TEST_F(HeadlessHostTest, ClockReadsExactlyFrameTimesThirtiethsOfASecondWithoutDrift) {
    start({"--frames", "3000"});
    // Read before run(): open() alone has put the clock at the time of frame 1, so code that
    // starts the game sees the same time as the first frame.
    EXPECT_EQ(getTimer(), 1000.0 / 30.0) << "the game starts at the first tick's boundary";
    EXPECT_EQ(host->run(), 0);
    ASSERT_EQ(probe->times.size(), 3000u);
    for (size_t i = 0; i < probe->times.size(); ++i) {
        const long long frame = static_cast<long long>(i) + 1;
        ASSERT_EQ(probe->times[i].first, frame);
        // Computed from the frame number, not accumulated: equal to the last bit.
        ASSERT_EQ(probe->times[i].second, static_cast<double>(frame) * 1000.0 / 30.0) << "frame " << frame;
    }
    EXPECT_EQ(getTimer(), 100000.0);
}

TEST_F(HeadlessHostTest, AScriptClickReachesItsListenerBeforeTheFrameItIsDueIn) {
    auto target = button(*stage, "target", {100, 100, 50, 50});
    // The line for 510 stands before the one for 500, yet the clicks must arrive in order of time.
    start({}, "at 510 click 125 125\nat 500 click 120 120\nat 520 click 300 300\n");
    target->on(MouseEvent::CLICK, probe.get(), &Probe::onClick);
    EXPECT_EQ(host->run(), 0);
    ASSERT_EQ(probe->clicks.size(), 2u) << "the click at 300,300 misses the target";
    // 500 ms is exactly frame 15's time; 510 ms is due by frame 16 (533.3 ms).
    EXPECT_EQ(probe->clicks[0].frame, 15);
    EXPECT_EQ(probe->clicks[0].enterFramesBefore, 14) << "input comes before the frame's ENTER_FRAME";
    EXPECT_EQ(probe->clicks[0].x, 120);
    EXPECT_EQ(probe->clicks[1].frame, 16);
    EXPECT_EQ(host->frame(), 17) << "one frame after the frame of the last line (520 ms -> frame 16)";
}

// Tweens run at the boundary too: their callbacks move the game between screens (a battle
// starts at the end of a fade), which must happen between ticks as input does.
TEST_F(HeadlessHostTest, AFrameIsInputThenLoadsThenTweensThenEnterFrame) {
    auto target = button(*stage, "target", {0, 0, 50, 50});
    auto file = std::filesystem::temp_directory_path() / "velmora-host-order.txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader reads it.
    std::ofstream(file) << "x";
    start({"--frames", "2"}, "at 0 click 10 10\n");
    target->on(MouseEvent::CLICK, probe.get(), &Probe::onOrderClick);
    stage->on(Event::ENTER_FRAME, probe.get(), &Probe::onOrderEnterFrame);
    auto loader = Loader::create();
    loader->on(Event::COMPLETE, probe.get(), &Probe::onLoaded);
    loader->load(file.string(), Loader::Format::Text);
    // 1000 ms is 30 frames, so the tween is still running in frame 2 and steps in both frames,
    // while the click and the load each happen once.
    Tweener::ins().to(target, 1000, TweenVars().setX(100).setOnUpdate(callback(probe.get(), &Probe::onTweenStep)));
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(probe->order, (std::vector<std::string>{"1:click", "1:loaded", "1:tween", "1:enterFrame",
                                                      "2:tween", "2:enterFrame"}));
    std::filesystem::remove(file);
}

TEST_F(HeadlessHostTest, FrameLimitFollowsFramesSecondsOrTheScript) {
    // The limits count frames of 1000 / 30 ms. Seconds are multiplied by 30 and a part of a frame
    // counts as a whole one: 0.05 s is 1.5 frames and gives 2. With both options the smaller limit
    // holds: 0.2 s is 6 frames, less than 12. Either option outweighs the script. A script alone
    // runs one frame past the frame of its latest line, wherever that line stands: 34 ms is due by
    // frame 2 and gives 3, 1000 ms is frame 30 and gives 31. With no option and no command the
    // limit is 1.
    struct Case {
        std::vector<std::string> args;
        std::string script;
        long long limit;
    };
    const std::vector<Case> cases = {
        {{}, "", 1},
        {{"--frames", "0"}, "", 0},
        {{"--frames", "10"}, "at 5000 activate", 10},
        {{"--seconds", "1"}, "", 30},
        {{"--seconds", "0.1"}, "", 3},
        {{"--seconds", "0.05"}, "", 2},
        {{"--seconds", "1", "--frames", "12"}, "", 12},
        {{"--seconds", "0.2", "--frames", "12"}, "", 6},
        {{}, "at 0 activate", 2},
        {{}, "at 10 activate", 2},
        {{}, "at 34 activate", 3},
        {{}, "at 1000 activate\nat 20 activate", 31},
        {{}, "# only a comment\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        host.reset();
        auto args = c.args;
        args.insert(args.begin(), "--headless");
        HeadlessHost h(stage, HostOptions::parse(args).options, diagnostics);
        ASSERT_EQ(h.open(), 0);
        h.setScript(Script::parse(c.script));
        // Asked without running, so the limit must follow from the options and the script alone.
        EXPECT_EQ(h.frameLimit(), c.limit);
    }
}

TEST_F(HeadlessHostTest, ClickOnClicksTheCentreOfTheNamedObjectOnTheStage) {
    auto start_ = std::make_shared<Sprite>();
    start_->setName("Start");
    start_->setX(200);
    // Only x is scaled, so a centre worked out without the parents' transforms would miss: the
    // middle of tab0 is x 30 inside menu, which becomes 200 + 2 * 30 = 260 on the stage.
    start_->setScaleX(2);
    stage->addChild(start_);
    auto menu = std::make_shared<Sprite>();
    menu->setName("menu");
    menu->setY(50);
    start_->addChild(menu);
    auto tab0 = button(*menu, "tab0", {10, 10, 40, 20});
    start({}, "at 100 click-on Start.menu.tab0\n");
    tab0->on(MouseEvent::CLICK, probe.get(), &Probe::onClick);
    EXPECT_EQ(host->run(), 0) << diagnostics.str();
    ASSERT_EQ(probe->clicks.size(), 1u);
    // Stage bounds: x 200 + 2 * [10, 50] = [220, 300], y 50 + [10, 30] = [60, 80].
    EXPECT_DOUBLE_EQ(probe->clicks[0].x, 260);
    // The middle of [60, 80]. The click is due in frame 3 because 100 ms * 30 / 1000 is exactly 3.
    EXPECT_DOUBLE_EQ(probe->clicks[0].y, 70);
    EXPECT_EQ(probe->clicks[0].frame, 3);
}

TEST_F(HeadlessHostTest, APathNamingNothingStopsTheRunWithItsLineNumber) {
    // The frame limit of 100 and the click at 200 ms must not come into play: the second line
    // fails first and ends the run.
    start({"--frames", "100"}, "at 0 click 1 1\nat 100 click-on Start.menu\nat 200 click 1 1\n");
    EXPECT_EQ(host->run(), HeadlessHost::kExitScriptFailed);
    EXPECT_NE(diagnostics.str().find("script:2: click-on Start.menu: no shown object is named 'Start'"),
              std::string::npos)
        << diagnostics.str();
    EXPECT_EQ(host->frame(), 3) << "100 ms is frame 3";
    EXPECT_EQ(probe->enterFrames, 2) << "the failing frame goes no further than its input";
}

TEST_F(HeadlessHostTest, ClickOnAHiddenObjectFails) {
    auto menu = button(*stage, "menu", {0, 0, 10, 10});
    auto hidden = button(*menu, "tab0", {0, 0, 10, 10});
    // The path still leads to an object, so the message must say that it is not shown, unlike the
    // one for a name that is not found.
    hidden->setVisible(false);
    start({}, "at 0 click-on menu.tab0\n");
    EXPECT_EQ(host->run(), HeadlessHost::kExitScriptFailed);
    EXPECT_NE(diagnostics.str().find("script:1: click-on menu.tab0: it is not shown"), std::string::npos)
        << diagnostics.str();
}

TEST_F(HeadlessHostTest, ResolversRegisteredWithTheHostServeClickOn) {
    auto harbor = button(*stage, "", {300, 300, 20, 20});
    // The host hands the resolver the text after "harbor:". For "0" it returns the sprite, for "1"
    // a null pointer, which must fail the script line like an unknown name.
    Host::addPathResolver("harbor", [harbor](const std::string& i) {
        return i == "0" ? std::static_pointer_cast<DisplayObject>(harbor) : nullptr;
    });
    start({}, "at 0 click-on harbor:0\nat 40 click-on harbor:1\n");
    harbor->on(MouseEvent::CLICK, probe.get(), &Probe::onClick);
    EXPECT_EQ(host->run(), HeadlessHost::kExitScriptFailed);
    // Resolvers outlive the host, and this one holds the sprite. It is removed before the ASSERT
    // below, which could leave the test early and let the prefix reach later tests.
    PathResolver::ins().removePrefix("harbor");
    ASSERT_EQ(probe->clicks.size(), 1u);
    EXPECT_EQ(probe->clicks[0].x, 310);
    EXPECT_NE(diagnostics.str().find("script:2:"), std::string::npos) << diagnostics.str();
}

TEST_F(HeadlessHostTest, TheBackKeyEndsTheRunUnlessTheGameKeepsIt) {
    start({"--frames", "50"}, "at 100 key back\nat 1000 click 1 1\n");
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(host->frame(), 3) << "the device's back key leaves the program by default";
    // A failing script line skips the ENTER_FRAME of its frame, but a back key does not, so here
    // the count equals the frame number.
    EXPECT_EQ(probe->enterFrames, 3) << "the frame the key came in still completes";

    NativeApplication::ins().reset();
    start({"--frames", "50"}, "at 100 key back\nat 200 key menu\n");
    // onKeepKey prevents the default, so the back key at 100 ms no longer ends the run, the menu
    // key at 200 ms still arrives and all 50 frames are played.
    NativeApplication::ins().on(KeyboardEvent::KEY_DOWN, probe.get(), &Probe::onKeepKey);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(host->frame(), 50);
    EXPECT_EQ(probe->keys, (std::vector<int>{Keys::BACK, Keys::MENU}));
}

TEST_F(HeadlessHostTest, ActivationAndResizeLinesReachTheApplicationAndStage) {
    start({}, "at 0 deactivate\nat 0 activate\nat 0 resize 1023 517\n");
    NativeApplication::ins().on(Event::ACTIVATE, probe.get(), &Probe::onAppEvent);
    NativeApplication::ins().on(Event::DEACTIVATE, probe.get(), &Probe::onAppEvent);
    stage->on(Event::RESIZE, probe.get(), &Probe::onResize);
    EXPECT_EQ(host->run(), 0);
    // All three lines are due at 0 ms; lines with the same time keep the order they have in the
    // script.
    EXPECT_EQ(probe->appEvents, (std::vector<std::string>{Event::DEACTIVATE, Event::ACTIVATE, Event::RESIZE}));
    EXPECT_EQ(stage->windowWidth(), 1023);
    EXPECT_EQ(stage->windowHeight(), 517);
    EXPECT_EQ(stage->stageWidth(), 800) << "the logical stage keeps its size";
}

TEST_F(HeadlessHostTest, PressAndReleaseWithoutAPointActAtThePointer) {
    auto target = button(*stage, "target", {100, 100, 50, 50});
    // The press is due by frame 2 (40 ms * 30 / 1000 = 1.2) and the release by frame 3 (2.4). The
    // click comes with the release, at the point the move left the pointer.
    start({}, "at 0 move 110 110\nat 40 press\nat 80 release\n");
    target->on(MouseEvent::CLICK, probe.get(), &Probe::onClick);
    EXPECT_EQ(host->run(), 0);
    ASSERT_EQ(probe->clicks.size(), 1u);
    EXPECT_EQ(probe->clicks[0].frame, 3);
    EXPECT_EQ(probe->clicks[0].x, 110);
}

TEST_F(HeadlessHostTest, DumpHasThePlatformSections) {
    auto shown = button(*stage, "shown", {0, 0, 10, 10});
    shown->setX(12.5);
    button(*shown, "inner", {0, 0, 5, 5});
    // On the stage but invisible, so the tree in the dump must leave it out.
    auto hidden = button(*stage, "hidden", {0, 0, 10, 10});
    hidden->setVisible(false);
    start({"--frames", "4", "--param", "portal=x.xml"});
    EXPECT_EQ(host->run(), 0);
    nlohmann::json dump = Dump::ins().build();
    EXPECT_EQ(dump["frame"], 4);
    EXPECT_EQ(dump["time"], 4 * 1000.0 / 30);
    EXPECT_EQ(dump["params"], nlohmann::json({{"portal", "x.xml"}}));
    // An object without children has no "children" key at all, as "inner" shows; an empty array
    // there would make the comparison fail.
    nlohmann::json expectedTree = nlohmann::json::parse(R"([
        {"name": "shown", "class": "platform::Sprite", "x": 12.5, "y": 0,
         "children": [{"name": "inner", "class": "platform::Sprite", "x": 0, "y": 0}]}
    ])");
    EXPECT_EQ(dump["tree"], expectedTree) << dump["tree"].dump(1);
}

TEST_F(HeadlessHostTest, ADumpLineThatCannotWriteFailsItsLine) {
    // The directory does not exist, and the dump must fail instead of creating it.
    start({}, "at 0 dump /nonexistent-dir/state.json\n");
    EXPECT_EQ(host->run(), HeadlessHost::kExitScriptFailed);
    EXPECT_NE(diagnostics.str().find("script:1: dump /nonexistent-dir/state.json: cannot write the file"),
              std::string::npos)
        << diagnostics.str();
}

TEST_F(HeadlessHostTest, AMalformedScriptFileStopsBeforeTheGameStarts) {
    auto path = std::filesystem::temp_directory_path() / "velmora-host-bad-script.txt";
    {
        // The inner block closes the file, so its text is on disk before the host reads it.
        std::ofstream f(path);
        f << "at 0 click 1 1\n\nat 50 clack 2 2\n";
    }
    auto parsed = HostOptions::parse({"--headless", "--script", path.string()});
    HeadlessHost h(stage, parsed.options, diagnostics);
    bool started = false;
    // The script is checked before the function is called, and the result is kExitBadInput, not
    // the kExitScriptFailed of a line that fails while running.
    EXPECT_EQ(h.openAndStart([&] { started = true; }), HeadlessHost::kExitBadInput);
    EXPECT_FALSE(started);
    EXPECT_NE(diagnostics.str().find(path.string() + ":3: unknown command 'clack'"), std::string::npos)
        << diagnostics.str();
    EXPECT_EQ(h.frame(), 0);
    std::filesystem::remove(path);

    // The counterpart: with nothing wrong in the options the same call does run the function,
    // which shows that the false above came from the script.
    HeadlessHost fine(stage, HostOptions::parse({"--headless"}).options, diagnostics);
    EXPECT_EQ(fine.openAndStart([&] { started = true; }), 0);
    EXPECT_TRUE(started);
}

} // namespace
