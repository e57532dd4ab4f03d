#pragma once
#include <memory>
#include <string_view>

#include <pugixml.hpp>

namespace velmora {

// The configuration document global.xml, built into the program from data/global.xml.
class GlobalXML {
public:
    // The document's text exactly as it is in the repository (defined in a generated source).
    static std::string_view text();
    // The document parsed; a parse error is traced and leaves what was read before it.
    static std::shared_ptr<pugi::xml_document> parse();
};

} // namespace velmora
