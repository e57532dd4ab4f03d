#include "platform/host/ScriptRunner.hpp"

#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/Host.hpp"
#include "platform/host/PathResolver.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

ScriptRunner::ScriptRunner(Script script, Host& host) : script_(std::move(script)), host_(host) {}

void ScriptRunner::runDue(double nowMs) {
    const auto& commands = script_.commands();
    // A line runs on the first tick whose time reaches its own, to the tick: 2800 ms is tick 84's.
    while (!failure_ && next_ < commands.size() && elapsedMs(static_cast<double>(commands[next_].atMs), nowMs) >= 0) {
        const ScriptCommand& c = commands[next_++];
        if (auto err = execute(c); !err.empty()) failure_ = Failure{c.line, err};
        // A command may end the program (the back key, the exit offer): stop where it did.
        if (NativeApplication::ins().exitRequested()) return;
    }
}

void ScriptRunner::deliver(const InputEvent& e) { host_.stage().inputPath().deliver(e); }

void ScriptRunner::click(double x, double y) {
    using Kind = InputEvent::Kind;
    deliver(InputEvent::pointer(Kind::PointerMove, x, y));
    deliver(InputEvent::pointer(Kind::PointerDown, x, y));
    deliver(InputEvent::pointer(Kind::PointerUp, x, y));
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

// Every input goes through the stage's input path, as the window's do.
std::string ScriptRunner::execute(const ScriptCommand& c) {
    using Verb = ScriptCommand::Verb;
    using Kind = InputEvent::Kind;
    const InputRouter& input = host_.stage().input();
    double x = c.hasPoint ? c.x : input.pointerX();
    double y = c.hasPoint ? c.y : input.pointerY();
    switch (c.verb) {
    case Verb::Click: click(x, y); break;
    case Verb::Press:
        if (c.hasPoint) deliver(InputEvent::pointer(Kind::PointerMove, x, y));
        deliver(InputEvent::pointer(Kind::PointerDown, x, y));
        break;
    case Verb::Release:
        if (c.hasPoint) deliver(InputEvent::pointer(Kind::PointerMove, x, y));
        deliver(InputEvent::pointer(Kind::PointerUp, x, y));
        break;
    case Verb::Move: deliver(InputEvent::pointer(Kind::PointerMove, x, y)); break;
    case Verb::Key: deliver(InputEvent::key(Kind::KeyDown, c.keyCode)); break;
    case Verb::Deactivate: deliver(InputEvent::focus(false)); break;
    case Verb::Activate: deliver(InputEvent::focus(true)); break;
    case Verb::Resize:
        host_.resizeTo(c.width, c.height); // the pictures from now on
        deliver(InputEvent::resize(c.width, c.height));
        break;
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
