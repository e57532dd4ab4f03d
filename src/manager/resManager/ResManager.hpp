#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/loader/ClassSpace.hpp"

namespace velmora {

// Finds library classes by their full linkage name and makes new instances of them. Lookups use
// the program's own class space unless another is given. Failures give nothing, never an error.
class ResManager {
public:
    using Factory = platform::ClassSpace::Factory;

    static ResManager& ins();
    // Throws std::logic_error("ResManager instance has already existed") the second time.
    ResManager();

    // The class (its factory) bearing `name`, or an empty factory.
    Factory getResClass(const std::string& name, const platform::ClassSpace* domain = nullptr) const;
    // An object stands for its own class, looked up by its qualified class name.
    Factory getResClass(const platform::Object& object, const platform::ClassSpace* domain = nullptr) const;
    // A new instance made without arguments, or null.
    std::shared_ptr<platform::Object> getResObject(const std::string& name,
                                                   const platform::ClassSpace* domain = nullptr) const;
    std::shared_ptr<platform::Object> getResObject(const platform::Object& object,
                                                   const platform::ClassSpace* domain = nullptr) const;
    // A new instance converted to T; a wrong kind is treated like a missing class (null).
    template <class T>
    std::shared_ptr<T> getResObjectAs(const std::string& name, const platform::ClassSpace* domain = nullptr) const {
        return std::dynamic_pointer_cast<T>(getResObject(name, domain));
    }
    template <class T>
    std::shared_ptr<T> getResObjectAs(const platform::Object& object, const platform::ClassSpace* domain = nullptr) const {
        return std::dynamic_pointer_cast<T>(getResObject(object, domain));
    }
    bool hasObject(const std::string& name, const platform::ClassSpace* domain = nullptr) const;

    // The qualified class name of an object ("platform::MovieClip", "velmora::SMovieClip").
    static std::string getClassName(const platform::Object& object);
    // A type_info name in readable form.
    static std::string demangle(const char* mangled);

private:
    static const platform::ClassSpace& space(const platform::ClassSpace* domain);
};

} // namespace velmora
