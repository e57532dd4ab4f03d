#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixtures.hpp"
#include "display/Frame.hpp"
#include "display/RemadeClips.hpp"
#include "platform/display/MovieClip.hpp"

using velmora::RemadeClips;

namespace {

// Frames of different colours and sizes, so a frame drawn from the wrong frame of the clip shows.
std::shared_ptr<platform::MovieClip> threeFrames() {
    return fixtures::clipOf({{-5, -4, 10, 8, 0xFF0000}, {-5, -4, 12, 8, 0x00FF00}, {-5, -4, 14, 8, 0x0000FF}});
}

// Converted with a maker, the frames let go of the clip they were made from and still draw
// themselves sharp at another scale, each from its own frame; the frames of the clip share the
// one instance made again.
TEST(RemadeClipsTest, FramesKeepNoClipAndAreDrawnSharpFromOneInstanceMadeAgain) {
    RemadeClips::shared().clear();
    int made = 0;
    std::weak_ptr<platform::MovieClip> original;
    velmora::FrameListPtr frames;
    {
        auto clip = threeFrames();
        original = clip;
        frames = velmora::convertClip(*clip, [&made] {
            ++made;
            return threeFrames();
        });
    }
    EXPECT_TRUE(original.expired()) << "the frames still hold the clip they were made from";
    EXPECT_EQ(made, 0) << "nothing is made again until a screen asks for another scale";

    const struct { int frame; int width; uint32_t colour; } cases[] = {
        {1, 30, 0xFFFF0000u}, {2, 36, 0xFF00FF00u}, {3, 42, 0xFF0000FFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const platform::BitmapData* sharp = (*frames)[c.frame]->buffer->sharpAt(3, nullptr);
        ASSERT_NE(sharp, nullptr);
        EXPECT_EQ(sharp->width(), c.width);
        EXPECT_EQ(sharp->height(), 24);
        EXPECT_EQ(sharp->getPixel32(0, 0), c.colour);
        EXPECT_EQ(sharp->getPixel32(c.width - 1, 23), c.colour);
    }
    EXPECT_EQ(made, 1);
    frames.reset();
    RemadeClips::shared().clip(std::make_shared<const RemadeClips::Maker>());
    EXPECT_EQ(RemadeClips::shared().kept(), 0u) << "a clip whose frames are gone is still kept";
}

// Without a maker the frames keep the clip, as before, so a clip made in code still redraws.
TEST(RemadeClipsTest, FramesWithoutAMakerKeepTheirClip) {
    std::weak_ptr<platform::MovieClip> original;
    velmora::FrameListPtr frames;
    {
        auto clip = threeFrames();
        original = clip;
        frames = velmora::convertClip(*clip);
    }
    EXPECT_FALSE(original.expired());
    const platform::BitmapData* sharp = (*frames)[2]->buffer->sharpAt(2, nullptr);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->getPixel32(0, 0), 0xFF00FF00u);
}

// With room for two, the clips asked for in turn are made again only when they were let go of:
// the least recently used goes first.
TEST(RemadeClipsTest, KeepsTheMostRecentlyUsedUpToItsCapacity) {
    const struct {
        const char* order;
        std::map<char, int> makes;
    } cases[] = {
        {"AAA", {{'A', 1}}},
        {"ABAB", {{'A', 1}, {'B', 1}}},
        {"ABCA", {{'A', 2}, {'B', 1}, {'C', 1}}},
        {"ABACB", {{'A', 1}, {'B', 2}, {'C', 1}}},
        {"ABCABC", {{'A', 2}, {'B', 2}, {'C', 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        RemadeClips clips(2);
        std::map<char, int> makes;
        std::map<char, std::shared_ptr<const RemadeClips::Maker>> makers;
        for (char name : std::string("ABC"))
            makers[name] = std::make_shared<const RemadeClips::Maker>([&makes, name] {
                ++makes[name];
                return std::make_shared<platform::MovieClip>();
            });
        std::map<char, platform::MovieClip*> last;
        for (const char* p = c.order; *p; ++p) {
            auto clip = clips.clip(makers[*p]);
            ASSERT_NE(clip, nullptr);
            last[*p] = clip.get();
            EXPECT_LE(clips.kept(), 2u);
        }
        EXPECT_EQ(makes, c.makes);
        // The one asked for last is kept: asking again gives that very instance.
        const char newest = c.order[std::string(c.order).size() - 1];
        EXPECT_EQ(clips.clip(makers[newest]).get(), last[newest]);
    }
}

TEST(RemadeClipsTest, NothingIsKeptForAMakerThatMakesNoneOrWhenThereIsNoRoom) {
    int asked = 0;
    auto none = std::make_shared<const RemadeClips::Maker>([&asked] {
        ++asked;
        return std::shared_ptr<platform::MovieClip>();
    });
    RemadeClips clips(2);
    EXPECT_EQ(clips.clip(none), nullptr);
    EXPECT_EQ(clips.clip(none), nullptr);
    EXPECT_EQ(asked, 2) << "a failed make is tried again";
    EXPECT_EQ(clips.kept(), 0u);
    EXPECT_EQ(clips.clip(nullptr), nullptr);
    EXPECT_EQ(clips.clip(std::make_shared<const RemadeClips::Maker>()), nullptr);

    RemadeClips noRoom(0);
    auto some = std::make_shared<const RemadeClips::Maker>([] { return std::make_shared<platform::MovieClip>(); });
    EXPECT_NE(noRoom.clip(some), nullptr);
    EXPECT_EQ(noRoom.kept(), 0u);
}

} // namespace
