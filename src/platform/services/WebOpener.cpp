/*
 * Checks an address, records it and hands it to the backend if one is set. The record is made
 * before the backend runs, so an address the desktop failed to open still appears in opened().
 */
#include "platform/services/WebOpener.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/Dump.hpp"

namespace platform {

namespace {
bool& existed() {
    static bool flag = false;
    return flag;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

WebOpener& WebOpener::ins() {
    static WebOpener opener;
    return opener;
}

WebOpener::WebOpener() {
    if (existed()) throw std::logic_error("WebOpener has already existed");
    existed() = true;
    Dump::ins().addSection("webOpened", [this] { return nlohmann::json(opened_); });
}

bool WebOpener::isAllowed(const std::string& url) {
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false; // spaces and control characters have no place here
    const std::string l = lower(url);
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (l.rfind(s, 0) == 0) return l.size() > s.size() && l[s.size()] != '/';
    }
    // "mailto:" is 7 characters long, so at least one more must follow.
    return l.rfind("mailto:", 0) == 0 && l.size() > 7;
}

bool WebOpener::open(const std::string& url) {
    if (!isAllowed(url)) return false;
    opened_.push_back(url);
    return backend_ ? backend_(url) : true;
}

void WebOpener::useDesktop() {
    setBackend([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

} // namespace platform
