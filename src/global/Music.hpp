/*
 * Builds each sound's class name from one common prefix and a number during static initialisation,
 * and can return them all as a list. Callers use the named constants, since the prefix and the
 * builder are private.
 */
#pragma once
#include <string>
#include <vector>

namespace velmora {

// The sound catalogue: each constant is the library class name of one sound.
struct Music {
private:
    // A constant expression, so it is ready before the strings below are built from it at run
    // time.
    static constexpr const char* PREFIX = "velmora.ui.system.Sound";
    // The number is appended without padding: id(0) ends in Sound0 and id(50) in Sound50.
    static std::string id(int n) { return PREFIX + std::to_string(n); }

public:
    // Being inline, each constant has a single definition however many files include this header.
    static inline const std::string BUTTON_OVER = id(0);
    static inline const std::string BUTTON_CLICK = id(1);
    static inline const std::string BUTTON_DROP_DOWN = id(3);
    static inline const std::string FADE_IN_OR_OUT = id(50);
    static inline const std::string BG0 = id(100);
    static inline const std::string BG1 = id(101);
    static inline const std::string BG2 = id(102);
    static inline const std::string FIRE_STRIKE = id(200);
    static inline const std::string ELECTRIC_SHOCK = id(202);
    static inline const std::string MELT = id(203);
    // The digit in a name is not the sound's number: SWORD1 to SWORD4 are 204 to 207, DEATH1 to
    // DEATH4 are 208 to 211.
    static inline const std::string SWORD1 = id(204);
    static inline const std::string SWORD2 = id(205);
    static inline const std::string SWORD3 = id(206);
    static inline const std::string SWORD4 = id(207);
    static inline const std::string DEATH1 = id(208);
    static inline const std::string DEATH2 = id(209);
    static inline const std::string DEATH3 = id(210);
    static inline const std::string DEATH4 = id(211);
    static inline const std::string SWING = id(220);
    static inline const std::string UPGRADE = id(230);
    static inline const std::string TRANSMIT = id(231);
    // Here the digit is the distance from 250, so spell3 is 253.
    static inline const std::string spell0 = id(250);
    static inline const std::string spell1 = id(251);
    static inline const std::string spell2 = id(252);
    static inline const std::string spell3 = id(253);
    static inline const std::string EXPLODED0 = id(300);
    static inline const std::string OPEN_DOOR = id(301);
    static inline const std::string LIBERATE = id(302);
    static inline const std::string OCCUPY = id(303);
    static inline const std::string BUBBLE = id(304);

    // Every sound of the catalogue, for the library's own checks.
    static std::vector<std::string> all() {
        // Written out by hand, so a new constant must be added here as well or the list will lack
        // it. Each call copies the strings.
        return {BUTTON_OVER, BUTTON_CLICK, BUTTON_DROP_DOWN, FADE_IN_OR_OUT, BG0, BG1, BG2, FIRE_STRIKE,
                ELECTRIC_SHOCK, MELT, SWORD1, SWORD2, SWORD3, SWORD4, DEATH1, DEATH2, DEATH3, DEATH4, SWING,
                UPGRADE, TRANSMIT, spell0, spell1, spell2, spell3, EXPLODED0, OPEN_DOOR, LIBERATE, OCCUPY,
                BUBBLE};
    }
};

} // namespace velmora
