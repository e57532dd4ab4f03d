#pragma once
#include <string>

namespace platform {

// The copies of a store file that could not be used as it was: <file>.damaged-<n>, numbered
// upward so the newest has the highest number. Only the newest few are kept, so that a file
// damaged again and again never fills the folder nor runs out of names.
class DamagedCopies {
public:
    static constexpr int KEPT = 5;

    explicit DamagedCopies(std::string file) : file_(std::move(file)) {}

    // Moves the file to the next copy's name; that name, or empty (errno set) when it can't.
    std::string moveAside() const;
    // Writes `bytes` to a new copy (the file itself stays); its name, or empty when it can't.
    std::string copyAside(const std::string& bytes) const;

private:
    // The name the next copy takes: one past the highest number there is.
    std::string nextName() const;
    // Removes all but the newest KEPT copies.
    void prune() const;
    std::string file_;
};

} // namespace platform
