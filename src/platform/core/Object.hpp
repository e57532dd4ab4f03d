#pragma once
#include <memory>

namespace platform {

// Base of everything that owns callbacks (display objects, dialogs, managers, agents).
//
// Two handles make callbacks safe:
//  - a life token, created with the object and destroyed with it, so a callback made inside a
//    constructor already knows when its owner is gone;
//  - enable_shared_from_this, so a running callback can hold its owner alive for the length of
//    the call when the owner is managed by a shared_ptr (it may drop its own last reference).
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() : lifeToken_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return lifeToken_; }

    // Shared pointer to this object cast to T (null when not managed by a shared_ptr).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

private:
    std::shared_ptr<char> lifeToken_;
};

} // namespace platform
