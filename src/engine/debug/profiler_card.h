// The profiler card: a window that shows one level of the profiler's node tree with times,
// shares of the parent's time and call counts, and the worst frames of the level; the
// keyboard walks down the tree by hot key and up with ','.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"
#include "engine/window/window.h"

namespace Zorv {

// One node of the profile tree as a profiling facility keeps it; times in counter ticks.
struct ProfilerNode {
    const Char* name = u"";
    int32_t nodeCount = 0;  // meaningful on the root: the number of nodes of the tree
    int64_t totalTime = 0;
    int32_t callCount = 0;
    int64_t worstTime = 0;
    int32_t worstTimeCallCount = 0;
    ProfilerNode* parent = nullptr;
    ProfilerNode* firstChild = nullptr;
    ProfilerNode* nextSibling = nullptr;
};

// The profiler's root node; null while no profile is kept.
extern ProfilerNode* g_ProfilerRootNode;

// Ticks of the performance counter per second, read once.
int64_t GetProfilerCounterFrequency();
// Milliseconds of a tick count: ticks x 1000 / frequency in 64-bit integers, then as 32 bits.
int32_t ProfilerTicksToMilliseconds(int64_t ticks);
// White up to a fifth of the parent's time, yellow up to half, red above.
Color GetProfilerTimeColor(float share);

class ProfilerCard : public Window {
public:
    // Named "ProfilerCard" and hidden.
    ProfilerCard();

    // Consumes every key: ',' goes up, a hot key enters that child when it has children.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // Draws the card over everything queued before it; nothing without a current node.
    void Paint(const Point& cursor) override;
    void Paint() { Paint(Point{}); }
    // The card's lines as Paint draws them.
    void BuildLines(DebugTextRender::StringInfoVector& lines);

    // Shows the card; a card without a current node starts at the root.
    void Show();
    ProfilerNode* GetCurrentNode() const { return currentNode; }
    void SetCurrentNode(ProfilerNode* node) { currentNode = node; }

private:
    ProfilerNode* currentNode = nullptr;
    DynamicVector<const ProfilerNode*> scratch;
};

}  // namespace Zorv
