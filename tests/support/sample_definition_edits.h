// Definition texts and edits of the sample definitions that more than one fixture uses. An
// edit replaces text of the sample file (see HeadlessGame::AddSampleDefinition), so one that
// drops a keyed block must name the whole block.
#pragma once

namespace Zorv::Testing {

// The keys of a buff that does nothing and is kept until it is removed (for
// HeadlessGame::AddDefinition).
inline constexpr const char* kQuietBuffKeys =
    "entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeNewBuffs\"\n"
    "buffStackingLimitType \"ForAllPlayers\"\nstackingLimit 0\n"
    "buffExclusivityForAIType \"NotExclusive\"\nisInterruptable FALSE\nisChannelling FALSE\n"
    "numInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\nnumEntityModifiers 0\n"
    "numEntityBoolModifiers 0\nnumFinishConditions 0\n";

}  // namespace Zorv::Testing
