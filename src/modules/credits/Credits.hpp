#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The credits panel: three tabs (without actions), the sponsor's crest and a back button to the
// screen it was opened from (the start screen's "Credits", the level select's badge). Shown over
// a running battle, it holds the battle, and back returns to it instead.
class Credits : public Dialog, public Singleton<Credits> {
public:
    static constexpr const char* VIEW = "velmora.modules.credits.res.Credits";

    Credits();

    // The screen that back returns to.
    enum class From { Start, Select };
    void showFrom(From from);
    From from() const { return from_; }

    std::shared_ptr<TabBar> creditsTab;
    std::shared_ptr<Button> back;
    std::shared_ptr<platform::MovieClip> logoBtn; // looks only

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onOver(platform::Event& e);
    void onBack(platform::Event& e);
    void toWhereFrom();

    From from_ = From::Start;
    bool overBattle_ = false;
};

} // namespace velmora
