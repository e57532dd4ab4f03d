// The process entry: reads the command line, picks the window or the headless host, and
// starts the game on the host's stage.
#include <malloc.h>

#include <exception>
#include <iostream>
#include <memory>

#include "bot/BotFactory.hpp"
#include "init/Launch.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HeadlessHost.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/host/WindowHost.hpp"

namespace {

// Status for a command line that is refused; an exception caught in main gives 1 instead.
constexpr int kExitUsage = 2;

std::unique_ptr<platform::Host> makeHost(const std::shared_ptr<platform::Stage>& stage,
                                         const platform::HostOptions& options) {
    if (options.headless) return std::make_unique<platform::HeadlessHost>(stage, options, std::cerr);
    return std::make_unique<platform::WindowHost>(stage, options, std::cerr);
}

int play(int argc, char** argv) {
    auto parsed = platform::HostOptions::parse(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "velmora: " << parsed.error << "\nTry 'velmora --help' for the options.\n";
        return kExitUsage;
    }
    // The bot made here only tests the name and is dropped at once. An empty name means that none
    // was asked for, and the test comes before any stage or window exists.
    if (!parsed.options.bot.empty() && !velmora::BotFactory::make(parsed.options.bot)) {
        std::cerr << "velmora: there is no built-in player '" << parsed.options.bot << "'\nTry 'velmora --help' for the options.\n";
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::cout << platform::HostOptions::usage();
        return 0;
    }
    auto stage = platform::Stage::create();
    auto host = makeHost(stage, parsed.options);
    // The launch is passed as a callback so that the host chooses the moment to run it. It
    // captures the local stage and host by reference, and takes the options from the host, not
    // from the parsed copy. A status other than 0 ends the program without entering the run loop.
    const int opened = host->openAndStart([&] { velmora::launchGame(*stage, host->options()); });
    if (opened != 0) return opened;
    const int code = host->run();
    // Called while the stage and the host still exist, since both are released when this function
    // returns.
    velmora::finishGame();
    return code;
}

} // namespace

// Big pixel buffers (the pictures of a window at one size, the rasters made for its scale) come
// and go with the window's size. Given mappings of their own, their memory goes back to the
// system when they go; from the heap it would stay behind, cut up, for the rest of the run. The
// steady frames of a battle allocate nothing, so this costs only when the size changes.
static void keepBigBuffersApart() {
#ifdef M_MMAP_THRESHOLD
    constexpr int kBigBuffer = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kBigBuffer);
#endif
}

int main(int argc, char** argv) {
    keepBigBuffersApart();
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "velmora: stopped by an error: " << e.what() << '\n';
        return 1;
    }
}
