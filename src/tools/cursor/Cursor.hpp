#pragma once
#include <memory>
#include <string>

#include "display/movieclip/SMovieClip.hpp"
#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The battle's pointer: replaces the system pointer with an animated shape that tells what a
// click will do (attack, move to, cast, no cast). The shape follows the pointer on the topmost
// game layer and never takes the pointer itself.
class Cursor : public platform::Object, public Singleton<Cursor> {
public:
    static inline const std::string PREFIX = "velmora.modules.cursor.res.Cursor";

    Cursor();

    std::shared_ptr<SMovieClip> cursorShape;

    // Hides the system pointer and shows the shape of `type` (a CursorType value), looping.
    void showCursor(const std::string& type);
    // Shows the system pointer again and takes the shape away.
    void hideCursor();
};

} // namespace velmora
