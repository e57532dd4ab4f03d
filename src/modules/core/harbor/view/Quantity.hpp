#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "component/Component.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

// A harbor's count: the number of its own side's soldiers standing there, shown in the text
// child `total` of the library clip CLIP in the owner's colour; nothing at all when the number
// is 0 (the clip is then hidden, so an empty count neither draws nor takes the pointer).
class Quantity : public Component {
public:
    static inline const std::string CLIP = "velmora.modules.harbor.res.Quantity";
    // The count's colour by side: light tones of the sides' colours, read over the dark rim.
    static constexpr uint32_t PLAYER_COLOR = 0x8EC5FF;
    static constexpr uint32_t OPPONENT_COLOR = 0xFF9A5C;
    static constexpr uint32_t NEUTRAL_COLOR = 0xD4D4D4;

    Quantity();

    int32_t total() const { return total_; }
    void setTotal(int32_t value);
    // What the text shows.
    std::string text() const;
    // Colours the number for the side that owns the harbor.
    void setSide(int32_t side);
    uint32_t color() const;

    // Whether a point in the parent's space falls on the number as drawn: the glyphs' box, not
    // the whole text box around them, and never while nothing is shown.
    bool covers(double parentX, double parentY) const;
    // The text box the number shows in, in the parent's space (empty without a text).
    platform::Rectangle area() const;

private:
    int32_t total_ = 0;
    std::shared_ptr<platform::TextField> field_;
};

} // namespace velmora
