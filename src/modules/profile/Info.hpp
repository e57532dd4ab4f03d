/*
 * Holds two ready-made strings and passes them on to the view; counting and formatting are left to
 * the caller.
 */
#pragma once
#include <string>

#include "component/Component.hpp"

namespace velmora {

// A slot's progress texts: levels won ("5/27") and stars ("12/81").
class Info : public Component {
public:
    using Component::Component;

    const std::string& sceRate() const { return _sceRate; }
    void setSceRate(const std::string& text);
    const std::string& starRate() const { return _starRate; }
    void setStarRate(const std::string& text);

private:
    // Looks the field up by name at each call; without a view or such a field nothing is written.
    void writeField(const char* name, const std::string& text);
    std::string _sceRate;
    std::string _starRate;
};

} // namespace velmora
