#include "guid/Guid.hpp"

#include "events/JEvent.hpp"
#include "global/GameLayers.hpp"
#include "guid/GuidEvent.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"

namespace velmora {

Guid::Guid() : Singleton("Guid has already existed") {}

void Guid::show() {
    EventManager::MAIL_MAN->on(GuidEvent::STEP, this, &Guid::onStep);
    EventManager::MAIL_MAN->on(LayerManager::STAGE_RESIZED, this, &Guid::onStageResized);
    listening_ = true;
}

void Guid::hide() {
    EventManager::MAIL_MAN->off(GuidEvent::STEP, this, &Guid::onStep);
    EventManager::MAIL_MAN->off(LayerManager::STAGE_RESIZED, this, &Guid::onStageResized);
    listening_ = false;
    removeStep();
}

void Guid::removeStep() {
    // The step may already have left its parent by another way.
    if (curStep_ && curStep_->parent()) curStep_->parent()->removeChild(curStep_.get());
    curStep_.reset();
}

void Guid::keepOpen(std::vector<platform::Rectangle> areas) {
    keptOpen_ = std::move(areas);
    if (curStep_) curStep_->setKeptOpen(keptOpen_);
}

void Guid::setCovered(bool covered) {
    covered_ = covered;
    if (curStep_) curStep_->setVisible(!covered);
}

// The step's shade and mask cover the screen the stage is shown on.
void Guid::onStageResized(platform::Event&) {
    if (curStep_) curStep_->fitScreen();
}

void Guid::onStep(platform::Event& e) {
    removeStep();
    const auto* event = dynamic_cast<JEvent*>(&e);
    const auto* data = event ? std::any_cast<nlohmann::json>(&event->data) : nullptr;
    if (!data || !data->is_object()) return;
    const auto number = [&](const char* key) {
        const auto it = data->find(key);
        return it != data->end() && it->is_number() ? it->get<double>() : 0.0;
    };
    if (!data->contains("id") || !(*data)["id"].is_number_integer()) return;
    const int id = (*data)["id"].get<int>();
    if (id < curIndex || id > MAX_INDEX) return; // the old step is gone, no new one is shown
    curStep_ = std::make_shared<Step>(id, number("x"), number("y"), keptOpen_);
    curStep_->setVisible(!covered_);
    // Above the war bar and the field, beneath what pops up over them: a spell's tip and the
    // harbors' speech bubbles show whole over the step's shade and outline, never cut by them.
    // A screen over the battle puts the step away (see hold), so it never covers that screen.
    if (GameLayers::TIP) GameLayers::TIP->addChildAt(curStep_, 0);
}

} // namespace velmora
