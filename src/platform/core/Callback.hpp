#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.hpp"

namespace platform {

// Identity of a callback: the owner object and the bound member function. Two callbacks made
// from the same (object, method) compare equal wherever they were made, so remove() with a
// freshly made callback finds the entry that add() stored.
struct CallbackKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    unsigned long long freeId = 0; // non-zero for callbacks that have no owner

    bool operator==(const CallbackKey& o) const {
        return owner == o.owner && method == o.method && freeId == o.freeId;
    }
    bool empty() const { return owner == nullptr && freeId == 0; }
};

unsigned long long nextFreeCallbackId();

template <class Sig>
class Callback;

// A callable tied to the life of its owner. Calling it when the owner has been destroyed does
// nothing; while it runs, an owner managed by a shared_ptr is held alive.
template <class... A>
class Callback<void(A...)> {
public:
    Callback() = default;
    Callback(CallbackKey key, std::weak_ptr<void> life, const Object* owner,
             std::function<void(A...)> fn)
        : key_(key), life_(std::move(life)), owner_(owner), hasOwner_(owner != nullptr),
          fn_(std::move(fn)) {}

    // An owner-less callback (a free function or lambda). Each one made is a distinct identity;
    // keep the returned object to remove it later.
    static Callback free(std::function<void(A...)> fn) {
        CallbackKey key;
        key.freeId = nextFreeCallbackId();
        return Callback(key, {}, nullptr, std::move(fn));
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    const CallbackKey& key() const { return key_; }
    bool sameAs(const Callback& o) const { return key_ == o.key_; }
    bool operator==(const Callback& o) const { return sameAs(o); }

    // True while the owner exists (always true for owner-less callbacks that hold a function).
    bool alive() const { return fn_ && (!hasOwner_ || !life_.expired()); }

    void operator()(A... args) const {
        if (!fn_) return;
        if (!hasOwner_) {
            auto fn = fn_; // the callback may replace itself while running
            fn(std::forward<A>(args)...);
            return;
        }
        auto life = life_.lock();
        if (!life) return;
        // Hold the owner for the length of the call if it lives in a shared_ptr.
        auto hold = const_cast<Object*>(owner_)->weak_from_this().lock();
        auto fn = fn_;
        fn(std::forward<A>(args)...);
    }

private:
    CallbackKey key_;
    std::weak_ptr<void> life_;
    const Object* owner_ = nullptr;
    bool hasOwner_ = false;
    std::function<void(A...)> fn_;
};

namespace detail {
template <class M>
CallbackKey makeKey(const Object* owner, M method) {
    static_assert(sizeof(M) <= sizeof(CallbackKey::method), "member pointer too large");
    CallbackKey key;
    key.owner = owner;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
}
} // namespace detail

// callback(this, &T::method): the callback identified by (this, method).
template <class T, class U, class... A>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>
Callback<void(A...)> callback(T* self, void (U::*method)(A...)) {
    const Object* owner = static_cast<const Object*>(self);
    return Callback<void(A...)>(detail::makeKey(owner, method), owner->lifeToken(), owner,
                                [self, method](A... args) { (self->*method)(std::forward<A>(args)...); });
}

// callback(this, &T::method, bound...): calls method(bound..., args...) on later calls; the
// identity is still (this, method), so the bound values don't take part in it.
template <class... A, class T, class U, class... P, class... B>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>
Callback<void(A...)> callbackWith(T* self, void (U::*method)(P...), B... bound) {
    const Object* owner = static_cast<const Object*>(self);
    return Callback<void(A...)>(
        detail::makeKey(owner, method), owner->lifeToken(), owner,
        [self, method, bound...](A... args) { (self->*method)(bound..., std::forward<A>(args)...); });
}

} // namespace platform
