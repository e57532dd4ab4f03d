#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include <sys/types.h>

namespace platform {

// A file replaced whole or not at all. The new content goes to a temporary file beside the
// target (.<name>.tmp-<pid>-<n>), which is flushed to the disk and then renamed over the target,
// and the folder is flushed after it: a crash, a kill or a full disk at any instant leaves
// either the old file or the new one, never a part of either.
class AtomicFile {
public:
    AtomicFile() = delete;

    // Same contract as ::write; tests put a failing one in to act out a full disk.
    using Writer = std::function<ssize_t(int fd, const void* data, size_t size)>;

    // Replaces `target` with `bytes`. False, with `why` set to a short reason, when it could not
    // (the old file then stays as it was and no temporary is left). The folder must exist.
    static bool replace(const std::string& target, const std::string& bytes, std::string& why,
                        const Writer& writer = {});
    // Removes the temporary files that earlier runs left beside `target` when they were killed
    // mid-write (those of a process that still runs may be in flight and are kept).
    static void removeLeftovers(const std::string& target);
};

} // namespace platform
