/*
 * Supplies the level names, which also form part of archive keys, and the zero state of the
 * per-level numbers.
 */
#include "game/galaxy/pirate_raid_def.h"

#include "engine/debug/assert.h"

namespace Zorv {

const Char* GetRaidStrengthName(int level) {
    static const Char* const kNames[PirateRaidDef::kLevelCount] = {u"Weak", u"Moderate", u"Strong", u"Massive",
                                                                   u"Overwhelming"};
    if (level >= 0 && level < PirateRaidDef::kLevelCount) return kNames[level];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

PirateRaidDef::PirateRaidDef() {
    // FixedArray members have no initializers in the class, so their zeros are set here.
    for (int i = 0; i < kLevelCount; ++i) {
        raidStrengthThreshold[i] = 0.0f;
        fleetStrengthLevel[i] = 0.0f;
        raidCost[i] = 0;
    }
}

}  // namespace Zorv
