/*
 * Carries one job from load() to its COMPLETE event. A "call" job runs its callbacks straight
 * away; the "file", "xml" and "byte" types create a platform loader, listen to it and finish later
 * in onLoaded or onFailed. onLoaded stores the result in data before the callbacks run. COMPLETE
 * is signalled last on success and failure alike, because LoaderManager waits for it before moving
 * on.
 */
#include "manager/loaderManager/ResLoader.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/IOErrorEvent.hpp"
#include "platform/loader/Loader.hpp"
#include "platform/loader/ProgressEvent.hpp"

namespace velmora {

ResLoader::ResLoader(std::string url, std::string resType, std::shared_ptr<IDownloadSkin> loadSkin,
                     CallBacks callBacks, Params params)
    : url(std::move(url)), resType(std::move(resType)), loadSkin(std::move(loadSkin)),
      callBacks(std::move(callBacks)), params(std::move(params)) {
    // The parameter of the same name has been moved from and is null here, so the member must be
    // reached through `this`.
    if (this->loadSkin) this->loadSkin->showLoadSkin();
}

ResLoader::~ResLoader() {
    // An "xml" or "byte" job still holds its loader after success, while a "file" job that loaded
    // has already let it go.
    if (loader) {
        listenTo(false);
        loader->close();
    }
}

void ResLoader::load() {
    if (resType == RESTYPE_CALL) {
        auto hold = weak_from_this().lock(); // completion may drop the manager's reference
        // The job is still in the manager's group while its callbacks run, so work they queue
        // there waits at least until signalComplete().
        runCallBacks();
        signalComplete();
        return;
    }
    if (resType == RESTYPE_FILE) {
        loadFile(url);
        return;
    }
    if (resType != RESTYPE_XML && resType != RESTYPE_BYTE) {
        // An unknown type would never complete and would hold up the whole queue.
        auto hold = weak_from_this().lock();
        // The error goes first, because the manager takes off its error listener when COMPLETE
        // arrives.
        signalError("unknown load type: " + resType);
        signalComplete();
        return;
    }
    loader = platform::Loader::create();
    listenTo(true);
    loader->load(url, resType == RESTYPE_XML ? platform::Loader::Format::Text : platform::Loader::Format::Bytes);
}

// onLoaded picks the result by resType, not by the method that began the load, so this suits a job
// whose type is neither "xml" nor "byte".
void ResLoader::loadFile(const std::string& fileUrl, bool ownSpace, bool /*checkPolicy*/) {
    loader = platform::Loader::create();
    listenTo(true);
    loader->loadLibrary(fileUrl, ownSpace ? nullptr : std::make_shared<platform::ClassSpace>());
}

void ResLoader::listenTo(bool on) {
    if (!loader) return;
    if (on) {
        loader->on(platform::Event::COMPLETE, this, &ResLoader::onLoaded);
        loader->on(platform::IOErrorEvent::IO_ERROR, this, &ResLoader::onFailed);
        loader->on(platform::ProgressEvent::PROGRESS, this, &ResLoader::onProgress);
    } else {
        loader->off(platform::Event::COMPLETE, this, &ResLoader::onLoaded);
        loader->off(platform::IOErrorEvent::IO_ERROR, this, &ResLoader::onFailed);
        loader->off(platform::ProgressEvent::PROGRESS, this, &ResLoader::onProgress);
    }
}

void ResLoader::onProgress(platform::ProgressEvent& e) {
    if (loadSkin) loadSkin->onDownloadRrogress(e);
}

void ResLoader::onLoaded(platform::Event&) {
    auto hold = weak_from_this().lock();
    listenTo(false);
    if (loadSkin) loadSkin->hideLoadSkin();
    if (resType == RESTYPE_XML) data = loader->text();
    else if (resType == RESTYPE_BYTE) data = loader->bytes();
    else {
        // The root object stays; the loading object is let go, its classes stay in the space.
        data = loader->content();
        // content() has to be read before this point, as the job gives up its loader here.
        loader->close();
        loader.reset();
    }
    runCallBacks();
    signalComplete();
}

void ResLoader::onFailed(platform::Event& e) {
    auto hold = weak_from_this().lock();
    listenTo(false);
    // The handler receives the base event type; an event of another class yields the fixed text
    // instead.
    auto* io = dynamic_cast<platform::IOErrorEvent*>(&e);
    signalError(io ? io->text : std::string("load failed"));
    signalComplete();
}

void ResLoader::runCallBacks() {
    // Copied: a callback may queue more work on this job's manager.
    const CallBacks calls = callBacks;
    const std::string address = url;
    for (const auto& call : calls) call(data, address, params);
}

void ResLoader::signalError(const std::string& text) {
    // The event lives on the stack, so a listener must not keep a reference to it after the
    // dispatch.
    platform::IOErrorEvent e(text);
    dispatchEvent(e);
}

void ResLoader::signalComplete() {
    platform::Event e(platform::Event::COMPLETE);
    dispatchEvent(e);
}

} // namespace velmora
