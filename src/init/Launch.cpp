#include "init/Launch.hpp"

#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/host/HostOptions.hpp"

namespace velmora {

// A title card until the start-up chain (Main and its four stages) takes this place: the
// battlefield's ground with the game's name, so the window shows the stage working.
void launchGame(platform::Stage& stage, const platform::HostOptions& /*options*/) {
    stage.setAlign("TC");
    stage.setScaleMode(platform::Stage::ScaleMode::ExactFit);
    stage.setDisplayState(platform::Stage::DisplayState::FullScreen);

    auto ground = std::make_shared<platform::Sprite>();
    ground->setName("ground");
    ground->graphics().beginFill(0x6B8F4E);
    ground->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    ground->graphics().endFill();
    ground->graphics().beginFill(0x5A7A42);
    ground->graphics().drawEllipse(120, 380, 560, 160);
    ground->graphics().endFill();

    auto title = std::make_shared<platform::TextField>();
    title->setName("title");
    platform::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 36;
    format.bold = true;
    format.color = 0xF4F1E6;
    format.align = platform::TextFormat::Align::Center;
    title->setDefaultTextFormat(format);
    title->setSelectable(false);
    title->setBoxSize(stage.stageWidth(), 60);
    title->setText("Velmora");
    title->setY(250);
    ground->addChild(title);

    stage.addChild(ground);
}

} // namespace velmora
