/*
 * Plays cached frame animations inside the bitmap scene graph, with one static cache shared by all
 * clips. Frames are converted and stored under a name, play() or stop() picks them by that name,
 * and render() draws the current frame and advances the player.
 */
#include "display/bitmap/BitmapClip.hpp"

namespace velmora {

FrameCache BitmapClip::states;

void BitmapClip::addFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip) {
    // A cached name is kept, which avoids converting again; updateFrames() converts regardless,
    // while clips already playing hold their old list until restarted.
    if (!clip || states.has(name)) return;
    states.put(name, convert(*clip));
}

void BitmapClip::updateFrames(const std::string& name, const std::shared_ptr<platform::MovieClip>& clip) {
    if (!clip) return;
    states.put(name, convert(*clip));
}

void BitmapClip::removeFrames(const std::string& name) { states.remove(name); }

FrameListPtr BitmapClip::convert(platform::MovieClip& clip) { return convertClip(clip); }

void BitmapClip::play(const std::string& name, int start, int end, unsigned times, AnyCall loopCall,
                      AnyCall endCall, Params params) {
    player_.play(states, name, start, end, times, std::move(loopCall), std::move(endCall), std::move(params));
}

void BitmapClip::stop(const std::string& name, int frame, AnyCall endCall, Params params) {
    player_.stop(states, name, frame, std::move(endCall), std::move(params));
}

void BitmapClip::render(platform::BitmapData& target) {
    auto hold = weak_from_this().lock(); // a callback below may drop the last reference
    // Children first, from a copy: their callbacks may change this list.
    const Children children = childrenList();
    for (const auto& child : children)
        if (auto* clip = dynamic_cast<BitmapClip*>(child.get())) clip->render(target);

    // A hidden clip still renders its children, but its own animation does not advance.
    if (!visible()) return;
    const auto frame = player_.frameToShow();
    if (!frame) return;
    // Frames are shared between clips, so both settings are written before every draw, even when
    // unset; otherwise another clip's tint would remain.
    frame->filer = filer;
    frame->colorTransform = colorTransform;
    if (useBitmapRender) frame->draw(target, x(), y());
    else frame->draw(target, x(), y(), rotation(), scaleX(), scaleY(), 1);
    // Comes last, because its callbacks may destroy this clip.
    player_.advance();
}

void BitmapClip::destroy() {
    player_.clear();
    filer.reset();
    colorTransform.reset();
    BitmapContainer::destroy();
}

} // namespace velmora
