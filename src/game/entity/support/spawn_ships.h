// A fleet described by fleet points: ship types that must appear with a count range and ship
// types drawn at random by weight. Buff actions, pirate raids, research and planets hold them.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;
class Galaxy;
class RandomStream;
struct Vector3;

// The fleet points one ship of the type uses: the "slotCount" of its frigate, capital-ship or
// titan definition; 1 for a type without a dummy entity in the registry, and 1 after the
// report "false" for a type that is none of the three.
float GetFleetPointCost(const EntityDefName& type);

// A ship type and how many of it a spawn creates.
struct SpawnShipTypeCount {
    EntityDefName type;
    int count = 0;
};
using SpawnShipTypeCounts = FixedVector<SpawnShipTypeCount, 50>;

// What a spawn needs of the ship builders and the orbit system: creating a ship for a player
// in the galaxy or at a builder, and launching a group in formation through hyperspace to an
// orbit body from an offset. Unless another is installed (tests), the ship builders create
// the ships and the orbit system of the orbit body's galaxy launches them.
class ISpawnShipsServices {
public:
    virtual Entity* CreateShip(Galaxy& galaxy, const EntityDefName& type, int playerIndex, int minorFactionIndex,
                               bool isOutlaw) = 0;
    virtual Entity* CreateShipAtBuilder(Entity* builder, const EntityDefName& type, int playerIndex,
                                        int minorFactionIndex) = 0;
    virtual void LaunchShipsInFormation(const std::vector<Entity*>& ships, Entity* orbitBody, const Vector3& offset) = 0;

protected:
    ~ISpawnShipsServices() = default;
};
ISpawnShipsServices* GetSpawnShipsServices();
void SetSpawnShipsServices(ISpawnShipsServices* services);

// How spawned ships arrive; kept by each ship's hyperspace part.
struct HyperspaceSpawnType {
    enum Enum : int {
        Invalid = -1,
        FleetBeacon = 0,
        PirateRaid,
        Mutinance,
        Outlaws,
        MinorFactionAntiModuleRaid,
        MinorFactionAttackRaid,
        MinorFactionDefenseRaid,
        MinorFactionScoutRaid,
        MinorFactionSiegeRaid,
        FromFactories,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class SpawnShipsRequiredEntity : public Archivable {
public:
    SpawnShipsRequiredEntity() = default;
    virtual ~SpawnShipsRequiredEntity() = default;
    SpawnShipsRequiredEntity(const SpawnShipsRequiredEntity&) = default;
    SpawnShipsRequiredEntity& operator=(const SpawnShipsRequiredEntity&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"type", type);
        io.Int(u"minCount", minCount);
        io.Int(u"maxCount", maxCount);
    }

    EntityDefName type;
    int minCount = 0;
    int maxCount = 0;
};

class SpawnShipsRandomEntity : public Archivable {
public:
    SpawnShipsRandomEntity() = default;
    virtual ~SpawnShipsRandomEntity() = default;
    SpawnShipsRandomEntity(const SpawnShipsRandomEntity&) = default;
    SpawnShipsRandomEntity& operator=(const SpawnShipsRandomEntity&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"type", type);
        io.Int(u"weight", weight);
    }

    EntityDefName type;
    int weight = 0;
};

class SpawnShips : public Archivable {
public:
    static constexpr int kMaxRequiredShips = 7;
    static constexpr int kMaxRandomShips = 6;

    SpawnShips() = default;
    virtual ~SpawnShips() = default;
    SpawnShips(const SpawnShips&) = default;
    SpawnShips& operator=(const SpawnShips&) = default;

    // "requiredShipCount" and its "requiredShip" objects (at most 7 kept), then
    // "randomShipCount" and its "randomShip" objects (at most 6 kept); an over-long list is
    // reported and its excess read past.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Draws the fleet's points in the range (scaled), then the required ships' counts (one
    // draw per entry, each ship while its cost fits), then random ships by weight (one draw
    // per attempted pick, at most the whole points left, stopping at the first that does not
    // fit). Ships of a type already counted add to its entry.
    void ChooseShips(SpawnShipTypeCounts& out, RandomStream& random, float minPoints, float maxPoints,
                     float pointsScalar) const;

    // Creates the chosen ships for the player (-1: the rebels) at the orbit body and, unless
    // they come from factories, sends them there through hyperspace from arrivalDelayTime x the
    // race's hyperspace speed away in the horizontal plane. Normal players' fleet beacons, raids,
    // attack waves and factory ships are held to the free fleet supply. The created ships are
    // appended to out when given.
    void Spawn(std::vector<Entity*>* out, Entity* orbitBody, int playerIndex, int minorFactionIndex, float minPoints,
               float maxPoints, float pointsScalar, float arrivalDelayTime, int kind) const;

    FixedVector<SpawnShipsRequiredEntity, kMaxRequiredShips> requiredShips;
    FixedVector<SpawnShipsRandomEntity, kMaxRandomShips> randomShips;
};

// A spawn record that carries its own fleet-point budget range.
class SpawnShipsWithInternalFleetPoints : public SpawnShips {
public:
    SpawnShipsWithInternalFleetPoints() = default;
    SpawnShipsWithInternalFleetPoints(const SpawnShipsWithInternalFleetPoints&) = default;
    SpawnShipsWithInternalFleetPoints& operator=(const SpawnShipsWithInternalFleetPoints&) = default;

    // "minFleetPoints", "maxFleetPoints", then the SpawnShips keys.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"minFleetPoints", minFleetPoints);
        io.Float(u"maxFleetPoints", maxFleetPoints);
        SpawnShips::Transfer(io);
    }

    float minFleetPoints = 0.0f;
    float maxFleetPoints = 0.0f;
};

}  // namespace Zorv
