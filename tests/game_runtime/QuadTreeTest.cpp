/*
 * Checks where a quad tree keeps its items and which of them a query gives back. Each test inserts
 * boxes into a small tree, then looks at the answer of `retrieve` or, through `nodesHolding`, at
 * the nodes that hold an item. A box sinks until it covers a node whole or the depth limit stops
 * it, so one box may sit in several nodes. The expected places follow from the field size and the
 * depth limit given to the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "utils/QuadTree.hpp"

namespace {

struct Box {
    double x, y, width, height;
};
using BoxPtr = std::shared_ptr<Box>;
using Tree = velmora::QuadTree<BoxPtr>;

// Halving this field three times gives nodes of exactly 100 by 75; from depth 4 on the height no
// longer divides evenly.
const platform::Rectangle kField{0, 0, 800, 600};

BoxPtr box(double x, double y, double w, double h) { return std::make_shared<Box>(Box{x, y, w, h}); }

// Shared pointers compare by address, so two boxes with equal numbers still count as different
// items.
size_t countOf(const std::vector<BoxPtr>& list, const BoxPtr& b) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), b));
}

// Nodes of the tree that hold the item, as (depth, rect).
std::vector<const Tree*> nodesHolding(const Tree& tree, const BoxPtr& b) {
    std::vector<const Tree*> out;
    // The visitor takes each node by reference because its address is kept; the pointers are good
    // only while the tree and its nodes exist.
    Tree::preorder(tree, [&](const Tree& n) {
        if (countOf(n.items(), b)) out.push_back(&n);
    });
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Text after the last line break is not returned as a line, so a missing final break is
    // reported here instead of being lost silently.
    EXPECT_EQ(start, text.size()) << "every line ends with a line break";
    return out;
}

TEST(QuadTreeTest, EmptyTreeFindsNothingAndFirstInsertSplitsTheRoot) {
    Tree tree(kField, 3);
    EXPECT_TRUE(tree.retrieve({0, 0, 800, 600}).empty());
    EXPECT_TRUE(tree.retrieve({10, 10, 1, 1}).empty());
    tree.insert(box(100, 100, 10, 10));
    // The root splits on the very first item, without waiting for a number of items to build up,
    // and passes that item down.
    EXPECT_TRUE(tree.hasChildren());
    EXPECT_TRUE(tree.items().empty());
}

TEST(QuadTreeTest, SmallItemSinksToMaxDepthAndDumpsThirteenLines) {
    Tree tree(kField, 3);
    auto b = box(10, 10, 5, 5);
    tree.insert(b);
    const auto holders = nodesHolding(tree, b);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->depth(), 3);
    // Three halvings of 800 by 600 give 100 by 75, and the box from 10 to 15 fits inside the first
    // such leaf.
    EXPECT_EQ(holders[0]->rect(), (platform::Rectangle{0, 0, 100, 75}));

    // Only nodes on the way to the item split: the root plus four children on each of three levels
    // gives 1 + 3 * 4 = 13 lines. The number in a line counts the items of that node, not its
    // child nodes, which is why the root shows 0.
    const std::vector<std::string> expected = {
        "[QuadTreeNode> 0 child",
        "+---[QuadTreeNode> 0 child",
        "|    +---[QuadTreeNode> 0 child",
        "|    |    +---[QuadTreeNode> 1 child",
        "|    |    +---[QuadTreeNode> 0 child",
        "|    |    +---[QuadTreeNode> 0 child",
        "|    |    +---[QuadTreeNode> 0 child",
        "|    +---[QuadTreeNode> 0 child",
        "|    +---[QuadTreeNode> 0 child",
        "|    +---[QuadTreeNode> 0 child",
        "+---[QuadTreeNode> 0 child",
        "+---[QuadTreeNode> 0 child",
        "+---[QuadTreeNode> 0 child",
    };
    EXPECT_EQ(lines(tree.dump()), expected);
}

TEST(QuadTreeTest, ToStringCountsChildren) {
    // With depth limit 0 the root can't split, so both items stay in it and the count in its text
    // grows.
    Tree tree(kField, 0);
    EXPECT_EQ(tree.toString(), "[QuadTreeNode> 0 child");
    tree.insert(box(1, 1, 1, 1));
    EXPECT_EQ(tree.toString(), "[QuadTreeNode> 1 child");
    tree.insert(box(2, 2, 1, 1));
    EXPECT_EQ(tree.toString(), "[QuadTreeNode> 2 children");
}

TEST(QuadTreeTest, ItemAcrossMiddleLinesIsStoredInEveryPartAndReturnedPerCopy) {
    Tree tree(kField, 7);
    // The box spans 385 to 415 and 280 to 320, so each quarter of the field gets a part of 15 by
    // 20.
    auto soldier = box(385, 280, 30, 40); // crosses both middle lines of the root
    tree.insert(soldier);
    const auto holders = nodesHolding(tree, soldier);
    EXPECT_GE(holders.size(), 20u);
    // Deep nodes it covers whole keep it there; the rest reach the depth limit.
    for (const Tree* n : holders) EXPECT_GE(n->depth(), 6);

    const auto found = tree.retrieve({380, 270, 40, 60});
    EXPECT_GT(countOf(found, soldier), 1u);
    // The soldier is the only item, so the whole result consists of its copies; a caller that
    // needs distinct items must drop the repeats itself.
    EXPECT_EQ(found.size(), countOf(found, soldier));
}

TEST(QuadTreeTest, QueryInsideOneLeafReturnsTheWholeLeaf) {
    Tree tree(kField, 1);
    // At depth 1 the top-left leaf is 400 by 300 and takes in both boxes, although they lie far
    // apart.
    auto a = box(10, 10, 5, 5), far = box(350, 250, 5, 5);
    tree.insert(a);
    tree.insert(far);
    const auto found = tree.retrieve({20, 20, 2, 2}); // nowhere near `far`
    // Items are not tested against the query one by one, so callers get candidates, here in
    // insertion order, and must do the exact check themselves.
    EXPECT_EQ(found, (std::vector<BoxPtr>{a, far}));
}

TEST(QuadTreeTest, ItemCoveringAnInnerNodeStaysThereAndOnlyCoveringQueriesSeeIt) {
    Tree tree(kField, 3);
    auto big = box(0, 0, 400, 300);     // covers the top-left child exactly
    auto small = box(10, 10, 5, 5);
    tree.insert(big);
    tree.insert(small);
    const auto holders = nodesHolding(tree, big);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0], tree.topLeft());

    // The query touches the node holding `big` without covering it, so the search goes on to the
    // children and skips the node's own items.
    EXPECT_EQ(countOf(tree.retrieve({20, 20, 1, 1}), big), 0u);
    EXPECT_EQ(countOf(tree.retrieve({0, 0, 400, 300}), big), 1u);
    // A query may reach past the field on all sides and still counts as covering the nodes inside.
    EXPECT_EQ(countOf(tree.retrieve({-5, -5, 900, 700}), big), 1u);
    const auto all = tree.retrieve({0, 0, 800, 600});
    EXPECT_EQ(all.front(), big); // a covered node gives its own items before its children's
    EXPECT_EQ(countOf(all, small), 1u);
}

TEST(QuadTreeTest, ItemsOnLinesOrStripsOrOutsideAreNotStored) {
    // An odd-sized node leaves a one-pixel strip uncovered at its right and bottom. The root
    // still hands such an item to its right-hand child, which finds it in none of its parts.
    velmora::QuadTree<BoxPtr> odd({0, 0, 101, 101}, 2);
    // Halving 101 gives children of 50, which together reach only to 100; the box from 100.2 to
    // 100.7 lies in the strip left over.
    auto inStrip = box(100.2, 10, 0.5, 0.5);
    odd.insert(inStrip);
    EXPECT_TRUE(nodesHolding(odd, inStrip).empty());

    Tree tree(kField, 3);
    auto onLine = box(400, 100, 0, 10); // no width, exactly on the vertical middle line
    auto outside = box(900, 700, 10, 10);
    tree.insert(onLine);
    tree.insert(outside);
    EXPECT_TRUE(nodesHolding(tree, onLine).empty());
    EXPECT_TRUE(nodesHolding(tree, outside).empty());

    auto partly = box(-10, 100, 30, 10); // reaches into the field from the left
    tree.insert(partly);
    EXPECT_FALSE(nodesHolding(tree, partly).empty());
    // The part inside the field, from 0 to 20, lies in one leaf, so a single copy comes back.
    EXPECT_EQ(countOf(tree.retrieve({0, 100, 5, 5}), partly), 1u);
}

TEST(QuadTreeTest, ChildrenUseHalvedIntegerSizesOfTheBattleField) {
    Tree tree(kField, 7);
    tree.insert(box(1, 1, 1, 1));
    // Halves are cut down to whole numbers, as in 75 to 37, 37 to 18 and 9 to 4.
    const int widths[] = {800, 400, 200, 100, 50, 25, 12, 6};
    const int heights[] = {600, 300, 150, 75, 37, 18, 9, 4};
    const Tree* node = &tree;
    for (int depth = 0; depth <= 7; ++depth) {
        // The box at (1, 1) splits each top-left node down to depth 7, so the chain must not end
        // before that.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->rect().width, widths[depth]) << depth;
        EXPECT_EQ(node->rect().height, heights[depth]) << depth;
        node = node->topLeft();
    }
}

TEST(QuadTreeTest, ListsAreInsertedInOrderAndClearEmptiesTheTree) {
    Tree tree(kField, 0);
    auto a = box(1, 1, 1, 1), b = box(2, 2, 1, 1), c = box(3, 3, 1, 1);
    std::vector<std::vector<BoxPtr>> nested = {{a, b}, {c}};
    tree.insert(nested);
    // The nested lists are flattened in order, and the undivided root returns all three although
    // the query touches only the corner.
    EXPECT_EQ(tree.retrieve({0, 0, 1, 1}), (std::vector<BoxPtr>{a, b, c}));
    tree.clear();
    EXPECT_TRUE(tree.retrieve({0, 0, 800, 600}).empty());
    EXPECT_FALSE(tree.hasChildren());
}

TEST(QuadTreeTest, RebuiltTreeMatchesAFreshOneAndLetsGoOfOldItems) {
    Tree reused(kField, 7);
    auto old = box(300, 200, 30, 40);
    std::weak_ptr<Box> oldWeak = old;
    reused.insert(old);
    reused.insert(box(10, 10, 200, 5));
    // Once the test gives up its own pointer, just the tree's copies keep the box alive, so the
    // weak pointer shows whether `clear` released every one.
    old.reset();
    reused.clear();
    EXPECT_TRUE(oldWeak.expired());

    // The second box spans 399 to 403 and 299 to 303, so it crosses both middle lines and has to
    // be stored in all four quarters again after the clear.
    const std::vector<BoxPtr> next = {box(700, 500, 20, 30), box(399, 299, 4, 4)};
    reused.insert(next);
    Tree fresh(kField, 7);
    fresh.insert(next);
    EXPECT_EQ(reused.dump(), fresh.dump());
    // Both trees share the same pointers, so this compares identity, order and repeats.
    EXPECT_EQ(reused.retrieve({395, 295, 10, 10}), fresh.retrieve({395, 295, 10, 10}));
    EXPECT_EQ(reused.retrieve({0, 0, 800, 600}).size(), fresh.retrieve({0, 0, 800, 600}).size());
}

TEST(QuadTreeTest, PlainRectanglesWorkAsItems) {
    velmora::QuadTree<platform::Rectangle> tree(kField, 2);
    tree.insert(platform::Rectangle{10, 10, 5, 5});
    ASSERT_EQ(tree.retrieve({11, 11, 1, 1}).size(), 1u);
}

} // namespace
