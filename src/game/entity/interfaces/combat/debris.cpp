/*
 * Gives a fragment its random start, moves it and holds its mesh. Initialize takes the mesh first
 * and then sets lifetime, drift, spin and place; Update spends that lifetime on game time and
 * returns true at the end. The draws here come from random stream 0 of the core, so their number
 * and order count: one draw added, dropped or moved shifts everything drawn from that stream
 * afterwards.
 */
#include "game/entity/interfaces/combat/debris.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {
namespace {

// Without a time system the clock stays at zero, so no time passes between updates.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

RandomStream& Simulation() { return g_Core->GetRandomStream(0); }

// A uniform value between the bounds, one draw; the bounds must be ordered.
float Uniform(float minV, float maxV) {
    ZV_ASSERT_MSG(maxV >= minV, u"maxV >= minV");
    return minV + Simulation().GetRandomFloat() * (maxV - minV);
}

// +1 when a draw is above one half, else -1.
float Sign() { return Simulation().GetRandomFloat() > 0.5f ? 1.0f : -1.0f; }

}  // namespace

IDebris::~IDebris() { ReleaseMesh(); }

// The pointer is cleared in every case, so a second call, or the destructor after a call, gives
// nothing back twice.
void IDebris::ReleaseMesh() {
    if (m_mesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_mesh);
    m_mesh = nullptr;
}

void IDebris::SetMeshByName(const Char* meshName) {
    ReleaseMesh();
    m_meshName = u"";
    if (meshName == nullptr || meshName[0] == 0) return;
    // A saved name must not lead out of the data folders.
    if (!GameSaveSystem::IsBareFileName(meshName)) {
        ZV_ASSERT_MSG(false, u"IsBareFileName(meshName)");
        return;
    }
    // The name is kept before the mesh is looked up, so it can still be read when there is no mesh
    // system.
    m_meshName = meshName;
    if (g_MeshSystem == nullptr) return;
    m_mesh = GetEntityMesh(meshName, EntityMeshKind::Ship);
}

void IDebris::Initialize(const Char* meshName, const Entity* dyingEntity) {
    ZV_ASSERT_MSG(m_mesh == nullptr, u"m_mesh == NULL");
    SetMeshByName(meshName);
    lastTimeUpdated = Now();
    const float average = def != nullptr ? def->averageLifetime : 0.0f;
    const float variance = def != nullptr ? def->lifetimeVariancePerc : 0.0f;
    // An average of 20 with a variance of 0.25 gives a lifetime between 15 and 25. Without a
    // definition the lifetime is 0 and the first Update returns true.
    lifetime = Uniform(average * (1.0f - variance), average * (1.0f + variance));

    Vector3 direction;
    Simulation().GetRandomDirectionInCone(direction, Vector3(1.0f, 0.0f, 0.0f), MathConst::Pi / 4.0f);
    // The sign is drawn in a statement of its own because C++ leaves the order of operands open;
    // drawn inside one product with the speed, the two could change places in the stream.
    const float sign = Sign();
    // The empty range without a definition still costs one draw, which keeps the later draws at
    // the same place in the stream.
    const float speed = def != nullptr ? Uniform(def->minLinearSpeed, def->maxLinearSpeed) : Uniform(0.0f, 0.0f);
    linearVelocity = direction * (speed * sign);
    const IRigidBody* body = dyingEntity != nullptr ? dyingEntity->GetIRigidBodyPtr() : nullptr;
    // The fragment inherits 30 to 60 percent of the dying entity's velocity. This draw is made
    // only when there is a rigid body.
    if (body != nullptr) linearVelocity += body->linearVelocity * (0.3f + 0.3f * Simulation().GetRandomFloat());

    Simulation().GetRandomDirection(axisOfSelfRotation);
    const float spinSign = Sign();
    angularSpeed =
        spinSign * (def != nullptr ? Uniform(def->minAngularSpeed, def->maxAngularSpeed) : Uniform(0.0f, 0.0f));

    const ISpatial* spatial = dyingEntity != nullptr ? dyingEntity->GetISpatialPtr() : nullptr;
    const float radius = spatial != nullptr ? spatial->radius : 0.0f;
    Vector3 out = linearVelocity;
    out.Normalize();
    // The push goes along the final drift, inherited velocity included, by 10 to 50 percent of the
    // radius: 10 to 50 units for a radius of 100.
    Basis().Pos += out * (radius * (0.1f + 0.4f * Simulation().GetRandomFloat()));
    ZV_ASSERT_MSG(Basis().Pos.IsFinite(), u"pos.IsFinite()");
    OnMeshTaken();
}

bool IDebris::Update() {
    const float now = Now();
    float elapsed = now - lastTimeUpdated;
    ZV_ASSERT_MSG(elapsed >= 0.0f, u"timeElapsed >= 0.f");
    lastTimeUpdated = now;
    lifetime -= elapsed;
    if (lifetime <= 0.0f) return true;

    Basis().Pos += linearVelocity * elapsed;
    // The position has already moved with the old velocity. A drag rate of 0.1 over half a second
    // leaves 95 percent of the speed.
    linearVelocity = linearVelocity * (1.0f - (def != nullptr ? def->dragRate : 0.0f) * elapsed);

    // The turn about the spin axis, right-hand rule, in galaxy axes.
    Vector3 axis = axisOfSelfRotation;
    axis.Normalize();
    const float angle = angularSpeed * elapsed;
    const float c = Math::Cos(angle);
    const float s = Math::Sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Matrix33 turn;
    // The rows are the turned axes: for a spin about z, row 0 becomes (c, s, 0), so x turns
    // towards y. The formula needs the unit axis made above.
    turn.SetRow(0, Vector3(c + x * x * t, x * y * t + z * s, x * z * t - y * s));
    turn.SetRow(1, Vector3(x * y * t - z * s, c + y * y * t, y * z * t + x * s));
    turn.SetRow(2, Vector3(x * z * t + y * s, y * z * t - x * s, c + z * z * t));
    Basis().Rot *= turn;
    // Repeated products gather rounding error; without this the basis would slowly lose its right
    // angles and unit lengths.
    Basis().Rot.Orthonormalize();
    return false;
}

}  // namespace Zorv
