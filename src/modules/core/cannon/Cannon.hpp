#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "modules/core/cannon/data/CannonVO.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "tools/Light.hpp"

namespace velmora {

class Soldier;

// A cannon: a harbor that, on a frame-clock timer of its own, looks at the soldiers the
// battle's quadtree lists around it and strikes walkers of other sides. Its type id is its kind:
//   0 fires a homing ball at one walker,
//   1 is inert (it scans and never strikes),
//   2 strikes one walker at once with a drawn lightning bolt,
//   3 melts: in a cycle of 101 scans it kills every walker in reach in scans 1 to 59.
// Kinds 0 and 2 look only at the first candidate of the shuffled list. A neutral cannon strikes
// walkers of both sides. It can be taken like any harbor and then defends for its new owner;
// the melt counter runs on across owners.
class Cannon : public Harbor {
public:
    static constexpr int32_t BALL = 0;
    static constexpr int32_t INERT = 1;
    static constexpr int32_t LIGHTNING = 2;
    static constexpr int32_t MELT = 3;
    // Scans in one melt cycle (the last one only resets the counter) and the first scan of a
    // cycle that kills nothing.
    static constexpr int32_t MELT_CYCLE = 100;
    static constexpr int32_t MELT_QUIET_FROM = 60;

    explicit Cannon(std::shared_ptr<CannonVO> record);

    const char* kind() const override { return "cannon"; }
    CannonVO& cannonVO() const { return *cannonVO_; }

    // The harbor's show; then the bolt on the effect layer, the scan restarted every `interval`
    // ms and the health bar and count placed for the kind.
    void show() override;
    // The harbor's hide; the bolt leaves its layer and the scan stops.
    void hide() override;
    // hide(), the bolt destroyed, then the harbor's destroy.
    void destroy() override;

    // One scan, as the frame clock runs it.
    void scan();

    std::shared_ptr<Light> light;
    // Scan counter of the melt cycle; never reset while the cannon exists.
    int32_t num = 0;

private:
    bool qualifies(const Soldier& s) const;
    void fireBall(const std::shared_ptr<Soldier>& target);
    void strikeWithLightning(const std::shared_ptr<Soldier>& target);
    void melt(const std::vector<Soldier*>& candidates);
    void startEffect(int32_t effectId, double x, double y) const;
    void placeParts();

    std::shared_ptr<CannonVO> cannonVO_;
};

} // namespace velmora
