#include <gtest/gtest.h>

#include "platform/host/GlProbe.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

// The names GL drivers give themselves: those drawn on the processor choose the window surface.
TEST(GlProbe, TellsSoftwareGlByItsName) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"SwiftShader Device (Subzero)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(platform::GlProbe::softwareName(name), software) << name;
}

// The X servers' extensions: any way of drawing straight to a card means GL is worth trying; a
// server with GLX alone (a virtual X server, a remote desktop) has only GL drawn on the processor.
TEST(GlProbe, TellsDirectRenderingByTheServersExtensions) {
    const std::vector<std::pair<std::set<std::string>, bool>> cases = {
        {{"GLX", "DRI3", "DRI2", "Present"}, true}, // a desktop with a Mesa driver
        {{"GLX", "DRI2"}, true},                    // an older server
        {{"GLX", "NV-GLX", "NV-CONTROL"}, true},    // NVIDIA's driver
        {{"GLX", "MIT-SHM", "Present", "RENDER"}, false},
        {{}, false},
    };
    for (const auto& [extensions, direct] : cases) {
        const bool said = platform::GlProbe::directRenderingAmong(
            [&extensions = extensions](const char* name) { return extensions.count(name) > 0; });
        EXPECT_EQ(said, direct) << extensions.size() << " extensions";
    }
}

} // namespace
