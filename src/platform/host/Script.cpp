/*
 * Turns the text of a headless script into timed commands, collecting error messages instead of
 * stopping at the first bad line. Script::parse cuts the text into lines, tokens() splits a line
 * into words, and parseLine() reads "at MS VERB" and looks the verb up in the verbs() table, whose
 * parser checks the remaining words and fills the ScriptCommand. An empty string from a parser
 * means success; other text becomes a Problem and the half-filled command is dropped. The
 * surviving commands are sorted by time last, which ScriptRunner and lastMs() both rely on.
 */
#include "platform/host/Script.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/RegularFile.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/host/KeyNames.hpp"
#include "platform/host/ParseNumber.hpp"

namespace platform {

namespace {

using Verb = ScriptCommand::Verb;

// A thousand years of game time; keeps frame arithmetic on script times far from overflow.
constexpr long long kMaxMs = 1000LL * 3600 * 24 * 365 * 1000;
// Pointer positions, in stage pixels, well off the stage on every side.
constexpr double kMaxCoordinate = 100000;
// The limit for width and height alike; windowSide() checks it in long long, before the value is
// narrowed to int.
constexpr int kMaxWindowSide = 100000;
// A file name or a path of named objects: as long as the longest path the system takes.
constexpr size_t kMaxArgument = 4096;
// A script is a page of text; a file beyond this is not one.
constexpr size_t kMaxScriptBytes = 4u << 20;
// The problems kept for one script: a screenful, then a count of the rest.
constexpr size_t kMaxProblemsShown = 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
using Args = std::vector<std::string>;

// Splits on blanks; a token that starts with '#' comments out the rest of the line.
Args tokens(std::string_view line) {
    Args out;
    // Splitting on whitespace with no quoting means a file name or object path in a script can't
    // contain a blank.
    std::istringstream in{std::string(line)};
    std::string t;
    while (in >> t) {
        // Extraction yields no empty token, so t[0] exists. Only a leading '#' counts: "a#b" stays
        // one argument.
        if (t[0] == '#') break;
        out.push_back(t);
    }
    return out;
}

// Each verb reads its own arguments into the command; an error text when they don't fit.
using ArgParser = std::function<std::string(const Args&, ScriptCommand&)>;

// Empty when exactly n arguments came; `shape` is the usage text and appears only in the message.
std::string count(const Args& a, size_t n, const char* shape) {
    if (a.size() == n) return {};
    return std::string(a.size() < n ? "missing arguments" : "too many arguments") + ", expected " + shape;
}

// Writes to the command only after both numbers have passed, so a refused point leaves it
// untouched.
std::string point(const Args& a, ScriptCommand& c, const char* shape) {
    if (auto err = count(a, 2, shape); !err.empty()) return err;
    auto x = parse::real(a[0]), y = parse::real(a[1]);
    if (!x) return "bad number " + parse::shown(a[0]);
    if (!y) return "bad number " + parse::shown(a[1]);
    // The limit itself is allowed. A huge number such as 1e999 also ends here, not as a bad
    // number, because parse::real turns it into the largest double.
    if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
        return "a position is at most " + std::to_string(static_cast<int>(kMaxCoordinate)) +
               " pixels off the stage, not " + parse::shown(a[0]) + " " + parse::shown(a[1]);
    c.x = *x;
    c.y = *y;
    // Tells ScriptRunner to use x and y; without it the runner takes the pointer's current
    // position.
    c.hasPoint = true;
    return {};
}

// The returned parser keeps the pointer `shape`, not a copy of the text, so the text must live as
// long as the parser; the string literals in verbs() do.
ArgParser pointArgs(const char* shape) {
    return [shape](const Args& a, ScriptCommand& c) { return point(a, c, shape); };
}

ArgParser noArgs(const char* shape) {
    return [shape](const Args& a, ScriptCommand&) { return count(a, 0, shape); };
}

ArgParser oneArg(const char* shape) {
    return [shape](const Args& a, ScriptCommand& c) {
        if (auto err = count(a, 1, shape); !err.empty()) return err;
        if (a[0].size() > kMaxArgument)
            return "the argument " + parse::shown(a[0]) + " is longer than the limit of " +
                   std::to_string(kMaxArgument) + " characters";
        c.argument = a[0];
        // Spelled out because the lambda's return type is deduced: `return {}` would give the
        // compiler nothing to deduce from.
        return std::string();
    };
}

// A key by its name (`space`, `p`, `1`, `back`, ...) or by its code (`code:65`).
std::string keyArgs(const Args& a, ScriptCommand& c) {
    if (auto err = count(a, 1, "key NAME|code:N"); !err.empty()) return err;
    const std::string& key = a[0];
    constexpr std::string_view kCodePrefix = "code:";
    // The prefix is matched case-sensitively, and a key shorter than it simply compares unequal.
    if (key.compare(0, kCodePrefix.size(), kCodePrefix) == 0) {
        const std::string number = key.substr(kCodePrefix.size());
        if (auto code = parse::integer<int>(number); code && *code >= 0) {
            c.keyCode = *code;
            return {};
        }
        // Separates a number too large for int from text that is no number: "code:99999999999" is
        // over the limit, while "code:-5", "code:x" and a bare "code:" fall through to the
        // bad-code message.
        if (!number.empty() && parse::wholeNumberText(number) && number[0] != '-')
            return "key code " + parse::shown(number) + " is over the limit of " + parse::maxText<int>();
        return "bad key code " + parse::shown(number) + ", expected whole number >= 0";
    }
    if (auto code = KeyNames::codeOf(key)) {
        c.keyCode = *code;
        return {};
    }
    return "unknown key " + parse::shown(key) + ", expected a name (back, menu, space, p, 1, f2, ...) or code:N";
}

// A checked window side; `value` means something only while `error` is empty.
struct Side {
    int value = 0;
    std::string error;
};

Side windowSide(const std::string& text, const char* which) {
    auto n = parse::integer<long long>(text);
    // Reading as long long lets 3000000000 be compared with the limit; digits too long even for
    // that fail to parse but are still recognised as a whole number. So both are reported as over
    // the limit, while 0, -5 and "abc" are reported as bad.
    const bool tooLarge = (n && *n > kMaxWindowSide) || (!n && parse::wholeNumberText(text) && text[0] != '-');
    if (tooLarge)
        return {0, std::string("window ") + which + " " + parse::shown(text) + " is over the limit of " +
                       std::to_string(kMaxWindowSide)};
    if (!n || *n < 1) return {0, std::string("bad window ") + which + " " + parse::shown(text)};
    return {static_cast<int>(*n), {}};
}

std::string resizeArgs(const Args& a, ScriptCommand& c) {
    if (auto err = count(a, 2, "resize W H"); !err.empty()) return err;
    auto w = windowSide(a[0], "width");
    if (!w.error.empty()) return w.error;
    auto h = windowSide(a[1], "height");
    if (!h.error.empty()) return h.error;
    // Stored only once both sides are valid, so a command doesn't end up with a width and no
    // height.
    c.width = w.value;
    c.height = h.value;
    return {};
}

// --- the mouse's buttons and wheel, and the modifier keys ---

constexpr int kMaxWheelNotches = 100;

// Looked up by exact spelling, so "Shift" is unknown here, unlike key names, which ignore case.
// The map is built on first use and lives on, so iterators from separate calls can be compared.
const std::map<std::string, Modifier>& modifierNames() {
    static const std::map<std::string, Modifier> names = {
        {"shift", Modifier::Shift}, {"ctrl", Modifier::Ctrl}, {"alt", Modifier::Alt}};
    return names;
}

const std::map<std::string, MouseButton>& buttonNames() {
    static const std::map<std::string, MouseButton> names = {
        {"left", MouseButton::Left}, {"right", MouseButton::Right}, {"middle", MouseButton::Middle}};
    return names;
}

// The words after a pointer line's point: at most one button, and modifier keys held.
std::string pointerWords(const Args& words, ScriptCommand& c) {
    // Needed because c.button already starts as Left: the field alone can't tell a named "left"
    // from no button. "left right" is refused at "right", and so is a repeated "left".
    bool buttonNamed = false;
    for (const auto& w : words) {
        if (auto m = modifierNames().find(w); m != modifierNames().end()) {
            c.held.set(m->second, true);
        } else if (auto b = buttonNames().find(w); b != buttonNames().end()) {
            if (buttonNamed) return "more than one button in " + parse::shown(w);
            buttonNamed = true;
            c.button = b->second;
        } else {
            return "unknown word " + parse::shown(w) + ", expected left, right, middle, shift, ctrl or alt";
        }
    }
    return {};
}

// "X Y WORDS...": the point is left out only where `pointOptional` (press, release).
ArgParser pointerArgs(const char* shape, bool pointOptional) {
    return [shape, pointOptional](const Args& a, ScriptCommand& c) {
        // Counts the leading numbers to decide where the words begin. "press shift" has none and
        // acts at the pointer; "click right" has none either, but its point is required, so it
        // reports missing arguments; "click 10 right" reports 'right' as a bad number; "click 10
        // 20 30" has three and reports too many.
        size_t numbers = 0;
        while (numbers < a.size() && parse::real(a[numbers])) ++numbers;
        if (numbers == 0 && pointOptional) return pointerWords(a, c);
        if (numbers > 2) return point(a, c, shape); // too many
        // Fewer than two numbers: the point's own message (a bad number, or missing ones).
        const size_t pointTokens = std::min<size_t>(a.size(), 2);
        if (auto err = point(Args(a.begin(), a.begin() + static_cast<long>(pointTokens)), c, shape); !err.empty())
            return err;
        // Reached only when point() accepted exactly two tokens, so begin() + 2 is within the
        // list.
        return pointerWords(Args(a.begin() + 2, a.end()), c);
    };
}

// "PATH WORDS...".
std::string clickOnArgs(const Args& a, ScriptCommand& c) {
    if (a.empty()) return "missing arguments, expected click-on PATH [right|middle] [shift] [ctrl] [alt]";
    // Handing over just the first token makes the count check pass, leaving the length check and
    // the storing of the path. hasPoint stays false, since the position is worked out from the
    // object when the line runs.
    if (auto err = oneArg("click-on PATH")(Args{a[0]}, c); !err.empty()) return err;
    return pointerWords(Args(a.begin() + 1, a.end()), c);
}

std::string wheelArgs(const Args& a, ScriptCommand& c) {
    if (auto err = count(a, 1, "wheel NOTCHES"); !err.empty()) return err;
    auto n = parse::integer<int>(a[0]);
    if (!n || *n == 0 || std::abs(*n) > kMaxWheelNotches)
        return "bad wheel turn " + parse::shown(a[0]) + ", expected a whole number of notches from -" +
               std::to_string(kMaxWheelNotches) + " to " + std::to_string(kMaxWheelNotches) + ", not 0";
    c.notches = *n;
    return {};
}

ArgParser modifierArgs(const char* shape) {
    return [shape](const Args& a, ScriptCommand& c) {
        if (auto err = count(a, 1, shape); !err.empty()) return err;
        auto m = modifierNames().find(a[0]);
        if (m == modifierNames().end()) return "unknown modifier key " + parse::shown(a[0]) + ", expected shift, ctrl or alt";
        // Goes into `modifier`, not `held`: the runner keeps this key down over later lines, while
        // `held` applies to one line.
        c.modifier = m->second;
        return std::string();
    };
}

// Maps a verb's spelling to its enum value and argument parser. A new verb needs an entry here and
// a case in ScriptRunner::execute.
const std::map<std::string, std::pair<Verb, ArgParser>>& verbs() {
    static const std::map<std::string, std::pair<Verb, ArgParser>> table = {
        {"click", {Verb::Click, pointerArgs("click X Y [right|middle] [shift] [ctrl] [alt]", false)}},
        {"press", {Verb::Press, pointerArgs("press [X Y] [right|middle] [shift] [ctrl] [alt]", true)}},
        {"release", {Verb::Release, pointerArgs("release [X Y] [right|middle] [shift] [ctrl] [alt]", true)}},
        {"move", {Verb::Move, pointArgs("move X Y")}},
        {"key", {Verb::Key, keyArgs}},
        {"deactivate", {Verb::Deactivate, noArgs("deactivate")}},
        {"activate", {Verb::Activate, noArgs("activate")}},
        {"resize", {Verb::Resize, resizeArgs}},
        {"click-on", {Verb::ClickOn, clickOnArgs}},
        {"screenshot", {Verb::Screenshot, oneArg("screenshot FILE")}},
        {"dump", {Verb::Dump, oneArg("dump FILE")}},
        {"wheel", {Verb::Wheel, wheelArgs}},
        {"keydown", {Verb::KeyDown, modifierArgs("keydown shift|ctrl|alt")}},
        {"keyup", {Verb::KeyUp, modifierArgs("keyup shift|ctrl|alt")}},
    };
    return table;
}

// One non-blank, non-comment line: "at MS VERB ARGS...".
std::string parseLine(const Args& t, ScriptCommand& c) {
    // The caller must pass at least one token; parse() skips blank and comment lines first.
    if (t[0] != "at") return "expected 'at MS VERB ...', got " + parse::shown(t[0]);
    if (t.size() < 2) return "missing time after 'at'";
    auto ms = parse::integer<long long>(t[1]);
    if ((ms && *ms > kMaxMs) || (!ms && parse::wholeNumberText(t[1]) && t[1][0] != '-'))
        return "time " + parse::shown(t[1]) + " is over the limit of " + std::to_string(kMaxMs) + " ms";
    if (!ms || *ms < 0) return "bad time " + parse::shown(t[1]) + ", expected whole milliseconds >= 0";
    c.atMs = *ms;
    if (t.size() < 3) return "missing command after the time";
    auto verb = verbs().find(t[2]);
    if (verb == verbs().end()) return "unknown command " + parse::shown(t[2]);
    c.verb = verb->second.first;
    // With nothing after the verb this passes an empty list, and the verb's own parser decides
    // whether that is an error.
    return verb->second.second(Args(t.begin() + 3, t.end()), c);
}

} // namespace

Script Script::parse(std::string_view text) {
    Script s;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    size_t unshown = 0;
    size_t pos = 0;
    // `<=` together with pos = end + 1 ends the loop after a last line without a newline: for
    // "a\nb" pos goes 0, 2, 4 and stops. A final newline only adds an empty line, which is
    // skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those in an
        // editor.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Args t = tokens(line);
        if (t.empty()) continue;
        ScriptCommand c;
        c.line = number;
        if (auto err = parseLine(t, c); !err.empty()) {
            if (s.problems_.size() < kMaxProblemsShown) s.problems_.push_back({number, err});
            else ++unshown;
            // Good lines are still collected after a bad one, so commands() can be filled while
            // ok() is false.
            continue;
        }
        s.commands_.push_back(std::move(c));
    }
    // With 25 bad lines the list holds 20 problems and then "and 5 more malformed line(s)".
    if (unshown > 0) s.problems_.push_back({0, "and " + std::to_string(unshown) + " more malformed line(s)"});
    // The runner stops at the first command that isn't due yet, so an earlier time further down
    // the file must move up. The sort is stable so that a press and release at the same time keep
    // their written order.
    std::stable_sort(s.commands_.begin(), s.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.atMs < b.atMs; });
    return s;
}

Script Script::load(const std::string& path) {
    std::string why;
    auto text = RegularFile::read(path, kMaxScriptBytes, why);
    if (!text) {
        // An unreadable file gives a script with no commands and one problem, so callers must
        // check ok(), not just empty().
        Script s;
        s.problems_.push_back({0, "cannot read the script: " + why});
        return s;
    }
    return parse(*text);
}

// The back is the latest time only because parse() sorted the commands.
long long Script::lastMs() const { return commands_.empty() ? 0 : commands_.back().atMs; }

} // namespace platform
