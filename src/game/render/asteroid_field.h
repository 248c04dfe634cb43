// The ring of tumbling asteroid meshes around a planet. The look of a ring is a named template
// of "AsteroidDef.asteroidDef": clusters of asteroids, each taken from a named group of meshes
// at random distances, angles, heights and spin speeds. A field is presentation only, but its
// placement draws from the stream the caller hands in (the galaxy hands in the simulation's).
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"
#include "game/render/render_data_file.h"

namespace Zorv {

class Entity;
class Mesh;
class Pool;
class RandomStream;

// A named group of meshes an asteroid is taken from.
class AsteroidMeshGroup : public NamedListRecord<AsteroidMeshGroup> {
public:
    DynamicVector<FixedString<256>> meshNames;
    static constexpr auto kList = &AsteroidMeshGroup::meshNames;
    static constexpr const Char* kListKeys[2] = {u"meshNameCount", u"meshName"};
};

class AsteroidTemplateCluster : public TransferRecord<AsteroidTemplateCluster> {
public:
    template <class Io>
    void Transfer(Io& io);

    FixedString<256> meshGroupName;
    // A file that leaves a number out leaves it 0.
    int asteroidCount = 0;
    // In multiples of the planet's move-area radius, added to the planet's radius.
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // In multiples of the planet's radius, above or below the ring plane.
    float maxZOffset = 0.0f;
    // Degrees around the planet.
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    // Radians per second.
    float minAngularSpeed = 0.0f;
    float maxAngularSpeed = 0.0f;
};

// The look of a ring: its clusters, each placed in turn.
class AsteroidTemplate : public NamedListRecord<AsteroidTemplate> {
public:
    DynamicVector<AsteroidTemplateCluster> clusters;
    static constexpr auto kList = &AsteroidTemplate::clusters;
    static constexpr const Char* kListKeys[2] = {u"clusterCount", u"cluster"};
};

// The definition data of every asteroid field, read from "AsteroidDef.asteroidDef" in
// "GameInfo": the mesh groups, then the templates.
class AsteroidDef final : public RenderDataDef<AsteroidDef, AsteroidTemplate> {
public:
    static constexpr const Char* kFileName = u"AsteroidDef.asteroidDef";

    template <class Io>
    void Transfer(Io& io);

    // The first of that exact name (ordinal comparison), or null.
    const AsteroidMeshGroup* FindMeshGroup(const Char* name) const { return FindNamedEntry(meshGroups, name); }

    DynamicVector<AsteroidMeshGroup> meshGroups;
};

// One placed asteroid: its position relative to the planet's centre (the ring lies in the
// x-z plane), its orientation (rows are its local axes, row-vector convention), its spin and
// its mesh (one counted reference, or null).
struct Asteroid {
    Vector3 position;
    Matrix33 orientation;
    float angularSpeed = 0.0f;
    Mesh* mesh = nullptr;
};

class AsteroidField {
public:
    static constexpr int kMaxAsteroids = 500;

    AsteroidField() = default;
    ~AsteroidField() { Clear(); }
    AsteroidField(const AsteroidField&) = delete;
    AsteroidField& operator=(const AsteroidField&) = delete;

    // Empties the field and builds it from the named template around the planet.
    void Create(RandomStream& stream, const Char* templateName, Entity* planet);
    // Places one cluster's asteroids (Create's step).
    void AddCluster(RandomStream& stream, const AsteroidTemplateCluster& cluster, const AsteroidMeshGroup& group,
                    Entity* planet);
    // Gives every mesh reference and block back and leaves the field empty.
    void Clear();
    // Turns every asteroid about its own y axis by its angular speed times timeDelta.
    void Update(float timeDelta);

    int GetCount() const { return m_asteroids.Size(); }
    const Asteroid& GetAsteroid(int i) const { return *m_asteroids[i]; }

private:
    FixedVector<Asteroid*, kMaxAsteroids> m_asteroids;
    // The pool the blocks came from (the game's asteroid pool at the time of Create).
    Pool* m_pool = nullptr;
};

// The game's asteroid definitions and pool; null without a game object.
AsteroidDef* GetAsteroidDef();
Pool* GetAsteroidPool();

// The axis-angle turn of the asteroids: rows for a unit axis n and angle phi.
Matrix33 AsteroidAxisAngle(const Vector3& n, float phi);

}  // namespace Zorv
