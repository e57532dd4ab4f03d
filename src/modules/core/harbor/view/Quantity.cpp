#include "modules/core/harbor/view/Quantity.hpp"

#include "manager/resManager/ResManager.hpp"

namespace velmora {

namespace {
// Room around the glyphs that still counts as the number: the rim drawn round them and a
// little more, so a click at the edge of a digit is not lost.
constexpr double GLYPH_MARGIN = 4;
} // namespace

Quantity::Quantity() : Component(ResManager::ins().getResObjectAs<platform::MovieClip>(CLIP)) {
    if (view_) {
        view_->setMouseEnabled(false);
        view_->setMouseChildren(false);
        field_ = view_->child<platform::TextField>("total");
        view_->setVisible(false);
    }
}

void Quantity::setTotal(int32_t value) {
    total_ = value;
    if (field_) field_->setText(value == 0 ? std::string() : std::to_string(value));
    if (view_) view_->setVisible(value != 0);
}

std::string Quantity::text() const { return field_ ? field_->text() : std::string(); }

void Quantity::setSide(int32_t side) {
    if (field_) field_->setTextColor(side == 1 ? PLAYER_COLOR : side == -1 ? OPPONENT_COLOR : NEUTRAL_COLOR);
}

uint32_t Quantity::color() const { return field_ ? field_->defaultTextFormat().color : 0; }

bool Quantity::covers(double parentX, double parentY) const {
    if (!view_ || !field_ || !view_->visible() || !field_->visible() || field_->text().empty()) return false;
    // The number is centred in its box on one line.
    const double textW = field_->textWidth();
    const double left = field_->x() + (field_->boxWidth() - textW) / 2 - GLYPH_MARGIN;
    const platform::Rectangle glyphs{left, field_->y(), textW + 2 * GLYPH_MARGIN, field_->boxHeight()};
    const platform::Point p = view_->localMatrix().inverted().transformPoint({parentX, parentY});
    return glyphs.contains(p.x, p.y);
}

platform::Rectangle Quantity::area() const {
    if (!view_ || !field_) return {};
    const platform::Rectangle box{field_->x(), field_->y(), field_->boxWidth(), field_->boxHeight()};
    return view_->localMatrix().transformRect(box);
}

} // namespace velmora
