/*
 * Checks the profiler card against a small tree of timings built by hand. ProfileTree links the
 * nodes, the fixture puts its root into g_ProfilerRootNode, and the card then shows the children
 * of one current node at a time, with keys that move down and up. The global root is shared state,
 * so it is saved before and restored after each test. The last test covers the conversion of ticks
 * and the colour limits on their own.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/debug/debug_text.h"
#include "engine/debug/profiler_card.h"
#include "engine/debug/debug_text.h"
#include "support/debug_lines.h"

namespace Zorv {
namespace {

using Texts = std::vector<std::u16string>;

// Turns milliseconds into counter ticks, the unit of the nodes. Multiplying before dividing keeps
// the result exact to the tick even when the frequency is not a multiple of 1000.
int64_t Ms(int64_t ms) { return ms * GetProfilerCounterFrequency() / 1000; }

// A tree built by hand, as a profiling facility would keep it.
class ProfileTree {
public:
    // Appends the node as the last child of its parent, so children keep the order of the calls; a
    // null parent makes a root. The returned pointer stays valid for the life of the tree.
    ProfilerNode* Add(ProfilerNode* parent, const Char* name, int64_t ms, int calls, int64_t worstMs = 0,
                      int worstCalls = 0) {
        nodes.emplace_back();
        ProfilerNode* node = &nodes.back();
        node->name = name;
        node->totalTime = Ms(ms);
        node->callCount = calls;
        node->worstTime = Ms(worstMs);
        node->worstTimeCallCount = worstCalls;
        node->parent = parent;
        if (parent != nullptr) {
            // Follows the address of the link and not the node, so an empty list of children needs
            // no case of its own.
            ProfilerNode** link = &parent->firstChild;
            while (*link != nullptr) link = &(*link)->nextSibling;
            *link = node;
        }
        return node;
    }
    // A deque does not move its elements when it grows at the end; with a vector the links between
    // the nodes would break.
    std::deque<ProfilerNode> nodes;
};

class ProfilerCardTest : public testing::Test {
protected:
    void SetUp() override {
        root = tree.Add(nullptr, u"Root", 100, 1);
        // The count is set by hand, as the heading shows it: Root, Render, Meshes, Update and
        // Sound.
        root->nodeCount = 5;
        render = tree.Add(root, u"Render", 60, 2, 9, 3);
        tree.Add(render, u"Meshes", 30, 1);
        update = tree.Add(root, u"Update", 30, 4, 12, 1);
        tree.Add(root, u"Sound", 20, 0, 1, 1);
        saved = g_ProfilerRootNode;
        g_ProfilerRootNode = root;
    }
    void TearDown() override { g_ProfilerRootNode = saved; }

    // Kind 0 is a character event; the other kind tried in the tests has no effect on the card.
    bool Key(Char c, int kind = 0) { return card.OnKeyboardEvent({kind, c}); }

    ProfileTree tree;
    ProfilerNode* root = nullptr;
    ProfilerNode* render = nullptr;
    ProfilerNode* update = nullptr;
    ProfilerNode* saved = nullptr;
    ProfilerCard card;
};

TEST_F(ProfilerCardTest, ShowsOneLevelWithSharesColoursAndWorstTimes) {
    EXPECT_FALSE(card.IsVisible());
    EXPECT_EQ(std::u16string(card.GetName()), u"ProfilerCard");
    card.Show();
    // A card without a current node starts at the global root when it is shown.
    EXPECT_EQ(card.GetCurrentNode(), root);
    DebugTextRender::StringInfoVector lines;
    card.BuildLines(lines);
    card.Paint();
    const Texts texts = Testing::LineTexts(lines);
    // "5    nodes" has 10 characters and 34 spaces follow, 44 in all. A row's prefix, space and
    // 40-column name also make 44, so the columns meet.
    const std::u16string header = u"5    nodes" + std::u16string(34, u' ');
    const auto row = [](const std::u16string& prefix, const std::u16string& name, const char* rest) {
        std::u16string line = prefix + u" " + name + std::u16string(40 - name.size(), u' ') + u" ";
        return line + StringConvert::FromUtf8(rest);
    };
    // Meshes is missing because only direct children are listed. A key stands before Render alone,
    // the one child with children of its own. The worst times are sorted from longest to shortest,
    // unlike the rows above them.
    const Texts expected = {
        header + u" time(ms) time(%)  callCount",
        u"",
        row(u"[a]", u"Render", "60       60       2.0     "),
        row(u"   ", u"Update", "30       30       4.0     "),
        row(u"   ", u"Sound", "20       20       0.0     "),
        u"",
        u"Worst Times",
        u"",
        u"12    ms   1 call(s) [Update]",
        u"9     ms   3 call(s) [Render]",
        u"1     ms   1 call(s) [Sound]",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(lines[0].textColor, DebugColors::Ivory());
    EXPECT_EQ(lines[2].textColor, DebugColors::Red());     // 60 %
    EXPECT_EQ(lines[3].textColor, DebugColors::Yellow());  // 30 %
    EXPECT_EQ(lines[4].textColor, DebugColors::White());   // exactly 20 %
}

TEST_F(ProfilerCardTest, KeysWalkDownAndUpTheTree) {
    card.Show();
    // OnKeyboardEvent returns true for keys without effect too, so the result does not tell
    // whether the node changed.
    EXPECT_TRUE(Key(u','));  // at the root: nothing
    EXPECT_EQ(card.GetCurrentNode(), root);
    EXPECT_TRUE(Key(u'b'));  // a leaf: nothing
    EXPECT_EQ(card.GetCurrentNode(), root);
    EXPECT_TRUE(Key(u'z'));  // no such child
    EXPECT_TRUE(Key(u'a', 1));  // not a character event
    EXPECT_EQ(card.GetCurrentNode(), root);
    EXPECT_TRUE(Key(u'a'));
    EXPECT_EQ(card.GetCurrentNode(), render);
    DebugTextRender::StringInfoVector lines;
    card.BuildLines(lines);
    // Below the root the heading names the current node and the key back, in place of the node
    // count.
    EXPECT_EQ(Testing::LineTexts(lines)[0], u"[<] Render" + std::u16string(34, u' ') + u" time(ms) time(%)  callCount");
    EXPECT_TRUE(Key(u','));
    EXPECT_EQ(card.GetCurrentNode(), root);
    // Hidden and shown again, the card keeps its place.
    card.SetCurrentNode(render);
    card.Show();
    EXPECT_EQ(card.GetCurrentNode(), render);
}

TEST_F(ProfilerCardTest, SixWorstTimesAtMostAndZeroTotals) {
    ProfilerNode* many = tree.Add(root, u"Many", 0, 1);
    // The six children get worst times of 0 to 5 ms and a total of 0.
    for (int i = 0; i < 6; ++i) tree.Add(many, u"Child", 0, 1, i, 1);
    card.SetCurrentNode(many);
    DebugTextRender::StringInfoVector lines;
    card.BuildLines(lines);
    Texts texts = Testing::LineTexts(lines);
    EXPECT_NE(texts.back(), u"...");
    // Two heading lines, six rows, three lines around "Worst Times" and six worst times.
    EXPECT_EQ(texts.size(), 2u + 6u + 3u + 6u);
    // A zero total makes every share 0 and every line white.
    for (int i = 2; i < 8; ++i) EXPECT_EQ(lines[i].textColor, DebugColors::White());
    tree.Add(many, u"Seventh", 0, 1);
    lines.Clear();
    card.BuildLines(lines);
    texts = Testing::LineTexts(lines);
    EXPECT_EQ(texts.back(), u"...");
    // The seventh child gets its own row, but the worst times stop at six and "..." takes one more
    // line.
    EXPECT_EQ(texts.size(), 2u + 7u + 3u + 6u + 1u);

    // Without a profile the card draws nothing.
    ProfilerCard empty;
    // A new card is needed as well, because the fixture's card already has a current node.
    // TearDown puts the former root back.
    g_ProfilerRootNode = nullptr;
    empty.Show();
    lines.Clear();
    empty.BuildLines(lines);
    empty.Paint();
    EXPECT_TRUE(lines.IsEmpty());
    EXPECT_TRUE(empty.OnKeyboardEvent({0, u'a'}));
}

TEST(ProfilerTimeTest, ConversionAndColours) {
    EXPECT_EQ(ProfilerTicksToMilliseconds(GetProfilerCounterFrequency() * 3), 3000);
    // One tick short of a millisecond gives 0: the conversion cuts off and does not round.
    EXPECT_EQ(ProfilerTicksToMilliseconds(GetProfilerCounterFrequency() / 1000 - 1), 0);
    // The limits belong to the lower colour: 0.2 is still white and 0.5 still yellow.
    EXPECT_EQ(GetProfilerTimeColor(0.2f), DebugColors::White());
    EXPECT_EQ(GetProfilerTimeColor(0.21f), DebugColors::Yellow());
    EXPECT_EQ(GetProfilerTimeColor(0.5f), DebugColors::Yellow());
    EXPECT_EQ(GetProfilerTimeColor(0.6f), DebugColors::Red());
}

}  // namespace
}  // namespace Zorv
