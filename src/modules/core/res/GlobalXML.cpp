/*
 * Parses the built-in text into a new document on each call; load_buffer copies the text, so
 * changing the document leaves the source alone, and the returned pointer is never null.
 */
#include "modules/core/res/GlobalXML.hpp"

#include <string>

#include "utils/Debug.hpp"

namespace velmora {

std::shared_ptr<pugi::xml_document> GlobalXML::parse() {
    auto document = std::make_shared<pugi::xml_document>();
    const std::string_view source = text();
    const pugi::xml_parse_result result = document->load_buffer(source.data(), source.size());
    if (!result)
        Debug::trace(std::string("global.xml does not parse"), std::string(result.description()),
                     static_cast<int>(result.offset));
    return document;
}

} // namespace velmora
