/*
 * Holds two functions for the whole program, handed in from outside, and forwards requests to
 * them, answering false while the one needed is unset.
 */
#include "modules/replay/RecordLink.hpp"

namespace velmora {

// A static inside a function is built on first use, so even an early caller finds it constructed.
RecordLink::Resumer& RecordLink::resumer() {
    static Resumer r;
    return r;
}

RecordLink::ReplaySaver& RecordLink::saver() {
    static ReplaySaver s;
    return s;
}

void RecordLink::useResumer(Resumer r) { resumer() = std::move(r); }
void RecordLink::useReplaySaver(ReplaySaver s) { saver() = std::move(s); }

bool RecordLink::resume(const ReplayFile::Contents& record) {
    if (!resumer()) return false;
    resumer()(record);
    return true;
}

bool RecordLink::canSaveReplay() { return static_cast<bool>(saver()); }

bool RecordLink::saveReplay(std::string& where) {
    if (!saver()) {
        where = "no battle's record is kept";
        return false;
    }
    return saver()(where);
}

} // namespace velmora
