#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObjectContainer;
}

namespace velmora {

// The developer's debug console: a draggable panel with a text log, built only when `isDebug`
// is set before start-up hands it the stage. trace() appends one line of tagged, structured
// values; with the switch off it does nothing at all.
//
// Values it knows: numbers, bool, std::string / const char*, lists (std::vector<std::any> and
// vectors of numbers or strings), records (std::map<std::string, std::any>), nlohmann::json,
// and objects (std::shared_ptr<platform::Object>, tagged with their class name). An empty
// std::any is "none".
//
// Keys (application key presses): Escape, or the backquote key (on the desktop Escape is the
// device's back key), shows or hides the panel; Delete empties it.
class Debug {
public:
    static bool isDebug;

    static void initStage(const std::shared_ptr<platform::DisplayObjectContainer>& stage);
    // Each value is shown as "<<<type>>>" and its structured text; an empty std::any adds nothing.
    static void trace(const std::vector<std::any>& values);
    template <class... V>
    static void trace(const V&... values) { trace(std::vector<std::any>{std::any(values)...}); }
    static std::string getDecodeStr(const std::any& value, const std::string& indent = "",
                                    const std::string& closing = "");
    // The name written in a value's tag: "int", "uint", "Number", "String", "Boolean", "Array",
    // "Object", or an object's class name.
    static std::string typeName(const std::any& value);
    // The console's text (empty while the switch is off).
    static std::string content();
    // Whether the panel exists and whether it is shown now.
    static bool hasPanel();
    static bool panelShown();
    // Empties the text (the Delete key).
    static void clear();
};

} // namespace velmora
