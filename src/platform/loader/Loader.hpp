#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RegularFile.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {

class ClassSpace;
class DisplayObject;
class LibraryFile;

// Loads one address (see Address) as text, as bytes or as a library file. Nothing happens
// inside load(): the work is done by LoadQueue::update(), which the host calls once per frame,
// and every event comes from there, on the main thread: ProgressEvent::PROGRESS (bytes loaded
// and total) at least once, then Event::COMPLETE, or IOErrorEvent::IO_ERROR instead of the
// completion. Loads finish in the order they were asked for, never in the frame they were
// asked in. The queue holds a loader until its load has finished. Only regular files are read.
// A library load that fails also writes one diagnostic line with the address and the reason,
// and one for each name the library could not take because the class space already had it.
class Loader : public EventDispatcher {
public:
    enum class Format { Text, Bytes, Library };
    enum class State { Idle, Waiting, Complete, Failed };

    static std::shared_ptr<Loader> create();

    // Starts a load; a load still waiting is dropped without events.
    void load(const std::string& address, Format format);
    // A library file whose symbols join `space` (null: the program's own class space).
    void loadLibrary(const std::string& address, std::shared_ptr<ClassSpace> space = nullptr);
    // Drops the load that is waiting: no further events.
    void close();

    State state() const { return state_; }
    const std::string& address() const { return address_; }
    Format format() const { return format_; }
    size_t bytesLoaded() const { return loaded_; }
    size_t bytesTotal() const { return total_; }
    const std::string& errorText() const { return error_; }

    // What was loaded, once complete.
    const std::string& text() const { return text_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // A library's root object: an instance of its root symbol, or an empty clip.
    const std::shared_ptr<DisplayObject>& content() const { return content_; }
    const std::shared_ptr<const LibraryFile>& library() const { return library_; }
    // The class space a library went into (the program's own when null).
    const std::shared_ptr<ClassSpace>& classSpace() const { return space_; }

    // The most a text or bytes load reads; a library file has its own, lower limit
    // (LibraryLimits::FILE_BYTES).
    static constexpr size_t MAX_BYTES = 256u << 20;

private:
    friend class LoadQueue;
    enum class Outcome { Running, Complete, Failed };
    Loader() = default;
    void begin(const std::string& address, Format format, std::shared_ptr<ClassSpace> space);
    void reset();
    // Reads up to `budget` bytes (taking them off it); no events.
    Outcome step(size_t& budget);
    Outcome open();
    Outcome finish();
    Outcome finishLibrary();
    Outcome failWith(std::string why);
    size_t maxBytes() const;
    void reportSkipped(const std::vector<std::string>& names) const;
    void deliver(Outcome outcome, uint64_t ticket);

    std::string address_;
    Format format_ = Format::Text;
    State state_ = State::Idle;
    uint64_t ticket_ = 0;
    std::string path_;
    FilePtr file_;
    bool opened_ = false;
    std::string buffer_;
    size_t loaded_ = 0, total_ = 0;
    std::string error_;
    std::string text_;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<DisplayObject> content_;
    std::shared_ptr<const LibraryFile> library_;
    std::shared_ptr<ClassSpace> space_;
};

} // namespace platform
