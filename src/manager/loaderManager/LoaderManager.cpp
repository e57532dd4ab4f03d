/*
 * Runs load jobs in batches. addLoader and addCallBack append a job to queue_ and call syncLoad,
 * which moves jobs from the front into group_ and starts them, but only when group_ is empty. A
 * job's COMPLETE event comes back to onJobComplete, which takes the job out of group_ and calls
 * syncLoad again once the batch is finished.
 */
#include "manager/loaderManager/LoaderManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/loader/IOErrorEvent.hpp"

namespace velmora {

namespace {
bool constructed = false;
}

int LoaderManager::GROUP_LENGTH = 1;

LoaderManager& LoaderManager::ins() {
    // The shared pointer is itself allocated and not freed, so the manager is not destroyed at
    // program exit.
    static auto* const instance = new std::shared_ptr<LoaderManager>(std::make_shared<LoaderManager>());
    return **instance;
}

LoaderManager::LoaderManager() {
    if (constructed) throw std::logic_error("LoaderManager instance has already existed");
    constructed = true;
}

bool LoaderManager::addLoader(const std::string& url, bool repeat, const std::string& type,
                              std::shared_ptr<IDownloadSkin> skin, CallBacks callBacks, Params params) {
    // A remembered address is refused even when `repeat` is set; onJobError does not forget it.
    if (url.empty() || loadMap.has(url)) return false;
    if (!repeat) loadMap.put(url, true);
    queue_.push_back(std::make_shared<ResLoader>(url, type, std::move(skin), std::move(callBacks), std::move(params)));
    syncLoad();
    return true;
}

void LoaderManager::addCallBack(CallBacks callBacks, Params params) {
    queue_.push_back(std::make_shared<ResLoader>(ResLoader::CALL_URL, ResLoader::RESTYPE_CALL, nullptr,
                                                 std::move(callBacks), std::move(params)));
    syncLoad();
}

void LoaderManager::syncLoad() {
    if (queue_.empty() || !group_.empty()) return;
    // A batch of 0 would leave the queue standing. With GROUP_LENGTH 3 and five queued jobs, the
    // batches are 3 and 2.
    const size_t size = static_cast<size_t>(std::max(1, GROUP_LENGTH));
    while (group_.size() < size && !queue_.empty()) {
        group_.push_back(queue_.front());
        queue_.pop_front();
    }
    // Copied: a "call" job completes inside its load and may start the next group.
    const auto starting = group_;
    for (const auto& job : starting) {
        // The listeners go on before load(), since a job that completes inside that call would
        // otherwise stay in group_ and block the queue.
        job->on(platform::Event::COMPLETE, this, &LoaderManager::onJobComplete);
        job->on(platform::IOErrorEvent::IO_ERROR, this, &LoaderManager::onJobError);
        job->load();
    }
}

void LoaderManager::onJobComplete(platform::Event& e) {
    auto* job = e.target();
    if (!job) return;
    job->off(platform::Event::COMPLETE, this, &LoaderManager::onJobComplete);
    job->off(platform::IOErrorEvent::IO_ERROR, this, &LoaderManager::onJobError);
    auto it = std::find_if(group_.begin(), group_.end(), [&](const auto& j) { return j.get() == job; });
    if (it == group_.end()) return;
    group_.erase(it);
    // Freed places are not refilled one by one: a batch of 3 waits for its slowest job.
    if (group_.empty()) syncLoad();
}

// The completion that follows moves the queue on.
void LoaderManager::onJobError(platform::Event& e) {
    if (auto* job = e.target()) job->off(platform::IOErrorEvent::IO_ERROR, this, &LoaderManager::onJobError);
}

} // namespace velmora
