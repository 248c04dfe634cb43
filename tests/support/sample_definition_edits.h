// Edits of the sample definitions that more than one fixture makes. An edit replaces text of
// the sample file (see HeadlessGame::AddSampleDefinition), so one that drops a keyed block
// must name the whole block.
#pragma once

namespace Zorv::Testing {

// The sample capital ship's last mesh step, which waits for a starbase's upgrades, with its
// level requirements (the whole block goes, or the rest of the definition misreads).
inline constexpr const char* kStarBaseMeshCriteria =
    "criteriaType \"StarBaseUpgradeLevel\"\n\tlevelRequirements\n\t\tlevelRequirementCount 2\n"
    "\t\tlevelRequirement\n\t\t\tupgradePropertyType \"WeaponUpgradeLevel\"\n\t\t\tupgradeLevel 2\n"
    "\t\tlevelRequirement\n\t\t\tupgradePropertyType \"MaxHullPoints\"\n\t\t\tupgradeLevel 1";

}  // namespace Zorv::Testing
