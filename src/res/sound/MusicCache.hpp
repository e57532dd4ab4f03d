#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/Sound.hpp"

namespace velmora::res {

// Music pieces kept on disk between runs, so that a window need not make them again: one file
// per piece in the user's cache directory, named after the piece and the program's build, so a
// new build never reads what another one made. A file that is missing, cut short, too big or
// not what its header says is ignored (the piece is then made afresh); a file is replaced
// atomically, and storing a piece drops the files other builds left for it.
class MusicCache {
public:
    // Longest piece accepted: ten minutes of 48 kHz stereo.
    static constexpr uint64_t MAX_SAMPLES = 10ull * 60 * 48000 * 2;

    MusicCache(std::filesystem::path directory, std::string build);

    // The cache for this program: $XDG_CACHE_HOME/velmora (else ~/.cache/velmora), keyed by the
    // executable's build id; null when the program has no build id or there is no home.
    static std::shared_ptr<const MusicCache> forThisProgram();
    // The running executable's GNU build id in hex, or empty.
    static std::string programBuild();

    std::optional<platform::PcmData> load(int id) const;
    bool store(int id, const platform::PcmData& pcm) const;
    std::filesystem::path fileOf(int id) const;

private:
    std::filesystem::path directory_;
    std::string build_;
};

} // namespace velmora::res
