/*
 * Keeps pieces of music on disk as 16-bit PCM, in one file per piece id and program build, so that
 * a later run of the same build can load them. A file is a fixed header followed by the raw
 * samples. Storing writes a temporary file and renames it into place, then clears out the piece's
 * files from other builds; loading checks header and length before it reads the samples. Failed
 * checks and reads come back as an empty result or false.
 */
#include "res/sound/MusicCache.hpp"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/ProgramBuild.hpp"

namespace velmora::res {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> MAGIC = {'V', 'M', 'P', 'C', 'M', '1', 0, 0};

struct Header {
    std::array<char, 8> magic;
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t samples;
};
// 8 + 4 + 4 + 8 bytes leave no padding, so the struct is written and read as raw memory, in the
// machine's own byte order.
static_assert(sizeof(Header) == 24);

// Both load and store apply this, so no header is written that load would refuse. The sample count
// covers all channels together: 5 samples in stereo fail, as the last frame would be half missing.
bool plausible(const Header& h) {
    return h.magic == MAGIC && h.sampleRate >= 8000 && h.sampleRate <= 192000 && (h.channels == 1 || h.channels == 2) &&
           h.samples <= MusicCache::MAX_SAMPLES && h.samples % h.channels == 0;
}

} // namespace

MusicCache::MusicCache(fs::path directory, std::string build) : directory_(std::move(directory)), build_(std::move(build)) {}

std::string MusicCache::programBuild() { return platform::ProgramBuild::id(); }

std::shared_ptr<const MusicCache> MusicCache::forThisProgram() {
    const std::string build = programBuild();
    if (build.empty()) return nullptr;
    // The XDG rules ask for an absolute path; a relative one is ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    if (xdg && xdg[0] == '/') base = xdg;
    else if (home && home[0] == '/') base = fs::path(home) / ".cache";
    else return nullptr;
    return std::make_shared<const MusicCache>(base / "velmora", build);
}

fs::path MusicCache::fileOf(int id) const { return directory_ / ("music-" + std::to_string(id) + "-" + build_ + ".pcm"); }

std::optional<platform::PcmData> MusicCache::load(int id) const {
    std::ifstream in(fileOf(id), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || !plausible(h)) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(fileOf(id), ec);
    // 1000 samples need exactly 24 + 2000 bytes; a cut or overlong file is refused before the
    // buffer is allocated.
    if (ec || size != sizeof h + h.samples * sizeof(int16_t)) return std::nullopt;
    platform::PcmData pcm;
    pcm.sampleRate = static_cast<int>(h.sampleRate);
    pcm.channels = static_cast<int>(h.channels);
    pcm.samples.resize(h.samples);
    if (!in.read(reinterpret_cast<char*>(pcm.samples.data()), static_cast<std::streamsize>(h.samples * sizeof(int16_t))))
        return std::nullopt;
    return pcm;
}

bool MusicCache::store(int id, const platform::PcmData& pcm) const {
    // A negative rate or channel count turns into a huge unsigned value here, which the check then
    // rejects.
    Header h{MAGIC, static_cast<uint32_t>(pcm.sampleRate), static_cast<uint32_t>(pcm.channels), pcm.samples.size()};
    if (!plausible(h)) return false;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return false;
    const fs::path target = fileOf(id);
    fs::path temp = target;
    // The process id keeps two running copies from writing into the same temporary file.
    temp += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pcm.samples.data()),
                  static_cast<std::streamsize>(pcm.samples.size() * sizeof(int16_t)));
        // Closing flushes the last bytes, so a full disk shows in the stream state before the
        // rename.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // What other builds made of this piece will never be read again.
    const std::string prefix = "music-" + std::to_string(id) + "-";
    for (const auto& entry : fs::directory_iterator(directory_, ec)) {
        const std::string name = entry.path().filename().string();
        // The prefix ends in a dash, so piece 1 does not match "music-12-". Temporary files end in
        // ".part" and a number, so those of other processes stay.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.ends_with(".pcm") && entry.path() != target &&
            entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
    }
    return true;
}

} // namespace velmora::res
