// A player's summary of what its sensors know of every player: how many planets each owned
// when last seen and whether one of its wells has been seen, and the star system that holds
// most of the player's own ships. The computer player refreshes it at the start of each of
// its updates; it is stored in saved games.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"

namespace Zorv {

class Entity;
class Galaxy;

class PlayerSensorInfo final : public Archivable {
public:
    // "ownedPlanetCount", "isDiscovered".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"ownedPlanetCount", ownedPlanetCount);
        io.Bool(u"isDiscovered", isDiscovered);
    }

    // Planets last seen owned by that player.
    int ownedPlanetCount = 0;
    // A well owned by that player has been seen; never cleared.
    bool isDiscovered = false;
};

class AllPlayerSensorInfo : public Archivable {
public:
    explicit AllPlayerSensorInfo(Entity* ownerPlayer = nullptr) : owner(ownerPlayer) {}

    // "playerCount" (the array takes that size), that many "playerSensorInfo", then
    // "starWithMostShips" (an entity reference).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // Counts again, from the owner's records of every planet, the planets each player owned
    // when last seen and the owner's ships in each star system, and picks the star with the
    // most (the first of equal counts; none without ships).
    void Update(Galaxy& galaxy);
    // The planet counts, 1 per discovered player and the identifier of the star with most
    // ships.
    uint32_t ComputeCheckSum() const;

    // One record per player of the player system's list; records that exist keep their values.
    void SetPlayerCount(int count) { playerSensorInfo.resize(count > 0 ? static_cast<size_t>(count) : 0u); }
    int GetPlayerCount() const { return static_cast<int>(playerSensorInfo.size()); }
    // Marks the player of the index discovered; nothing outside the records.
    void SetDiscovered(int playerIndex);
    bool IsDiscovered(int playerIndex) const;

    Entity* GetOwner() const { return owner; }
    void SetOwner(Entity* ownerPlayer) { owner = ownerPlayer; }

    std::vector<PlayerSensorInfo> playerSensorInfo;
    Entity* starWithMostShips = nullptr;

private:
    Entity* owner = nullptr;
};

}  // namespace Zorv
