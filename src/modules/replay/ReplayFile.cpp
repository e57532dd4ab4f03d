/*
 * Turns a battle's record into lines of text and back. compose() writes a header, one line per
 * input, an optional result and a closing count; parse() takes the same lines through Reader,
 * which stops at the first fault and describes it. Both directions take the shape of an input line
 * from the table in kinds(), so a change there alters writing and reading together and can make
 * existing files unreadable. load() puts a size-limited file read in front of the parse.
 */
#include "modules/replay/ReplayFile.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/RegularFile.hpp"
#include "platform/host/ParseNumber.hpp"

namespace velmora {

namespace parse = platform::parse;
using platform::InputEvent;

namespace {

// The level select's tabs, easy to hard, and the extra casts each gives.
constexpr const char* kDifficulties[] = {"easy", "normal", "hard"};
// Paired by position with kDifficulties: "easy" gives 2 and "hard" gives 0, so neither array may
// be reordered alone. compose() takes its word from BattleRecord::difficultyName, which has to
// agree with this pairing for a file to read back the same.
constexpr int32_t kHardness[] = {2, 1, 0};
// Pointer positions, in stage pixels, well off the stage on every side (as scripts allow).
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxWindowSide = 1 << 16; // far beyond any screen
constexpr double kMaxWheel = 10000;
// The setter casts the key code to int, so the limit must not exceed what an int holds.
constexpr double kMaxKeyCode = std::numeric_limits<int32_t>::max();
constexpr std::size_t kMaxBuildLength = 128;

using Tokens = std::vector<std::string_view>;

// The tokens are views into the text being parsed, so whatever outlives the parse must be copied.
// A run of spaces and tabs is one separator, and a blank line gives no tokens.
Tokens split(std::string_view line) {
    Tokens out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string shown(std::string_view token) { return parse::shown(token); }

// Any finite real, in fixed or exponent form (the writer's shortest form may use either).
std::optional<double> real(std::string_view s) {
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it can't use and also accepts "inf" and "nan":
    // "12px" fails on the end pointer, "nan" on the finite check.
    if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so a
// pointer position survives the round trip exactly.
std::string numberText(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A range's end as a message shows it: plain digits.
std::string rangeText(double v) { return std::to_string(static_cast<long long>(v)); }

// Walks the text a line at a time, counting lines and skipping blank ones.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next non-blank line's tokens, or none at the end of the text.
    std::optional<Tokens> next() {
        while (!done_) {
            const std::size_t end = text_.find('\n', pos_);
            std::string_view line = text_.substr(pos_, end == std::string_view::npos ? text_.size() - pos_ : end - pos_);
            // A last line without a newline is still split and returned; done_ only ends the walk
            // on the following call.
            if (end == std::string_view::npos) done_ = true;
            else pos_ = end + 1;
            // Counted before blank lines are skipped, so a message names the line an editor would
            // show.
            ++number_;
            // split() doesn't treat '\r' as a blank, so with Windows line ends it would stick to
            // the last token and spoil a number.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            Tokens t = split(line);
            if (!t.empty()) return t;
        }
        return std::nullopt;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool done_ = false;
    int number_ = 0;
};

// Reads one file; the first fault ends it.
class Reader {
public:
    Reader(std::string_view text, const std::string& build) : lines_(text), build_(build) {}

    ReplayFile::Read run() {
        ReplayFile::Read out;
        // Filled step by step, but handed out only if the whole file passes; after a fault the
        // partial contents are dropped.
        ReplayFile::Contents c;
        if (!header(c) || !body(c)) {
            out.error = error_;
            out.otherBuild = otherBuild_;
            return out;
        }
        out.contents = std::move(c);
        return out;
    }

private:
    // Returns false so that a check can report and leave in one statement. The line named is the
    // last one read, so call it before reading further.
    bool fail(const std::string& what) {
        error_ = "line " + std::to_string(lines_.number()) + ": " + what;
        return false;
    }
    // For faults that no single line explains, such as a text that ends early.
    bool failWhole(const std::string& what) {
        error_ = what;
        return false;
    }

    // The next line, which must start with `keyword` and hold `arity` values after it.
    bool expect(const char* keyword, std::size_t arity, const char* shape, Tokens& t) {
        auto line = lines_.next();
        if (!line) return failWhole(std::string("it ends before its '") + keyword + "' line (it was cut short)");
        t = std::move(*line);
        // The first token exists, since Lines skips lines that have none.
        if (t[0] != keyword) return fail(std::string("expected '") + shape + "', got " + shown(t[0]));
        // The arity leaves out the keyword: "level 12" has arity 1 and two tokens.
        if (t.size() != arity + 1) return fail(std::string("expected '") + shape + "'");
        return true;
    }

    // The range is checked on the long long before the cast, so the limits passed in must fit T;
    // otherwise a large value would be cut silently.
    template <class T>
    bool whole(std::string_view token, long long min, long long max, const char* what, T& out) {
        auto n = parse::integer<long long>(token);
        if (!n || *n < min || *n > max)
            return fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not " + shown(token));
        out = static_cast<T>(*n);
        return true;
    }

    // The lines come in a fixed order. The tick count has to be known before body() runs, because
    // each input's tick is checked against it.
    bool header(ReplayFile::Contents& c) {
        auto first = lines_.next();
        if (!first) return failWhole("it is empty, not a replay");
        const Tokens& t = *first;
        // Tested before the token count, so that some other kind of file is told it is no replay
        // rather than that its first line is malformed.
        if (t[0] != ReplayFile::MAGIC) return fail("not a Velmora replay (it starts with " + shown(t[0]) + ")");
        if (t.size() != 2) return fail(std::string("expected '") + ReplayFile::MAGIC + " VERSION'");
        auto version = parse::integer<int>(t[1]);
        if (!version || *version < 1) return fail("bad format version " + shown(t[1]));
        // Refused before any later line is read, so that another format isn't interpreted by this
        // one's rules.
        if (*version != ReplayFile::VERSION)
            return fail("format version " + std::to_string(*version) + " is not the one this build reads (" +
                        std::to_string(ReplayFile::VERSION) + ")");
        Tokens b;
        if (!expect("build", 1, "build ID", b)) return false;
        if (!readBuild(b[1], c)) return false;
        Tokens l;
        if (!expect("level", 1, "level N", l) || !whole(l[1], 0, ReplayFile::LAST_LEVEL, "the level", c.record.level))
            return false;
        Tokens d;
        if (!expect("difficulty", 1, "difficulty easy|normal|hard", d) || !difficulty(d[1], c)) return false;
        Tokens s;
        if (!expect("seed", 1, "seed N", s)) return false;
        // Checked here because whole() works in long long while the seed is unsigned 64-bit.
        // SEED_LIMIT itself is already out of range.
        auto seed = parse::integer<uint64_t>(s[1]);
        if (!seed || *seed >= BattleRecord::SEED_LIMIT)
            return fail("the seed must be a whole number from 0 to " + std::to_string(BattleRecord::SEED_LIMIT - 1) +
                        ", not " + shown(s[1]));
        c.record.seed = *seed;
        Tokens k;
        return expect("ticks", 1, "ticks N", k) && whole(k[1], 0, BattleRecord::MAX_TICKS, "the tick count", c.record.ticks);
    }

    bool readBuild(std::string_view token, ReplayFile::Contents& c) {
        if (token.size() > kMaxBuildLength) return fail("the build is longer than " + std::to_string(kMaxBuildLength) + " characters");
        for (char ch : token)
            if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'))) return fail("bad build " + shown(token));
        c.build = std::string(token);
        if (c.build == build_) return true;
        // Lets the caller tell a well-formed build that differs from a damaged file; the contents
        // are withheld either way.
        otherBuild_ = true;
        return failWhole("it was made by another build of the game (" + c.build.substr(0, 12) + ", this is " +
                         (build_.empty() ? std::string("one without a build id") : build_.substr(0, 12)) + ")");
    }

    bool difficulty(std::string_view token, ReplayFile::Contents& c) {
        for (int tab = 0; tab < 3; ++tab)
            if (token == kDifficulties[tab]) {
                c.record.hardness = kHardness[tab];
                return true;
            }
        return fail("the difficulty must be easy, normal or hard, not " + shown(token));
    }

    bool body(ReplayFile::Contents& c) {
        long long lastTick = 0;
        for (;;) {
            auto line = lines_.next();
            if (!line) return failWhole("it ends before its 'end' line (it was cut short)");
            const Tokens& t = *line;
            if (t[0] == "end") return end(t, c);
            if (t[0] == "result") {
                if (!outcome(t, c)) return false;
                continue;
            }
            // A result may stand only between the last input and the 'end' line.
            if (c.outcome) return fail("no input may follow the result");
            // Tested before the push, so exactly MAX_INPUTS inputs are still accepted and the list
            // can't grow beyond that.
            if (c.record.inputs.size() >= BattleRecord::MAX_INPUTS)
                return fail("more than " + std::to_string(BattleRecord::MAX_INPUTS) + " inputs");
            platform::TickInput input;
            if (!inputLine(t, lastTick, c.record.ticks, input)) return false;
            lastTick = input.tick;
            c.record.inputs.push_back(input);
        }
    }

    bool inputLine(const Tokens& t, long long lastTick, long long ticks, platform::TickInput& input) {
        auto tick = parse::integer<long long>(t[0]);
        if (!tick) return fail("expected 'TICK KIND ...', 'result ...' or 'end N', got " + shown(t[0]));
        if (*tick < 0) return fail("a tick is a whole number >= 0, not " + shown(t[0]));
        // Equal ticks are allowed, and inputs of one tick keep their order in the file: 5, 5, 9
        // passes, while 5, 9, 7 fails at 7.
        if (*tick < lastTick) return fail("tick " + std::string(t[0]) + " comes after tick " + std::to_string(lastTick));
        // The count itself is still accepted: with "ticks 10", an input at tick 10 passes and one
        // at 11 doesn't.
        if (*tick > ticks) return fail("tick " + std::string(t[0]) + " is past the record's " + std::to_string(ticks) + " ticks");
        input.tick = *tick;
        if (t.size() < 2) return fail("missing the kind of input after the tick");
        const ReplayFile::Kind* kind = ReplayFile::kindNamed(t[1]);
        if (!kind) return fail("unknown kind of input " + shown(t[1]));
        const char* name = InputEvent::kindName(kind->kind);
        input.event = InputEvent{};
        input.event.kind = kind->kind;
        const std::size_t arity = kind->numbers.size();
        // The tick and the kind come before the numbers, so a pointer move with x, y and modifiers
        // has five tokens.
        if (t.size() != arity + 2)
            return fail(std::string("'") + name + "' takes " + std::to_string(arity) + " number(s), not " +
                        std::to_string(t.size() - 2));
        for (std::size_t i = 0; i < arity; ++i) {
            const ReplayFile::Number& wanted = kind->numbers[i];
            const std::string_view token = t[i + 2];
            std::optional<double> v;
            // Whole values go through the integer parse, so "1.0" is refused for a button. The
            // double then holds them exactly within the ranges the table allows.
            if (!wanted.whole) v = real(token);
            else if (auto n = parse::integer<long long>(token)) v = static_cast<double>(*n);
            if (!v || *v < wanted.min || *v > wanted.max)
                return fail(std::string("'") + name + "' needs its " + wanted.name +
                            (wanted.whole ? " as a whole number" : " as a number") + " from " + rangeText(wanted.min) +
                            " to " + rangeText(wanted.max) + ", not " + shown(token));
            // Some setters cast to int, so this must stay after the range check.
            wanted.set(input.event, *v);
        }
        return true;
    }

    bool outcome(const Tokens& t, ReplayFile::Contents& c) {
        if (c.outcome) return fail("a second result");
        if (t.size() != 6) return fail("expected 'result win|loss KILLS LOSSES SECONDS SCORE'");
        ReplayFile::Outcome o;
        if (t[1] == "win") o.won = true;
        else if (t[1] != "loss") return fail("the result must be win or loss, not " + shown(t[1]));
        const long long max = ReplayFile::MAX_COUNT;
        if (!whole(t[2], 0, max, "the kills", o.kills) || !whole(t[3], 0, max, "the losses", o.losses) ||
            !whole(t[4], 0, max, "the seconds", o.seconds) || !whole(t[5], 0, max, "the score", o.score))
            return false;
        // Set only once all the values have passed. From here on its presence makes body() refuse
        // further inputs and a second result.
        c.outcome = o;
        return true;
    }

    bool end(const Tokens& t, const ReplayFile::Contents& c) {
        if (t.size() != 2) return fail("expected 'end N'");
        auto n = parse::integer<long long>(t[1]);
        // A negative count must go here, before the cast below would turn it into a huge unsigned
        // one.
        if (!n || *n < 0) return fail("bad input count " + shown(t[1]));
        // Catches lines lost from the middle of a file: "end 3" after two inputs is refused.
        if (static_cast<std::size_t>(*n) != c.record.inputs.size())
            return fail("it says it holds " + std::to_string(*n) + " inputs but holds " +
                        std::to_string(c.record.inputs.size()));
        // Blank lines after 'end' still pass, since Lines skips them.
        if (lines_.next()) return fail("nothing may follow the 'end' line");
        return true;
    }

    Lines lines_;
    // A reference, so the string passed in has to outlive the Reader.
    const std::string& build_;
    std::string error_;
    bool otherBuild_ = false;
};

} // namespace

// One row per kind of input. The order of the numbers in a row is their order on the line, so
// swapping two changes the format. Each number brings its range for the reader, its getter for
// compose() and its setter for the parse.
const std::vector<ReplayFile::Kind>& ReplayFile::kinds() {
    using K = InputEvent::Kind;
    // Pointer positions in stage pixels; a button 0 primary, 1 middle, 2 secondary; modifiers
    // the held keys as bits (shift 1, control 2, alt 4, meta 8); a wheel's lines scrolled.
    static const Number x{"x", false, -kMaxCoordinate, kMaxCoordinate, [](const InputEvent& e) { return e.x; },
                          [](InputEvent& e, double v) { e.x = v; }};
    static const Number y{"y", false, -kMaxCoordinate, kMaxCoordinate, [](const InputEvent& e) { return e.y; },
                          [](InputEvent& e, double v) { e.y = v; }};
    static const Number button{"button", true, InputEvent::Primary, InputEvent::Secondary,
                               [](const InputEvent& e) { return double(e.button); },
                               [](InputEvent& e, double v) { e.button = int(v); }};
    // The upper end is all four bits together, 1 + 2 + 4 + 8 = 15, so every combination of held
    // keys lies in range.
    static const Number modifiers{"modifiers", true, 0,
                                  InputEvent::Shift | InputEvent::Control | InputEvent::Alt | InputEvent::Meta,
                                  [](const InputEvent& e) { return double(e.modifiers); },
                                  [](InputEvent& e, double v) { e.modifiers = int(v); }};
    static const Number delta{"deltaY", false, -kMaxWheel, kMaxWheel, [](const InputEvent& e) { return e.deltaY; },
                              [](InputEvent& e, double v) { e.deltaY = v; }};
    static const Number key{"keyCode", true, 0, kMaxKeyCode, [](const InputEvent& e) { return double(e.keyCode); },
                            [](InputEvent& e, double v) { e.keyCode = int(v); }};
    static const Number width{"width", true, 1, kMaxWindowSide, [](const InputEvent& e) { return double(e.width); },
                              [](InputEvent& e, double v) { e.width = int(v); }};
    static const Number height{"height", true, 1, kMaxWindowSide, [](const InputEvent& e) { return double(e.height); },
                               [](InputEvent& e, double v) { e.height = int(v); }};
    static const std::vector<Kind> table = {
        {K::PointerDown, {x, y, button, modifiers}},
        {K::PointerMove, {x, y, modifiers}},
        {K::PointerUp, {x, y, button, modifiers}},
        {K::Wheel, {x, y, delta, modifiers}},
        {K::KeyDown, {key, modifiers}},
        {K::KeyUp, {key, modifiers}},
        {K::Activate, {}},
        {K::Deactivate, {}},
        {K::Resize, {width, height}},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid after the call; null means the name
// is unknown.
const ReplayFile::Kind* ReplayFile::kindNamed(std::string_view name) {
    for (const Kind& k : kinds())
        if (name == InputEvent::kindName(k.kind)) return &k;
    return nullptr;
}

const ReplayFile::Kind& ReplayFile::kindOf(InputEvent::Kind kind) {
    for (const Kind& k : kinds())
        if (k.kind == kind) return k;
    // A new kind of input needs its own row: without one, compose() would write it with the first
    // row's numbers, and the reader would refuse its name.
    return kinds().front();
}

// Checks nothing itself: ticks out of order, or beyond the record's count, would be written as
// they stand and then refused by parse().
std::string ReplayFile::compose(const Contents& c) {
    const BattleRecord& r = c.record;
    std::string out;
    // Only an estimate to spare reallocations, 2928 bytes for 100 inputs; longer text still fits,
    // as the string grows.
    out.reserve(128 + r.inputs.size() * 28);
    out += std::string(MAGIC) + " " + std::to_string(VERSION) + "\n";
    out += "build " + c.build + "\n";
    // Written counting from 0, as the reader expects, unlike the number shown on the screens.
    out += "level " + std::to_string(r.level) + "\n";
    out += std::string("difficulty ") + BattleRecord::difficultyName(r.hardness) + "\n";
    out += "seed " + std::to_string(r.seed) + "\n";
    out += "ticks " + std::to_string(r.ticks) + "\n";
    for (const platform::TickInput& in : r.inputs) {
        out += std::to_string(in.tick);
        out += ' ';
        out += InputEvent::kindName(in.event.kind);
        for (const Number& n : kindOf(in.event.kind).numbers) {
            out += ' ';
            out += numberText(n.get(in.event));
        }
        out += '\n';
    }
    if (c.outcome) {
        const Outcome& o = *c.outcome;
        out += std::string("result ") + (o.won ? "win" : "loss") + " " + std::to_string(o.kills) + " " +
               std::to_string(o.losses) + " " + std::to_string(o.seconds) + " " + std::to_string(o.score) + "\n";
    }
    // Always the last line, even with no inputs ("end 0"), because the reader takes its absence as
    // a file cut short.
    out += "end " + std::to_string(r.inputs.size()) + "\n";
    return out;
}

// The result holds copies and numbers, no views, so the text may be released once this returns.
ReplayFile::Read ReplayFile::parse(std::string_view text, const std::string& build) { return Reader(text, build).run(); }

ReplayFile::Read ReplayFile::load(const std::string& path, const std::string& build) {
    std::string why;
    auto text = platform::RegularFile::read(path, MAX_BYTES, why);
    if (!text) {
        Read out;
        // A failed read comes back through the same field as a parse fault, so callers have one
        // place to look.
        out.error = why;
        return out;
    }
    return parse(*text, build);
}

} // namespace velmora
