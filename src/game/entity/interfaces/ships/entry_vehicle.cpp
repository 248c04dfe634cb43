/*
 * Launches a craft at a planet, follows its flight and removes it on impact. CreateEntryVehicle
 * places the new entity relative to its launcher and then calls Launch, which lists it with the
 * planet and gives it one move segment to the impact point. Update first waits for the craft to
 * come within the entry distance, then for its move segments to run out, and finally plays the
 * impact and releases the entity. The planet's incomingEntryVehicles list is shared state: Launch
 * adds the craft and Update takes it out before the release.
 */
#include "game/entity/interfaces/ships/entry_vehicle.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/render_scene.h"

namespace Zorv {
namespace {

constexpr float kDebugSphereRadius = 100.0f;
constexpr int kDebugVehicleColor = 9;
constexpr int kDebugImpactColor = 50;

float MeshRadius(const Entity* entity) {
    // The cast only serves to call GetIMeshPtr on a const entity; the mesh is just read. An entity
    // without a mesh counts as radius 0.
    const IMesh* mesh = entity != nullptr ? const_cast<Entity*>(entity)->GetIMeshPtr() : nullptr;
    return mesh != nullptr && mesh->GetMesh() != nullptr ? mesh->GetMesh()->GetData().GetBoundingRadius() : 0.0f;
}

}  // namespace

float IEntryVehicle::GetMaxEffectDistance() const {
    if (target == nullptr) return 0.0f;
    const ISpatial* spatial = target->GetISpatialPtr();
    const float spatialRadius = spatial != nullptr ? spatial->radius : 0.0f;
    // Three quarters of the shell between the mesh and the spatial radius: 1000 and 600 give 0.75
    // x 400 = 300.
    return 0.75f * (spatialRadius - MeshRadius(target));
}

Entity* IEntryVehicle::CreateEntryVehicle(const EntityDefName& name, Entity* launcher, Entity* planet,
                                          const GalaxyPositionOffset& spawnOffset, const Matrix33& rotation,
                                          const GalaxyPositionOffset& impactOffset) {
    Galaxy* galaxy = launcher != nullptr ? launcher->GetGalaxy() : nullptr;
    Entity* vehicle = galaxy != nullptr ? galaxy->CreateEntity(name) : nullptr;
    IEntryVehicle* part = vehicle != nullptr ? vehicle->GetIEntryVehiclePtr() : nullptr;
    // Without an entry-vehicle part the entity is returned unplaced and unlaunched; the result is
    // null when there was no launcher or galaxy, or creation failed.
    if (part == nullptr) return vehicle;
    if (IShipPhysics* physics = vehicle->GetIShipPhysicsPtr()) physics->state.Stop();
    const IRigidBody* launcherBody = launcher->GetIRigidBodyPtr();
    if (IRigidBody* body = vehicle->GetIRigidBodyPtr(); body != nullptr && launcherBody != nullptr) {
        // Momentum uses the vehicle's own mass, so it starts at the launcher's speed whatever it
        // weighs: velocity 50 and mass 10 give 500.
        body->linearMomentum = launcherBody->linearVelocity * body->GetEffectiveMass();
    }
    const ISpatial* from = launcher->GetISpatialPtr();
    if (ISpatial* spatial = vehicle->GetISpatialPtr(); spatial != nullptr && from != nullptr) {
        ZV_ASSERT_MSG(spawnOffset.Offset.IsFinite(), u"offset.IsFinite()");
        // The spawn offset is turned by the launcher's rotation, so the same offset stays on the
        // same side of the launcher however it faces.
        spatial->basis.Pos = spawnOffset.GetPosition(from->basis.Pos, from->basis.Rot);
        spatial->basis.Rot = from->basis.Rot;
        spatial->basis.Rot *= rotation;
        // Multiplying rotations builds up rounding error; this makes the rows perpendicular and of
        // unit length again.
        spatial->basis.Rot.Orthonormalize();
    }
    if (IChild* child = vehicle->GetIChildPtr()) child->SetParent(planet);
    // Launch comes last, so the move segment goes to a vehicle that already has its place,
    // momentum and parent.
    part->Launch(launcher, planet, impactOffset);
    return vehicle;
}

void IEntryVehicle::Launch(Entity* launcher, Entity* planet, const GalaxyPositionOffset& impactOffset) {
    // A vehicle is launched once: a target that is already set means a second launch, which would
    // leave it in the first planet's list.
    ZV_ASSERT_MSG(target == nullptr, u"m_pTargetPlanet == NULL");
    target = planet;
    if (IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr) {
        ZV_ASSERT_MSG(!planetPart->incomingEntryVehicles.Contains(owner),
                      u"Algorithm::Find(incomingEntryVehicles.ConstBegin(), incomingEntryVehicles.ConstEnd(), "
                      u"pNewEntryVehicle) == incomingEntryVehicles.ConstEnd()");
        // The test repeats the assertion's condition so that the list holds the vehicle once even
        // where the assertion does not stop the program.
        if (!planetPart->incomingEntryVehicles.Contains(owner)) planetPart->incomingEntryVehicles.PushBack(owner);
    }
    impactPointOffset = impactOffset;
    entryState = EntryStateType::InSpace;
    const ISpatial* planetSpatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    if (planetSpatial != nullptr && move != nullptr) {
        const GalaxyPosition impact = impactOffset.GetPosition(planetSpatial->basis.Pos, planetSpatial->basis.Rot);
        IMove::MoveSegment segment;
        segment.owner = owner;
        segment.m_goToPosition = true;
        segment.target = planet;
        // The segment takes the offset as a plain vector from the planet's centre, with the
        // planet's rotation already applied. A planet at (1000, 0, 0) with its impact point at
        // (1000, 0, 300) gives (0, 0, 300).
        segment.offset = planetSpatial->basis.Pos.GetVectorTo(impact);
        move->AddMoveSegment(segment, true, true);
    }
    SetPlayerColor(launcher);
    if (def != nullptr) PlaySoundAtEntity(def->launchSoundID.GetName(), launcher, GalaxyPositionOffset());
}

void IEntryVehicle::Update() {
    if (owner == nullptr) return;
    IMove* move = owner->GetIMovePtr();
    // Moving first lets the distance and segment tests below see this step's position instead of
    // the last one's.
    if (move != nullptr) move->Update();
    if (entryState == EntryStateType::InSpace) {
        // Measures the gap between the two meshes, not the centres. With centres 1000 apart and
        // mesh radii 600 and 20 the gap is 380; against an entry distance of 300, the vehicle
        // enters once the centres are 920 apart. Without a target both values are 0 and it enters
        // at once.
        const float distance = target != nullptr ? GetVectorBetweenEntities(owner, target).GetLength() -
                                                       MeshRadius(target) - MeshRadius(owner)
                                                 : 0.0f;
        if (GetAtmosphereEntryDistance() >= distance) entryState = EntryStateType::EnteringAtmosphere;
        // Returning here puts the impact at least one update after entry, even when no moves are
        // left.
        return;
    }
    if (entryState != EntryStateType::EnteringAtmosphere) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    // Remaining segments mean the vehicle is still on its way down. Without a move part the impact
    // follows directly.
    if (move != nullptr && move->GetMoveSegments().Size() > 0) return;
    const ISpatial* planetSpatial = target != nullptr ? target->GetISpatialPtr() : nullptr;
    if (def != nullptr && def->hasSurfaceImpactEffect && planetSpatial != nullptr && g_EffectSystem != nullptr) {
        const GalaxyPosition impact =
            impactPointOffset.GetPosition(planetSpatial->basis.Pos, planetSpatial->basis.Rot);
        Vector3 v = planetSpatial->basis.Pos.GetVectorTo(impact);
        // An impact point at the planet's centre gives no direction to orient the effect by, so
        // the x axis stands in.
        if (v.GetLength() <= 0.01f) v = Vector3(1.0f, 0.0f, 0.0f);
        const Matrix33& r = planetSpatial->basis.Rot;
        // Dot products with the rotation's rows turn the world vector into the planet's own axes,
        // which the attached effect uses. If row 0 is (0, 0, 1), the vector (0, 0, 300) becomes
        // (300, 0, 0).
        const Vector3 local(Vector3::Dot(v, r.GetRow(0)), Vector3::Dot(v, r.GetRow(1)), Vector3::Dot(v, r.GetRow(2)));
        // The effect faces along the impact direction, upright to the planet's own up row.
        Matrix33 facing;
        facing.SetOrientation(local, r.GetRow(1));
        const AttachedEffectParams params(&def->surfaceImpactEffectName, target, GalaxyPositionOffset(0, local),
                                          GalaxyOrientation(0, facing), def->surfaceImpactSoundID.GetName(), 0);
        g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsCritical, nullptr, params, 0.0f);
    }
    if (IPlanet* planetPart = target != nullptr ? target->GetIPlanetPtr() : nullptr) {
        ZV_ASSERT_MSG(planetPart->incomingEntryVehicles.Contains(owner), u"iEntryVehicle != incomingEntryVehicles.End()");
        // The vehicle must leave the list before it is released, or the planet would keep a
        // pointer to a released entity.
        planetPart->incomingEntryVehicles.RemoveIfPresent(owner);
    }
    if (Galaxy* galaxy = owner->GetGalaxy()) galaxy->ReleaseEntity(owner);
    entryState = EntryStateType::NotFlying;
}

int IEntryVehicle::GetDebugSpheres(DebugSphere (&spheres)[kMaxDebugSpheres]) const {
    const ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return 0;
    int count = 0;
    // The smaller radius wins: a vehicle of radius 40 is drawn at 40, one of radius 250 at 100.
    spheres[count++] = {spatial->basis.Pos, std::min(kDebugSphereRadius, spatial->radius), kDebugVehicleColor};
    const ISpatial* planet = target != nullptr ? target->GetISpatialPtr() : nullptr;
    // The impact point is worked out anew from the planet's current position and rotation, so its
    // sphere follows a turning planet. The two entries written here are what kMaxDebugSpheres must
    // have room for.
    if (planet != nullptr &&
        (entryState == EntryStateType::InSpace || entryState == EntryStateType::EnteringAtmosphere)) {
        spheres[count++] = {impactPointOffset.GetPosition(planet->basis.Pos, planet->basis.Rot), kDebugSphereRadius,
                            kDebugImpactColor};
    }
    return count;
}

void IEntryVehicle::RenderDebug() const {
    if (g_Prim3D == nullptr || g_RenderScene == nullptr) return;
    const GalaxyPosition camera = g_RenderScene->GetCameraBasis(0).Pos;
    Matrix33 identity;
    identity.SetIdentity();
    DebugSphere spheres[kMaxDebugSpheres];
    const int count = GetDebugSpheres(spheres);
    // Only the first count entries were filled in; the rest of the array holds defaults and must
    // not be drawn.
    for (int i = 0; i < count; ++i) {
        const DebugSphere& sphere = spheres[i];
        g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), camera.GetVectorTo(sphere.centre), identity, sphere.radius,
                           sphere.radius, sphere.radius, Color(sphere.namedColor));
    }
}

}  // namespace Zorv
