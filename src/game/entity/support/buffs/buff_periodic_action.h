// A buff action that repeats one instant action at a fixed interval, without end or a given
// number of times.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/buffs/buff_level_float_table.h"

namespace Zorv {

class BuffPeriodicAction : public Archivable {
public:
    struct ActionCountType {
        enum Enum : int { Invalid = -1, Infinite = 0, Finite, Count };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    BuffPeriodicAction() = default;
    virtual ~BuffPeriodicAction() = default;
    BuffPeriodicAction(const BuffPeriodicAction&) = default;
    BuffPeriodicAction& operator=(const BuffPeriodicAction&) = default;

    // "actionCountType", "actionCount" unless the count is Infinite, "actionIntervalTime", then
    // the instant action's keys at the same level. Reading asserts that the instant action has
    // no delay and an AlwaysPerform, OnChance or OnCondition trigger.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"actionCountType", actionCountType, ActionCountType::kNames);
        if (actionCountType != ActionCountType::Infinite) io.Object(u"actionCount", actionCount);
        io.Object(u"actionIntervalTime", actionIntervalTime);
        TransferInPlace(io, instantAction);
    }

    // The timing the running buff follows, given how often it has performed the action so far
    // and the time since it started. The count at a level is the "actionCount" value truncated
    // toward zero. An action whose count type is not Infinite is finished once performed that
    // often; an action that is not finished is due once the time reaches the performances so far
    // times the interval. The buff performs a due action at most once per update and counts the
    // performance whether or not the instant action's trigger then lets it act, so a short
    // interval gives one performance per update and the count lags behind the time.
    int GetActionCount(int level) const;
    bool IsFinished(int level, int performedCount) const;
    bool IsDue(int level, int performedCount, float timeSinceStart) const;

    BuffInstantAction instantAction;
    ActionCountType::Enum actionCountType = ActionCountType::Infinite;
    BuffLevelFloatTable actionCount;
    BuffLevelFloatTable actionIntervalTime;  // seconds
};

// The performance counters a running buff keeps for the periodic actions of its definition,
// one per action in list order (a definition holds at most kMaxActions of them).
class BuffPeriodicActionCounters {
public:
    static constexpr int kMaxActions = 3;

    // One update of the buff: every action that is due is performed once through
    // perform(action) and counted, whatever the instant action's trigger then decided.
    template <class Perform>
    void Update(const DynamicVector<BuffPeriodicAction>& actions, int level, float timeSinceStart, Perform&& perform) {
        const int count = actions.Size() < kMaxActions ? actions.Size() : kMaxActions;
        for (int i = 0; i < count; ++i) {
            if (!actions[i].IsDue(level, counts[i], timeSinceStart)) continue;
            perform(actions[i]);
            ++counts[i];
        }
    }

    // The performances of action i so far; an index outside the counters is reported and reads 0.
    int GetCount(int index) const {
        const int count = counts[index];  // reports a bad index and reads a scratch element
        return counts.IsIndexValid(index) ? count : 0;
    }

    FixedArray<int, kMaxActions> counts;
};

}  // namespace Zorv
