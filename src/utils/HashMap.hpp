#pragma once
#include <any>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace detail {
// Whether a stored value is "none": an empty any, optional or pointer.
template <class V>
bool isNone(const V& v) {
    if constexpr (std::is_same_v<V, std::any>) return !v.has_value();
    else if constexpr (requires { v.has_value(); }) return !v.has_value();
    else if constexpr (std::is_pointer_v<V> || requires { v.get(); v == nullptr; }) return v == nullptr;
    else return false;
}
} // namespace detail

// A key/value store. Texts and numbers are compared by value, objects (shared pointers) by
// identity; keys are held strongly. A key stored with the value none counts as absent for has().
template <class K, class V = std::any>
class HashMap {
public:
    void put(const K& key, V value) { map_[key] = std::move(value); }
    // Removes the key first, then puts it (the result is the same as put).
    void add(const K& key, V value) {
        remove(key);
        put(key, std::move(value));
    }
    void remove(const K& key) { map_.erase(key); }
    // The stored value, or none (a default value) for a missing key.
    V get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    // The stored value in place, or null; no copy.
    const V* find(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool has(const K& key) const {
        auto it = map_.find(key);
        return it != map_.end() && !detail::isNone(it->second);
    }
    size_t size() const { return map_.size(); }
    void clear() { map_.clear(); }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(map_.size());
        for (const auto& entry : map_) out.push_back(entry.first);
        return out;
    }

private:
    std::unordered_map<K, V> map_;
};

} // namespace velmora
