#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <memory>

namespace platform {
class MovieClip;
}

namespace velmora {

// Vector clips made again to draw a converted frame sharp at another scale. A library clip's
// converted frames keep only a way to make the clip again (its maker), not the clip itself:
// an instance of a battle clip holds megabytes of drawing commands that a window shown at the
// stage's own scale never uses. The most recently used few are kept, so that the frames of
// one clip, drawn anew one after another when the scale changes, share one instance.
class RemadeClips {
public:
    using Maker = std::function<std::shared_ptr<platform::MovieClip>()>;

    explicit RemadeClips(size_t capacity) : capacity_(capacity) {}

    // The clip `maker` makes: one kept from an earlier call with the same maker, or made now
    // (and kept, letting go of the least recently used past the capacity). Null when the maker
    // makes none; that is not kept, so the next call tries again.
    std::shared_ptr<platform::MovieClip> clip(const std::shared_ptr<const Maker>& maker);
    // How many clips are kept now (those whose makers are gone included, until the next call).
    size_t kept() const { return kept_.size(); }
    void clear() { kept_.clear(); }

    // The instance the converted frames use.
    static RemadeClips& shared();
    static constexpr size_t kSharedCapacity = 16;

private:
    struct Kept {
        std::weak_ptr<const Maker> maker;
        std::shared_ptr<platform::MovieClip> clip;
    };
    void forgetOrphans();

    size_t capacity_;
    std::list<Kept> kept_; // most recently used first
};

} // namespace velmora
