#include <gtest/gtest.h>

#include "platform/host/HostOptions.hpp"

using platform::HostOptions;

namespace {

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
        {{"--seed", "18446744073709551615"}, [](const HostOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615ULL); }},
        {{"--headless", "--script", "a.txt", "--dump", "d.json", "--screenshot=s.png", "--data-dir", "/tmp/x"},
         [](const HostOptions& o) {
             EXPECT_EQ(o.script, "a.txt");
             EXPECT_EQ(o.dump, "d.json");
             EXPECT_EQ(o.screenshot, "s.png");
             EXPECT_EQ(o.dataDir, "/tmp/x");
         }},
        {{"--param", "portal=file:lib.xml", "--param", "a=", "--param=a=b=c"}, [](const HostOptions& o) {
             EXPECT_EQ(o.params.at("portal"), "file:lib.xml");
             EXPECT_EQ(o.params.at("a"), "b=c") << "the last value wins and '=' may appear in the value";
         }},
        {{"--windowed", "--debug", "--level", "27"}, [](const HostOptions& o) {
             EXPECT_TRUE(o.windowed);
             EXPECT_TRUE(o.debug);
             EXPECT_EQ(o.level, 27);
         }},
        {{"--level", "4", "--difficulty", "hard", "--bot=greedy"}, [](const HostOptions& o) {
             EXPECT_EQ(o.level, 4);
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
        if (!c.check) {
            EXPECT_FALSE(parsed.ok());
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        c.check(parsed.options);
    }
}

TEST(HostOptions, RejectsBadCommandLinesWithAReason) {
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
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"--level", "-1"}, "--level needs a level number"},
        {{"--level", "3", "--difficulty", "Hard"}, "--difficulty needs easy, normal or hard"},
        {{"--difficulty", "easy"}, "--difficulty needs --level"},
        {{"--bot", ""}, "--bot needs a player's name"},
        {{"--param", "novalue"}, "--param needs NAME=VALUE"},
        {{"--param", "=x"}, "--param needs NAME=VALUE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "10"}, "--frames needs --headless"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--dump", "d.json"}, "--dump needs --headless"},
        {{"--screenshot", "s.png"}, "--screenshot needs --headless"},
        {{"--seconds", "1"}, "--seconds needs --headless"},
        {{"--headless", "--windowed"}, "exclude each other"},
    };
    for (const auto& [args, message] : cases) {
        auto parsed = HostOptions::parse(args);
        EXPECT_FALSE(parsed.ok()) << args[0];
        EXPECT_NE(parsed.error.find(message), std::string::npos) << "got: " << parsed.error;
    }
}

} // namespace
