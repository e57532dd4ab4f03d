/*
 * Saves PCM pieces as a fixed header followed by raw 16-bit samples, and reads one back only when
 * its header is plausible and agrees with the file size. The file name carries the piece number
 * and the build id, which is read from the running program's ELF notes. Storing writes a temporary
 * file, renames it over the target and then clears out what other builds left for that piece.
 * Loading reports a failure as an empty result, storing as false.
 */
#include "res/sound/MusicCache.hpp"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace velmora::res {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> MAGIC = {'V', 'M', 'P', 'C', 'M', '1', 0, 0};

// Written and read as raw memory, so the order, sizes and byte order of the fields are the file
// format.
struct Header {
    std::array<char, 8> magic;
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t samples;
};
// 8 + 4 + 4 + 8 bytes; padding would shift the samples that follow.
static_assert(sizeof(Header) == 24);

// Both store and load ask this, so a header that was written passes again when read. `samples`
// counts single values over all channels, hence the multiple of `channels`; its limit of
// 57,600,000 also bounds what load allocates, about 115 MB.
bool plausible(const Header& h) {
    return h.magic == MAGIC && h.sampleRate >= 8000 && h.sampleRate <= 192000 && (h.channels == 1 || h.channels == 2) &&
           h.samples <= MusicCache::MAX_SAMPLES && h.samples % h.channels == 0;
}

// dl_iterate_phdr stops at a non-zero return, and both ways out return 1, so only the first object
// is looked at.
int findBuildId(dl_phdr_info* info, size_t, void* out) {
    // The first object listed is the program itself.
    auto& hex = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const auto* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const auto* name = p + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to four bytes: a 5-byte name takes up 8.
            const auto* desc = name + ((note->n_namesz + 3) & ~3u);
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char* digits = "0123456789abcdef";
                for (size_t k = 0; k < note->n_descsz; ++k) {
                    hex += digits[desc[k] >> 4];
                    hex += digits[desc[k] & 15];
                }
                return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;
}

} // namespace

MusicCache::MusicCache(fs::path directory, std::string build) : directory_(std::move(directory)), build_(std::move(build)) {}

std::string MusicCache::programBuild() {
    std::string hex;
    dl_iterate_phdr(findBuildId, &hex);
    return hex;
}

std::shared_ptr<const MusicCache> MusicCache::forThisProgram() {
    const std::string build = programBuild();
    // Without an id, the files of different builds would share one name.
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
    // 1000 samples need exactly 24 + 2000 = 2024 bytes. This comes before the buffer is sized from
    // the header.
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
    Header h{MAGIC, static_cast<uint32_t>(pcm.sampleRate), static_cast<uint32_t>(pcm.channels), pcm.samples.size()};
    if (!plausible(h)) return false;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return false;
    const fs::path target = fileOf(id);
    fs::path temp = target;
    // The process id keeps two running programs from writing into the same temporary file, which
    // lies beside the target so that the rename stays within one directory.
    temp += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pcm.samples.data()),
                  static_cast<std::streamsize>(pcm.samples.size() * sizeof(int16_t)));
        // Closing flushes the buffer, so a full disk may show only here; the stream is tested
        // after it.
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
        // The prefix ends in a dash, so piece 1 does not match files of piece 12. Temporary files
        // do not end in .pcm and are left alone.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.ends_with(".pcm") && entry.path() != target &&
            entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
    }
    return true;
}

} // namespace velmora::res
