// Writes the program's icon as PNG files for a desktop's icon theme, at build time:
//     velmora-icons DIR SIZE...   ->   DIR/<SIZE>x<SIZE>/apps/velmora.png
// drawn from the same library symbol the window shows.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/host/AppIcon.hpp"
#include "platform/host/ParseNumber.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"

namespace {

// Both ends are allowed: 16 and 1024 are accepted, 15 and 1025 are refused.
constexpr int kSmallest = 16, kLargest = 1024;

bool writeIcon(const platform::ClassSpace& space, const std::filesystem::path& dir, int size) {
    const std::string side = std::to_string(size);
    const auto folder = dir / (side + "x" + side) / "apps";
    // With an error code to fill, create_directories reports trouble without throwing. The code is
    // not read here; the result of savePng decides whether the size counts as written.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto picture = platform::AppIcon::draw(space, size);
    const auto file = folder / "velmora.png";
    if (!picture || !picture->savePng(file.string())) {
        std::cerr << "velmora-icons: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: velmora-icons DIR SIZE...\n";
        return 2;
    }
    platform::ClassSpace space;
    // Registration comes before the loop because every draw looks the picture up in this one
    // space.
    velmora::res::registerLibrary(space);
    for (int i = 2; i < argc; ++i) {
        auto size = platform::parse::integer<int>(argv[i]);
        // The empty result is tested first, so text that is no number is never dereferenced. Sizes
        // are checked as they are reached: 48 followed by 5000 writes the 48 icon, then stops with
        // status 2.
        if (!size || *size < kSmallest || *size > kLargest) {
            std::cerr << "velmora-icons: a size is a whole number from " << kSmallest << " to " << kLargest
                      << ", not '" << argv[i] << "'\n";
            return 2;
        }
        if (!writeIcon(space, argv[1], *size)) return 1;
    }
    return 0;
}
