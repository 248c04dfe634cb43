#include "game/entity/support/spawn_ships.h"

#include "engine/datastructures/container_archive.h"
#include "game/entity/support/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kHyperspaceSpawnTypeNames[] = {
    u"FleetBeacon",           u"PirateRaid",           u"Mutinance",
    u"Outlaws",               u"MinorFactionAntiModuleRaid", u"MinorFactionAttackRaid",
    u"MinorFactionDefenseRaid", u"MinorFactionScoutRaid", u"MinorFactionSiegeRaid",
    u"FromFactories",
};
static_assert(sizeof(kHyperspaceSpawnTypeNames) / sizeof(kHyperspaceSpawnTypeNames[0]) == HyperspaceSpawnType::Count);
}  // namespace

const Char* HyperspaceSpawnType::ToString(int value) { return ZV_ENUM_NAME(kHyperspaceSpawnTypeNames, value); }
const EnumNames HyperspaceSpawnType::kNames = {&HyperspaceSpawnType::ToString, HyperspaceSpawnType::Count,
                                               "struct Zorv::HyperspaceSpawnType"};

template <class Io>
void SpawnShips::Transfer(Io& io) {
    // A required entry holds at least a 4-byte name length and two ints, a random one a name
    // length and an int.
    io.FixedList(u"requiredShipCount", requiredShips, kMaxRequiredShips, ElementEntry(u"requiredShip"), 12);
    io.FixedList(u"randomShipCount", randomShips, kMaxRandomShips, ElementEntry(u"randomShip"), 8);
}

template void SpawnShips::Transfer(ArchiveReader&);
template void SpawnShips::Transfer(ArchiveWriter&);

}  // namespace Zorv
