#pragma once
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {
class DisplayObject;
class EventDispatcher;
class Shape;
class Stage;
} // namespace platform

namespace velmora {

class Harbor;

// The orders a desktop player gives beside the two clicks, read from the pointer on the stage:
//  - a drag from a harbor that holds the player's soldiers to another harbor orders there,
//    from the whole selection when the harbor is in it, else from that harbor alone (which
//    becomes the selection); the order lines follow the pointer meanwhile. Let go on the
//    ground, it drops the selection as a click there does; let go on the harbor it began on,
//    it leaves that harbor selected;
//  - a drag on open ground draws a box and selects the player's harbors with soldiers whose
//    centre it holds (Shift adds them to the selection; a box that holds none drops it);
//  - the right button drops the selection, and Ctrl+A selects every harbor of the player's
//    that holds soldiers.
// A press only becomes a drag once the pointer has gone DRAG_START pixels, so a click stays a
// click. Nothing of this works while the first level's guide runs, or with a screen over the
// battle; with a spell chosen a press on the ground casts it and draws no box.
// What the gesture decides follows the tick-delivered pointer; what it draws (the lines and
// the box) follows the pointer of the moment where a window gives one (PresentedPointer), so
// on screen they never trail the hand. The state (phase, box, selection) never reads it.
class OrderGesture : public platform::Object {
public:
    OrderGesture();
    ~OrderGesture() override;

    static constexpr double DRAG_START = 6;
    enum class Phase { Idle, PressedOnHarbor, Dragging, PressedOnGround, Boxing };

    // Listens to the pointer on `stage` and to presses on `ground`, the open battlefield.
    void attach(platform::Stage& stage, platform::DisplayObject& ground);
    // Ends a drag or a box where it stands (the selection was dropped or the battle ended).
    void reset();
    // True once after a box that began and ended on the ground: that release also clicks the
    // ground, which must not drop what the box selected.
    bool takeBoxClick();

    Phase phase() const { return phase_; }
    // The box being drawn, in stage coordinates (width and height never negative).
    std::optional<platform::Rectangle> box() const;
    nlohmann::json dump() const;

private:
    void onGroundPress(platform::MouseEvent& e);
    void onPress(platform::MouseEvent& e);
    void onMove(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);
    void onRightPress(platform::MouseEvent& e);
    void onKey(platform::KeyboardEvent& e);

    static bool enabled();
    // Whether the target is the ground or a part of it.
    bool onGround(platform::EventDispatcher* target) const;
    // The harbor the pointer event's target belongs to, if any.
    static std::shared_ptr<Harbor> harborOf(platform::EventDispatcher* target);
    bool beyondStart(double x, double y) const;
    void beginDrag();
    void aimAt(double x, double y);
    void finishDrag(platform::EventDispatcher* target);
    void drawBox(double x, double y);
    void finishBox(bool adding);
    void hideBox();
    // Draws the lines or the box at the pointer of the moment, or at the tick's own pointer
    // when there is none.
    void drawAtPresentedPointer();
    // Where the lines and the box end in pictures.
    platform::Point drawnPointer() const;
    void shapeBox(double x, double y);

    Phase phase_ = Phase::Idle;
    double startX_ = 0, startY_ = 0, pointerX_ = 0, pointerY_ = 0;
    std::weak_ptr<Harbor> pressed_;
    std::weak_ptr<platform::DisplayObject> ground_;
    std::shared_ptr<platform::Shape> boxShape_;
    bool boxClickPending_ = false;
};

} // namespace velmora
