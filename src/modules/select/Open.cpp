/*
 * Looks up the two difficulty clips before the base set-up runs, and keeps the level number even
 * without a field to show it.
 */
#include "modules/select/Open.hpp"

#include "platform/display/TextField.hpp"

namespace velmora {

void Open::init() {
    if (view_) {
        normal = view_->child<platform::MovieClip>("normal");
        hard = view_->child<platform::MovieClip>("hard");
    }
    Component::init();
}

void Open::setSceNum(int n) {
    sceNum_ = n;
    if (auto field = view_ ? view_->child<platform::TextField>("sceNum") : nullptr) field->setText(std::to_string(n));
}

} // namespace velmora
