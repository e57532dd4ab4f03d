#pragma once

namespace platform {

// The keys held down beside a pointer or key event, as the events report them.
enum class Modifier { Shift, Ctrl, Alt };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool held(Modifier m) const {
        switch (m) {
        case Modifier::Shift: return shift;
        case Modifier::Ctrl: return ctrl;
        case Modifier::Alt: return alt;
        }
        return false;
    }
    void set(Modifier m, bool down) {
        switch (m) {
        case Modifier::Shift: shift = down; break;
        case Modifier::Ctrl: ctrl = down; break;
        case Modifier::Alt: alt = down; break;
        }
    }
    bool any() const { return shift || ctrl || alt; }
    bool operator==(const KeyModifiers&) const = default;
};

} // namespace platform
