/*
 * Starts sounds and tracks them by key and kind. localPlay takes a sound from ResManager at once,
 * while remotePlay queues a byte load whose callback decodes it; both end in start(). There a
 * ready sound gets a channel and an entry in soundStore_, and an unready one goes to waiting_,
 * which startWhenReady checks on frame callbacks until it is empty. The stop and volume methods
 * work on both lists, so a change to one usually concerns the other.
 */
#include "manager/soundManger/SoundManager.hpp"

#include <algorithm>

#include "manager/loaderManager/LoaderManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/WavDecoder.hpp"
#include "utils/Debug.hpp"

namespace velmora {

SoundManager::SoundManager() : Singleton("SoundManager has already existed") {}

// The traced text says that music playback failed. The play methods return nothing, so this trace
// is the only sign of it.
void SoundManager::fail() { Debug::trace(std::string("音乐播放失败")); }

void SoundManager::localPlay(const std::string& className, int type, int loops) {
    stopByKey(className);
    start(className, ResManager::ins().getResObject(className), type, loops);
}

void SoundManager::remotePlay(const std::string& url, int type, int loops) {
    // `repeat` is passed as true below so that the address is not remembered and can be played
    // again later.
    stopByKey(url);
    // The sound arrives as bytes of a WAV file; it plays once it has loaded.
    const bool queued = LoaderManager::ins().addLoader(
        url, true, ResLoader::RESTYPE_BYTE, nullptr,
        {ResLoader::CallBack::Full(platform::callback(this, &SoundManager::onRemoteLoaded))}, {type, loops});
    // After a refusal no callback will come, so the failure is reported here.
    if (!queued) fail();
}

void SoundManager::onRemoteLoaded(const std::any& data, const std::string& url, const std::vector<std::any>& params) {
    // The pointer form of any_cast gives null for data of another type, and start() then reports
    // the failure.
    const auto* bytes = std::any_cast<std::vector<uint8_t>>(&data);
    auto sound = bytes ? platform::decodeWav(*bytes) : nullptr;
    // The order matches the list built in remotePlay: {1, 3} gives type 1 and 3 loops. This form
    // of any_cast throws if the value is not exactly an int, so both must be passed as int.
    const int type = params.size() > 0 ? std::any_cast<int>(params[0]) : BG;
    const int loops = params.size() > 1 ? std::any_cast<int>(params[1]) : INT_MAX;
    start(url, sound, type, loops);
}

void SoundManager::start(const std::string& key, const std::shared_ptr<platform::Object>& object, int type,
                         int loops) {
    // A missing object and one that is not a Sound both become null here and end in fail().
    auto sound = std::dynamic_pointer_cast<platform::Sound>(object);
    if (sound && !sound->ready()) {
        // The last value is the volume, 1 until setVolByKey or setVolByType changes it.
        waiting_.push_back({key, sound, type, loops, 1});
        TimeManager::ins().add(TimeManager::FRAME, platform::callback(this, &SoundManager::startWhenReady));
        return;
    }
    auto channel = sound ? sound->play(0, loops) : nullptr;
    if (!channel) {
        fail();
        return;
    }
    soundStore_.push_back({key, channel, type, loops});
    channel->on(platform::Event::SOUND_COMPLETE, this, &SoundManager::onChannelComplete);
}

void SoundManager::startWhenReady() {
    // Started in the order they were asked for; a start may not touch the list being walked.
    std::vector<Waiting> ready;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->sound->ready()) {
            ready.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // This comes before the starts, so that a sound which has to wait again can register the frame
    // callback anew.
    if (waiting_.empty()) TimeManager::ins().remove(platform::callback(this, &SoundManager::startWhenReady));
    for (const auto& w : ready) {
        start(w.key, w.sound, w.type, w.loops);
        // A volume set during the wait is applied now that there is a channel: 0.5 stored in
        // waiting_ reaches the channel right after play(). If the start failed, no entry matches
        // and nothing happens.
        setVolByKey(w.volume, w.key);
    }
}

// The frame callback stays registered even if this empties the list; the next startWhenReady finds
// nothing to start and removes it.
void SoundManager::dropWaiting(const std::function<bool(const Waiting&)>& which) {
    std::erase_if(waiting_, which);
}

void SoundManager::onChannelComplete(platform::Event& e) {
    // The platform signals once, after the last repetition.
    for (auto& entry : soundStore_) {
        if (entry.channel.get() != e.target()) continue;
        if (--entry.loops == 0) {
            entry.channel->off(platform::Event::SOUND_COMPLETE, this, &SoundManager::onChannelComplete);
            stopByKey(entry.key);
        }
        // Leaving at once is necessary, since stopByKey may have erased from the vector being
        // walked and made `entry` invalid.
        return;
    }
}

void SoundManager::stopByKey(const std::string& key) {
    dropWaiting([&](const Waiting& w) { return w.key == key; });
    auto it = std::find_if(soundStore_.begin(), soundStore_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == soundStore_.end()) return;
    // The copy keeps the channel alive once its entry is gone. `key` may refer to the string
    // inside that entry, as it does from onChannelComplete, so it must not be read after the
    // erase.
    auto channel = it->channel;
    soundStore_.erase(it);
    channel->stop();
}

void SoundManager::stopByType(int type) {
    dropWaiting([&](const Waiting& w) { return w.type == type; });
    // Channels are gathered first and stopped after the walk, so nothing that runs from stop() can
    // disturb the iteration.
    std::vector<std::shared_ptr<platform::SoundChannel>> stopped;
    for (auto it = soundStore_.begin(); it != soundStore_.end();) {
        if (it->type == type) {
            stopped.push_back(it->channel);
            it = soundStore_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& c : stopped) c->stop();
}

void SoundManager::stopAll() {
    waiting_.clear();
    // The store is tested afresh on each pass and the entry removed before stop(), so no iterator
    // is held across that call.
    while (!soundStore_.empty()) {
        auto channel = soundStore_.back().channel;
        soundStore_.pop_back();
        channel->stop();
    }
}

void SoundManager::setVolByKey(double volume, const std::string& key) {
    for (auto& w : waiting_)
        if (w.key == key) w.volume = volume;
    for (auto& entry : soundStore_) {
        if (entry.key != key) continue;
        entry.channel->setVolume(volume, 0);
        return;
    }
}

void SoundManager::setVolByType(double volume, int type) {
    for (auto& w : waiting_)
        if (w.type == type) w.volume = volume;
    for (auto& entry : soundStore_)
        if (entry.type == type) entry.channel->setVolume(volume, 0);
}

} // namespace velmora
