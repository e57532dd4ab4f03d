#pragma once
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "utils/Singleton.hpp"

namespace velmora {

// The lines of the harbors' speech bubbles. Lines are shown as rich text, so a line may
// carry markup such as <b> or <font color='#FF9A5C'>.
class DialogData : public Singleton<DialogData> {
public:
    DialogData() : Singleton("DialogData has already existed") {}

    std::vector<std::string> dialogStore;

    // One line per `item` child: its text when it holds no elements, otherwise its content
    // written out as markup.
    void saveInDialogStore(const pugi::xml_node& section);
    // A line drawn from the program's random source; the empty text when there are none.
    std::string randomDialog() const;
};

} // namespace velmora
