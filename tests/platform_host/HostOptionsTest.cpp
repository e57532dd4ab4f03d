/*
 * Checks the command line parser with two tables. HostOptions::parse() takes the arguments and
 * gives back the options along with an error text; accepted lines are checked through their option
 * fields, rejected ones through a piece of the message. The last test looks for the window options
 * in the usage text. No host is opened, so only the parsing and the rules between options are at
 * work.
 */
#include <gtest/gtest.h>

#include "platform/host/HostOptions.hpp"

using platform::HostOptions;

namespace {

// One command line and what to expect of it. The check is a plain function pointer, so the lambdas
// in the table cannot capture anything; a null pointer means that parse() must refuse the line.
struct ValidCase {
    std::vector<std::string> args;
    void (*check)(const HostOptions&);
};

TEST(HostOptions, AcceptsEveryOptionInBothSpellings) {
    const std::vector<ValidCase> cases = {
        {{}, [](const HostOptions& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.seed);
             EXPECT_TRUE(o.params.empty());
         }},
        {{"--headless", "--frames", "90"}, [](const HostOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 90);
         }},
        {{"--headless", "--frames=0"}, [](const HostOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--headless", "--seconds", "2.5"}, [](const HostOptions& o) { EXPECT_EQ(o.seconds, 2.5); }},
        // The usual number forms, the scientific one too.
        {{"--headless", "--seconds", "1e3"}, [](const HostOptions& o) { EXPECT_EQ(o.seconds, 1000.0); }},
        {{"--headless", "--seconds", "2.5E-1"}, [](const HostOptions& o) { EXPECT_EQ(o.seconds, 0.25); }},
        {{"--headless", "--seconds", "1e-400"}, [](const HostOptions& o) { EXPECT_EQ(o.seconds, 0.0); }},
        {{"--seed", "18446744073709551615"}, [](const HostOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615ULL); }},
        {{"--headless", "--script", "a.txt", "--dump", "d.json", "--screenshot=s.png", "--data-dir", "/tmp/x"},
         [](const HostOptions& o) {
             // The two spellings may be mixed in one line: --screenshot carries its value after
             // '=', the others take the next argument.
             EXPECT_EQ(o.script, "a.txt");
             EXPECT_EQ(o.dump, "d.json");
             EXPECT_EQ(o.screenshot, "s.png");
             EXPECT_EQ(o.dataDir, "/tmp/x");
         }},
        {{"--param", "portal=file:lib.xml", "--param", "a=", "--param=a=b=c"}, [](const HostOptions& o) {
             // Name and value are split at the first '=' only, so "a=b=c" is the name "a" with the
             // value "b=c". The earlier "a=" is valid too, with an empty value, and is then
             // replaced.
             EXPECT_EQ(o.params.at("portal"), "file:lib.xml");
             EXPECT_EQ(o.params.at("a"), "b=c") << "the last value wins and '=' may appear in the value";
         }},
        {{"--windowed", "--debug", "--level", "26"}, [](const HostOptions& o) {
             EXPECT_TRUE(o.windowed);
             EXPECT_TRUE(o.debug);
             // 26 is the highest level accepted; the table of bad lines has 27.
             EXPECT_EQ(o.level, 26);
         }},
        {{"--windowed", "--keep-aspect", "--dump", "end.json"}, [](const HostOptions& o) {
             // --dump is accepted without --headless, unlike --script and --screenshot, which are
             // refused without it.
             EXPECT_TRUE(o.keepAspect);
             EXPECT_EQ(o.dump, "end.json") << "a window writes its dump when it closes";
         }},
        {{}, [](const HostOptions& o) {
             EXPECT_FALSE(o.keepAspect) << "filling the screen in proportion is the default";
             EXPECT_FALSE(o.stretch);
             // No value means that --size was not given, so no pair of numbers has to stand for
             // that.
             EXPECT_FALSE(o.size);
             EXPECT_EQ(o.present, HostOptions::Present::Auto);
         }},
        {{"--headless", "--size", "1920x1080", "--stretch"}, [](const HostOptions& o) {
             // Width comes first, and each side may be 1 to 32767. The size is accepted only
             // together with --headless.
             EXPECT_EQ(o.size, std::make_pair(1920, 1080));
             EXPECT_TRUE(o.stretch) << "a headless picture is drawn as a window of that size would be";
         }},
        {{"--headless", "--size=1080x1920", "--keep-aspect"}, [](const HostOptions& o) {
             EXPECT_EQ(o.size, std::make_pair(1080, 1920));
             EXPECT_TRUE(o.keepAspect);
         }},
        {{"--present", "surface"}, [](const HostOptions& o) { EXPECT_EQ(o.present, HostOptions::Present::Surface); }},
        {{"--present=gl"}, [](const HostOptions& o) { EXPECT_EQ(o.present, HostOptions::Present::Gl); }},
        {{}, [](const HostOptions& o) { EXPECT_EQ(o.settings, "") << "no settings file named: the host's own choice"; }},
        {{"--headless", "--settings", "my/settings.json"}, [](const HostOptions& o) {
             EXPECT_EQ(o.settings, "my/settings.json");
         }},
        {{"--headless", "--replay", "won.replay", "--tick=900", "--record", "again.replay", "--dump", "d.json"},
         [](const HostOptions& o) {
             EXPECT_EQ(o.replay, "won.replay");
             // --tick is valid only because --replay is there too. Recording while replaying is
             // allowed.
             EXPECT_EQ(o.tick, 900);
             EXPECT_EQ(o.record, "again.replay");
         }},
        {{"--windowed", "--replay", "won.replay"}, [](const HostOptions& o) {
             EXPECT_EQ(o.replay, "won.replay") << "a replay plays in the window too";
             // A replay needs no tick; without one the field stays empty instead of getting a
             // default number.
             EXPECT_FALSE(o.tick);
         }},
        {{"--level", "2", "--bot", "greedy", "--record", "r.replay"}, [](const HostOptions& o) {
             EXPECT_EQ(o.record, "r.replay") << "any battle can be recorded";
         }},
        {{"--level", "4", "--difficulty", "hard", "--bot=greedy"}, [](const HostOptions& o) {
             EXPECT_EQ(o.level, 4);
             // --difficulty is accepted because --level is given, and its words are matched in
             // lower case: "Hard" is refused.
             EXPECT_EQ(o.difficulty, "hard");
             EXPECT_EQ(o.bot, "greedy") << "the game, not the host, knows which players exist";
         }},
        {{"--frames", "x", "--help"}, nullptr}, // not valid: the bad value comes first
        {{"--headless", "--windowed", "--help"}, [](const HostOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const HostOptions& o) { EXPECT_TRUE(o.help); }},
    };
    for (const auto& c : cases) {
        auto parsed = HostOptions::parse(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // The refused line is "--frames x --help". Help lifts the rules between options, so
        // "--headless --windowed --help" passes although the two exclude each other, but it does
        // not hide a bad value that comes before it.
        if (!c.check) {
            EXPECT_FALSE(parsed.ok());
            continue;
        }
        // ASSERT ends the whole test at the first good line that is refused, since the options of
        // a failed parse are not worth checking.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        c.check(parsed.options);
    }
}

// The reasons fall into a few kinds: an unknown word, a missing or malformed value, a number over
// its limit, an option without the one it depends on, and two options that exclude each other. A
// new option usually needs a row for each kind that applies to it.
TEST(HostOptions, RejectsBadCommandLinesWithAReason) {
    // A number that is well formed but too large gets the limit in its message, while text that is
    // no plain number gets the expected form. So "1e400" is answered with "at most 1000000000",
    // but "inf" and "0x10" with "needs a number of seconds". The opposite extreme, 1e-400, is
    // accepted as 0 in the table above. Long tokens are cut to 40 characters and "...": for an
    // unknown option the two dashes count, which leaves 38 of the 300 letters.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "-1"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "12abc"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "1.5"}, "--frames needs a whole number"},
        {{"--headless", "--seconds", "soon"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "-2"}, "--seconds needs a number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        // A number over a limit says what the limit is.
        {{"--seed", "99999999999999999999999"}, "--seed is at most 18446744073709551615"},
        {{"--headless", "--seconds", "1000000001"}, "--seconds is at most 1000000000, not '1000000001'"},
        {{"--headless", "--seconds", "1e400"}, "--seconds is at most 1000000000, not '1e400'"},
        {{"--headless", "--seconds", "inf"}, "--seconds needs a number of seconds >= 0, not 'inf'"},
        {{"--headless", "--seconds", "0x10"}, "--seconds needs a number of seconds >= 0, not '0x10'"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames is at most 9223372036854775807"},
        // A bad token is cut to a readable length.
        {{"--headless", "--frames", std::string(300, '7') + "x"}, "not '" + std::string(40, '7') + "...'"},
        {{"--" + std::string(300, 'z')}, "unknown option '--" + std::string(38, 'z') + "...'"},
        {{"--level", "-1"}, "--level needs a level number from 0 to 26"},
        {{"--level", "27"}, "--level needs a level number from 0 to 26, not '27'"},
        {{"--level", "99"}, "--level needs a level number from 0 to 26"},
        {{"--data-dir", ""}, "--data-dir needs a directory, not ''"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--settings="}, "--settings needs a file, not ''"},
        {{"--settings"}, "--settings needs a value"},
        {{"--level", "3", "--difficulty", "Hard"}, "--difficulty needs easy, normal or hard"},
        {{"--difficulty", "easy"}, "--difficulty needs --level"},
        {{"--bot", ""}, "--bot needs a player's name"},
        {{"--param", "novalue"}, "--param needs NAME=VALUE"},
        {{"--param", "=x"}, "--param needs NAME=VALUE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "10"}, "--frames needs --headless"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--stretch", "--keep-aspect"}, "--stretch and --keep-aspect exclude each other"},
        {{"--headless", "--size", "1920"}, "--size needs WIDTHxHEIGHT in pixels, each 1 to 32767, not '1920'"},
        {{"--headless", "--size", "0x600"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--size", "800x-6"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--size", "40000x600"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--size", "800x600x2"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "800x600"}, "--size needs --headless"},
        {{"--present", "vulkan"}, "--present needs auto, gl or surface, not 'vulkan'"},
        {{"--headless", "--present", "gl"}, "--present needs a window"},
        {{"--screenshot", "s.png"}, "--screenshot needs --headless"},
        {{"--seconds", "1"}, "--seconds needs --headless"},
        {{"--headless", "--windowed"}, "exclude each other"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--replay="}, "--replay needs a file name"},
        {{"--tick", "5"}, "--tick needs --replay"},
        {{"--replay", "r.replay", "--tick", "-5"}, "--tick needs a whole number of ticks >= 0"},
        {{"--replay", "r.replay", "--level", "3"}, "--replay and --level exclude each other"},
        {{"--replay", "r.replay", "--bot", "greedy"}, "--replay and --bot exclude each other"},
        {{"--headless", "--replay", "r.replay", "--script", "s.txt"}, "--replay and --script exclude each other"},
        {{"--headless", "--replay", "r.replay", "--play-record", "r.json"}, "--replay and --play-record exclude each other"},
        {{"--play-record", "r.json"}, "--play-record needs --headless"},
        {{"--headless", "--play-record", ""}, "--play-record needs a file"},
        {{"--headless", "--play-record", "r.json", "--level", "2"}, "--play-record and --level exclude each other"},
        {{"--headless", "--play-record", "r.json", "--bot", "greedy"}, "--play-record and --bot exclude each other"},
    };
    for (const auto& [args, message] : cases) {
        auto parsed = HostOptions::parse(args);
        // The first argument names the failing case, so every row needs at least one argument.
        EXPECT_FALSE(parsed.ok()) << args[0];
        // The expected text may stand anywhere in the error, so a row gives only the part that
        // matters to it; some leave out the bad value quoted at the end.
        EXPECT_NE(parsed.error.find(message), std::string::npos) << "got: " << parsed.error;
    }
}

} // namespace

namespace {

// Every option the window host reads is explained by --help.
TEST(HostOptions, TheUsageExplainsTheWindowOptions) {
    const std::string usage = platform::HostOptions::usage();
    // Where an option takes a value, its placeholder is searched for as well, after a single
    // space. "--size WxH" must therefore stand in the usage exactly like that, and renaming a
    // placeholder there means changing it here.
    for (const char* option : {"--windowed", "--keep-aspect", "--stretch", "--present HOW", "--size WxH", "--dump FILE",
                               "--record FILE", "--replay FILE", "--tick N"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
