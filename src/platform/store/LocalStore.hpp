#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/types.h>

namespace platform {

// A local persistent key-value store opened by name: one JSON file, <directory>/<name>.json.
//
// Reading: a missing file is an empty store. A file that isn't a regular file, is larger than
// MAX_BYTES, can't be parsed as a JSON object, or is nested deeper than MAX_DEPTH (the writer
// would run out of stack on it) is an empty store too, and is first moved aside to
// <name>.json.damaged-<n> so that nothing the player had is lost by the next write; the newest
// DamagedCopies::KEPT such copies are kept. If it can't be moved aside, the store refuses to
// write over it. A file that can't be reached at all (no permission, an I/O error) says nothing
// about its content: it is left where it is and the store refuses to write over it. A number
// too large for a double reads as the largest one of its sign. A file whose valid JSON is
// followed by a NUL and more is loaded, after a copy of all its bytes is kept aside. Opening
// also removes the temporary files that an earlier run of this store left behind when it was
// killed mid-write.
//
// Writing (flush) replaces the file atomically: the whole store goes to a temporary file in the
// same directory, which is flushed to the disk and then renamed over the old file. A crash or a
// full disk mid-write leaves the old file as it was; the failure is reported by flush(), with
// its reason in lastError() and one line on stderr. A store file that is a symbolic link is
// written through to its target, atomically in the target's directory. The file is indented
// when that fits under MAX_BYTES, else compact.
class LocalStore {
public:
    // Store names are plain file names: [A-Za-z0-9_.-], not starting with a dot, at most 100
    // characters. Any other name is refused (null), so a name can't reach outside the directory.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);
    // The largest store file read or written, and the deepest nesting of values read.
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_DEPTH = 64;
    static bool isValidName(const std::string& name);

    // Where the stores live (a relative directory is taken from the current one, once). Changing
    // it forgets the stores opened so far.
    static void setDirectory(const std::string& dir);
    static std::string directory();
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::string defaultDirectory();

    // The write used by flush; tests put a failing one in to act out a full disk. Same contract
    // as ::write. Null restores the real one.
    using Writer = std::function<ssize_t(int fd, const void* data, size_t size)>;
    static void setWriter(Writer writer);

    const std::string& name() const { return name_; }
    std::string path() const;
    nlohmann::json& data() { return data_; }
    const nlohmann::json& data() const { return data_; }
    // Writes the whole store now; false when it could not (the old file then stays whole).
    bool flush();
    // Empties the store and writes it out; false when the write failed.
    bool clear();
    // The file it was moved (or copied) aside to when it was found damaged, else empty.
    const std::string& damagedCopy() const { return damagedCopy_; }
    // Why the store won't write over the file on the disk (it could not be read, or set aside);
    // empty while it may.
    const std::string& writeRefusal() const { return writeRefused_; }
    // Why the last flush failed (empty after a good one).
    const std::string& lastError() const { return lastError_; }

    explicit LocalStore(std::string name); // use getLocal()

private:
    void read();
    void setAside(const std::string& why);
    // Keeps a copy of the file's bytes aside; false (and writes refused) when it can't.
    bool keepCopy(const std::string& bytes);
    void refuseWrites(const std::string& why);
    // The file that flush replaces: the store file, or the target of a link in its place.
    // Empty, with `why` set, when a link there can't be followed.
    std::string writeTarget(std::string& why) const;
    void removeLeftovers() const;
    bool fail(const std::string& why);
    std::string name_;
    nlohmann::json data_ = nlohmann::json::object();
    std::string damagedCopy_;
    std::string lastError_;
    // Why the store won't write over what is on the disk; empty while it may.
    std::string writeRefused_;

    static std::map<std::string, std::shared_ptr<LocalStore>>& opened();
};

} // namespace platform
