#include "modules/warBar/WarBar.hpp"

#include <climits>
#include <cmath>

#include "component/event/ButtonEvent.hpp"
#include "display/movieclip/MovieRender.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "guid/Guid.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/BattleLink.hpp"
#include "modules/Crest.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/spell/Spell.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "modules/curtain/Curtain.hpp"
#include "modules/help/Help.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/topBar/TopBar.hpp"
#include "modules/warBar/SpellTileItem.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/time/Clock.hpp"
#include "utils/TimeUtil.hpp"

namespace velmora {

namespace {
// Where the tutorial's step for a chosen spell stands.
constexpr int GUID_SPELL_STEP = 4;
constexpr double GUID_SPELL_X = 330;
constexpr double GUID_SPELL_Y = 470;
// A shot spell starts above the top edge of the field.
constexpr double SHOT_START_Y = -20;
// Frame times are sums of thirds of milliseconds: a second played may come out a hair short.
constexpr double CLOCK_TOLERANCE_MS = 0.001;
constexpr int SPELL_KEYS = 4;
} // namespace

WarBar::WarBar() : Dialog("WarBar"), Singleton("War has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::UI);
}

void WarBar::initUI() {
    Dialog::initUI();
    if (!view_) return;
    auto part = [this](const char* name) { return view_->child<platform::MovieClip>(name); };
    help = Component::create<Button>(part("help"));
    help->on(ButtonEvent::CLICK, this, &WarBar::onHelp);
    pause = Component::create<Button>(part("pause"));
    pause->on(ButtonEvent::CLICK, this, &WarBar::onPause);
    // The crest leads nowhere during a battle: it only shows.
    logoBtn = part("logoBtn");
    Crest::showStill(logoBtn);
    spellTile = Component::create<SpellTile>(part("spellTile"), Tile::renderOf<SpellTileItem>());
    spellTile->on(TileEvent::ITEM_CLICK, this, &WarBar::onSpellChosen);
    share = std::make_shared<ShareChooser>(part("shareBar"));
    // On a screen wider than the stage the buttons keep to its corners; the tiles and the
    // read-outs stay in the middle.
    edges_.toLeft(part("pause"));
    edges_.toLeft(part("help"));
    edges_.toRight(part("logoBtn"));
    edges_.across(part("barFill"));
}

void WarBar::showExec(const Args&) {
    TopBar::ins().hide();
    const auto& spells = SpellData::ins().spellStore;
    // Recomputes every count for the current level.
    if (spellTile) spellTile->setDataProvider(std::vector<std::any>(spells.begin(), spells.end()));
    const auto level = BattleLink::scenarioVO();
    setNum(level ? level->id + 1 : 0);
    setTime(0);
    lastFrameMs_ = platform::getTimer();
    TimeManager::ins().add(TimeManager::FRAME, platform::callback(this, &WarBar::tick));
    platform::NativeApplication::ins().on(platform::KeyboardEvent::KEY_DOWN, this, &WarBar::onKey);
    keepButtonsOpen();
    if (share) share->start();
}

void WarBar::hideExec(const Args&) {
    // A battle that ends with a spell chosen leaves nothing armed for the next one.
    if (spellTile) spellTile->setCurrentItem(nullptr);
    awaitCast(false);
    BattleLinks::hideCursor();
    TopBar::ins().show();
    stopTimeing();
    if (share) share->stop();
    platform::NativeApplication::ins().off(platform::KeyboardEvent::KEY_DOWN, this, &WarBar::onKey);
    Guid::ins().keepOpen({});
}

// The bar keeps to the bottom of the screen, across all of it.
void WarBar::resizeStage(platform::Event*) {
    if (!view_) return;
    const platform::Rectangle screen = LayerManager::STAGE ? LayerManager::STAGE->visibleArea()
                                                           : platform::Rectangle{0, 0, 800, 600};
    const double stageHeight = LayerManager::STAGE ? LayerManager::STAGE->stageHeight() : 600;
    view_->setX(0);
    view_->setY(screen.bottom() - stageHeight);
    edges_.place(screen);
}

void WarBar::setTime(int32_t seconds) {
    playedMs_ = seconds * 1000.0;
    showTime(seconds);
}

void WarBar::showTime(int32_t seconds) {
    _time = seconds;
    if (auto field = view_ ? view_->child<platform::TextField>("time") : nullptr)
        field->setText(TimeUtil::formatAsTimeCode(seconds));
}

void WarBar::setNum(int32_t n) {
    _num = n;
    if (auto field = view_ ? view_->child<platform::TextField>("num") : nullptr) field->setText(std::to_string(n));
}

// Each frame adds the time since the last one, unless the battle stands still: a pause costs
// the player nothing on the clock, nor in the result's time and score that come from it.
void WarBar::tick() {
    const double now = platform::getTimer();
    if (!MovieRender::pause) playedMs_ += now - lastFrameMs_;
    lastFrameMs_ = now;
    const auto seconds = static_cast<int32_t>(std::floor((playedMs_ + CLOCK_TOLERANCE_MS) / 1000));
    if (seconds == _time) return;
    showTime(seconds);
    // The guide may have been ended from outside the bar (a restart from the pause screen).
    if (share) share->refresh();
}

void WarBar::stopTimeing() { TimeManager::ins().remove(platform::callback(this, &WarBar::tick)); }

void WarBar::keepButtonsOpen() {
    std::vector<platform::Rectangle> open;
    for (const auto& button : {help, pause})
        if (button && button->view() && LayerManager::STAGE)
            open.push_back(button->view()->getBounds(LayerManager::STAGE.get()));
    Guid::ins().keepOpen(std::move(open));
}

void WarBar::onKey(platform::KeyboardEvent& e) {
    if (e.keyCode == platform::Keys::SPACE || e.keyCode == KEY_PAUSE) togglePause();
    else if (e.keyCode == KEY_HELP) toggleHelp();
    else if (e.keyCode >= KEY_FIRST_SPELL && e.keyCode < KEY_FIRST_SPELL + SPELL_KEYS) chooseByKey(e.keyCode - KEY_FIRST_SPELL);
}

// A key presses its control as a click would: not through a screen, a mask or the exit
// question that lies over it.
bool WarBar::pressControl(const std::shared_ptr<Component>& control) {
    if (!control || !control->view() || !LayerManager::STAGE) return false;
    return LayerManager::STAGE->input().clickThrough(*control->view());
}

void WarBar::togglePause() {
    if (Pause::exists() && Pause::ins().isShow()) pressControl(Pause::ins().resumeBtn);
    else pressControl(pause);
}

void WarBar::toggleHelp() {
    if (Help::exists() && Help::ins().isShow()) pressControl(Help::ins().back);
    else pressControl(help);
}

void WarBar::chooseByKey(int position) {
    if (!spellTile) return;
    const auto& items = spellTile->itemList();
    if (position < 0 || position >= static_cast<int>(items.size())) return;
    pressControl(items[static_cast<size_t>(position)]);
}

bool WarBar::inTutorial() {
    const auto level = BattleLink::scenarioVO();
    return level && level->id == 0;
}

// Forgets the harbors picked so far and takes their glow away, so an order begun before touching a
// spell tile doesn't carry on afterwards.
void WarBar::dropPendingOrder() {
    auto& chosen = ScenarioData::ins().friendAliance;
    const auto harbors = chosen; // removing a glow must not disturb the walk
    for (const auto& h : harbors)
        if (h) h->removeGlow();
    chosen.clear();
}

// The old listener comes off before anything else, so repeated calls never leave two on the field
// and one press can't cast twice. The field is held weakly, so a view that is already gone is
// simply skipped. Without a field view the bar stays not waiting, even when asked to wait.
void WarBar::awaitCast(bool on) {
    if (auto old = field_.lock()) old->off(platform::MouseEvent::MOUSE_DOWN, this, &WarBar::onFieldPress);
    field_.reset();
    awaiting_ = false;
    if (!on) return;
    auto field = BattleLink::fieldView();
    if (!field) return;
    field->on(platform::MouseEvent::MOUSE_DOWN, this, &WarBar::onFieldPress);
    field_ = field;
    awaiting_ = true;
}

void WarBar::onSpellChosen(TileEvent&) {
    auto current = std::dynamic_pointer_cast<SpellTileItem>(spellTile->currentItem());
    if (!current || current->counts() == 0) return;
    // Selected means the click chose this tile; otherwise it unchose it, and the waiting and the
    // cursor end.
    if (current->selected()) {
        awaitCast(true);
        BattleLinks::showCursor(BattleLinks::CURSOR_SPELL_ALLOWED);
        if (inTutorial()) BattleLinks::sendGuidStep(GUID_SPELL_STEP, GUID_SPELL_X, GUID_SPELL_Y);
    } else {
        awaitCast(false);
        BattleLinks::hideCursor();
    }
    dropPendingOrder();
}

void WarBar::onFieldPress(platform::MouseEvent& e) {
    awaitCast(false); // one press casts once
    auto current = std::dynamic_pointer_cast<SpellTileItem>(spellTile ? spellTile->currentItem() : nullptr);
    if (!current || !current->selected()) return;
    cast(*current, e.localX, e.localY);
}

void WarBar::cast(SpellTileItem& item, double x, double y) {
    const auto* record = std::any_cast<std::shared_ptr<SpellVO>>(&item.itemData());
    if (!record || !*record) return;
    const auto spell = *record;
    bool used = true;
    switch (item.index()) {
    case 0:
    case 1:
    case 2:
        used = castSpellObject(spell->id, item.index(), x, y);
        break;
    case 3:
        TopBar::ins().playEff(Music::spell3);
        killAll();
        break;
    default:
        used = false;
        break;
    }
    if (used) {
        spell->counts -= 1;
        item.setItemData(spell); // the count and the `cd` sign follow
    }
    spellTile->setCurrentItem(nullptr);
    BattleLinks::hideCursor();
    if (inTutorial()) Guid::ins().hide();
    if (share) share->refresh(); // the guide is over: every share can be chosen
}

bool WarBar::castSpellObject(int32_t id, int position, double x, double y) {
    // Indexed by position without a range check, so callers must pass 0 to 2, as cast does.
    static const std::string* const sounds[] = {&Music::spell0, &Music::spell1, &Music::spell2};
    // Played before a spell object is taken, so a refused cast is heard too.
    TopBar::ins().playEff(*sounds[position]);
    auto spell = ScenarioData::ins().takeSpell();
    if (!spell) return false; // all of them are out: the cast is refused and costs nothing
    // A press at (200, 300) starts this spell at (200, -20) and shoots it towards the press; the
    // other two appear at the pressed point itself.
    if (position == 2) {
        spell->revive(id, x, SHOT_START_Y, SPELL_SIDE, INT_MAX);
        spell->shoot(Vector2D(x, y));
    } else {
        spell->revive(id, x, y, SPELL_SIDE, INT_MAX);
        spell->release(Vector2D(x, y));
        spell->setRotation(0);
    }
    return true;
}

// Starts the shake, then kills every enemy on the list at this moment. The shake runs on its own
// timers and goes on after this returns.
void WarBar::killAll() {
    auto& clock = TimeManager::ins();
    // A second kill-all within the shake restarts both timings.
    clock.add(TimeManager::TIMER, platform::callback(this, &WarBar::shakeTick), SHAKE_TICK_MS);
    clock.add(TimeManager::DELAY, platform::callback(this, &WarBar::shakeStop), SHAKE_MS);
    const auto doomed = ScenarioData::ins().enemeies; // each death takes itself off the list
    for (const auto& soldier : doomed)
        if (soldier) soldier->die();
}

void WarBar::shakeTick() {
    shakePace = -shakePace;
    shiftScreen(LayerManager::CONTAINER->y() + shakePace);
}

void WarBar::shakeStop() {
    TimeManager::ins().remove(platform::callback(this, &WarBar::shakeTick));
    shiftScreen(0);
}

// The container's clip lies in its own space and would move with it, leaving a black strip
// along the stage's edge: it moves the other way, so the stage stays clipped where it is and
// the war bar, drawn past the stage's bottom, fills the bottom edge while the screen is up.
void WarBar::shiftScreen(double y) {
    const auto& container = LayerManager::CONTAINER;
    container->setY(y);
    if (const auto& clip = container->clipRect())
        container->setClipRect(platform::Rectangle{clip->x, -y, clip->width, clip->height});
}

// The curtain stops with the animation ticker, which both screens stop: opened while it still
// plays, it would hang frozen over them. So they open only once the curtain has gone.
bool WarBar::curtainPlaying() { return Curtain::exists() && Curtain::ins().isShow(); }

void WarBar::onHelp(platform::Event&) {
    if (!curtainPlaying()) Help::ins().show();
}
void WarBar::onPause(platform::Event&) { openPause(); }

bool WarBar::openPause() {
    if (curtainPlaying()) return false;
    Pause::ins().show();
    return true;
}

} // namespace velmora
