/*
 * Keeps keyed JSON values in one map inside a local store and undoes a change in memory when its
 * write fails. A put outside a batch flushes at once; inside one it only edits memory, and the
 * outermost commit does a single flush. All batches share one Pending state, which counts the
 * nesting and holds the map as it stood before the first put.
 */
#include "utils/Cookie.hpp"

#include <optional>

#include "platform/store/LocalStore.hpp"

namespace velmora {

std::string Cookie::fileName;

std::shared_ptr<platform::LocalStore> Cookie::store() { return platform::LocalStore::getLocal(fileName); }

Cookie::Pending& Cookie::pending() {
    static Pending state;
    return state;
}

Cookie::Batch::Batch() { ++pending().depth; }

Cookie::Batch::~Batch() {
    // An early commit() has already lowered the depth, so it must not be lowered twice.
    if (!done_) commit();
}

bool Cookie::Batch::commit() {
    if (done_) return true;
    done_ = true;
    Pending& p = pending();
    // With two batches open, the inner commit takes depth from 2 to 1 and returns true, which
    // means deferred, not written.
    if (--p.depth > 0) return true; // the outermost batch writes
    Pending was = std::move(p);
    // Moving leaves the flags as they were; a dirty flag left set would make the next batch skip
    // its own snapshot.
    p = Pending{};
    if (!was.dirty) return !was.failed;
    auto s = store();
    // One put that found no store fails the whole batch: nothing is flushed and the earlier puts
    // are rolled back.
    if (s && !was.failed && s->flush()) return true;
    if (!s) return false;
    // Not written: memory goes back to what the disk still holds.
    nlohmann::json& data = s->data();
    if (was.hadMap) data[MAP] = std::move(was.before);
    else data.erase(MAP);
    return false;
}

bool Cookie::put(const std::string& key, const nlohmann::json& value) {
    Pending& p = pending();
    auto s = store();
    if (!s) {
        if (p.depth > 0) p.failed = true;
        return false;
    }
    nlohmann::json& data = s->data();
    if (p.depth > 0) {
        // Only the first put takes the snapshot; a later one would capture entries not yet
        // written.
        if (!p.dirty) {
            p.hadMap = data.contains(MAP);
            if (p.hadMap) p.before = data[MAP];
            p.dirty = true;
        }
        // A map entry of another type is replaced by an empty object, since keys can't be set on
        // it.
        if (!data.contains(MAP) || !data[MAP].is_object()) data[MAP] = nlohmann::json::object();
        data[MAP][entryName(key)] = value;
        return true;
    }
    // The map as it was, to put back when the write fails.
    std::optional<nlohmann::json> before;
    if (data.contains(MAP)) before = data[MAP];

    if (!data.contains(MAP) || !data[MAP].is_object()) data[MAP] = nlohmann::json::object();
    data[MAP][entryName(key)] = value;
    if (s->flush()) return true;

    // Not written: memory goes back to what the disk still holds.
    if (before) data[MAP] = std::move(*before);
    else data.erase(MAP);
    return false;
}

bool Cookie::contains(const std::string& key) {
    auto s = store();
    if (!s) return false;
    const nlohmann::json& data = s->data();
    if (!data.contains(MAP) || !data[MAP].is_object()) return false;
    const auto it = data[MAP].find(entryName(key));
    return it != data[MAP].end() && !it->is_null();
}

nlohmann::json Cookie::getObj(const std::string& key) {
    // Checked first because operator[] on mutable JSON would insert a null for a missing key.
    if (!contains(key)) return nullptr;
    return store()->data()[MAP][entryName(key)];
}

bool Cookie::remove(const std::string& key) {
    // An absent or null entry counts as removed, without a write.
    if (!contains(key)) return true;
    auto s = store();
    nlohmann::json& map = s->data()[MAP];
    const std::string entry = entryName(key);
    nlohmann::json old = map[entry];
    map.erase(entry);
    if (s->flush()) return true;
    map[entry] = std::move(old);
    return false;
}

bool Cookie::open() { return store() != nullptr; }

std::string Cookie::path() {
    auto s = store();
    return s ? s->path() : platform::LocalStore::directory() + "/" + fileName + ".json";
}

std::string Cookie::lastError() {
    auto s = store();
    return s ? s->lastError() : "the store name '" + fileName + "' is not a plain file name";
}

std::string Cookie::writeRefusal() {
    auto s = store();
    return s ? s->writeRefusal() : lastError();
}

bool Cookie::clear() {
    auto s = store();
    if (!s) return false;
    // A full copy, as clearing drops everything in the store, not just the map.
    nlohmann::json old = s->data();
    if (s->clear()) return true;
    s->data() = std::move(old);
    return false;
}

} // namespace velmora
