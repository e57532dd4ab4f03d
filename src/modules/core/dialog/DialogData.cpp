/*
 * Collects dialog lines from XML items and returns one at random.
 */
#include "modules/core/dialog/DialogData.hpp"

#include <algorithm>
#include <sstream>

#include "platform/random/Random.hpp"

namespace velmora {

namespace {

bool hasElementChild(const pugi::xml_node& node) {
    for (const pugi::xml_node& c : node.children())
        if (c.type() == pugi::node_element) return true;
    return false;
}

std::string lineOf(const pugi::xml_node& item) {
    // An item with child elements is kept as markup; otherwise its text and CDATA pieces are
    // joined, so "Go " and "now" give "Go now".
    if (!hasElementChild(item)) {
        std::string text;
        for (const pugi::xml_node& c : item.children())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
        return text;
    }
    std::ostringstream markup;
    for (const pugi::xml_node& c : item.children())
        c.print(markup, "", pugi::format_raw);
    return markup.str();
}

} // namespace

void DialogData::saveInDialogStore(const pugi::xml_node& section) {
    for (const pugi::xml_node& item : section.children("item")) dialogStore.push_back(lineOf(item));
}

std::string DialogData::randomDialog() const {
    // Also keeps size() - 1 below from wrapping around at zero.
    if (dialogStore.empty()) return {};
    const auto i = static_cast<size_t>(platform::Random::next() * static_cast<double>(dialogStore.size()));
    // With 4 lines a draw of 0.6 gives 2.4 and so index 2; the clamp keeps a draw of 1.0 at index
    // 3.
    return dialogStore[std::min(i, dialogStore.size() - 1)];
}

} // namespace velmora
