/*
 * Shows one save slot's progress and turns clicks on it into sounds, a selection event or a change
 * in which controls are visible. init() builds the child controls and has to run before
 * setItemData(), which writes to them. The slot's summary decides between progress texts and
 * cover; showKeptBattle() then lifts the cover for a kept battle, so it belongs after
 * setItemData(), which would put the cover back on a slot without wins.
 */
#include "modules/profile/ProfileItem.hpp"

#include "component/event/ButtonEvent.hpp"
#include "component/event/TileItemEvent.hpp"
#include "global/Music.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

namespace {
std::shared_ptr<platform::MovieClip> part(const Component::Clip& view, const char* name) {
    return view ? view->child<platform::MovieClip>(name) : nullptr;
}
} // namespace

void ProfileItem::init() {
    face = Component::create<Button>(part(view_, "bg"));
    face->on(ButtonEvent::CLICK, this, &ProfileItem::onFaceClick);
    if (view_) view_->on(platform::MouseEvent::ROLL_OVER, this, &ProfileItem::onRollOver);
    info = Component::create<Info>(part(view_, "info"));
    info->setEnable(false);
    confirm = Component::create<Confirm>(part(view_, "confirm"));
    confirm->setVisible(false);
    cover = Component::create<Button>(part(view_, "cover"));
    cover->on(ButtonEvent::CLICK, this, &ProfileItem::onCoverClick);
    confirm->cover = cover;
    delBtn = Component::create<Button>(part(view_, "delBtn"));
    delBtn->on(ButtonEvent::CLICK, this, &ProfileItem::onDelClick);
    confirm->delBtn = delBtn;
}

void ProfileItem::setIndex(int i) {
    TileItem::setIndex(i);
    // The confirmation exists only after init(), so an index set before that reaches the base item
    // alone.
    if (confirm) confirm->index = i;
}

void ProfileItem::setItemData(const std::any& data) {
    const auto* summary = std::any_cast<ProfileData::SlotSummary>(&data);
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // data leaves the item as it was.
    if (!summary) return;
    TileItem::setItemData(data);
    const auto [wins, stars] = *summary;
    // A slot whose levels hold no win (or no star) shows as empty.
    if (wins > 0 && stars > 0) {
        // With 5 wins and 12 stars the texts read "5/27" and "12/81".
        info->setSceRate(std::to_string(wins) + "/" + std::to_string(LEVELS));
        info->setStarRate(std::to_string(stars) + "/" + std::to_string(MOST_STARS));
        cover->setVisible(false);
        delBtn->setVisible(true);
    } else {
        // Its corner would show from behind the cover.
        cover->setVisible(true);
        delBtn->setVisible(false);
        info->setSceRate("0/" + std::to_string(LEVELS));
        info->setStarRate("0/" + std::to_string(MOST_STARS));
    }
}

void ProfileItem::showKeptBattle(bool kept) {
    if (auto label = view_ ? view_->getChildByName("kept") : nullptr) label->setVisible(kept);
    // Passing false never brings the cover back; only setItemData() does that.
    if (kept && cover) cover->setVisible(false);
}

void ProfileItem::onFaceClick(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    TileItemEvent e(TileItemEvent::SELECTED, static_cast<ITileItem*>(this));
    dispatchEvent(e);
}

void ProfileItem::onRollOver(platform::MouseEvent&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void ProfileItem::onCoverClick(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    cover->setVisible(false); // nothing is written until a battle ends
    delBtn->setVisible(true);
}

void ProfileItem::onDelClick(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    confirm->setVisible(true);
}

} // namespace velmora
