/*
 * Builds a small display tree with three objects named Start and checks how PathResolver turns a
 * dotted path into an object or an error text. The first segment is searched for in the shown part
 * of the tree, and each later one must name a child of the object before it. A segment such as
 * "harbor:2" goes to a registered callback instead. The tests compare pointers kept by the
 * fixture, and hide deepStart to move the search on to the next copy.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/PathResolver.hpp"

using namespace platform;

namespace {

// The order of calls to this helper sets the order of siblings, which decides the match the search
// meets first.
std::shared_ptr<Sprite> named(const std::string& name, DisplayObjectContainer& parent) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    parent.addChild(s);
    return s;
}

// stage
//   layer0 (hidden) > Start                  a hidden copy: never a candidate
//   layer1          > box > Start > menu     deeper, yet first in pre-order
//   layer2          > Start > menu > tab0, tab1
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Stage::create();
        auto layer0 = named("layer0", *stage);
        hiddenStart = named("Start", *layer0);
        // Only the layer is hidden, not the Start inside it, so the search has to skip the whole
        // subtree of a hidden object.
        layer0->setVisible(false);
        auto layer1 = named("layer1", *stage);
        auto box = named("box", *layer1);
        deepStart = named("Start", *box);
        auto layer2 = named("layer2", *stage);
        shallowStart = named("Start", *layer2);
        menu = named("menu", *shallowStart);
        tab0 = named("tab0", *menu);
        named("tab1", *menu);
        named("menu", *deepStart); // no tabs under the first Start found
    }
    // Runs after each test, also those that registered nothing, so removePrefix must accept a
    // prefix it does not hold.
    void TearDown() override { resolver.removePrefix("harbor"); }

    PathResolver resolver;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> hiddenStart, deepStart, shallowStart, menu, tab0;
};

TEST_F(PathResolverTest, FirstSegmentIsTheFirstShownMatchDepthFirstInDisplayOrder) {
    // Pre-order, children in index order: layer1's subtree comes before layer2, however deep.
    EXPECT_EQ(resolver.resolve(*stage, "Start").object, deepStart);
    EXPECT_EQ(PathResolver::findShown(*stage, "Start"), deepStart);
    deepStart->setVisible(false);
    EXPECT_EQ(resolver.resolve(*stage, "Start").object, shallowStart) << "hidden objects are not candidates";
}

TEST_F(PathResolverTest, LaterSegmentsAreNamedChildrenOfTheFirstMatchOnly) {
    auto r = resolver.resolve(*stage, "Start.menu.tab0");
    EXPECT_EQ(r.object, nullptr) << "the first Start's menu has no tab0; no fallback to another Start";
    // The error quotes the path walked so far and then the segment that failed.
    EXPECT_NE(r.error.find("'Start.menu' has no child named 'tab0'"), std::string::npos) << r.error;
    deepStart->setVisible(false);
    EXPECT_EQ(resolver.resolve(*stage, "Start.menu.tab0").object, tab0);
    EXPECT_EQ(resolver.resolve(*stage, "layer2.Start.menu").object, menu);
}

TEST_F(PathResolverTest, NamesThatMatchNothingSayWhere) {
    // layer0 exists but is hidden, and gets the same message as a name that is nowhere. An empty
    // path counts as one empty segment.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Pause", "no shown object is named 'Pause'"},
        {"layer0", "no shown object is named 'layer0'"},
        {"Start..menu", "empty segment"},
        {"", "empty segment"},
        {"tab0.x", "'tab0' has no child named 'x'"},
    };
    for (const auto& [path, message] : cases) {
        auto r = resolver.resolve(*stage, path);
        EXPECT_EQ(r.object, nullptr) << path;
        EXPECT_NE(r.error.find(message), std::string::npos) << path << ": " << r.error;
    }
}

TEST_F(PathResolverTest, PrefixesAskTheGame) {
    std::string asked;
    resolver.addPrefix("harbor", [&](const std::string& arg) -> std::shared_ptr<DisplayObject> {
        asked = arg;
        return arg == "2" ? shallowStart : nullptr;
    });
    // The callback gets "2" and returns shallowStart, and the walk goes on from there to menu and
    // tab0. A search for Start would have met deepStart first.
    EXPECT_EQ(resolver.resolve(*stage, "harbor:2.menu.tab0").object, tab0);
    EXPECT_EQ(asked, "2");
    auto missing = resolver.resolve(*stage, "harbor:9");
    EXPECT_EQ(missing.object, nullptr);
    EXPECT_NE(missing.error.find("harbor:9"), std::string::npos);
    // Without a resolver for its prefix a segment is just a name.
    auto plain = named("cell:1", *stage);
    EXPECT_EQ(resolver.resolve(*stage, "cell:1").object, plain);
}

} // namespace
