#pragma once
#include <memory>
#include <optional>

#include "component/TabBar.hpp"

namespace velmora {

// The pause screen's two on/off switches (tab 0 off, tab 1 on), which the top bar follows when it
// is shown. The pause screen registers them when it builds its view; until then both are empty.
struct PauseSwitches {
    static inline std::weak_ptr<TabBar> soundTab;
    static inline std::weak_ptr<TabBar> musicTab;

    static std::optional<int> soundIndex() { return indexOf(soundTab); }
    static std::optional<int> musicIndex() { return indexOf(musicTab); }

private:
    static std::optional<int> indexOf(const std::weak_ptr<TabBar>& tab) {
        auto t = tab.lock();
        if (!t) return std::nullopt;
        return t->currentIndex();
    }
};

} // namespace velmora
