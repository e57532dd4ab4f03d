#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/KeyModifiers.hpp"
#include "platform/input/MouseButton.hpp"

namespace platform {

// One input as the game receives it, whoever made it (the window, a script, a built-in player,
// a record played back): what happened, with the few numbers that say where and which.
// Positions are in stage coordinates. A record of a session is a list of these by tick, which
// is why every kind round-trips through JSON.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Activate, Deactivate, Resize };
    // Pointer buttons, as a mouse has them; a finger presses Primary.
    enum Button { Primary = 0, Middle = 1, Secondary = 2 };
    // Modifier keys held down, as bit flags.
    enum Modifier { Shift = 1, Control = 2, Alt = 4, Meta = 8 };

    Kind kind = Kind::PointerMove;
    double x = 0, y = 0;   // pointer kinds and Wheel: where, on the stage
    int button = Primary;  // PointerDown / PointerUp
    int modifiers = 0;     // pointer, wheel and key kinds
    double deltaY = 0;     // Wheel: lines scrolled, positive away from the user
    int keyCode = 0;       // KeyDown / KeyUp: the game's key code
    int width = 0, height = 0; // Resize: the window's new size

    static InputEvent pointer(Kind kind, double x, double y, int button = Primary, int modifiers = 0);
    static InputEvent wheel(double x, double y, double deltaY, int modifiers = 0);
    static InputEvent key(Kind kind, int keyCode, int modifiers = 0);
    static InputEvent focus(bool active);
    static InputEvent resize(int width, int height);

    bool operator==(const InputEvent&) const = default;

    // {"type": "pointerDown", "x": .., "y": .., ...}: only the fields of its kind.
    nlohmann::json toJson() const;
    // The event a toJson() wrote, or nothing (with `error` saying why) for anything else.
    static std::optional<InputEvent> fromJson(const nlohmann::json& j, std::string& error);
    static const char* kindName(Kind kind);

    // Between the event's numbers and the input router's words for the same things.
    static int buttonOf(MouseButton b);
    static MouseButton mouseButtonOf(int button);
    static int modifiersOf(const KeyModifiers& held);
};

// An input and the tick it reached the game on.
struct TickInput {
    long long tick = 0;
    InputEvent event;
    bool operator==(const TickInput&) const = default;
};

} // namespace platform
