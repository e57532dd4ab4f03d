#pragma once
#include <any>
#include <string>
#include <vector>

#include "init/InitStage.hpp"
#include "platform/core/Object.hpp"

namespace velmora {

// The network stage: queues the game portal's services library named by the launch parameter
// `portal` and goes on at once. Without the parameter the address is empty and the loader refuses
// it. A library file is data: it brings symbols, never code, and only under names the game does
// not use. A portal file that cannot be loaded (missing, not a regular file, malformed, over a
// limit) leaves the game without portal services; the loader writes one line saying why.
class InitNet : public platform::Object, public InitStage {
public:
    static constexpr const char* PORTAL_PARAM = "portal";

    void start(Done done) override;

private:
    void onPortalLoaded(const std::any& root, const std::string& url, const std::vector<std::any>& extra);
};

} // namespace velmora
