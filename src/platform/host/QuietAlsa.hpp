#pragma once

namespace platform {

// libasound writes its own lines to stderr when it finds no sound card ("ALSA lib ... cannot
// find card '0'"), several of them before SDL gets to say why it has no device. The sound
// system already says that in one line, so the library's own messages are sent nowhere.
class QuietAlsa {
public:
    static void install();
};

} // namespace platform
