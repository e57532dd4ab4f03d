#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"

namespace platform {

// A class space: full linkage name -> factory of new instances. The program's own space holds
// the built-in resource library; library files loaded later add their symbols to it.
class ClassSpace {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    // The program's own class space (it already knows the plain clip class).
    static ClassSpace& own();
    ClassSpace();

    // The program's own registration: registering a name again replaces its factory.
    void registerClass(const std::string& name, Factory factory);
    // Adds a class only under a name that no class bears yet (what a library file from outside
    // may do: it can add to the program, never replace a part of it). False when the name was
    // taken (or the factory is empty) and nothing changed.
    bool addClass(const std::string& name, Factory factory);
    bool has(const std::string& name) const { return factories_.count(name) > 0; }
    // A new instance, or null for a name no class bears (or a factory that gave nothing).
    std::shared_ptr<Object> create(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

} // namespace platform
