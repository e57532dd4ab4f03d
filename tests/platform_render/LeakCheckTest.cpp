// In sanitizer builds the leak checker runs at exit with the system libraries' lifelong blocks
// suppressed by library. The suppressions must leave the program's own leaks reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/display/TextField.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr uintptr_t MASK = 0x5a5a5a5a5a5a5a5aull;

// A block only this program allocated, its one pointer kept where the checker can't see it.
[[gnu::noinline]] uintptr_t loseABlock() {
    auto* block = new int[64];
    block[0] = 1;
    return reinterpret_cast<uintptr_t>(block) ^ MASK;
}
#endif

TEST(LeakCheck, TheLibrariesAreSuppressedAndAGameLeakIsStillReported) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the leak checker runs in sanitizer builds";
#else
    // Laying out text fills fontconfig's lifelong caches, which are suppressed.
    auto field = std::make_shared<platform::TextField>();
    field->setText("Velmora");
    ASSERT_GT(field->textWidth(), 0);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "only what the libraries keep, suppressed";
    const volatile uintptr_t hidden = loseABlock();
    EXPECT_NE(__lsan_do_recoverable_leak_check(), 0) << "a block the program lost is reported";
    delete[] reinterpret_cast<int*>(hidden ^ MASK);
#endif
}

} // namespace
