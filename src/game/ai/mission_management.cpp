/*
 * Keeps one player's missions as a list of entities that the galaxy creates and releases. The
 * creating methods go through CreateMissionEntity, which enters the entity in m_Missions before
 * its owner, source, priority and target are filled in. Lookups walk that list in order and filter
 * by mission type, target or attack type. RemoveMission is the counterpart: it finishes the
 * mission, resets its fields, unlinks it and hands it back to the galaxy. The list has to be empty
 * by the time the object is destroyed.
 */
#include "game/ai/mission_management.h"

#include "engine/debug/assert.h"
#include "game/ai/player_attack_ai.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {

// Positions in miscEntityDefNames.names; they have to follow the order of that table, or missions
// are created from the wrong definition.
constexpr int kAttackPlanetDefNameIndex = 2;
constexpr int kRaidDefNameIndex = 11;

IMission* MissionOf(Entity* entity) { return entity != nullptr ? entity->GetIMissionPtr() : nullptr; }

}  // namespace

// Releases nothing itself, so RemoveAllMissions has to run beforehand.
MissionManagement::~MissionManagement() { ZV_ASSERT_MSG(m_Missions.Size() == 0, u"m_Missions.Size() == 0"); }

// Gives null without a player, its entity or a galaxy. The result is listed but neither filled in
// nor started; that is left to the caller.
Entity* MissionManagement::CreateMissionEntity(const EntityDefName& missionDefName) {
    Entity* playerEntity = player != nullptr ? player->GetEntity() : nullptr;
    Galaxy* galaxy = playerEntity != nullptr ? playerEntity->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return nullptr;
    Entity* mission = galaxy->CreateEntity(missionDefName);
    // MissionOf takes null, so this one test covers both a failed creation and an entity of
    // another kind.
    if (MissionOf(mission) == nullptr) {
        // Not a mission: nothing of it may join the list.
        if (mission != nullptr) galaxy->ReleaseEntity(mission);
        return nullptr;
    }
    m_Missions.PushBack(mission);
    return mission;
}

// Leaves the mission unstarted: the caller has to call Start, as CreateRaidMission does.
Entity* MissionManagement::CreateOwnMission(Entity* target, const EntityDefName& missionDefName, float priority) {
    Entity* entity = CreateMissionEntity(missionDefName);
    IMission* mission = MissionOf(entity);
    if (mission == nullptr) return nullptr;
    mission->playerOwnerIndex = player->GetIndex();
    mission->sourcePlayerIndex = player->GetIndex();
    mission->priority = priority;
    mission->target = target;
    return entity;
}

Entity* MissionManagement::CreateMission(Entity* target, int attackType, int sourcePlayerIndex, bool isForced,
                                         const Entity* starWithMostShips) {
    if (g_GameplayConstants == nullptr) {
        ZV_ASSERT_MSG(false, u"g_GameplayConstants != NULL");
        return nullptr;
    }
    const float priority = GetAttackPriority(attackType, player->GetEntity(), target, starWithMostShips);
    Entity* entity = CreateMissionEntity(g_GameplayConstants->miscEntityDefNames.names[kAttackPlanetDefNameIndex]);
    IMission* mission = MissionOf(entity);
    if (mission == nullptr) return nullptr;
    mission->playerOwnerIndex = player->GetIndex();
    mission->sourcePlayerIndex = sourcePlayerIndex;
    mission->priority = priority;
    mission->target = target;
    // The attack type and the forced flag are in place before Start runs.
    if (IMissionAttackPlanet* attack = entity->GetIMissionAttackPlanetPtr()) {
        attack->m_attackType = attackType;
        attack->isForced = isForced;
    }
    mission->Start();
    return entity;
}

Entity* MissionManagement::CreateRaidMission(Entity* target, Entity* returnPlanet, bool isPirateQuest,
                                             int sourcePlayerIndex) {
    if (g_GameplayConstants == nullptr) {
        ZV_ASSERT_MSG(false, u"g_GameplayConstants != NULL");
        return nullptr;
    }
    const EntityDefName& defName = g_GameplayConstants->miscEntityDefNames.names[kRaidDefNameIndex];
    Entity* entity = nullptr;
    // A source of -1 stands for the player itself. For player 3, source -1 gives owner 3 and
    // source 3, while source 7 gives owner 3 and source 7.
    if (sourcePlayerIndex == -1) {
        entity = CreateOwnMission(target, defName, 5.0f);
    } else if ((entity = CreateMissionEntity(defName)) != nullptr) {
        IMission* mission = MissionOf(entity);
        mission->playerOwnerIndex = player->GetIndex();
        mission->sourcePlayerIndex = sourcePlayerIndex;
        mission->priority = 5.0f;
        mission->target = target;
    }
    IMission* mission = MissionOf(entity);
    // Catches a failed creation from either branch.
    if (mission == nullptr) return nullptr;
    mission->Start();
    if (IMissionRaid* raid = entity->GetIMissionRaidPtr()) {
        raid->returnPlanet = returnPlanet;
        raid->isPirateQuest = isPirateQuest;
    }
    return entity;
}

// Returns the entry after the erased one, so a caller can remove while walking the list; an entity
// that isn't listed gives End.
GalaxyEntityList::Iterator MissionManagement::RemoveMission(Entity* entity) {
    auto found = m_Missions.Find(entity);
    ZV_ASSERT_MSG(found != m_Missions.End(), u"iFind != m_Missions.End()");
    if (found == m_Missions.End()) return m_Missions.End();
    if (IMission* mission = MissionOf(entity)) {
        // Finish comes first, while the mission still has its owner and target.
        mission->Finish();
        mission->playerOwnerIndex = -1;
        mission->sourcePlayerIndex = -1;
        mission->priority = -1.0f;
        mission->target = nullptr;
    }
    // Unlinked before the release, so the list never holds a released entity.
    auto next = m_Missions.Erase(found);
    if (Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr) galaxy->ReleaseEntity(entity);
    return next;
}

// Takes the first entry afresh each round, since RemoveMission erases it.
void MissionManagement::RemoveAllMissions() {
    while (!m_Missions.IsEmpty()) RemoveMission(*m_Missions.Begin());
}

// The first match in list order wins; a null target finds a mission that has none.
Entity* MissionManagement::FindMission(const Entity* target, int missionType) const {
    for (Entity* entity : m_Missions) {
        const IMission* mission = MissionOf(entity);
        if (mission != nullptr && mission->GetMissionType() == missionType && mission->target == target) return entity;
    }
    return nullptr;
}

// Appends to out without clearing it.
void MissionManagement::GetMissionsOfType(GalaxyEntityList& out, int missionType) const {
    for (Entity* entity : m_Missions) {
        const IMission* mission = MissionOf(entity);
        if (mission != nullptr && mission->GetMissionType() == missionType) out.PushBack(entity);
    }
}

void MissionManagement::GetAttackMissionsOfType(GalaxyEntityList& out, int attackType) const {
    for (Entity* entity : m_Missions) {
        const IMission* mission = MissionOf(entity);
        const IMissionAttackPlanet* attack = entity != nullptr ? entity->GetIMissionAttackPlanetPtr() : nullptr;
        if (mission != nullptr && attack != nullptr && mission->GetMissionType() == MissionType::AttackPlanet &&
            attack->m_attackType == attackType) {
            out.PushBack(entity);
        }
    }
}

void MissionManagement::FinishAttackMissionsWithoutTarget(const GalaxyEntityList& targets, int attackType) {
    GalaxyEntityList attacks;
    GetAttackMissionsOfType(attacks, attackType);
    // Walks the collected copy, not m_Missions. With attacks on A and B and only A in targets, B's
    // mission is finished; this loop doesn't unlink it.
    for (Entity* entity : attacks) {
        IMission* mission = MissionOf(entity);
        if (!targets.Contains(mission->target)) mission->Finish();
    }
}

void MissionManagement::ReadContents(Archive& archive) {
    // Drops the old entries without finishing or releasing them, unlike RemoveAllMissions.
    m_Missions.Clear();
    ArchivableEntityPtrList<GalaxyEntityList> list(u"numEntities", &m_Missions);
    archive.ReadObject(u"Missions", list);
}

void MissionManagement::WriteContents(Archive& archive) {
    // Both names have to match those in ReadContents, or saved missions aren't found again.
    ArchivableEntityPtrList<GalaxyEntityList> list(u"numEntities", static_cast<const GalaxyEntityList*>(&m_Missions));
    archive.WriteObject(u"Missions", list);
}

}  // namespace Zorv
