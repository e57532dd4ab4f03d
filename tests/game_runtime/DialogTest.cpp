/*
 * Exercises Dialog together with the layers, the pop-up registry, pointer input and the library
 * loader on an 800x600 stage. ProbeDialog records each build, showExec and hideExec, so a test can
 * compare what the dialog ran with what the view and LayerManager report. Much of that state is
 * static and shared between tests, so SetUp registers the view classes and layers before a dialog
 * is made, and TearDown empties the registry and the layers. DialogLibraryTest adds a temporary
 * directory to load view classes from, and advances the loading by calling LoadQueue::update() by
 * hand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.hpp"
#include "dialog/Dialog.hpp"
#include "manager/layerManager/Layer.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/loaderManager/LoaderManager.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/LoadQueue.hpp"

using namespace velmora;

namespace {

constexpr const char* PANEL = "test.dialog.Panel";
// This name is registered, but its factory returns an object that is no display object, so the
// lookup succeeds and only the type is wrong.
constexpr const char* NOT_A_CLIP = "test.dialog.NotAClip";
constexpr const char* LOADED_PANEL = "test.dialog.LoadedPanel"; // only in fixtures/dialog_library.xml

// The rectangle is drawn at the sprite's own origin and then placed by x and y, so its bounds
// start at (x, y) in the parent. The name is what centreOf looks it up by.
std::shared_ptr<platform::Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x445566, 1);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// A 200x100 panel in its own coordinates:
//   bg      (0,0)   200x100, under everything
//   body    (0,0)   100x50
//   close   (150,10) 40x20    yes (10,60) 40x20    no (60,60) 40x20
//   dragBar (110,60) 80x30
// The point (120,40) lies on the background alone.
std::shared_ptr<platform::MovieClip> makePanel() {
    // Children are added back to front, so bg must come first to lie beneath the rest.
    auto view = std::make_shared<platform::MovieClip>();
    view->addChild(box("bg", 0, 0, 200, 100));
    view->addChild(box("body", 0, 0, 100, 50));
    const struct {
        const char* name;
        double x, y;
    } buttons[] = {{"close", 150, 10}, {"yes", 10, 60}, {"no", 60, 60}};
    for (const auto& b : buttons) {
        // makeClip draws every frame at 40x20, which is why the table holds positions but no
        // sizes.
        auto clip = velmora::testing::makeClip(5, false);
        clip->setName(b.name);
        clip->setX(b.x);
        clip->setY(b.y);
        view->addChild(clip);
    }
    view->addChild(box("dragBar", 110, 60, 80, 30));
    return view;
}

class NotAClip : public platform::Object {};

// SetUp runs this before each test, so the names are registered repeatedly with equivalent
// factories. A factory makes a new object per call, so two dialogs of the same class get separate
// views. LOADED_PANEL is left out on purpose: the library test asserts that it is unknown until
// its file has loaded.
void registerFixtureClasses() {
    auto& space = platform::ClassSpace::own();
    space.registerClass(PANEL, [] { return makePanel(); });
    space.registerClass(NOT_A_CLIP, [] { return std::make_shared<NotAClip>(); });
}

// What a test dialog hands iniParas.
struct Settings {
    std::string className = PANEL;
    std::string resUrl;
    // When this stays null the dialog goes to LAYER6, as the first test checks.
    std::shared_ptr<platform::DisplayObjectContainer> layer;
    bool center = false;
    bool mode = false;

    // Each setter returns the object itself so that calls chain on a temporary. The temporary
    // lives until the end of the full expression, which is long enough for make() to construct the
    // dialog from it.
    Settings& ofClass(std::string v) { className = std::move(v); return *this; }
    Settings& from(std::string v) { resUrl = std::move(v); return *this; }
    Settings& on(std::shared_ptr<platform::DisplayObjectContainer> v) { layer = std::move(v); return *this; }
    Settings& centred() { center = true; return *this; }
    Settings& modal() { mode = true; return *this; }
};

// A dialog that records its template steps.
class ProbeDialog : public Dialog {
public:
    // The constructor only hands over the parameters. The view is built by the first show that
    // finds its class, so tests can call move() or hide() while view() is still null.
    explicit ProbeDialog(const Settings& s = {}, std::string name = "ProbeDialog") : Dialog(std::move(name)) {
        iniParas(s.className, s.resUrl, nullptr, s.layer, s.center, s.mode, 0, 0);
    }

    int builds = 0;
    std::vector<Args> shown, hidden;
    std::vector<std::string> log;

protected:
    // Counts how often the dialog builds its view; the tests expect 1 however many times it is
    // shown.
    void initUI() override {
        Dialog::initUI();
        ++builds;
    }
    void showExec(const Args& args) override {
        shown.push_back(args);
        log.push_back("showExec");
    }
    void hideExec(const Args& args) override {
        hidden.push_back(args);
        log.push_back("hideExec");
    }
};

// A square that counts the clicks it gets.
class ClickTarget : public platform::Sprite {
public:
    // The square covers the whole stage, so a click that nothing above it takes will land here
    // wherever it is made.
    ClickTarget() {
        graphics().beginFill(0x112233, 1);
        graphics().drawRect(0, 0, 800, 600);
        graphics().endFill();
        on(platform::MouseEvent::CLICK, this, &ClickTarget::onClick);
    }
    int clicks = 0;
    void onClick(platform::MouseEvent&) { ++clicks; }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerFixtureClasses();
        stage = platform::Stage::create(800, 600);
        LayerManager::initLayers(stage);
    }
    void TearDown() override {
        // Pop-ups go first, through the manager, so that their registry entries disappear too. The
        // second loop then clears what a test added straight to a layer, such as a ClickTarget,
        // which has no entry.
        for (const auto& p : LayerManager::popUps()) LayerManager::remove(p.child.get());
        for (const auto& layer : LayerManager::LAYERS) layer->removeChildren();
    }

    std::shared_ptr<ProbeDialog> make(const Settings& s = {}, std::string name = "ProbeDialog") {
        return std::make_shared<ProbeDialog>(s, std::move(name));
    }
    // The stage point at the centre of a named child of a dialog's view.
    platform::Point centreOf(const Dialog& d, const std::string& child) const {
        // Bounds are taken in stage coordinates, so the result holds wherever the view has been
        // moved. With the view at (100,100), dragBar gives (100 + 110 + 40, 100 + 60 + 15) =
        // (250,175). The view must exist, so call this only after a show.
        auto b = d.view()->getChildByName(child)->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void clickAt(platform::Point p) {
        stage->input().pointerMove(p.x, p.y);
        stage->input().pointerDown(p.x, p.y);
        stage->input().pointerUp(p.x, p.y);
    }
    // Counts entries instead of testing for presence, so that a view registered twice would show
    // up as 2.
    static int entriesOf(const platform::DisplayObject* child) {
        int n = 0;
        for (const auto& p : LayerManager::popUps()) n += p.child.get() == child;
        return n;
    }

    std::shared_ptr<platform::Stage> stage;
};

TEST_F(DialogTest, ShowTwiceBuildsOnceAndRunsShowExecWithEachCallsArguments) {
    auto a = make({}, "ProbeDialog");
    auto b = make({}, "OtherDialog");
    a->show({std::any(1)});
    // Showing b in between puts it above a, so the second show of a has to raise its view again
    // and not merely leave it in place.
    b->show();
    // any_cast needs the exact stored type. The literal is wrapped in std::string because std::any
    // would otherwise hold a const char*.
    a->show({std::any(std::string("again")), std::any(2.5)});

    EXPECT_EQ(a->builds, 1);
    ASSERT_EQ(a->shown.size(), 2u);
    ASSERT_EQ(a->shown[0].size(), 1u);
    EXPECT_EQ(std::any_cast<int>(a->shown[0][0]), 1);
    ASSERT_EQ(a->shown[1].size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(a->shown[1][0]), "again");
    EXPECT_DOUBLE_EQ(std::any_cast<double>(a->shown[1][1]), 2.5);

    // One registry entry, on top of the default layer, above the dialog shown in between.
    EXPECT_EQ(entriesOf(a->view().get()), 1);
    const auto& layer = LayerManager::LAYER6;
    EXPECT_EQ(a->view()->parent(), layer.get());
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), a->view());
    EXPECT_EQ(layer->numChildren(), 2);
    EXPECT_TRUE(a->isShow());
    // The view is named after its dialog, so a script can find "ProbeDialog.close".
    EXPECT_EQ(a->view()->name(), "ProbeDialog");
    EXPECT_EQ(b->view()->name(), "OtherDialog");
}

TEST_F(DialogTest, HideBeforeAnyShowRunsHideExecAndChangesNothingElse) {
    auto d = make();
    // hideExec still runs and gets the arguments, although there is no view to take away and none
    // is built for it.
    d->hide({std::any(5)});
    ASSERT_EQ(d->hidden.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(d->hidden[0][0]), 5);
    EXPECT_EQ(d->builds, 0);
    EXPECT_FALSE(d->isInit());
    EXPECT_EQ(d->view(), nullptr);
    EXPECT_FALSE(d->isShow());
    EXPECT_TRUE(LayerManager::popUps().empty());
    EXPECT_EQ(LayerManager::LAYER6->numChildren(), 0);
    EXPECT_TRUE(d->shown.empty());
}

TEST_F(DialogTest, PlainClipClassGivesAnEmptyViewThatTheScreenFillsItself) {
    auto d = make(Settings().ofClass(platform::MovieClip::PLAIN_CLASS));
    d->show();
    ASSERT_NE(d->view(), nullptr);
    EXPECT_TRUE(d->isShow());
    // The view has none of the named children of makePanel, so showing must not depend on a close
    // button, a drag bar or a background being there.
    EXPECT_EQ(d->view()->numChildren(), 0);
    EXPECT_TRUE(LayerManager::hasChild(d->view().get()));
}

TEST_F(DialogTest, RememberedCoordinateWinsOverCentringAtEveryShow) {
    auto centred = make(Settings().centred(), "Centred");
    centred->show();
    EXPECT_DOUBLE_EQ(centred->view()->x(), 300); // (800 - 200) / 2
    EXPECT_DOUBLE_EQ(centred->view()->y(), 250); // (600 - 100) / 2

    auto placed = make(Settings().centred(), "Placed");
    // The dialog itself has to keep the coordinate, since there is no view yet to carry it.
    placed->move(30, 40); // before the view exists
    placed->show();
    EXPECT_DOUBLE_EQ(placed->view()->x(), 30);
    EXPECT_DOUBLE_EQ(placed->view()->y(), 40);
    placed->hide();
    // Moving the view directly does not change the remembered coordinate, so the next show puts it
    // back at (30,40) instead of leaving it at 500 or centring it at (300,250).
    placed->view()->setX(500); // dragged away, say
    placed->show();
    EXPECT_DOUBLE_EQ(placed->view()->x(), 30);
    EXPECT_DOUBLE_EQ(placed->view()->y(), 40);
}

TEST_F(DialogTest, ModalDialogBlocksClicksBeneathUntilHiddenAndGetsAFreshBackgroundEachShow) {
    auto beneath = std::make_shared<ClickTarget>();
    LayerManager::LAYER0->addChild(beneath);
    auto modal = make(Settings().on(LayerManager::LAYER26).centred().modal());
    // The centred view covers (300,250) to (500,350), so a click at (10,10) can be stopped only by
    // the modal background.
    const platform::Point outside{10, 10}; // off the centred view, on the background

    modal->show();
    clickAt(outside);
    EXPECT_EQ(beneath->clicks, 0);
    modal->show(); // shown again: still one background
    // The two children are the view and one background. A second background left over from the
    // repeated show would make three.
    EXPECT_EQ(LayerManager::LAYER26->numChildren(), 2);
    clickAt(outside);
    EXPECT_EQ(beneath->clicks, 0);

    modal->hide();
    // The background has to leave together with the view, or it would go on swallowing the clicks
    // meant for the layers below.
    EXPECT_EQ(LayerManager::LAYER26->numChildren(), 0);
    EXPECT_EQ(entriesOf(modal->view().get()), 0);
    clickAt(outside);
    EXPECT_EQ(beneath->clicks, 1);
}

TEST_F(DialogTest, ClicksOnTheViewsBackgroundPassThroughToWhatLiesBeneath) {
    auto beneath = std::make_shared<ClickTarget>();
    LayerManager::LAYER0->addChild(beneath);
    auto d = make();
    d->move(100, 100);
    d->show();
    // In view coordinates this is (120,40): right of body, which ends at x 100, left of close,
    // which starts at 150, and above dragBar, which starts at y 60.
    clickAt({100 + 120, 100 + 40}); // on `bg` alone
    EXPECT_EQ(beneath->clicks, 1);
    clickAt(centreOf(*d, "body")); // the view's other children take the pointer
    EXPECT_EQ(beneath->clicks, 1);
}

TEST_F(DialogTest, PressingAShownViewBringsItAndItsBackgroundInFrontOfTheLayersOtherPopUps) {
    auto a = make(Settings().modal(), "Lower");
    auto b = make({}, "Upper");
    // The views are 200 wide, so at x 0 and 400 they do not overlap, and the press on a cannot hit
    // b.
    a->move(0, 0);
    b->move(400, 0);
    a->show();
    b->show();
    const auto& layer = LayerManager::LAYER6;
    // a was shown first, so its entry is at the front of the registry. The layer now holds a's
    // background, a's view and b's view, at indexes 0, 1 and 2.
    const auto bgOfA = LayerManager::popUps().front().bg;
    ASSERT_NE(bgOfA, nullptr);
    ASSERT_EQ(layer->getChildIndex(b->view().get()), 2);

    const auto p = centreOf(*a, "body");
    stage->input().pointerDown(p.x, p.y);
    stage->input().pointerUp(p.x, p.y);

    EXPECT_EQ(layer->getChildIndex(b->view().get()), 0);
    // The background has to rise along with its view. If it stayed behind at the bottom, b would
    // lie between the two and would no longer be covered by a's modal background.
    EXPECT_EQ(layer->getChildIndex(bgOfA.get()), 1);
    EXPECT_EQ(layer->getChildIndex(a->view().get()), 2);
}

TEST_F(DialogTest, StandardButtonsRunTheirResultThenHide) {
    struct Case {
        const char* button;
        bool withResults;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"yes", true, {"showExec", "yesResult", "hideExec"}},
        {"no", true, {"showExec", "noResult", "hideExec"}},
        {"close", true, {"showExec", "hideExec"}},
        {"yes", false, {"showExec", "hideExec"}}, // no result set: hides all the same
        {"no", false, {"showExec", "hideExec"}},
    };
    for (const auto& c : cases) {
        // A new dialog for each case starts with an empty log and with no results set, so the
        // cases cannot affect one another.
        auto d = make();
        if (c.withResults) {
            // The callbacks capture a plain pointer to the log. Capturing the shared pointer d
            // would make the dialog own itself through its own callback, and it would never be
            // freed.
            auto* log = &d->log;
            d->yesResult = [log] { log->push_back("yesResult"); };
            d->noResult = [log] { log->push_back("noResult"); };
        }
        d->show();
        clickAt(centreOf(*d, c.button));
        EXPECT_EQ(d->log, c.expected) << c.button << (c.withResults ? " with results" : "");
        EXPECT_FALSE(d->isShow()) << c.button;
        EXPECT_FALSE(LayerManager::hasChild(d->view().get())) << c.button;
        // Called by hand so that the next case starts with empty layers; the framework calls it
        // once more after the last case.
        TearDown();
    }
}

TEST_F(DialogTest, DragBarDragsTheViewUntilThePointerIsReleasedAnywhere) {
    auto d = make();
    d->move(100, 100);
    d->show();
    // The press is at (250,175). The view must move by the pointer's offset from there, so +50 and
    // +30 take it from (100,100) to (150,130).
    const auto p = centreOf(*d, "dragBar");
    stage->input().pointerMove(p.x, p.y);
    stage->input().pointerDown(p.x, p.y);
    stage->input().pointerMove(p.x + 50, p.y + 30);
    EXPECT_DOUBLE_EQ(d->view()->x(), 150);
    EXPECT_DOUBLE_EQ(d->view()->y(), 130);
    // The release comes at a point the pointer was never moved to, which shows that the release
    // position itself still moves the view, to x 160.
    stage->input().pointerUp(p.x + 60, p.y + 40);
    const double x = d->view()->x(), y = d->view()->y();
    EXPECT_DOUBLE_EQ(x, 160); // followed the pointer up to the release
    // A drag that had not ended would pull the view along with this move.
    stage->input().pointerMove(10, 10);
    EXPECT_DOUBLE_EQ(d->view()->x(), x);
    EXPECT_DOUBLE_EQ(d->view()->y(), y);
}

TEST_F(DialogTest, StageResizeRecentresEveryDialogShownOnceWhetherShownOrHidden) {
    auto shown = make({}, "Shown");
    auto hidden = make({}, "Hidden");
    auto never = make({}, "Never");
    // These dialogs are not centred, so their views start at x 0 and the later jump to 300 can
    // only come from the resize.
    shown->show();
    hidden->show();
    hidden->hide();
    ASSERT_DOUBLE_EQ(shown->view()->x(), 0);
    ASSERT_DOUBLE_EQ(hidden->view()->x(), 0);

    // Centring must use the logical size: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. With
    // the new outer size it would give 540 and 310.
    stage->notifyResize(1280, 720); // the logical stage stays 800x600

    for (const auto& d : {shown, hidden}) {
        EXPECT_DOUBLE_EQ(d->view()->x(), 300) << d->dialogName();
        EXPECT_DOUBLE_EQ(d->view()->y(), 250) << d->dialogName();
    }
    EXPECT_FALSE(hidden->isShow()); // re-centred, not re-shown
    EXPECT_FALSE(LayerManager::hasChild(hidden->view().get()));
    EXPECT_EQ(never->view(), nullptr);
    EXPECT_EQ(never->builds, 0);
}

TEST_F(DialogTest, DestroyedDialogIsNotShownAgain) {
    auto d = make();
    d->show();
    // Kept because view() is null after destroy(), while the check on the registry still needs the
    // old view's address.
    const auto view = d->view();
    d->destroy();
    EXPECT_EQ(d->view(), nullptr);
    EXPECT_FALSE(d->isShow());
    EXPECT_FALSE(LayerManager::hasChild(view.get()));

    d->show();
    EXPECT_FALSE(d->isShow());
    // The one record comes from the show before destroy(); the later call must not reach showExec.
    EXPECT_EQ(d->shown.size(), 1u);
    EXPECT_TRUE(LayerManager::popUps().empty());
    stage->notifyResize(1024, 768); // no longer listening: nothing to move, nothing breaks
    EXPECT_EQ(d->view(), nullptr);
}

TEST_F(DialogTest, MissingOrWrongKindOfViewClassWithoutAddressDoesNothing) {
    // The first name was never registered and the second yields an object of the wrong kind. With
    // no address to load from, both must end the same way.
    for (const char* className : {"test.dialog.Missing", NOT_A_CLIP}) {
        auto& loader = LoaderManager::ins();
        // The loader and the load queue are shared by the whole process, so the test compares
        // their sizes before and after the show instead of expecting zero.
        const size_t queued = loader.queue().size() + loader.group().size();
        const size_t pending = platform::LoadQueue::ins().pending();
        auto d = make(Settings().ofClass(className));
        d->show({std::any(1)});
        EXPECT_FALSE(d->isShow()) << className;
        EXPECT_EQ(d->view(), nullptr) << className;
        EXPECT_EQ(d->builds, 0) << className;
        EXPECT_TRUE(d->shown.empty()) << className;
        EXPECT_TRUE(LayerManager::popUps().empty()) << className;
        EXPECT_EQ(loader.queue().size() + loader.group().size(), queued) << className;
        EXPECT_EQ(platform::LoadQueue::ins().pending(), pending) << className;
    }
}

// The view's class arrives with a library file named by the dialog's resource address.
class DialogLibraryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The process id and the test name keep the directories of parallel runs and of different
        // tests apart.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-dialog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Both are static and apply to every dialog, so they are saved here and restored in
        // TearDown. They must be set before a dialog is made: "panel_library.xml" then becomes the
        // directory, the name and "?v=1".
        savedPrefix = Dialog::prefix;
        savedSuffix = Dialog::suffix;
        Dialog::prefix = dir.string() + "/";
        Dialog::suffix = "1";
    }
    void TearDown() override {
        Dialog::prefix = savedPrefix;
        Dialog::suffix = savedSuffix;
        // Pending loads are finished before the directory is deleted, so that none of them looks
        // for its file afterwards.
        drainLoads();
        std::filesystem::remove_all(dir);
        DialogTest::TearDown();
    }
    // The fixture library under `name`. The loader takes an address as a file path as it stands,
    // version query included, so the file is put under that name too.
    void placeLibrary(const std::string& name) {
        const std::filesystem::path fixture =
            std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/game_runtime/fixtures/dialog_library.xml";
        for (const auto& target : {name, name + "?v=1"})
            std::filesystem::copy_file(fixture, dir / target, std::filesystem::copy_options::overwrite_existing);
    }
    static void drainLoads() {
        // The limit of 20 updates ends the loop even if a load never completes.
        for (int frame = 0; frame < 20 && platform::LoadQueue::ins().pending() > 0; ++frame)
            platform::LoadQueue::ins().update();
    }

    std::filesystem::path dir;
    std::string savedPrefix, savedSuffix;
};

TEST_F(DialogLibraryTest, ViewFromALibraryFileShowsOnALaterFrameOnceLoaded) {
    // If the class were already known, show() would build the view at once and the loading would
    // not be tested.
    ASSERT_FALSE(platform::ClassSpace::own().has(LOADED_PANEL)) << "the view must come from the file";
    placeLibrary("panel_library.xml");
    auto d = make(Settings().ofClass(LOADED_PANEL).from("panel_library.xml"));
    EXPECT_EQ(d->resUrl(), dir.string() + "/panel_library.xml?v=1");

    // This argument does not reach showExec: the only recorded show carries the loader's arguments
    // instead of the 7.
    d->show({std::any(7)});
    EXPECT_FALSE(d->isShow());
    EXPECT_EQ(d->view(), nullptr);
    // The load is tracked under the full address, with prefix and version query, and not under the
    // bare file name.
    EXPECT_TRUE(LoaderManager::ins().loadMap.has(d->resUrl()));

    int frames = 0;
    while (!d->isShow() && frames < 20) {
        platform::LoadQueue::ins().update();
        ++frames;
    }
    ASSERT_TRUE(d->isShow());
    EXPECT_GE(frames, 1);
    ASSERT_NE(d->view(), nullptr);
    EXPECT_TRUE(LayerManager::hasChild(d->view().get()));
    EXPECT_EQ(d->builds, 1);
    // The show that completes the load is the loader's callback: (data, address).
    ASSERT_EQ(d->shown.size(), 1u);
    ASSERT_GE(d->shown[0].size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(d->shown[0][1]), d->resUrl());

    // The loaded view is wired like any other: its close button hides the dialog.
    clickAt(centreOf(*d, "close"));
    EXPECT_FALSE(d->isShow());
    // No update() follows this call, so isShow() can be true only if nothing had to be loaded.
    d->show(); // the class is known now: shown at once, without loading again
    EXPECT_TRUE(d->isShow());
    EXPECT_EQ(d->builds, 1);
}

TEST_F(DialogLibraryTest, LibraryThatFailsToLoadLeavesTheDialogHiddenAndIsNotRetried) {
    auto d = make(Settings().ofClass("test.dialog.NeverDefined").from("no_such_library.xml"));
    d->show();
    // Lets the load run and fail first, so that the second show meets an address that has already
    // been tried.
    drainLoads();
    EXPECT_FALSE(d->isShow());
    EXPECT_TRUE(d->shown.empty());

    d->show();
    // These are checked straight after the second show, with no update in between, so a new
    // request would still be waiting in one of them.
    EXPECT_EQ(platform::LoadQueue::ins().pending(), 0u);
    EXPECT_TRUE(LoaderManager::ins().queue().empty());
    EXPECT_TRUE(LoaderManager::ins().group().empty());
    EXPECT_FALSE(d->isShow());
}

} // namespace
