/*
 * Pins down the text form of a battle record: what compose() writes, parse() must read back equal,
 * and damaged text must either still read as a whole record or be refused with one line that says
 * what is wrong. The tests start from sample(), whose fixed layout of 16 lines ties it to the line
 * numbers in the table of refusals. Parsing is given the running build's ID, and a record of
 * another build is told apart from a damaged one. Loading from disk adds checks on the file
 * itself, its type and its size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "modules/replay/ReplayFile.hpp"

using platform::InputEvent;
using velmora::BattleRecord;
using velmora::ReplayFile;
using Kind = platform::InputEvent::Kind;
namespace fs = std::filesystem;

namespace {

const std::string kBuild = "0a1b2c3d4e5f";

ReplayFile::Contents sample() {
    ReplayFile::Contents c;
    c.build = kBuild;
    c.record.level = 12;
    c.record.hardness = 1;
    // The highest seed allowed, 9007199254740991 (2^53 - 1); one more is refused in the table
    // below.
    c.record.seed = BattleRecord::SEED_LIMIT - 1;
    c.record.ticks = 900;
    // Ticks may repeat but not go back, and none may pass record.ticks: the last input sits
    // exactly on tick 900. Adding or removing an entry shifts the line numbers that the refusal
    // table relies on.
    c.record.inputs = {
        {0, InputEvent::pointer(Kind::PointerMove, 231.5, 270)},
        {0, InputEvent::pointer(Kind::PointerDown, 231.5, 270)},
        // values whose shortest text is not plain, another button, modifiers held
        {3, InputEvent::pointer(Kind::PointerUp, 0.1, -1e-5, InputEvent::Secondary, InputEvent::Shift | InputEvent::Control)},
        {40, InputEvent::key(Kind::KeyDown, 27, InputEvent::Shift)},
        {41, InputEvent::focus(false)},
        {41, InputEvent::focus(true)},
        {500, InputEvent::resize(1024, 768)},
        {900, InputEvent::wheel(799.99999999999989, 1.0 / 3.0, -2.5)},
    };
    c.outcome = ReplayFile::Outcome{true, 32, 3, 125, 850};
    return c;
}

// The sample's text with line `n` (1-based) replaced by `with`.
std::string withLine(int n, const std::string& with) {
    std::string text = ReplayFile::compose(sample());
    std::size_t start = 0;
    // Each pass steps just behind a newline, so n = 1 stays at 0 and n = 3 passes two. The text
    // must have a line n, since a search without a hit would wrap round to 0.
    for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    // The old newline stays. The replacement may hold newlines of its own, which adds lines, and
    // an empty one leaves a blank line.
    return text.substr(0, start) + with + text.substr(end);
}

TEST(ReplayFile, ReadsBackExactlyWhatItWrote) {
    const auto c = sample();
    const auto read = ReplayFile::parse(ReplayFile::compose(c), kBuild);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.contents, c) << "every number, the reals too, comes back bit for bit";

    auto unfinished = c;
    unfinished.outcome.reset();
    unfinished.record.inputs.clear();
    unfinished.record.ticks = 0;
    const auto bare = ReplayFile::parse(ReplayFile::compose(unfinished), kBuild);
    ASSERT_TRUE(bare.ok()) << bare.error;
    EXPECT_EQ(*bare.contents, unfinished) << "a record with no input and no result yet";
}

TEST(ReplayFile, ToleratesBlankLinesAndWindowsLineEnds) {
    std::string text = ReplayFile::compose(sample());
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += "\r\n\n";
        else crlf += ch;
    }
    const auto read = ReplayFile::parse(crlf, kBuild);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.contents, sample());
}

struct Damage {
    int line;            // the line of the sample replaced (0: the whole text is `with`)
    std::string with;    // what stands there instead
    std::string says;    // a part of the one-line refusal
};

TEST(ReplayFile, RefusesADamagedFieldWithOneLineSayingWhere) {
    // The sample's lines: 1 magic, 2 build, 3 level, 4 difficulty, 5 seed, 6 ticks,
    // 7-14 the inputs, 15 result, 16 end.
    const Damage cases[] = {
        {0, "", "empty"},
        {0, "\x7f" "ELF\x01\x02", "not a Velmora replay"},
        {1, "velmora-script 1", "line 1: not a Velmora replay"},
        {1, "velmora-replay", "line 1: expected 'velmora-replay VERSION'"},
        {1, "velmora-replay 2", "line 1: format version 2"},
        {1, "velmora-replay one", "line 1: bad format version 'one'"},
        {2, "bild 0a1b", "line 2: expected 'build ID'"},
        {2, "build 0A1B/..", "line 2: bad build"},
        {2, "build " + std::string(200, 'a'), "line 2: the build is longer"},
        {3, "level 27", "line 3: the level must be a whole number from 0 to 26, not '27'"},
        {3, "level -1", "line 3: the level"},
        {3, "level 3.5", "line 3: the level"},
        {3, "level", "line 3: expected 'level N'"},
        {4, "difficulty insane", "line 4: the difficulty must be easy, normal or hard"},
        {5, "seed 18446744073709551616", "line 5: the seed"},
        {5, "seed 9007199254740992", "line 5: the seed must be a whole number from 0 to 9007199254740991"},
        {5, "seed -4", "line 5: the seed"},
        {5, "seed 0x10", "line 5: the seed"},
        {6, "ticks 2592001", "line 6: the tick count"},
        {6, "ticks nine", "line 6: the tick count"},
        {7, "1 pointerMove 231.5 270 0", "line 8: tick 0 comes after tick 1"},
        {14, "901 pointerMove 1 1 0", "line 14: tick 901 is past the record's 900 ticks"},
        {7, "-1 pointerMove 1 1 0", "line 7: a tick is a whole number >= 0"},
        {7, "x pointerMove 1 1 0", "line 7: expected 'TICK KIND"},
        {7, "0 teleport 1 1", "line 7: unknown kind of input 'teleport'"},
        {7, "0", "line 7: missing the kind"},
        {7, "0 pointerMove 1 0", "line 7: 'pointerMove' takes 3 number(s), not 2"},
        {7, "0 pointerMove 1 2 0 3", "line 7: 'pointerMove' takes 3 number(s), not 4"},
        {7, "0 pointerMove nan 2 0", "line 7: 'pointerMove' needs its x as a number"},
        {7, "0 pointerMove 1 inf 0", "line 7: 'pointerMove' needs its y as a number"},
        {7, "0 pointerMove 1e300 2 0", "line 7: 'pointerMove' needs its x as a number from -100000 to 100000, not '1e300'"},
        {7, "0 pointerMove 1.5.2 2 0", "line 7: 'pointerMove' needs its x as a number"},
        {7, "0 pointerMove 1 2 16", "line 7: 'pointerMove' needs its modifiers as a whole number from 0 to 15"},
        {8, "0 pointerDown 1 2 3 0", "line 8: 'pointerDown' needs its button as a whole number from 0 to 2, not '3'"},
        {8, "0 pointerDown 1 2 0.5 0", "line 8: 'pointerDown' needs its button as a whole number"},
        {10, "40 keyDown 27.5 0", "line 10: 'keyDown' needs its keyCode as a whole number"},
        {10, "40 keyDown -3 0", "line 10: 'keyDown' needs its keyCode as a whole number"},
        {11, "41 deactivate 1", "line 11: 'deactivate' takes 0 number(s)"},
        {13, "500 resize 0 768", "line 13: 'resize' needs its width as a whole number from 1"},
        {13, "500 resize 1024 70000", "line 13: 'resize' needs its height as a whole number from 1 to 65536"},
        {10, "40 keyUp", "line 10: 'keyUp' takes 2 number(s), not 0"},
        {14, "900 wheel 1 1 1e9 0", "line 14: 'wheel' needs its deltaY as a number"},
        {15, "result draw 32 3 125 850", "line 15: the result must be win or loss"},
        {15, "result win 32 -3 125 850", "line 15: the losses"},
        {15, "result win 32 3 125", "line 15: expected 'result win|loss"},
        {16, "end 7", "line 16: it says it holds 7 inputs but holds 8"},
        {16, "end", "line 16: expected 'end N'"},
        {16, "", "cut short"},
        {16, "end 8\nend 8", "line 17: nothing may follow"},
        {16, "901 pointerMove 1 1 0\nend 9", "line 16: no input may follow the result"},
        {15, "result win 1 1 1 1\nresult win 1 1 1 1", "line 16: a second result"},
    };
    for (const Damage& d : cases) {
        const std::string text = d.line == 0 ? d.with : withLine(d.line, d.with);
        const auto read = ReplayFile::parse(text, kBuild);
        EXPECT_FALSE(read.ok()) << "line " << d.line << " as '" << d.with << "'";
        // Even a malformed build line counts as damage; otherBuild is kept for a well-formed ID
        // that differs.
        EXPECT_FALSE(read.otherBuild) << d.with;
        EXPECT_NE(read.error.find(d.says), std::string::npos) << "'" << d.with << "' gave: " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line: " << read.error;
        // The message must stay short whatever was read, so a build of 200 letters can't be
        // repeated in full.
        EXPECT_LT(read.error.size(), 200u) << read.error;
    }
}

TEST(ReplayFile, AnotherBuildsRecordIsTellableFromADamagedOne) {
    auto c = sample();
    c.build = "ffff0000";
    const auto read = ReplayFile::parse(ReplayFile::compose(c), kBuild);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.otherBuild);
    EXPECT_NE(read.error.find("another build"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("ffff0000"), std::string::npos) << read.error;

    // Another build's file is refused as such even when what follows uses a grammar this build
    // does not know.
    const auto newer = ReplayFile::parse("velmora-replay 1\nbuild ffff\nlevel 99\n", kBuild);
    // Level 99 is out of range, yet the build is blamed: it is compared before any later line is
    // judged.
    EXPECT_TRUE(newer.otherBuild) << newer.error;
}

TEST(ReplayFile, LoadsOnlyRegularFilesWithinItsLimit) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-replayfile-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "good.replay";
    std::ofstream(good) << ReplayFile::compose(sample());
    const auto read = ReplayFile::load(good.string(), kBuild);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.contents, sample());

    const fs::path big = dir / "big.replay";
    {
        // The block closes the stream, which writes out the last buffered bytes before load()
        // looks at the size.
        std::ofstream out(big);
        out << ReplayFile::compose(sample());
        // Blank lines are allowed, so the text itself would parse and only its size, the sample
        // plus MAX_BYTES, can be the reason for refusal.
        out << std::string(ReplayFile::MAX_BYTES, '\n');
    }
    struct Case {
        std::string path;
        std::string says;
    };
    // Reading /dev/zero never reaches an end, so a loader that simply read on until one came would
    // not return; the type of the file has to be checked first.
    const Case cases[] = {
        {big.string(), "larger than the limit of 16 MB"},
        {dir.string(), "folder"},
        {"/dev/zero", "not a regular file"},
        {(dir / "missing").string(), "No such file"},
    };
    for (const Case& c : cases) {
        const auto r = ReplayFile::load(c.path, kBuild);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.path << ": " << r.error;
    }
    fs::remove_all(dir);
}

// Damage of every kind at random places (a fixed seed, so a failure is the same every run):
// whatever comes out is read whole and writes back to what it read, or is refused with one line.
TEST(ReplayFile, DamageAnywhereIsReadWholeOrRefusedWithOneLine) {
    const std::string good = ReplayFile::compose(sample());
    // The engine gives the same numbers everywhere, but uniform_int_distribution may differ
    // between standard libraries, so a failing round number is only good for the same library.
    std::mt19937 random(2027);
    // Gives 0 to n - 1. The argument must be at least 1, since 0 - 1 would wrap round to the
    // largest size_t.
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const std::string bytes = " \n\t\r-.e0123456789xZ\xff";
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        // The bound is drawn anew at each test of the loop: the first pass always runs, the second
        // follows in two cases of three, and a fourth is impossible, so a text gets 1 to 3
        // changes.
        for (int change = 0; change < 1 + static_cast<int>(below(3)); ++change) {
            // At most 3 changes of at most 8 lost bytes each can't empty the sample, so there is
            // always a position to draw.
            const size_t at = below(text.size());
            switch (below(4)) {
            case 0: text[at] = bytes[below(bytes.size())]; break;      // a byte changed
            case 1: text.erase(at, 1 + below(8)); break;                // bytes lost
            case 2: text.insert(at, 1, bytes[below(bytes.size())]); break; // a byte more
            default: text.insert(at, text.substr(below(text.size()), 1 + below(30))); // a piece again
            }
        }
        const auto r = ReplayFile::parse(text, kBuild);
        if (r.ok()) {
            ++read;
            // Contents are compared, not text, as damage may leave another spelling of the same
            // values, such as an extra blank line.
            const auto again = ReplayFile::parse(ReplayFile::compose(*r.contents), kBuild);
            ASSERT_TRUE(again.ok()) << again.error;
            EXPECT_EQ(*again.contents, *r.contents) << "round " << round;
        } else {
            ++refused;
            EXPECT_FALSE(r.error.empty()) << "round " << round;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0) << "some damage (a blank, a digit for a digit) still reads";
}

} // namespace
