#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "manager/loaderManager/ResLoader.hpp"
#include "utils/HashMap.hpp"

namespace velmora {

// Loads files in a queue, GROUP_LENGTH jobs at a time, in the order they were asked for. Each
// address is asked for once (unless the request says it may be asked again); a "call" job runs
// its callbacks when every job queued before it has finished, at once when the manager is idle.
class LoaderManager : public platform::Object {
public:
    using Params = ResLoader::Params;
    using CallBacks = ResLoader::CallBacks;

    static int GROUP_LENGTH;

    static LoaderManager& ins();
    // Throws std::logic_error("LoaderManager instance has already existed") the second time.
    LoaderManager();

    // Queues a load; false (and nothing queued) for an empty address or one asked for before.
    // Unless `repeat` is set, the address is remembered the moment it is accepted.
    bool addLoader(const std::string& url, bool repeat = false, const std::string& type = ResLoader::RESTYPE_FILE,
                   std::shared_ptr<IDownloadSkin> skin = nullptr, CallBacks callBacks = {}, Params params = {});
    // Queues a "call" job with the address "callBack".
    void addCallBack(CallBacks callBacks, Params params = {});
    // Starts the next group unless one is running.
    void syncLoad();

    HashMap<std::string, bool> loadMap;
    const std::deque<std::shared_ptr<ResLoader>>& queue() const { return queue_; }
    const std::vector<std::shared_ptr<ResLoader>>& group() const { return group_; }

private:
    void onJobComplete(platform::Event& e);
    void onJobError(platform::Event& e);

    std::deque<std::shared_ptr<ResLoader>> queue_;
    std::vector<std::shared_ptr<ResLoader>> group_;
};

} // namespace velmora
