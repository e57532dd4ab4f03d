/*
 * Swaps the system pointer for an animated clip dragged along with it, and swaps it back. The
 * requested shape is remembered in wanted_, apart from what is on screen, so covering can take the
 * clip away and uncovering can bring back the latest request. A pointer callback, held from
 * construction to destruction, corrects where the clip is drawn.
 */
#include "tools/cursor/Cursor.hpp"

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/input/PresentedPointer.hpp"

namespace velmora {

namespace {
// Where the shape waits until the pointer first moves.
constexpr double OFF_STAGE = 10000;
} // namespace

Cursor::Cursor() : Singleton("Cursor has already existed"), cursorShape(std::make_shared<SMovieClip>()) {
    cursorShape->prefix = PREFIX;
    cursorShape->setName("cursor");
    cursorShape->setVisible(false);
    platform::PresentedPointer::follow(this, [this] { followPresentedPointer(); });
}

Cursor::~Cursor() { platform::PresentedPointer::unfollow(this); }

void Cursor::followPresentedPointer() {
    const auto& at = platform::PresentedPointer::position();
    auto* parent = cursorShape->parent();
    platform::Stage* stage = cursorShape->stage();
    // Every condition must hold, the drag target being this very shape; otherwise the drawn place
    // is cleared and the clip shows at its own position.
    const bool following = at && parent && stage && cursorShape->visible() &&
                           stage->input().dragTarget() == cursorShape;
    cursorShape->setDrawnPlace(following ? std::optional(parent->globalToLocal(*at)) : std::nullopt);
}

void Cursor::showCursor(const std::string& type) {
    wanted_ = type;
    if (!covered_) putShape(type);
}

void Cursor::hideCursor() {
    // Forgotten even while covered, so uncovering later brings nothing back.
    wanted_.clear();
    takeShapeAway();
}

void Cursor::setCovered(bool covered) {
    // A repeated value must not restart a shape already playing.
    if (covered == covered_) return;
    covered_ = covered;
    if (covered) takeShapeAway();
    else if (!wanted_.empty()) putShape(wanted_);
}

void Cursor::putShape(const std::string& type) {
    platform::InputRouter::hidePointer();
    cursorShape->setVisible(true);
    const std::string name = cursorShape->prefix + type;
    SMovieClip::addLibraryFrames(name);
    cursorShape->play(name);
    cursorShape->move(OFF_STAGE, OFF_STAGE);
    // Dragging needs the shape on the stage, so it goes on its layer before it follows.
    LayerManager::popUp(cursorShape, GameLayers::EFFECT);
    cursorShape->startDrag(true);
    followPresentedPointer();
}

// Leaves wanted_ alone, which lets setCovered(false) restore the shape.
void Cursor::takeShapeAway() {
    platform::InputRouter::showPointer();
    cursorShape->stopDrag();
    cursorShape->setVisible(false);
    LayerManager::remove(cursorShape.get());
    cursorShape->setDrawnPlace(std::nullopt);
}

} // namespace velmora
