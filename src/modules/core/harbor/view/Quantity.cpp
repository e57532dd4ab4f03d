#include "modules/core/harbor/view/Quantity.hpp"

#include "manager/resManager/ResManager.hpp"

namespace velmora {

Quantity::Quantity() : Component(ResManager::ins().getResObjectAs<platform::MovieClip>(CLIP)) {
    if (view_) {
        view_->setMouseEnabled(false);
        view_->setMouseChildren(false);
        field_ = view_->child<platform::TextField>("total");
    }
}

void Quantity::setTotal(int32_t value) {
    total_ = value;
    if (field_) field_->setText(value == 0 ? std::string() : std::to_string(value));
}

std::string Quantity::text() const { return field_ ? field_->text() : std::string(); }

} // namespace velmora
