#include "platform/host/ScriptRunner.hpp"

#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/Host.hpp"
#include "platform/host/PathResolver.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

ScriptRunner::ScriptRunner(Script script, Host& host) : script_(std::move(script)), host_(host) {}

void ScriptRunner::runDue(double nowMs) {
    const auto& commands = script_.commands();
    while (!failure_ && next_ < commands.size() && static_cast<double>(commands[next_].atMs) <= nowMs) {
        const ScriptCommand& c = commands[next_++];
        if (auto err = execute(c); !err.empty()) failure_ = Failure{c.line, err};
        // A command may end the program (the back key, the exit offer): stop where it did.
        if (NativeApplication::ins().exitRequested()) return;
    }
}

void ScriptRunner::click(double x, double y) {
    InputRouter& input = host_.stage().input();
    input.pointerMove(x, y);
    input.pointerDown(x, y);
    input.pointerUp(x, y);
}

std::string ScriptRunner::clickOn(const std::string& path) {
    Stage& stage = host_.stage();
    auto found = PathResolver::ins().resolve(stage, path);
    if (!found.object) return "click-on " + path + ": " + found.error;
    if (found.object->stage() != &stage) return "click-on " + path + ": it is not on the stage";
    for (const DisplayObject* o = found.object.get(); o; o = o->parent()) {
        if (!o->visible()) return "click-on " + path + ": it is not shown";
    }
    Rectangle b = found.object->getBounds(&stage);
    click(b.x + b.width / 2, b.y + b.height / 2);
    return {};
}

std::string ScriptRunner::execute(const ScriptCommand& c) {
    using Verb = ScriptCommand::Verb;
    InputRouter& input = host_.stage().input();
    double x = c.hasPoint ? c.x : input.pointerX();
    double y = c.hasPoint ? c.y : input.pointerY();
    switch (c.verb) {
    case Verb::Click: click(x, y); break;
    case Verb::Press:
        if (c.hasPoint) input.pointerMove(x, y);
        input.pointerDown(x, y);
        break;
    case Verb::Release:
        if (c.hasPoint) input.pointerMove(x, y);
        input.pointerUp(x, y);
        break;
    case Verb::Move: input.pointerMove(x, y); break;
    case Verb::Key: host_.deliverKey(c.keyCode); break;
    case Verb::Deactivate: NativeApplication::ins().notifyDeactivate(); break;
    case Verb::Activate: NativeApplication::ins().notifyActivate(); break;
    case Verb::Resize: host_.resizeTo(c.width, c.height); break;
    case Verb::ClickOn: return clickOn(c.argument);
    case Verb::Screenshot:
        if (!host_.saveScreenshot(c.argument)) return "screenshot " + c.argument + ": cannot write the file";
        break;
    case Verb::Dump:
        if (!host_.writeDump(c.argument)) return "dump " + c.argument + ": cannot write the file";
        break;
    }
    return {};
}

} // namespace platform
