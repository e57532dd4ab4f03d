/*
 * Checks how the player's settings are read from a JSON file, kept in memory and written back.
 * Each test works in its own temporary folder, while the DesktopSettings object is shared by all
 * of them and is reset after each one. The usual path is to write a file, load it and compare both
 * the values and the messages. Bad input must end in defaults and exactly one line of explanation,
 * while a missing file gives defaults silently. Later tests cover saving, failed saves, running
 * with no file and the choice of the default path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/store/DesktopSettings.hpp"

using namespace platform;
namespace fs = std::filesystem;
using Place = DesktopSettings::WindowPlace;

namespace {

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side out of each other's folders;
        // remove_all then clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("velmora-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override {
        // The settings object outlives the test, so without this reset the next test would start
        // with these values.
        settings().reset();
        fs::remove_all(dir);
    }
    static DesktopSettings& settings() { return DesktopSettings::ins(); }
    void write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
    // Reads `file` and gives what was said about it.
    std::string load() {
        std::ostringstream said;
        settings().use(file.string(), said);
        return said.str();
    }
    // Counts line ends, so a message without a final newline counts as 0 and fails the checks for
    // one line.
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
    static void expectDefaults() {
        EXPECT_TRUE(settings().soundOn());
        EXPECT_TRUE(settings().musicOn());
        EXPECT_TRUE(settings().fullScreen());
        EXPECT_FALSE(settings().window());
    }

    fs::path dir, file;
};

TEST_F(DesktopSettingsTest, AMissingFileIsTheDefaultsWithoutAWord) {
    EXPECT_EQ(load(), "");
    expectDefaults();
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
}

TEST_F(DesktopSettingsTest, ReadsWhatWasKept) {
    // A negative x is valid, as on a screen left of the main one, and the unknown key "later" must
    // not cause a message.
    write(R"({"sound": false, "music": true, "fullScreen": false,
              "window": {"x": -40, "y": 30, "width": 1024, "height": 700}, "later": "ignored"})");
    EXPECT_EQ(load(), "");
    EXPECT_FALSE(settings().soundOn());
    EXPECT_TRUE(settings().musicOn());
    EXPECT_FALSE(settings().fullScreen());
    // Stops the test here if there is no window, because the next line dereferences the optional.
    ASSERT_TRUE(settings().window());
    EXPECT_EQ(*settings().window(), (Place{-40, 30, 1024, 700}));
}

// Whatever the file holds, the game starts on sound values, and says so once.
TEST_F(DesktopSettingsTest, AnUnusableFileIsTheDefaultsWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    // Two rows depend on size. The nested one has 4000 bytes, under the 4096 limit, so it is
    // refused for its content. The large one is valid JSON of 15 + 5000 + 1 = 5016 bytes, so only
    // its size can refuse it. The binary row passes its length, 4, since the text would otherwise
    // end at the leading zero byte.
    const std::vector<Case> cases = {
        {"not JSON", "sound = off", "not a JSON object"},
        {"cut short", R"({"sound": fal)", "not a JSON object"},
        {"an array", "[true, false]", "not a JSON object"},
        {"a bare value", "false", "not a JSON object"},
        {"empty", "", "not a JSON object"},
        {"nested deep", std::string(2000, '[') + std::string(2000, ']'), "not a JSON object"},
        {"too large", "{\"sound\": false" + std::string(5000, ' ') + "}", "larger than the limit of 4 KB"},
        {"binary", std::string("\0\xff\xfe{", 4), "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        const std::string said = load();
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find(file.string()), std::string::npos) << "the line names the file";
        expectDefaults();
    }
}

TEST_F(DesktopSettingsTest, SomethingElseThanAFileIsTheDefaultsWithOneLine) {
    // Puts a folder at the very path where the settings file is expected.
    fs::create_directories(file);
    std::string said = load();
    EXPECT_EQ(lines(said), 1);
    EXPECT_NE(said.find("folder"), std::string::npos) << said;
    expectDefaults();
    // The folder is still empty, so a plain remove is enough to free the name for the FIFO.
    fs::remove(file);
    // A FIFO would block a plain read for ever.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    said = load();
    EXPECT_EQ(lines(said), 1);
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
    expectDefaults();
}

// A value of the wrong kind or out of bounds goes back to its default; the others stay.
TEST_F(DesktopSettingsTest, AnUnusableValueIsItsDefaultAndTheOthersStay) {
    // The field named is the key the message must mention; soundOn and keepsWindow are the state
    // expected after loading.
    struct Case {
        const char* json;
        const char* named;
        bool soundOn;
        bool keepsWindow;
    };
    // The first row breaks sound, which returns to true while its window stays. The other rows set
    // sound to false, not the default, so seeing false proves that a good value survives a bad
    // neighbour. The window rows fail by size, by range, by a fraction, by a missing height or by
    // being an array. The last x is the smallest 64-bit integer, whose negation would overflow, so
    // a range check must not rely on its absolute value.
    const std::vector<Case> cases = {
        {R"({"sound": "off", "window": {"x": 1, "y": 2, "width": 900, "height": 700}})", "sound", true, true},
        {R"({"sound": false, "music": 0})", "music", false, false},
        {R"({"sound": false, "window": {"x": 1, "y": 2, "width": 10, "height": 700}})", "window", false, false},
        {R"({"sound": false, "window": {"x": 1, "y": 2, "width": 900, "height": 99999}})", "window", false, false},
        {R"({"sound": false, "window": {"x": 1e12, "y": 2, "width": 900, "height": 700}})", "window", false, false},
        {R"({"sound": false, "window": {"x": 1, "y": 2, "width": 900.5, "height": 700}})", "window", false, false},
        {R"({"sound": false, "window": {"x": 1, "y": 2, "width": 900}})", "window", false, false},
        {R"({"sound": false, "window": [1, 2, 900, 700]})", "window", false, false},
        {R"({"sound": false, "window": {"x": -9223372036854775808, "y": 0, "width": 900, "height": 700}})", "window",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        write(c.json);
        const std::string said = load();
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_EQ(settings().soundOn(), c.soundOn);
        EXPECT_EQ(settings().window().has_value(), c.keepsWindow);
    }
}

TEST_F(DesktopSettingsTest, WhatIsSavedIsReadBack) {
    load();
    settings().setWindow({300, 200, 1280, 720});
    settings().setMusicOn(false); // saves at once, the window with it
    settings().setFullScreen(false);
    ASSERT_TRUE(fs::exists(file));
    // Puts the values in memory back to the defaults but leaves the file, so what the next load
    // shows can only come from the disk.
    settings().reset();
    expectDefaults();
    EXPECT_EQ(load(), "");
    EXPECT_TRUE(settings().soundOn());
    EXPECT_FALSE(settings().musicOn());
    EXPECT_FALSE(settings().fullScreen());
    ASSERT_TRUE(settings().window());
    EXPECT_EQ(*settings().window(), (Place{300, 200, 1280, 720}));
    // Only the settings file is left: no temporary file beside it.
    int entries = 0;
    // The comparison adds 1 for each entry other than the settings file.
    for (const auto& e : fs::directory_iterator(dir)) entries += e.path() != file;
    EXPECT_EQ(entries, 0);
}

TEST_F(DesktopSettingsTest, AWindowOutOfBoundsIsNotKept) {
    load();
    settings().setWindow({0, 0, 1024, 768});
    // One place is too narrow, one too tall and one too far right. A refused place must leave the
    // earlier one as it was, not clear it.
    for (const Place bad : {Place{0, 0, 100, 768}, Place{0, 0, 1024, 20000}, Place{200000, 0, 1024, 768}}) {
        settings().setWindow(bad);
        EXPECT_EQ(*settings().window(), (Place{0, 0, 1024, 768}));
    }
}

TEST_F(DesktopSettingsTest, TheFolderIsMadeOnTheFirstSave) {
    // Neither of the two folders exists yet, so the save has to create both levels.
    file = dir / "config" / "velmora" / "settings.json";
    load();
    settings().setSoundOn(false);
    ASSERT_TRUE(fs::exists(file));
    // Reads the file with the JSON library directly, so the check does not lean on the settings'
    // own reader.
    const auto doc = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(doc.at("sound"), false);
}

TEST_F(DesktopSettingsTest, ASaveThatFailsSaysWhyAndTheGamePlaysOn) {
    write("{}");
    file = dir / "settings.json" / "inner.json"; // a file where the folder should be
    std::ostringstream said;
    settings().use(file.string(), said);
    // Drops whatever use() wrote, so the count below covers only the message of the failed save,
    // which goes to the same stream.
    said.str("");
    settings().setSoundOn(false);
    EXPECT_EQ(lines(said.str()), 1) << said.str();
    EXPECT_NE(said.str().find("could not be saved"), std::string::npos) << said.str();
    EXPECT_FALSE(settings().soundOn()) << "the choice holds for this run";
}

// Without a file nothing is read or written: a headless run leaves the player's settings be.
TEST_F(DesktopSettingsTest, WithNoFileNamedNothingIsWritten) {
    std::ostringstream said;
    settings().use("", said);
    settings().setSoundOn(false);
    settings().setWindow({0, 0, 1024, 768});
    // Saving with no file named counts as success, not as an error.
    EXPECT_TRUE(settings().save());
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(said.str(), "");
}

TEST_F(DesktopSettingsTest, TheDefaultFileIsInTheConfigurationFolder) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards the old pointer is only tested for null, to tell an unset variable from an empty
    // one.
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // A null means the variable is unset. A relative XDG_CONFIG_HOME is passed over in favour of
    // .config under HOME, and with neither variable the path is empty, which use() takes as no
    // file.
    for (const Case c : {Case{"/cfg", "/home/p", "/cfg/velmora/settings.json"},
                         Case{"relative", "/home/p", "/home/p/.config/velmora/settings.json"},
                         Case{nullptr, "/home/p", "/home/p/.config/velmora/settings.json"},
                         Case{nullptr, nullptr, ""}}) {
        if (c.xdg) ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(DesktopSettings::defaultPath(), c.path);
    }
    // The environment belongs to the whole process, so it must be put back for later tests. The
    // loop uses EXPECT, not ASSERT, so a mismatch there still reaches this point.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", keptXdg.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    if (oldHome) ::setenv("HOME", keptHome.c_str(), 1);
    else ::unsetenv("HOME");
}

} // namespace
