#include <gtest/gtest.h>

#include "platform/host/GlProbe.hpp"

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

} // namespace
