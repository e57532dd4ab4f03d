/*
 * Turns the live state of the frame clock, the display layers and the animation ticker into JSON
 * for the headless dump. registerRuntimeDumps hands over one function per section rather than a
 * finished value, so each section shows its manager as it is at the moment the function is called.
 */
#include "manager/RuntimeDumps.hpp"

#include <nlohmann/json.hpp>

#include "display/movieclip/MovieRender.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/core/Dump.hpp"

namespace velmora {

namespace {

// An entry whose type matches none of the three is still listed, as "unknown", though no count in
// the section includes it.
const char* typeName(int type) {
    switch (type) {
    case TimeManager::FRAME: return "FRAME";
    case TimeManager::TIMER: return "TIMER";
    case TimeManager::DELAY: return "DELAY";
    default: return "unknown";
    }
}

nlohmann::json timeManagerSection() {
    const auto& tm = TimeManager::ins();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : tm.entries()) entries.push_back({{"type", typeName(e.type)}, {"interval", e.interval}});
    return {
        {"running", tm.running()},
        {"FRAME", tm.count(TimeManager::FRAME)},
        {"TIMER", tm.count(TimeManager::TIMER)},
        {"DELAY", tm.count(TimeManager::DELAY)},
        {"entries", entries},
    };
}

nlohmann::json layersSection() {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < LayerManager::LAYERS.size(); ++i) {
        const auto& layer = LayerManager::LAYERS[i];
        // Empty layers are skipped but `index` stays the position in LAYERS: if only layers 3 and
        // 10 hold something, the array has two items, with indexes 3 and 10.
        if (layer->numChildren() == 0) continue;
        nlohmann::json children = nlohmann::json::array();
        // Direct children only; what they contain is not walked.
        for (const auto& child : layer->children())
            children.push_back({{"name", child->name()}, {"class", ResManager::getClassName(*child)}});
        out.push_back({{"index", i}, {"children", children}});
    }
    return out;
}

nlohmann::json tickerSection() {
    return {{"children", MovieRender::numChildren()}, {"pause", MovieRender::pause}, {"frameSet", MovieRender::frameSet}};
}

} // namespace

void registerRuntimeDumps() {
    auto& dump = platform::Dump::ins();
    dump.addSection("timeManager", timeManagerSection);
    dump.addSection("layers", layersSection);
    dump.addSection("ticker", tickerSection);
}

} // namespace velmora
