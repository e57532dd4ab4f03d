#include "platform/host/QuietAlsa.hpp"

#include <alsa/asoundlib.h>

namespace platform {

namespace {
void dropMessage(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// SDL opens libasound at run time; that is the same loaded library as ours, so the handler set
// here is the one it reports through.
void QuietAlsa::install() { snd_lib_error_set_handler(dropMessage); }

} // namespace platform
