#include "platform/loader/Loader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/Diagnostics.hpp"
#include "platform/core/RegularFile.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/loader/Address.hpp"
#include "platform/loader/BuiltInstanceMeter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/IOErrorEvent.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/loader/LibraryLimits.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/loader/ProgressEvent.hpp"

namespace platform {

namespace {
// A name from a library file as a diagnostic line quotes it: cut to a readable length.
std::string clipped(const std::string& name) {
    // The limit counts bytes, so a 100-byte name comes out as 83: its first 80 and three dots.
    constexpr size_t MAX = 80;
    return name.size() <= MAX ? name : name.substr(0, MAX) + "...";
}
} // namespace

// The constructor is private, so std::make_shared could not reach it.
std::shared_ptr<Loader> Loader::create() { return std::shared_ptr<Loader>(new Loader()); }

void Loader::load(const std::string& address, Format format) { begin(address, format, nullptr); }

void Loader::loadLibrary(const std::string& address, std::shared_ptr<ClassSpace> space) {
    begin(address, Format::Library, std::move(space));
}

void Loader::begin(const std::string& address, Format format, std::shared_ptr<ClassSpace> space) {
    reset();
    address_ = address;
    format_ = format;
    space_ = std::move(space);
    state_ = State::Waiting;
    auto self = sharedAs<Loader>();
    if (!self) throw std::logic_error("a Loader must be made with Loader::create()");
    ticket_ = LoadQueue::ins().enqueue(std::move(self));
}

// Outside Waiting this does nothing, so a finished load keeps its results.
void Loader::close() {
    if (state_ == State::Waiting) reset();
}

// Address, format and class space survive a reset; begin() overwrites them. Tickets are counted
// from 1, so 0 matches no queue entry.
void Loader::reset() {
    ticket_ = 0; // the queue drops an entry whose ticket no longer matches
    state_ = State::Idle;
    file_.reset();
    opened_ = false;
    path_.clear();
    buffer_.clear();
    loaded_ = total_ = 0;
    error_.clear();
    text_.clear();
    bytes_.clear();
    content_.reset();
    library_.reset();
}

// Only records the reason and drops the partial data; state_ changes later, in deliver().
Loader::Outcome Loader::failWith(std::string why) {
    file_.reset();
    buffer_.clear();
    error_ = std::move(why);
    return Outcome::Failed;
}

size_t Loader::maxBytes() const { return format_ == Format::Library ? LibraryLimits::FILE_BYTES : MAX_BYTES; }

Loader::Outcome Loader::open() {
    opened_ = true;
    std::string why;
    auto path = Address::toPath(address_, &why);
    if (!path) return failWith(why);
    path_ = *path;
    // Only a regular file within the cap: a FIFO or a device would hold the frame up for ever.
    file_ = RegularFile::open(path_, maxBytes(), why);
    if (!file_) return failWith("can't open " + address_ + ": " + why);
    struct stat st {};
    if (::fstat(::fileno(file_.get()), &st) != 0) return failWith("can't open " + address_ + ": " + std::strerror(errno));
    // The size at opening gives listeners a total while the load runs and lets the buffer be
    // allocated once.
    total_ = static_cast<size_t>(st.st_size);
    buffer_.reserve(total_);
    return Outcome::Running;
}

Loader::Outcome Loader::step(size_t& budget) {
    if (!opened_ && open() == Outcome::Failed) return Outcome::Failed;
    constexpr size_t CHUNK = 64 * 1024;
    while (budget > 0) {
        // At most 64 KiB is asked for at a time, so the buffer never grows far past what has been
        // read. With 4 MiB a frame, a 10 MiB file returns Running twice and finishes in the third
        // step.
        const size_t want = std::min(budget, CHUNK);
        const size_t before = buffer_.size();
        buffer_.resize(before + want);
        const size_t got = std::fread(buffer_.data() + before, 1, want, file_.get());
        buffer_.resize(before + got);
        budget -= got;
        loaded_ = buffer_.size();
        // Checked again while reading because the file can grow after open() measured it; exactly
        // the limit is still accepted.
        if (loaded_ > maxBytes())
            return failWith(address_ + ": is larger than the limit of " + RegularFile::describeSize(maxBytes()));
        // A short read means end of file or an error. A file of exactly 128 KiB needs a third
        // read, which returns 0, before it counts as finished.
        if (got < want) {
            if (std::ferror(file_.get())) return failWith("can't read " + address_);
            total_ = loaded_; // the file may have changed size since it was opened
            return finish();
        }
    }
    return Outcome::Running;
}

Loader::Outcome Loader::finish() {
    file_.reset();
    switch (format_) {
    case Format::Text: text_ = std::move(buffer_); break;
    case Format::Bytes: bytes_.assign(buffer_.begin(), buffer_.end()); break;
    case Format::Library: return finishLibrary();
    }
    // A moved-from string has unspecified contents, so the clear matters for text as well as for
    // bytes.
    buffer_.clear();
    return Outcome::Complete;
}

Loader::Outcome Loader::finishLibrary() {
    ClassSpace& target = space_ ? *space_ : ClassSpace::own();
    // A child naming one of the program's own symbols builds all of it, however short its line
    // in the file: one instance of each such symbol is built here to learn what it costs.
    const LibraryFile::OutsideSize outside = [&target](const std::string& symbol) -> std::optional<InstanceSize> {
        const ClassSpace& from = target.has(symbol) ? target : ClassSpace::own();
        if (!from.has(symbol)) return std::nullopt;
        const auto built = std::dynamic_pointer_cast<DisplayObject>(from.create(symbol));
        if (!built) return std::nullopt;
        return BuiltInstanceMeter::measure(*built);
    };
    std::string why;
    auto file = LibraryFile::parse(buffer_, &why, outside);
    buffer_.clear();
    if (!file) return failWith(address_ + ": " + why);
    for (const std::string& missing : file->unresolved(target))
        if (!ClassSpace::own().has(missing))
            return failWith(address_ + ": unknown symbol " + clipped(missing));

    LibraryFile::Lookup external;
    if (space_) {
        std::weak_ptr<ClassSpace> weak = space_;
        external = [weak](const std::string& name) -> std::shared_ptr<Object> {
            if (auto s = weak.lock(); s && s->has(name)) return s->create(name);
            return ClassSpace::own().create(name);
        };
    } else {
        external = [](const std::string& name) { return ClassSpace::own().create(name); };
    }
    reportSkipped(file->registerInto(target, external));
    library_ = file;
    if (file->root().empty()) content_ = std::make_shared<MovieClip>();
    else content_ = file->instantiate(file->root(), external);
    return Outcome::Complete;
}

// A library may only add names; each one it tried to take is said once (a file that clashes
// everywhere says the first few and how many more).
void Loader::reportSkipped(const std::vector<std::string>& names) const {
    // With 13 names, ten get their own line and the last line says 3 more.
    constexpr size_t SHOWN = 10;
    for (size_t i = 0; i < names.size() && i < SHOWN; ++i)
        Diagnostics::report(address_ + ": skipped '" + clipped(names[i]) + "': the name is already taken");
    if (names.size() > SHOWN)
        Diagnostics::report(address_ + ": skipped " + std::to_string(names.size() - SHOWN) + " more names already taken");
}

// The state is set before any event, so listeners already see Complete or Failed; during a Running
// step it is still Waiting.
void Loader::deliver(Outcome outcome, uint64_t ticket) {
    auto hold = sharedAs<Loader>(); // a listener may drop the last other reference
    if (outcome == Outcome::Complete) state_ = State::Complete;
    if (outcome == Outcome::Failed) {
        state_ = State::Failed;
        // Libraries come from outside; their refusal is worth a line even when no one listens.
        if (format_ == Format::Library) Diagnostics::report("library not loaded: " + error_);
    }
    if (outcome != Outcome::Failed) {
        ProgressEvent progress(loaded_, total_);
        dispatchEvent(progress);
        if (ticket_ != ticket) return; // closed or started again by a listener
    }
    if (outcome == Outcome::Complete) {
        Event done(Event::COMPLETE);
        dispatchEvent(done);
    } else if (outcome == Outcome::Failed) {
        IOErrorEvent failed(error_);
        dispatchEvent(failed);
    }
}

} // namespace platform
