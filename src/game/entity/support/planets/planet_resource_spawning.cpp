// The resource asteroids a new planet gets: counts drawn per kind, each asteroid made, tied to
// the planet, placed in its ring clear of the other asteroids and spun, and the neutral kinds'
// unowned extractors; and the asteroids a scenario lists at their offsets.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/matrix.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_resource_setup_info.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {

// Creates a planet's resource asteroids and ties each to the planet as child, owned entity and
// list entry before giving it a position. SpawnResourceAsteroids sets the starting population and
// runs the four kinds in turn, handing each what the earlier ones left of the cap.
// SpawnResourceAsteroidsOfKind draws the count and tries random spots in the ring until one is
// clear, while AddResourceAsteroid takes a given offset and makes no clearance check. Both draw
// from random stream 0 of the core, so adding, dropping or reordering a draw shifts the values
// that later draws get.
constexpr int kMaxPlacementAttempts = 1001;
// Heights along the planet's up axis span 2000 units and are not centred on the planet: a draw of
// 0.5 gives about 333.3.
constexpr float kLowHeight = -666.6666f;
constexpr float kHighHeight = 1333.3334f;
constexpr float kFullTurn = 6.2831855f;

// The role names of the gameplay constants: resource asteroids 13 and 14, neutral extractors
// 15 and 16, the neutral capture buff 17; their defaults before the constants are started.
EntityDefName MiscName(int index) {
    // The loaded names count only once the constants have started up; until then the default at
    // the same index serves, so both arrays must give an index the same role.
    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
        return g_GameplayConstants->miscEntityDefNames.names[index];
    }
    return EntityDefName(GameplayConstantsSystem::MiscEntityDefNames::kDefaults[index]);
}

// Without a core the draw is 0, which leaves a kind's count at its minimum and the spin at zero.
float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

float DrawRange(float minV, float maxV) {
    return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat(minV, maxV) : minV;
}

// Zero for a null entity or one without a spatial part, so it adds nothing to the clearance test.
float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

// The asteroid's orientation: the planet's forward turned about its up by a drawn spin.
void Spin(ISpatial& spatial, const Matrix33& planetRot) {
    // A draw of 0.25 gives a quarter turn, about 1.571 radians.
    const float spin = Draw() * kFullTurn + 0.0f;
    Matrix33 turn;
    turn.SetRotationAxisAngle(planetRot.GetRow(1).GetNormalized(), spin);
    const Vector3 forward = planetRot.GetRow(2) * turn;
    spatial.basis.Rot.SetOrientation(forward, planetRot.GetRow(1));
    spatial.basis.Rot.Orthonormalize();
}

}  // namespace

// Returns null when there is no planet or galaxy or the creation fails. If only the planet's
// spatial part is missing, the new asteroid comes back bare, without the rates, parent, owner or
// list entry set below.
Entity* PlanetResources::AddResourceAsteroid(const EntityDefName& asteroidDefName, const Vector3& offset,
                                             float extractionRate, float refineryRate, int maxRefineryCount) {
    Galaxy* galaxy = planet != nullptr ? planet->GetGalaxy() : nullptr;
    const ISpatial* planetSpatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    Entity* asteroid = galaxy != nullptr ? galaxy->CreateEntity(asteroidDefName) : nullptr;
    if (asteroid == nullptr || planetSpatial == nullptr) return asteroid;
    if (IResourceAsteroid* part = asteroid->GetIResourceAsteroidPtr()) {
        part->extractionRate = extractionRate;
        part->refineryRate = refineryRate;
        part->maxRefineryCount = maxRefineryCount;
    }
    if (IChild* child = asteroid->GetIChildPtr(); child != nullptr && child->GetParent() != planet) child->SetParent(planet);
    if (IPlayerOwned* owned = asteroid->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(PlanetIncome::OwnerIndex(planet), 1, true);
    if (IMesh* mesh = asteroid->GetIMeshPtr()) mesh->ReapplyMesh();
    // The income and free-asteroid queries walk this list, so an asteroid left out of it would add
    // nothing to the planet's resource income.
    resourceAsteroids.PushBack(asteroid);
    GalaxyPosition position(planetSpatial->basis.Pos, offset);
    // The drawn height comes on top of any height already in the offset, so the same offset can
    // end up at different heights from one call to the next.
    const float height = Draw() * (kHighHeight - kLowHeight) + kLowHeight;
    position += planetSpatial->basis.Rot.GetRow(1) * height;
    ZV_ASSERT_MSG(position.IsFinite(), u"pos.IsFinite()");
    if (ISpatial* spatial = asteroid->GetISpatialPtr()) {
        spatial->basis.Pos = position;
        Spin(*spatial, planetSpatial->basis.Rot);
    }
    return asteroid;
}

// Returns the count after both clamps, not the number of asteroids made: a failed creation, or a
// planet without a galaxy or spatial part, does not lower it, and the caller takes the full count
// off the cap.
int PlanetResources::SpawnResourceAsteroidsOfKind(const EntityDefName& asteroidDefName,
                                                  const PlanetResourceAsteroidSetupInfo& kind, bool isNeutral, int remaining,
                                                  float angleVariance) {
    const float r = Draw();
    ZV_ASSERT_MSG(kind.maxCount >= kind.minCount, u"maxV >= minV");
    // The + 1 gives maxCount its share of the draws. For a range of 2 to 5 the factor is 4, so a
    // draw of 0.25 gives 2 + 1 = 3 and 0.75 gives 2 + 3 = 5.
    int count = kind.minCount + Math::FloatToInt(r * static_cast<float>(kind.maxCount - kind.minCount + 1));
    // A draw of exactly 1 would give 2 + 4 = 6 in that range, one too many, and is brought back to
    // 5.
    count = std::min(count, kind.maxCount);
    // The rest of the cap wins even over minCount: with 4 drawn and 3 remaining, 3 spawn.
    count = std::min(count, remaining);
    if (count <= 0) return count;
    Galaxy* galaxy = planet != nullptr ? planet->GetGalaxy() : nullptr;
    const ISpatial* planetSpatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    if (galaxy == nullptr || planetSpatial == nullptr) return count;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const IParent* parent = planet->GetIParentPtr();
    const Matrix33& M = planetSpatial->basis.Rot;
    for (int i = 0; i < count; ++i) {
        Entity* asteroid = galaxy->CreateEntity(asteroidDefName);
        if (asteroid == nullptr) continue;
        IResourceAsteroid* part = asteroid->GetIResourceAsteroidPtr();
        if (part != nullptr) {
            part->extractionRate = kind.extractionRate;
            part->refineryRate = kind.refineryRate;
            part->maxRefineryCount = kind.maxRefineryCount;
        }
        if (IChild* child = asteroid->GetIChildPtr(); child != nullptr && child->GetParent() != planet) child->SetParent(planet);
        if (IPlayerOwned* owned = asteroid->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(PlanetIncome::OwnerIndex(planet), 1, true);
        if (IMesh* mesh = asteroid->GetIMeshPtr()) mesh->ReapplyMesh();
        resourceAsteroids.PushBack(asteroid);

        const IResourceAsteroidDef* def = part != nullptr ? part->definition : nullptr;
        const float nearOffset = def != nullptr ? def->nearPlacementDistOffset : 0.0f;
        const float farOffset = def != nullptr ? def->farPlacementDistOffset : 0.0f;
        const float R = planetSpatial->radius;
        const float minDist = R + nearOffset;
        const float exit = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
        // The far edge lies inside the hyperspace exit radius but never nearer than the near edge.
        // With radius 5000, offsets 1000 and 2000 and an exit of 20000 the ring runs from 6000 to
        // 18000; with an exit of 5000 both edges are 6000.
        const float maxDist = std::max(R + nearOffset, exit - farOffset);
        const float ownRadius = RadiusOf(asteroid);
        GalaxyPosition candidate;
        // When no attempt finds a clear spot the last candidate is kept, so a crowded ring ends in
        // an overlap of clearances rather than an endless search.
        for (int attempt = 0; attempt < kMaxPlacementAttempts; ++attempt) {
            const float dist = DrawRange(minDist, maxDist);
            // Drawing a bound first and then an angle within it gathers the asteroids around the
            // planet's forward: at a variance of 1.0, a drawn bound of 0.2 leaves only angles from
            // -0.2 to 0.2.
            const float bound = DrawRange(0.0f, angleVariance);
            const float angle = DrawRange(-bound, bound);
            const Vector3 up = M.GetRow(1).GetNormalized();
            const Vector3 forward = M.GetRow(2).GetNormalized();
            Matrix33 turn;
            turn.SetRotationAxisAngle(up, angle);
            const Vector3 direction = forward * turn;
            candidate = GalaxyPosition(planetSpatial->basis.Pos, direction * dist);
            // Added after the distance was applied, so the final distance from the planet's centre
            // can exceed maxDist.
            const float height = Draw() * 2000.0f - 666.6666f;
            candidate += M.GetRow(1) * height;
            bool collides = false;
            if (parent != nullptr) {
                for (const Entity* other : parent->GetChildren()) {
                    // The new asteroid is already a child of the planet here and must be skipped,
                    // or it would be tested against its own old position. Children that are not
                    // resource asteroids do not block a spot.
                    if (other == asteroid || other == nullptr || other->GetIResourceAsteroidPtr() == nullptr) continue;
                    const ISpatial* otherSpatial = other->GetISpatialPtr();
                    if (otherSpatial == nullptr) continue;
                    const float d = candidate.GetVectorTo(otherSpatial->basis.Pos).GetLength();
                    // The centres must be at least three times the summed radii apart: radii of
                    // 100 and 150 need 2 * (150 + 225) = 750.
                    if (2.0f * (1.5f * otherSpatial->radius + 1.5f * ownRadius) > d) {
                        collides = true;
                        break;
                    }
                }
            }
            if (!collides) break;
        }
        ZV_ASSERT_MSG(candidate.IsFinite(), u"pos.IsFinite()");
        ISpatial* spatial = asteroid->GetISpatialPtr();
        if (spatial != nullptr) {
            spatial->basis.Pos = candidate;
            Spin(*spatial, M);
        }
        if (!isNeutral) continue;
        const int resource = def != nullptr ? def->resource : Resource::Invalid;
        EntityDefName extractorName;
        if (resource == Resource::Metal) {
            extractorName = MiscName(15);
        } else if (resource == Resource::Crystal) {
            extractorName = MiscName(16);
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
        const IPlanet* planetPart = planet->GetIPlanetPtr();
        // Without an extractor name or a modules record the asteroid stays in place, only with no
        // extractor.
        if (extractorName.GetName()[0] == 0 || planetPart == nullptr || planetPart->modules == nullptr) continue;
        Entity* extractor = planetPart->modules->CreateModule(GalaxyPosition(), asteroid, extractorName, true, true, true, false,
                                                              PlanetIncome::OwnerIndex(planet),
                                                              PlanetIncome::MinorFactionIndex(planet));
        if (extractor == nullptr) continue;
        // The module was created with the planet's owner index; -1 stands for no owner, so a
        // neutral extractor is unowned even on an owned planet.
        if (IPlayerOwned* owned = extractor->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(-1, 1, true);
        if (IBuffContainer* buffs = extractor->GetIBuffContainerPtr()) {
            buffs->AddBuff(MiscName(17), nullptr, nullptr, nullptr, nullptr, 0, 0.0f, 0.0f, Vector3());
        }
    }
    return count;
}

// Nothing here empties the list, so a second call would add another set of asteroids and put the
// population back to its starting value.
void PlanetResources::SpawnResourceAsteroids(const PlanetResourceSetupInfo& setupInfo) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    PlanetPopulationInfo info;
    if (part != nullptr && part->planetUpgrade != nullptr) part->planetUpgrade->GetPopulationInfo(info);
    // A share of 0.5 and a maximum of 100 start the planet at 50. Without a planet upgrade record
    // the maximum is that of the default-built info.
    population = GetPlanetRuleConstants().startingPopulationPercOfMax * info.maxPopulation;
    const int total = setupInfo.totalMaxResourceAsteroids;
    const float v = setupInfo.asteroidSpawnAngleVariance;
    const int metal = SpawnResourceAsteroidsOfKind(MiscName(13), setupInfo.metalResourceAsteroidSetup, false, total, v);
    // With a cap of 5 and 3 metal asteroids, crystal gets at most 2; if it takes both, the neutral
    // kinds get none.
    const int crystal = SpawnResourceAsteroidsOfKind(MiscName(14), setupInfo.crystalResourceAsteroidSetup, false, total - metal, v);
    const int neutralMetal = SpawnResourceAsteroidsOfKind(MiscName(13), setupInfo.neutralMetalResourceAsteroidSetup, true,
                                                          total - (metal + crystal), v);
    SpawnResourceAsteroidsOfKind(MiscName(14), setupInfo.neutralCrystalResourceAsteroidSetup, true,
                                 total - (metal + crystal + neutralMetal), v);
}

}  // namespace Zorv
