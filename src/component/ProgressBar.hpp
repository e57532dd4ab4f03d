/*
 * Declares a bar that holds its range, its direction and the last ratio with the value derived
 * from it. init() has to find the clip's children before a progress call can move the stick.
 */
#pragma once
#include <string>

#include "component/Component.hpp"

namespace velmora {

// Scales the clip's child `stick` by a ratio (not clamped), horizontally or vertically, and
// dispatches ProgressEvent "progressing" with the ratio.
class ProgressBar : public Component {
public:
    // Compared by content in setProgress(); a direction other than this text scales the stick
    // vertically.
    static constexpr const char* HORIZON = "horizon";
    static constexpr const char* VERTICAL = "vertical";

    explicit ProgressBar(Clip clip, double minVal = 0, double maxVal = 100, std::string direction = HORIZON);

    void init() override;
    void setProgress(double ratio);

    double curVal() const { return curVal_; }
    void setCurVal(double value);
    double minVal() const { return minVal_; }
    // Changes the bound alone: stick, ratio and current value keep their old state until the next
    // progress call.
    void setMinVal(double v) { minVal_ = v; }
    double maxVal() const { return maxVal_; }
    void setMaxVal(double v) { maxVal_ = v; }
    const std::string& direction() const { return direction_; }
    void setDirection(std::string d) { direction_ = std::move(d); }
    double ratio() const { return ratio_; }

    const std::shared_ptr<platform::DisplayObject>& bg() const { return bg_; }
    const std::shared_ptr<platform::DisplayObject>& stick() const { return stick_; }

private:
    double minVal_, maxVal_;
    std::string direction_;
    // Null before init(), and afterwards if the clip has no such child.
    std::shared_ptr<platform::DisplayObject> bg_, stick_;
    double ratio_ = 0, curVal_ = 0;
};

} // namespace velmora
