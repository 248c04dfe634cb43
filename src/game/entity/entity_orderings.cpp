/*
 * Ranks entities for display and selection, and supplies the small function objects that search
 * and sort entities and mesh points. GetEntityGroupType reduces an entity to a number by asking
 * which interfaces it has and how its owner stands to the active player. EntityDisplayOrder
 * compares those numbers first and, for equal groups, goes on to planet keys or to
 * OwnedEntityDisplayOrder, with the entity ID as the starting answer. The active player is reached
 * through the entity's galaxy on each call, so results can change when that player or an alliance
 * changes.
 */
#include "game/entity/entity_orderings.h"

#include <limits>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

bool IsColonyFrigate(const Entity* entity) { return IsFrigateWithRole(entity, FrigateRoleType::Colony); }

namespace {

bool IsColonyOrEnvoyFrigate(const Entity* entity) { return IsColonyFrigate(entity) || IsEnvoyFrigate(entity); }

// The first match wins, so the order of the tests matters: a titan factory in a civilian slot
// gives 7, not 8, and a frigate that can both construct modules and colonize gives 6, not 9. A
// module whose slot is neither civilian nor tactical falls through to the later tests.
int GetRemainingKindGroupType(const Entity* entity) {
    if (IPlanetModule::IsPlanetModuleOfRole(entity, PlanetModuleRoleType::TITANFACTORY)) return 7;
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        const IPlanetModuleDefinition* def = module->GetDefinition();
        const int slot = def != nullptr ? def->planetUpgradeSlotType : PlanetUpgradeModuleSlotType::Invalid;
        if (slot == PlanetUpgradeModuleSlotType::Civilian) return 8;
        if (slot == PlanetUpgradeModuleSlotType::Tactical) return 11;
    }
    if (entity->GetIStarBasePtr() != nullptr) return 12;
    if (CanConstructModules(entity)) return 6;
    if (IsFrigateWithRole(entity, FrigateRoleType::StarBaseConstructor)) return 10;
    if (IsColonyOrEnvoyFrigate(entity)) return 9;
    return 0;
}

}  // namespace

int GetEntityGroupType(const Entity* entity) {
    if (entity == nullptr) return -1;
    // Tested before the active player is looked up, so orbit bodies get 3 even when there is none.
    if (entity->GetIOrbitBodyPtr() != nullptr) return 3;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* activePlayer = active != nullptr ? active->GetIPlayerPtr() : nullptr;
    if (activePlayer == nullptr) return -1;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    const int owner = owned != nullptr ? owned->GetPlayerIndex() : -1;
    const bool friendly = activePlayer->GetAlliance().IsFriendlyToPlayer(owner);
    // The active player's own entities are excluded here and go on to be ranked by kind below.
    if (owner != activePlayer->GetIndex() && friendly) return 1;
    // Owner -1 means unowned; such an entity is not counted as hostile and can still rank as
    // outlaw, minor faction or by kind.
    if (owner != -1 && !friendly) return 2;
    if (IsOutlaw(entity)) return 4;
    if (IsMinorFactionOwned(entity)) return 5;
    if (entity->GetISquadPtr() != nullptr) return 13;
    if (entity->GetITitanPtr() != nullptr || entity->GetICapitalShipPtr() != nullptr) return 14;
    if (entity->GetIFrigatePtr() != nullptr) {
        const ICargoShip* cargo = entity->GetICargoShipPtr();
        // These tests mirror the frigate branches of GetRemainingKindGroupType. A role added only
        // there would never be reached, because the frigate would already have returned 14 here. A
        // frigate that is special only through its cargo type matches none of those branches and
        // ends as 0.
        const bool special = (cargo != nullptr && cargo->cargoType != -1) || IsColonyOrEnvoyFrigate(entity) ||
                             CanConstructModules(entity) ||
                             IsFrigateWithRole(entity, FrigateRoleType::StarBaseConstructor);
        return special ? GetRemainingKindGroupType(entity) : 14;
    }
    // A starbase that cannot move falls through and gets 12.
    if (entity->GetIStarBasePtr() != nullptr && IShipPhysics::CanEntityMove(entity)) return 14;
    return GetRemainingKindGroupType(entity);
}

namespace {

const IPlayer* ActivePlayerOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    return active != nullptr ? active->GetIPlayerPtr() : nullptr;
}

int OwnerIndex(const Entity* entity) {
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    return owned != nullptr ? owned->GetPlayerIndex() : -1;
}

// The definitions in the registry's order (their names' registry index), else by name.
bool DefinitionBefore(const Entity* a, const Entity* b, bool idOrder) {
    const EntityDef* da = a->GetDef();
    const EntityDef* db = b->GetDef();
    // One shared definition, or a missing one, gives nothing to compare, so the caller's ID order
    // stands.
    if (da == db || da == nullptr || db == nullptr) return idOrder;
    const int ia = da->name.GetIndex();
    const int ib = db->name.GetIndex();
    // Indexes decide only when both are resolved and differ; -1 on either side falls back to the
    // names.
    if (ia != ib && ia >= 0 && ib >= 0) return ia < ib;
    const int byName = StringLibrary::Compare(da->name.GetName(), db->name.GetName());
    return byName != 0 ? byName < 0 : idOrder;
}

// Returns true with the answer when exactly one of the two is an outlaw (it goes last).
bool OutlawRule(const Entity* a, const Entity* b, bool& result) {
    const bool oa = IsOutlaw(a);
    const bool ob = IsOutlaw(b);
    if (oa == ob) return false;
    // The flags differ here, so b being the outlaw means that a goes first.
    result = ob;
    return true;
}

float TimeSinceLastSeen(const Entity* planet) {
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* record = body != nullptr ? body->GetLocalPlayerOrbitBodyInfo() : nullptr;
    // A planet with no detection record counts as unseen for the longest time, so it sorts behind
    // those with a smaller value.
    return record != nullptr ? record->GetSecondsSinceLastDetected() : std::numeric_limits<float>::max();
}

float LastOwnerChange(const Entity* planet) {
    const IPlanet* part = planet->GetIPlanetPtr();
    return part != nullptr ? part->lastTimePlayerOwnerChanged : -1.0f;
}

}  // namespace

bool OwnedEntityDisplayOrder::operator()(const Entity* a, const Entity* b) const {
    const bool r = a->GetEntityID() < b->GetEntityID();
    const int oa = OwnerIndex(a);
    const int ob = OwnerIndex(b);
    const IPlayer* active = ActivePlayerOf(a);
    // Without an active player nobody is the local player and nothing is friendly.
    const int p = active != nullptr ? active->GetIndex() : -1;
    if (oa != ob) {
        // With active player 2, an entity of owner 2 precedes one of owner 0 although 0 is the
        // lower index. Friendship is compared next, and the index only after that: of two friendly
        // owners 1 and 4, owner 1 comes first.
        if ((oa == p) != (ob == p)) return oa == p;
        const bool fa = active != nullptr && active->GetAlliance().IsFriendlyToEntity(a);
        const bool fb = active != nullptr && active->GetAlliance().IsFriendlyToEntity(b);
        if (fa != fb) return fa;
        return oa < ob;
    }
    bool result = false;
    const ITitan* ta = a->GetITitanPtr();
    const ITitan* tb = b->GetITitanPtr();
    // Levels are compared only between two titans, and below only between two capital ships; a
    // mixed pair falls through to the definition order.
    if (ta != nullptr && tb != nullptr) {
        if (OutlawRule(a, b, result)) return result;
        // The higher level comes first: level 6 before level 4.
        if (ta->GetExperienceLevel() != tb->GetExperienceLevel()) return ta->GetExperienceLevel() > tb->GetExperienceLevel();
        return r;
    }
    const ICapitalShip* ca = a->GetICapitalShipPtr();
    const ICapitalShip* cb = b->GetICapitalShipPtr();
    if (ca != nullptr && cb != nullptr) {
        if (OutlawRule(a, b, result)) return result;
        if (ca->GetExperienceLevel() != cb->GetExperienceLevel()) return ca->GetExperienceLevel() > cb->GetExperienceLevel();
        return r;
    }
    const IFrigate* fa = a->GetIFrigatePtr();
    const IFrigate* fb = b->GetIFrigatePtr();
    if (fa != nullptr && fb != nullptr) {
        if (OutlawRule(a, b, result)) return result;
        const bool ma = IShipPhysics::CanEntityMove(a);
        const bool mb = IShipPhysics::CanEntityMove(b);
        if (ma != mb) return ma;
        // A frigate without a definition counts as costing 0 credits, so it follows any with a
        // positive price. Equal prices leave the choice to the definitions.
        const float pa = fa->frigateDefinition != nullptr ? fa->frigateDefinition->basePrice.credits : 0.0f;
        const float pb = fb->frigateDefinition != nullptr ? fb->frigateDefinition->basePrice.credits : 0.0f;
        if (pa != pb) return pa > pb;
    }
    return DefinitionBefore(a, b, r);
}

bool EntityDisplayOrder::operator()(const Entity* a, const Entity* b) const {
    // The ID order is the default answer; the later steps overwrite it only when their own keys
    // differ.
    bool r = a->GetEntityID() < b->GetEntityID();
    const bool fleetA = a->GetIFleetPtr() != nullptr;
    const bool fleetB = b->GetIFleetPtr() != nullptr;
    if (fleetA != fleetB) return fleetA;
    const int ga = GetEntityGroupType(a);
    const int gb = GetEntityGroupType(b);
    // Returns before the ship overrides at the end, so those act only within one group type. A
    // node of group 9 precedes a non-node of group 14; if both or neither are nodes, 14 comes
    // first.
    if (ga != gb) {
        const bool na = a->GetIEmpireWindowNodePtr() != nullptr;
        const bool nb = b->GetIEmpireWindowNodePtr() != nullptr;
        if (na != nb) return na;
        return ga > gb;
    }
    if (a->GetIPlanetPtr() != nullptr && b->GetIPlanetPtr() != nullptr) {
        const int oa = OwnerIndex(a);
        const int ob = OwnerIndex(b);
        if (planetsByOwnerOnly) {
            if (oa != ob) r = oa < ob;
        } else {
            const IPlayer* active = ActivePlayerOf(a);
            const int p = active != nullptr ? active->GetIndex() : -1;
            const bool mineA = p != -1 && oa == p;
            const bool mineB = p != -1 && ob == p;
            if (mineA && mineB) {
                // Of the active player's own planets, the one with the earlier change of owner
                // comes first: time 120 before time 300.
                if (LastOwnerChange(a) != LastOwnerChange(b)) r = LastOwnerChange(a) < LastOwnerChange(b);
            } else if (mineA != mineB) {
                r = mineA;
            } else if (TimeSinceLastSeen(a) != TimeSinceLastSeen(b)) {
                // For two planets that are not the active player's, the more recently detected one
                // comes first. Two without a record compare equal and keep the ID order.
                r = TimeSinceLastSeen(a) < TimeSinceLastSeen(b);
            }
        }
    } else if (a->GetIPlayerOwnedPtr() != nullptr && b->GetIPlayerOwnedPtr() != nullptr) {
        r = OwnedEntityDisplayOrder()(a, b);
    }
    // Each later assignment overrides the earlier ones, so the sequence sets the precedence:
    // flagship over titan over capital ship. With a capital ship as a and a titan as b, the result
    // becomes true and then false, putting the titan first.
    if (b->GetICapitalShipPtr() != nullptr) r = false;
    if (a->GetICapitalShipPtr() != nullptr) r = true;
    if (b->GetITitanPtr() != nullptr) r = false;
    if (a->GetITitanPtr() != nullptr) r = true;
    if (IsPlayerFlagship(b)) r = false;
    if (IsPlayerFlagship(a)) r = true;
    return r;
}

bool IsFrigateOfRole::operator()(const Entity* entity) const { return IsFrigateWithRole(entity, role); }

void FindNearestEntity::operator()(Entity* entity) {
    const float distance = GetDistanceBetweenEntities(from, entity, subtractRadii);
    // With a seed of 500 and distances 300, 120 and 120, the second entity is kept, because the
    // third is not strictly nearer. The default seed of 0 rejects every distance of zero or more.
    if (bestDistance > distance) {
        bestDistance = distance;
        best = entity;
    }
}

namespace {

float PointDistance(const Mesh::Data& mesh, const Vector3& reference, int index) {
    const DynamicArray<Mesh::Point>& points = mesh.GetPoints();
    ZV_ASSERT_MSG(points.IsIndexValid(index), u"IsIndexValid(i)");
    // An invalid index yields distance 0, so it sorts as if it lay on the reference point.
    if (!points.IsIndexValid(index)) return 0.0f;
    const Vector3& position = points[index].Position;
    const float dx = position.x - reference.x;
    const float dy = position.y - reference.y;
    const float dz = position.z - reference.z;
    return Math::SqrtChecked(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool MeshPointDistanceOrder::operator()(int i, int j) const {
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != nullptr");
    // False for every pair makes all points equivalent, so a missing mesh imposes no order.
    if (mesh == nullptr) return false;
    const float di = PointDistance(*mesh, referencePoint, i);
    const float dj = PointDistance(*mesh, referencePoint, j);
    // The strict comparison makes equally distant points equivalent; offsets (2, 3, 6) and (0, 0,
    // 7) both give 7, so neither precedes the other.
    return dj > di;
}

}  // namespace Zorv
