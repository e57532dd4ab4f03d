#include "res/sound/SoundBank.hpp"

#include <chrono>
#include <future>
#include <utility>

#include "res/sound/SoundCatalogue.hpp"

namespace velmora::res {

namespace {

bool isReady(const platform::PendingPcm& p) { return p.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

} // namespace

SoundBank::~SoundBank() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<const platform::PcmData> SoundBank::pcm(int id) {
    auto cached = cache_.find(id);
    if (cached != cache_.end()) return cached->second;
    if (auto waiting = pending_.find(id); waiting != pending_.end()) {
        auto made = waiting->second.get();
        pending_.erase(waiting);
        cache_.emplace(id, made);
        return made;
    }
    if (!SoundCatalogue::has(id)) return nullptr;
    auto made = std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id));
    cache_.emplace(id, made);
    return made;
}

std::shared_ptr<platform::Sound> SoundBank::sound(int id) {
    if (auto waiting = pending_.find(id); waiting != pending_.end() && !isReady(waiting->second))
        return std::make_shared<platform::Sound>(waiting->second);
    return std::make_shared<platform::Sound>(pcm(id));
}

void SoundBank::synthesiseInBackground(const std::vector<int>& ids) {
    if (worker_.joinable()) {
        if (!pending_.empty()) return;
        worker_.join(); // the last worker is done with everything it was given
    }
    std::vector<std::pair<int, std::promise<std::shared_ptr<const platform::PcmData>>>> jobs;
    for (int id : ids) {
        if (!SoundCatalogue::has(id) || cache_.count(id) || pending_.count(id)) continue;
        jobs.emplace_back(id, std::promise<std::shared_ptr<const platform::PcmData>>());
        pending_.emplace(id, jobs.back().second.get_future().share());
    }
    if (jobs.empty()) return;
    // The worker owns the promises; the bank's maps stay on the game thread.
    worker_ = std::thread([this, jobs = std::move(jobs)]() mutable {
        for (auto& [id, promise] : jobs) {
            if (stopping_) {
                promise.set_value(nullptr);
                continue;
            }
            try {
                promise.set_value(std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id)));
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        }
    });
}

} // namespace velmora::res
