// The galaxy's section of a saved game.
#include <set>
#include <utility>

#include "engine/archive/archive_io.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/debug/assert.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"

#include "game/galaxy/buff_system.h"
#include "game/galaxy/empire_window_refresh.h"
#include "game/player/player_system.h"
#include "game/render/skybox_renderer.h"

namespace Zorv {

namespace {

// A section of a system whose saved state joins with the system; its key keeps its place.
class PendingGalaxySection : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

using SystemEntityList = ArchivableEntityPtrList<GalaxyEntityList>;

// The orbit system keeps the ships in hyperspace; the other lists come back by registration.
class OrbitSystemRecord : public Archivable {
public:
    explicit OrbitSystemRecord(OrbitSystem& system_) : system(system_) {}
    void ReadContents(Archive& archive) override {
        system.m_shipsInHyperspace.Clear();
        SystemEntityList(u"numShipsInHyperspace", &system.m_shipsInHyperspace).ReadContents(archive);
    }
    void WriteContents(Archive& archive) override {
        SystemEntityList(u"numShipsInHyperspace", &std::as_const(system.m_shipsInHyperspace)).WriteContents(archive);
    }

private:
    OrbitSystem& system;
};

class SensorSystemRecord : public Archivable {
public:
    explicit SensorSystemRecord(SensorSystem& system_) : system(system_) {}
    void ReadContents(Archive& archive) override {
        archive.ReadInt(u"lastUpdateFrame", system.lastUpdateFrame);
        archive.ReadObject(u"playerOrbitBodyInfoUpdater", system.orbitBodyUpdater);
    }
    void WriteContents(Archive& archive) override {
        archive.WriteInt(u"lastUpdateFrame", system.lastUpdateFrame);
        archive.WriteObject(u"playerOrbitBodyInfoUpdater", system.orbitBodyUpdater);
    }

private:
    SensorSystem& system;
};

class DamageSystemRecord : public Archivable {
public:
    explicit DamageSystemRecord(DamageSystem& system_) : system(system_) {}
    void ReadContents(Archive& archive) override {
        system.deadEntities.Clear();
        SystemEntityList(u"deadEntities", &system.deadEntities).ReadContents(archive);
        archive.ReadFloat(u"lastUpdateTime", system.lastUpdateTime);
        archive.ReadObject(u"damageUpdater", system.damageUpdater);
    }
    void WriteContents(Archive& archive) override {
        SystemEntityList(u"deadEntities", &std::as_const(system.deadEntities)).WriteContents(archive);
        archive.WriteFloat(u"lastUpdateTime", system.lastUpdateTime);
        archive.WriteObject(u"damageUpdater", system.damageUpdater);
    }

private:
    DamageSystem& system;
};

class DebrisSystemRecord : public Archivable {
public:
    explicit DebrisSystemRecord(DebrisSystem& system_) : system(system_) {}
    void ReadContents(Archive& archive) override { archive.ReadObject(u"debrisUpdater", system.debrisUpdater); }
    void WriteContents(Archive& archive) override { archive.WriteObject(u"debrisUpdater", system.debrisUpdater); }

private:
    DebrisSystem& system;
};

// A saved reference to an entity that is not in the game resolves to null: it is dropped.
void DropUnresolved(GalaxyEntityList& list) {
    while (list.Contains(nullptr)) list.RemoveIfPresent(nullptr);
}

// A list a system keeps names each entity once, and only one the list is for: a saved list
// that names another kind of entity, or one entity twice, would keep a pointer past the
// entity's release (its removal takes one entry, and only of the kind listed).
template <class Keep>
void DropMisnamed(GalaxyEntityList& list, const char16_t* listName, Keep keep) {
    std::set<const Entity*> seen;
    int dropped = 0;
    for (auto it = list.Begin(); it != list.End();) {
        if (!keep(*it) || !seen.insert(*it).second) {
            it = list.Erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    if (dropped > 0) Error(u"Saved galaxy: %d entries of %s dropped (another kind of entity, or one named twice).\n", dropped, listName);
}

// The smallest record an entity can have in the file: its definition name and identifier.
constexpr int kMinBytesPerEntity = 8;

}  // namespace

void Galaxy::WriteContents(Archive& archive) {
    ZV_ASSERT_MSG(m_CreatedEntities.Size() == 0, u"m_CreatedEntities.Size() == 0");
    ZV_ASSERT_MSG(m_ReleasedEntities.Size() == 0, u"m_ReleasedEntities.Size() == 0");
    PendingGalaxySection pending;
    archive.WriteObject(u"galaxySetup", m_galaxySetup);
    if (m_PlayerSystem != nullptr) {
        archive.WriteObject(u"playerSystem", *m_PlayerSystem);
    } else {
        archive.WriteObject(u"playerSystem", pending);
    }
    archive.WriteObject(u"market", m_Market);
    archive.WriteObject(u"marketStats", m_MarketStats);
    archive.WriteObject(u"PlanetModuleSystem", pending);
    archive.WriteObject(u"CapitalShipSystem", pending);
    archive.WriteObject(u"FrigateSystem", pending);
    archive.WriteObject(u"pirateRaidSystem", m_pirateRaidSystem);
    archive.WriteObject(u"pipCloudContainerSystem", m_PipCloudContainerSystem);
    archive.WriteFloat(u"spatialRadius", m_SpatialRadius);
    archive.WriteObject(u"Center", m_Center);
    EntityList entities;
    GatherEntities(entities);
    // Ascending identifiers; equal ones keep their type order (a stable sort).
    entities.Sort([](Entity* a, Entity* b) { return a->GetEntityID() < b->GetEntityID(); });
    const int count = entities.Size();
    archive.WriteInt(u"entityCount", count);
    for (Entity* entity : entities) {
        EntityDefName name;
        if (entity->GetDef() != nullptr) name = entity->GetDef()->name;
        archive.WriteSingleLine(u"entityDefName", name);
        const int id = entity->GetEntityID();
        archive.WriteInt(u"entityID", id);
        IArchive* record = entity->GetIArchivePtr();
        ZV_ASSERT_MSG(record != nullptr, u"entity->GetIArchivePtr() != NULL");
        if (record != nullptr) record->Write(archive);
    }
    const int next = m_NextEntityID;
    archive.WriteInt(u"nextEntityID", next);
    {
        OrbitSystemRecord record(m_OrbitSystem);
        archive.WriteObject(u"orbitSystem", record);
    }
    {
        SensorSystemRecord record(m_SensorSystem);
        archive.WriteObject(u"sensorSystem", record);
    }
    archive.WriteObject(u"PlanetSystem", pending);
    archive.WriteObject(u"AIUpdateSystem", m_AIUpdateSystem);
    {
        DamageSystemRecord record(m_DamageSystem);
        archive.WriteObject(u"damageSystem", record);
    }
    {
        DebrisSystemRecord record(m_DebrisSystem);
        archive.WriteObject(u"debrisSystem", record);
    }
    archive.WriteObject(u"RandomEventSystem", m_randomEventSystem);
    archive.WriteObject(u"skyboxRenderer", g_SkyboxRenderer);
}

void Galaxy::ReadContents(Archive& archive) { ReadSection(archive); }

bool Galaxy::ReadSection(Archive& archive) {
    ZV_ASSERT_MSG(m_CreatedEntities.Size() == 0, u"m_CreatedEntities.Size() == 0");
    ZV_ASSERT_MSG(m_ReleasedEntities.Size() == 0, u"m_ReleasedEntities.Size() == 0");
    ZV_ASSERT_MSG(!m_isInReadContents, u"! m_isInReadContents");
    m_isInReadContents = true;
    PendingGalaxySection pending;
    archive.ReadObject(u"galaxySetup", m_galaxySetup);
    if (m_PlayerSystem != nullptr) {
        archive.ReadObject(u"playerSystem", *m_PlayerSystem);
    } else {
        archive.ReadObject(u"playerSystem", pending);
    }
    archive.ReadObject(u"market", m_Market);
    archive.ReadObject(u"marketStats", m_MarketStats);
    archive.ReadObject(u"PlanetModuleSystem", pending);
    archive.ReadObject(u"CapitalShipSystem", pending);
    archive.ReadObject(u"FrigateSystem", pending);
    archive.ReadObject(u"pirateRaidSystem", m_pirateRaidSystem);
    archive.ReadObject(u"pipCloudContainerSystem", m_PipCloudContainerSystem);
    archive.ReadFloat(u"spatialRadius", m_SpatialRadius);
    archive.ReadObject(u"Center", m_Center);

    bool ok = true;
    int count = -1;
    archive.ReadInt(u"entityCount", count);
    if (count > 0 && static_cast<int64_t>(count) * kMinBytesPerEntity > archive.BytesLeft()) {
        RejectCount(archive, u"entityCount", count);
        ok = false;
        count = 0;
    }
    std::set<int> ids;
    int largestId = -1;
    for (int i = 0; i < count && ok; ++i) {
        EntityDefName name;
        archive.ReadSingleLine(u"entityDefName", name);
        Entity* entity = CreateEntity(name);
        if (entity == nullptr) {
            ok = false;
            break;
        }
        int id = -1;
        archive.ReadInt(u"entityID", id);
        entity->SetGalaxy(this);
        entity->SetEntityID(id);
        if (id < 0 || !ids.insert(id).second) {
            ZV_ASSERT_MSG(false, u"entityID >= 0 && !HasDuplicateEntityID");
            ok = false;
            break;
        }
        if (id >= kMaxSavedNextEntityID) {
            Error(u"Saved galaxy: entity ID %d is beyond the largest a saved game may hold (%d).\n", id,
                  kMaxSavedNextEntityID - 1);
            ok = false;
            break;
        }
        if (id > largestId) largestId = id;
        EntityArchive::RegisterEntity(entity, id);
        IArchive* record = entity->GetIArchivePtr();
        ZV_ASSERT_MSG(record != nullptr, u"newEntity->GetIArchivePtr() != NULL");
        if (record != nullptr) record->Read(archive);
        if (archive.HasFailed()) {
            ok = false;
            break;
        }
        // The mesh of the choice read is set up again: a planet's mesh decides whether ships
        // steer round it, so a loaded planet without its mesh let them fly where the saved
        // game's steered away.
        if (IMesh* mesh = entity->GetIMeshPtr()) mesh->ReapplyMesh();
        if (IPlanet* planet = entity->GetIPlanetPtr(); planet != nullptr && g_Core != nullptr) {
            // Nothing of the dust and asteroids is saved: both are built again from the
            // planet's templates (the stream is restored from the saved game afterwards).
            RandomStream& stream = g_Core->GetRandomStream(0);
            planet->dustCloudField.Clear();
            planet->dustCloudField.Create(stream, planet->GetDustCloudTemplateName(), entity);
            planet->asteroidField.Clear();
            planet->asteroidField.Create(stream, planet->GetAsteroidTemplateName(), entity);
            planet->elevators.ReleaseMeshes();
            planet->elevators.LoadMeshes();
        }
    }
    int next = 0;
    if (ok) {
        archive.ReadInt(u"nextEntityID", next);
        // A next ID near the top of the range would leave the game no room for new entities.
        if (next > kMaxSavedNextEntityID) {
            Error(u"Saved galaxy: nextEntityID %d leaves no room for new entities (at most %d).\n", next,
                  kMaxSavedNextEntityID);
            ok = false;
        }
        // The saved sequence goes on as read; only a next ID that would hand out one already
        // in use is raised past the largest ID read, keeping every entity.
        if (ok && next <= largestId) {
            Error(u"Saved galaxy: nextEntityID %d is not above the largest entity ID %d read; using %d.\n", next,
                  largestId, largestId + 1);
            next = largestId + 1;
        }
    }
    if (!ok) {
        // Nothing half-read stays: the references read so far are forgotten before anything
        // goes, so none resolves to a released entity or writes into one; then the entities
        // read so far are destroyed unregistered.
        EntityArchive::DropPendingReferences();
        for (Entity* entity : m_CreatedEntities) ReleaseEntity(entity);
        m_CreatedEntities.Clear();
        ProcessReleasedEntities();
        m_isInReadContents = false;
        return false;
    }
    ProcessCreatedEntities();
    m_NextEntityID = next;
    {
        OrbitSystemRecord record(m_OrbitSystem);
        archive.ReadObject(u"orbitSystem", record);
    }
    {
        SensorSystemRecord record(m_SensorSystem);
        archive.ReadObject(u"sensorSystem", record);
    }
    archive.ReadObject(u"PlanetSystem", pending);
    archive.ReadObject(u"AIUpdateSystem", m_AIUpdateSystem);
    {
        DamageSystemRecord record(m_DamageSystem);
        archive.ReadObject(u"damageSystem", record);
    }
    {
        DebrisSystemRecord record(m_DebrisSystem);
        archive.ReadObject(u"debrisSystem", record);
    }
    if (g_SaveGameVersion == -1 || g_SaveGameVersion > 36) archive.ReadObject(u"RandomEventSystem", m_randomEventSystem);
    archive.ReadObject(u"skyboxRenderer", g_SkyboxRenderer);
    m_isInReadContents = false;
    m_IsStartedUp = true;
    return !archive.HasFailed();
}

void Galaxy::OnSavedGameLoaded() {
    // Resolved references that name the wrong kind of entity are reported and dropped before
    // anything follows them: a starbase's parent, upgrades, squads and weapons, a module's
    // parent, planet and resource asteroid.
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : m_EntityListOfType[type]) {
            if (IArchive* record = entity->GetIArchivePtr()) record->OnSavedReferencesResolved();
        }
    }
    // Each pip cloud belongs to one container, which releases it.
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : m_EntityListOfType[type]) {
            if (IPipCloudContainer* part = entity->GetIPipCloudContainerPtr()) part->GetPipCloudContainer().CheckSavedPipClouds();
        }
    }
    CheckSavedHyperspaceNode();
    DropUnresolved(m_OrbitSystem.m_shipsInHyperspace);
    DropUnresolved(m_DamageSystem.deadEntities);
    DropMisnamed(m_OrbitSystem.m_shipsInHyperspace, u"numShipsInHyperspace",
                 [](const Entity* entity) { return entity->GetIHyperspacePtr() != nullptr; });
    DropMisnamed(m_DamageSystem.deadEntities, u"deadEntities", [](const Entity*) { return true; });
    for (Entity* entity : m_OrbitSystem.m_orbitBodies) {
        if (IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr) body->CheckSavedReferences();
    }
    // 1: the weapons of every weapon owner lie on its mesh's weapon points again and know
    // their definitions (a saved weapon keeps only its owner and its banks' times); a fleet
    // shown to the user fills its pip clouds with its ships again (clouds save no entities).
    // (The planets' elevators are rebuilt as each planet is read.)
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : m_EntityListOfType[type]) {
            if (IWeaponOwner* owner = entity->GetIWeaponOwnerPtr()) {
                owner->AttachWeaponsToMesh(owner->GetWeaponOwnerMeshDefData());
                owner->RebindWeaponDefinitions();
            }
            IFleet* fleet = entity->GetIFleetPtr();
            IPipCloudContainer* clouds = entity->GetIPipCloudContainerPtr();
            if (fleet != nullptr && clouds != nullptr && fleet->hasUserInterface) {
                PipCloudContainer& container = clouds->GetPipCloudContainer();
                ZV_ASSERT_MSG(container.IsEmpty(), u"pipCloudContainer.IsEmpty()");
                for (Entity* ship : fleet->GetShips()) container.AddEntity(ship, false);
            }
        }
    }
    // 2
    m_AIUpdateSystem.FixUpAfterLoad();
    // 3
    m_DamageSystem.damageUpdater.ResolveReadIndexes();
    m_DebrisSystem.debrisUpdater.ResolveReadIndexes();
    m_SensorSystem.orbitBodyUpdater.ResolveReadIndexes();
    // 4
    if (IEmpireWindowRefresh* empireWindow = GetEmpireWindowRefresh()) empireWindow->MarkAllEmpireWindowEntriesForRefresh();
}

void Galaxy::RefreshBuffsAndPlayersAfterLoad() {
    // Buffs naming the wrong kind of entity are dropped; every container's modifiers are
    // worked out again from its buffs.
    if (m_BuffSystem != nullptr) m_BuffSystem->OnSavedGameRead();
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : m_EntityListOfType[type]) {
            IPlayer* player = entity->GetIPlayerPtr();
            if (player == nullptr) continue;
            // The queued set first, then the current one; each rebuilds its bool and float
            // tables.
            player->GetResearch().RecomputeModifiers(true);
            player->GetResearch().RecomputeModifiers(false);
            player->GetResearch().RebuildFleetLevelTables();
            player->GetBuildResearchAI().PrepareResearchLists(player->GetResearch());
            RelinkMissionRosters(*player);
        }
    }
}

void Galaxy::UpdateAllPlayerColors() {
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : m_EntityListOfType[type]) {
            if (IPlayerOwned* owned = entity->GetIPlayerOwnedPtr()) owned->UpdatePlayerColor();
        }
    }
}

}  // namespace Zorv
