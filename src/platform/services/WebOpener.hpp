#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens a web address in the desktop's browser. Only http:, https: and mailto: addresses are
// passed on; anything else (file:, javascript:, program names, control characters) is refused.
// Every address that was passed on is recorded, in order, for the dump ("webOpened"). With no
// desktop (headless play) the address is only recorded.
class WebOpener {
public:
    using Backend = std::function<bool(const std::string& url)>;

    static WebOpener& ins();
    WebOpener();
    WebOpener(const WebOpener&) = delete;
    WebOpener& operator=(const WebOpener&) = delete;

    // False when the address was refused or the desktop could not open it.
    bool open(const std::string& url);
    static bool isAllowed(const std::string& url);

    // The window host asks the desktop through SDL; null goes back to only recording.
    void setBackend(Backend backend) { backend_ = std::move(backend); }
    void useDesktop();

    const std::vector<std::string>& opened() const { return opened_; }
    void reset() { opened_.clear(); }

private:
    Backend backend_;
    std::vector<std::string> opened_;
};

} // namespace platform
