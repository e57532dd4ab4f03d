#pragma once
#include <memory>

#include "IMain.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"

namespace velmora {

class InitNet;

// The program's main object, a container at the root of the display tree. It prepares the stage,
// wires the device keys and the application's activation, then runs the four start-up stages in a
// chain: configuration, resources, network services, scene. When the chain returns, the start
// menu is shown and the game is driven by frames and input alone.
class Main : public platform::Sprite, public IMain {
public:
    // Puts a new main object on `stage` and runs its construction (the whole start-up chain).
    static std::shared_ptr<Main> create(const std::shared_ptr<platform::Stage>& stage);
    Main();
    ~Main() override;

    void start() override;

    // What the exit question says of the progress, by where the player is.
    static constexpr const char* SAVED_TEXT = "Your progress is saved.\nDo you really want to leave?";
    static constexpr const char* BATTLE_TEXT =
        "Your progress is saved, and this battle is kept to resume.\nDo you really want to leave?";
    static constexpr const char* PRACTICE_TEXT = "Nothing of this practice is saved.\nDo you really want to leave?";

    // The exit-confirmation overlay `mc_end`, made once and reused on every back key.
    const std::shared_ptr<platform::MovieClip>& myend() const { return myend_; }

private:
    void construct();
    void prepareStage();
    void initialise();
    void onAddedToStage(platform::Event& e);
    void startRes();
    void startNet();
    void startScene();
    void chainDone();
    void onKeyDown(platform::KeyboardEvent& e);
    void onActivate(platform::Event& e);
    void onDeactivate(platform::Event& e);
    void showExitOverlay();
    static const char* exitQuestionText();
    void onLeave(platform::MouseEvent& e);
    void onStay(platform::MouseEvent& e);

    std::shared_ptr<platform::MovieClip> myend_;
    std::shared_ptr<InitNet> net_; // lives as long as the portal's load may call it back
};

} // namespace velmora
