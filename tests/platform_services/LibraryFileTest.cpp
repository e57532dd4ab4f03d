/*
 * Parses short library texts held in strings and checks what the parser refuses, what it records
 * and what instances and sounds it makes. A text goes through LibraryFile::parse, which gives null
 * and an error text or a file object. That object can then be asked for names and statistics, make
 * clips and sounds directly, or register its symbols in a ClassSpace that creates them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/sound/Sound.hpp"

using namespace platform;

namespace {
// attrs is joined straight onto the tag name, so it must begin with a space, as in "
// version=\"2\"".
std::string lib(const std::string& body, const std::string& attrs = "") {
    return "<library" + attrs + ">" + body + "</library>";
}
const std::string BOX = "<rect width=\"10\" height=\"10\" fill=\"#000000\"/>";
} // namespace

TEST(LibraryFileTest, MistakesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
        const char* reason; // a piece of the error text
    };
    // Each text is small so that one mistake decides the result. In the "needs 4" case, Q is given
    // two numbers out of four. In "contains itself" the loop runs through two symbols, a to b and
    // back to a, so looking for a direct self-reference would not find it.
    const std::vector<Case> cases = {
        {"not XML", "<library><symbol", "not XML"},
        {"another document", "<svg/>", "not a <library>"},
        {"future version", lib("", " version=\"2\""), "version"},
        {"unknown element", lib("<script>run()</script>"), "unknown element"},
        {"unknown shape", lib("<symbol name=\"a\"><star fill=\"#000000\"/></symbol>"), "unknown element"},
        {"unnamed symbol", lib("<symbol>" + BOX + "</symbol>"), "no name"},
        {"same name twice", lib("<symbol name=\"a\">" + BOX + "</symbol><sound name=\"a\"/>"), "used twice"},
        {"no paint", lib("<symbol name=\"a\"><rect width=\"1\" height=\"1\"/></symbol>"), "neither"},
        {"bad colour", lib("<symbol name=\"a\"><rect fill=\"red\"/></symbol>"), "not a colour"},
        {"bad number", lib("<symbol name=\"a\"><rect width=\"ten\" fill=\"#000000\"/></symbol>"), "not a number"},
        {"negative size", lib("<symbol name=\"a\"><rect width=\"-1\" fill=\"#000000\"/></symbol>"), "negative"},
        {"alpha over 1", lib("<symbol name=\"a\"><rect fill=\"#000000\" fillAlpha=\"2\"/></symbol>"), "alpha"},
        {"short polygon", lib("<symbol name=\"a\"><polygon points=\"0,0 1,1\" fill=\"#000000\"/></symbol>"), "three"},
        {"path without move", lib("<symbol name=\"a\"><path d=\"L 1 1\" line=\"#000000\"/></symbol>"), "begin with M"},
        {"numbers before a command", lib("<symbol name=\"a\"><path d=\"1 1\" line=\"#000000\"/></symbol>"), "command"},
        {"path short of numbers", lib("<symbol name=\"a\"><path d=\"M 0 0 Q 1 1\" line=\"#000000\"/></symbol>"), "needs 4"},
        {"child without symbol", lib("<symbol name=\"a\"><child name=\"x\"/></symbol>"), "no 'symbol'"},
        {"contains itself", lib("<symbol name=\"a\"><child symbol=\"b\"/></symbol><symbol name=\"b\"><child symbol=\"a\"/></symbol>"), "contains itself"},
        {"name for two things", lib("<symbol name=\"c\">" + BOX + "</symbol><symbol name=\"a\"><frame><child symbol=\"c\" name=\"x\"/></frame><frame><text name=\"x\"/></frame></symbol>"), "something else"},
        {"placed twice in a frame", lib("<symbol name=\"c\">" + BOX + "</symbol><symbol name=\"a\"><child symbol=\"c\" name=\"x\"/><child symbol=\"c\" name=\"x\"/></symbol>"), "placed twice"},
        {"content beside frames", lib("<symbol name=\"a\"><frame>" + BOX + "</frame>" + BOX + "</symbol>"), "keeps its content"},
        {"nested frames", lib("<symbol name=\"a\"><frame><frame/></frame></symbol>"), "nest"},
        {"root unknown", lib("<symbol name=\"a\">" + BOX + "</symbol>", " root=\"b\""), "root"},
        {"bad wave", lib("<sound name=\"s\"><tone wave=\"organ\"/></sound>"), "wave"},
        {"bad flag", lib("<symbol name=\"a\"><text visible=\"maybe\"/></symbol>"), "true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LibraryFile::parse(c.xml, &error), nullptr) << c.what;
        // Matching a fragment of the message shows that the text was refused for the intended
        // mistake and not for some other one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LibraryFileTest, NamesAreKeptInFileOrderAndTheRootIsRead) {
    std::string error;
    // The names are deliberately out of alphabetical order: a sorted list would begin with z.A,
    // while file order begins with z.B and puts the sound between the two symbols.
    auto file = LibraryFile::parse(lib("<symbol name=\"z.B\">" + BOX + "</symbol><sound name=\"z.S\"/>"
                                       "<symbol name=\"z.A\"><child symbol=\"z.B\" name=\"b\"/><child symbol=\"other.X\"/></symbol>",
                                       " version=\"1\" root=\"z.A\""),
                                   &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->names(), (std::vector<std::string>{"z.B", "z.S", "z.A"}));
    EXPECT_EQ(file->root(), "z.A");
    ClassSpace empty;
    // Parsing succeeds even though other.X is defined nowhere; such names are reported here
    // instead. z.B is not listed because the file itself defines it.
    EXPECT_EQ(file->unresolved(empty), std::vector<std::string>{"other.X"});
}

TEST(LibraryFileTest, AnInstanceOutlivesItsFileAndItsClassSpace) {
    std::shared_ptr<MovieClip> clip;
    {
        // t.A refers to t.B before t.B is defined, so references may point forward in the text.
        // Frame 2 leaves out the child "b", which is what the visibility checks below rely on.
        auto file = LibraryFile::parse(lib("<symbol name=\"t.A\"><frame>" + BOX + "<child symbol=\"t.B\" name=\"b\"/></frame>"
                                           "<frame>" + BOX + "</frame></symbol><symbol name=\"t.B\">" + BOX + "</symbol>"));
        ASSERT_TRUE(file);
        ClassSpace space;
        file->registerInto(space, nullptr);
        // Both file and space end with this block, leaving clip as the one thing the test still
        // holds.
        clip = space.createAs<MovieClip>("t.A");
    }
    ASSERT_TRUE(clip);
    clip->gotoAndStop(2); // frame setups still reach their definitions
    EXPECT_FALSE(clip->getChildByName("b")->visible());
    clip->gotoAndStop(1);
    EXPECT_TRUE(clip->getChildByName("b")->visible());
}

TEST(LibraryFileTest, ChildrenKeepTheOrderInWhichTheyFirstAppear) {
    // Frame 2 lists "front" ahead of "back", but "back" was already met in frame 1. First
    // appearance over all frames therefore gives back, front, not the order within frame 2.
    auto file = LibraryFile::parse(lib("<symbol name=\"o.C\">" + BOX + "</symbol><symbol name=\"o.A\">"
                                       "<frame><child symbol=\"o.C\" name=\"back\"/></frame>"
                                       "<frame><child symbol=\"o.C\" name=\"front\"/><child symbol=\"o.C\" name=\"back\"/></frame>"
                                       "</symbol>"));
    ASSERT_TRUE(file);
    auto clip = file->instantiate("o.A", nullptr);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(0)->name(), "back");
    EXPECT_EQ(clip->getChildAt(1)->name(), "front");
    // The child exists from the start, yet stays hidden because the new clip stands on frame 1,
    // where "front" is not placed.
    EXPECT_FALSE(clip->getChildAt(1)->visible());
}

TEST(LibraryFileTest, ASoundIsSynthesisedOnceWhenFirstMade) {
    auto file = LibraryFile::parse(lib("<sound name=\"s.A\" duration=\"100\"><tone duration=\"100\"/></sound>"));
    ASSERT_TRUE(file);
    // A duration of 100 comes to 4410 samples, 44.1 for each unit of duration. The parser works
    // this out from the text, so the figure is known before makeSound is called.
    EXPECT_EQ(file->stats().samples, 4410u) << "counted before anything is synthesised";
    auto first = file->makeSound("s.A");
    auto second = file->makeSound("s.A");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "a new sound object each time";
    // Comparing the shared() results is what proves the reuse: two separately synthesised buffers
    // could hold equal samples but would not be the same object.
    EXPECT_EQ(first->shared(), second->shared()) << "over the same samples";
    EXPECT_EQ(first->pcm().samples.size(), 4410u);
    // An unknown name gives null, not an error or an empty sound.
    EXPECT_EQ(file->makeSound("s.Other"), nullptr);
}
