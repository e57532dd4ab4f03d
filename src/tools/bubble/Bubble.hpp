#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/tween/Timeline.hpp"

namespace velmora {

// A harbor's speech bubble: a line of the bubble catalogue that pops up on the tip layer,
// stays three seconds and shrinks away. The clip CLIP has a rich text `contentField` and a
// background `bg` drawn with its registration point at its bottom centre, so the bubble grows
// upward from the point it is moved to.
//
// A harbor first picks a line (pickLine), finds a place where the bubble's footprint covers
// nothing the player must read, moves it there and pops it up (popUp); show() does both at the
// current place. While a screen stands over the battle the bubble goes away at once.
class Bubble : public platform::Object {
public:
    static inline const std::string CLIP = "game.modules.bubble.res.Bubble";

    Bubble();

    // Shows a random line at the current place: pickLine, then popUp.
    void show();
    // Hides any bubble shown, then takes a random line and fits the bubble to it.
    void pickLine();
    // Scales in over 1 s (elastic), waits 3 s, scales out over 1 s, hides.
    void popUp();
    // Stops the pop-up, clears the text and takes the bubble off its layer.
    void hide();
    void move(double x, double y);

    // What the bubble covers, in its layer's space, when anchored at (x, y): its picture at the
    // largest scale the pop-up's springy ease reaches. Empty without a picture.
    platform::Rectangle footprintAt(double x, double y) const;

    const std::shared_ptr<platform::MovieClip>& view() const { return view_; }
    bool shown() const;

private:
    // Fits the text box and the background to the text; on every step of the pop-up.
    void layout();
    void step();

    std::shared_ptr<platform::MovieClip> view_;
    std::shared_ptr<platform::TextField> contentField_;
    std::shared_ptr<platform::DisplayObject> bg_;
    std::shared_ptr<platform::Timeline> timeline_;
};

} // namespace velmora
