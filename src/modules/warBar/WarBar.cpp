#include "modules/warBar/WarBar.hpp"

#include <climits>

#include "component/event/ButtonEvent.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "guid/Guid.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/BattleLink.hpp"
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
#include "platform/display/TextField.hpp"
#include "platform/services/WebOpener.hpp"
#include "utils/TimeUtil.hpp"

namespace velmora {

namespace {
// Where the tutorial's step for a chosen spell stands.
constexpr int GUID_SPELL_STEP = 4;
constexpr double GUID_SPELL_X = 330;
constexpr double GUID_SPELL_Y = 470;
// A shot spell starts above the top edge of the field.
constexpr double SHOT_START_Y = -20;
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
    logoBtn = Component::create<Button>(part("logoBtn"));
    logoBtn->on(ButtonEvent::CLICK, this, &WarBar::onLogo);
    spellTile = Component::create<SpellTile>(part("spellTile"), Tile::renderOf<SpellTileItem>());
    spellTile->on(TileEvent::ITEM_CLICK, this, &WarBar::onSpellChosen);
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
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &WarBar::tick), 1000);
}

void WarBar::hideExec(const Args&) {
    // A battle that ends with a spell chosen leaves nothing armed for the next one.
    if (spellTile) spellTile->setCurrentItem(nullptr);
    awaitCast(false);
    BattleLinks::hideCursor();
    TopBar::ins().show();
    stopTimeing();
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
    _time = seconds;
    if (auto field = view_ ? view_->child<platform::TextField>("time") : nullptr)
        field->setText(TimeUtil::formatAsTimeCode(seconds));
}

void WarBar::setNum(int32_t n) {
    _num = n;
    if (auto field = view_ ? view_->child<platform::TextField>("num") : nullptr) field->setText(std::to_string(n));
}

void WarBar::tick() { setTime(_time + 1); }

void WarBar::stopTimeing() { TimeManager::ins().remove(platform::callback(this, &WarBar::tick)); }

bool WarBar::inTutorial() {
    const auto level = BattleLink::scenarioVO();
    return level && level->id == 0;
}

void WarBar::dropPendingOrder() {
    auto& chosen = ScenarioData::ins().friendAliance;
    const auto harbors = chosen; // removing a glow must not disturb the walk
    for (const auto& h : harbors)
        if (h) h->removeGlow();
    chosen.clear();
}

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
}

bool WarBar::castSpellObject(int32_t id, int position, double x, double y) {
    static const std::string* const sounds[] = {&Music::spell0, &Music::spell1, &Music::spell2};
    TopBar::ins().playEff(*sounds[position]);
    auto spell = ScenarioData::ins().takeSpell();
    if (!spell) return false; // all of them are out: the cast is refused and costs nothing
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
    LayerManager::CONTAINER->setY(LayerManager::CONTAINER->y() + shakePace);
}

void WarBar::shakeStop() {
    TimeManager::ins().remove(platform::callback(this, &WarBar::shakeTick));
    LayerManager::CONTAINER->setY(0);
}

// The curtain stops with the animation ticker, which both screens stop: opened while it still
// plays, it would hang frozen over them. So they open only once the curtain has gone.
bool WarBar::curtainPlaying() { return Curtain::exists() && Curtain::ins().isShow(); }

void WarBar::onHelp(platform::Event&) {
    if (!curtainPlaying()) Help::ins().show();
}
void WarBar::onPause(platform::Event&) {
    if (!curtainPlaying()) Pause::ins().show();
}
void WarBar::onLogo(platform::Event&) { platform::WebOpener::ins().open(Application::SPONSOR_URL); }

} // namespace velmora
