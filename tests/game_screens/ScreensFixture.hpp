/*
 * Gives the screen tests a whole small game to run in: fixture art, a fake battle, a virtual clock
 * and a pointer. registerFixtureLibrary puts plain boxes under the class names that the views look
 * up, placed so that clicks at their centres reach them. SetUp connects these to the game's global
 * objects, which outlive a single test, and TearDown takes screens, tweens, links and the
 * temporary store directory away again. A test then moves time with frame or runFor, clicks by
 * dotted child names, and reads texts, frames, logs or the store's file. Time stands still unless
 * a test advances the clock.
 */
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/movieclip/MovieRender.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "guid/Guid.hpp"
#include "guid/Step.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/BattleHold.hpp"
#include "modules/BattleLink.hpp"
#include "modules/ScreenLinks.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/credits/Credits.hpp"
#include "modules/curtain/Curtain.hpp"
#include "modules/gameBG/GameBG.hpp"
#include "modules/help/Help.hpp"
#include "modules/help/HelpItem.hpp"
#include "modules/medal/view/Medals.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/result/Result.hpp"
#include "modules/select/Select.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/PauseSwitches.hpp"
#include "modules/topBar/TopBar.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"
#include "tools/tip/GenericTip.hpp"
#include "tools/tip/SaveNotice.hpp"

namespace velmora::screens_test {

using ClipPtr = std::shared_ptr<platform::MovieClip>;
// The length of one frame at 30 frames a second, about 33.3 ms. Times given to runFor are rounded
// up to whole frames of this length.
constexpr double FRAME_MS = 1000.0 / 30;

// --- fixture art: small clips under the views' names, laid out so that clicks find them ---

inline ClipPtr box(const std::string& name, double x, double y, double w, double h, int frames = 1,
                   uint32_t color = 0x336699) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setName(name);
    clip->setX(x);
    clip->setY(y);
    // Frames differ slightly in colour: frame f adds f to both the green and the blue byte, so the
    // fifth frame of a button goes from 0x2255AA to 0x2259AE. The drawing lambda copies its values
    // because it is kept in the clip after this function returns.
    for (int f = 0; f < frames; ++f)
        clip->addFrame([w, h, color, f](platform::Graphics& g) {
            g.beginFill(color + static_cast<uint32_t>(f) * 0x000101u);
            g.drawRect(0, 0, w, h);
            g.endFill();
        });
    return clip;
}

// A five-frame button of w x h with its top-left corner at (x, y).
inline ClipPtr button(const std::string& name, double x, double y, double w = 40, double h = 20) {
    return box(name, x, y, w, h, 5, 0x2255AA);
}

// A clip with nothing drawn in it, used as a named parent. Its position shifts the children, and
// its name becomes one part of the dotted paths that find() walks.
inline ClipPtr group(const std::string& name, double x = 0, double y = 0) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setName(name);
    clip->setX(x);
    clip->setY(y);
    return clip;
}

inline std::shared_ptr<platform::TextField> text(const std::string& name, double x, double y, double w = 60,
                                                 double h = 16) {
    auto field = std::make_shared<platform::TextField>();
    field->setName(name);
    field->setX(x);
    field->setY(y);
    field->setBoxSize(w, h);
    return field;
}

// The three parts lie side by side without touching, at 0 to 30, 40 to 80 and 90 to 120, so a
// click on the centre of one can't hit another.
inline ClipPtr stepper(double x, double y) {
    auto st = group("stepper", x, y);
    st->addChild(button("backward", 0, 0, 30, 20));
    st->addChild(text("stepperValue", 40, 0, 40, 20));
    st->addChild(button("forward", 90, 0, 30, 20));
    return st;
}

inline ClipPtr backdrop() {
    auto bg = box("bg", 0, 0, 800, 600, 1, 0x101010);
    return bg;
}

inline ClipPtr startView() {
    auto view = group("");
    // The tabs are placed around the menu's origin at (400, 300): tab0 covers 350 to 450 across
    // and 200 to 240 down, and the others follow 100 lower each.
    auto menu = group("menu", 400, 300);
    menu->addChild(button("tab0", -50, -100, 100, 40));
    menu->addChild(button("tab1", -50, 0, 100, 40));
    menu->addChild(button("tab2", -50, 100, 100, 40));
    view->addChild(menu);
    view->addChild(button("logoBtn", 700, 550));
    return view;
}

inline ClipPtr slotItem(int i) {
    // Slots stand 220 apart and are at most 140 wide, so neighbours don't overlap.
    auto item = group("item" + std::to_string(i), 150 + 220 * i, 250);
    item->addChild(button("bg", -60, -80, 120, 160));
    auto info = group("info", -50, -20);
    info->addChild(text("sceRate", 0, 0));
    info->addChild(text("starRate", 0, 20));
    item->addChild(info);
    item->addChild(button("delBtn", 40, -100, 20, 20));
    item->addChild(text("kept", -50, -70, 100, 14));
    // Added after `bg`, it covers it completely with 2 pixels to spare on each side. The centre of
    // delBtn, at y = -90, stays above the cover's top edge at -82, so a click there still reaches
    // the button.
    item->addChild(button("cover", -62, -82, 124, 164));
    // Last in the slot, so the question and its two buttons lie above the cover.
    auto confirm = group("confirm");
    confirm->addChild(box("panel", -70, -90, 140, 180, 1, 0x000000));
    confirm->addChild(button("yes", -50, 20, 40, 20));
    confirm->addChild(button("no", 10, 20, 40, 20));
    item->addChild(confirm);
    return item;
}

inline ClipPtr profileView() {
    auto view = group("");
    auto tile = group("profileTile");
    for (int i = 0; i < 3; ++i) tile->addChild(slotItem(i));
    view->addChild(tile);
    auto options = group("options", 300, 450);
    options->addChild(button("radio0", 0, 0, 80, 30));
    options->addChild(button("radio1", 120, 0, 80, 30));
    view->addChild(options);
    view->addChild(button("back", 20, 550));
    // Over the whole screen, so that the slots under it take no click while it asks.
    auto offer = group("offer");
    offer->addChild(box("shade", 0, 0, 800, 600, 1, 0x000000));
    offer->addChild(text("text", 250, 250, 300, 40));
    offer->addChild(button("resume", 300, 320, 80, 30));
    offer->addChild(button("abandon", 420, 320, 80, 30));
    view->addChild(offer);
    return view;
}

inline ClipPtr levelItem(int i) {
    // Four to a row: item 5 is in column 1 of row 1, at (250, 250). The centre of `bg`, (50, 30)
    // inside the item, falls between the number, which ends at y = 25, and the rating, which
    // starts at y = 40.
    auto item = group("item" + std::to_string(i), 100 + 150 * (i % 4), 150 + 100 * (i / 4));
    item->addChild(button("bg", 0, 0, 100, 60));
    item->addChild(box("rate", 10, 40, 60, 12, 4, 0xAA8800));
    item->addChild(text("num", 10, 5, 40, 20));
    return item;
}

inline ClipPtr selectView() {
    auto view = group("");
    auto menu = group("menu", 250, 60);
    for (int i = 0; i < 3; ++i) menu->addChild(button("tab" + std::to_string(i), 110 * i, 0, 100, 30));
    view->addChild(menu);
    auto tile = group("scenarioTile");
    for (int i = 0; i < 12; ++i) tile->addChild(levelItem(i));
    // Twelve items make three rows, the last ending at y = 410, so the stepper at 470 is clear of
    // them.
    tile->addChild(stepper(340, 470));
    view->addChild(tile);
    view->addChild(button("back", 20, 550));
    view->addChild(button("logoBtn", 700, 550));
    return view;
}

inline ClipPtr twoTabs(const std::string& name, double x, double y) {
    auto bar = group(name, x, y);
    bar->addChild(button("tab0", 0, 0, 50, 30));
    bar->addChild(button("tab1", 60, 0, 50, 30));
    return bar;
}

inline ClipPtr pauseView() {
    auto view = group("");
    // Added first, so that the tabs and buttons lie above it.
    view->addChild(backdrop());
    view->addChild(twoTabs("soundTab", 300, 200));
    view->addChild(twoTabs("musicTab", 300, 260));
    view->addChild(button("resumeBtn", 250, 400, 80, 30));
    view->addChild(button("quitBtn", 350, 400, 80, 30));
    view->addChild(button("restartBtn", 450, 400, 80, 30));
    return view;
}

inline ClipPtr resultView() {
    auto view = group("");
    auto rate = group("rate", 300, 150);
    for (int i = 0; i < 3; ++i) {
        auto item = group("item" + std::to_string(i), 70 * i, 0);
        item->addChild(box("star", 0, 0, 50, 50, 1, 0xFFCC00));
        rate->addChild(item);
    }
    view->addChild(rate);
    // Both titles share one place and start out visible; the screen has to hide the wrong one.
    // Their names come from Result's constants, so the art follows if those change.
    view->addChild(box(Result::VICTORY, 300, 60, 200, 40, 1, 0xFFCC00));
    view->addChild(box(Result::DEFEAT, 300, 60, 200, 40, 1, 0x882222));
    view->addChild(text("time", 300, 250));
    view->addChild(text("score", 300, 280));
    auto menu = group("menu");
    for (int i = 0; i < 3; ++i) menu->addChild(button("tab" + std::to_string(i), 250 + 110 * i, 420, 100, 40));
    view->addChild(menu);
    // Its centre is at (400, 495), just above the medal group that starts at y = 500 and is added
    // later, so a click on the centre reaches the button even when a medal is shown.
    view->addChild(button("replayBtn", 350, 480, 100, 30));
    auto medal = group(Result::MEDAL, 200, 500);
    medal->addChild(text("title", 0, 0, 300, 16));
    medal->addChild(text("des", 0, 20, 300, 16));
    medal->setVisible(false);
    view->addChild(medal);
    return view;
}

// The medals screen: three slot tabs, the level line, 21 medal items, back.
inline ClipPtr medalsView() {
    auto view = group("");
    auto tabs = group("slotTab", 250, 60);
    for (int i = 0; i < 3; ++i) tabs->addChild(button("tab" + std::to_string(i), 110 * i, 0, 100, 30));
    view->addChild(tabs);
    view->addChild(text("level", 100, 100, 600, 16));
    auto tile = group("medalTile");
    for (int i = 0; i < 21; ++i) {
        // Three columns and seven rows: item 20 is in column 2 of row 6, at (530, 430), and ends
        // above the back button at 550.
        auto item = group("item" + std::to_string(i), 50 + 240 * (i % 3), 130 + 50 * (i / 3));
        item->addChild(box("icon", 0, 0, 30, 30, 2, 0x888888));
        item->addChild(text("title", 40, 0, 180, 16));
        item->addChild(text("des", 40, 18, 180, 16));
        tile->addChild(item);
    }
    view->addChild(tile);
    view->addChild(button("back", 20, 550));
    return view;
}

inline ClipPtr helpView() {
    auto view = group("");
    view->addChild(backdrop());
    auto tile = group("helpTile");
    // These items are empty places. The pictures are registered separately, under
    // HelpItem::IMAGE_PREFIX with a number.
    for (int i = 0; i < 6; ++i) tile->addChild(group("item" + std::to_string(i), 150 + 250 * (i % 3), 150 + 200 * (i / 3)));
    tile->addChild(stepper(340, 520));
    view->addChild(tile);
    view->addChild(button("back", 20, 550));
    return view;
}

inline ClipPtr creditsView() {
    auto view = group("");
    auto tabs = group("creditsTab", 250, 100);
    for (int i = 0; i < 3; ++i) tabs->addChild(button("tab" + std::to_string(i), 110 * i, 0, 100, 30));
    view->addChild(tabs);
    view->addChild(button("back", 20, 550));
    view->addChild(button("logoBtn", 700, 550));
    return view;
}

inline ClipPtr tipView() {
    auto view = group("");
    view->addChild(box("bg", 0, 0, 200, 50, 1, 0xFFFFEE));
    auto field = text("contentField", 0, 0, 190, 20);
    // Text wider than the field's 190 pixels breaks into further lines instead of running on in
    // one.
    field->setWordWrap(true);
    field->setMultiline(true);
    view->addChild(field);
    view->addChild(box("tip", 0, 0, 10, 10, 1, 0xFFFFEE));
    return view;
}

inline ClipPtr spellItem(int k) {
    auto item = group("item" + std::to_string(k), 200 + 80 * k, 10);
    item->addChild(button("bg", 0, 0, 60, 40));
    auto cd = box("cd", 5, 5, 10, 10, 10, 0x777777);
    // The mouse passes through this clip and the counter below. The centre of `bg` is (30, 20),
    // exactly the corner where `counts` begins, so a click there must still land on the button.
    cd->setMouseEnabled(false);
    item->addChild(cd);
    auto counts = text("counts", 30, 20, 20, 16);
    counts->setMouseEnabled(false);
    item->addChild(counts);
    return item;
}

inline ClipPtr warBarView() {
    auto view = group("");
    view->addChild(button("pause", 10, 10));
    view->addChild(button("help", 60, 10));
    view->addChild(button("logoBtn", 740, 10));
    auto tile = group("spellTile");
    for (int k = 0; k < 4; ++k) tile->addChild(spellItem(k));
    view->addChild(tile);
    view->addChild(text("time", 560, 10));
    view->addChild(text("num", 640, 10));
    auto share = group("shareBar", 520, 60); // below the tiles, clear of them
    for (int k = 0; k < 4; ++k) share->addChild(button("radio" + std::to_string(k), 25 * k, 0, 20, 20));
    view->addChild(share);
    return view;
}

inline ClipPtr topBarView() {
    auto view = group("");
    view->addChild(button("soundBtn", 700, 5, 30, 30));
    view->addChild(button("musicBtn", 750, 5, 30, 30));
    return view;
}

// A tutorial step: a picture of 120 x 80 with its `frame` of 60 x 40 at (10, 10) inside it.
inline ClipPtr stepView() {
    auto view = group("");
    view->addChild(box("picture", 0, 0, 120, 80, 1, 0x446644));
    view->addChild(box("frame", 10, 10, 60, 40, 1, 0xFFFF00));
    return view;
}

// What the game asked the sound library for, in order.
inline std::vector<std::string>& soundLog() {
    static std::vector<std::string> log;
    return log;
}

// Registers builders instead of finished clips, so an object is made when a class is looked up and
// views don't share one clip. Registering again under the same names is expected, as SetUp does it
// before each test.
inline void registerFixtureLibrary() {
    auto& space = platform::ClassSpace::own();
    auto reg = [&](const std::string& name, ClipPtr (*make)()) {
        // `make` is captured by value because the library keeps this lambda long after `reg` has
        // returned.
        space.registerClass(name, [make] { return make(); });
    };
    reg(Start::VIEW, startView);
    reg(Profile::VIEW, profileView);
    reg(Select::VIEW, selectView);
    reg(Pause::VIEW, pauseView);
    reg(Result::VIEW, resultView);
    reg(Help::VIEW, helpView);
    reg(Credits::VIEW, creditsView);
    reg(Medals::VIEW, medalsView);
    reg(GenericTip::VIEW, tipView);
    reg(WarBar::VIEW, warBarView);
    reg("velmora.modules.topBar.res.TopBar", topBarView);
    space.registerClass(BG::ART, [] { return box("", 0, 0, 800, 600, 1, 0x224422); });
    space.registerClass(GameBG::ART, [] { return box("", 0, 0, 800, 600, 1, 0x335533); });
    // Half the stage wide: two drapes of 400 side by side fill its 800.
    space.registerClass(CurtainOpening::DRAPE, [] { return box("", 0, 0, 400, 600, 1, 0x1C2C5C); });
    space.registerClass(CurtainOpening::BEADS, [] { return box("", 6, 588, 382, 8, 1, 0xFFDD77); });
    space.registerClass(CurtainOpening::TRIM, [] { return box("", 0, 0, 8, 600, 1, 0xCC9933); });
    // Drawn from (-60, -60) with a size of 120, so the clip's origin is the centre of the crest.
    space.registerClass(CurtainOpening::CREST, [] { return box("", -60, -60, 120, 120, 1, 0x3366CC); });
    for (int n = 0; n <= 4; ++n) reg(Step::GUID_PREFIX + std::to_string(n), stepView);
    space.registerClass(Step::SHADE_CLASS, [] { return box("", 0, 0, 800, 600, 1, 0x0B0F18); });
    for (int id = 0; id < 10; ++id)
        space.registerClass(HelpItem::IMAGE_PREFIX + std::to_string(id), [] { return box("", 10, 20, 300, 200); });
    // Sounds: each lookup is logged; no sound object comes back, so nothing really plays.
    for (const auto& id : Music::all())
        space.registerClass(id, [id]() -> std::shared_ptr<platform::Object> {
            // The log records that a sound was asked for, which is as much as a test can check
            // here. A caller gets a null object and has to cope with it.
            soundLog().push_back(id);
            return nullptr;
        });
}

// --- the battle as the screens see it ---

class FakeBattle : public BattleLink::Battle {
public:
    std::vector<std::string> calls; // "show:<level id>" and "hide"
    // Tests write these fields directly to stage an outcome; the overrides below just hand them to
    // the screens. Hardness starts at 2, the rest as a lost battle with nothing counted.
    bool shown = false;
    bool won = false;
    int32_t scoreValue = 0, killValue = 0, lossValue = 0, hardnessValue = 2;
    std::shared_ptr<platform::Sprite> field;

    FakeBattle() : field(std::make_shared<platform::Sprite>()) {
        field->setName("field");
        // A fill with alpha 0 over the whole stage: nothing can be seen, but the field has an area
        // that clicks can hit.
        field->graphics().beginFill(0, 0);
        field->graphics().drawRect(0, 0, 800, 600);
        field->graphics().endFill();
    }

    void show() override {
        // The level is read at the moment of the call, so "show:4" in the log also proves that
        // level 4 was made current before the battle was shown.
        const auto level = BattleLinks::currentScenario();
        calls.push_back("show:" + (level ? std::to_string(level->id) : std::string("none")));
        shown = true;
    }
    void hide() override {
        calls.push_back("hide");
        shown = false;
    }
    bool isShow() const override { return shown; }
    bool win() const override { return won; }
    int32_t score() const override { return scoreValue; }
    int32_t kill() const override { return killValue; }
    int32_t loss() const override { return lossValue; }
    int32_t hardness() const override { return hardnessValue; }
    void setHardness(int32_t h) override { hardnessValue = h; }
    std::shared_ptr<platform::DisplayObject> fieldView() const override { return field; }
};

// --- the fixture ---

class ScreensTest : public ::testing::Test {
protected:
    // Kept in a static so that the stage survives from one test to the next; SetUp creates it on
    // first use. The members below it are new for each test, as googletest builds a new fixture
    // object every time.
    static std::shared_ptr<platform::Stage>& stage() {
        static std::shared_ptr<platform::Stage> s;
        return s;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
    std::vector<std::string> cursor; // "show:<type>" and "hide"
    std::filesystem::path storeDir;

    ScenarioData& registry() { return ScenarioData::ins(); }
    // Tests rely on a null result for an id without a record, such as 27, the one after the last
    // level.
    std::shared_ptr<ScenarioVO> level(int id) { return registry().getScenario(id); }

    void SetUp() override {
        // The virtual clock starts at 0 and is made the global one before the screens, timers and
        // tweens are set up, so they don't depend on real time.
        clock->set(0);
        platform::Clock::setGlobal(clock);
        // Other suites of this program put their own art, sounds and stage in: take ours back.
        registerFixtureLibrary();
        if (!stage()) stage() = platform::Stage::create(800, 600);
        LayerManager::initLayers(stage());
        GameLayers::fill();
        // A Pause made by an earlier test still exists, so its two tabs are handed to
        // PauseSwitches again. If there is none yet, or its view has no tabs, nothing needs
        // restoring.
        if (Pause::exists() && Pause::ins().soundTab) {
            PauseSwitches::soundTab = Pause::ins().soundTab;
            PauseSwitches::musicTab = Pause::ins().musicTab;
        }
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal. The directory is new and empty, which lets tests take a missing
        // store file as proof that nothing was saved.
        char dir[] = "/tmp/velmora-screens-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        storeDir = dir;
        platform::LocalStore::setDirectory(storeDir.string());
        platform::LocalStore::setWriter(nullptr);
        // Stopped before it is attached, since an earlier test or suite may have left it running.
        TimeManager::ins().stop();
        TimeManager::ins().initStage(stage());
        BattleHold::clear();
        MovieRender::start();
        LayerManager::CONTAINER->setY(0);
        fillLevels();
        registerScreenLinks();
        // Both lambdas hold `this`, so they must not be called once this test's fixture is
        // destroyed.
        BattleLinks::cursorShower = [this](const std::string& t) { cursor.push_back("show:" + t); };
        BattleLinks::cursorHider = [this] { cursor.push_back("hide"); };
        BattleLink::use(battle);
        GameLayers::GAME_BG->addChild(battle->field);
        resetTopBar();
        ProfileData::ins().order = 0;
        // Emptied late in the set-up, so that sounds asked for while the top bar was being reset
        // don't count in the test.
        soundLog().clear();
        platform::Ads::ins().reset();
        platform::WebOpener::ins().reset();
        // The bottom right corner, clear of the fixture's buttons, so none starts with the pointer
        // over it.
        movePointer(790, 590);
    }

    void TearDown() override {
        // Screens go first, while the battle and the links they may call are still in place.
        // Tweens are killed after that, including those that hiding may have started, so none runs
        // on into the next test.
        hideAll();
        platform::Tweener::ins().killAll();
        platform::Tweener::ins().update();
        TimeManager::ins().stop();
        BattleHold::clear();
        // A test may already have taken the field off its layer, in which case it has no parent to
        // be removed from.
        if (battle->field->parent()) battle->field->parent()->removeChild(battle->field.get());
        BattleLink::use(nullptr);
        BattleLinks::clear();
        platform::LocalStore::setWriter(nullptr);
        // With an error code remove_all doesn't throw, so a directory that can't be removed
        // doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(storeDir, ec);
        LayerManager::CONTAINER->setY(0);
    }

    // The top bar shown as start-up shows it, both switches on.
    static void resetTopBar() {
        if (Pause::exists() && Pause::ins().soundTab) {
            // Index 1 is the "on" tab in both switches, matching the unselected buttons and the
            // volume of 1 set below.
            Pause::ins().soundTab->setCurrentIndex(1);
            Pause::ins().musicTab->setCurrentIndex(1);
        }
        auto& top = TopBar::ins();
        top.show();
        top.soundBtn->setSelected(false);
        top.musicBtn->setSelected(false);
        top.soundVolume = top.musicVolume = 1;
    }

    // Every screen that exists goes off the stage, the guide stops.
    static void hideAll() {
        // The argument is a null pointer that carries nothing but a type:
        // static_cast<Result*>(nullptr) makes T Result. It is not dereferenced. Asking exists()
        // first keeps the clean-up from touching screens that no test has made.
        auto off = [](auto* dummy) {
            using T = std::remove_pointer_t<decltype(dummy)>;
            if (T::exists() && T::ins().isShow()) T::ins().hide();
        };
        off(static_cast<Result*>(nullptr));
        off(static_cast<Pause*>(nullptr));
        off(static_cast<Help*>(nullptr));
        off(static_cast<WarBar*>(nullptr));
        off(static_cast<Select*>(nullptr));
        off(static_cast<Profile*>(nullptr));
        off(static_cast<Start*>(nullptr));
        off(static_cast<Credits*>(nullptr));
        off(static_cast<Medals*>(nullptr));
        off(static_cast<GenericTip*>(nullptr));
        off(static_cast<SaveNotice*>(nullptr));
        off(static_cast<Curtain*>(nullptr));
        off(static_cast<BG*>(nullptr));
        off(static_cast<GameBG*>(nullptr));
        off(static_cast<TopBar*>(nullptr));
        if (Guid::exists()) Guid::ins().hide();
    }

    // 27 level records, progress cleared, level 0 open and current.
    void fillLevels() {
        auto& store = registry().scenarioStore;
        // Existing records are reused when there are 27, so pointers a test took with level() stay
        // valid after another fillLevels. Any other number means the store was filled differently,
        // and it is built anew with ids equal to positions.
        if (store.size() != 27) {
            store.clear();
            for (int id = 0; id < 27; ++id) {
                auto vo = std::make_shared<ScenarioVO>();
                vo->id = id;
                vo->spellCounts = {1, 0, 2, 0};
                store.push_back(vo);
            }
        }
        for (const auto& vo : store) {
            vo->reset();
            vo->score = 0;
            vo->spellCounts = {1, 0, 2, 0};
        }
        // Must come after the loop, because reset() clears the open flag that this sets.
        store.front()->open = true;
        BattleLinks::setCurrentScenario(store.front());
    }

    // --- time ---
    void frame(double ms = FRAME_MS) {
        // Time moves first, so that the frame handlers and then the tweens see the new time within
        // the same frame.
        clock->advance(ms);
        stage()->notifyEnterFrame();
        platform::Tweener::ins().update();
    }
    void runFor(double ms) {
        // Runs whole frames until the time is reached, so it may overshoot by less than one: 550
        // ms takes 17 frames. The tiny tolerance in the loop keeps rounding from adding a frame
        // when the time is an exact multiple, as with 100 ms and three frames.
        const double end = clock->nowMs() + ms;
        while (clock->nowMs() + 1e-9 < end) frame();
    }

    // --- pointer ---
    void movePointer(double x, double y) { stage()->input().pointerMove(x, y); }
    // A complete click through the stage's input, so what lies on top at that point receives it.
    // Use clickButton to get past a cover.
    void clickAt(double x, double y) {
        stage()->input().pointerMove(x, y);
        stage()->input().pointerDown(x, y);
        stage()->input().pointerUp(x, y);
    }
    // The descendant at a dotted path of names ("menu.tab0").
    static std::shared_ptr<platform::DisplayObject> find(const std::shared_ptr<platform::DisplayObject>& root,
                                                         const std::string& path) {
        // Gives null as soon as a name is missing or a step on the way can't have children. An
        // empty path returns the root itself. Dots separate the names, so a child whose own name
        // contains one can't be found.
        std::shared_ptr<platform::DisplayObject> at = root;
        std::stringstream parts(path);
        std::string name;
        while (at && std::getline(parts, name, '.')) {
            auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(at);
            at = c ? c->getChildByName(name) : nullptr;
        }
        return at;
    }
    platform::Point centreOf(const std::shared_ptr<platform::DisplayObject>& obj) {
        // Bounds are taken in stage coordinates, so offsets of the parents are included: with the
        // view at the origin, "menu.tab2" of the result starts at (470, 420), is 100 x 40, and has
        // its centre at (520, 440).
        const auto b = obj->getBounds(stage().get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Clicks the centre of the named child of a dialog's view.
    void click(const Dialog& dialog, const std::string& path) {
        auto target = find(dialog.view(), path);
        // A failed ASSERT returns from this helper only; the test is marked as failed but goes on
        // with its next line.
        ASSERT_TRUE(target) << dialog.dialogName() << " has no " << path;
        const auto c = centreOf(target);
        clickAt(c.x, c.y);
    }
    // A click delivered straight to a button's clip, past whatever covers it (a tutorial mask).
    static void clickButton(const std::shared_ptr<Button>& button) {
        ASSERT_TRUE(button && button->view());
        // The position is left at 0, 0, as no hit test takes place: the event is dispatched on the
        // clip itself.
        platform::MouseEvent e(platform::MouseEvent::CLICK, true, 0, 0);
        button->view()->dispatchEvent(e);
    }
    std::string textOf(const Dialog& dialog, const std::string& path) {
        auto field = std::dynamic_pointer_cast<platform::TextField>(find(dialog.view(), path));
        // A wrong path gives a text that names it, so the failed comparison tells which field was
        // missing.
        return field ? field->text() : "<no field " + path + ">";
    }
    int frameOf(const Dialog& dialog, const std::string& path) {
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(find(dialog.view(), path));
        // -1 stands for no clip at that path, which can't be mistaken for a real frame.
        return clip ? clip->currentFrame() : -1;
    }
    bool visibleAt(const Dialog& dialog, const std::string& path) {
        // A missing child counts as not visible. Only the object found is asked, so a hidden
        // parent makes no difference.
        auto obj = find(dialog.view(), path);
        return obj && obj->visible();
    }

    static int count(const std::vector<std::string>& log, const std::string& what) {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
    static int sounds(const std::string& id) { return count(soundLog(), id); }

    // The profile store's file as JSON (null when there is none).
    nlohmann::json storeFile() const {
        // Read from disk at each call, so a value kept from before a save doesn't follow later
        // changes.
        std::ifstream in(storeDir / "Tarnwick.json");
        if (!in) return nullptr;
        // With exceptions turned off, a damaged file gives a discarded value instead of throwing.
        // That value is not null, so is_null() still tells a missing file from a broken one.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

} // namespace velmora::screens_test
