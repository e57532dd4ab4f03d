#include <gtest/gtest.h>

#include "platform/display/BitmapData.hpp"
#include "platform/host/AppIcon.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"

namespace {

// The window and the desktop show the game's own crest: a blue shield with a golden tower,
// filling the square at every size the desktop asks for.
TEST(AppIconArt, TheLibraryDrawsTheCrest) {
    platform::ClassSpace space;
    velmora::res::registerLibrary(space);
    for (int size : {48, 256}) {
        SCOPED_TRACE(size);
        auto icon = platform::AppIcon::draw(space, size);
        ASSERT_TRUE(icon) << "no symbol " << platform::AppIcon::kSymbol;
        EXPECT_EQ(icon->getPixel32(0, size - 1) >> 24, 0u) << "the shield's pointed foot leaves the corner clear";
        // The shield's blue at its upper left, below the outline; the tower's gold in the middle.
        const uint32_t blue = icon->getPixel32(size * 0.3, size * 0.2);
        EXPECT_EQ(blue >> 24, 0xFFu);
        EXPECT_GT(blue & 0xFF, (blue >> 16) & 0xFF) << std::hex << blue;
        const uint32_t gold = icon->getPixel32(size / 2, size / 2);
        EXPECT_GT((gold >> 16) & 0xFF, gold & 0xFF) << std::hex << gold;
    }
}

} // namespace
