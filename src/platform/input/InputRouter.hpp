#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform {

class Stage;
class Sprite;

// Turns the host's pointer input (in stage coordinates) into display events:
//  - mouseDown / mouseUp / mouseMove on the topmost hit object, bubbling to the stage; a release
//    anywhere also reaches the stage's own listeners (it is the root of every bubble);
//  - click when press and release land on the same object (dispatched on that object);
//  - rollOver / rollOut (not bubbling) on each object entering or leaving the chain under the
//    pointer (the hit object and its ancestors); mouseOut / mouseOver (bubbling) on the old and
//    the new hit object when it changes, in the order mouseOut, rollOut, rollOver, mouseOver;
//  - mouseEnabled=false skips an object (its children can still be hit); mouseChildren=false
//    makes a container the target for hits on its children.
// Hit testing goes from the top of the tree down: a vector shape by its filled geometry (alpha-0
// fills count), a bitmap or text by its rectangle; invisible objects and clipped-out areas miss.
class InputRouter {
public:
    explicit InputRouter(Stage& stage);
    ~InputRouter();

    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    // A turn of the wheel over a point: mouseWheel on the object there, bubbling, with `delta`.
    void pointerWheel(double x, double y, double delta);

    // The object the pointer would target at a point (never null: the stage at worst).
    std::shared_ptr<DisplayObject> hitTarget(double x, double y) const;
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }

    // Whether the object under the pointer asks for the hand cursor.
    bool wantsHandCursor() const;
    // The system pointer hidden by the game (Mouse::hide), for the host to apply.
    static bool pointerHidden();
    static void hidePointer();
    static void showPointer();

    // Dragging (Sprite::startDrag). One sprite at a time: a new drag replaces the old one.
    void beginDrag(const std::shared_ptr<Sprite>& s, bool lockCenter, std::optional<Rectangle> bounds);
    void endDrag(const Sprite* s);
    // The sprite being dragged, or null.
    std::shared_ptr<Sprite> dragTarget() const;

private:
    using Chain = std::vector<std::shared_ptr<DisplayObject>>;
    void setPointer(double x, double y);
    void followDrag();
    // Rolls out of the objects that left the chain under the pointer and over the new ones.
    void updateRoll(const Chain& chain);
    static Chain chainOf(const std::shared_ptr<DisplayObject>& target);
    void dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type, bool bubbles);

    Stage& stage_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double px_ = 0, py_ = 0;
};

} // namespace platform
