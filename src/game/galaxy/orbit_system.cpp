/*
 * Advances orbiters and spins planets over time, drops a departing entity from the planets'
 * records, and rebuilds the sets of players who detect hyperspace at each orbit body. The planet
 * work walks the galaxy's planet list and does nothing without a galaxy. The detector sets are not
 * patched as research or ownership changes: each update empties them and derives them again from
 * the current owners.
 */
#include "engine/math/matrix.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// One degree in radians, as a float.
constexpr float kRadiansPerDegree = 0.017453292f;

bool HasResearch(const IPlayer* player, int type) {
    return player != nullptr && player->GetResearch().GetModifiers(false).boolModifiers[type];
}

}  // namespace

// The rotation is multiplied on the right of the current orientation. Orthonormalizing after each
// step keeps rounding errors from building up over many small turns into skew or scale.
void RotateOrientationAboutAxis(Matrix33& orientation, const Vector3& axis, float angle) {
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, angle);
    orientation *= rotation;
    orientation.Orthonormalize();
}

void OrbitSystem::Update(float elapsedSeconds) {
    for (Entity* entity : m_orbitersAffectedByGravity) {
        if (IOrbiter* orbiter = entity->GetIOrbiterPtr()) orbiter->Update(entity, elapsedSeconds);
    }
    // The orbiters above need no galaxy and have already been updated at this point; only the
    // planet spin depends on it.
    if (galaxy == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        ISpatial* spatial = planet->GetISpatialPtr();
        if (spatial == nullptr) continue;
        // A copy of the planet's own second row, so normalizing it leaves the matrix alone and the
        // axis stays fixed while the orientation is rewritten.
        Vector3 axis = spatial->basis.Rot.GetRow(1);
        axis.Normalize();
        // One degree per second: an update of 0.5 seconds turns the planet by about 0.0087
        // radians.
        RotateOrientationAboutAxis(spatial->basis.Rot, axis, elapsedSeconds * kRadiansPerDegree);
    }
}

// Clears the pointers that planets hold to the entity, so it has to run while the entity can still
// be queried. An entity without a spatial part is ignored at once.
void PlanetSystem::RemoveEntity(const Entity* entity) {
    if (galaxy == nullptr || entity == nullptr || entity->GetISpatialPtr() == nullptr) return;
    // The lists hold non-const pointers; the cast only lets the pointer be matched against them,
    // and the entity itself is not changed.
    Entity* gone = const_cast<Entity*>(entity);
    for (Entity* holder : galaxy->GetEntityListOfType(EntityType::Planet)) {
        IPlanet* planet = holder != nullptr ? holder->GetIPlanetPtr() : nullptr;
        if (planet == nullptr) continue;
        if (planet->modules != nullptr) planet->modules->moduleConstructors.RemoveIfPresent(gone);
        planet->resources.resourceAsteroids.RemoveIfPresent(gone);
        for (Entity* asteroid : planet->resources.resourceAsteroids) {
            IResourceAsteroid* part = asteroid != nullptr ? asteroid->GetIResourceAsteroidPtr() : nullptr;
            // The departing entity may be an extractor instead of an asteroid, so the asteroids
            // that stay must forget it as well.
            if (part != nullptr && part->extractor == entity) part->extractor = nullptr;
        }
        planet->outlawShips.RemoveIfPresent(gone);
    }
}

void PlanetSystem::Update() {
    if (galaxy == nullptr) return;
    // Stars reached by a planet's lanes are refilled as well, so that a lost research leaves
    // no player behind anywhere.
    for (Entity* body : galaxy->m_OrbitSystem.m_orbitBodies) {
        // All sets are emptied before any is refilled, because a planet also writes to its
        // neighbours: clearing inside the loop below could wipe an entry that an earlier planet
        // had just added.
        if (IBuffContainer* buffs = body->GetIBuffContainerPtr()) buffs->GetProxyHyperspaceDetectorPlayers().Clear();
    }
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
        Entity* owner = ownerIndex >= 0 && players != nullptr ? players->GetPlayer(ownerIndex) : nullptr;
        const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
        if (player == nullptr) continue;
        IBuffContainer* buffs = planet->GetIBuffContainerPtr();
        const bool oneJump = HasResearch(player, ResearchBoolModifierType::HyperspaceDetectionOneJump);
        const bool twoJumps = HasResearch(player, ResearchBoolModifierType::HyperspaceDetectionTwoJumps);
        // Either research covers the planet itself, even when it has no lanes.
        if ((oneJump || twoJumps) && buffs != nullptr) buffs->GetProxyHyperspaceDetectorPlayers().AddUnique(owner);
        if (!twoJumps) continue;
        const IOrbitBody* body = planet->GetIOrbitBodyPtr();
        if (body == nullptr) continue;
        for (Entity* connection : body->GetPhaseLaneConnections()) {
            const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
            Entity* other = link != nullptr ? link->GetOtherEnd(planet) : nullptr;
            IBuffContainer* otherBuffs = other != nullptr ? other->GetIBuffContainerPtr() : nullptr;
            // Several planets of one owner can reach the same body, and the unique add keeps that
            // owner listed once. A planet with three usable lanes marks itself and up to three
            // neighbours.
            if (otherBuffs != nullptr) otherBuffs->GetProxyHyperspaceDetectorPlayers().AddUnique(owner);
        }
    }
}

}  // namespace Zorv
