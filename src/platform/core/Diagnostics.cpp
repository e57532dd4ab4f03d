/*
 * Hands each reported line to one process-wide replaceable sink, or to standard error while that
 * sink is empty, so a swap affects later reports.
 */
#include "platform/core/Diagnostics.hpp"

#include <iostream>

namespace platform {

namespace {
Diagnostics::Sink& sink() {
    static Diagnostics::Sink current;
    return current;
}
} // namespace

void Diagnostics::report(const std::string& line) {
    if (sink()) sink()(line);
    else std::cerr << "velmora: " << line << '\n';
}

Diagnostics::Sink Diagnostics::setSink(Sink next) {
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

} // namespace platform
