#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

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
    // An object stands for its own class: the library class it was made from here, or else the
    // class its C++ type is registered as (the plain clip for a platform::MovieClip).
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
    // The linkage name `object` was made from by getResObject, or "" for an object made elsewhere.
    std::string madeFrom(const platform::Object& object) const;
    std::string libraryClassOf(const platform::Object& object) const;
    void remember(const std::shared_ptr<platform::Object>& made, const std::string& name) const;

    // Library symbols share a few C++ types (most are plain clips), so an instance's own type
    // does not tell which symbol it is: each instance made here is remembered with its name.
    // Held weakly; entries of objects that are gone are swept as the record grows.
    struct Made {
        std::weak_ptr<platform::Object> object;
        std::string name;
    };
    mutable std::unordered_map<const platform::Object*, Made> made_;
    mutable size_t sweepAt_ = 64;
};

} // namespace velmora
