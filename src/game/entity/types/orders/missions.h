// The mission entity kinds: each is an entity with the saved-game record, the checksum and
// the shared mission state, and its kind's part. One record, one checksum and one log line
// serve all the parts of a kind.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"

namespace Zorv {

class MissionDef;
class Mission_DefendFlagshipDef;
class Mission_ExploreDef;
class Mission_FosterRelationshipsDef;
class Mission_RaidDef;

class MissionEntity : public Entity, public IArchive, public ICheckSum, public IMission, public IRelease {
public:
    explicit MissionEntity(const MissionDef* def);
    ~MissionEntity() override;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Mission, IMission)
    ZV_ENTITY_PART(Release, IRelease)

    // The six shared keys, then the kind's own.
    void Read(Archive& archive) final;
    void Write(Archive& archive) final;
    // The shared checksum plus the kind's own terms.
    uint32_t ComputeCheckSum() const final;
    // "<kind>:%d\n".
    void PrintCheckSum(File* file) const final;
    // Released by the galaxy: the roster is freed, the owner's register forgets the mission
    // and the shared state is cleared, so nothing keeps the mission or is kept by it.
    void OnReleased() override;

protected:
    virtual void ReadKind(Archive&) {}
    virtual void WriteKind(Archive&) {}
    virtual uint32_t GetKindCheckSum() const { return 0; }
    virtual const Char* GetCheckSumFormat() const = 0;
};

// Watches the owner's flagship and sends it to the safest own planet when the forces around
// it are losing. It has no roster.
class Mission_DefendFlagship : public MissionEntity, public IMissionDefendFlagship {
public:
    explicit Mission_DefendFlagship(const Mission_DefendFlagshipDef* def);
    ZV_ENTITY_PART(MissionDefendFlagship, IMissionDefendFlagship)

    void UpdateMission(float elapsedSeconds) override;
    void OnMissionStart() override {}
    void OnMissionFinish() override {}
    // The owner's planet with the best allied-minus-enemy damage (the later of equal ones).
    Entity* FindSafestOwnedPlanet() const;

    Entity* flagship = nullptr;

protected:
    void ReadKind(Archive& archive) override;
    void WriteKind(Archive& archive) override;
    uint32_t GetKindCheckSum() const override;
    const Char* GetCheckSumFormat() const override { return u"Mission_DefendFlagship:%d\n"; }
};

// Keeps one frigate exploring: a scout, else an anti-fighter or light frigate.
class Mission_Explore : public MissionEntity {
public:
    explicit Mission_Explore(const Mission_ExploreDef* def);

    void UpdateMission(float elapsedSeconds) override;
    void OnMissionStart() override {}
    void OnMissionFinish() override;
    // The first frigate of the list with the role that can move, is not the flagship and may
    // be taken.
    Entity* FindAvailableFrigateWithRole(const PlayerEntities::EntityList& ships, int role) const;
    void FindExplorer();

protected:
    const Char* GetCheckSumFormat() const override { return u"Mission_Explore:%d\n"; }
};

// Sends the nearest free envoy frigate to the target once.
class Mission_FosterRelationships : public MissionEntity, public IMissionFosterRelationships {
public:
    explicit Mission_FosterRelationships(const Mission_FosterRelationshipsDef* def);
    ZV_ENTITY_PART(MissionFosterRelationships, IMissionFosterRelationships)

    bool IsPathThreatened(const Entity*, bool) const override { return false; }
    bool HasSafePath(const Entity*) const override { return false; }
    void UpdateMission(float elapsedSeconds) override;
    void OnMissionStart() override {}
    void OnMissionFinish() override { ClearRoster(); }
    void FindShip();

protected:
    const Char* GetCheckSumFormat() const override { return u"Mission_FosterRelationships:%d\n"; }
};

// Raiders given to it whole fly to a planet of the raided player, bomb it and hunt its cargo
// ships, then go home to be removed.
class Mission_Raid : public MissionEntity, public IMissionRaid {
public:
    struct State {
        enum Enum : int { Invalid = -1, MoveToTarget = 0, Attack, ReturnToBase, Count };
    };

    explicit Mission_Raid(const Mission_RaidDef* def);
    ZV_ENTITY_PART(MissionRaid, IMissionRaid)

    // "MoveToTarget", "Attack", "ReturnToBase"; another state is reported and gives null.
    const Char* GetStateName() const override;
    void UpdateMission(float elapsedSeconds) override;
    void OnMissionStart() override;
    void OnMissionFinish() override;
    void RetargetToRichPlanet();
    // The raid's threat to the local player as it reaches a planet of theirs, unless they have
    // offered the pirates peace: the owner's taunt, and the race music of the ship's owner.
    void AnnounceRaid(const Entity* ship);
    void EngageAtTarget(const Galaxy::EntityList& cargoShips);

    int state = State::Invalid;

protected:
    void ReadKind(Archive& archive) override;
    void WriteKind(Archive& archive) override;
    uint32_t GetKindCheckSum() const override;
    const Char* GetCheckSumFormat() const override { return u"Mission_Raid:%d\n"; }
};

// Moves the ships to the target. Not in formation: one by one, each leaving its formation
// first. In formation: the ships are formed up by gravity well, then the formation leaders move,
// then the other ships with a formation part (ships without one stay).
void MoveShipsToTarget(const Galaxy::EntityList& ships, Entity* target, bool inFormation = false);
// One ship towards the target: not while it jumps; within the target's well only its orders
// that lead elsewhere are cleared; a ship held back by a slowed jump or an enemy starbase
// does not move, and a ship already heading there keeps its order.
void MoveShipToTarget(Entity* ship, Entity* target);
// The orbit body a ship counts as being in (itself included), or null in hyperspace.
Entity* GetShipGravityWell(const Entity* ship);

}  // namespace Zorv
