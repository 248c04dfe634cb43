// The computer player's register of its missions: it creates mission entities in the galaxy,
// keeps them in one list (saved as "Missions"), finds and lists them by kind and target, and
// finishes or removes them.
#pragma once

#include "engine/archive/archive.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class EntityDefName;
class IPlayer;

class MissionManagement : public Archivable {
public:
    explicit MissionManagement(IPlayer* player_) : player(player_) {}
    // The list must be empty by now ("m_Missions.Size() == 0"); RemoveAllMissions empties it.
    ~MissionManagement();
    MissionManagement(const MissionManagement&) = delete;
    MissionManagement& operator=(const MissionManagement&) = delete;

    // A mission of any definition for this player, appended and not started; owner and source
    // are the player's own index. Null (nothing appended) when the galaxy cannot create it.
    Entity* CreateOwnMission(Entity* target, const EntityDefName& missionDefName, float priority);
    // An attack-planet mission of this player on the target, priced by the attack priority of
    // its purpose (the star holding most of the player's ships as the sensor summary has it,
    // null for none), given the source, the purpose and the forced flag, and started. Null
    // (nothing appended) when the galaxy cannot create it.
    Entity* CreateMission(Entity* target, int attackType, int sourcePlayerIndex, bool isForced,
                          const Entity* starWithMostShips = nullptr);
    // A raid mission of priority 5.0 (source: the given index, or the own one for -1),
    // started, then given its return planet and pirate-quest flag.
    Entity* CreateRaidMission(Entity* target, Entity* returnPlanet, bool isPirateQuest, int sourcePlayerIndex);
    // Finishes the mission, clears its identifiers, takes it out of the list and hands it to
    // the galaxy's release. Answers the position after it.
    GalaxyEntityList::Iterator RemoveMission(Entity* mission);
    void RemoveAllMissions();

    // The first mission of the kind with the target (null target included); null when none.
    Entity* FindMission(const Entity* target, int missionType) const;
    // Appends, in list order, the missions of the kind (the list is not cleared).
    void GetMissionsOfType(GalaxyEntityList& out, int missionType) const;
    void GetAttackMissionsOfType(GalaxyEntityList& out, int attackType) const;
    // Finishes the attack missions of the type whose target is not listed; they stay listed.
    void FinishAttackMissionsWithoutTarget(const GalaxyEntityList& targets, int attackType);

    // "Missions": the list of mission references ("numEntities", "id" each).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    GalaxyEntityList& GetMissions() { return m_Missions; }
    const GalaxyEntityList& GetMissions() const { return m_Missions; }

    Entity* cachedDefendFlagshipMission = nullptr;
    bool isFlagshipLost = false;

private:
    Entity* CreateMissionEntity(const EntityDefName& missionDefName);

    IPlayer* player = nullptr;
    GalaxyEntityList m_Missions;
};

}  // namespace Zorv
