// Library files from outside, built to hurt: each one is refused whole or stays within the
// limits, by the counts the parser reports, and the built-in screens and sounds work afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/loader/LibraryLimits.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/loader/Loader.hpp"
#include "platform/sound/Sound.hpp"
#include "res/Library.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// These three built-in names serve twice: SetUp records what they create, and the clash test
// offers its own definitions under the same names.
const std::string PROFILE = "velmora.modules.profile.res.Profile";
const std::string START = "velmora.modules.start.res.Start";
const std::string SOUND = "velmora.ui.system.Sound0";
// The smallest drawn content the tests use. It adds no child to its clip, and the parser counts it
// as four shape numbers.
const std::string BOX = "<rect width=\"4\" height=\"4\" fill=\"#000000\"/>";

// The attributes are put straight after "<library", so a non-empty value has to begin with a
// space.
std::string lib(const std::string& body, const std::string& attrs = "") {
    return "<library" + attrs + ">" + body + "</library>";
}

// Calls piece with 0 to n-1 in order and joins the results, so generated names can carry the
// index.
std::string repeat(int n, const std::function<std::string(int)>& piece) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece(i);
    return out;
}

// Symbols d0 .. d<levels-1>, each holding `width` instances of the next.
std::string nested(int levels, int width) {
    // The file grows by one symbol a level while the instance multiplies by the width. With width
    // 2, 12 levels build 1 + 2 + 4 + ... + 2048 = 4095 clips, and 22 levels build 4194303. Each
    // symbol refers to one defined after it, so loading also depends on forward references being
    // resolved.
    return lib(repeat(levels, [&](int i) {
        std::string s = "<symbol name=\"h.d" + std::to_string(i) + "\">" + BOX;
        // The last level holds only the box; a child there would name a symbol that does not
        // exist, and the file would no longer test the limits.
        if (i + 1 < levels)
            s += repeat(width, [&](int) { return "<child symbol=\"h.d" + std::to_string(i + 1) + "\"/>"; });
        return s + "</symbol>";
    }));
}

std::string sounds(int count, int ms) {
    // These sounds have no tones, so the duration alone decides how many samples each one needs.
    return lib(repeat(count, [&](int i) {
        return "<sound name=\"h.s" + std::to_string(i) + "\" duration=\"" + std::to_string(ms) + "\"/>";
    }));
}

std::string tones(int count, int ms) {
    // The tones have no start attribute, so they overlap: the sound stays as long as one tone
    // while the synthesis work grows with their number.
    return lib("<sound name=\"h.tones\">" + repeat(count, [&](int) {
                   return "<tone duration=\"" + std::to_string(ms) + "\"/>";
               }) + "</sound>");
}

// A nested instance's display objects, as text: names and structure.
std::string nameTree(const DisplayObject& obj) {
    // Recurses depth first in child order. A clip p with leaves a and b gives "p(a(),b(),)", so a
    // renamed, missing, added or reordered child changes the text, while a moved one does not.
    std::string out = obj.name() + "(";
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
        for (int i = 0; i < c->numChildren(); ++i) out += nameTree(*c->getChildAt(i)) + ",";
    return out + ")";
}

// The built-in library, loaded into a class space of its own once for the whole suite.
std::shared_ptr<ClassSpace> builtIn() {
    // Built on the first call and then shared by every test in the process. Names that a test
    // loads into it stay there for the tests that follow, so loads that succeed with the generated
    // "h.s" or "h.d" names go into a space of their own.
    static auto space = [] {
        auto s = std::make_shared<ClassSpace>();
        velmora::res::registerLibrary(*s);
        return s;
    }();
    return space;
}

// SetUp records the built-in screens and a sound length before the test loads anything, and
// expectBuiltInsStillWork() compares against that record afterwards. Diagnostics are captured in
// lines for the length of a test, and the process-wide load queue is emptied at both ends.
class HostileLibraryTest : public ::testing::Test {
public:
    void SetUp() override {
        // The queue is a singleton, so a request left by another test would otherwise be carried
        // out by this test's own updates.
        LoadQueue::ins().clear();
        // The process id and the test name keep tests that run in parallel processes from sharing
        // or deleting each other's files.
        dir = fs::temp_directory_path() /
              ("velmora-hostile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The lambda holds this, so the sink must not outlive the fixture; the previous one is
        // kept to be put back in TearDown.
        previousSink = Diagnostics::setSink([this](const std::string& line) { lines.push_back(line); });
        space = builtIn();
        profileTree = nameTree(*space->createAs<MovieClip>(PROFILE));
        startTree = nameTree(*space->createAs<MovieClip>(START));
        soundMs = space->createAs<Sound>(SOUND)->length();
    }
    void TearDown() override {
        // Restored first, so that nothing reported during the rest of the cleanup reaches the
        // lines of this fixture.
        Diagnostics::setSink(previousSink);
        LoadQueue::ins().clear();
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller gets the path. Writing again under the same name replaces the content.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Runs the queue until the load has finished; the number of frames it took.
    int load(const std::shared_ptr<Loader>& loader, const std::string& path, std::shared_ptr<ClassSpace> into = nullptr) {
        // Without a space of its own, the load goes into the shared built-in one.
        loader->loadLibrary(path, into ? into : space);
        int frames = 0;
        // The cap ends the loop if a load never leaves Waiting; the caller's check of the state
        // then fails instead of the test hanging.
        while (loader->state() == Loader::State::Waiting && frames < 100) {
            LoadQueue::ins().update();
            ++frames;
        }
        return frames;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it, so a loop over
    // cases carries on with the next one.
    void expectBuiltInsStillWork() {
        auto profile = space->createAs<MovieClip>(PROFILE);
        ASSERT_TRUE(profile);
        EXPECT_EQ(nameTree(*profile), profileTree);
        auto start = space->createAs<MovieClip>(START);
        ASSERT_TRUE(start);
        EXPECT_EQ(nameTree(*start), startTree);
        auto sound = space->createAs<Sound>(SOUND);
        ASSERT_TRUE(sound);
        // Compared exactly: both lengths come from the same definition, so any difference means
        // that the sound was replaced.
        EXPECT_EQ(sound->length(), soundMs);
        auto plain = space->createAs<MovieClip>(MovieClip::PLAIN_CLASS);
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->numChildren(), 0);
    }

    fs::path dir;
    std::shared_ptr<ClassSpace> space;
    std::vector<std::string> lines;
    Diagnostics::Sink previousSink;
    std::string profileTree, startTree;
    double soundMs = 0;
};

using Limits = LibraryLimits;

// Loads every file into the shared space, where a name that slipped in from a refused file would
// be found. Many cases sit just over one limit and under the others, so the expected reason also
// shows which check refused the file.
TEST_F(HostileLibraryTest, FilesOverALimitAreRefusedWholeWithOneLine) {
    struct Case {
        const char* what;
        // Receives the fixture as an argument because the lambdas capture nothing. It is called
        // inside the loop, so a file is written only when its case is reached.
        std::function<std::string(HostileLibraryTest&)> make; // gives the file's path
        std::string reason;                                   // a piece of the error text
    };
    const std::vector<Case> cases = {
        {"each symbol holds two of the next, 22 deep",
         [](HostileLibraryTest& t) { return t.write("double.xml", nested(22, 2)); },
         "more display objects than the limit of 10000"},
        {"a chain of symbols deeper than the limit",
         [](HostileLibraryTest& t) { return t.write("chain.xml", nested(40, 1)); }, "deeper than the limit of 32"},
        {"400 five-minute sounds", [](HostileLibraryTest& t) { return t.write("long.xml", sounds(400, 300000)); },
         "'duration' is over the limit of 60000"},
        {"400 sounds of almost a minute", [](HostileLibraryTest& t) { return t.write("many.xml", sounds(400, 59000)); },
         "more samples than the limit of 4194304"},
        {"64 long tones in one sound", [](HostileLibraryTest& t) { return t.write("tones.xml", tones(64, 59000)); },
         "tones make more samples than the limit"},
        {"4097 tones in one sound", [](HostileLibraryTest& t) { return t.write("4097.xml", tones(4097, 1)); },
         "more tones than the limit of 4096"},
        {"a tone of 1e300 ms",
         [](HostileLibraryTest& t) { return t.write("dur.xml", lib("<sound name=\"h.s\"><tone duration=\"1e300\"/></sound>")); },
         "'duration' is over the limit"},
        {"a tone starting at 1e300 ms",
         [](HostileLibraryTest& t) { return t.write("start.xml", lib("<sound name=\"h.s\"><tone start=\"1e300\"/></sound>")); },
         "'start' is over the limit"},
        {"tones that end past a minute",
         [](HostileLibraryTest& t) {
             // Each value alone is under 60000; only the end, 50000 + 50000 = 100000 ms, is over.
             return t.write("end.xml", lib("<sound name=\"h.s\"><tone start=\"50000\" duration=\"50000\"/></sound>"));
         },
         "last longer than the limit of 60000 ms"},
        {"a seed past 32 bits",
         [](HostileLibraryTest& t) { return t.write("seed.xml", lib("<sound name=\"h.s\" seed=\"1e300\"/>")); },
         "'seed' is over the limit of 4294967295"},
        {"a shape 1e300 to the left",
         [](HostileLibraryTest& t) {
             return t.write("far.xml", lib("<symbol name=\"h.a\"><rect x=\"-1e300\" width=\"1\" fill=\"#000000\"/></symbol>"));
         },
         "'x' is below the limit of -100000"},
        {"a path point far out",
         [](HostileLibraryTest& t) {
             return t.write("path.xml", lib("<symbol name=\"h.a\"><path d=\"M 0 0 L 1e9 0\" line=\"#000000\"/></symbol>"));
         },
         "'d' holds a number over the limit of 100000"},
        {"a child scaled a million times",
         [](HostileLibraryTest& t) {
             return t.write("scale.xml", lib("<symbol name=\"h.b\">" + BOX + "</symbol><symbol name=\"h.a\">"
                                             "<child symbol=\"h.b\" scaleX=\"1e6\"/></symbol>"));
         },
         "'scaleX' is over the limit of 1000"},
        {"more names than the limit",
         [](HostileLibraryTest& t) {
             // One name over the limit, n0 to n4096. Sounds and symbols share this count.
             return t.write("names.xml", lib(repeat(4097, [](int i) { return "<sound name=\"n" + std::to_string(i) + "\"/>"; })));
         },
         "more symbols and sounds than the limit of 4096"},
        {"more frames than the limit",
         [](HostileLibraryTest& t) {
             return t.write("frames.xml", lib("<symbol name=\"h.a\">" + repeat(1025, [](int) { return "<frame/>"; }) + "</symbol>"));
         },
         "more frames than the limit of 1024"},
        {"a hundred clips of a thousand frames each",
         [](HostileLibraryTest& t) {
             // 1000 frames are allowed for one symbol, so h.b passes by itself. It is the instance
             // of h.a that gathers 100 times 1000 frames and goes over 65536.
             return t.write("reels.xml", lib("<symbol name=\"h.b\">" + repeat(1000, [](int) { return "<frame/>"; }) +
                                             "</symbol><symbol name=\"h.a\">" +
                                             repeat(100, [](int) { return "<child symbol=\"h.b\"/>"; }) + "</symbol>"));
         },
         "more frames than the limit of 65536"},
        {"a long text in a thousand places",
         [](HostileLibraryTest& t) {
             // The text is stored once in the file but counted wherever it is placed: 1000
             // characters in 1000 places make a million.
             return t.write("text.xml", lib("<symbol name=\"h.b\"><text>" + std::string(1000, 'w') + "</text></symbol>"
                                            "<symbol name=\"h.a\">" +
                                            repeat(1000, [](int) { return "<child symbol=\"h.b\"/>"; }) + "</symbol>"));
         },
         "more text than the limit of 262144 characters"},
        {"a long path in a thousand places",
         [](HostileLibraryTest& t) {
             // One path has 1001 points, so a thousand placements come to about two million
             // coordinates. The remainder keeps x between 0 and 99, well inside the coordinate
             // limit, so that check does not refuse the file first.
             return t.write("drawing.xml", lib("<symbol name=\"h.b\"><path line=\"#000000\" d=\"M 0 0" +
                                               repeat(1000, [](int i) { return " L " + std::to_string(i % 100) + " 1"; }) +
                                               "\"/></symbol><symbol name=\"h.a\">" +
                                               repeat(1000, [](int) { return "<child symbol=\"h.b\"/>"; }) + "</symbol>"));
         },
         "more shape numbers than the limit of 262144"},
        {"twelve thousand named texts over two hundred frames",
         [](HostileLibraryTest& t) {
             // 200 frames of 60 texts make 12000 objects, although neither the frames nor the
             // items on one frame reach their own limits. The names f * 60 + i never repeat: frame
             // 0 has t0 to t59, frame 1 starts at t60, and the last is t11999.
             return t.write("slots.xml", lib("<symbol name=\"h.a\">" + repeat(200, [](int f) {
                                                 return "<frame>" + repeat(60, [f](int i) {
                                                            return "<text name=\"t" + std::to_string(f * 60 + i) + "\"/>";
                                                        }) + "</frame>";
                                             }) + "</symbol>"));
         },
         "more display objects than the limit of 10000"},
        {"a frame with more items than the limit",
         [](HostileLibraryTest& t) {
             // One item over the limit for a single frame, while the whole instance stays far
             // below 10000 objects, so the total cannot be the reason.
             return t.write("items.xml", lib("<symbol name=\"h.b\">" + BOX + "</symbol><symbol name=\"h.a\">" +
                                             repeat(4097, [](int) { return "<child symbol=\"h.b\"/>"; }) + "</symbol>"));
         },
         "on one frame than the limit of 4096"},
        {"a file past the size limit (sparse: nothing on disk)",
         [](HostileLibraryTest& t) {
             const std::string p = t.write("huge.xml", lib(""));
             // Growing the file to one byte over the limit fills it with zeros, which are no valid
             // XML; the size has to be checked first for the expected reason to appear.
             fs::resize_file(p, Limits::FILE_BYTES + 1);
             return p;
         },
         "larger than the limit of 2 MB"},
        {"XML elements nested a quarter of a million deep",
         [](HostileLibraryTest& t) {
             // The tags balance and come to 1.75 million bytes, under the size limit, so the file
             // gets as far as the parser. Code that recursed once for each level could run out of
             // stack here.
             std::string deep;
             for (int i = 0; i < 250000; ++i) deep += "<g>";
             for (int i = 0; i < 250000; ++i) deep += "</g>";
             return t.write("deep.xml", lib("<symbol name=\"h.a\">" + deep + "</symbol>"));
         },
         "<g>: unknown element"},
        {"a FIFO with no writer",
         [](HostileLibraryTest& t) {
             const std::string p = (t.dir / "fifo.xml").string();
             // Opening a FIFO for reading normally blocks until a writer appears, so the kind of
             // file has to be checked before an ordinary open. It lies in the test's folder and is
             // removed with it.
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             return p;
         },
         "is not a regular file"},
        {"a device that never ends", [](HostileLibraryTest&) { return std::string("/dev/zero"); },
         "is not a regular file"},
        {"a folder", [](HostileLibraryTest& t) { return t.dir.string(); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines are counted for each case, so those of the case before must go first.
        lines.clear();
        const std::string path = c.make(*this);
        auto loader = Loader::create();
        const int frames = load(loader, path);
        EXPECT_EQ(frames, 1) << "refused in the frame it was read";
        ASSERT_EQ(loader->state(), Loader::State::Failed);
        EXPECT_NE(loader->errorText().find(c.reason), std::string::npos) << loader->errorText();
        // An ASSERT, because the checks below index the first line.
        ASSERT_EQ(lines.size(), 1u) << "one diagnostic line";
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_LT(lines[0].size(), 400u) << "a readable line";
        // The first names that the generators and the inline files above use. The space is shared,
        // so a name that stayed behind would fail the cases after it too.
        for (const char* name : {"h.d0", "h.s0", "h.tones", "h.s", "h.a", "n0"})
            EXPECT_FALSE(space->has(name)) << name << ": nothing of a refused file is added";
        expectBuiltInsStillWork();
    }
}

// The counterpart to the refusals: files near or at the limits must load, and the parser's counts
// must equal the ones worked out by hand.
TEST_F(HostileLibraryTest, TheLargestAllowedLibrariesLoadWithinAFewFramesAndTheirCounts) {
    struct Case {
        const char* what;
        std::string xml;
        std::function<void(const LibraryFile::Stats&)> check;
    };
    const std::vector<Case> cases = {
        {"each symbol holds two of the next, 12 deep", nested(12, 2),
         [](const LibraryFile::Stats& s) {
             // Twelve levels that double give 2^12 - 1 = 4095 objects, and the nesting equals the
             // number of levels.
             EXPECT_EQ(s.largestInstance, 4095u);
             EXPECT_EQ(s.deepestNesting, 12u);
         }},
        {"sixty clips of a thousand frames each",
         lib("<symbol name=\"h.b\">" + repeat(1000, [](int) { return std::string("<frame/>"); }) + "</symbol><symbol name=\"h.a\">" +
             repeat(60, [](int) { return std::string("<child symbol=\"h.b\"/>"); }) + "</symbol>"),
         [](const LibraryFile::Stats& s) {
             // The extra 1 is the outer clip's own frame: 60001 in all, under the limit of 65536.
             EXPECT_EQ(s.mostInstanceFrames, 1 + 60u * 1000);
             EXPECT_EQ(s.largestInstance, 61u);
         }},
        {"a text in two hundred places",
         lib("<symbol name=\"h.b\"><text>" + std::string(1000, 'w') + "</text></symbol><symbol name=\"h.a\">" +
             repeat(200, [](int) { return std::string("<child symbol=\"h.b\"/>"); }) + "</symbol>"),
         [](const LibraryFile::Stats& s) { EXPECT_EQ(s.mostInstanceText, 200u * 1000); }},
        {"rectangles in a hundred places",
         lib("<symbol name=\"h.b\">" + repeat(10, [](int) { return BOX; }) + "</symbol><symbol name=\"h.a\">" +
             repeat(100, [](int) { return std::string("<child symbol=\"h.b\"/>"); }) + "</symbol>"),
         [](const LibraryFile::Stats& s) { EXPECT_EQ(s.mostInstanceDrawing, 100u * 10 * 4); }},
        {"a chain as deep as the limit", nested(32, 1), [](const LibraryFile::Stats& s) { EXPECT_EQ(s.deepestNesting, 32u); }},
        {"sounds up to the total samples", sounds(4, 23000),
         [](const LibraryFile::Stats& s) {
             // At 44100 samples a second, one millisecond is 441/10 samples. The multiplication
             // has to come before the division, since 441/10 alone would be cut to 44. The total
             // is 4057200, just under 4194304.
             EXPECT_EQ(s.samples, 4u * 23000 * 441 / 10);
             EXPECT_LE(s.samples, Limits::TOTAL_SAMPLES);
         }},
        {"overlapping tones up to the synthesis limit", tones(3, 30000),
         [](const LibraryFile::Stats& s) {
             EXPECT_EQ(s.samples, 30000u * 441 / 10);
             // Overlapping tones are each synthesized in full, so the work is three times the
             // length of the sound: 3969000 samples against 1323000.
             EXPECT_EQ(s.synthSamples, 3u * 30000 * 441 / 10);
             EXPECT_LE(s.synthSamples, Limits::SYNTH_SAMPLES);
         }},
        {"tones cut by the sound's end cost only what is heard",
         lib("<sound name=\"h.cut\" duration=\"1000\">" + repeat(50, [](int) { return std::string("<tone duration=\"60000\"/>"); }) +
             "</sound>"),
         [](const LibraryFile::Stats& s) { EXPECT_EQ(s.synthSamples, 50u * 44100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loader = Loader::create();
        // Each file into a space of its own: their names overlap.
        const int frames = load(loader, write("ok.xml", c.xml), std::make_shared<ClassSpace>());
        ASSERT_EQ(loader->state(), Loader::State::Complete) << loader->errorText();
        EXPECT_LE(frames, 2);
        c.check(loader->library()->stats());
        EXPECT_LE(loader->library()->stats().largestInstance, Limits::NODES_PER_INSTANCE);
        // The lines are not cleared between these cases, so one unexpected line also fails the
        // cases after it. The message is evaluated only on failure, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

// A child that names one of the program's own symbols is one short line of the file, but it
// builds that whole symbol: the limits count what it builds. The level-select screen is the
// program's largest drawing (about 2.6 MB an instance).
TEST_F(HostileLibraryTest, ChildrenNamingTheProgramsOwnSymbolsCountAsWhatTheyBuild) {
    // Defined by the program, not by the generated files, so these loads need the shared space,
    // where the name can be resolved.
    const std::string SELECT = "velmora.modules.select.res.Select";
    // `count` children on each of `frames` frames (new children each frame).
    auto screens = [&](const std::string& name, int count, int frames) {
        // The symbol is also named as the library's root, which is what makes loader->content() an
        // instance of it further down.
        const std::string children = repeat(count, [&](int) { return "<child symbol=\"" + SELECT + "\"/>"; });
        return lib("<symbol name=\"" + name + "\">" +
                       repeat(frames, [&](int) { return "<frame>" + children + "</frame>"; }) + "</symbol>",
                   " root=\"" + name + "\"");
    };
    struct Case {
        const char* what;
        std::string name;
        int children, frames;
        std::string refusal; // empty: the file loads
    };
    const std::string DRAWS_MORE = "an instance draws more shape numbers than the limit of 262144";
    const std::string MAKES_MORE = "an instance makes more display objects than the limit of 10000";
    // 9999 child elements would pass the limit of 10000 if each counted as one object, so that
    // case fails only when the contents of the screens are counted. Its 3333 children a frame also
    // stay below the limit of 4096 for one frame.
    const std::vector<Case> cases = {
        {"four screens stay within the limits", "h.four", 4, 1, ""},
        {"forty screens draw more than an instance may", "h.forty", 40, 1, DRAWS_MORE},
        {"999 screens in a 51 KB file", "h.many", 999, 1, MAKES_MORE},
        {"9999 screens over three frames in a 510 KB file", "h.most", 3333, 3, MAKES_MORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        auto loader = Loader::create();
        const std::string path = write(c.name + ".xml", screens(c.name, c.children, c.frames));
        EXPECT_EQ(load(loader, path), 1);
        if (c.refusal.empty()) {
            ASSERT_EQ(loader->state(), Loader::State::Complete) << loader->errorText();
            const LibraryFile::Stats& stats = loader->library()->stats();
            // Each screen is dozens of display objects and tens of thousands of drawing numbers.
            EXPECT_GT(stats.largestInstance, 1u + 4 * 20);
            // Lower bounds only, so that the screen's art can change a little; a count that took
            // each child as a single object or ignored its drawing would fall far short.
            EXPECT_GT(stats.mostInstanceDrawing, 4u * 20000);
            EXPECT_LE(stats.mostInstanceDrawing, Limits::DRAWING_PER_INSTANCE);
            auto content = std::dynamic_pointer_cast<DisplayObjectContainer>(loader->content());
            ASSERT_TRUE(content);
            // Children on later frames are created along with the instance, so the expected number
            // is the product of both; for the one file that loads it is 4 * 1.
            EXPECT_EQ(content->numChildren(), c.children * c.frames);
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(loader->state(), Loader::State::Failed);
            EXPECT_NE(loader->errorText().find(c.refusal), std::string::npos) << loader->errorText();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_FALSE(space->has(c.name)) << "nothing of a refused file is added";
        }
    }
    expectBuiltInsStillWork();
}

// Offers three names that are taken and one that is new. A clash does not refuse the file: it
// loads, the taken names are skipped with a line each, and the new one is added.
TEST_F(HostileLibraryTest, ALibraryCannotReplaceWhatTheProgramHas) {
    const std::string path =
        write("clash.xml",
              lib("<symbol name=\"" + PROFILE + "\">" + BOX + "</symbol>"
                  "<symbol name=\"" + std::string(MovieClip::PLAIN_CLASS) + "\">" + BOX + "</symbol>"
                  "<sound name=\"" + SOUND + "\" duration=\"5000\"/>"
                  "<symbol name=\"portal.Services\"><child symbol=\"" + PROFILE + "\" name=\"own\"/></symbol>",
                  " root=\"portal.Services\""));
    auto loader = Loader::create();
    load(loader, path);
    ASSERT_EQ(loader->state(), Loader::State::Complete) << loader->errorText();
    EXPECT_TRUE(space->has("portal.Services")) << "a new name is added";
    // One line for each name it could not take, naming it.
    ASSERT_EQ(lines.size(), 3u);
    // The lines follow the order of the definitions in the file, so each index belongs to one
    // name.
    EXPECT_NE(lines[0].find("'" + PROFILE + "'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(std::string("'") + MovieClip::PLAIN_CLASS + "'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("'" + SOUND + "'"), std::string::npos) << lines[2];
    for (const auto& line : lines) EXPECT_NE(line.find(path), std::string::npos) << line;
    expectBuiltInsStillWork();
    // Inside the file, its own name still means its own symbol.
    auto services = space->createAs<MovieClip>("portal.Services");
    ASSERT_TRUE(services);
    // The child was declared with the symbol name of the built-in profile screen, but inside the
    // file that name means the file's own box. The box has no children, whereas the profile screen
    // has several, so the count tells them apart.
    auto inner = services->child<MovieClip>("own");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->numChildren(), 0) << "the file's box, not the profile screen";
}

TEST_F(HostileLibraryTest, AFileThatClashesEverywhereSaysAFewNamesAndCountsTheRest) {
    // A space of its own keeps the first load free of clashes and the names h.s0 to h.s49 out of
    // the shared space, where the test of refused files expects h.s0 to be absent.
    auto into = std::make_shared<ClassSpace>();
    const std::string path = write("fifty.xml", sounds(50, 1));
    auto first = Loader::create();
    load(first, path, into);
    ASSERT_EQ(first->state(), Loader::State::Complete) << first->errorText();
    ASSERT_TRUE(lines.empty()) << lines.front();

    // A new loader reads the same path again, so all fifty names are now taken; the load still
    // completes.
    auto again = Loader::create();
    load(again, path, into);
    ASSERT_EQ(again->state(), Loader::State::Complete) << again->errorText();
    // Ten names get a line each and one more line counts the rest: 50 - 10 = 40.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_NE(lines[0].find("'h.s0'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[10].find("skipped 40 more names"), std::string::npos) << lines[10];
}

} // namespace
