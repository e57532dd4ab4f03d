#pragma once
#include <memory>
#include <stdexcept>

namespace velmora {

// The one instance of T, made on first use by ins(). A second construction throws
// std::logic_error with T's own message ("... has already existed"); the instance lives until
// the program ends. T derives from Singleton<T> and passes its message to this constructor.
template <class T>
class Singleton {
public:
    static T& ins() { return *shared(); }
    static std::shared_ptr<T> shared() {
        auto& s = slot();
        if (!s) s = std::make_shared<T>();
        return s;
    }
    // Whether the instance has been made (without making it).
    static bool exists() { return slot() != nullptr; }

protected:
    explicit Singleton(const char* existedMessage) {
        if (constructed()) throw std::logic_error(existedMessage);
        constructed() = true;
    }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static bool& constructed() {
        static bool made = false;
        return made;
    }
};

} // namespace velmora
