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

void ScriptRunner::click(double x, double y, MouseButton button) {
    InputRouter& input = host_.stage().input();
    input.pointerMove(x, y);
    input.pointerDown(x, y, button);
    input.pointerUp(x, y, button);
}

void ScriptRunner::pointer(const ScriptCommand& c, double x, double y) {
    InputRouter& input = host_.stage().input();
    // The line's own keys go down before it and up after it; keys already held stay held.
    std::vector<Modifier> pressed;
    for (Modifier m : {Modifier::Shift, Modifier::Ctrl, Modifier::Alt})
        if (c.held.held(m) && !input.modifiers().held(m)) {
            input.modifierDown(m);
            pressed.push_back(m);
        }
    switch (c.verb) {
    case ScriptCommand::Verb::Press:
        if (c.hasPoint) input.pointerMove(x, y);
        input.pointerDown(x, y, c.button);
        break;
    case ScriptCommand::Verb::Release:
        if (c.hasPoint) input.pointerMove(x, y);
        input.pointerUp(x, y, c.button);
        break;
    default: click(x, y, c.button); break;
    }
    for (Modifier m : pressed) input.modifierUp(m);
}

void ScriptRunner::modifierKey(const ScriptCommand& c) {
    // The game's codes of the keys themselves, which the window also delivers.
    static constexpr int shiftCode = 16, ctrlCode = 17, altCode = 18;
    InputRouter& input = host_.stage().input();
    if (c.verb == ScriptCommand::Verb::KeyUp) {
        input.modifierUp(c.modifier);
        return;
    }
    input.modifierDown(c.modifier);
    const int code = c.modifier == Modifier::Shift ? shiftCode : c.modifier == Modifier::Ctrl ? ctrlCode : altCode;
    host_.deliverKey(code);
}

std::string ScriptRunner::clickOn(const ScriptCommand& c) {
    const std::string& path = c.argument;
    Stage& stage = host_.stage();
    auto found = PathResolver::ins().resolve(stage, path);
    if (!found.object) return "click-on " + path + ": " + found.error;
    if (found.object->stage() != &stage) return "click-on " + path + ": it is not on the stage";
    for (const DisplayObject* o = found.object.get(); o; o = o->parent()) {
        if (!o->visible()) return "click-on " + path + ": it is not shown";
    }
    Rectangle b = found.object->getBounds(&stage);
    pointer(c, b.x + b.width / 2, b.y + b.height / 2);
    return {};
}

std::string ScriptRunner::execute(const ScriptCommand& c) {
    using Verb = ScriptCommand::Verb;
    InputRouter& input = host_.stage().input();
    double x = c.hasPoint ? c.x : input.pointerX();
    double y = c.hasPoint ? c.y : input.pointerY();
    switch (c.verb) {
    case Verb::Click:
    case Verb::Press:
    case Verb::Release: pointer(c, x, y); break;
    case Verb::Wheel: input.wheel(c.notches); break;
    case Verb::KeyDown:
    case Verb::KeyUp: modifierKey(c); break;
    case Verb::Move: input.pointerMove(x, y); break;
    case Verb::Key: host_.deliverKey(c.keyCode); break;
    case Verb::Deactivate: NativeApplication::ins().notifyDeactivate(); break;
    case Verb::Activate: NativeApplication::ins().notifyActivate(); break;
    case Verb::Resize: host_.stage().notifyResize(c.width, c.height); break;
    case Verb::ClickOn: return clickOn(c);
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
