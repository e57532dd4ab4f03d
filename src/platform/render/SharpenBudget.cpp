#include "platform/render/SharpenBudget.hpp"

namespace platform {

SharpenBudget::SharpenBudget(double ms) : ms_(ms) {}

bool SharpenBudget::allows() {
    if (ms_ < 0) return true;
    if (!started_) { // the clock starts at the first piece: drawing before it is not this budget's
        started_ = true;
        start_ = Clock::now();
        return true;
    }
    const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    if (spent < ms_) return true;
    refused_ = true;
    return false;
}

} // namespace platform
