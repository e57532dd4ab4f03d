/*
 * Converts movie clips into frame lists held in one static cache, and plays a list on a node
 * through its own player. A list has to be cached before play or stop names it. Those two only set
 * the player up; the canvas changes in render, which the ticker calls. The ticker holds raw
 * pointers, so a node must leave it before it dies.
 */
#include "display/movieclip/SMovieClip.hpp"

#include <algorithm>

#include "display/movieclip/MovieRender.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

FrameCache SMovieClip::states;

SMovieClip::SMovieClip() : canvas_(std::make_shared<platform::Bitmap>(nullptr, true)) {
    addChild(canvas_);
    setMouseEnabled(false);
    setMouseChildren(false);
    MovieRender::addChild(this);
}

SMovieClip::~SMovieClip() { MovieRender::removeChild(this); }

void SMovieClip::addFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip) {
    if (!clip || states.has(name)) return;
    states.put(name, convert(*clip));
}

bool SMovieClip::addLibraryFrames(const std::string& name, const std::string& still) {
    if (states.has(name)) return true;
    // Captures the name by value, since the frames may call this again long after the argument is
    // gone.
    auto fromLibrary = [name] { return ResManager::ins().getResObjectAs<platform::MovieClip>(name); };
    const std::shared_ptr<platform::MovieClip> clip = fromLibrary();
    if (!clip) return false;
    FrameListPtr frames = convertClip(*clip, fromLibrary);
    // Frame lists count from 1, so a missing or empty resting list is skipped before its frame 1
    // is read.
    if (const FrameListPtr resting = still.empty() ? nullptr : states.get(still); highestFrame(resting) >= 1)
        drawFramesOver(*frames, (*resting)[1]);
    states.put(name, std::move(frames));
    return true;
}

void SMovieClip::updateFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip) {
    if (!clip) return;
    states.put(name, convert(*clip));
}

void SMovieClip::removeFrames(const std::string& name) { states.remove(name); }

FrameListPtr SMovieClip::convert(platform::MovieClip& clip) { return convertClip(clip); }

void SMovieClip::play(const std::string& name, int start, int end, unsigned times, AnyCall loopCall,
                      AnyCall endCall, Params params) {
    player_.play(states, name, start, end, times, std::move(loopCall), std::move(endCall), std::move(params));
}

void SMovieClip::stop(const std::string& name, int frame, AnyCall endCall, Params params) {
    player_.stop(states, name, frame, std::move(endCall), std::move(params));
}

void SMovieClip::showNothing() {
    player_.clear();
    canvas_->setBitmapData(nullptr);
    canvas_->setX(0);
    canvas_->setY(0);
}

void SMovieClip::render() {
    // With no frame to show, the canvas keeps its picture and the player does not advance.
    const auto frame = player_.frameToShow();
    if (!frame) return;
    canvas_->setBitmapData(frame->buffer);
    canvas_->setX(frame->offsetX);
    canvas_->setY(frame->offsetY);
    player_.advance();
}

void SMovieClip::destroy() {
    MovieRender::removeChild(this);
    player_.clear();
    // Comes last: the parent may hold the final reference to this node.
    if (auto* p = parent()) p->removeChild(this);
}

void SMovieClip::setVisible(bool v) {
    platform::Sprite::setVisible(v);
    // Showing a node that is already visible still moves it to the end of the tick order.
    if (v) MovieRender::addChild(this);
    else MovieRender::removeChild(this);
}

void SMovieClip::setX(double v) {
    platform::Sprite::setX(v);
    position_->x = x();
}

void SMovieClip::setY(double v) {
    platform::Sprite::setY(v);
    position_->y = y();
}

void SMovieClip::move(double nx, double ny) {
    setX(nx);
    setY(ny);
}

void SMovieClip::setPosition(std::shared_ptr<Vector2D> p) {
    // The vector is shared with the caller, but changing it directly does not move the node.
    position_ = p ? std::move(p) : std::make_shared<Vector2D>();
    platform::Sprite::setX(position_->x);
    platform::Sprite::setY(position_->y);
}

} // namespace velmora
