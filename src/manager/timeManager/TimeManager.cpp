#include "manager/timeManager/TimeManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/time/Clock.hpp"

namespace velmora {

namespace {
bool constructed = false;
}

struct TimeManager::Entry {
    AnyCall call;
    int type = FRAME;
    double interval = INTERVAL;
    double time = 0;
    Params params;
};

// Never destroyed: objects that outlive main() may still remove their callbacks at exit.
TimeManager& TimeManager::ins() {
    static auto* const instance = new std::shared_ptr<TimeManager>(std::make_shared<TimeManager>());
    return **instance;
}

TimeManager::TimeManager() {
    if (constructed) throw std::logic_error("TimerUtil instance has already existed");
    constructed = true;
}

TimeManager::~TimeManager() = default;

// An add made before the stage was known has already asked for the clock to run: it starts
// now rather than never.
void TimeManager::initStage(const std::shared_ptr<platform::EventDispatcher>& stage) {
    const bool wanted = wanted_;
    listen(false);
    stage_ = stage;
    if (wanted) listen(true);
}

void TimeManager::add(int type, const AnyCall& call, double interval, Params params) {
    if (!call) return;
    removeKey(call.key());
    auto entry = std::make_shared<Entry>();
    entry->call = call;
    entry->type = type;
    entry->interval = interval;
    entry->params = std::move(params);
    entry->time = platform::getTimer();
    store_.push_back(std::move(entry));
    start();
}

unsigned TimeManager::removeKey(const platform::CallbackKey& key) {
    auto it = std::find_if(store_.begin(), store_.end(), [&](const EntryPtr& e) { return e->call.key() == key; });
    if (it == store_.end()) return 0;
    store_.erase(it);
    return 1;
}

bool TimeManager::has(const AnyCall& call) const {
    if (!call) return false;
    return std::any_of(store_.begin(), store_.end(), [&](const EntryPtr& e) { return e->call.sameAs(call); });
}

void TimeManager::start() {
    listen(false);
    listen(true);
}

void TimeManager::pause() { listen(false); }

void TimeManager::stop() {
    store_.clear();
    listen(false);
}

void TimeManager::listen(bool on) {
    wanted_ = on;
    auto stage = stage_.lock();
    if (!stage) {
        listening_ = false;
        return;
    }
    const auto l = platform::listener(this, &TimeManager::onEnterFrame);
    if (on) stage->addEventListener(platform::Event::ENTER_FRAME, l);
    else stage->removeEventListener(platform::Event::ENTER_FRAME, l);
    listening_ = on;
}

std::vector<TimeManager::EntryInfo> TimeManager::entries() const {
    std::vector<EntryInfo> out;
    out.reserve(store_.size());
    for (const auto& e : store_)
        if (e->call.alive()) out.push_back({e->type, e->interval, e->time});
    return out;
}

size_t TimeManager::count(int type) const {
    return static_cast<size_t>(std::count_if(store_.begin(), store_.end(),
                                             [&](const EntryPtr& e) { return e->type == type && e->call.alive(); }));
}

void TimeManager::onEnterFrame(platform::Event&) {
    dropDeadEntries();
    framePass();
    timerPass();
    delayPass();
}

// An owner destroyed without removing its callback leaves an entry nobody can call or remove.
void TimeManager::dropDeadEntries() {
    store_.erase(std::remove_if(store_.begin(), store_.end(), [](const EntryPtr& e) { return !e->call.alive(); }),
                 store_.end());
}

std::vector<TimeManager::EntryPtr> TimeManager::snapshot(int type) const {
    std::vector<EntryPtr> out;
    for (const auto& e : store_)
        if (e->type == type) out.push_back(e);
    return out;
}

void TimeManager::framePass() {
    for (const auto& e : snapshot(FRAME)) e->call();
}

// Due times advance by exactly one interval per call, so a timer never drifts and a timer that
// fell behind makes up one missed call per frame.
void TimeManager::timerPass() {
    for (const auto& e : snapshot(TIMER)) {
        if (platform::elapsedMs(e->time, platform::getTimer()) < e->interval) continue;
        e->time += e->interval;
        e->call(e->params);
    }
}

// The entry leaves the store before its call, so the callback may register itself again. The
// entry is removed as the object it is: its callback may have been registered anew meanwhile.
void TimeManager::delayPass() {
    for (const auto& e : snapshot(DELAY)) {
        if (platform::elapsedMs(e->time, platform::getTimer()) < e->interval) continue;
        auto it = std::find(store_.begin(), store_.end(), e);
        if (it != store_.end()) store_.erase(it);
        e->call(e->params);
    }
}

} // namespace velmora
