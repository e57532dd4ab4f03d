/*
 * Numbers owner-less callbacks from 1, since 0 means no such id.
 */
#include "platform/core/Callback.hpp"

namespace platform {

unsigned long long nextFreeCallbackId() {
    static unsigned long long next = 0;
    return ++next;
}

} // namespace platform
