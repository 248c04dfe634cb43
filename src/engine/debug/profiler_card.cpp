/*
 * Shows one level of a profile tree as a text table and lets the user walk the tree by keyboard.
 * The current node is the state that ties this together: showing the card starts it at the root, a
 * row's character moves it to that child, a comma moves it back to the parent, and painting builds
 * the lines from it. Times stay in clock ticks in the nodes and become milliseconds only as lines
 * are built.
 */
#include "engine/debug/profiler_card.h"

#include <algorithm>
#include <chrono>

#include "engine/debug/debug_menu.h"
#include "engine/debug/debug_text.h"
#include "engine/window/window_painter.h"

namespace Zorv {

ProfilerNode* g_ProfilerRootNode = nullptr;

int64_t GetProfilerCounterFrequency() {
    static const int64_t frequency = [] {
        using Period = std::chrono::steady_clock::period;
        // The period is the length of a tick in seconds, as a fraction: 1/1000000000 gives
        // 1000000000 ticks per second.
        return static_cast<int64_t>(Period::den / Period::num);
    }();
    return frequency;
}

int32_t ProfilerTicksToMilliseconds(int64_t ticks) {
    const int64_t frequency = GetProfilerCounterFrequency();
    if (frequency <= 0) return 0;
    // Multiplying first keeps the precision: at 1000000000 ticks per second, 2500000 ticks give 2,
    // where dividing first would give 0.
    return static_cast<int32_t>(ticks * 1000 / frequency);
}

Color GetProfilerTimeColor(float share) {
    if (share <= 0.2f) return DebugColors::White();
    if (share <= 0.5f) return DebugColors::Yellow();
    return DebugColors::Red();
}

ProfilerCard::ProfilerCard() : Window(u"ProfilerCard") { SetVisible(false); }

void ProfilerCard::Show() {
    // Only a card without a node starts at the root; showing it again returns to the node last
    // viewed.
    if (currentNode == nullptr) currentNode = g_ProfilerRootNode;
    SetVisible(true);
}

bool ProfilerCard::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind != 0 || currentNode == nullptr) return true;
    if (event.character == u',') {
        if (currentNode->parent != nullptr) currentNode = currentNode->parent;
        return true;
    }
    const FixedVector<Char, 100> keys = GetHotKeyCharacters();
    for (int k = 0; k < keys.Size(); ++k) {
        if (keys[k] != event.character) continue;
        // The character's position in the key list is the child's row, as in BuildLines: 'c' is 2,
        // so two steps from the first child reach the third. A child without children is not
        // entered.
        ProfilerNode* child = currentNode->firstChild;
        for (int i = 0; i < k && child != nullptr; ++i) child = child->nextSibling;
        if (child != nullptr && child->firstChild != nullptr) currentNode = child;
        break;
    }
    return true;
}

void ProfilerCard::Paint(const Point&) {
    // Without a profile there is nothing to show.
    if (currentNode == nullptr) return;
    // What the window painter queued so far is drawn first, so that the card lies over it.
    if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
    DebugTextRender::StringInfoVector lines;
    BuildLines(lines);
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 10, 10, 0, false, u' ');
}

void ProfilerCard::BuildLines(DebugTextRender::StringInfoVector& lines) {
    if (currentNode == nullptr) return;
    FixedString<256> header;
    if (currentNode == g_ProfilerRootNode) {
        header.Format(u"%-4d nodes%-34s", currentNode->nodeCount, u"");
    } else {
        header.Format(u"[%c] %-40s", static_cast<int>(u'<'), currentNode->name != nullptr ? currentNode->name : u"");
    }
    AddTextLineInColor(lines, DebugColors::Ivory(), u"%s %-8s %-8s %-8s", header.CStr(), u"time(ms)", u"time(%)",
                       u"callCount");
    AddTextLine(lines, u"");

    const int32_t parentMs = ProfilerTicksToMilliseconds(currentNode->totalTime);
    int k = 0;
    for (const ProfilerNode* child = currentNode->firstChild; child != nullptr; child = child->nextSibling, ++k) {
        const int32_t ms = ProfilerTicksToMilliseconds(child->totalTime);
        // Both times are already cut to whole milliseconds, so 1 of 3 gives 33%. A parent under
        // one millisecond counts as 0, and the test then gives a share of 0 instead of dividing by
        // it.
        const float share = parentMs != 0 ? static_cast<float>(static_cast<uint32_t>(ms)) /
                                                static_cast<float>(static_cast<uint32_t>(parentMs))
                                          : 0.0f;
        // The callCount column is relative to the parent: 30 calls within 20 calls of the parent
        // print as 1.5.
        const float callsPerParentCall = currentNode->callCount > 0 ? static_cast<float>(child->callCount) /
                                                                          static_cast<float>(currentNode->callCount)
                                                                    : 0.0f;
        // k counts childless rows too, so labels can skip characters: if only the first and third
        // children can be opened, they are [a] and [c].
        FixedString<16> prefix;
        if (child->firstChild != nullptr) {
            prefix.Format(u"[%c]", static_cast<int>(GetHotKeyCharacter(k)));
        } else {
            prefix = u"   ";
        }
        AddTextLineInColor(lines, GetProfilerTimeColor(share), u"%s %-40s %-8d %-8.0f %-8.1f", prefix.CStr(),
                           child->name != nullptr ? child->name : u"", ms, static_cast<double>(share * 100.0f),
                           static_cast<double>(callsPerParentCall));
    }

    // Pointers are sorted here rather than the tree, whose sibling order the row labels depend on.
    // The stable sort keeps equal times in that order.
    scratch.Clear();
    for (const ProfilerNode* child = currentNode->firstChild; child != nullptr; child = child->nextSibling) {
        scratch.Add(child);
    }
    std::stable_sort(scratch.Begin(), scratch.End(),
                     [](const ProfilerNode* a, const ProfilerNode* b) { return a->worstTime > b->worstTime; });
    AddTextLine(lines, u"");
    AddTextLine(lines, u"Worst Times");
    AddTextLine(lines, u"");
    for (int i = 0; i < scratch.Size() && i < 6; ++i) {
        const ProfilerNode* node = scratch[i];
        AddTextLine(lines, u"%-6dms %3d call(s) [%s]", ProfilerTicksToMilliseconds(node->worstTime),
                    node->worstTimeCallCount, node->name != nullptr ? node->name : u"");
    }
    if (scratch.Size() > 6) AddTextLine(lines, u"...");
}

}  // namespace Zorv
