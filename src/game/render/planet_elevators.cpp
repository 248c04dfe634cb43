/*
 * Places elevators on a planet's surface, removes them with an explosion, links them, and works
 * out where the cars on those links are at the current tick. Update is the entry point: it hands
 * each type's count to UpdateType, which adds through FindPosition or takes away through
 * RemoveElevator, and then rebuilds every link with BuildConnections. Clusters and links refer to
 * elevators by list index, so an erase has to be followed by repairing those indices.
 * GetCarPosition keeps no state per car and derives everything from the game tick and the random
 * paths made in Load.
 */
#include "game/render/planet_elevators.h"

#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/render_data_file.h"

namespace Zorv {

namespace {
// One program-wide counter: every elevator placed on any planet takes the next id.
int g_nextElevatorId = 0;
// FindPosition gives up after this many random directions, so a crowded sphere costs a bounded
// amount of work.
constexpr int kPositionAttempts = 50;
// The spacing, connection range and radius are factors of a radius, so they scale with the
// planet's mesh.
constexpr float kMinSpacingFactor = 0.3f;
constexpr float kConnectionRangeFactor = 10.5f;
constexpr float kRadiusFactor = 1.03f;
// Seconds are divided by this to become game ticks, for both the cycle length and the offset of a
// car.
constexpr float kTickSeconds = 0.01f;
// The kind of attached effect an elevator's explosion is.
constexpr int kExplosionEffectKind = 1;

// Null without a core; FindPosition then fails and no elevator is placed.
RandomStream* SecondStream() { return g_Core != nullptr ? &g_Core->GetRandomStream(1) : nullptr; }
}  // namespace

// Count and every unknown number assert and give null, so a caller must be ready for a null name.
const Char* PlanetElevatorType::GetName(int type) {
    switch (type) {
        case Invalid: return u"Invalid";
        case TaxCenter: return u"TaxCenter";
        case CultureCenter: return u"CultureCenter";
        case MetalExtractor: return u"MetalExtractor";
        case CrystalExtractor: return u"CrystalExtractor";
        case Bunker: return u"Bunker";
        case GoodsFactory: return u"GoodsFactory";
        case ProductionCenter: return u"ProductionCenter";
        default: break;
    }
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

bool PlanetElevatorsDef::GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

// Each call takes 400 draws from the stream whether or not the file was found, so the stream's
// later values do not depend on the file. Paths are appended, so carPaths has to be empty
// beforehand; Reload sees to that.
void PlanetElevatorsDef::Load(RandomStream& stream) {
    FixedString<260> path;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (archives != nullptr && GetFileName(path.GetBuffer())) {
        if (Archive* archive = archives->OpenReadArchive(path.CStr(), false)) {
            archive->ReadFloat(u"carWidth", carWidth);
            archive->ReadFloat(u"carHeight", carHeight);
            archive->ReadInt(u"numCars", numCars);
            archive->ReadFloat(u"carPathMinTDelta", carPathMinTDelta);
            archive->ReadFloat(u"carPathOffsetDist", carPathOffsetDist);
            archive->ReadFloat(u"carPathMaxTravelTimeOffset", carPathMaxTravelTimeOffset);
            explosionEffectName.Read(u"explosionEffectName", *archive);
            archive->ReadFloat(u"maxTravelTime", maxTravelTime);
            archives->CloseArchive(archive);
        }
    }
    carAnimation.Load(kCarAnimationName);
    for (int i = 0; i < kNumCarPaths; ++i) {
        CarPath path;
        // The two ranges keep every path at least carPathMinTDelta long. With 0.25, tStart lies
        // between 0 and 0.75 and tEnd between tStart + 0.25 and 1.
        path.tStart = stream.GetRandomFloat(0.0f, 1.0f - carPathMinTDelta);
        path.tEnd = stream.GetRandomFloat(carPathMinTDelta + path.tStart, 1.0f);
        path.timeOffset = stream.GetRandomFloat(0.0f, carPathMaxTravelTimeOffset);
        path.forward = stream.GetRandomFloat() > 0.5f;
        ZV_ASSERT_MSG(!carPaths.IsFull(), u"m_CurrentSize < MAX_SIZE");
        if (!carPaths.IsFull()) carPaths.Add(path);
    }
}

// The list has room for exactly one set of paths, so without the Clear the next Load would hit its
// assertion and keep the old paths.
void PlanetElevatorsDef::Reload(RandomStream& stream) {
    carAnimation.Unload();
    carPaths.Clear();
    Load(stream);
}

// The outputs count only when the result is true: outDirection is already written before the
// visibility test can fail.
bool PlanetElevatorsDef::GetCarPosition(Vector3& outDirection, Vector3& outPosition, const Vector3& direction,
                                        const Vector3& side, int a, int b, int c, const Vector3& start,
                                        const Vector3& end) const {
    if (carPaths.Size() == 0) return false;
    // Neighbouring cars of a link take consecutive paths, and the sum wraps round: 98 + 1 + 3 =
    // 102 gives path 2. A negative sum leaves a negative remainder, which is lifted back into
    // range.
    int index = (a + b + c) % kNumCarPaths;
    if (index < 0) index += kNumCarPaths;
    if (index >= carPaths.Size()) return false;
    const CarPath& path = carPaths[index];
    // A cycle shorter than a tick, or a path without visible length, shows no car.
    const int cycle = static_cast<int>(maxTravelTime / kTickSeconds);
    if (cycle < 1 || !(path.tEnd > path.tStart)) return false;
    const int offset = static_cast<int>(path.timeOffset / kTickSeconds);
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    // The sum is made in 64 bits so that a large tick plus the offset cannot overflow. With a 20 s
    // cycle (2000 ticks), tick 4500 and a 3 s offset, the phase is 4800 mod 2000 = 800 and t is
    // 0.4.
    int phase = static_cast<int>((static_cast<int64_t>(tick) + offset) % cycle);
    if (phase < 0) phase += cycle;
    float t = static_cast<float>(phase) / static_cast<float>(cycle);
    outDirection = direction;
    if (!path.forward) {
        t = 1.0f - t;
        outDirection = -direction;
    }
    // Rescales t from the visible part of the cycle to the whole way. For a path from 0.2 to 0.7,
    // t = 0.4 gives s = 0.4; run backwards, t becomes 0.6 and s 0.8.
    const float s = (t - path.tStart) / (path.tEnd - path.tStart);
    if (!(s > 0.0f && s < 1.0f)) return false;
    Vector3 position = start + (end - start) * s;
    // Cars pair up in lanes by integer division: 0 and 1 run on the middle line, 2 and 3 one
    // offset to either side, 4 and 5 two offsets.
    const float lane = static_cast<float>(c / 2) * carPathOffsetDist;
    position = position + side * ((c % 2) != 0 ? lane : -lane);
    const float length = position.GetLength();
    // The straight line between two elevators cuts through the sphere, so the point is pushed out
    // to the distance of start from the centre. A point at the centre has no direction and stays.
    outPosition = length > 0.0f ? position * (start.GetLength() / length) : position;
    return true;
}

PlanetElevatorsDef* GetPlanetElevatorsDef() { return g_Game != nullptr ? g_Game->GetPlanetElevatorsDef() : nullptr; }

// The remainder goes to the lowest types. A total of 10 gives 2 to types 0, 1 and 2 and 1 to the
// other four; a negative total counts as zero.
void PlanetElevators::GetTypeCounts(int total, int outCounts[kTypeCount]) {
    if (total < 0) total = 0;
    for (int t = 0; t < kTypeCount; ++t) outCounts[t] = total / kTypeCount + (t < total % kTypeCount ? 1 : 0);
}

// Gives 0 without a planet or mesh, which also makes the spacing and the connection range 0.
float PlanetElevators::GetRadius() const {
    const IMesh* mesh = m_planet != nullptr ? m_planet->GetIMeshPtr() : nullptr;
    return kRadiusFactor * (mesh != nullptr ? mesh->GetMeshBoundingRadius() : 0.0f);
}

void PlanetElevators::Update(const int newCounts[kTypeCount]) {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    const float elapsed = now - lastUpdateTime;
    lastUpdateTime = now;
    const bool playEffects = elapsed < 1.0f;
    bool changed = false;
    // UpdateType stands left of the || so that it runs for every type; the other way round, the
    // first change would skip the rest.
    for (int t = 0; t < kTypeCount; ++t) changed = UpdateType(playEffects, newCounts[t], t) || changed;
    if (!changed) return;
    // All links go, not just those of changed types, because an erase shifts the list indices that
    // links hold.
    for (int i = 0; i < elevators.Size(); ++i) elevators[i].connections.Clear();
    for (int i = 0; i < m_clusters.Size(); ++i) BuildConnections(i);
}

// Tries random points on the sphere until one is at least 0.3 radii, in a straight line, from
// every cluster. On failure out is left untouched.
bool PlanetElevators::FindPosition(Vector3& out) const {
    RandomStream* stream = SecondStream();
    if (stream == nullptr) return false;
    const float r = GetRadius();
    const float spacing = kMinSpacingFactor * r;
    for (int attempt = 0; attempt < kPositionAttempts; ++attempt) {
        Vector3 direction;
        stream->GetRandomDirection(direction);
        const Vector3 p = direction * r;
        bool free = true;
        for (int i = 0; i < m_clusters.Size() && free; ++i) {
            const Vector3 other = elevators[m_clusters[i].m_elevIndices[0]].position;
            free = (p - other).GetLength() >= spacing;
        }
        if (free) {
            out = p;
            return true;
        }
    }
    return false;
}

bool PlanetElevators::UpdateType(bool playEffects, int count, int type) {
    if (type < 0 || type >= kTypeCount) return false;
    if (count < 0) count = 0;
    const int d = count - counts[type];
    for (int i = 0; i < (d > 0 ? d : -d); ++i) {
        if (d > 0) {
            if (m_clusters.IsFull() || elevators.IsFull()) {
                ZV_LOG(u"*** Ran out of space to add planet elevators ***\n");
                continue;
            }
            Vector3 position;
            if (!FindPosition(position)) {
                ZV_LOG(u"*** Failed to find valid position for planet elevator cluster ***\n");
                continue;
            }
            PlanetElevator elevator;
            elevator.id = g_nextElevatorId++;
            elevator.type = type;
            elevator.position = position;
            elevators.Add(elevator);
            Cluster cluster;
            // The new elevator was just appended, so its index is the last one.
            cluster.m_elevIndices[0] = elevators.Size() - 1;
            m_clusters.Add(cluster);
        } else {
            RemoveElevator(playEffects, type);
        }
    }
    counts[type] = count;
    return d != 0;
}

// Callers must rebuild the links afterwards, as Update does; until then they still hold indices
// from before the erase.
void PlanetElevators::RemoveElevator(bool playEffects, int type) {
    int found = -1;
    for (int i = 0; i < m_clusters.Size() && found < 0; ++i) {
        if (elevators[m_clusters[i].m_elevIndices[0]].type == type) found = i;
    }
    if (found < 0) return;
    const int removed = m_clusters[found].m_elevIndices[0];
    if (playEffects && m_planet != nullptr && g_EffectSystem != nullptr) {
        const PlanetElevatorsDef* def = GetPlanetElevatorsDef();
        // Copied before the erase below, which would put another elevator, or none, at this index.
        const Vector3 position = elevators[removed].position;
        const IRender* render = m_planet->GetIRenderPtr();
        const Matrix33 orientation = render != nullptr ? render->GetBasisForCamera(0).Rot : Matrix33::Identity();
        // The stored position is in the planet's own frame, so it is turned by the planet's
        // rotation to give the outward direction of the explosion.
        Vector3 outward = position * orientation;
        if (outward.GetLength() > 0.0f) outward.Normalize();
        AttachedEffectParams params(def != nullptr ? &def->explosionEffectName : nullptr, m_planet,
                                    GalaxyPositionOffset(0, position), GalaxyOrientation(1, outward), u"", 0);
        if (params.definition != nullptr) g_EffectSystem->CreateAttachedEffect(kExplosionEffectKind, nullptr, params, 0.0f);
    }
    elevators.Erase(elevators.Begin() + removed);
    m_clusters.Erase(m_clusters.Begin() + found);
    for (int i = 0; i < m_clusters.Size(); ++i) {
        int& index = m_clusters[i].m_elevIndices[0];
        // Elevators behind the erased one moved down a place. With 3 removed, index 4 becomes 3
        // and 5 becomes 4, while 0 to 2 stay.
        if (index > removed) --index;
        ZV_ASSERT_MSG(index >= 0, u"m_clusters.At(i).m_elevIndices.At(j) >= 0");
    }
}

// Fills the links of one elevator only, in cluster order rather than by distance, and adds to what
// is there; Update clears the lists first.
void PlanetElevators::BuildConnections(int i) {
    if (i < 0 || i >= m_clusters.Size()) return;
    PlanetElevator& e = elevators[m_clusters[i].m_elevIndices[0]];
    const float range = kConnectionRangeFactor * GetRadius();
    for (int j = 0; j < m_clusters.Size(); ++j) {
        if (j == i) continue;
        const int other = m_clusters[j].m_elevIndices[0];
        if ((e.position - elevators[other].position).GetLength() < range && !e.connections.IsFull()) {
            e.connections.Add(other);
        }
    }
}

// Meshes already held are kept, so a change of owner needs ReleaseMeshes before this call for the
// new race's meshes to appear.
void PlanetElevators::LoadMeshes() {
    const IPlanet* planet = m_planet != nullptr ? m_planet->GetIPlanetPtr() : nullptr;
    const IPlayer* owner = planet != nullptr ? planet->GetOwnerPlayer() : nullptr;
    const IPlayerDef* def = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (def == nullptr) return;
    for (int t = 0; t < kTypeCount; ++t) {
        ZV_ASSERT_MSG(meshes[t] == nullptr, u"meshes.At(type) == NULL");
        if (meshes[t] != nullptr) continue;
        const Char* name = def->planetElevatorData.elevatorMeshNames[t].CStr();
        if (CheckRenderFileName(name, u"elevatorMeshName")) meshes[t] = EntityMeshRenderer::GetModuleMesh(name);
    }
}

// Clearing each pointer lets this run again, as the destructor does, without releasing a mesh
// twice, and lets LoadMeshes fill the slot anew.
void PlanetElevators::ReleaseMeshes() {
    for (int t = 0; t < kTypeCount; ++t) {
        if (meshes[t] != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(meshes[t]);
        meshes[t] = nullptr;
    }
}

}  // namespace Zorv
