/*
 * Transfers the settings of a spawn point through one template for both reading and writing. The
 * spawn type goes first because it decides which keys follow.
 */
#include "game/entity/support/buffs/target_centric_effect_point_spawn_info.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kSpawnTypeNames[] = {u"CompletelyRandom", u"RandomFromUp"};
static_assert(sizeof(kSpawnTypeNames) / sizeof(kSpawnTypeNames[0]) ==
              TargetCentricEffectPointSpawnInfo::SpawnType::Count);
}  // namespace

const Char* TargetCentricEffectPointSpawnInfo::SpawnType::ToString(int value) {
    return ZV_ENUM_NAME(kSpawnTypeNames, value);
}
const EnumNames TargetCentricEffectPointSpawnInfo::SpawnType::kNames = {
    &TargetCentricEffectPointSpawnInfo::SpawnType::ToString, TargetCentricEffectPointSpawnInfo::SpawnType::Count,
    "TargetCentricEffectPointSpawnInfo::SpawnType"};

template <class Io>
void TargetCentricEffectPointSpawnInfo::Transfer(Io& io) {
    io.Enum(u"spawnType", spawnType, SpawnType::kNames);
    switch (spawnType) {
        case SpawnType::CompletelyRandom:
            io.Float(u"minRadius", minRadius);
            io.Float(u"maxRadius", maxRadius);
            break;
        case SpawnType::RandomFromUp:
            io.Float(u"minRadius", minRadius);
            io.Float(u"maxRadius", maxRadius);
            // CompletelyRandom skips this key, so on reading angleVariance keeps its earlier
            // value, 0 in a fresh object.
            TransferAngleInDegrees(io, u"angleVariance", angleVariance);
            break;
        default:
            // Invalid and Count land here too; by then only the type key has been transferred.
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// The template body is visible only in this source file, so both archive directions are
// instantiated here for the header's ReadContents and WriteContents to link against. Another Io
// type needs its own line.
template void TargetCentricEffectPointSpawnInfo::Transfer(ArchiveReader&);
template void TargetCentricEffectPointSpawnInfo::Transfer(ArchiveWriter&);

}  // namespace Zorv
