/*
 * Keeps a wreckage fragment's size, drawing choice, saved state and checksum. The radius is
 * derived from the mesh and is not saved under a key of its own, so it is taken again whenever a
 * mesh arrives, whether through OnMeshTaken or through Read. Read and Write list the same keys in
 * the same order.
 */
#include "game/entity/types/ships/debris.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/core/settings.h"
#include "game/core/checksum_functions.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/types/ships/debris_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/entity/support/gameplay_constants_system.h"

namespace Zorv {
namespace {

// The components are copied into an array so that the hash runs over exactly x, y and z in that
// order, whatever the layout of Vector3.
uint32_t VectorCheckSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

}  // namespace

Debris::Debris(const DebrisDef* def)
    : Entity(def), IChild(this), IDebris(&def->debris, &static_cast<ISpatial*>(this)->basis), IPlayerOwned(this), IRender(this, &def->render),
      ISpatialModification(this) {}

int Debris::GetMeshRenderKind() const {
    // Missing settings count as the option being on, so debris is drawn by default.
    const bool shown = g_Settings == nullptr || g_Settings->GetBool(kShowDebrisSetting);
    return shown ? 2 : 0;
}

// A fragment without a mesh gets radius 0 instead of keeping the size of an earlier one.
void Debris::TakeRadiusFromMesh() {
    const Mesh* mesh = GetDebrisMesh();
    ISpatial::radius = mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

void Debris::OnMeshTaken() { TakeRadiusFromMesh(); }

void Debris::Read(Archive& archive) {
    IChild::ReadParent(archive);
    archive.ReadObject(u"basis", ISpatial::basis);
    archive.ReadFloat(u"lastTimeUpdated", lastTimeUpdated);
    archive.ReadFloat(u"lifetime", lifetime);
    archive.ReadVector3(u"linearVelocity", linearVelocity);
    archive.ReadVector3(u"axisOfSelfRotation", axisOfSelfRotation);
    archive.ReadFloat(u"angularSpeed", angularSpeed);
    FixedString<256> meshName;
    archive.ReadString(u"meshName", meshName.Data(), meshName.Capacity());
    // The mesh must be set before the radius is taken, or the size would come from the mesh held
    // before loading.
    SetMeshByName(meshName.CStr());
    TakeRadiusFromMesh();
    // The orbiter's velocity is reached through a getter and a setter, so it passes through a
    // local that starts from the current value.
    Vector3 orbitVelocity = IOrbiter::GetVelocity();
    archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
    IOrbiter::SetVelocity(orbitVelocity);
}

void Debris::Write(Archive& archive) {
    IChild::WriteParent(archive);
    archive.WriteObject(u"basis", ISpatial::basis);
    archive.WriteFloat(u"lastTimeUpdated", lastTimeUpdated);
    archive.WriteFloat(u"lifetime", lifetime);
    archive.WriteVector3(u"linearVelocity", linearVelocity);
    archive.WriteVector3(u"axisOfSelfRotation", axisOfSelfRotation);
    archive.WriteFloat(u"angularSpeed", angularSpeed);
    // The limit of 256 matches the buffer that Read fills.
    archive.WriteString(u"meshName", GetMeshName(), 256);
    archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
}

uint32_t Debris::ComputeCheckSum() const {
    const Entity* parent = IChild::GetParent();
    uint32_t sum = parent != nullptr ? static_cast<uint32_t>(parent->GetEntityID()) : 0u;
    sum += CheckSum::FromGalaxyBasis(ISpatial::basis);
    sum += CheckSum::Fletcher32(lastTimeUpdated);
    sum += CheckSum::Fletcher32(lifetime);
    sum += VectorCheckSum(linearVelocity);
    sum += VectorCheckSum(axisOfSelfRotation);
    sum += CheckSum::Fletcher32(angularSpeed);
    // The mesh counts by its name, which does not depend on where the mesh lies in memory.
    sum += CheckSum::FromString(GetMeshName());
    sum += VectorCheckSum(IOrbiter::GetVelocity());
    sum += SpatialCheckSum(*this);
    return sum;
}

void Debris::PrintCheckSum(File* file) const {
    File::WriteText(file, u"Debris:%d\n", static_cast<int>(ComputeCheckSum()));
}

bool Debris::IsMeshShown(int camera) const {
    // Without the distance table the multiplier is 0.
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    return UpdateIsMeshShownByDistance(this, m_MeshVisibility, camera,
                                       distances != nullptr ? distances->m_debrisRadiusMultiplier : 0.0f);
}

}  // namespace Zorv
