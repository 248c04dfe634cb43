/*
 * Supplies the archive keys under which a style table's weights are read and written, and starts
 * those weights at zero.
 */
#include "game/ai/player_ai_shared_def.h"

#include "engine/debug/assert.h"

namespace Zorv {

const Char* PlayerAISpendingType::ToString(int value) {
    // The names must follow the order of the enum, which indexes them directly: value 4 gives
    // UpgradeResearch.
    static const Char* const kNames[Count] = {
        u"BuildShip",           u"BuildModuleTactical",        u"BuildModuleCivilian",     u"BuildModuleResearch",
        u"UpgradeResearch",     u"UpgradePlanetArtifactLevel", u"UpgradePlanetPopulation", u"UpgradePlanetInfastructure",
        u"UpgradePlanetSocial", u"UpgradePlanetIndustry",      u"MaxBountyBidCount",       u"UpgradeStarBase",
        u"BuildMines"};
    if (value >= 0 && value < Count) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

PlayerAISharedDef::StyleTable::StyleTable() {
    for (int i = 0; i < PlayerAISpendingType::Count; ++i) weights[i] = 0;
}

}  // namespace Zorv
