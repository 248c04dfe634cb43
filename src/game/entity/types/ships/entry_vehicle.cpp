#include "game/entity/types/ships/entry_vehicle.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/ships/entry_vehicle_def.h"
#include "game/entity/types/ships/large_ship_entity.h"

namespace Zorv {

EntryVehicle::EntryVehicle(const EntryVehicleDef* def)
    : Entity(def),
      IChild(this),
      IEntryVehicle(this, &def->entryVehicle),
      IMove(this),
      IRender(nullptr),
      IRigidBody(this, &def->rigidBody),
      IShipPhysics(this, &def->shipPhysics) {
    if (g_MeshSystem != nullptr && def->meshName[0] != 0) {
        ZV_ASSERT_MSG(IMesh::GetMesh() == nullptr, u"m_pMesh == NULL");
        MeshCreationParams params;
        IMesh::SetMesh(g_MeshSystem->GetMesh(def->meshName.CStr(), params));
        ZV_ASSERT_MSG(IMesh::GetMesh() != nullptr, u"m_pMesh != NULL");
    }
    ISpatial::radius = IMesh::GetMesh() != nullptr ? IMesh::GetMesh()->GetData().GetBoundingRadius() : 0.0f;
}

EntryVehicle::~EntryVehicle() {
    if (IMesh::GetMesh() != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(IMesh::GetMesh());
    IMesh::SetMesh(nullptr);
}

void EntryVehicle::Read(Archive& archive) {
    archive.ReadObject(u"Basis", ISpatial::basis);
    IChild::ReadParent(archive);
    ArchivableEntityPtr targetRef(u"entityID", &target);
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
    const Entity* targetEntity = target;
    ArchivableEntityPtr targetRef(u"entityID", &targetEntity);
    archive.WriteObject(u"TargetPlanet", targetRef);
    archive.WriteObject(u"ImpactPointOffset", impactPointOffset);
    archive.WriteInt(u"EntryState", entryState);
    IMove::WriteContents(archive);
    IRigidBody::WriteContents(archive);
    IShipPhysics::state.WriteContents(archive);
}

uint32_t EntryVehicle::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(ISpatial::basis);
    const Entity* parent = IChild::GetParent();
    sum += parent != nullptr ? static_cast<uint32_t>(parent->GetEntityID()) : 0u;
    sum += target != nullptr ? static_cast<uint32_t>(target->GetEntityID()) : 0u;
    sum += static_cast<uint32_t>(impactPointOffset.Space);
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

}  // namespace Zorv
