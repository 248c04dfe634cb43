/*
 * Turns collision state into debug meshes: path capsules, swept boxes, and spheres at the points
 * where pairs of entities come closest. The closest-approach calculation works on positions and
 * velocities alone, while the capsule and box drawing first checks that the entity is on screen
 * and has a mover. World positions become offsets from the camera position before they reach the
 * renderer. The approach drawing combines the other two parts, pairing one entity with each other
 * entry of a list.
 */
#include "game/entity/interfaces/motion/collision_debug_view.h"

#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

constexpr float kApproachSphereRadius = 50.0f;

Vector3 VelocityOf(const Entity* entity) {
    const ILinearVelocity* velocity = entity->GetILinearVelocityPtr();
    return velocity != nullptr ? velocity->GetVelocity() : Vector3();
}

const ISpatial* SpatialOf(const Entity* entity) { return entity != nullptr ? entity->GetISpatialPtr() : nullptr; }

// Callers rely on a true result to use the entity, its mover and its spatial part without further
// null checks.
bool IsDrawnWithMover(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr && render->IsCameraStampCurrent(0) && entity->GetIMovePtr() != nullptr &&
           SpatialOf(entity) != nullptr;
}

void DrawBox(const OrientedBox& box, const GalaxyPosition& position, const Color& color,
             const GalaxyPosition& cameraPosition) {
    // The box centre is an offset from the owner, so the owner's position relative to the camera
    // has to be added.
    const Vector3 at = cameraPosition.GetVectorTo(position) + box.Center;
    g_Prim3D->DrawMesh(g_Prim3D->GetBoxMesh(), at, box.Axes, 2.0f * box.HalfExtents.x, 2.0f * box.HalfExtents.y,
                       2.0f * box.HalfExtents.z, color);
}

}  // namespace

void GetClosestApproachPositions(const Entity* a, const Entity* b, GalaxyPosition* whereA, GalaxyPosition* whereB) {
    const ISpatial* spatialA = SpatialOf(a);
    const ISpatial* spatialB = SpatialOf(b);
    // Without both positions the outputs keep whatever the caller put in them.
    if (spatialA == nullptr || spatialB == nullptr) return;
    const Vector3 vA = VelocityOf(a);
    const Vector3 vB = VelocityOf(b);
    const Vector3 dv = vA - vB;
    const float speedSquared = dv.GetLengthSquared();
    float t = 0.0f;
    // Below a relative speed of 0.01 the division would blow up, so t stays 0 and the present
    // positions are used.
    if (!(speedSquared < 0.0001f)) {
        const Vector3 apart = spatialB->basis.Pos.GetVectorTo(spatialA->basis.Pos);
        // Minimises the length of apart + dv * t. With a at x = 0 moving at 10 and b at rest at x
        // = 100, apart is -100, dv is 10 and t = 1000 / 100 = 10, which puts both points at x =
        // 100.
        t = -Vector3::Dot(apart, dv) / speedSquared;
    }
    if (whereA != nullptr) *whereA = GalaxyPosition(spatialA->basis.Pos, vA * t);
    if (whereB != nullptr) *whereB = GalaxyPosition(spatialB->basis.Pos, vB * t);
}

void DrawCollisionPathCapsule(const Entity* entity, const Color& color, const GalaxyPosition& cameraPosition) {
    if (!IsDrawnWithMover(entity) || g_Prim3D == nullptr) return;
    const GalaxyBasis& basis = SpatialOf(entity)->basis;
    const Vector3 toDestination = basis.Pos.GetVectorTo(entity->GetIMovePtr()->GetHeadingPosition());
    const Capsule capsule = BuildPathCapsule(entity, toDestination, toDestination.GetLength());
    const Vector3 axis = capsule.End - capsule.Start;
    Matrix33 orientation;
    orientation.SetOrientation(axis, basis.Rot.GetUp());
    // The mesh is placed at the midpoint of the capsule's ends and stretched over the distance
    // between them, so the rounded caps are not drawn.
    const Vector3 at = cameraPosition.GetVectorTo(basis.Pos) + (capsule.Start + capsule.End) * 0.5f;
    g_Prim3D->DrawMesh(g_Prim3D->GetCylinderMesh(), at, orientation, capsule.Radius, capsule.Radius, axis.GetLength(),
                       color);
}

void DrawCollisionSweptBoxes(const Entity* entity, const Color& color, const GalaxyPosition& cameraPosition) {
    if (!IsDrawnWithMover(entity) || g_Prim3D == nullptr) return;
    const ICollidable* collidable = entity->GetICollidablePtr();
    if (collidable == nullptr) return;
    // For an entity at rest the last update may have left the boxes unbuilt; reading them without
    // this call would show outdated ones.
    collidable->BuildPendingPathShapes();
    const GalaxyPosition& position = SpatialOf(entity)->basis.Pos;
    DrawBox(collidable->m_destinationBox, position, color, cameraPosition);
    DrawBox(collidable->m_lookAheadBox, position, color, cameraPosition);
}

void DrawCollisionApproaches(const Entity* a, const Galaxy::EntityList& entities, const GalaxyPosition& cameraPosition) {
    const Color green(50);
    const Color red(112);
    for (const Entity* b : entities) {
        if (b == a) continue;
        GalaxyPosition whereA;
        GalaxyPosition whereB;
        GetClosestApproachPositions(a, b, &whereA, &whereB);
        if (g_Prim3D != nullptr) {
            const Matrix33 identity = Matrix33::Identity();
            g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), cameraPosition.GetVectorTo(whereA), identity,
                               kApproachSphereRadius, kApproachSphereRadius, kApproachSphereRadius, green);
            g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), cameraPosition.GetVectorTo(whereB), identity,
                               kApproachSphereRadius, kApproachSphereRadius, kApproachSphereRadius, red);
        }
        DrawCollisionPathCapsule(a, green, cameraPosition);
        DrawCollisionPathCapsule(b, red, cameraPosition);
    }
}

}  // namespace Zorv
