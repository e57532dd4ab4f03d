#pragma once
#include <any>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "utils/AnyCall.hpp"

namespace velmora {

// The one frame clock. Every frame notification of the stage runs three passes over the store:
// per-frame calls, then the periodic timers that are due, then the one-shot delays that are due.
// Each pass works on a snapshot of its entries taken when the pass begins, so adds, removes and
// replacements made by callbacks only show in later passes.
//
// A callback is identified by (owner, method) as platform::callback makes it, whatever the
// parameters registered with it. Two kinds are accepted (see AnyCall): `void()` methods, and
// methods taking the registered parameters as `const TimeManager::Params&`. Per-frame entries
// are always called without parameters (an empty list for the second kind); TIMER and DELAY
// entries get the parameters given to add().
class TimeManager : public platform::Object {
public:
    static constexpr int INTERVAL = 30;
    static constexpr int FRAME = 0;
    static constexpr int TIMER = 1;
    static constexpr int DELAY = 2;

    using Params = AnyCall::Params;
    using ParamCall = AnyCall::WithParams;

    // What the dump and tests can see of an entry.
    struct EntryInfo {
        int type;
        double interval;
        double time;
    };

    static TimeManager& ins();
    // Throws std::logic_error("TimerUtil instance has already existed") the second time.
    TimeManager();
    ~TimeManager() override;

    // The object whose ENTER_FRAME drives the clock (the stage). Calling it again moves the clock
    // to the new object; a clock started before it was given a stage starts listening now.
    void initStage(const std::shared_ptr<platform::EventDispatcher>& stage);

    // Registers `call`, replacing any entry it already has (the new entry goes last and counts its
    // interval from now), then starts the clock.
    void add(int type, const AnyCall& call, double interval = INTERVAL, Params params = {});
    // 1 when `call` had an entry, else 0.
    unsigned remove(const AnyCall& call) { return call ? removeKey(call.key()) : 0; }
    unsigned removeKey(const platform::CallbackKey& key);
    bool has(const AnyCall& call) const;

    // Listens to the frame notification exactly once.
    void start();
    // Stops listening; the store and the entries' times stay.
    void pause();
    // Empties the store and stops listening.
    void stop();

    bool running() const { return listening_; }
    // The store's entries in store order (owners already gone are left out).
    std::vector<EntryInfo> entries() const;
    size_t count(int type) const;

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    void onEnterFrame(platform::Event& event);
    void dropDeadEntries();
    std::vector<EntryPtr> snapshot(int type) const;
    void framePass();
    void timerPass();
    void delayPass();
    void listen(bool on);

    std::weak_ptr<platform::EventDispatcher> stage_;
    std::vector<EntryPtr> store_;
    bool listening_ = false; // subscribed to the stage now
    bool wanted_ = false;    // started and not paused or stopped since
};

} // namespace velmora
