/*
 * Keeps each progress text as well as writing it to its field, so the getters answer even when the
 * view or the field is absent.
 */
#include "modules/profile/Info.hpp"

#include "platform/display/TextField.hpp"

namespace velmora {

void Info::setSceRate(const std::string& text) {
    _sceRate = text;
    writeField("sceRate", text);
}

void Info::setStarRate(const std::string& text) {
    _starRate = text;
    writeField("starRate", text);
}

void Info::writeField(const char* name, const std::string& text) {
    if (!view_) return;
    if (auto field = view_->child<platform::TextField>(name)) field->setText(text);
}

} // namespace velmora
