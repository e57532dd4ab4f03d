#pragma once
#include <memory>
#include <string>

#include "component/Button.hpp"
#include "platform/core/Callback.hpp"
#include "modules/replay/ReplayFile.hpp"

namespace velmora {

// The question a slot with a kept battle asks when it is chosen: resume the battle where it
// stood, or abandon it (which counts as nothing: no loss is recorded). Its view holds the text
// `text` and the buttons `resume` and `abandon`.
class ResumeOffer : public Component {
public:
    using Component::Component;

    void init() override;

    // Shows the offer for `record`; `onResume` or `onAbandon` runs on the player's answer.
    void ask(const ReplayFile::Contents& record, platform::Callback<void()> onResume,
             platform::Callback<void()> onAbandon);
    // "Your battle on level 13 (normal) was left after 00:02:13. Resume it where it stood?"
    static std::string question(const ReplayFile::Contents& record);

    std::shared_ptr<Button> resume;
    std::shared_ptr<Button> abandon;

private:
    void onResume(platform::Event& e);
    void onAbandon(platform::Event& e);
    void answer(platform::Callback<void()>& chosen);

    platform::Callback<void()> onResume_;
    platform::Callback<void()> onAbandon_;
};

} // namespace velmora
