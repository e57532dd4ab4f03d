#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/Timeline.hpp"

namespace velmora {

// A harbor's speech bubble: a line of the bubble catalogue that pops up on the tip layer,
// stays three seconds and shrinks away. The clip CLIP has a rich text `contentField` and a
// background `bg` drawn with its registration point at its bottom centre, so the bubble grows
// upward from the point it is moved to.
class Bubble : public platform::Object {
public:
    static inline const std::string CLIP = "game.modules.bubble.res.Bubble";

    Bubble();

    // Shows a random line: scales in over 1 s (elastic), waits 3 s, scales out over 1 s, hides.
    void show();
    // Stops the pop-up, clears the text and takes the bubble off its layer.
    void hide();
    void move(double x, double y);

    const std::shared_ptr<platform::MovieClip>& view() const { return view_; }
    bool shown() const;

private:
    // Fits the text box and the background to the text.
    void layout();

    std::shared_ptr<platform::MovieClip> view_;
    std::shared_ptr<platform::TextField> contentField_;
    std::shared_ptr<platform::DisplayObject> bg_;
    std::shared_ptr<platform::Timeline> timeline_;
};

} // namespace velmora
