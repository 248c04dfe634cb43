// The mesh part of an entity: which mesh it is drawn with, which drawing path the renderer
// takes, and when the camera is close enough for the mesh to be drawn instead of the icon.
// Entity types override what they know; the defaults hold a mesh the entity sets.
#pragma once

#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class Entity;
class Mesh;
class VisibilityDistanceData;

// How far from its centre a mesh's surface lies in a direction (galaxy axes) for a mesh turned
// by the orientation: the mesh's ray test from outside the bounding sphere back towards the
// centre; the bounding radius when the ray misses.
float GetMeshSurfaceDistance(const Mesh& mesh, const Matrix33& orientation, const Vector3& direction);

// The gameplay constants' distances of meshes and icons: the installed section when one is
// (tests install their own; null detaches), else the started constants' section, else null.
void SetVisibilityDistances(const VisibilityDistanceData* distances);
const VisibilityDistanceData* GetVisibilityDistances();

// The mesh-or-icon test of an entity class: the entity's camera distance of this frame against
// its render radius times the class's multiplier (plus the extra distance), through the band of
// the helper. Without a distance measured in this frame the last answer stands.
bool UpdateIsMeshShownByDistance(const Entity* entity, MeshVisibilityHelper& helper, int camera, float multiplier,
                                 float extraDistance = 0.0f);

class IMesh {
public:
    virtual ~IMesh() = default;

    // The renderer's drawing path, 0 to 4: resource asteroids 1; ships, planet modules, space
    // mines, cannon shells and entry vehicles 2; stars 4; planets and debris compute theirs.
    virtual int GetMeshRenderKind() const { return 2; }
    // The entity's current mesh, or null.
    virtual Mesh* GetMesh() const { return m_pMesh; }
    // The mesh drawn in the camera this frame (null draws nothing): the current mesh unless
    // the entity type shows another one.
    virtual Mesh* GetMeshForRender(int /*camera*/) const { return GetMesh(); }
    // Called each frame the mesh is drawn in the camera: keeps the mesh-bound effects alive
    // and steps the engine exhausts and trails.
    virtual void UpdateMeshEffects(int /*camera*/) {}
    // Called by the renderer when the entity has no mesh; only planets draw anything.
    virtual void RenderWithoutMesh(int pass);
    // Whether the camera is near enough for the mesh to be drawn instead of the icon (each
    // entity class measures its own distance; nothing is shown by default).
    virtual bool IsMeshShown(int /*camera*/) const { return false; }
    // Applies the current mesh again after a saved game is read or the entity is placed.
    virtual void ReapplyMesh() {}
    // The mesh's bounding radius; 0 (reported) without a mesh.
    virtual float GetMeshBoundingRadius() const;

    void SetMesh(Mesh* mesh) { m_pMesh = mesh; }

    // The camera frame number in which the renderer last drew the mesh; -1 until it is drawn.
    // The mesh was drawn in the current frame when this equals the camera's frame number.
    int GetLastRenderedFrame() const { return m_LastRenderedFrame; }
    void SetLastRenderedFrame(int frame) { m_LastRenderedFrame = frame; }

private:
    Mesh* m_pMesh = nullptr;
    int m_LastRenderedFrame = -1;
};

}  // namespace Zorv
