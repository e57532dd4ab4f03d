#pragma once
#include <algorithm>
#include <cstdint>

namespace velmora::res {

// The library's colours, in one place so every symbol speaks the same visual language.
// Colours are 0xRRGGBB.
struct Palette {
    // Sides: the player is blue, the opponent fire red/orange, nobody stone grey.
    static constexpr uint32_t PLAYER = 0x3A7BD5;
    static constexpr uint32_t PLAYER_LIGHT = 0x8EC5FF;
    static constexpr uint32_t PLAYER_DARK = 0x1F4E8C;
    static constexpr uint32_t ENEMY = 0xD9452B;
    static constexpr uint32_t ENEMY_LIGHT = 0xFF9A5C;
    static constexpr uint32_t ENEMY_DARK = 0x8E2414;
    static constexpr uint32_t NEUTRAL = 0x9A9A9A;
    static constexpr uint32_t NEUTRAL_LIGHT = 0xC9C9C9;
    static constexpr uint32_t NEUTRAL_DARK = 0x666666;

    // Buildings.
    static constexpr uint32_t STONE = 0xA7A29A;
    static constexpr uint32_t STONE_LIGHT = 0xCFCAC0;
    static constexpr uint32_t STONE_DARK = 0x77726B;
    static constexpr uint32_t WOOD = 0x9C6B3C;
    static constexpr uint32_t WOOD_DARK = 0x6A4524;
    static constexpr uint32_t ROOF = 0x6E5A7E;
    static constexpr uint32_t IRON = 0x5D6670;
    static constexpr uint32_t GOLD = 0xF2C14E;
    static constexpr uint32_t GOLD_LIGHT = 0xFFE48A;
    static constexpr uint32_t GOLD_DARK = 0xB8862B;

    // People.
    static constexpr uint32_t SKIN = 0xF1C7A0;
    static constexpr uint32_t STEEL = 0xC3CCD6;
    static constexpr uint32_t STEEL_DARK = 0x7E8A97;

    // Ground.
    static constexpr uint32_t GRASS = 0x8FA36A;
    static constexpr uint32_t GRASS_LIGHT = 0xA2B47B;
    static constexpr uint32_t GRASS_DARK = 0x76895A;
    static constexpr uint32_t EARTH = 0xB39B72;

    // Screens: parchment panels in a wooden frame, blue title ribbons.
    static constexpr uint32_t PARCHMENT = 0xF4E6C4;
    static constexpr uint32_t PARCHMENT_DARK = 0xE2CFA3;
    static constexpr uint32_t FRAME_WOOD = 0x8A5A2E;
    static constexpr uint32_t INK = 0x4E3118;
    static constexpr uint32_t SLATE = 0x2B3447;
    static constexpr uint32_t SLATE_LIGHT = 0x46536E;

    // Buttons.
    static constexpr uint32_t BTN_BLUE = 0x3A7BD5;
    static constexpr uint32_t BTN_GREEN = 0x4DA84F;
    static constexpr uint32_t BTN_RED = 0xD24B35;
    static constexpr uint32_t BTN_ORANGE = 0xE8902E;
    static constexpr uint32_t BTN_GREY = 0xA9A9A9;
    static constexpr uint32_t SELECT_RING = 0xFFD54A;

    // Magic.
    static constexpr uint32_t FIRE = 0xFF7A1F;
    static constexpr uint32_t FIRE_LIGHT = 0xFFD45C;
    static constexpr uint32_t FROST = 0x6FD3F5;
    static constexpr uint32_t FROST_LIGHT = 0xDDF6FF;
    static constexpr uint32_t SPARK = 0xBFE9FF;
    static constexpr uint32_t ACID = 0x7BD13A;
    static constexpr uint32_t ACID_DARK = 0x3F7A1A;
    static constexpr uint32_t ARCANE = 0xA875F0;

    // Mixes two colours channel by channel; t = 0 gives a, t = 1 gives b.
    static constexpr uint32_t mix(uint32_t a, uint32_t b, double t) {
        t = std::clamp(t, 0.0, 1.0);
        auto ch = [&](int shift) {
            double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            return static_cast<uint32_t>(ca + (cb - ca) * t + 0.5) << shift;
        };
        return ch(16) | ch(8) | ch(0);
    }
    // The outline of a fill: the same hue, much darker.
    static constexpr uint32_t outlineOf(uint32_t c) { return mix(c, 0x1A1410, 0.62); }
    static constexpr uint32_t lighter(uint32_t c, double t = 0.35) { return mix(c, 0xFFFFFF, t); }
    static constexpr uint32_t darker(uint32_t c, double t = 0.25) { return mix(c, 0x000000, t); }
};

} // namespace velmora::res
