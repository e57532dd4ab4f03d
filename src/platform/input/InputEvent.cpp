/*
 * Builds input events and carries them to JSON and back. The factories fill the fields their kind
 * uses and leave the rest at their defaults; toJson writes only what belongs to the kind, and
 * fromJson starts from a default event, so whatever the JSON leaves out comes back as the default.
 * Both directions share one name table. Reading checks each field it takes and reports the first
 * failure.
 */
#include "platform/input/InputEvent.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

using Kind = InputEvent::Kind;

// A new kind needs a row here and a larger count: without its row kindName gives "?", which
// fromJson refuses.
constexpr std::array<std::pair<Kind, const char*>, 9> kNames = {{
    {Kind::PointerDown, "pointerDown"},
    {Kind::PointerMove, "pointerMove"},
    {Kind::PointerUp, "pointerUp"},
    {Kind::Wheel, "wheel"},
    {Kind::KeyDown, "keyDown"},
    {Kind::KeyUp, "keyUp"},
    {Kind::Activate, "activate"},
    {Kind::Deactivate, "deactivate"},
    {Kind::Resize, "resize"},
}};

bool isPointer(Kind k) { return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp; }
bool isKey(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp; }

// Reads a finite number; false (and the error) when it is missing or not one.
bool readNumber(const nlohmann::json& j, const char* name, double& out, std::string& error) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + name + "\" must be a finite number";
        return false;
    }
    out = it->get<double>();
    return true;
}

// Reads a whole number within [lo, hi]; an absent optional field keeps `out`.
bool readInt(const nlohmann::json& j, const char* name, int& out, int lo, int hi, bool optional, std::string& error) {
    const auto it = j.find(name);
    // Only absence is excused: an optional field that is present must still pass the checks below.
    if (it == j.end() && optional) return true;
    // The range is checked as long long, before the cast to int could cut the value short. 3.0 is
    // refused, since it is held as a floating-point number.
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
        error = std::string("\"") + name + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

} // namespace

InputEvent InputEvent::pointer(Kind kind, double x, double y, int button, int modifiers) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.modifiers = modifiers;
    return e;
}

InputEvent InputEvent::wheel(double x, double y, double deltaY, int modifiers) {
    // The button stays at its default, as toJson writes none for a wheel turn.
    InputEvent e = pointer(Kind::Wheel, x, y, Primary, modifiers);
    e.deltaY = deltaY;
    return e;
}

InputEvent InputEvent::key(Kind kind, int keyCode, int modifiers) {
    InputEvent e;
    e.kind = kind;
    e.keyCode = keyCode;
    e.modifiers = modifiers;
    return e;
}

InputEvent InputEvent::focus(bool active) {
    InputEvent e;
    e.kind = active ? Kind::Activate : Kind::Deactivate;
    return e;
}

InputEvent InputEvent::resize(int width, int height) {
    InputEvent e;
    e.kind = Kind::Resize;
    e.width = width;
    e.height = height;
    return e;
}

const char* InputEvent::kindName(Kind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "?";
}

nlohmann::json InputEvent::toJson() const {
    nlohmann::json j = {{"type", kindName(kind)}};
    if (isPointer(kind) || kind == Kind::Wheel) {
        j["x"] = x;
        j["y"] = y;
    }
    // A move is written without its button, so it reads back as Primary.
    if (kind == Kind::PointerDown || kind == Kind::PointerUp) j["button"] = button;
    if (kind == Kind::Wheel) j["deltaY"] = deltaY;
    if (isKey(kind)) j["keyCode"] = keyCode;
    // Zero is left out; fromJson takes the field as optional and keeps its default of 0.
    if ((isPointer(kind) || kind == Kind::Wheel || isKey(kind)) && modifiers != 0) j["modifiers"] = modifiers;
    if (kind == Kind::Resize) {
        j["width"] = width;
        j["height"] = height;
    }
    return j;
}

std::optional<InputEvent> InputEvent::fromJson(const nlohmann::json& j, std::string& error) {
    // The presence test must come before the lookup: operator[] on a const object is undefined for
    // a missing key.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = "an input needs a \"type\"";
        return std::nullopt;
    }
    InputEvent e;
    const std::string type = j["type"].get<std::string>();
    bool known = false;
    for (const auto& [k, name] : kNames)
        if (type == name) e.kind = k, known = true;
    if (!known) {
        error = "no input has the type \"" + type + "\"";
        return std::nullopt;
    }
    constexpr int kMaxSize = 1 << 16; // far beyond any screen
    // Each clause passes when the kind has no such field or the field reads well, and && stops at
    // the first failure, so its message is the one kept. The modifiers are the exception: when
    // present they are checked whatever the kind, from 0 to 15, the four flags together (1 + 2 + 4
    // + 8).
    const bool ok =
        ((!isPointer(e.kind) && e.kind != Kind::Wheel) || (readNumber(j, "x", e.x, error) && readNumber(j, "y", e.y, error))) &&
        ((e.kind != Kind::PointerDown && e.kind != Kind::PointerUp) ||
         readInt(j, "button", e.button, Primary, Secondary, true, error)) &&
        (e.kind != Kind::Wheel || readNumber(j, "deltaY", e.deltaY, error)) &&
        (!isKey(e.kind) ||
         readInt(j, "keyCode", e.keyCode, 0, std::numeric_limits<int>::max(), false, error)) &&
        readInt(j, "modifiers", e.modifiers, 0, Shift | Control | Alt | Meta, true, error) &&
        (e.kind != Kind::Resize || (readInt(j, "width", e.width, 1, kMaxSize, false, error) &&
                                    readInt(j, "height", e.height, 1, kMaxSize, false, error)));
    if (!ok) return std::nullopt;
    return e;
}

int InputEvent::buttonOf(MouseButton b) {
    switch (b) {
    case MouseButton::Right: return Secondary;
    case MouseButton::Middle: return Middle;
    case MouseButton::Left: break;
    }
    return Primary;
}

// Numbers other than Secondary and Middle count as Left, so nothing is refused here.
MouseButton InputEvent::mouseButtonOf(int button) {
    switch (button) {
    case Secondary: return MouseButton::Right;
    case Middle: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

// Shift and alt held give 1 | 4 = 5. Meta is never set here, though fromJson accepts it.
int InputEvent::modifiersOf(const KeyModifiers& held) {
    return (held.shift ? Shift : 0) | (held.ctrl ? Control : 0) | (held.alt ? Alt : 0);
}

} // namespace platform
