#include "display/movieclip/MovieRender.hpp"

#include <algorithm>

#include "display/movieclip/SMovieClip.hpp"
#include "manager/timeManager/TimeManager.hpp"

namespace velmora {

int MovieRender::frameSet = 30;
bool MovieRender::pause = false;

// Never destroyed: nodes still on the display at exit leave the ticker from their destructors.
MovieRender& MovieRender::instance() {
    static auto* const ticker = new std::shared_ptr<MovieRender>(new MovieRender());
    return **ticker;
}

void MovieRender::addChild(SMovieClip* clip) {
    if (!clip) return;
    removeChild(clip);
    instance().children_.push_back(clip);
}

// During a pass the slot is emptied rather than erased, so the pass's indices stay valid.
void MovieRender::removeChild(const SMovieClip* clip) {
    auto& self = instance();
    auto it = std::find(self.children_.begin(), self.children_.end(), clip);
    if (it == self.children_.end() || !clip) return;
    if (self.passDepth_ > 0) {
        *it = nullptr;
        self.holes_ = true;
    } else {
        self.children_.erase(it);
    }
}

bool MovieRender::contains(const SMovieClip* clip) {
    const auto& list = instance().children_;
    return clip && std::find(list.begin(), list.end(), clip) != list.end();
}

std::vector<SMovieClip*> MovieRender::children() {
    std::vector<SMovieClip*> out;
    for (SMovieClip* c : instance().children_)
        if (c) out.push_back(c);
    return out;
}

size_t MovieRender::numChildren() {
    const auto& list = instance().children_;
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](SMovieClip* c) { return c != nullptr; }));
}

void MovieRender::start() {
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(&instance(), &MovieRender::tick), frameSet);
}

void MovieRender::stop() { TimeManager::ins().remove(platform::callback(&instance(), &MovieRender::tick)); }

void MovieRender::render() {
    if (pause) return;
    auto& self = instance();
    // Nodes appended during the pass lie beyond `count` and wait for the next one.
    const size_t count = self.children_.size();
    ++self.passDepth_;
    for (size_t i = 0; i < count && i < self.children_.size(); ++i) {
        SMovieClip* clip = self.children_[i];
        if (!clip) continue;
        // The node's callbacks may drop the last reference to it.
        auto hold = clip->weak_from_this().lock();
        clip->render();
    }
    if (--self.passDepth_ == 0 && self.holes_) {
        self.children_.erase(std::remove(self.children_.begin(), self.children_.end(), nullptr), self.children_.end());
        self.holes_ = false;
    }
}

} // namespace velmora
