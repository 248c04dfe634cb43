// The elevators of a colonised planet: small structures of seven kinds on its surface, one per
// 17.5 population, each drawn with its owner race's mesh, linked to their neighbours by streams
// of little cars. PlanetElevatorsDef holds the shared look and timing ("PlanetElevators.data"
// in "GameInfo", the car animation "planetcars.texanim", 100 random car paths); each planet
// holds its PlanetElevators. Presentation only: every draw comes from the second stream.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/render/texture/texture_animation.h"
#include "engine/string/string_library.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class Entity;
class Mesh;
class RandomStream;

struct PlanetElevatorType {
    enum Enum : int {
        Invalid = -1,
        TaxCenter = 0,
        CultureCenter,
        MetalExtractor,
        CrystalExtractor,
        Bunker,
        GoodsFactory,
        ProductionCenter,
        Count
    };
    // "Invalid", "TaxCenter" … "ProductionCenter"; any other value is reported and has none.
    static const Char* GetName(int type);
};

// The timing of a car: visible between the fractions tStart and tEnd of its cycle, run
// backwards unless forward, its clock moved on by timeOffset seconds.
struct CarPath {
    float tStart = 0.0f;
    float tEnd = 0.0f;
    bool forward = false;
    float timeOffset = 0.0f;
};

class PlanetElevatorsDef {
public:
    static constexpr const Char* kFileName = u"PlanetElevators.data";
    static constexpr const Char* kCarAnimationName = u"planetcars.texanim";
    static constexpr int kNumCarPaths = 100;

    PlanetElevatorsDef() = default;
    ~PlanetElevatorsDef() { carAnimation.ReleaseTexture(); }
    PlanetElevatorsDef(const PlanetElevatorsDef&) = delete;
    PlanetElevatorsDef& operator=(const PlanetElevatorsDef&) = delete;

    static bool GetFileName(StringLibrary::Buffer path);
    // Reads the file (the values stay when it is missing or does not open), loads the car
    // animation and appends the 100 car paths drawn from the stream (four draws each).
    void Load(RandomStream& stream);
    // The reload: the animation's texture and frames and the car paths go, then Load.
    void Reload(RandomStream& stream);
    // Where car c of link b of elevator a (the renderer passes the elevator's id, the link's
    // index and the car's) is at the current tick on the way from start to end, on the
    // elevators' sphere, moved sideways along side by its lane; false while it is not visible.
    // A cycle under 0.01 s or a path without length shows no car.
    bool GetCarPosition(Vector3& outDirection, Vector3& outPosition, const Vector3& direction, const Vector3& side,
                        int a, int b, int c, const Vector3& start, const Vector3& end) const;

    TextureAnimation carAnimation;
    float carWidth = 0.0f;
    float carHeight = 0.0f;
    int numCars = 0;
    float carPathMinTDelta = 0.0f;
    float carPathOffsetDist = 0.0f;
    float carPathMaxTravelTimeOffset = 0.0f;
    FixedVector<CarPath, kNumCarPaths> carPaths;
    ParticleSimulationDefinitionRef explosionEffectName;
    float maxTravelTime = 0.0f;
};

struct PlanetElevator {
    static constexpr int kMaxConnections = 5;
    int id = -1;
    int type = PlanetElevatorType::Invalid;
    // On a sphere around the planet's centre, in the planet's own frame.
    Vector3 position{0.0f, 0.0f, 0.0f};
    // Indices of the linked elevators in the elevator list.
    FixedVector<int, kMaxConnections> connections;
};

class PlanetElevators {
public:
    static constexpr int kMaxElevators = 50;
    static constexpr int kTypeCount = PlanetElevatorType::Count;
    // The elevators a population asks for: one per 17.5.
    static constexpr float kElevatorsPerPopulation = 0.05714286f;

    struct Cluster {
        FixedArray<int, 1> m_elevIndices;
    };

    explicit PlanetElevators(Entity* planet = nullptr) : m_planet(planet) {
        for (int t = 0; t < kTypeCount; ++t) {
            counts[t] = 0;
            meshes[t] = nullptr;
        }
    }
    ~PlanetElevators() { ReleaseMeshes(); }
    PlanetElevators(const PlanetElevators&) = delete;
    PlanetElevators& operator=(const PlanetElevators&) = delete;

    // The elevators of a population: one per 17.5 of an owned planet, none without an owner.
    static int GetElevatorCount(float population, bool isOwned) {
        return isOwned && population > 0.0f ? static_cast<int>(population * kElevatorsPerPopulation) : 0;
    }
    // The counts per type for a total: dealt out in turn, elevator k going to type k mod 7.
    static void GetTypeCounts(int total, int outCounts[kTypeCount]);
    // Brings the elevators to the counts (one per type); when any type changed every link is
    // built anew. Removals explode only when the previous update was under a second ago.
    void Update(const int newCounts[kTypeCount]);
    // Whether the type's elevators changed in number.
    bool UpdateType(bool playEffects, int count, int type);
    // The first elevator of the type goes (with its explosion when asked).
    void RemoveElevator(bool playEffects, int type);
    // Links the elevator of cluster i to the first five others within 10.5 radii.
    void BuildConnections(int i);
    // The owner race's elevator mesh of every type; nothing without an owner.
    void LoadMeshes();
    void ReleaseMeshes();

    int GetCount() const { return elevators.Size(); }
    const PlanetElevator& GetElevator(int i) const { return elevators[i]; }
    Mesh* GetMesh(int type) const { return type >= 0 && type < kTypeCount ? meshes[type] : nullptr; }
    Entity* GetPlanet() const { return m_planet; }

    FixedVector<Cluster, kMaxElevators> m_clusters;
    FixedVector<PlanetElevator, kMaxElevators> elevators;
    FixedArray<int, kTypeCount> counts;
    float lastUpdateTime = 0.0f;
    FixedArray<Mesh*, kTypeCount> meshes;

private:
    // 1.03 times the planet's mesh radius: the sphere the elevators stand on.
    float GetRadius() const;
    bool FindPosition(Vector3& out) const;

    Entity* m_planet;
};

// The game's elevator definitions; null without a game object.
PlanetElevatorsDef* GetPlanetElevatorsDef();

}  // namespace Zorv
