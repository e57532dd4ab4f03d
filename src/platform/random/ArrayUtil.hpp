#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/random/Random.hpp"

namespace platform::ArrayUtil {

// Index of the first element whose property (read by `prop`) equals `value`, or -1.
template <class T, class Prop, class V>
int indexWhere(const std::vector<T>& list, Prop prop, const V& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (prop(list[i]) == value) return static_cast<int>(i);
    return -1;
}

// The first element whose property equals `value`, or nullopt.
template <class T, class Prop, class V>
std::optional<T> findWhere(const std::vector<T>& list, Prop prop, const V& value) {
    const int i = indexWhere(list, prop, value);
    if (i < 0) return std::nullopt;
    return list[static_cast<size_t>(i)];
}

// Removes the first occurrence of `item`; returns whether it was there.
template <class T>
bool remove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Fisher-Yates on the program's random source.
template <class T>
void shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(Random::next() * static_cast<double>(i));
        std::swap(list[i - 1], list[std::min(j, i - 1)]);
    }
}

// A uniformly chosen element; nullopt for an empty list.
template <class T>
std::optional<T> randomPick(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    const size_t j = static_cast<size_t>(Random::next() * static_cast<double>(list.size()));
    return list[std::min(j, list.size() - 1)];
}

// Sorts ascending (or descending) by a numeric property; ties keep their order.
template <class T, class Prop>
void sortOn(std::vector<T>& list, Prop prop, bool descending = false) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        return descending ? prop(b) < prop(a) : prop(a) < prop(b);
    });
}

} // namespace platform::ArrayUtil
