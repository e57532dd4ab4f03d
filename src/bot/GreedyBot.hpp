#pragma once
#include <optional>

#include "bot/Bot.hpp"

namespace velmora {

// A plain, greedy player: it defends a building that is being taken, gathers what its buildings
// can spare on the weakest building within reach once together they are enough to take it (and
// lets its bases breed until they are, or until they stop growing), and unless told to do
// without casts a spell where it catches many opponent soldiers.
class GreedyBot : public Bot {
public:
    // The rings and the meteor are cast on a group at least this big.
    static constexpr int RING_GROUP = 4;
    static constexpr int METEOR_GROUP = 4;
    // Wrath waits for this many opponent soldiers on the field.
    static constexpr int WRATH_CROWD = 14;
    static constexpr double SPELL_PAUSE_MS = 2500;
    // A player who has not grown for this long stops waiting and attacks with what he has.
    static constexpr double IMPATIENCE_MS = 12000;

    explicit GreedyBot(bool useSpells) : useSpells_(useSpells) {}

    std::string name() const override { return useSpells_ ? "greedy" : "nospell"; }
    std::vector<StagePoint> decide(const BattleView& view) override;
    void beginBattle(double nowMs) override;

    // The strength it takes to capture `h` (in plain soldiers): its defenders weighed by their
    // kind, and a share for its walls.
    static double neededFor(const HarborView& h);

    // Where to click while the first level's guide shows a step.
    static StagePoint followGuide(const BattleView& view);

private:
    std::vector<StagePoint> spell(const BattleView& view);
    std::vector<StagePoint> defend(const BattleView& view) const;
    std::vector<StagePoint> attack(const BattleView& view);
    // The player's soldiers that can leave `h` without losing it, and what they weigh.
    static int spare(const HarborView& h);
    static double sparePower(const HarborView& h);
    // What one of the player's soldiers at `h` weighs, on average.
    static double weightAt(const HarborView& h);
    // How many soldiers from `source` make up `power`.
    static int soldiersFor(const HarborView& source, double power);
    // How much taking `h` is worth for the soldiers it costs; higher is better.
    static double appeal(const BattleView& view, const HarborView& h);

    bool useSpells_;
    double lastCastMs_ = -1e9;
    int mostSoldiers_ = 0;
    double grewAtMs_ = 0;
};

} // namespace velmora
