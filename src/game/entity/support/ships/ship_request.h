// The records of ship production: one queued ship request, one player's rally point at a
// builder, a request the local player has sent but not yet seen executed, and the answer of
// the request checks.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/math/vector.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;

// The kinds production passes as numbers.
struct ShipKind {
    enum Enum : int { Titan = 0, CapitalShip = 1, Frigate = 2 };
};

// Why a ship request may not go ahead (0 when it may).
struct CanRequestShipStatus {
    enum Enum : int {
        Ok = 0,
        NoFrigateFactories,
        NoCapitalShipFactories,
        NoTitanFactories,
        ResearchNeeded,
        NotEnoughCredits,
        NotEnoughMetal,
        NotEnoughCrystal,
        NotEnoughShipSlots,
        NotEnoughCapitalShipSlots,
        AlreadyHasTitan,
        CanOnlyQueueOneTitan,
        NoPlayerOwner,
        Count
    };
    // The string identifier the info cards show; another value reports "false" and gives null.
    static const Char* ToStringId(int status);
};

// One queued ship: exactly one of the three names is set.
class ShipRequest final : public Archivable {
public:
    ShipRequest() = default;
    ShipRequest(const EntityDefName& titan, const EntityDefName& capitalShip, const EntityDefName& frigate,
                int playerIndex)
        : titanType(titan), capitalShipType(capitalShip), frigateType(frigate), requestingPlayerIndex(playerIndex) {}

    // With isTitan the titan name is tested, else without isCapitalShip the frigate name,
    // else the capital ship name.
    bool IsOfKind(bool isTitan, bool isCapitalShip) const;
    bool HasTypes(const EntityDefName& titan, const EntityDefName& capitalShip, const EntityDefName& frigate) const;
    // The kind read from the names in the order titan, capital ship, frigate; -1 without a name.
    int GetKind() const;
    // The name of the request's kind (the titan's, else the capital ship's, else the frigate's).
    const EntityDefName& GetTypeName() const;

    // "titanType", "capitalShipType", "frigateType", "requestingPlayerIndex",
    // "ConstructionPercentage".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The character sums of the names, the player index and the percentage's Fletcher-32.
    uint32_t GetCheckSum() const;

    EntityDefName titanType;
    EntityDefName capitalShipType;
    EntityDefName frigateType;
    int requestingPlayerIndex = -1;
    float ConstructionPercentage = 0.0f;
};

// Where one player's new ships from a builder go: the target, or the target plus an offset in
// galaxy axes.
class RallyPointInfo : public Archivable {
public:
    // No target, no offset.
    void Clear();

    // "useRallyOffset", "rallyTarget" (a nested reference, "entityID"), "rallyOffset".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    bool useRallyOffset = false;
    Entity* rallyTarget = nullptr;
    Vector3 rallyOffset;
};

// A request the local player has sent and whose command has not executed here yet; never
// saved.
struct FakeRequest {
    EntityDefName type;
    int playerIndex = -1;
    bool isAdd = true;
    bool isCapitalShipOrTitan = false;
};

}  // namespace Zorv
