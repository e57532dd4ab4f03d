/*
 * Starts channels on the current backend, holds each in playing_ under its voice until it
 * completes or is stopped, and turns the voices the backend reports as finished into events. A
 * channel's voice_ and its entry in playing_ are set and cleared together. Voice ids mean
 * something only to the backend that gave them, so replacing it stops all channels first.
 */
#include "platform/sound/SoundSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/sound/SdlMixerBackend.hpp"
#include "platform/sound/SilentSoundBackend.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

namespace {
// Set by the first constructor and not cleared by the destructor, so a second instance throws even
// after the first is gone.
bool& existed() {
    static bool flag = false;
    return flag;
}
} // namespace

SoundSystem& SoundSystem::ins() {
    static SoundSystem system;
    return system;
}

SoundSystem::SoundSystem() : backend_(std::make_unique<SilentSoundBackend>()) {
    if (existed()) throw std::logic_error("SoundSystem has already existed");
    existed() = true;
}

SoundSystem::~SoundSystem() {
    // Needs the backend, so it comes before the reset.
    stopAll();
    backend_.reset();
}

bool SoundSystem::openDevice() {
    if (dynamic_cast<SdlMixerBackend*>(backend_.get())) return true;
    std::string why;
    auto device = SdlMixerBackend::open(&why);
    if (!device) {
        std::fprintf(stderr, "No sound device: play on, silent (%s)\n", why.c_str());
        return false;
    }
    setBackend(std::move(device));
    return true;
}

void SoundSystem::closeDevice() {
    if (dynamic_cast<SilentSoundBackend*>(backend_.get())) return;
    setBackend(std::make_unique<SilentSoundBackend>());
}

void SoundSystem::setBackend(std::unique_ptr<SoundBackend> backend) {
    if (!backend) return;
    stopAll();
    backend_ = std::move(backend);
}

void SoundSystem::update() {
    // The list is complete before the first listener runs, so a sound started by a listener waits
    // for a later update().
    for (SoundBackend::Voice voice : backend_->collectFinished(Clock::global().nowMs())) {
        // A listener of an earlier completion may have stopped this channel: then it's gone.
        auto it = playing_.find(voice);
        if (it == playing_.end()) continue;
        // This reference keeps the channel alive through its own dispatch once the map has let go
        // of it. voice_ is cleared before the event, so a listener sees isPlaying() false and its
        // stop() does nothing.
        std::shared_ptr<SoundChannel> channel = std::move(it->second);
        playing_.erase(it);
        channel->voice_ = 0;
        Event done(Event::SOUND_COMPLETE);
        channel->dispatchEvent(done);
    }
}

std::shared_ptr<SoundChannel> SoundSystem::play(const std::shared_ptr<const PcmData>& pcm, double startMs,
                                                int loops, double volume, double pan) {
    if (!pcm) return nullptr;
    // Made before the voice exists so that the backend gets the clamped values: volume 1.5 with
    // master 0.5 starts at 1 * 0.5 = 0.5.
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, 0, volume, pan);
    const SoundBackend::Voice voice =
        backend_->start(pcm, startMs, std::max(1, loops), channel->volume() * master_, channel->pan());
    if (voice == 0) return nullptr;
    channel->voice_ = voice;
    playing_[voice] = channel;
    return channel;
}

void SoundSystem::stopAll() {
    auto all = std::move(playing_);
    // A moved-from map is valid but not guaranteed to be empty, hence the clear().
    playing_.clear();
    for (auto& [voice, channel] : all) {
        backend_->stop(voice);
        channel->voice_ = 0;
    }
}

void SoundSystem::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
    // Gains are worked out afresh from each channel's own volume, so nothing is lost at master 0:
    // a channel at 0.8 returns to 0.8 when the master goes back to 1.
    for (auto& entry : playing_) applyVolume(*entry.second);
}

void SoundSystem::stopChannel(SoundChannel& channel) {
    const SoundBackend::Voice voice = channel.voice_;
    channel.voice_ = 0;
    backend_->stop(voice);
    playing_.erase(voice); // may release the channel: touch nothing of it after this
}

void SoundSystem::applyVolume(SoundChannel& channel) {
    backend_->setGain(channel.voice_, channel.volume() * master_, channel.pan());
}

} // namespace platform
