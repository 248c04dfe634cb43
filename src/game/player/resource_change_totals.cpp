/*
 * Sums resource changes per resource and context, and turns them into table text.
 * GetContextsWithGains picks the contexts worth showing, and FormatCell builds a cell from
 * GetValue and GetTotal, which check their indices before reading.
 */
#include <cmath>

#include "engine/debug/assert.h"
#include "game/player/player_economy.h"

namespace Zorv {

namespace {

// A bad index is reported and also answered with false, so the callers return 0 instead of reading
// outside the arrays.
bool IsIndexValid(int i, int size) {
    ZV_ASSERT_MSG(i >= 0, u"i >= 0");
    ZV_ASSERT_MSG(i < size, u"i < MAX_SIZE");
    return i >= 0 && i < size;
}

bool IsGainContext(int context) { return context >= 0 && context < ResourceChangeTotals::kFirstLossContext; }
bool IsLossContext(int context) {
    return context >= ResourceChangeTotals::kFirstLossContext && context <= ResourceChangeTotals::kLastLossContext;
}

}  // namespace

// The totals are added beside the context values, not recomputed from them, so both must already
// agree in each operand.
void ResourceChangeTotals::Add(const ResourceChangeTotals& other) {
    for (int r = 0; r < Resource::Count; ++r) {
        for (int c = 0; c < kContextCount; ++c) perContext[r][c] += other.perContext[r][c];
        totalGained[r] += other.totalGained[r];
        totalLost[r] += other.totalLost[r];
    }
}

float ResourceChangeTotals::GetValue(int resource, int context) const {
    if (!IsIndexValid(resource, Resource::Count) || !IsIndexValid(context, kContextCount)) return 0.0f;
    return perContext[resource][context];
}

float ResourceChangeTotals::GetTotal(int resource, bool gained) const {
    if (!IsIndexValid(resource, Resource::Count)) return 0.0f;
    return gained ? totalGained[resource] : totalLost[resource];
}

void ResourceChangeTotals::GetContextsWithGains(bool gained, ContextList& contexts) const {
    contexts.Clear();
    // The totals are magnitudes, so the kind of a context decides whether it gains or loses.
    for (int c = 0; c < kContextCount; ++c) {
        if (gained ? !IsGainContext(c) : !IsLossContext(c)) continue;
        bool any = false;
        // One resource above zero is enough to list the context; zero or negative amounts do not
        // count.
        for (int r = 0; r < Resource::Count; ++r) any |= perContext[r][c] > 0.0f;
        if (any) contexts.Add(c);
    }
}

void ResourceChangeTotals::FormatCell(FixedString<256>& cell, int resource, int context) const {
    const float v = GetValue(resource, context);
    // An index out of range also ends here, because GetValue answers it with 0.
    if (v == 0.0f) {
        cell = u"-";
        return;
    }
    const float t = GetTotal(resource, v > 0.0f);
    // A zero total gives a share of 0 instead of a division by zero. A value of 50 in a total of
    // 200 gives 0.25, shown as "50" padded to ten columns, then "(25%)".
    const float share = t != 0.0f ? v / t : 0.0f;
    FixedString<64> value;
    value.Format(u"%.0f", static_cast<double>(v));
    FixedString<64> percent;
    percent.Format(u"%.0f%%", static_cast<double>(share * 100.0f));
    cell.Format(u"%-10s (%s)", value.CStr(), percent.CStr());
}

}  // namespace Zorv
