/*
 * Turns the command line into a HostOptions value in two passes. The first goes through the
 * arguments from left to right, looks each option up in a table of rules and lets its rule check
 * and store the value. The second judges the finished options together, so the order in which they
 * were typed does not affect which combinations are allowed. Errors travel as plain text, with an
 * empty text meaning success, and the first one found ends the parse. File and directory names are
 * only stored here; nothing is opened.
 */
#include "platform/host/HostOptions.hpp"

#include <functional>

#include "platform/host/ParseNumber.hpp"

namespace platform {

namespace {

// Printed as it stands and never consulted by the parser, so an option added to optionRules(), or
// a changed limit such as LAST_LEVEL, has to be written in here by hand as well.
constexpr const char* kUsage = R"(usage: velmora [OPTIONS]

Plays Velmora in a window (full screen when the game asks for it), or with --headless
without a window or sound, on a virtual clock of exactly 1000/30 ms a frame, as fast as the
machine allows. The same seed and the same script give the same run, frame for frame.

Window and headless:
  --seed N              seed of the random source (default: 0 headless, a fresh one in a window)
  --data-dir DIR        directory of the local store (default: $XDG_DATA_HOME/velmora)
  --settings FILE       the desktop settings: sound and music on or off, full screen or a
                        window, the window's size and place (default in a window:
                        $XDG_CONFIG_HOME/velmora/settings.json; headless: none, so nothing
                        of the player's settings is read or written)
  --param NAME=VALUE    a launch parameter for the game (repeatable; the last value wins)
  --debug               turn the game's debug console on
  --level N             practise level N (0-26) straight away, on fresh progress and on the
                        first difficulty (or --difficulty); nothing of it is saved to any slot
  --difficulty D        with --level: easy, normal or hard (the level select's three tabs)
  --bot NAME            a built-in player plays: idle, greedy, nospell (greedy without
                        spells) or rush (every 3 s each building sends to the nearest one not
                        its own); it clicks like a person, about three clicks a second.
                        Headless, the run ends shortly after the battle is over
                        (or after 20 minutes of game time, unless --frames or --seconds;
                        with --script, where the script ends, as without a player)
  --dump FILE           write the state as JSON at the end (in a window: when it closes)
  --record FILE         write each battle's record to FILE as a replay when the battle ends
                        (and, for a battle still going, when the run ends)
  --replay FILE         play the battle of a replay file, on no profile slot. In a window:
                        Space pauses, 1, 2 and 4 play at that many times the speed, and the
                        player's clicks reach the game only once the record has ended.
                        Headless: the run ends at the record's end (or --tick) and writes
                        --dump and --screenshot there
  --tick N              with --replay: stop (headless) or hold paused (window) at the
                        battle's tick N (30 ticks a second; past the record's end the battle
                        plays on without input)
  --help, -h            print this text and exit

Window only:
  --windowed            a resizable window instead of full screen, for this run (F11
                        toggles; the window opens as big and where it was last)
  --present HOW         how pictures reach the screen: gl (the graphics card, in step with the
                        display), surface (the window's own pixels, only what changed) or
                        auto (default: gl unless its GL is drawn in software)
  --stretch             stretch the stage over the whole screen, out of proportion (exact fit)
  --keep-aspect         keep the stage's proportions, centred, the rest of the screen in the
                        backdrop's colour (default: scaled by one factor to fit, centred, the
                        battlefield reaching to the screen's edges; the bars keep to them)

Headless only:
  --headless            play without a window and (unless --sound-device) without sound
  --frames N            stop after N frames (N >= 0)
  --seconds S           stop after S seconds of game time (rounded up to whole frames)
  --script FILE         timed input, one line each (see below)
  --play-record FILE    play a battle again from its record: the "record" of a dump (a
                        battle's level, difficulty, seed and inputs by tick) or that record on
                        its own; the battle starts at once and the run ends with its last tick
  --screenshot FILE     write a PNG of the screen at the end
  --size WxH            draw the screen at W x H pixels, as a window of that size shows it
                        (default 800x600; at most 3840x2160 is drawn, as in a window)
  --sound-device        play through the sound device (SDL_AUDIODRIVER chooses it), one
                        frame per 1000/30 ms of real time, to hear or record what a player hears

  With both --frames and --seconds the run stops at whichever comes first. With neither,
  a run with a script stops one frame after the frame in which its last line ran, and a run
  without a script plays 1 frame. The game may end the run earlier (the exit offer, the
  device's back key left to its default).

Script lines (MS: milliseconds of game time; X Y: stage coordinates):
  at MS click X Y       move there, press and release
  at MS press [X Y]     press (at the pointer when X Y are left out)
  at MS release [X Y]   release (likewise)
  at MS move X Y        move the pointer
  at MS key NAME        a key as the window gives it: back or escape (the device's back key),
                        menu or f1 (its menu key), space, enter, tab, backspace, delete,
                        left, up, right, down, f2-f12, a-z, 0-9; or code:N for any key code
  at MS deactivate | activate
  at MS resize W H      the window changes size (the stage stays 800x600; screenshots
                        after it are drawn at W x H)
  at MS click-on PATH   click the centre of a named object: the first shown object named by
                        the first segment (depth first, in display order), then named
                        children, e.g. Start.menu.tab0; the game may add prefixes (harbor:3)
  at MS screenshot FILE
  at MS dump FILE
  '#' starts a comment. Lines run in time order (equal times in file order), those due by a
  frame's clock before that frame. A malformed line stops the run before it starts (exit 2);
  a line that fails when it runs (a path naming nothing, a file not written) stops it (exit 3).
  Relative FILEs are relative to the current directory.

Exit status: 0 done, 1 failure (no display, output not written), 2 bad command line or
script, 3 a script line failed; or the code the game exits with.
)";

using Parsed = HostOptions::Parsed;

// About 31 years of game time: far beyond any run, and whole frames of it stay exact.
constexpr long long kMaxSeconds = 1000000000;
// The largest side a window system offers; the picture itself is drawn at most 3840x2160.
constexpr int kMaxSizeSide = 32767;

// One option: takes a value or not, and applies it (returning an error text, empty if fine).
struct OptionRule {
    // When true, parse() takes the text after '=' or else the next argument; when false, it
    // refuses a value attached with '='.
    bool takesValue;
    // Called once for each time the option appears, so a repeated option simply runs its rule
    // again. Options without a value get an empty text, which their rules ignore.
    std::function<std::string(HostOptions&, const std::string&)> apply;
};

// A whole number >= 0 into `out`; the error text otherwise. A number too large for its type
// says what the largest is.
template <class T>
std::string readWhole(const std::string& v, const char* option, const char* wanted, std::optional<T>& out) {
    auto n = parse::integer<T>(v);
    // Text that is a whole number and yet could not be read is too large for T: --seed
    // 18446744073709551616 is one past the top of uint64_t and gets this message. A leading minus
    // is left to the message below, since "at most" would mislead there.
    if (!n && parse::wholeNumberText(v) && v[0] != '-')
        return std::string(option) + " is at most " + parse::maxText<T>() + ", not " + parse::shown(v);
    // For an unsigned T the comparison with zero can't be true, so it matters only for signed
    // types such as those of --frames and --tick.
    if (!n || *n < T{}) return std::string(option) + " needs " + wanted + ", not " + parse::shown(v);
    // Written only once both checks have passed, so a refused value leaves the option as it was.
    out = *n;
    return {};
}

// Taking a pointer to the member lets all the plain flags share one body. A flag can only be
// turned on, so giving it twice changes nothing.
std::string setFlag(bool HostOptions::*field, HostOptions& o) {
    o.*field = true;
    return {};
}

const std::map<std::string, OptionRule>& optionRules() {
    // Built on the first call and shared afterwards. parse() compares an iterator from one call
    // with end() from another, which is valid only because both calls return this same map.
    static const std::map<std::string, OptionRule> table = {
        {"--help", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::help, o); }}},
        {"-h", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::help, o); }}},
        {"--headless", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::headless, o); }}},
        {"--windowed", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::windowed, o); }}},
        {"--keep-aspect", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::keepAspect, o); }}},
        {"--stretch", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::stretch, o); }}},
        {"--size", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // Only a lower-case 'x' separates the sides, so 800X600 ends in the error below.
             const auto x = v.find('x');
             // Both sides need the test for a missing 'x'. Without it, x + 1 would wrap round to
             // 0, both substr calls would give the whole text, and "800" would pass as 800x800.
             const auto w = x == std::string::npos ? std::nullopt : parse::integer<int>(v.substr(0, x));
             const auto h = x == std::string::npos ? std::nullopt : parse::integer<int>(v.substr(x + 1));
             // Both limits are themselves allowed: 1x32767 passes, 0x600 does not. The smaller
             // limit on what is drawn is not applied here, so 5000x3000 is accepted and stored as
             // given.
             if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSizeSide || *h > kMaxSizeSide)
                 return "--size needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSizeSide) + ", not " +
                        parse::shown(v);
             o.size = std::make_pair(*w, *h);
             return {};
         }}},
        {"--present", {true, [](HostOptions& o, const std::string& v) -> std::string {
             if (v == "auto") o.present = HostOptions::Present::Auto;
             else if (v == "gl") o.present = HostOptions::Present::Gl;
             else if (v == "surface") o.present = HostOptions::Present::Surface;
             else return "--present needs auto, gl or surface, not " + parse::shown(v);
             return {};
         }}},
        {"--debug", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::debug, o); }}},
        {"--sound-device", {false, [](HostOptions& o, const std::string&) { return setFlag(&HostOptions::soundDevice, o); }}},
        {"--frames", {true, [](HostOptions& o, const std::string& v) {
             // The target is an optional, so --frames 0 is a real request and differs from leaving
             // the option out.
             return readWhole(v, "--frames", "a whole number of frames >= 0", o.frames);
         }}},
        {"--seconds", {true, [](HostOptions& o, const std::string& v) -> std::string {
             auto s = parse::real(v);
             // Tested before the general check so that a number that is merely too large is told
             // the limit. Exactly 1000000000 still passes.
             if (s && *s > kMaxSeconds)
                 return "--seconds is at most " + std::to_string(kMaxSeconds) + ", not " + parse::shown(v);
             if (!s || *s < 0) return "--seconds needs a number of seconds >= 0, not " + parse::shown(v);
             // Kept as a fraction: 0.05 is stored as 0.05, with no rounding to whole frames at
             // this point.
             o.seconds = *s;
             return {};
         }}},
        {"--seed", {true, [](HostOptions& o, const std::string& v) {
             return readWhole(v, "--seed", "a whole number >= 0", o.seed);
         }}},
        {"--level", {true, [](HostOptions& o, const std::string& v) -> std::string {
             auto n = parse::integer<int>(v);
             // Both ends count: 0 and 26 are levels, -1 and 27 are refused. As 0 is a valid level,
             // only the optional being empty can mean that no level was asked for.
             if (!n || *n < 0 || *n > HostOptions::LAST_LEVEL)
                 return "--level needs a level number from 0 to " + std::to_string(HostOptions::LAST_LEVEL) +
                        ", not " + parse::shown(v);
             o.level = *n;
             return {};
         }}},
        {"--difficulty", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // The match is exact, so "Hard" is refused, and so is an empty text. That lets
             // checkCombination() take an empty difficulty to mean the option was not given.
             if (v != "easy" && v != "normal" && v != "hard") return "--difficulty needs easy, normal or hard, not " + parse::shown(v);
             o.difficulty = v;
             return {};
         }}},
        {"--bot", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // Only emptiness is checked; a name that no player has still passes this stage. Empty
             // is refused because an empty `bot` stands for no built-in player.
             if (v.empty()) return "--bot needs a player's name";
             o.bot = v;
             return {};
         }}},
        {"--script", {true, [](HostOptions& o, const std::string& v) { o.script = v; return std::string(); }}},
        {"--play-record", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // An empty `playRecord` means "not given" in checkCombination(), so a blank name let
             // through here would slip past the exclusions there.
             if (v.empty()) return "--play-record needs a file";
             o.playRecord = v;
             return {};
         }}},
        {"--dump", {true, [](HostOptions& o, const std::string& v) { o.dump = v; return std::string(); }}},
        {"--record", {true, [](HostOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--record needs a file name, not ''";
             o.record = v;
             return {};
         }}},
        {"--replay", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // An empty `replay` likewise counts as no replay at all: with --tick 5 beside it, the
             // complaint would be that --tick needs --replay.
             if (v.empty()) return "--replay needs a file name, not ''";
             o.replay = v;
             return {};
         }}},
        {"--tick", {true, [](HostOptions& o, const std::string& v) {
             return readWhole(v, "--tick", "a whole number of ticks >= 0", o.tick);
         }}},
        {"--screenshot", {true, [](HostOptions& o, const std::string& v) { o.screenshot = v; return std::string(); }}},
        {"--data-dir", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // An empty name would quietly mean the default store, the one the player plays on.
             if (v.empty()) return "--data-dir needs a directory, not ''";
             o.dataDir = v;
             return {};
         }}},
        {"--settings", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // An empty text is also what `settings` holds when the option is left out, so the two
             // could not be told apart later.
             if (v.empty()) return "--settings needs a file, not ''";
             o.settings = v;
             return {};
         }}},
        {"--param", {true, [](HostOptions& o, const std::string& v) -> std::string {
             // The first '=' divides name from value, so a value may contain more of them:
             // lang=a=b gives the name "lang" and the value "a=b".
             auto eq = v.find('=');
             // A name is required but a value is not: "=x" is refused, while "lang=" sets "lang"
             // to an empty text.
             if (eq == std::string::npos || eq == 0) return "--param needs NAME=VALUE, not " + parse::shown(v);
             // Assigning through the index replaces an earlier entry of the same name, which is
             // how the last value wins.
             o.params[v.substr(0, eq)] = v.substr(eq + 1);
             return {};
         }}},
    };
    return table;
}

// Options that only mean something without a window, and options that mean nothing with none.
std::string checkCombination(const HostOptions& o) {
    // The checks down to the --headless branch hold with and without a window. They run in order
    // and the first that fails is the one reported. `!o.level` asks whether a level was given, so
    // --level 0 satisfies it.
    if (!o.difficulty.empty() && !o.level) return "--difficulty needs --level";
    if (o.tick && o.replay.empty()) return "--tick needs --replay";
    // --difficulty needs no line of its own in this block: without --level it was refused above,
    // and with --level it is refused here.
    if (!o.replay.empty()) {
        // A replay is the record's inputs alone: nothing else may play into its battle.
        if (o.level) return "--replay and --level exclude each other";
        if (!o.bot.empty()) return "--replay and --bot exclude each other";
        if (!o.script.empty()) return "--replay and --script exclude each other";
        // This settles the pair for both options, so the --play-record block below does not test
        // --replay again.
        if (!o.playRecord.empty()) return "--replay and --play-record exclude each other";
    }
    if (o.stretch && o.keepAspect) return "--stretch and --keep-aspect exclude each other";
    if (!o.playRecord.empty()) {
        // The record says which battle, and holds every input it had.
        if (o.level) return "--play-record and --level exclude each other";
        if (!o.bot.empty()) return "--play-record and --bot exclude each other";
    }
    // Returns in every case, so the lines after this block are reached only by a run with a
    // window. --stretch and --keep-aspect are accepted in both kinds of run.
    if (o.headless) {
        if (o.windowed) return "--windowed and --headless exclude each other";
        // Compares with the default, so an explicit --present auto goes through with --headless.
        if (o.present != HostOptions::Present::Auto) return "--present needs a window, not --headless";
        return {};
    }
    // From here on, options that work only without a window are refused instead of being silently
    // ignored. A new headless-only option needs its own line here.
    if (o.soundDevice) return "--sound-device needs --headless (a window always plays through the device)";
    if (o.size) return "--size needs --headless (a window takes the size it is given)";
    // Tests whether the option was given, not its number: --frames 0 in a window is refused too.
    if (o.frames) return "--frames needs --headless";
    if (o.seconds) return "--seconds needs --headless";
    if (!o.script.empty()) return "--script needs --headless";
    if (!o.playRecord.empty()) return "--play-record needs --headless";
    if (!o.screenshot.empty()) return "--screenshot needs --headless";
    return {};
}

} // namespace

std::string HostOptions::usage() { return kUsage; }

Parsed HostOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name. With argc 0 or 1 the list stays empty and
    // the defaults result.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

Parsed HostOptions::parse(const std::vector<std::string>& args) {
    Parsed out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // rfind with position 0 is a "starts with" test. Only names with two dashes are split, at
        // the first '=': --param=lang=en becomes "--param" and "lang=en", while -h=1 stays whole
        // and is then unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the next line cuts the name short.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Names must match in full and in case; abbreviations are not recognised.
        auto rule = optionRules().find(name);
        if (rule == optionRules().end()) {
            // No option-free arguments exist, so anything without a leading dash is an error as
            // well, only worded differently.
            out.error = name.rfind("-", 0) == 0 ? "unknown option " + parse::shown(name)
                                                 : "unexpected argument " + parse::shown(name);
            return out;
        }
        // Looks at whether a value is present, not at its text, so "--debug=" is refused like
        // "--debug=1".
        if (!rule->second.takesValue && value) {
            out.error = name + " takes no value";
            return out;
        }
        // "--dump=" already has a value, an empty one, so it does not swallow the next argument.
        if (rule->second.takesValue && !value) {
            if (i + 1 >= args.size()) {
                out.error = name + " needs a value";
                return out;
            }
            // Takes the next argument whatever it looks like: "--seed -1" reaches the rule, which
            // can then explain the mistake, and "--dump --debug" names a file "--debug". Moving i
            // forward keeps the loop from reading the value as an option.
            value = args[++i];
        }
        // On an error, `options` keeps what earlier arguments set, so a caller must look at ok()
        // before using it.
        if (auto err = rule->second.apply(out.options, value.value_or("")); !err.empty()) {
            out.error = err;
            return out;
        }
    }
    // Reached only when every argument was read without error; what it skips is the check of
    // combinations. "--help --tick 5" gives the help, "--help --tick x" the error.
    if (out.options.help) return out; // --help wins over everything else on the line
    out.error = checkCombination(out.options);
    return out;
}

} // namespace platform
