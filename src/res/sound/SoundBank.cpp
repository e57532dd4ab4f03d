#include "res/sound/SoundBank.hpp"

#include <malloc.h>

#include <chrono>
#include <future>

#include "res/sound/SoundCatalogue.hpp"

namespace velmora::res {

namespace {

// Runs on a worker: touches nothing of the bank.
std::shared_ptr<const platform::PcmData> makeOrRead(int id, const SoundBank::Source& built, const MusicCache* disk) {
    if (built)
        if (auto held = built(id)) return std::make_shared<const platform::PcmData>(std::move(*held));
    if (disk)
        if (auto kept = disk->load(id)) return std::make_shared<const platform::PcmData>(std::move(*kept));
    auto made = std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id));
    if (disk) disk->store(id, *made);
    // What the synthesis freed sits in this thread's own malloc arena, which the game's thread
    // never reuses: give it back to the system rather than keep it for the rest of the run.
    ::malloc_trim(0);
    return made;
}

} // namespace

std::shared_ptr<const platform::PcmData> SoundBank::kept(int id) const {
    if (auto made = cache_.find(id); made != cache_.end()) return made->second;
    if (auto held = held_.find(id); held != held_.end()) return held->second.lock();
    return nullptr;
}

void SoundBank::keep(int id, std::shared_ptr<const platform::PcmData> made) {
    if (background_.count(id)) held_[id] = made;
    else cache_[id] = std::move(made);
}

void SoundBank::collectFinished() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        keep(it->first, it->second.get());
        it = pending_.erase(it);
    }
}

std::shared_ptr<const platform::PcmData> SoundBank::pcm(int id) {
    // This sound's own worker is waited for before the others are collected: collecting would
    // let go of a piece that finished with nobody holding it yet, and it would be made twice.
    if (auto waiting = pending_.find(id); waiting != pending_.end()) {
        auto made = waiting->second.get();
        pending_.erase(waiting);
        keep(id, made);
        return made;
    }
    collectFinished();
    if (auto made = kept(id)) return made;
    if (!SoundCatalogue::has(id)) return nullptr;
    std::shared_ptr<const platform::PcmData> made;
    if (built_)
        if (auto held = built_(id)) made = std::make_shared<const platform::PcmData>(std::move(*held));
    if (!made) made = std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id));
    keep(id, made);
    return made;
}

std::shared_ptr<platform::Sound> SoundBank::sound(int id) {
    collectFinished();
    if (auto made = kept(id)) return std::make_shared<platform::Sound>(made);
    if (!pending_.count(id) && background_.count(id) && SoundCatalogue::has(id)) {
        pending_.emplace(id, std::async(std::launch::async, [id, built = built_, disk = disk_] {
                                 return makeOrRead(id, built, disk.get());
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
