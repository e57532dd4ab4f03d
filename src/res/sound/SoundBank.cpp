#include "res/sound/SoundBank.hpp"

#include <chrono>
#include <future>

#include "res/sound/SoundCatalogue.hpp"

namespace velmora::res {

namespace {

// Runs on a worker: touches nothing of the bank.
std::shared_ptr<const platform::PcmData> makeOrRead(int id, const MusicCache* disk) {
    if (disk)
        if (auto kept = disk->load(id)) return std::make_shared<const platform::PcmData>(std::move(*kept));
    auto made = std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id));
    if (disk) disk->store(id, *made);
    return made;
}

} // namespace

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
    const bool made = cache_.count(id) > 0;
    if (!made && !pending_.count(id) && background_.count(id) && SoundCatalogue::has(id)) {
        pending_.emplace(id, std::async(std::launch::async, [id, disk = disk_] {
                                 return makeOrRead(id, disk.get());
                             }).share());
    }
    if (auto waiting = pending_.find(id); waiting != pending_.end()) {
        if (waiting->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::make_shared<platform::Sound>(waiting->second);
    }
    return std::make_shared<platform::Sound>(pcm(id));
}

void SoundBank::waitForWorkers() const {
    for (const auto& [id, made] : pending_) made.wait();
}

void SoundBank::makeInBackground(const std::vector<int>& ids, std::shared_ptr<const MusicCache> disk) {
    background_.insert(ids.begin(), ids.end());
    disk_ = std::move(disk);
}

} // namespace velmora::res
