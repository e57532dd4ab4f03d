#pragma once
#include <memory>
#include <optional>

#include "platform/host/Host.hpp"
#include "platform/host/ScriptRunner.hpp"

namespace platform {

// Plays without a window and without a sound device, as fast as the machine allows: one tick
// a frame, on the game clock (exactly n * 1000 / 30 ms in the n-th). Input comes from the
// script, and from a record played back on the input path (the run then ends with the
// record's last tick); the same seed and the same script give the same run.
class HeadlessHost : public Host {
public:
    static constexpr uint64_t kDefaultSeed = 0;
    // Exit codes besides 0 and the game's own.
    static constexpr int kExitFailure = 1;
    static constexpr int kExitBadInput = 2;
    static constexpr int kExitScriptFailed = 3;

    HeadlessHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics);
    ~HeadlessHost() override;

    int open() override;
    int run() override;

    // A script given directly (tests); replaces the one named by --script. Call before run().
    void setScript(Script script);
    // The number of frames run() plays unless the game exits first.
    long long frameLimit() const;
    // Game time a --bot run may take when neither --frames nor --seconds bounds it.
    static constexpr long long kBotRunCapSeconds = 20 * 60;
    // Game time at the start of frame n.
    static double timeOfFrame(long long n) { return timeOfTick(n); }

protected:
    void deliverInput() override;
    bool stopRequested() const override;

private:
    int finish();
    std::string where(int line) const;

    std::optional<ScriptRunner> runner_;
};

} // namespace platform
