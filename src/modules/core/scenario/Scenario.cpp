#include "modules/core/scenario/Scenario.hpp"

#include <algorithm>
#include <charconv>
#include <exception>

#include "display/movieclip/MovieRender.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/ball/Ball.hpp"
#include "modules/core/ball/event/BallEvent.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/camp/Camp.hpp"
#include "modules/core/cannon/Cannon.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/effect/event/EffectEvent.hpp"
#include "modules/core/gate/Gate.hpp"
#include "modules/core/harbor/event/HarborEvent.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/line/event/LineEvent.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/scenario/BattleClips.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/OpponentPace.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/ScreensLink.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/scenario/event/ScenarioEvent.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/soldier/event/SoldierEvent.hpp"
#include "modules/core/spell/Spell.hpp"
#include "platform/core/Dump.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/Host.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/random/ArrayUtil.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/DrawingWarmUp.hpp"
#include "platform/services/Ads.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {
// The area covered by the soldier tree, with its corner at (0, 0).
constexpr double FIELD_WIDTH = 800;
constexpr double FIELD_HEIGHT = 600;
// The tutorial's first step, shown when the first level starts.
constexpr int START_STEP = 0;
constexpr double START_STEP_X = 430;
constexpr double START_STEP_Y = 380;

// The pools keep retired agents, so their size would overstate what is in play.
template <class T>
int liveCount(const std::vector<std::shared_ptr<T>>& all) {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& o) { return o->alive; }));
}
} // namespace

Scenario::Scenario() : Dialog("Scenario"), Singleton("Scenario has already existed") {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, GameLayers::GAME_SOLDIER);
}

void Scenario::show(const Args& args) {
    // The controller exists from the configuration parse on, before the layers are named.
    if (GameLayers::GAME_SOLDIER) layer_ = GameLayers::GAME_SOLDIER;
    // A second show on a running battle would build every harbor twice: restart it instead.
    if (isShow()) hide();
    Dialog::show(args);
}

void Scenario::initUI() {
    // The tree is created here and not in the constructor, which is why scan() tests for a null
    // quardTree.
    Dialog::initUI();
    quardTree = std::make_shared<SoldierTree>(platform::Rectangle{0, 0, FIELD_WIDTH, FIELD_HEIGHT}, TREE_DEPTH);
}

void Scenario::resizeStage(platform::Event*) {}

// --- showing ---

void Scenario::showExec(const Args&) {
    beginBattle();
    const auto level = scenarioVO;
    if (level && level->id == 0) {
        ScreensLink::showGuid();
        BattleLinks::sendGuidStep(START_STEP, START_STEP_X, START_STEP_Y);
    }
    auto& clock = TimeManager::ins();
    clock.add(TimeManager::DELAY, platform::callback(this, &Scenario::startGame), START_DELAY);
    if (level)
        clock.add(TimeManager::DELAY, platform::callback(this, &Scenario::firstAttack), OpponentPace::firstAttackMs(*level));
    win = false;
    kill = loss = time = score = 0;
    // Every animation of the battle is converted now, while the level loads, not mid-fight.
    BattleClips::cacheFor(level.get());
    buildHarbors();
    ScreensLink::showWarBar();
    ScreensLink::playBG(Music::BG1);
    ScreensLink::hideBG();
    ScreensLink::showCurtain();
    // So is the first drawing of the field, the war bar and their texts.
    if (LayerManager::STAGE) platform::DrawingWarmUp::prepare(*LayerManager::STAGE);
}

// --- what a battle depends on, and its record ---

void Scenario::beginBattle() {
    ++battlesBegun_;
    const int32_t level = scenarioVO ? scenarioVO->id : -1;
    const uint64_t seed = pinnedSeed_.value_or(BattleRecord::seedFor(platform::Random::runSeed(), level, hardness));
    pinnedSeed_.reset();
    platform::Random::seed(seed);
    idsBeforeBattle_ = Application::BID;
    Application::BID = FIRST_BATTLE_ID;
    ScenarioData::ins().startPoolsAfresh();
    record_ = BattleRecord{level, hardness, seed, 0, {}};
    auto* stage = Application::STAGE.get();
    recordOrigin_ = stage ? stage->inputPath().tick() : 0;
    recording_ = stage != nullptr;
    if (stage) stage->inputPath().listen([](const platform::InputEvent& e) { Scenario::ins().hear(e); });
}

void Scenario::endBattle() {
    if (recording_ && record_) {
        auto& path = Application::STAGE->inputPath();
        record_->ticks = path.tick() - recordOrigin_;
        path.listen({});
    }
    recording_ = false;
    // The battle's numbers end with its harbors; whatever is made later counts on from before.
    Application::BID = idsBeforeBattle_;
}

void Scenario::hear(const platform::InputEvent& input) {
    if (!recording_ || !record_) return;
    record_->inputs.push_back({Application::STAGE->inputPath().tick() - recordOrigin_, input});
}

std::optional<BattleRecord> Scenario::record() const {
    auto r = record_;
    if (r && recording_) r->ticks = Application::STAGE->inputPath().tick() - recordOrigin_;
    return r;
}

bool Scenario::replay(const BattleRecord& record) {
    if (!ScenarioData::ins().getScenario(record.level)) return false;
    ins().pinSeed(record.seed);
    if (!startLevel(record.level, record.hardness)) return false;
    if (auto* stage = Application::STAGE.get()) {
        auto& path = stage->inputPath();
        path.play(record.inputs, path.tick(), record.ticks);
    }
    return true;
}

void Scenario::buildHarbors() {
    harbors_.clear();
    if (!scenarioVO) return;
    // Bases, then camps, then cannons, then gates, each in list order. A placement whose type
    // the catalogue lacks has no record and makes no harbor.
    for (const auto& p : scenarioVO->baseCF1Store)
        if (auto vo = p->baseVO()) adopt(std::make_shared<Base>(vo));
    for (const auto& p : scenarioVO->campCF1Store)
        if (auto vo = p->campVO()) adopt(std::make_shared<Camp>(vo));
    for (const auto& p : scenarioVO->cannonCF1Store)
        if (auto vo = p->cannonVO()) adopt(std::make_shared<Cannon>(vo));
    for (const auto& p : scenarioVO->gateCF1Store)
        if (auto vo = p->gateVO()) adopt(std::make_shared<Gate>(vo));
}

void Scenario::adopt(const std::shared_ptr<Harbor>& harbor) {
    // harbors_ holds a share of each building until hideExec or the next buildHarbors clears it.
    harbors_.push_back(harbor);
    harbor->show();
}

// Result checks start here and not in showExec, so the battle cannot be decided while it is still
// being set up.
void Scenario::startGame() {
    auto& clock = TimeManager::ins();
    clock.add(TimeManager::TIMER, platform::callback(this, &Scenario::scan), SCAN_INTERVAL);
    clock.add(TimeManager::TIMER, platform::callback(this, &Scenario::checkResult), CHECK_INTERVAL);
}

void Scenario::firstAttack() {
    AIAttack();
    if (scenarioVO)
        TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Scenario::AIAttack),
                               OpponentPace::intervalMs(*scenarioVO));
}

void Scenario::scan() {
    // During a pause the tree keeps the contents of the last scan.
    if (MovieRender::pause || !quardTree) return;
    // Soldiers move, so the tree is rebuilt from nothing each time. It stores raw pointers: a
    // soldier must outlive its entry, which lasts until the next clear.
    quardTree->clear();
    // The player's soldiers, then the opponent's: the order the candidates come back in.
    const auto& registry = ScenarioData::ins();
    for (const auto& s : registry.friends) quardTree->insert(s.get());
    for (const auto& s : registry.enemeies) quardTree->insert(s.get());
}

// --- the opponent ---

void Scenario::AIAttack() {
    if (MovieRender::pause) return;
    auto& registry = ScenarioData::ins();
    // A copy, because the sorts below must not reorder the registry's own list: harborAt finds
    // buildings by their position in it.
    auto harbors = registry.harborStore;
    // Both sorts keep ties in their order.
    platform::ArrayUtil::sortOn(harbors, [](const auto& h) { return h->numEnemeies(); }, true);
    // The first half of the sorted list becomes the alliance, rounded down: 7 harbors give 3, and
    // a single harbor gives none. It is copied out here, so the second sort does not affect it.
    registry.enemeyAliance.assign(harbors.begin(), harbors.begin() + static_cast<std::ptrdiff_t>(harbors.size() / 2));
    platform::ArrayUtil::sortOn(harbors, [](const auto& h) { return h->numFriends(); });
    // Any harbor not on side -1 qualifies, neutral ones included, and the order by numFriends
    // decides between them. With no such harbor left there is no attack.
    const auto target = std::find_if(harbors.begin(), harbors.end(), [](const auto& h) { return h->side() != -1; });
    if (target != harbors.end()) registry.attackFriends(*target);
}

// --- the result ---

void Scenario::checkResult() {
    if (MovieRender::pause) return;
    const auto& registry = ScenarioData::ins();
    // The win is tested first. The player has lost once no soldier of theirs lives and none
    // can come: no base of theirs above half health breeds. A camp, cannon or gate alone gives
    // no order, and a base at half health heals only under its own soldiers' blows, so
    // waiting for the opponent to take those too would only hold the player before a field
    // they cannot touch.
    if (registry.numOppsite() <= 0 && registry.numEnemeies() <= 0) wonBattle();
    else if (registry.numFriendBreeders() <= 0 && registry.numFriends() <= 0) lostBattle();
}

void Scenario::wonBattle() {
    // Stopping the timers comes first, or checkResult would find the same outcome at its next run
    // and end the battle again.
    stopBattleTimers();
    // There may be no next level, in which case nothing is opened.
    if (auto next = ScenarioData::ins().nextScenario()) next->open = true;
    win = true;
    // Kills times 5, scaled by the war bar's time in minutes and cut to a whole number: 30 kills
    // at 120 seconds give 300, 7 kills at 50 seconds give 29. It must be set before
    // updateAfterOver, which records it and turns it into experience.
    score = static_cast<int32_t>(kill * 5.0 * ScreensLink::warBarTime() / 60.0);
    updateAfterOver();
    ScreensLink::showResult();
    askForInterstitial();
}

void Scenario::lostBattle() {
    // Same order as in wonBattle, so the record is up to date before the result screen opens.
    stopBattleTimers();
    win = false;
    score = 0;
    updateAfterOver();
    ScreensLink::showResult();
    askForInterstitial();
}

void Scenario::askForInterstitial() {
    // An advertisement that fails must not disturb a finished battle, so a standard exception is
    // traced and dropped. By now the outcome is recorded and the result screen has been asked for.
    try {
        platform::Ads::ins().showInterstitial();
    } catch (const std::exception& e) {
        Debug::trace(std::string("interstitial failed"), std::string(e.what()));
    }
}

void Scenario::updateAfterOver() {
    if (!scenarioVO) return;
    const int32_t seconds = ScreensLink::warBarTime();
    // Progress only grows: a lost replay leaves a won level won, and its best (shortest) winning
    // time stays. The rest describes the latest battle.
    if (win) {
        // A winTime of 0 or less counts as not recorded. After a win in 90 seconds, one in 120
        // leaves 90 standing and one in 60 replaces it.
        if (!scenarioVO->win || scenarioVO->winTime <= 0 || seconds < scenarioVO->winTime)
            scenarioVO->winTime = seconds;
        scenarioVO->win = true;
    }
    scenarioVO->hardness = hardness;
    scenarioVO->kill = kill;
    scenarioVO->loss = loss;
    scenarioVO->time = seconds;
    scenarioVO->score = score;
    // Whole hundreds count: a score of 299 adds 2, a defeat adds 0. The sum grows on every call,
    // so this method must run once per battle.
    PlayerData::ins().xp += score / 100;
}

void Scenario::countLossAndKill(const Soldier& soldier) {
    if (soldier.side == 1) ++loss;
    else if (soldier.side == -1) ++kill;
}

// The one-shot delays are removed along with the repeating timers. Otherwise a battle hidden
// before START_DELAY had passed would still run startGame and set its timers going. Removal
// depends on a callback built anew from the same object and method matching the one that was
// added.
void Scenario::stopBattleTimers() {
    auto& clock = TimeManager::ins();
    clock.remove(platform::callback(this, &Scenario::scan));
    clock.remove(platform::callback(this, &Scenario::checkResult));
    clock.remove(platform::callback(this, &Scenario::AIAttack));
    clock.remove(platform::callback(this, &Scenario::startGame));
    clock.remove(platform::callback(this, &Scenario::firstAttack));
}

bool Scenario::timersRunning() const {
    // platform::callback is given a non-const object here, but the callbacks serve only as keys
    // for has(); none is called.
    auto* self = const_cast<Scenario*>(this);
    const auto& clock = TimeManager::ins();
    return clock.has(platform::callback(self, &Scenario::scan)) ||
           clock.has(platform::callback(self, &Scenario::checkResult)) ||
           clock.has(platform::callback(self, &Scenario::AIAttack)) ||
           clock.has(platform::callback(self, &Scenario::startGame)) ||
           clock.has(platform::callback(self, &Scenario::firstAttack));
}

// --- hiding ---

void Scenario::hideExec(const Args&) {
    endBattle();
    stopBattleTimers();
    broadcast(ScenarioEvent::CANCEL_ACTION);
    broadcast(LineEvent::CANCEL_ALLIANCE);
    broadcast(HarborEvent::REMOVE);
    broadcast(SoldierEvent::DIE);
    broadcast(EffectEvent::DIE);
    broadcast(BallEvent::DIE);
    retireStragglers();
    ScenarioData::ins().resetScenario();
    harbors_.clear();
    ScreensLink::hideWarBar();
    ScreensLink::playBG(Music::BG0);
}

void Scenario::broadcast(const std::string& type) {
    JEvent event(type);
    EventManager::MAIL_MAN->dispatchEvent(event);
}

void Scenario::retireStragglers() {
    // Effects still alive after the DIE broadcast are retired directly. The loop runs over a copy,
    // so a change to the registry's pool during die() cannot upset it.
    const auto effects = ScenarioData::ins().effectsPoolBak;
    for (const auto& e : effects)
        if (e->alive) e->die();
}

// --- start-up and headless play ---

bool Scenario::startLevel(int32_t id, int32_t hardness) {
    auto level = ScenarioData::ins().getScenario(id);
    // An unknown id is refused before anything changes, so a running battle carries on.
    if (!level) return false;
    auto& battle = ins();
    // show() would also hide a running battle, but only after scenarioVO had changed. Hiding here
    // lets the old battle end with its own level still current.
    if (battle.isShow()) battle.hide();
    battle.hardness = hardness;
    level->hardness = battle.hardness;
    battle.scenarioVO = level;
    // Once the links are registered this writes scenarioVO again; before that, the level is kept
    // in BattleLinks, where registerLinks picks it up.
    BattleLinks::setCurrentScenario(level);
    battle.show();
    return true;
}

std::shared_ptr<platform::DisplayObject> Scenario::harborAt(const std::string& index) {
    int i = -1;
    const auto* end = index.data() + index.size();
    const auto [rest, error] = std::from_chars(index.data(), end, i);
    // The whole text must be a number from 0 up: "2" names the third harbor, while "", "2a" and
    // "-1" give null.
    if (error != std::errc() || rest != end || i < 0) return nullptr;
    const auto& store = ScenarioData::ins().harborStore;
    if (static_cast<size_t>(i) >= store.size()) return nullptr;
    const auto& harbor = store[static_cast<size_t>(i)];
    // The building's picture: its centre is on the building, whatever parts stand around it.
    // Clicks on it reach the harbor, which takes the pointer for all of its parts.
    const auto& picture = harbor->canvas();
    // A picture without size offers no area to aim at, so the harbor itself is returned instead.
    if (picture && picture->width() > 0 && picture->height() > 0) return picture;
    return harbor;
}

void Scenario::registerStartUp() {
    registerLinks();
    registerDump();
    registerHarborPaths();
}

void Scenario::registerLinks() {
    // A level chosen before the controller was linked (the configuration parse) stays current.
    const auto kept = BattleLinks::currentScenario();
    if (kept && !ins().scenarioVO) ins().scenarioVO = kept;
    BattleLinks::lossAndKillCounter = [](const Soldier& s) { Scenario::ins().countLossAndKill(s); };
    BattleLinks::currentLevelReader = [] { return Scenario::ins().scenarioVO; };
    BattleLinks::currentLevelWriter = [](const std::shared_ptr<ScenarioVO>& level) { Scenario::ins().scenarioVO = level; };
    BattleLinks::dotLineDrawer = [](const Vector2D& from, const Vector2D& to, double gap, double radius) {
        Line::ins().drawDotLine(from, to, gap, radius);
    };
    BattleLinks::dotLinesDrawer = [](const std::vector<Vector2D>& from, const Vector2D& to, double gap, double radius) {
        Line::ins().drawDotLines(from, to, gap, radius);
    };
}

void Scenario::registerDump() {
    platform::Dump::ins().addSection("battle", [] { return Scenario::ins().dump(); });
    platform::Dump::ins().addSection("record", [] {
        const auto r = Scenario::ins().record();
        return r ? r->toJson() : nlohmann::json();
    });
}

void Scenario::registerHarborPaths() { platform::Host::addPathResolver("harbor", &Scenario::harborAt); }

nlohmann::json Scenario::dump() const {
    const auto& registry = ScenarioData::ins();
    // Without a level the id is a JSON null, which keeps it distinct from level 0.
    return {{"id", scenarioVO ? nlohmann::json(scenarioVO->id) : nlohmann::json()},
            {"hardness", hardness},
            {"isShow", isShow()},
            {"timersRunning", timersRunning()},
            {"win", win},
            {"kill", kill},
            {"loss", loss},
            {"score", score},
            {"balls", liveCount(registry.ballsPoolBak)},
            {"spells", liveCount(registry.spellsPoolBak)}};
}

} // namespace velmora
