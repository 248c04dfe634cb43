/*
 * Condenses one player's orbit body records into planet counts per last seen owner and ship totals
 * per star. Update works from the owner's records, not from the planets' present owners, so the
 * result is only as current as those records. The ship totals live in the star records themselves,
 * while the planet counts and the chosen star are kept here, saved and summed into the checksum.
 */
#include "game/player/all_player_sensor_info.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

namespace {

// Gives null when the body, its orbit body interface or the player is missing, so callers test
// only the result. Otherwise it is the live record, and writes through it stay.
PlayerOrbitBodyInfo* RecordOf(Entity* orbitBody, const Entity* player) {
    IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

}  // namespace

void AllPlayerSensorInfo::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.List(u"playerCount", playerSensorInfo,
            [](auto& each, PlayerSensorInfo& info) { each.Object(u"playerSensorInfo", info); });
    starWithMostShips = nullptr;
    ArchivableEntityPtr reference(u"starWithMostShips", &starWithMostShips);
    reference.ReadContents(archive);
}

void AllPlayerSensorInfo::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.List(u"playerCount", playerSensorInfo,
            [](auto& each, PlayerSensorInfo& info) { each.Object(u"playerSensorInfo", info); });
    // The reference is given the address of a const Entity pointer, which the member's own address
    // does not convert to, hence the local.
    const Entity* star = starWithMostShips;
    ArchivableEntityPtr reference(u"starWithMostShips", &star);
    reference.WriteContents(archive);
}

void AllPlayerSensorInfo::Update(Galaxy& galaxy) {
    for (PlayerSensorInfo& info : playerSensorInfo) info.ownedPlanetCount = 0;
    const Galaxy::EntityList& stars = galaxy.GetEntityListOfType(EntityType::Star);
    for (Entity* star : stars) {
        // The totals are zeroed before the planet loop adds to them; otherwise they would grow
        // with every update.
        if (PlayerOrbitBodyInfo* record = RecordOf(star, owner)) record->starShipCount = 0;
    }
    for (Entity* planet : galaxy.GetEntityListOfType(EntityType::Planet)) {
        const PlayerOrbitBodyInfo* record = RecordOf(planet, owner);
        if (record == nullptr) continue;
        const int seenOwner = record->lastDetectedPlayerOwnerIndex;
        // -1 means no owner is known: the planet counts for nobody, but its ships are still added
        // below.
        if (seenOwner != -1) {
            const bool valid = seenOwner >= 0 && seenOwner < static_cast<int>(playerSensorInfo.size());
            ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
            if (valid) ++playerSensorInfo[static_cast<size_t>(seenOwner)].ownedPlanetCount;
        }
        IChild* child = planet->GetIChildPtr();
        Entity* star = child != nullptr ? child->GetStar() : nullptr;
        ZV_ASSERT_MSG(star != nullptr, u"star != 0");
        if (PlayerOrbitBodyInfo* starRecord = RecordOf(star, owner)) {
            // Planets holding 3 and 2 of the owner's ships give their star 5. With no star found,
            // RecordOf returns null and the ships are left out.
            starRecord->starShipCount += record->ownedCapitalShipsAndFrigates.Size();
        }
    }
    starWithMostShips = nullptr;
    int most = 0;
    for (Entity* star : stars) {
        const PlayerOrbitBodyInfo* record = RecordOf(star, owner);
        // Starting from 0 with a strict comparison, totals of 4, 7 and 7 pick the second star, and
        // all zeros leave null.
        if (record != nullptr && record->starShipCount > most) {
            most = record->starShipCount;
            starWithMostShips = star;
        }
    }
}

void AllPlayerSensorInfo::SetDiscovered(int playerIndex) {
    if (playerIndex >= 0 && playerIndex < static_cast<int>(playerSensorInfo.size())) {
        playerSensorInfo[static_cast<size_t>(playerIndex)].isDiscovered = true;
    }
}

bool AllPlayerSensorInfo::IsDiscovered(int playerIndex) const {
    return playerIndex >= 0 && playerIndex < static_cast<int>(playerSensorInfo.size()) &&
           playerSensorInfo[static_cast<size_t>(playerIndex)].isDiscovered;
}

uint32_t AllPlayerSensorInfo::ComputeCheckSum() const {
    uint32_t sum = 0;
    for (const PlayerSensorInfo& info : playerSensorInfo) {
        // Counts of 3 and 2, one discovered player and star identifier 40 give 3 + 2 + 1 + 40 =
        // 46.
        sum += static_cast<uint32_t>(info.ownedPlanetCount);
        if (info.isDiscovered) sum += 1u;
    }
    if (starWithMostShips != nullptr) sum += static_cast<uint32_t>(starWithMostShips->GetEntityID());
    return sum;
}

}  // namespace Zorv
