/*
 * Shows one level as a number, a star frame and a face that is disabled while the level is closed.
 * setItemData drives all three, and the setters keep their values even when the view has no
 * matching part.
 */
#include "modules/select/SelectItem.hpp"

#include <algorithm>

#include "modules/core/scenario/data/SavedLevel.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

void SelectItem::init() {
    TileItem::init();
    if (!view_) return;
    // Clicks come from the face only, so a disabled face takes none.
    for (const char* name : {"rate", "num"})
        if (auto part = view_->getChildByName(name)) part->setMouseEnabled(false);
    // The children need their own switch, as disabling the clip itself doesn't cover them.
    if (auto rateClip = view_->child<platform::DisplayObjectContainer>("rate")) rateClip->setMouseChildren(false);
}

void SelectItem::setItemData(const std::any& data) {
    // Hidden before the checks: an item handed no level, or a null one, stays hidden and keeps its
    // earlier data.
    setVisible(false);
    const auto* level = std::any_cast<std::shared_ptr<ScenarioVO>>(&data);
    if (!level || !*level) return;
    TileItem::setItemData(data);
    // Frames 1 to 4 show 0 to 3 stars.
    setRate(std::clamp((*level)->stars, 0, SavedLevel::MAX_STARS) + 1);
    // Ids count from 0 and the shown numbers from 1, so id 0 reads 1.
    setNum((*level)->id + 1);
    if (bg()) bg()->setDisable(!(*level)->open);
}

void SelectItem::setRate(int frame) {
    _rate = frame;
    if (auto clip = view_ ? view_->child<platform::MovieClip>("rate") : nullptr) clip->gotoAndStop(frame);
}

void SelectItem::setNum(int n) {
    _num = n;
    if (auto field = view_ ? view_->child<platform::TextField>("num") : nullptr) field->setText(std::to_string(n));
}

} // namespace velmora
