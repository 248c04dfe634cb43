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

class AsteroidTemplateCluster : public PlanetFieldPart<AsteroidTemplateCluster> {
public:
    // The keys in file order (the height key stands between the distances and the angles).
    static constexpr const Char* kKeys[] = {
        u"meshGroupName", u"asteroidCount", u"minDistance",     u"maxDistance",     u"maxZOffset",
        u"minAngle",      u"maxAngle",      u"minAngularSpeed", u"maxAngularSpeed",
    };
    // The members in the order of the keys.
    auto Members() {
        return std::tie(meshGroupName, asteroidCount, minDistance, maxDistance, maxZOffset, minAngle, maxAngle,
                        minAngularSpeed, maxAngularSpeed);
    }

    // The group of meshes its asteroids are taken from.
    FixedString<256> meshGroupName;
    const FixedString<256>& GetGroupName() const { return meshGroupName; }
    // Asteroids to place.
    int asteroidCount = 0;
    // In multiples of the planet's radius, above or below the ring plane.
    float maxZOffset = 0.0f;
    // Degrees around the planet.
    float minAngle = 0.0f, maxAngle = 0.0f;
    // Radians per second.
    float minAngularSpeed = 0.0f, maxAngularSpeed = 0.0f;
};

// The definition data of every asteroid field, read from "AsteroidDef.asteroidDef" in
// "GameInfo": the mesh groups, then the templates.
inline constexpr PlanetFieldKeys kAsteroidFieldKeys = {u"AsteroidDef.asteroidDef",
                                                      u"Asteroid",
                                                      u"MeshGroup",
                                                      {u"meshGroupCount", u"meshGroup"},
                                                      {u"meshNameCount", u"meshName"},
                                                      {u"clusterCount", u"cluster"}};
class AsteroidDef final : public PlanetFieldDef<AsteroidDef, AsteroidTemplateCluster, kAsteroidFieldKeys> {};

// A named group of meshes an asteroid is taken from (its names are mesh file names).
using AsteroidMeshGroup = AsteroidDef::Group;
// The look of a ring: its clusters (its parts), each placed in turn.
using AsteroidTemplate = AsteroidDef::Template;

// One placed asteroid: its position relative to the planet's centre (the ring lies in the
// x-z plane), its orientation (rows are its local axes, row-vector convention), its spin and
// its mesh (one counted reference, or null).
struct Asteroid {
    Vector3 position;
    Matrix33 orientation;
    float angularSpeed = 0.0f;
    Mesh* mesh = nullptr;
};

// The game's definitions of the field; null without a game object.
AsteroidDef* GetAsteroidDef();

class AsteroidField : public PlanetField<AsteroidField, AsteroidDef, &GetAsteroidDef> {
public:
    static constexpr int kMaxAsteroids = 500;

    ~AsteroidField() { Clear(); }

    // Places one cluster's asteroids (Create's step).
    void AddCluster(RandomStream& stream, const AsteroidTemplateCluster& cluster, const AsteroidMeshGroup& group,
                    Entity* planet);
    static constexpr auto kAddPart = &AsteroidField::AddCluster;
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

// The game's asteroid pool; null without a game object.
Pool* GetAsteroidPool();

// The axis-angle turn of the asteroids: rows for a unit axis n and angle phi.
Matrix33 AsteroidAxisAngle(const Vector3& n, float phi);

}  // namespace Zorv
