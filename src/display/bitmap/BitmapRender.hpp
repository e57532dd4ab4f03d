#pragma once
#include <memory>

#include "display/bitmap/BitmapClip.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace velmora {

// Draws a BitmapClip tree into one shared bitmap every `frameSet` ms of the frame clock, once
// started. The canvas is shown by a bitmap node placed in the viewport.
class BitmapRender : public platform::Sprite {
public:
    static int frameSet;

    BitmapRender(const std::shared_ptr<platform::DisplayObjectContainer>& viewport,
                 std::shared_ptr<BitmapClip> scene, int width = 800, int height = 600);
    ~BitmapRender() override;

    // A new fully transparent canvas of that size, shown in the holder.
    void resize(int width = 800, int height = 600);
    // Clears the canvas to transparent.
    void reset();
    void start();
    void stop();
    // One redraw: clear, let the scene draw, and let the display see the canvas change once.
    void redraw();

    bool pause = false;

    const std::shared_ptr<platform::BitmapData>& canvas() const { return canvas_; }
    const std::shared_ptr<platform::Bitmap>& holder() const { return holder_; }
    const std::shared_ptr<BitmapClip>& scene() const { return scene_; }
    const std::shared_ptr<platform::DisplayObjectContainer> viewport() const { return viewport_.lock(); }

private:
    std::shared_ptr<platform::BitmapData> canvas_;
    std::shared_ptr<platform::Bitmap> holder_;
    std::weak_ptr<platform::DisplayObjectContainer> viewport_;
    std::shared_ptr<BitmapClip> scene_;
};

} // namespace velmora
