#pragma once

namespace velmora {

// What keeps a battle standing still. The pause screen, the help pages, the exit question, the
// credits shown over a battle and a window that has lost the focus each hold it; several may at
// once (the exit question over the pause screen), and the battle goes on only when the last of
// them lets go, exactly where it stood. The animation ticker's pause flag follows the holds, and
// with it everything that tests the flag: movement, breeding, the opponent, the result check and
// the battle clock. The guide's step is put away while the battle is held, so that a screen
// shown over the battle is neither covered nor masked by it.
class BattleHold {
public:
    enum class By : unsigned {
        PauseScreen = 1u << 0,
        Help = 1u << 1,
        ExitQuestion = 1u << 2,
        Credits = 1u << 3,
        FocusLost = 1u << 4,
    };

    BattleHold() = delete;

    // Holding twice by the same thing is holding once; releasing what does not hold is nothing.
    static void hold(By by);
    static void release(By by);
    static bool held();
    static bool heldBy(By by);
    // Whether a battle is shown and not yet decided (no result screen over it).
    static bool battleUnderWay();
    // Lets go of everything (a new run in the same process).
    static void clear();

private:
    static void apply();
    static unsigned& holds();
};

} // namespace velmora
