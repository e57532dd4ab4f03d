#pragma once
#include <string>

namespace platform {

// What tells one build of the program from another: the running executable's GNU build id, a
// hash the linker makes of the program's code and data. Files that only the same build may read
// (cached music, battle records) are marked with it.
class ProgramBuild {
public:
    ProgramBuild() = delete;
    // The id in lower-case hex, or empty when the executable carries none.
    static std::string id();
};

} // namespace platform
