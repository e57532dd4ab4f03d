#pragma once

namespace platform {

// The one global volume, applied on top of every channel's own volume.
class SoundMixer {
public:
    static void setMasterVolume(double volume); // 0..1, clamped
    static double masterVolume();
    static void stopAll();
};

} // namespace platform
