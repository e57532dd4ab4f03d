#pragma once
#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

// A named event. Display events travel target -> parents when `bubbles` is set.
class Event {
public:
    // Standard event names used by the platform.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool propagationStopped_ = false;
    bool defaultPrevented_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

} // namespace platform
