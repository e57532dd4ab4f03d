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
// is set before start-up. trace() appends one line of tagged, structured values.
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
    // The console's text (empty while the switch is off).
    static std::string content();
};

} // namespace velmora
