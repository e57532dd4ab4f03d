/*
 * Exercises Script::parse and Script::load, which turn lines of the form `at MS VERB ...` into
 * timed commands, or into problems that carry a line number and a message. Tables of single lines
 * pin what the verbs accept and what each malformed line is told. The other tests cover time
 * ordering, the caps on message length and problem count, the byte order mark and paths that
 * cannot be read. Problem line numbers count from 1, and 0 marks a problem that belongs to no
 * single line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/events/KeyboardEvent.hpp"
#include "platform/host/Script.hpp"

using platform::Script;
using platform::ScriptCommand;
using Verb = ScriptCommand::Verb;

namespace {

TEST(Script, ParsesEveryVerb) {
    struct Case {
        const char* line;
        Verb verb;
        long long at;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Verbs without arguments pass nullptr, so the loop tests it before calling.
        void (*check)(const ScriptCommand&);
    };
    // Each row is a whole script of one line. The position is optional for press and release, and
    // hasPoint tells the two forms apart. The dump row also shows that leading blanks, tabs
    // between words and a trailing # comment are not part of the command.
    const std::vector<Case> cases = {
        {"at 1500 click 230 270", Verb::Click, 1500, [](const ScriptCommand& c) {
             EXPECT_TRUE(c.hasPoint);
             EXPECT_EQ(c.x, 230);
             EXPECT_EQ(c.y, 270);
         }},
        {"at 0 press 10.5 -4", Verb::Press, 0, [](const ScriptCommand& c) {
             // Coordinates may be fractional or negative: -4 lies off the stage but well inside
             // the 100000 pixel allowance that the malformed lines below run into.
             EXPECT_EQ(c.x, 10.5);
             EXPECT_EQ(c.y, -4);
         }},
        {"at 7 press", Verb::Press, 7, [](const ScriptCommand& c) { EXPECT_FALSE(c.hasPoint); }},
        {"at 8 release 1 2", Verb::Release, 8, [](const ScriptCommand& c) { EXPECT_TRUE(c.hasPoint); }},
        {"at 9 release", Verb::Release, 9, [](const ScriptCommand& c) { EXPECT_FALSE(c.hasPoint); }},
        {"at 10 move 799 599", Verb::Move, 10, [](const ScriptCommand& c) { EXPECT_EQ(c.x, 799); }},
        {"at 2500 key back", Verb::Key, 2500, [](const ScriptCommand& c) { EXPECT_EQ(c.keyCode, platform::Keys::BACK); }},
        {"at 2600 key menu", Verb::Key, 2600, [](const ScriptCommand& c) { EXPECT_EQ(c.keyCode, platform::Keys::MENU); }},
        {"at 2700 key code:65", Verb::Key, 2700, [](const ScriptCommand& c) { EXPECT_EQ(c.keyCode, 65); }},
        {"at 3000 deactivate", Verb::Deactivate, 3000, nullptr},
        {"at 3001 activate", Verb::Activate, 3001, nullptr},
        {"at 3002 resize 1023 517", Verb::Resize, 3002, [](const ScriptCommand& c) {
             EXPECT_EQ(c.width, 1023);
             EXPECT_EQ(c.height, 517);
         }},
        {"at 2000 click-on Start.menu.tab0", Verb::ClickOn, 2000,
         [](const ScriptCommand& c) { EXPECT_EQ(c.argument, "Start.menu.tab0"); }},
        {"at 2001 click-on harbor:3", Verb::ClickOn, 2001, [](const ScriptCommand& c) { EXPECT_EQ(c.argument, "harbor:3"); }},
        {"at 3100 screenshot shots/select.png", Verb::Screenshot, 3100,
         [](const ScriptCommand& c) { EXPECT_EQ(c.argument, "shots/select.png"); }},
        {"   at   4000\tdump state.json   # the end", Verb::Dump, 4000,
         [](const ScriptCommand& c) { EXPECT_EQ(c.argument, "state.json"); }},
        // Buttons, modifier keys held for the line, the wheel and keys held across lines.
        {"at 10 click 5 6 right", Verb::Click, 10, [](const ScriptCommand& c) {
             EXPECT_EQ(c.button, platform::MouseButton::Right);
             // A button word must not count as a held key: `right` sets the button and leaves the
             // modifiers empty.
             EXPECT_FALSE(c.held.any());
             EXPECT_EQ(c.x, 5);
         }},
        {"at 11 click 5 6 shift ctrl", Verb::Click, 11, [](const ScriptCommand& c) {
             // With modifier words but no button word, the button stays at its default, the left
             // one.
             EXPECT_EQ(c.button, platform::MouseButton::Left);
             EXPECT_EQ(c.held, (platform::KeyModifiers{.shift = true, .ctrl = true}));
         }},
        {"at 12 press 1 2 middle alt", Verb::Press, 12, [](const ScriptCommand& c) {
             EXPECT_EQ(c.button, platform::MouseButton::Middle);
             EXPECT_TRUE(c.held.alt);
             EXPECT_TRUE(c.hasPoint);
         }},
        {"at 13 release right", Verb::Release, 13, [](const ScriptCommand& c) {
             // The word after `release` is not forced into a coordinate, since the position may be
             // left out. For click, which needs one, `click 1 right` is a bad number instead.
             EXPECT_FALSE(c.hasPoint);
             EXPECT_EQ(c.button, platform::MouseButton::Right);
         }},
        {"at 14 press shift", Verb::Press, 14, [](const ScriptCommand& c) {
             EXPECT_FALSE(c.hasPoint);
             EXPECT_TRUE(c.held.shift);
         }},
        {"at 15 click-on harbor:2 shift", Verb::ClickOn, 15, [](const ScriptCommand& c) {
             // The modifier word is split off the target name, so the argument holds `harbor:2`
             // alone.
             EXPECT_EQ(c.argument, "harbor:2");
             EXPECT_TRUE(c.held.shift);
         }},
        {"at 16 wheel -3", Verb::Wheel, 16, [](const ScriptCommand& c) { EXPECT_EQ(c.notches, -3); }},
        {"at 17 keydown ctrl", Verb::KeyDown, 17,
         [](const ScriptCommand& c) { EXPECT_EQ(c.modifier, platform::Modifier::Ctrl); }},
        {"at 18 keyup shift", Verb::KeyUp, 18,
         [](const ScriptCommand& c) { EXPECT_EQ(c.modifier, platform::Modifier::Shift); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Script s = Script::parse(c.line);
        // The streamed message is evaluated only when the assertion fails, so problems()[0] is not
        // touched while the list is empty.
        ASSERT_TRUE(s.ok()) << s.problems()[0].message;
        ASSERT_EQ(s.commands().size(), 1u);
        const ScriptCommand& cmd = s.commands()[0];
        EXPECT_EQ(cmd.verb, c.verb);
        EXPECT_EQ(cmd.atMs, c.at);
        EXPECT_EQ(cmd.line, 1);
        if (c.check) c.check(cmd);
    }
}

// Keys by name reach the game as the window's keys do: Escape is the back key, F1 the menu key.
TEST(Script, NamesKeysAsTheWindowDeliversThem) {
    // Names ignore letter case: `p` and `P` both give 'P', and `Space` equals `space`. A digit
    // name gives the character's code, so `1` is '1' (49) and not the number 1.
    const std::vector<std::pair<const char*, int>> cases = {
        {"back", platform::Keys::BACK}, {"escape", platform::Keys::BACK}, {"menu", platform::Keys::MENU},
        {"f1", platform::Keys::MENU},   {"space", platform::Keys::SPACE}, {"p", 'P'},
        {"P", 'P'},                     {"h", 'H'},                       {"z", 'Z'},
        {"1", '1'},                     {"4", '4'},                       {"0", '0'},
        {"enter", platform::Keys::ENTER}, {"Space", platform::Keys::SPACE}, {"left", 37},
        {"down", 40},                   {"f2", 113},                      {"f12", 123},
    };
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        // The std::string is needed because name is a const char*, and two character pointers
        // cannot be joined with +.
        Script s = Script::parse(std::string("at 5 key ") + name);
        ASSERT_TRUE(s.ok()) << s.problems()[0].message;
        EXPECT_EQ(s.commands()[0].keyCode, code);
    }
}

TEST(Script, ReportsEachMalformedLineWithItsNumber) {
    // Each pair is a script line and a fragment its message must contain. Number handling has
    // several outcomes: of the two overlong times, the shorter still fits a signed 64-bit integer
    // and the longer does not, yet both must name the limit. Likewise 1e400 overflows a double but
    // is reported as too far off the stage, while nan is no number at all. Wheel turns of 0, 101
    // and 1.5 are each refused.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"click 1 2", "expected 'at MS VERB"},
        {"at", "missing time"},
        {"at soon click 1 2", "bad time 'soon'"},
        {"at -5 click 1 2", "bad time '-5'"},
        {"at 1.5 click 1 2", "bad time '1.5'"},
        // A number over a limit names the limit, whether or not it fits the type it is read into.
        {"at 99999999999999999 click 1 2", "is over the limit of 31536000000000 ms"},
        {"at 999999999999999999999 click 1 2", "is over the limit of 31536000000000 ms"},
        {"at 100 click 100001 5", "at most 100000 pixels off the stage"},
        {"at 100 move 5 -250000.5", "at most 100000 pixels off the stage"},
        {"at 100 resize 800 100001", "window height '100001' is over the limit of 100000"},
        {"at 100 resize 99999999999 600", "window width '99999999999' is over the limit of 100000"},
        {"at 100 key code:99999999999", "is over the limit of 2147483647"},
        {"at 100 key code:-1", "bad key code '-1'"},
        {"at 100 key code:", "bad key code ''"},
        // A bare number is no key code: `key 1` is the digit key, and a longer number is nothing.
        {"at 100 key 65", "unknown key '65'"},
        {"at 100 key f13", "unknown key 'f13'"},
        {"at 100 key f01", "unknown key 'f01'"},
        {"at 100 key pp", "unknown key 'pp'"},
        {"at 100 dump " + std::string(5000, 'd'), "longer than the limit of 4096 characters"},
        {"at 100", "missing command"},
        {"at 100 clik 1 2", "unknown command 'clik'"},
        {"at 100 click 1", "missing arguments"},
        {"at 100 click 1 2 3", "too many arguments"},
        {"at 100 click one 2", "bad number 'one'"},
        {"at 100 move 1 2x", "bad number '2x'"},
        {"at 100 click 1e400 2", "a position is at most 100000 pixels off the stage, not '1e400' '2'"},
        {"at 100 click nan 2", "bad number 'nan'"},
        {"at 100 press 5", "missing arguments"},
        {"at 100 key home", "unknown key 'home'"},
        {"at 100 key", "missing arguments"},
        {"at 100 deactivate now", "too many arguments"},
        {"at 100 resize 0 600", "bad window width '0'"},
        {"at 100 resize 800", "missing arguments"},
        {"at 100 click-on", "missing arguments"},
        {"at 100 screenshot", "missing arguments"},
        {"at 100 dump a b", "too many arguments"},
        {"at 100 click 1 2 rite", "unknown word 'rite'"},
        {"at 100 click 1 2 right middle", "more than one button"},
        {"at 100 click 1 right", "bad number 'right'"},
        {"at 100 press 5 shift", "bad number 'shift'"},
        {"at 100 click-on harbor:1 hold", "unknown word 'hold'"},
        {"at 100 wheel", "missing arguments"},
        {"at 100 wheel 0", "bad wheel turn '0'"},
        {"at 100 wheel 101", "bad wheel turn '101'"},
        {"at 100 wheel 1.5", "bad wheel turn '1.5'"},
        {"at 100 keydown meta", "unknown modifier key 'meta'"},
        {"at 100 keyup", "missing arguments"},
    };
    for (const auto& [line, message] : bad) {
        // The bad line sits on line 3, after a comment and a good line.
        std::string text = std::string("# start\nat 0 click 1 1\n") + line + "\nat 200 activate\n";
        // The good lines on either side show that one bad line neither hides nor spoils its
        // neighbours: exactly one problem is expected, yet ok() is false for the whole script.
        Script s = Script::parse(text);
        SCOPED_TRACE(line);
        ASSERT_FALSE(s.ok());
        ASSERT_EQ(s.problems().size(), 1u);
        EXPECT_EQ(s.problems()[0].line, 3);
        // Only a fragment is compared, so the rest of the wording may change freely. The full
        // message is printed on failure.
        EXPECT_NE(s.problems()[0].message.find(message), std::string::npos) << s.problems()[0].message;
    }
}

TEST(Script, ListsEveryMalformedLineNotJustTheFirst) {
    Script s = Script::parse("at 1 click 1 1\nat x click 1 1\n\nat 3 jump\r\nat 4 activate\n");
    ASSERT_EQ(s.problems().size(), 2u);
    EXPECT_EQ(s.problems()[0].line, 2);
    EXPECT_EQ(s.problems()[1].line, 4);
}

TEST(Script, RunsInTimeOrderKeepingFileOrderForEqualTimes) {
    Script s = Script::parse(
        "\n"
        "at 500 move 1 1\n"
        "# comment\n"
        "at 100 move 2 2\n"
        "at 500 move 3 3\n"
        "at 100 move 4 4\r\n"
        "   \t\n"
        "at 0 move 5 5");
    ASSERT_TRUE(s.ok());
    std::vector<int> lines;
    for (const auto& c : s.commands()) lines.push_back(c.line);
    EXPECT_EQ(lines, (std::vector<int>{8, 4, 6, 2, 5}));
    // This is the latest time in the script, not the time of the last line in the file, which is
    // 0.
    EXPECT_EQ(s.lastMs(), 500);
}

TEST(Script, ABadTokenIsCutToOneReadableLine) {
    const std::string longWord(5000, 'x');
    const std::string binary = "\x01\x02\xff\xfe";
    // One token is far too long and the other has bytes that cannot be printed. Both are quoted
    // back in the message, so each has to be tamed first.
    for (const std::string& token : {longWord, binary}) {
        Script s = Script::parse("at 100 " + token + " 1 2\n");
        ASSERT_EQ(s.problems().size(), 1u);
        const std::string& message = s.problems()[0].message;
        EXPECT_LT(message.size(), 80u) << message;
        // The accepted range is printable ASCII, space to tilde, which also rules out line breaks.
        // Bytes such as 0xff fail whether char is signed (negative) or unsigned (above 0x7f).
        for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "unprintable byte in: " << message;
    }
    // Of the 5000 characters the first 40 are kept, and the dots inside the quotes show that the
    // word was cut.
    EXPECT_NE(Script::parse("at 100 " + longWord + "\n").problems()[0].message.find("'" + std::string(40, 'x') + "...'"),
              std::string::npos);
}

TEST(Script, AtMostAScreenfulOfProblemsIsKeptThenTheirCount) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "at 1 jump\n";
    text += "at 2 activate\n";
    Script s = Script::parse(text);
    // The first 20 problems are kept in file order and one closing entry stands for the rest,
    // which makes 21.
    ASSERT_EQ(s.problems().size(), 21u);
    EXPECT_EQ(s.problems()[19].line, 20);
    EXPECT_EQ(s.problems()[20].line, 0);
    // 1000 bad lines less the 20 listed leave 980. The good line at the end is not counted.
    EXPECT_EQ(s.problems()[20].message, "and 980 more malformed line(s)");

    // Exactly a screenful needs no count.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "at 1 jump\n";
    // The 21st entry appears only when something was left out, so a count of zero more is never
    // listed here.
    EXPECT_EQ(Script::parse(twenty).problems().size(), 20u);
}

TEST(Script, ALeadingByteOrderMarkIsSkipped) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined up, the `a` of `at` would become part of \xBF.
    Script s = Script::parse("\xEF\xBB\xBF" "at 100 activate\r\nat 200 deactivate\n");
    ASSERT_TRUE(s.ok()) << s.problems()[0].message;
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].verb, Verb::Activate);
    // Only at the very start: further on it is a bad token like any other.
    EXPECT_FALSE(Script::parse("at 100 activate\n\xEF\xBB\xBF" "at 200 activate\n").ok());
}

TEST(Script, AnUnreadableFileIsAProblem) {
    // A FIFO with no writer would block the start for ever; it is refused at once.
    const std::string fifo = (std::filesystem::temp_directory_path() /
                              ("velmora-script-fifo-" + std::to_string(::getpid()))).string();
    // The process id in the name keeps test processes running at the same time apart. mkfifo fails
    // if the name already exists, which is why the FIFO is removed at the end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The paths fail in different ways: a missing file, a directory, a device whose data never
    // ends and the FIFO. Reading either of the last two to its end would hang the test.
    for (const std::string& path : {std::string("/nonexistent/dir/script.txt"), std::string("/"),
                                    std::string("/dev/zero"), fifo}) {
        Script s = Script::load(path);
        ASSERT_FALSE(s.ok()) << path;
        EXPECT_EQ(s.problems()[0].line, 0);
        EXPECT_NE(s.problems()[0].message.find("cannot read the script: "), std::string::npos) << path;
    }
    std::filesystem::remove(fifo);
}

} // namespace
