/*
 * Finds the running program's build id by walking the ELF notes already mapped in memory, and
 * keeps the hex text for the life of the process.
 */
#include "platform/core/ProgramBuild.hpp"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace platform {

namespace {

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
            // Name and content are each padded to 4 bytes, so a size of 5 takes up 8; the unpadded
            // sizes would land the next read inside the padding.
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
    // Non-zero ends dl_iterate_phdr after the first object even when no id was found, so a shared
    // library's id is never taken for the program's.
    return 1;
}

} // namespace

std::string ProgramBuild::id() {
    static const std::string hex = [] {
        std::string found;
        dl_iterate_phdr(findBuildId, &found);
        return found;
    }();
    return hex;
}

} // namespace platform
