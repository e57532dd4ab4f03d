/*
 * Supplies the dump's sound section as a function, so the registry and volumes are read when that
 * function is called and not at registration.
 */
#include "modules/topBar/SoundDump.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "manager/soundManger/SoundManager.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/core/Dump.hpp"
#include "platform/sound/SoundMixer.hpp"

namespace velmora {

namespace {

std::string typeName(int type) {
    // A type without a name here is written as its number, so its entry still shows in the dump.
    switch (type) {
    case SoundManager::BG: return "BG";
    case SoundManager::EFFECT: return "EFFECT";
    default: return std::to_string(type);
    }
}

nlohmann::json registrySection() {
    nlohmann::json entries = nlohmann::json::array();
    // An entry without a channel reports volume 0.0, the same as one whose channel is silent.
    for (const auto& e : SoundManager::ins().soundStore())
        entries.push_back({{"key", e.key},
                           {"type", typeName(e.type)},
                           {"loops", e.loops},
                           {"volume", e.channel ? e.channel->volume() : 0.0}});
    return entries;
}

nlohmann::json soundSection() {
    nlohmann::json out;
    out["registry"] = registrySection();
    // Reading the volumes must not build the top bar: made before the layers are named, it would
    // settle on the wrong layer for good.
    if (TopBar::exists()) {
        out["soundVolume"] = TopBar::ins().soundVolume;
        out["musicVolume"] = TopBar::ins().musicVolume;
    } else {
        // The keys stay present with null, since 0 would read as switched off.
        out["soundVolume"] = nullptr;
        out["musicVolume"] = nullptr;
    }
    out["masterVolume"] = platform::SoundMixer::masterVolume();
    return out;
}

} // namespace

void registerSoundDump() { platform::Dump::ins().addSection("sound", soundSection); }

} // namespace velmora
