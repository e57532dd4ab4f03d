#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "manager/loaderManager/IDownloadSkin.hpp"
#include "platform/core/Callback.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {
class Loader;
class ProgressEvent;
}

namespace velmora {

// One load job of the LoaderManager. When it completes, every callback is called with the
// job's data, its address and the extra arguments given with the request; then the job
// dispatches Event::COMPLETE on itself. A failed load dispatches IOErrorEvent::IO_ERROR and then
// Event::COMPLETE, without calling back.
//
// The data: "call" none; "xml" the text (std::string); "byte" the bytes
// (std::vector<uint8_t>); "file" the library's root object (std::shared_ptr<platform::DisplayObject>),
// whose classes have joined the program's class space.
class ResLoader : public platform::EventDispatcher {
public:
    static constexpr const char* RESTYPE_CALL = "call";
    static constexpr const char* RESTYPE_XML = "xml";
    static constexpr const char* RESTYPE_FILE = "file";
    static constexpr const char* RESTYPE_BYTE = "byte";
    static constexpr const char* CALL_URL = "callBack";

    using Params = std::vector<std::any>;

    // A callback of a job: a plain `void()` method, or one taking (data, address, extra args).
    class CallBack {
    public:
        using Full = platform::Callback<void(const std::any&, const std::string&, const Params&)>;
        using Plain = platform::Callback<void()>;
        CallBack() = default;
        CallBack(Full c) : full_(std::move(c)) {}
        CallBack(Plain c) : plain_(std::move(c)) {}
        explicit operator bool() const { return static_cast<bool>(full_) || static_cast<bool>(plain_); }
        void operator()(const std::any& data, const std::string& url, const Params& params) const {
            if (full_) full_(data, url, params);
            else if (plain_) plain_();
        }

    private:
        Full full_;
        Plain plain_;
    };
    using CallBacks = std::vector<CallBack>;

    // The skin, if any, is shown at once, while the job still waits in the queue.
    explicit ResLoader(std::string url = "", std::string resType = RESTYPE_FILE,
                       std::shared_ptr<IDownloadSkin> loadSkin = nullptr, CallBacks callBacks = {},
                       Params params = {});
    ~ResLoader() override;

    // Starts the job according to its type; a "call" job completes inside this call.
    void load();
    // Loads a library file; its classes join the program's own class space unless `ownSpace` is
    // false (then a separate one). There is no server here, so there is no access policy file
    // to check: `checkPolicy` changes nothing.
    void loadFile(const std::string& url, bool ownSpace = true, bool checkPolicy = false);

    std::string url;
    std::string resType;
    std::shared_ptr<IDownloadSkin> loadSkin;
    std::any data;
    std::shared_ptr<platform::Loader> loader;
    CallBacks callBacks;
    Params params;

private:
    void listenTo(bool on);
    void onLoaded(platform::Event& e);
    void onFailed(platform::Event& e);
    void onProgress(platform::ProgressEvent& e);
    void runCallBacks();
    void signalError(const std::string& text);
    void signalComplete();
};

} // namespace velmora
