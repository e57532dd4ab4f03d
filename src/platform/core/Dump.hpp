#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The state dump of headless play: JSON built from sections that each subsystem registers.
// Sections are built fresh from the live objects every time a dump is taken.
class Dump {
public:
    using Section = std::function<nlohmann::json()>;

    static Dump& ins();
    // Registering a name again replaces that section.
    void addSection(const std::string& name, Section build);
    void removeSection(const std::string& name);
    bool hasSection(const std::string& name) const { return sections_.count(name) > 0; }
    // One object whose keys are the section names (in name order, so dumps compare byte for byte).
    nlohmann::json build() const;
    // Writes build() pretty-printed; false when the file can't be written.
    bool writeTo(const std::string& path) const;

private:
    std::map<std::string, Section> sections_;
};

} // namespace platform
