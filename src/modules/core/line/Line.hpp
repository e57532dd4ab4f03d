#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "dialog/Dialog.hpp"
#include "modules/core/line/OrderGesture.hpp"
#include "manager/layerManager/Layer.hpp"
#include "platform/events/MouseEvent.hpp"
#include "utils/Singleton.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

// The order overlay: a screen that lies under the whole battlefield on its lowest layer and
// takes the clicks that no harbor takes. A click on it (the open ground) drops the player's
// selection and erases the dotted line that shows the last order; so does "lineEvent_cancel_
// alliance" on the bus, and a right-click anywhere in a battle. The war bar casts spells with
// presses on its view. It also reads the player's drags (OrderGesture). Shown once at start-up
// and never hidden.
class Line : public Dialog, public Singleton<Line> {
public:
    static constexpr const char* VIEW_CLASS = "velmora.core.line.res.LineBG";

    Line();

    // Shows the overlay on the battlefield's background layer.
    void show(const Args& args = {}) override;

    // Draws the dotted line from `start` to `end`: circles of `radius` every gap + 2 radius
    // pixels, the first on the start, replacing the line drawn before.
    void drawDotLine(const Vector2D& start, const Vector2D& end, double gap = 5, double radius = 1,
                     double thickness = 1, uint32_t color = 0xFFFF00, double alpha = 1);
    // The same from each start to `end`, all of them replacing the line drawn before.
    void drawDotLines(const std::vector<Vector2D>& starts, const Vector2D& end, double gap = 5, double radius = 1,
                      double thickness = 1, uint32_t color = 0xFFFF00, double alpha = 1);
    // Erases the line, leaving the selection.
    void eraseLine();
    // Drops the player's selection (and its glows) and erases the line.
    void cancel();

    // How far along the last line the drawing got (the fraction past its last dot).
    double progress() const { return progress_; }
    const OrderGesture& gesture() const { return *gesture_; }
    // The "orders" section of the state dump: the share, the gesture, the harbors that show
    // their selection.
    static void registerDump();

    // The overlay stays at the stage's origin and, on a screen that shows more than the stage,
    // takes the clicks on the ground beside it too.
    void resizeStage(platform::Event* e = nullptr) override;

protected:
    void initUI() override;

private:
    void onCancel(platform::Event& event);
    void onGroundClick(platform::MouseEvent& event);
    // Adds one line's dots to the view's graphics.
    void addDots(const Vector2D& start, const Vector2D& end, double gap, double radius, double thickness,
                 uint32_t color, double alpha);
    nlohmann::json dump() const;

    double progress_ = 0;
    std::shared_ptr<OrderGesture> gesture_ = std::make_shared<OrderGesture>();
    std::shared_ptr<Layer> beside_; // the ground past the stage's edges
};

} // namespace velmora
