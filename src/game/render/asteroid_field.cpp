/*
 * Places, spins and frees the asteroids of a planet's ring. AddCluster draws each asteroid's
 * values from the caller's stream, then takes a pool block and a mesh reference for it; Update
 * changes only orientations, so the asteroids tumble in place; Clear gives back meshes and blocks.
 * The remembered pool links placing and clearing, so that blocks return to where they came from.
 */
#include "game/render/asteroid_field.h"

#include <cmath>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/datastructures/pool.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy_scenario_io.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/render_data_file.h"

namespace Zorv {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kFullTurn = 6.2831855f;
}  // namespace

AsteroidDef* GetAsteroidDef() { return g_Game != nullptr ? g_Game->GetAsteroidDef() : nullptr; }
Pool* GetAsteroidPool() { return g_Game != nullptr ? g_Game->GetAsteroidPool() : nullptr; }

// The axis must have unit length, or the rows are no pure rotation. A quarter turn about (0, 1, 0)
// has c = 0, s = 1 and t = 1, so row 0 is (0, 0, -1): the x axis turns towards -z, the same sense
// in which AddCluster places asteroids by angle.
Matrix33 AsteroidAxisAngle(const Vector3& n, float phi) {
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    const float t = 1.0f - c;
    Matrix33 m;
    m.SetRow(0, {t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y});
    m.SetRow(1, {t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x});
    m.SetRow(2, {t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c});
    return m;
}

void AsteroidField::AddCluster(RandomStream& stream, const AsteroidTemplateCluster& cluster,
                               const AsteroidMeshGroup& group, Entity* planet) {
    Pool* pool = GetAsteroidPool();
    if (pool == nullptr) return;
    if (m_pool != nullptr && m_pool != pool) return;  // blocks of another pool are still held
    const PlanetFieldRadii radii(planet);
    const float minD = radii.Distance(cluster.minDistance);
    const float maxD = radii.Distance(cluster.maxDistance);
    // The height is a multiple of the planet's radius: an offset of 0.5 at radius 100 lets y range
    // from -50 to 50.
    const float h = cluster.maxZOffset * radii.radius;
    const float minA = cluster.minAngle * kDegreesToRadians;
    const float maxA = cluster.maxAngle * kDegreesToRadians;
    const int meshCount = group.names.Size();
    for (int i = 0; i < cluster.asteroidCount; ++i) {
        // A full field skips the rest before anything is drawn: the cap is the same on every
        // machine. The pool's size is a local setting, so an asteroid it cannot hold still
        // makes its draws and the simulation stream stays the same on every machine.
        if (m_asteroids.IsFull()) break;
        const bool hasBlock = pool->GetFixedElementCount() < pool->GetFixedElementMaxCount();
        Asteroid placed;
        // The order of the draws from here to the mesh index is part of the result: swapping,
        // adding or dropping one changes this asteroid and whatever is drawn from the stream
        // later.
        const float d = stream.GetRandomFloat(minD, maxD);
        const float a = stream.GetRandomFloat(minA, maxA);
        const float y = stream.GetRandomFloat(-h, h);
        // (d, 0, 0) turned about the height axis by a, then lifted to y.
        placed.position = Vector3{d * std::cos(a), 0.0f, -d * std::sin(a)};
        placed.position.y = y;
        const float phi = stream.GetRandomFloat(0.0f, kFullTurn);
        Vector3 axis;
        stream.GetRandomDirection(axis);
        axis.Normalize();
        placed.orientation = AsteroidAxisAngle(axis, phi);
        placed.angularSpeed = stream.GetRandomFloat(cluster.minAngularSpeed, cluster.maxAngularSpeed);
        // A group without names makes no draw here, and its asteroids are still placed, with a
        // null mesh.
        const int index = meshCount > 0 ? stream.GetRandomIndex(meshCount) : -1;
        if (!hasBlock) continue;
        Asteroid* asteroid = pool->New<Asteroid>();
        m_pool = pool;
        *asteroid = placed;
        // The mesh is fetched only once the asteroid has a block, so a skipped one holds no
        // reference that Clear would miss.
        if (index >= 0) asteroid->mesh = EntityMeshRenderer::GetAsteroidMesh(group.names[index].CStr());
        m_asteroids.Add(asteroid);
    }
}

// The destructor runs this too, so the pool must outlive any field that still holds blocks. A
// second call finds no asteroids and does nothing.
void AsteroidField::Clear() {
    for (Asteroid** it = m_asteroids.Begin(); it != m_asteroids.End(); ++it) {
        Asteroid* asteroid = *it;
        // The reference has to go back before the block does, as the pointer lives in that block.
        if (asteroid->mesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(asteroid->mesh);
        asteroid->mesh = nullptr;
        if (m_pool != nullptr) {
            m_pool->Delete(asteroid);
        } else {
            delete asteroid;
        }
    }
    m_asteroids.Clear();
    // Forgetting the pool lets the next AddCluster take blocks from a different one.
    m_pool = nullptr;
}

void AsteroidField::Update(float timeDelta) {
    for (Asteroid** it = m_asteroids.Begin(); it != m_asteroids.End(); ++it) {
        Asteroid& asteroid = **it;
        const float angle = asteroid.angularSpeed * timeDelta;
        // Rows are the local axes, so row 1 is the asteroid's own y axis as it points now.
        Vector3 axis = asteroid.orientation.GetRow(1);
        axis.Normalize();
        asteroid.orientation *= AsteroidAxisAngle(axis, angle);
        // Rounding errors build up with each multiplication; this keeps the rows perpendicular and
        // of unit length, so the mesh does not slowly skew or change size.
        asteroid.orientation.Orthonormalize();
    }
}

}  // namespace Zorv
