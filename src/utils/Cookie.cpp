#include "utils/Cookie.hpp"

#include <optional>

#include "platform/store/LocalStore.hpp"

namespace velmora {

std::string Cookie::fileName;

std::shared_ptr<platform::LocalStore> Cookie::store() { return platform::LocalStore::getLocal(fileName); }

bool Cookie::put(const std::string& key, const nlohmann::json& value) {
    auto s = store();
    if (!s) return false;
    nlohmann::json& data = s->data();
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
    if (!contains(key)) return nullptr;
    return store()->data()[MAP][entryName(key)];
}

bool Cookie::remove(const std::string& key) {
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
    nlohmann::json old = s->data();
    if (s->clear()) return true;
    s->data() = std::move(old);
    return false;
}

} // namespace velmora
