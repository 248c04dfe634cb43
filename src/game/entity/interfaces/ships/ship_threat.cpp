// Whether a hurt capital ship or titan is under threat where it stands: the enemies its owner
// last saw in its gravity well, the planet there, and its hull.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {
namespace {

// The damage per second of enemies last seen that counts as a threat.
constexpr float kThreateningDps = 10.0f;
// The hull fraction at or below which a ship is badly damaged.
constexpr float kBadlyDamagedHullFraction = 0.4f;

Entity* GravityWellOf(const Entity* ship) {
    const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The owner player's record of the ship's gravity well when its enemies there, as last seen,
// deal the threatening damage; null otherwise.
const PlayerOrbitBodyInfo* ThreatenedRecord(const Entity* ship, Entity*& well, Entity*& player) {
    well = GravityWellOf(ship);
    player = GetPlayerOwner(ship);
    IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr || player == nullptr) return nullptr;
    const PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(player);
    if (info == nullptr || info->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() < kThreateningDps) return nullptr;
    return info;
}

// The hull fraction is at most 0.4 (a negative fraction counts at once).
bool IsBadlyDamaged(const Entity* ship) {
    const IDamage* damage = ship->GetIDamagePtr();
    if (damage == nullptr) return false;
    const float maximum = damage->GetMaxHullPoints();
    const float fraction = maximum > 0.0f ? damage->hullPoints / maximum : 0.0f;
    return fraction < 0.0f || fraction <= kBadlyDamagedHullFraction;
}

// In a gravity well whose enemies last seen deal the threatening damage, at a planet that
// passes either test (tried in order), with 40 % of its hull or less.
bool IsHurtAtThreatenedPlanet(const Entity* ship, ITitan::ThreatPlanetTest first, ITitan::ThreatPlanetTest second) {
    Entity* well = nullptr;
    Entity* playerEntity = nullptr;
    if (ThreatenedRecord(ship, well, playerEntity) == nullptr || well->GetIPlanetPtr() == nullptr) return false;
    const bool planetTest = (first != nullptr && first(playerEntity, well)) || (second != nullptr && second(playerEntity, well));
    return planetTest && IsBadlyDamaged(ship);
}

}  // namespace

bool ICapitalShip::IsNeededForHomeDefence() const {
    return IsHurtAtThreatenedPlanet(owner, &IsThreatenedHomePlanet, &IsThreatenedOnlyPlanet);
}

bool ITitan::IsNeededForHomeDefence() const {
    return IsHurtAtThreatenedPlanet(owner, &IsThreatenedHomePlanet, &IsThreatenedOnlyPlanet);
}

bool ICapitalShip::ShouldDefendHome() const {
    Entity* well = nullptr;
    Entity* playerEntity = nullptr;
    const PlayerOrbitBodyInfo* info = ThreatenedRecord(owner, well, playerEntity);
    if (info == nullptr || well->GetIPlanetPtr() == nullptr) return false;
    const IPlayer* player = playerEntity->GetIPlayerPtr();
    if (player == nullptr) return false;
    const PlayerEntities& entities = player->GetEntities();
    const bool onlyPlanet = entities.ownedPlanets.Size() == 1 && *entities.ownedPlanets.ConstBegin() == well;
    if (entities.homePlanet != well && !onlyPlanet) return false;
    if (info->ownedChildren.Size() == 0) return false;
    return IsBadlyDamaged(owner);
}

bool ITitan::IsBadlyDamagedUnderThreat(ThreatPlanetTest first, ThreatPlanetTest second) const {
    return IsHurtAtThreatenedPlanet(owner, first, second);
}

}  // namespace Zorv
