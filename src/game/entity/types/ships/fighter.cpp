/*
 * Implements one small squad craft from its construction out of a shared definition to its release
 * after death. The constructor takes the mesh first, because the radius and the attach points come
 * from it. Death runs in two stages: OnDeath counts the kill, starts the explosion and leaves the
 * squad, then OnDeathFinished advances the explosion until the galaxy can release the fighter. The
 * explosion's elapsed time also decides whether the mesh and its effects are still shown. Saving,
 * loading and the checksums go through the state of the inherited parts.
 */
#include "game/entity/types/ships/fighter.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/game_event_focus_target.h"
#include "game/core/game_save_system.h"
#include "game/core/user_selection_face.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/types/ships/fighter_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/galaxy/galaxy.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/effect/explosion_effect_def_group_ref.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

// Negative indices wrap: -1 becomes 4294967295, so adding it to an unsigned sum subtracts one.
uint32_t U(int value) { return static_cast<uint32_t>(value); }

// Copies the components into a plain array, so the hash covers just these three floats, whatever
// the layout of Vector3.
uint32_t VectorCheckSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

}  // namespace

Fighter::Fighter(const FighterDef* def)
    : Entity(def),
      IAttacker(this, &def->attacker, &def->weaponOwner, true),
      IBuffContainer(this, this),
      IChild(this),
      IDamage(this, &def->damage),
      IFighter(this, &def->fighter),
      IHUD(&def->hud),
      IMinorFactionOwned(this),
      IMove(this),
      IMovingSound(this),
      IPlayerOwned(this),
      IRender(this, &def->render),
      IRigidBody(this, &def->rigidBody),
      IShipPhysics(this, &def->shipPhysics),
      ISpatialModification(this),
      IWeaponOwner(this, &def->weaponOwner),
      m_pFighterDef(def),
      m_EngineSoundHandle(def->engineSoundID) {
    // The definition is const to its fighters, but the data found on the mesh is stored in it and
    // shared by them, so those members need write access.
    FighterDef* shared = const_cast<FighterDef*>(def);
    if (g_MeshSystem != nullptr && def->meshName.CStr()[0] != 0) {
        IMesh::SetMesh(GetEntityMesh(def->meshName.CStr(), EntityMeshKind::Ship));
    }
    // Must follow SetMesh: the radius and the attach points are taken from the mesh chosen above.
    // GetArrivalDistance later doubles this radius.
    ISpatial::radius = GetMeshBoundingRadius();
    SetupDef(IMesh::GetMesh(), &shared->buffAttachPoints);
    m_Exhaust.Setup(&def->exhaustParticleSystemName, &shared->exhaustMeshData);
    // A definition without a trail width draws no trail.
    if (def->exhaustTrailWidth > 0.0f) m_Trail.Setup(def->exhaustTrailTextureName.CStr(), def->exhaustTrailWidth);
    // One draw from the simulation stream whenever the group exists and is not empty.
    ExplosionEffectDefGroupRef& group = shared->explosionName;
    m_Explosion.Setup(this, group.IsEmpty() ? nullptr : &group);
    const Char* engineSound = def->engineSoundID.GetName();
    if (engineSound[0] != 0 && g_SoundSystem != nullptr) {
        m_EngineSound.SetSoundData(g_SoundSystem->GetSoundDataPool().FindSoundData(engineSound, true));
    }
    // Belongs in the constructor body: the GetBase... overrides of Fighter can be reached, and
    // m_pFighterDef is set, only after the base parts have been built.
    IDamage::RefreshMaxima();
}

Fighter::~Fighter() {
    StopSounds();
    LeaveSquadAndParent();
    ClearWeapons(GetGalaxy() != nullptr);
    ReleaseWeaponSetup();
    m_Exhaust.Reset();
    ReleaseDef();
    if (Mesh* mesh = IMesh::GetMesh()) {
        // Without a mesh system there is nothing to give the mesh back to, and only the pointer is
        // cleared.
        if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(mesh);
        IMesh::SetMesh(nullptr);
    }
}

void Fighter::UpdatePlayerColor() {
    const int owner = IPlayerOwned::GetPlayerIndex();
    // An owner index of -1 means no owner; the exhaust and the trail then keep the colour they
    // have.
    if (g_HUDColor == nullptr || owner == -1) return;
    const Color color = g_HUDColor->GetPlayerColor(owner, 1.0f);
    m_Exhaust.SetParticleColor(color);
    m_Trail.SetColor(color);
}

Mesh* Fighter::GetMeshForRender(int camera) const {
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    // The limit itself already hides the mesh: with makeMeshInvisibleTime 1.5, the mesh is
    // returned at 1.4 seconds and null at 1.5. UpdateMeshEffects repeats this test, so change both
    // together or the exhaust will outlast the mesh or stop before it.
    if (m_Explosion.IsActive() && explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime) {
        return nullptr;
    }
    return IMesh::GetMeshForRender(camera);
}

void Fighter::UpdateMeshEffects(int camera) {
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    if (m_Explosion.IsActive() && explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime) {
        return;
    }
    KeepBuffEffectsAlive();
    m_Exhaust.Update(camera);
    m_Trail.Update(camera);
}

bool Fighter::CanRegenerate() const { return !IsRegenerationDisabled(); }
float Fighter::GetBaseMaxHullPoints() const { return m_pFighterDef->maxHullPoints; }
float Fighter::GetBaseHullPointRestoreRate() const { return m_pFighterDef->hullPointRestoreRate; }
float Fighter::GetBaseArmor() const { return m_pFighterDef->armorPoints; }
float Fighter::GetBaseMaxMitigation() const { return m_pFighterDef->maxMitigation; }
float Fighter::GetExperienceLevelConstant() const {
    return isIllusion ? 0.0f : m_pFighterDef->experiencePointsForDestroying;
}

void Fighter::OnDeath(Entity* killer) {
    // The kill counts even when death effects are off; only the explosion and OnOwnerDeath depend
    // on that flag.
    IStats::IncrementStat(killer, IStats::StatType::NumFightersKilled);
    if (shouldPlayDeathEffects) {
        m_Explosion.Start();
        OnOwnerDeath(killer);
    }
    // Kept in a local so that the camera step below still knows the squad, whatever RemoveFighter
    // does to this fighter's own field.
    Entity* const ownSquad = squad;
    if (ownSquad != nullptr) {
        if (ISquad* part = ownSquad->GetISquadPtr()) part->RemoveFighter(this, killer);
    }
    // The main camera following this fighter goes on to a fighter of the squad still out.
    // (Only the local view changes: nothing of the simulation depends on the camera.)
    const IGameEventCameraView* camera = GetGameEventCameraView();
    const ISquad* squadPart = ownSquad != nullptr ? ownSquad->GetISquadPtr() : nullptr;
    if (camera != nullptr && squadPart != nullptr && camera->GetFocusedEntity() == this) {
        // Asked after RemoveFighter, so that the search runs on the squad as the death has left
        // it. If no fighter is out, the camera focus is not moved.
        Entity* next = squadPart->GetFirstUndockedFighter();
        IUserSelectionFace* face = GetUserSelectionFace();
        if (next != nullptr && face != nullptr) face->FocusCameraOnEntity(0, next);
    }
}

void Fighter::OnDeathFinished(float elapsedSeconds) {
    // The wreckage appears when the mesh vanishes in the explosion; then, and at once without
    // death effects, the exhaust stops and the lasting damage and buff effects go.
    const bool blast = shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds);
    // Debris is made only in the call where Update returns true, and never without death effects,
    // since the explosion is then not updated at all.
    if (blast && GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    if (blast || !shouldPlayDeathEffects) {
        m_Exhaust.Stop();
        EndPersistentDamageEffects();
        ReleaseBuffEffects();
    }
    // Without death effects the fighter is released in this same call. Otherwise it waits for the
    // explosion: with totalPlayTime 4, the first call that finds an elapsed time of 4 or more
    // releases it.
    bool release = !shouldPlayDeathEffects;
    if (!release) {
        const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
        // Without an explosion to run the fighter would stay dying for ever.
        release = explosion == nullptr ||
                  (m_Explosion.IsActive() && m_Explosion.GetElapsedTime() >= explosion->totalPlayTime);
    }
    // The IsEntityReleased test keeps the fighter from being handed over twice if this runs again
    // after the release.
    if (release && GetGalaxy() != nullptr && !GetGalaxy()->IsEntityReleased(this)) GetGalaxy()->ReleaseEntity(this);
}

bool Fighter::IsMeshShown(int camera) const {
    // The tests go from the fighter's own state to the squad's icon and then to the camera
    // distance; the first that fails hides the mesh.
    if (isDocked || IMesh::GetMesh() == nullptr) return false;
    // Where the squad shows its icon its fighters are not drawn.
    if (IMainViewIcon* squadIcon = squad != nullptr ? squad->GetIMainViewIconPtr() : nullptr) {
        if (squadIcon->IsIconVisible(camera)) return false;
    }
    const RenderVisibility& seen = IRender::GetVisibility(camera);
    // The distance is read only once it is known to be valid for this camera.
    if (!seen.IsDistanceToCameraValid()) return false;
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    // Without distance data the multiplier is 0, so no distance passes the strict comparison and
    // the mesh stays hidden. With a multiplier of 50 and a render radius of 20, it is drawn at 999
    // but not at 1000.
    const float multiplier = distances != nullptr ? distances->m_fighterRadiusMultiplier : 0.0f;
    return seen.GetDistanceToCamera() < multiplier * GetRenderRadius();
}

float Fighter::GetMinZoomDistance() const {
    return m_pFighterDef->userInterface.minZoomDistanceMult * GetMeshBoundingRadius();
}

const Brush* Fighter::GetPicture() const {
    // Null both without a squad and when the squad has no user interface part, so callers must
    // accept a null picture.
    const IUserInterface* ui = squad != nullptr ? squad->GetIUserInterfacePtr() : nullptr;
    return ui != nullptr ? ui->GetPicture() : nullptr;
}

void Fighter::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    (void)previousOwnerIndex;
    // The qualified call picks the minor faction part's one-argument version, which gets the
    // reason but not the previous owner.
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
}

SoundInstanceHandle* Fighter::GetCurrentSound() {
    // The handle returned below is a member of this fighter, so the pointer must not be kept
    // beyond the fighter's life.
    if (isDocked || m_pFighterDef->engineSoundID.GetName()[0] == 0) return nullptr;
    return &m_EngineSoundHandle;
}

IWeaponOwnerMeshDefData* Fighter::GetWeaponOwnerMeshDefData() {
    return &const_cast<FighterDef*>(m_pFighterDef)->weaponMeshData;
}

// Takes the fields in the same order and under the same names as Write; keep the two in step when
// adding one.
void Fighter::Read(Archive& archive) {
    archive.ReadObject(u"basis", ISpatial::basis);
    IAttacker::ReadContents(archive);
    IBuffContainer::ReadContents(archive);
    IChild::ReadParent(archive);
    IDamage::ReadContents(archive);
    ReadFighterContents(archive);
    const int version = g_SaveGameVersion;
    // Version -1 reads every field. A save of version 193 has minorFactionPlayerIndex but not
    // isOutlaw, which then keeps the value it had before loading.
    if (version == -1 || version >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    IMove::ReadContents(archive);
    if (version == -1 || version >= kOutlawSaveVersion) archive.ReadBool(u"isOutlaw", isOutlaw);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IRigidBody::ReadContents(archive);
    IShipPhysics::state.ReadContents(archive);
    IWeaponOwner::ReadWeaponsRecord(archive);
    m_Explosion.ReadSavedState(archive);
    // A loaded fighter starts docked.
    isDocked = true;
}

void Fighter::Write(Archive& archive) {
    archive.WriteObject(u"basis", ISpatial::basis);
    IAttacker::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    IChild::WriteParent(archive);
    IDamage::WriteContents(archive);
    WriteFighterContents(archive);
    // Written without a version test: only reading has to cope with older saves.
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    IMove::WriteContents(archive);
    archive.WriteBool(u"isOutlaw", isOutlaw);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IRigidBody::WriteContents(archive);
    IShipPhysics::state.WriteContents(archive);
    IWeaponOwner::WriteWeaponsRecord(archive);
    m_Explosion.WriteSavedState(archive);
}

// Fills the terms in the order in which PrintCheckSum prints them. They are not a breakdown of
// ComputeCheckSum, which also covers the parent, the squad, the routines and more, but leaves out
// SpatialCheckSum.
void Fighter::GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const {
    terms[0] = CheckSum::FromGalaxyBasis(ISpatial::basis);
    terms[1] = IAttacker::GetCheckSum();
    terms[2] = IBuffContainer::GetCheckSum();
    terms[3] = IDamage::GetCheckSum();
    // Wrapping addition: owner 2, creator -1 and creator entity 10 give 11.
    terms[4] = U(playerOwnerIndex) + U(creatorPlayerIndex) + U(createrEntityId);
    terms[5] = IRigidBody::GetCheckSum();
    terms[6] = IShipPhysics::state.GetCheckSum();
    terms[7] = SpatialCheckSum(*this);
    terms[8] = U(static_cast<int>(m_Weapons.size()));
}

// Adds the terms modulo 2 to the 32nd, so their order does not affect the result. A missing parent
// or squad adds 0.
uint32_t Fighter::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(ISpatial::basis);
    sum += IAttacker::GetCheckSum();
    sum += IBuffContainer::GetCheckSum();
    sum += GetParent() != nullptr ? U(GetParent()->GetEntityID()) : 0u;
    sum += IDamage::GetCheckSum();
    sum += squad != nullptr ? U(squad->GetEntityID()) : 0u;
    sum += routines.GetCheckSum();
    sum += VectorCheckSum(formationOffset);
    sum += m_noOrderSinceLaunch ? 1u : 0u;
    sum += isIllusion ? 1u : 0u;
    sum += CheckSum::Fletcher32(illusionExpiryTime);
    sum += U(minorFactionPlayerIndex);
    sum += IMove::GetCheckSum();
    sum += IShipPhysics::state.GetCheckSum();
    sum += IRigidBody::GetCheckSum();
    sum += isOutlaw ? 1u : 0u;
    sum += U(static_cast<int>(m_Weapons.size()));
    sum += U(createrEntityId) + U(creatorPlayerIndex) + U(playerOwnerIndex);
    // The explosion was drawn from the simulation stream, so its play time lets a different draw
    // show up in the sum. Without a chosen definition nothing is added.
    if (m_Explosion.GetDefinitionIndex() >= 0) {
        if (const ExplosionEffectDef* explosion = m_Explosion.GetDefinition()) {
            sum += CheckSum::Fletcher32(explosion->totalPlayTime);
        }
    }
    return sum;
}

void Fighter::PrintCheckSum(File* file) const {
    uint32_t t[kCheckSumTerms];
    GetCheckSumTerms(t);
    // The format uses %d, so a term with its top bit set prints as a negative number.
    auto d = [](uint32_t value) { return static_cast<int>(value); };
    File::WriteText(file, u"Figher Ba=%d , At=%d, BC=%d , ID=%d , PO=%d , RB=%d , SP=%d , IS=%d , IW=%d\n", d(t[0]),
                    d(t[1]), d(t[2]), d(t[3]), d(t[4]), d(t[5]), d(t[6]), d(t[7]), d(t[8]));
    IMove::PrintCheckSum(file);
    IShipPhysics::state.PrintStateCheckSum(file);
}

}  // namespace Zorv
