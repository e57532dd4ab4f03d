#pragma once
#include <any>
#include <vector>

#include "platform/core/Callback.hpp"

namespace velmora {

// A callback that is either a plain `void()` method or one that takes a list of parameters,
// made with platform::callback (identity (owner, method), skipped once the owner is gone).
// Whoever keeps it calls it with the parameters registered alongside; a plain one ignores them.
// Both kinds convert implicitly, so a caller passes whichever its method is:
//   TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Base::createSoldier), 1000);
//   clip->play(name, 1, 5, 1, {}, platform::callback(this, &Effect::onEnd), {id});
class AnyCall {
public:
    using Params = std::vector<std::any>;
    using Plain = platform::Callback<void()>;
    using WithParams = platform::Callback<void(const Params&)>;

    AnyCall() = default;
    AnyCall(Plain call) : plain_(std::move(call)) {}
    AnyCall(WithParams call) : withParams_(std::move(call)) {}

    explicit operator bool() const { return static_cast<bool>(plain_) || static_cast<bool>(withParams_); }
    bool alive() const { return plain_ ? plain_.alive() : withParams_.alive(); }
    const platform::CallbackKey& key() const { return plain_ ? plain_.key() : withParams_.key(); }
    bool sameAs(const AnyCall& o) const { return key() == o.key(); }

    void operator()(const Params& params) const {
        if (plain_) plain_();
        else if (withParams_) withParams_(params);
    }
    void operator()() const { (*this)(Params{}); }

private:
    Plain plain_;
    WithParams withParams_;
};

} // namespace velmora
