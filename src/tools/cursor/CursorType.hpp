#pragma once

namespace velmora {

// The cursor's shapes: each value is appended to the cursor's art prefix to name its clip.
struct CursorType {
    // Over a neutral or opponent harbor while a source is selected.
    static constexpr const char* ATTACK = "0";
    // Over a player harbor while a source is selected.
    static constexpr const char* MOVETO = "1";
    // A spell is armed and the pointer is not over a harbor.
    static constexpr const char* SPELL_ALLOWED = "2";
    // A spell is armed and the pointer is over a harbor.
    static constexpr const char* SPELL_BANNED = "3";
};

} // namespace velmora
