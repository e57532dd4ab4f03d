#pragma once
#include <any>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundChannel.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// Plays library sounds (or sounds loaded from an address), keeps the registry of what was started
// with its kind, and stops sounds or sets their volume by key or by kind. A key plays on at most
// one channel: starting it again cuts off the earlier one.
//
// A library sound whose samples are still being made (the music, in a window) waits off the
// registry and starts on the first frame that finds it ready; stopping it or setting its
// volume meanwhile works as on a playing sound.
class SoundManager : public platform::Object, public Singleton<SoundManager> {
public:
    static constexpr int BG = 0;     // music
    static constexpr int EFFECT = 1; // effects

    struct Entry {
        std::string key;
        std::shared_ptr<platform::SoundChannel> channel;
        int type;
        int loops;
    };

    SoundManager();

    void localPlay(const std::string& className, int type = BG, int loops = INT_MAX);
    void remotePlay(const std::string& url, int type = BG, int loops = INT_MAX);
    void stopByKey(const std::string& key);
    void stopByType(int type);
    void stopAll();
    // Volume first, then the key.
    void setVolByKey(double volume, const std::string& key);
    void setVolByType(double volume, int type = BG);

    const std::vector<Entry>& soundStore() const { return soundStore_; }

private:
    struct Waiting {
        std::string key;
        std::shared_ptr<platform::Sound> sound;
        int type;
        int loops;
        double volume;
    };

    void startWhenReady();
    void dropWaiting(const std::function<bool(const Waiting&)>& which);
    void start(const std::string& key, const std::shared_ptr<platform::Object>& sound, int type, int loops);
    void onChannelComplete(platform::Event& e);
    void onRemoteLoaded(const std::any& data, const std::string& url, const std::vector<std::any>& params);
    static void fail();

    std::vector<Entry> soundStore_;
    std::vector<Waiting> waiting_;
};

} // namespace velmora
