#pragma once
#include <memory>
#include <string>

#include "display/movieclip/SMovieClip.hpp"
#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The battle's pointer: replaces the system pointer with an animated shape that tells what a
// click will do (attack, move to, cast, no cast). The shape follows the pointer on the topmost
// game layer and never takes the pointer itself. The shape stands where the tick-delivered
// pointer is; a window draws it at the pointer of the moment (PresentedPointer), so it never
// trails the hand.
class Cursor : public platform::Object, public Singleton<Cursor> {
public:
    static inline const std::string PREFIX = "velmora.modules.cursor.res.Cursor";

    Cursor();
    ~Cursor() override;

    std::shared_ptr<SMovieClip> cursorShape;

    // Hides the system pointer and shows the shape of `type` (a CursorType value), looping.
    void showCursor(const std::string& type);
    // Shows the system pointer again and takes the shape away.
    void hideCursor();

    // Something is shown above every game layer (the exit overlay), which the shape would sit
    // under: while covered the system pointer shows and the shape is away; uncovered, the
    // shape asked for last comes back. Shapes asked for meanwhile wait for that.
    void setCovered(bool covered);
    bool covered() const { return covered_; }

private:
    // Puts the shape of `type` on its layer, following the pointer, in place of the pointer.
    void putShape(const std::string& type);
    void takeShapeAway();
    // Pictures show the shape at the pointer of the moment, where a window gives one.
    void followPresentedPointer();

    bool covered_ = false;
    // The shape that is asked for now ("" for the system pointer).
    std::string wanted_;
};

} // namespace velmora
