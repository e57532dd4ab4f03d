#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A spell: one per catalogue entry (whose `counts` holds the casts left in the battle) and one
// inside every spell object. Writing attack, duration or hit also records the configured copy.
class SpellVO {
public:
    int32_t id = 0;

    int32_t attack() const { return _attack; }
    void setAttack(int32_t v) { _attack = v; attack_cfg = v; }
    int32_t duration() const { return _duration; }
    void setDuration(int32_t v) { _duration = v; duration_cfg = v; }
    int32_t hit() const { return _hit; }
    void setHit(int32_t v) { _hit = v; hit_cfg = v; }

    int32_t attack_cfg = 0;
    int32_t duration_cfg = 0;
    int32_t hit_cfg = 0;
    // Casts left in the current battle (meaningful on the catalogue records only).
    int32_t counts = 0;
    std::string des;

    // Takes id, attack, duration, hit and des from the catalogue record with this id; `counts`
    // stays. An id that the catalogue lacks gives zeros and an empty text (and a trace).
    void reset(int32_t id);

private:
    int32_t _attack = 0;
    int32_t _duration = 0;
    int32_t _hit = 0;
};

} // namespace velmora
