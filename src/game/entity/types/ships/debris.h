// The debris entity: a drifting, spinning fragment of wreckage at an orbit body, drawn while the
// setting "ShowDebris" is on, released by the debris system when its lifetime is spent.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

class DebrisDef;

class Debris : public Entity,
               public IArchive,
               public ICheckSum,
               public IChild,
               public IDebris,
               public IMesh,
               public IOrbiter,
               public IPlayerOwned,
               public IRender,
               public ISpatial,
               public ISpatialModification {
public:
    // The index of the setting "ShowDebris".
    static constexpr int kShowDebrisSetting = 66;

    explicit Debris(const DebrisDef* def);

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Debris, IDebris)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(Orbiter, IOrbiter)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)

    // 2 (drawn like a ship) while "ShowDebris" is on, else 0 (not drawn).
    int GetMeshRenderKind() const override;
    Mesh* GetMesh() const override { return GetDebrisMesh(); }
    // The mesh is drawn within the render radius times the type's distance multiplier.
    bool IsMeshShown(int camera) const override;
    bool IsAffectedByGravity() const override { return false; }

    // "parent", "basis", "lastTimeUpdated", "lifetime", "linearVelocity",
    // "axisOfSelfRotation", "angularSpeed", "meshName", "OrbitVelocity".
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    // "Debris:%d\n".
    void PrintCheckSum(File* file) const override;

protected:
    // The fragment's size is its mesh's bounding radius.
    void OnMeshTaken() override;

private:
    void TakeRadiusFromMesh();
    // The band of the mesh-or-icon distance test.
    mutable MeshVisibilityHelper m_MeshVisibility;
};

}  // namespace Zorv
