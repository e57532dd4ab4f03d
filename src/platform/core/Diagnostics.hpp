#pragma once
#include <functional>
#include <string>

namespace platform {

// One-line reports of things that went wrong without stopping the program (a library file that
// was refused, a name it could not take). They go to the standard error stream, each as
// "velmora: <text>", unless a test or a host routes them elsewhere.
class Diagnostics {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void report(const std::string& line);
    // Null restores the standard error stream. Returns the sink that was in place.
    static Sink setSink(Sink sink);
};

} // namespace platform
