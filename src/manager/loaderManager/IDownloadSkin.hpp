#pragma once
#include <any>
#include <vector>

namespace platform {
class ProgressEvent;
}

namespace velmora {

// An optional progress display shown while a load job waits and runs.
class IDownloadSkin {
public:
    using Params = std::vector<std::any>;
    virtual ~IDownloadSkin() = default;
    virtual void showLoadSkin(const Params& args = {}) = 0;
    virtual void hideLoadSkin(const Params& args = {}) = 0;
    // `progress` carries the bytes loaded and the bytes in total.
    virtual void onDownloadRrogress(const platform::ProgressEvent& progress, const Params& args = {}) = 0;
};

} // namespace velmora
