#pragma once
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {

// What the desktop remembers between runs, apart from the game's own store: sound and music on
// or off, full screen or a window, and the window's size and place. One small JSON file in the
// user's configuration folder, e.g.
//   {"sound": true, "music": false, "fullScreen": false,
//    "window": {"x": 120, "y": 80, "width": 1024, "height": 768}}
//
// Nothing is read or written until a file is named (use()): a headless run names none unless
// asked, so its dumps never depend on the player's settings. A missing file is the defaults. A
// file that is not a regular file, is larger than MAX_BYTES or is not such a JSON object is the
// defaults too, and a value of the wrong kind or out of bounds is its default; either says so
// in one line on the diagnostics stream. Saving replaces the file atomically (a temporary file
// renamed over it), so a crash leaves the old settings or the new ones.
class DesktopSettings {
public:
    static constexpr std::size_t MAX_BYTES = 4096;
    // A window smaller than this can't show the game; a side larger than this is no screen's.
    static constexpr int MIN_WIDTH = 200;
    static constexpr int MIN_HEIGHT = 150;
    static constexpr int MAX_SIDE = 16384;
    // A window placed this far off the origin is on no screen.
    static constexpr int MAX_PLACE = 100000;

    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const WindowPlace&) const = default;
    };

    static DesktopSettings& ins();

    // $XDG_CONFIG_HOME/velmora/settings.json, else ~/.config/velmora/settings.json; empty when
    // neither folder is known.
    static std::string defaultPath();

    // Reads the settings from `path` (empty: forgets any file and goes back to the defaults);
    // lines about a bad file go to `diagnostics`. Later changes are saved there.
    void use(const std::string& path, std::ostream& diagnostics);
    const std::string& path() const { return path_; }

    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    bool fullScreen() const { return fullScreen_; }
    // The window's last size and place, if one was kept.
    const std::optional<WindowPlace>& window() const { return window_; }

    // The switches save at once when they change (and a file is named): the player chose.
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    void setFullScreen(bool on);
    // Kept until the next save (the window host saves when it closes); out of bounds: ignored.
    void setWindow(const WindowPlace& place);

    // Writes the settings now; false (with one line on the diagnostics) when it could not.
    bool save();
    // Back to the defaults with no file (for tests and a second run in one process).
    void reset();

private:
    DesktopSettings() = default;
    void read(std::ostream& diagnostics);
    static bool inBounds(const WindowPlace& place);

    std::string path_;
    std::ostream* diagnostics_ = nullptr;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool fullScreen_ = true;
    std::optional<WindowPlace> window_;
};

} // namespace platform
