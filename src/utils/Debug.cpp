/*
 * Keeps a text log in one console object made on first use and mirrors it into a draggable panel.
 * Tracing turns each value into a tagged string: JSON and plain vectors are first rewritten as
 * lists and records of std::any, which the decoder then walks recursively. The log and the panel
 * are separate, so text traced before the stage arrives is kept and appears once the panel is
 * built. The debug switch must be on before the stage is handed over, or no panel is built and no
 * key is listened to.
 */
#include "utils/Debug.hpp"

#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "manager/resManager/ResManager.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "utils/NumberText.hpp"

namespace velmora {

// Read afresh by each trace and content call, but by the panel set-up only when initStage runs.
bool Debug::isDebug = false;

namespace {

using Record = std::map<std::string, std::any>;
using List = std::vector<std::any>;

constexpr int kBackquoteKey = 192;

// The panel and the listeners that need an owner.
class Console : public platform::Object {
public:
    // Weak, so the console, which is never destroyed, does not keep the stage alive; show() does
    // nothing once the stage is gone.
    std::weak_ptr<platform::DisplayObjectContainer> stage;
    std::shared_ptr<platform::Sprite> panel;
    std::shared_ptr<platform::Sprite> head;
    std::shared_ptr<platform::TextField> text;
    std::shared_ptr<platform::TextField> title;
    std::string content;

    void build();
    void show(bool on);
    // Derived from the parent link instead of a flag, so it stays right if other code detaches the
    // panel.
    bool shown() const { return panel && panel->parent() != nullptr; }
    // Before build() there is no text field, so the log just gathers in content.
    void sync() {
        if (!text) return;
        text->setText(content);
        text->scrollToEnd();
    }
    void onKey(platform::KeyboardEvent& e);
    // Registered only at the end of build(), so panel is set by the time either mouse handler
    // runs.
    void onHeadDown(platform::MouseEvent&) { panel->startDrag(); }
    void onPanelUp(platform::MouseEvent&) { panel->stopDrag(); }
};

Console& console() {
    // The holder is allocated and never deleted, so the console stays usable while other statics
    // are being destroyed at exit.
    static auto* const instance = new std::shared_ptr<Console>(std::make_shared<Console>());
    return **instance;
}

platform::TextFormat arial(uint32_t color, bool bold) {
    platform::TextFormat f;
    f.font = "Arial";
    f.size = 12;
    f.color = color;
    f.bold = bold;
    return f;
}

void Console::build() {
    panel = std::make_shared<platform::Sprite>();
    panel->setX(350);
    panel->setY(200);
    auto& g = panel->graphics();
    g.lineStyle(0, 0x999999);
    g.beginFill(0xFFFFFF, 0.8);
    g.drawRect(0, 0, 500, 300);
    g.endFill();

    head = std::make_shared<platform::Sprite>();
    head->graphics().beginFill(0xE8EAED, 0.8);
    // Two bands make up the title bar, y 1 to 13 and 13 to 26. The text field starts below them at
    // 30 and, being 270 high, ends on the panel's bottom edge at 300.
    head->graphics().drawRect(1, 1, 499, 12);
    head->graphics().beginFill(0xD6DBE3, 0.8);
    head->graphics().drawRect(1, 13, 499, 13);
    head->graphics().endFill();
    head->setButtonMode(true);
    head->setUseHandCursor(true);
    panel->addChild(head);

    text = std::make_shared<platform::TextField>();
    text->setX(10);
    text->setY(30);
    text->setBoxSize(480, 270);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setDefaultTextFormat(arial(0x333333, false));
    panel->addChild(text);

    title = std::make_shared<platform::TextField>();
    title->setX(10);
    title->setY(5);
    title->setDefaultTextFormat(arial(0x666666, true));
    title->setAutoSize(true);
    title->setSelectable(false);
    // The title lies over the bar, so it must let the mouse through for a press on it to start the
    // drag.
    title->setMouseEnabled(false);
    title->setText("调试控制台");
    panel->addChild(title);

    head->on(platform::MouseEvent::MOUSE_DOWN, this, &Console::onHeadDown);
    panel->on(platform::MouseEvent::MOUSE_UP, this, &Console::onPanelUp);
    // Shows whatever was traced before the panel existed.
    sync();
}

// Building does not attach the panel, so it stays hidden until the first toggle adds it to the
// stage.
void Console::show(bool on) {
    auto s = stage.lock();
    if (!s || !panel) return;
    if (on) s->addChild(panel);
    else if (panel->parent()) panel->parent()->removeChild(panel.get());
}

void Console::onKey(platform::KeyboardEvent& e) {
    // Delete empties the log even while the panel is hidden.
    if (e.keyCode == platform::Keys::ESCAPE || e.keyCode == kBackquoteKey) show(!shown());
    else if (e.keyCode == platform::Keys::DELETE_KEY) Debug::clear();
}

template <class T>
bool holds(const std::any& v) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type only: a long is not found as an int.
    return std::any_cast<T>(&v) != nullptr;
}

// Gives the text of a scalar, or nullopt for lists, records and objects, which the caller lays out
// itself. Since any_cast never converts, each integer width needs its own test.
std::optional<std::string> numberOrTextForm(const std::any& v) {
    if (auto* b = std::any_cast<bool>(&v)) return std::string(*b ? "true" : "false");
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* c = std::any_cast<const char*>(&v)) return std::string(*c ? *c : "");
    if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<long>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<long long>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<short>(&v)) return std::to_string(*i);
    if (auto* u = std::any_cast<unsigned>(&v)) return std::to_string(*u);
    if (auto* u = std::any_cast<unsigned long>(&v)) return std::to_string(*u);
    if (auto* u = std::any_cast<unsigned long long>(&v)) return std::to_string(*u);
    if (auto* d = std::any_cast<double>(&v)) return numberText(*d);
    // The float is widened to double first, so 0.1f shows as 0.10000000149011612.
    if (auto* f = std::any_cast<float>(&v)) return numberText(*f);
    return std::nullopt;
}

std::any fromJson(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return {};
    case nlohmann::json::value_t::boolean: return j.get<bool>();
    case nlohmann::json::value_t::number_integer: return j.get<long long>();
    // The JSON parser stores non-negative integers as unsigned, so a parsed 5 is tagged uint and a
    // parsed -5 int.
    case nlohmann::json::value_t::number_unsigned: return j.get<unsigned long long>();
    case nlohmann::json::value_t::number_float: return j.get<double>();
    case nlohmann::json::value_t::string: return j.get<std::string>();
    case nlohmann::json::value_t::array: {
        List list;
        for (const auto& e : j) list.push_back(fromJson(e));
        return list;
    }
    case nlohmann::json::value_t::object: {
        Record rec;
        // Record is a sorted map, so members are listed in key order, whatever order the JSON had.
        for (auto it = j.begin(); it != j.end(); ++it) rec[it.key()] = fromJson(it.value());
        return rec;
    }
    default: return {};
    }
}

// Lists of plain values, JSON and the like, in the forms the decoder walks.
std::any normalised(const std::any& v) {
    // JSON is converted through all its levels here; a vector nested in a list is converted later,
    // when getDecodeStr reaches that element.
    if (auto* j = std::any_cast<nlohmann::json>(&v)) return fromJson(*j);
    if (auto* l = std::any_cast<std::vector<int>>(&v)) return List(l->begin(), l->end());
    if (auto* l = std::any_cast<std::vector<double>>(&v)) return List(l->begin(), l->end());
    if (auto* l = std::any_cast<std::vector<std::string>>(&v)) return List(l->begin(), l->end());
    return v;
}

} // namespace

void Debug::initStage(const std::shared_ptr<platform::DisplayObjectContainer>& stage) {
    if (!isDebug) return;
    Console& c = console();
    c.stage = stage;
    // Built once; a later call only swaps in the new stage and keeps the panel and its text.
    if (!c.panel) c.build();
    platform::NativeApplication::ins().on(platform::KeyboardEvent::KEY_DOWN, &c, &Console::onKey);
}

std::string Debug::typeName(const std::any& raw) {
    const std::any v = normalised(raw);
    if (holds<bool>(v)) return "Boolean";
    if (holds<std::string>(v) || holds<const char*>(v)) return "String";
    if (holds<int>(v) || holds<long>(v) || holds<long long>(v) || holds<short>(v)) return "int";
    if (holds<unsigned>(v) || holds<unsigned long>(v) || holds<unsigned long long>(v)) return "uint";
    if (holds<double>(v) || holds<float>(v)) return "Number";
    if (holds<List>(v)) return "Array";
    if (holds<Record>(v)) return "Object";
    // Needs exactly a shared_ptr to platform::Object. A pointer to a derived class, or a null one,
    // falls through to the demangled name of the held type.
    if (auto* o = std::any_cast<std::shared_ptr<platform::Object>>(&v); o && *o) return ResManager::getClassName(**o);
    return ResManager::demangle(v.type().name());
}

void Debug::trace(const std::vector<std::any>& values) {
    if (!isDebug) return;
    Console& c = console();
    // The break goes before an entry, so the log never starts with an empty line.
    if (!c.content.empty()) c.content += "\n";
    for (const auto& v : values) {
        // A JSON null does hold a value, so it passes this test and is printed as null.
        if (!v.has_value()) continue;
        // Values follow each other with no separator: tracing 1 and "a" gives
        // <<<int>>>1<<<String>>>a.
        c.content += "<<<" + typeName(v) + ">>>" + getDecodeStr(v);
    }
    c.sync();
}

// P indents the brackets of a list or record; C is written after the line break that follows the
// closing bracket, so the parent's comma lands at the parent's item indent. At top level the list
// 1, 2 becomes the lines "[", tab "0 : 1,", tab "1 : 2" and "]", with a line break before and
// after.
std::string Debug::getDecodeStr(const std::any& raw, const std::string& P, const std::string& C) {
    const std::any v = normalised(raw);
    if (!v.has_value()) return P + "null";
    if (auto plain = numberOrTextForm(v)) return *plain;
    const std::string NL = "\n", TAB = "\t";
    std::string out;
    if (auto* list = std::any_cast<List>(&v)) {
        out += NL + P + "[";
        for (size_t i = 0; i < list->size(); ++i) {
            // Brackets of a nested value sit two tabs deeper than P, one more than the item's own
            // index.
            out += NL + P + TAB + std::to_string(i) + " : " + getDecodeStr((*list)[i], P + TAB + TAB, P + TAB);
            if (i + 1 < list->size()) out += ",";
        }
        return out + NL + P + "]" + NL + C;
    }
    // Whatever is neither scalar nor list gets braces; they stay empty unless it is a record, so
    // for an object only the tag tells what it is.
    out += NL + P + "{";
    if (auto* rec = std::any_cast<Record>(&v)) {
        bool first = true;
        for (const auto& [key, value] : *rec) {
            if (!first) out += ",";
            first = false;
            out += NL + P + TAB + key + " : " + getDecodeStr(value, P + TAB + TAB, P + TAB);
        }
    }
    return out + NL + P + "}" + NL + C;
}

std::string Debug::content() { return isDebug ? console().content : std::string(); }

// Asking creates the console object if needed, but never the panel.
bool Debug::hasPanel() { return console().panel != nullptr; }
bool Debug::panelShown() { return console().shown(); }

void Debug::clear() {
    Console& c = console();
    c.content.clear();
    c.sync();
}

} // namespace velmora
