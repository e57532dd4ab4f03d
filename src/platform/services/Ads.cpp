/*
 * Keeps an ordered log of advertising calls as JSON entries, which the "ads" dump section reads;
 * exitOffer() also asks the application to exit with code 0, after logging itself.
 */
#include "platform/services/Ads.hpp"

#include <stdexcept>

#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"

namespace platform {

namespace {
bool& existed() {
    static bool flag = false;
    return flag;
}
} // namespace

Ads& Ads::ins() {
    static Ads ads;
    return ads;
}

Ads::Ads() {
    // The flag outlives any instance, so constructing a second one throws, whether or not the
    // first came from ins().
    if (existed()) throw std::logic_error("Ads has already existed");
    existed() = true;
    Dump::ins().addSection("ads", [this] { return nlohmann::json(calls_); });
}

void Ads::record(const std::string& call, const std::string& arg) {
    nlohmann::json entry = {{"call", call}};
    // An empty argument leaves the key out: init gives {"call":"init"}, while a banner call adds
    // "arg":"topLeft".
    if (!arg.empty()) entry["arg"] = arg;
    calls_.push_back(std::move(entry));
}

void Ads::init(const std::shared_ptr<Stage>& stage) {
    initialised_ = stage != nullptr;
    record("init");
}

void Ads::setBannerPosition(const std::string& position) {
    banner_ = position;
    record("setBannerPosition", position);
}

void Ads::showInterstitial() { record("showInterstitial"); }

void Ads::exitOffer() {
    record("exitOffer");
    NativeApplication::ins().exit(0);
}

void Ads::moreGames() { record("moreGames"); }

void Ads::reset() {
    calls_.clear();
    banner_.clear();
    initialised_ = false;
}

} // namespace platform
