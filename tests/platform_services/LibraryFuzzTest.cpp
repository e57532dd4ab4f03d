// Mutated library text, from a fixed seed and for a bounded number of rounds: the parser either
// refuses a mutant with a reason or gives a file whose instances and sounds stay within the
// limits. Run under the sanitizers, this is also where a bad conversion or read would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/loader/LibraryLimits.hpp"
#include "platform/sound/Sound.hpp"

using namespace platform;

namespace {

std::string fixtureText() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/platform_services/fixtures/demo_library.xml",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pieces that make the mutants interesting: extreme numbers, structure that multiplies, and
// the format's own words.
const std::vector<std::string> PIECES = {
    "1e300", "-1e300", "nan", "inf", "1e-320", "4294967296", "-0", "99999999999999999999", "0x",
    "<child symbol=\"fixture.Panel\"/>", "<child symbol=\"fixture.Button\"/>", "<child symbol=\"fixture.Icon\" name=\"icon\"/>",
    "<frame>", "</frame>", "<frame/>", "<tone duration=\"60000\"/>", "<tone start=\"59999\" duration=\"60000\"/>",
    "<sound name=\"fuzz.S\" duration=\"60000\"/>", "<symbol name=\"fuzz.A\"><child symbol=\"fuzz.A\"/></symbol>",
    "<text name=\"label\">", "</text>", "<![CDATA[<b>", "]]>", "\"", "<", ">", "/", "=", " ", "&amp;", "\xEF\xBB\xBF",
    std::string(1, '\0'), "name=\"fixture.Button\"", "symbol=\"fixture.Beep\"", "M 0 0 L", "Z Z Z", ",",
};

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    std::string mutate(std::string text) {
        const int edits = 1 + static_cast<int>(below(4));
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const size_t at = below(text.size());
            switch (below(5)) {
            case 0: text[at] = static_cast<char>(below(256)); break;
            case 1: text.insert(at, PIECES[below(PIECES.size())]); break;
            case 2: text.erase(at, below(32)); break;
            case 3: { // a stretch of the text again: repeats elements, attributes or children
                const size_t length = below(std::min<size_t>(400, text.size() - at)) + 1;
                const std::string copy = text.substr(at, length);
                text.insert(below(text.size()), copy);
                break;
            }
            default: { // a digit run made long
                if (std::isdigit(static_cast<unsigned char>(text[at]))) text.insert(at, std::string(below(40), '9'));
                break;
            }
            }
        }
        return text;
    }

private:
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }
    std::mt19937 rng_;
};

size_t countNodes(const DisplayObject& obj) {
    size_t n = 1;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (int i = 0; i < c->numChildren(); ++i) n += countNodes(*c->getChildAt(i));
    return n;
}

// Frames of every clip of an instance; anything else counts as one.
size_t countFrames(const DisplayObject& obj) {
    const auto* clip = dynamic_cast<const MovieClip*>(&obj);
    size_t n = clip ? static_cast<size_t>(std::max(1, clip->totalFrames())) : 1;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (int i = 0; i < c->numChildren(); ++i) n += countFrames(*c->getChildAt(i));
    return n;
}

TEST(LibraryFuzzTest, MutatedLibrariesAreRefusedOrStayWithinTheLimits) {
    using Limits = LibraryLimits;
    const std::string original = fixtureText();
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(LibraryFile::parse(original)) << "the fixture itself is a library";
    Mutator mutator(20261224);
    constexpr int ROUNDS = 4000;
    int accepted = 0;
    std::string text = original;
    for (int round = 0; round < ROUNDS; ++round) {
        // Mostly from the fixture, now and then a mutant of the last accepted mutant, so that
        // edits pile up.
        text = mutator.mutate(round % 4 == 0 ? text : original);
        std::string error;
        auto file = LibraryFile::parse(text, &error);
        if (!file) {
            EXPECT_FALSE(error.empty()) << "round " << round << ": refused without a reason";
            EXPECT_LT(error.size(), 400u) << "round " << round << ": " << error.substr(0, 200);
            text = original;
            continue;
        }
        ++accepted;
        const LibraryFile::Stats& stats = file->stats();
        ASSERT_LE(stats.symbols + stats.sounds, Limits::NAMES) << "round " << round;
        ASSERT_LE(stats.largestInstance, Limits::NODES_PER_INSTANCE) << "round " << round;
        ASSERT_LE(stats.deepestNesting, Limits::NESTING) << "round " << round;
        ASSERT_LE(stats.mostInstanceFrames, Limits::FRAMES_PER_INSTANCE) << "round " << round;
        ASSERT_LE(stats.mostInstanceText, Limits::TEXT_PER_INSTANCE) << "round " << round;
        ASSERT_LE(stats.mostInstanceDrawing, Limits::DRAWING_PER_INSTANCE) << "round " << round;
        ASSERT_LE(stats.samples, Limits::TOTAL_SAMPLES) << "round " << round;
        ASSERT_LE(stats.synthSamples, Limits::SYNTH_SAMPLES) << "round " << round;
        size_t samples = 0;
        for (const std::string& name : file->names()) {
            if (auto sound = file->makeSound(name)) {
                samples += sound->pcm().samples.size();
                continue;
            }
            auto clip = file->instantiate(name, nullptr);
            ASSERT_TRUE(clip) << "round " << round << ": " << name;
            // What the parser counted is what an instance makes.
            ASSERT_LE(countNodes(*clip), stats.largestInstance) << "round " << round << ": " << name;
            ASSERT_LE(countFrames(*clip), stats.mostInstanceFrames) << "round " << round << ": " << name;
            for (int frame = 1; frame <= clip->totalFrames(); ++frame) clip->gotoAndStop(frame);
        }
        EXPECT_EQ(samples, stats.samples) << "round " << round;
    }
    // Most single edits keep a valid library; the rounds must have reached the instance code.
    EXPECT_GT(accepted, ROUNDS / 10);
}

} // namespace
