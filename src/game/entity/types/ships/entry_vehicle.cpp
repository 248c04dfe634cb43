/*
 * Runs the presentation and saved state of a vehicle that travels through space and enters a
 * planet's atmosphere. The constructor prepares mesh, exhaust, trail and sounds from the
 * definition, and SetPlayerColor later tints exhaust and trail for the launching player. From then
 * on entryState steers what is seen and heard: it picks the current sound and stops the effects
 * after the entry phase. A loaded target is checked only in OnSavedReferencesResolved, once the
 * saved reference has become an entity pointer.
 */
#include "game/entity/types/ships/entry_vehicle.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/entity_mesh_options.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/ships/entry_vehicle_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/hud_color.h"
#include "game/entity/support/gameplay_constants_system.h"

namespace Zorv {

EntryVehicle::EntryVehicle(const EntryVehicleDef* def)
    : Entity(def),
      IChild(this),
      IEntryVehicle(this, &def->entryVehicle),
      IMove(this),
      IMovingSound(this),
      IRender(this, &def->render),
      IRigidBody(this, &def->rigidBody),
      IShipPhysics(this, &def->shipPhysics),
      ISpatialModification(this),
      m_pEntryVehicleDef(def),
      m_AtmosphereEntrySoundHandle(def->atmosphereEntrySoundID),
      m_SpaceTravelSoundHandle(def->spaceTravelSoundID) {
    // An empty mesh name is allowed and leaves the vehicle without a mesh, with radius 0. Once a
    // name is given, a mesh that cannot be obtained is reported by the second assert.
    if (g_MeshSystem != nullptr && def->meshName[0] != 0) {
        ZV_ASSERT_MSG(IMesh::GetMesh() == nullptr, u"m_pMesh == NULL");
        IMesh::SetMesh(GetEntityMesh(def->meshName.CStr(), EntityMeshKind::Ship));
        ZV_ASSERT_MSG(IMesh::GetMesh() != nullptr, u"m_pMesh != NULL");
    }
    ISpatial::radius = IMesh::GetMesh() != nullptr ? IMesh::GetMesh()->GetData().GetBoundingRadius() : 0.0f;
    // The exhaust is given addresses inside the definition, so its mesh data is shared by the
    // vehicles of this type and the definition has to outlive them.
    m_Exhaust.Setup(&def->exhaustParticleSystemName, &const_cast<EntryVehicleDef*>(def)->exhaustMeshData);
    // A definition without a trail width (-1 when the file has none) draws no trail.
    if (def->exhaustTrailWidth > 0.0f) m_Trail.Setup(def->exhaustTrailTextureName.CStr(), def->exhaustTrailWidth);
    // Sound data is looked up only when a sound system exists and the definition names the sound;
    // an unnamed sound is left without data.
    if (g_SoundSystem != nullptr) {
        SoundDataPool& pool = g_SoundSystem->GetSoundDataPool();
        if (def->atmosphereEntrySoundID.GetName()[0] != 0) {
            m_AtmosphereEntrySound.SetSoundData(pool.FindSoundData(def->atmosphereEntrySoundID.GetName(), true));
        }
        if (def->spaceTravelSoundID.GetName()[0] != 0) {
            m_SpaceTravelSound.SetSoundData(pool.FindSoundData(def->spaceTravelSoundID.GetName(), true));
        }
    }
}

EntryVehicle::~EntryVehicle() {
    // The exhaust and the sounds are shut down while the vehicle still holds its mesh.
    m_Exhaust.Reset();
    StopSounds();
    // Release needs a living mesh system, but the pointer is cleared either way.
    if (IMesh::GetMesh() != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(IMesh::GetMesh());
    IMesh::SetMesh(nullptr);
}

void EntryVehicle::SetPlayerColor(const Entity* launcher) {
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(launcher);
    // A launcher without an owner, index -1, has no player colour to look up, so exhaust and trail
    // keep the colour they had.
    if (g_HUDColor == nullptr || owner == -1) return;
    const Color color = g_HUDColor->GetPlayerColor(owner, 1.0f);
    m_Exhaust.SetParticleColor(color);
    m_Trail.SetColor(color);
}

void EntryVehicle::UpdateMeshEffects(int camera) {
    // Only flight through space and atmosphere entry feed the exhaust and trail; in any other
    // state neither is updated.
    if (entryState != EntryStateType::InSpace && entryState != EntryStateType::EnteringAtmosphere) return;
    m_Exhaust.Update(camera);
    m_Trail.Update(camera);
}

// Every state other than InSpace falls through to the atmosphere sound. Null tells the caller that
// the definition names no sound for the current state, so the result must be checked before use.
SoundInstanceHandle* EntryVehicle::GetCurrentSound() {
    if (entryState == EntryStateType::InSpace) {
        return m_pEntryVehicleDef->spaceTravelSoundID.GetName()[0] != 0 ? &m_SpaceTravelSoundHandle : nullptr;
    }
    return m_pEntryVehicleDef->atmosphereEntrySoundID.GetName()[0] != 0 ? &m_AtmosphereEntrySoundHandle : nullptr;
}

void EntryVehicle::Read(Archive& archive) {
    archive.ReadObject(u"Basis", ISpatial::basis);
    IChild::ReadParent(archive);
    ArchivableEntityPtr targetRef(u"entityID", &target);
    // The target is stored as an object named "TargetPlanet" that holds the ID under "entityID".
    // Write nests it the same way, and both sides have to change together.
    archive.ReadObject(u"TargetPlanet", targetRef);
    archive.ReadObject(u"ImpactPointOffset", impactPointOffset);
    archive.ReadInt(u"EntryState", entryState);
    IMove::ReadContents(archive);
    IRigidBody::ReadContents(archive);
    IShipPhysics::state.ReadContents(archive);
}

void EntryVehicle::Write(Archive& archive) {
    archive.WriteObject(u"Basis", ISpatial::basis);
    IChild::WriteParent(archive);
    // The wrapper needs the address of a pointer to a const entity, hence the local copy.
    const Entity* targetEntity = target;
    ArchivableEntityPtr targetRef(u"entityID", &targetEntity);
    archive.WriteObject(u"TargetPlanet", targetRef);
    archive.WriteObject(u"ImpactPointOffset", impactPointOffset);
    archive.WriteInt(u"EntryState", entryState);
    IMove::WriteContents(archive);
    IRigidBody::WriteContents(archive);
    IShipPhysics::state.WriteContents(archive);
}

void EntryVehicle::OnSavedReferencesResolved() {
    // Having no target is valid and passes quietly. An entity without a planet part asserts and is
    // then dropped, so a build that continues past the assert holds either a planet or null.
    if (target == nullptr || target->GetIPlanetPtr() != nullptr) return;
    ZV_ASSERT_MSG(false, u"m_pTargetPlanet->GetIPlanetPtr() != NULL");
    target = nullptr;
}

// The target and parent count by ID, with 0 for null, and the motion, physics and rigid-body parts
// add sums of their own. State added to the vehicle must be added here too if a difference in it
// is to show.
uint32_t EntryVehicle::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(ISpatial::basis);
    const Entity* parent = IChild::GetParent();
    sum += parent != nullptr ? static_cast<uint32_t>(parent->GetEntityID()) : 0u;
    sum += target != nullptr ? static_cast<uint32_t>(target->GetEntityID()) : 0u;
    sum += static_cast<uint32_t>(impactPointOffset.Space);
    // Only the three coordinates are hashed here; the space the offset is measured in was added
    // separately above.
    const float words[3] = {impactPointOffset.Offset.x, impactPointOffset.Offset.y, impactPointOffset.Offset.z};
    sum += CheckSum::Fletcher32(words, 3);
    sum += static_cast<uint32_t>(entryState);
    sum += IMove::GetCheckSum();
    sum += IShipPhysics::state.GetCheckSum();
    sum += IRigidBody::GetCheckSum();
    sum += SpatialCheckSum(*this);
    return sum;
}

void EntryVehicle::PrintCheckSum(File* file) const {
    File::WriteText(file, u"EntryVehicle:%d\n", static_cast<int>(ComputeCheckSum()));
}

bool EntryVehicle::IsMeshShown(int camera) const {
    // Without the distance table the multiplier passed on is 0.
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    return UpdateIsMeshShownByDistance(this, m_MeshVisibility, camera,
                                       distances != nullptr ? distances->m_entryVehicleRadiusMultiplier : 0.0f);
}

}  // namespace Zorv
