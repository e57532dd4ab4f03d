// A base's door frames, from the built-in art, are its idle picture with only the door changed:
// cached for a battle they are drawn anew at a screen's scale as that picture with the door over
// it, and show what each frame drawn whole shows.
#include <gtest/gtest.h>

#include <string>

#include "display/movieclip/SMovieClip.hpp"
#include "modules/core/base/Base.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/render/Renderer.hpp"
#include "platform_render/RenderTestUtil.hpp"
#include "res/Library.hpp"
#include "res/art/BuildingArt.hpp"

using platform::BitmapData;
using platform::Matrix;
using platform::PixelRect;
using velmora::Base;
using velmora::SMovieClip;

namespace {

std::string art(int type, const char* suffix) {
    return "velmora.modules.base.view.Base" + std::to_string(type) + suffix;
}

class DoorFramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { velmora::res::registerArt(platform::ClassSpace::own()); }
    void SetUp() override {
        for (int t = 0; t < velmora::res::BuildingArt::BASE_TYPES; ++t)
            for (const char* suffix : {Base::IDLE, Base::DOOR_OPENING, Base::DOOR_CLOSING})
                SMovieClip::removeFrames(art(t, suffix));
    }
};

// Draws `data` alone at `scale` on a target of its size drawn anew; returns the target.
const BitmapData& drawnAt(platform::Renderer& renderer, const std::shared_ptr<BitmapData>& data, double scale) {
    auto stage = platform::Stage::create(data->width(), data->height());
    stage->addChild(std::make_shared<platform::Bitmap>(data, true));
    const PixelRect whole = data->sharpWhole(scale);
    renderer.setView(whole.w, whole.h, Matrix{scale, 0, 0, scale, 0, 0});
    renderer.render(*stage);
    return renderer.target();
}

} // namespace

TEST_F(DoorFramesTest, EveryBaseTypesDoorIsDrawnOverItsIdlePicture) {
    for (int t = 0; t < velmora::res::BuildingArt::BASE_TYPES; ++t) {
        SCOPED_TRACE(t);
        Base::cacheArt(t);
        const velmora::FrameListPtr idle = SMovieClip::states.get(art(t, Base::IDLE));
        ASSERT_GE(velmora::highestFrame(idle), 1);
        for (const char* door : {Base::DOOR_OPENING, Base::DOOR_CLOSING}) {
            const velmora::FrameListPtr frames = SMovieClip::states.get(art(t, door));
            ASSERT_EQ(velmora::highestFrame(frames), velmora::res::BuildingArt::DOOR_FRAMES);
            for (int f = 1; f <= velmora::highestFrame(frames); ++f) {
                const BitmapData& frame = *(*frames)[f]->buffer;
                EXPECT_EQ(frame.stillBase(), (*idle)[1]->buffer.get()) << door << " frame " << f;
                const PixelRect moving = frame.movingPart();
                EXPECT_LT(int64_t(moving.w) * moving.h * 4, int64_t(frame.width()) * frame.height())
                    << "the door, not the building: " << door << " frame " << f;
            }
        }
    }
}

// The largest base at the largest screen's scale: every door frame drawn over the idle picture
// against the same frame drawn whole.
TEST_F(DoorFramesTest, ADoorDrawnOverTheIdlePictureShowsWhatTheWholeFrameShows) {
    constexpr int kLargest = 2;
    constexpr double kScale = 3.6;
    Base::cacheArt(kLargest);
    for (const char* door : {Base::DOOR_OPENING, Base::DOOR_CLOSING}) {
        const velmora::FrameListPtr frames = SMovieClip::states.get(art(kLargest, door));
        for (int f = 1; f <= velmora::highestFrame(frames); ++f) {
            SCOPED_TRACE(std::string(door) + " frame " + std::to_string(f));
            const std::shared_ptr<BitmapData>& data = (*frames)[f]->buffer;
            ASSERT_NE(data->stillBase(), nullptr);
            platform::Renderer over;
            const BitmapData& drawn = drawnAt(over, data, kScale);
            // The frame's own whole picture, asked for directly, copied onto a target alike.
            const BitmapData* whole = data->sharpAt(kScale, nullptr, data->sharpWhole(kScale));
            ASSERT_NE(whole, nullptr);
            BitmapData expected(drawn.width(), drawn.height(), true, 0xFF000000); // the renderer starts from black
            expected.copyPixels(*whole, whole->rect(), {0, 0}, true);
            EXPECT_TRUE(rendertest::showsTheSame(drawn, expected));
        }
    }
}
