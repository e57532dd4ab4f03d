#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace platform {

// What the command line asked for. The hosts read the platform's part of it; the game reads
// `debug`, `level` and whatever else it needs through launchGame.
struct HostOptions {
    bool help = false;
    bool headless = false;
    bool windowed = false;
    bool keepAspect = false; // the stage keeps its proportions, in bars
    bool stretch = false;    // the stage is stretched over the whole screen (exact fit)
    // Headless: the size in pixels of the pictures drawn (screenshots), as a window's would be.
    std::optional<std::pair<int, int>> size;
    // How the window puts its picture on the screen.
    enum class Present { Auto, Gl, Surface };
    Present present = Present::Auto;
    bool debug = false;
    // Headless: play through the sound device, one frame per 1000/30 ms of real time, so what
    // the device is given is what a player would hear.
    bool soundDevice = false;
    std::optional<long long> frames;
    std::optional<double> seconds; // of game time
    std::optional<uint64_t> seed;
    // --level N: a practice battle on level N, 0 to LAST_LEVEL (the game's 27 levels).
    static constexpr int LAST_LEVEL = 26;
    std::optional<int> level;
    std::string difficulty; // with --level: "easy", "normal" or "hard"
    std::string bot;        // a built-in player's name (the game knows which exist)
    std::string script;
    // --record FILE: the record of each battle is written there as a replay when the battle ends
    // (and at the end of the run for a battle still going).
    std::string record;
    // --replay FILE: plays the battle of a replay file; --tick N stops it (headless) or holds it
    // (window) at the battle's tick N instead of the record's end.
    std::string replay;
    std::optional<long long> tick;
    std::string playRecord; // --play-record FILE: a battle's record to play again, headless
    std::string dump;
    std::string screenshot;
    std::string dataDir;
    // The desktop settings file (sound, music, full screen, the window's place). A window uses
    // the user's one unless this names another; a headless run uses one only when named.
    std::string settings;
    std::map<std::string, std::string> params; // launch parameters, --param NAME=VALUE

    // The outcome of parsing: the options, or the first thing wrong with the command line.
    struct Parsed;
    // `args` are the arguments after the program name.
    static Parsed parse(const std::vector<std::string>& args);
    static Parsed parse(int argc, const char* const* argv);
    // The text printed by --help.
    static std::string usage();
};

struct HostOptions::Parsed {
    HostOptions options;
    std::string error; // empty when the command line is good
    bool ok() const { return error.empty(); }
};

} // namespace platform
