#include "init/BuiltMusic.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

// Copied a stretch at a time, each stretch's pages given back before the next is read.
constexpr size_t STRETCH_BYTES = 1 << 20;

// The whole pages inside [from, to) hold nothing but the piece: they can be dropped, and would
// only be read again from the program's file if anything touched them.
void dropPages(const unsigned char* from, const unsigned char* to) {
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const uintptr_t last = reinterpret_cast<uintptr_t>(to) / page * page;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace

std::optional<platform::PcmData> BuiltMusic::copy(int id) {
    const auto all = pieces();
    const auto found = std::find_if(all.begin(), all.end(), [id](const Piece& p) { return p.id == id; });
    if (found == all.end() || found->end < found->begin) return std::nullopt;
    platform::PcmData pcm;
    pcm.sampleRate = found->sampleRate;
    pcm.channels = found->channels;
    pcm.samples.resize(static_cast<size_t>(found->end - found->begin));
    const auto* from = reinterpret_cast<const unsigned char*>(found->begin);
    const auto* end = reinterpret_cast<const unsigned char*>(found->end);
    auto* to = reinterpret_cast<unsigned char*>(pcm.samples.data());
    while (from < end) {
        const size_t n = std::min(STRETCH_BYTES, static_cast<size_t>(end - from));
        std::memcpy(to, from, n);
        dropPages(from, from + n);
        from += n;
        to += n;
    }
    return pcm;
}

} // namespace velmora
