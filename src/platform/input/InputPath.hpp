#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace platform {

class Stage;

// The one way in for the game's input. Everything that reaches the game (pointer, wheel,
// keys, focus, the window's size) comes through here as an InputEvent, and only at a tick
// boundary: the host delivers what is due before each tick's frame runs, so an input can only
// ever act between two ticks, never inside one, and the same inputs on the same ticks give the
// same run whatever made them and however fast the machine is.
//
// Inputs that arrive while a tick runs or between ticks (the window's events, a built-in
// player's clicks) are posted and wait for the next boundary. A script's lines and a record
// played back are delivered at their boundary directly. Whoever listens (the game's battle
// record) hears each input as it is delivered, in order.
//
// Ticks are numbered from 1, as the host's frames are; tick() is the tick now running or next
// to run: 1 before the first, n from the boundary before tick n until tick n has run.
class InputPath {
public:
    using Listener = std::function<void(const InputEvent&)>;

    explicit InputPath(Stage& stage);

    long long tick() const { return tick_; }
    // Called by the host once a tick has run.
    void finishTick() { ++tick_; }

    // Queued for the next tick boundary; dropped while a tape plays or is held, which nothing
    // but the tape may change.
    void post(const InputEvent& e) {
        if (!tapePlaying() && !held()) posted_.push_back(e);
    }
    size_t postedCount() const { return posted_.size(); }
    // At a boundary: the tape's inputs due on this tick, then everything posted, in order.
    void deliverDue();
    // Acts on the input now (the caller is at a boundary): the listener hears it first.
    void deliver(const InputEvent& e);

    // One listener at a time; an empty function stops listening.
    void listen(Listener listener) { listener_ = std::move(listener); }

    // Plays `inputs` back, each on tick `origin` + its tick, over `length` ticks from `origin`.
    void play(std::vector<TickInput> inputs, long long origin, long long length);
    // A tape is loaded and its last tick has run.
    bool tapeDone() const { return tapeLength_ >= 0 && tick_ - tapeOrigin_ >= tapeLength_; }
    // A tape is loaded and has ticks still to run. Meanwhile nothing posted reaches the game:
    // the tape alone plays into it.
    bool tapePlaying() const { return tapeLength_ >= 0 && !tapeDone(); }

    // How the window paces a tape: CatchUp runs its ticks as fast as the machine goes with
    // nothing drawn (a battle rebuilt where it stood); Watch plays it at `speed` times real
    // time unless held, and holds at its end when asked to.
    enum class Pace { Watch, CatchUp };
    Pace pace() const { return pace_; }
    void setPace(Pace pace) { pace_ = pace; }
    int speed() const { return speed_; }
    void setSpeed(int speed) { speed_ = speed < 1 ? 1 : speed; }
    bool held() const { return held_ || (holdAtEnd_ && tapeDone()); }
    void setHeld(bool held) {
        held_ = held;
        if (!held) holdAtEnd_ = false;
    }
    void holdAtEnd(bool hold) { holdAtEnd_ = hold; }

private:
    void apply(const InputEvent& e);
    void applyPointer(const InputEvent& e);
    void holdModifiers(int flags);
    void applyKeyDown(int keyCode);

    Stage& stage_;
    long long tick_ = 1;
    std::deque<InputEvent> posted_;
    Listener listener_;
    std::vector<TickInput> tape_;
    size_t tapeNext_ = 0;
    long long tapeOrigin_ = 0;
    long long tapeLength_ = -1;
    Pace pace_ = Pace::Watch;
    int speed_ = 1;
    bool held_ = false;
    bool holdAtEnd_ = false;
};

} // namespace platform
