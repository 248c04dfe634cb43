// The valid targets of a region: around an entity, in a cone or a column from the acting
// entity, or among its own fighters and cargo ships. The candidates come from the gravity
// well in which the action happens; each is kept when the filter admits it, silently.
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/primitives.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/ships/cargo_ship_controller.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter.h"

#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/support/ships/cargo_ship_controller.h"
#include "game/entity/support/combat/target_filter_support.h"

namespace Zorv {

namespace {

using EntityList = TargetFilter::EntityList;

// Used where the region has already been tested by geometry, so that the range step of
// IsValidTarget passes at once. The cone instead passes a real range for its height.
constexpr TargetRangeInfo kNoRange = {0.0f, TargetRangeType::None};

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    // Null for a null entity or one without a child part; the region queries then gather nothing
    // from a well.
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

bool IsDead(const Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    // An entity without a damage part cannot be marked dead, so it stays a candidate.
    return damage != nullptr && damage->IsDead;
}

// Every entity below the orbit body, each before its own children; the walk does not go into
// other orbit bodies' wells.
void GatherChildren(const Entity* body, EntityList& out, int depth = 0) {
    const IParent* parent = body != nullptr ? body->GetIParentPtr() : nullptr;
    // The tree is shallow (well, squad, fighter); a deeper chain is a broken tree.
    if (parent == nullptr || depth > 64) return;
    for (auto it = parent->GetChildren().ConstBegin(); it != parent->GetChildren().ConstEnd(); ++it) {
        Entity* child = *it;
        // Dropping null entries here lets the callers use the gathered pointers without a test of
        // their own.
        if (child == nullptr) continue;
        out.PushBack(child);
        // A nested orbit body has already been added to the list above; only what lies below it is
        // left out.
        if (child->GetIOrbitBodyPtr() == nullptr) GatherChildren(child, out, depth + 1);
    }
}

// The entities of the well whose surface distance from center is at most radius, center
// itself always and first; a radius of -1 (within 0.01) takes the orbit body and everything
// below it.
void GatherEntitiesInRadius(Entity* body, Entity* center, float radius, EntityList& out) {
    EntityList well;
    well.PushBack(body);
    GatherChildren(body, well);
    // The whole well keeps the order of the walk, with the orbit body first and center wherever
    // the walk found it. This matters when a maximum count cuts the result short.
    if (Math::Abs(radius + 1.0f) < 0.01f) {
        out = well;
        return;
    }
    // Center is added without a distance test and skipped in the loop, so it is listed once and
    // leads the list.
    out.PushBack(center);
    for (auto it = well.ConstBegin(); it != well.ConstEnd(); ++it) {
        Entity* candidate = *it;
        if (candidate == center) continue;
        if (GetDistanceBetweenEntities(center, candidate, true) <= radius) out.PushBack(candidate);
    }
}

// Asked before each candidate, so a maximum of 0 returns nothing and -1 never fills up.
bool IsFull(const EntityList* targets, int maxCount) { return maxCount != -1 && targets->Size() >= maxCount; }

// A zero vector means that there is no direction, either because the targetter has no spatial part
// or because the bank is not one of the four sides. The cone query relies on this to stop early.
Vector3 ConeDirection(const Entity* targetter, WeaponBank::Enum bank) {
    const ISpatial* spatial = targetter != nullptr ? targetter->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return Vector3();
    const Matrix33& rot = spatial->basis.Rot;
    switch (bank) {
        case WeaponBank::FRONT: return rot.GetForward();
        case WeaponBank::BACK: return rot.GetForward() * -1.0f;
        // The operand order picks the side: with up (0,1,0) and forward (0,0,1) this gives
        // (1,0,0), and RIGHT, with the operands swapped, gives (-1,0,0).
        case WeaponBank::LEFT: return Vector3::Cross(rot.GetUp(), rot.GetForward());
        case WeaponBank::RIGHT: return Vector3::Cross(rot.GetForward(), rot.GetUp());
        default: return Vector3();
    }
}

float SpatialRadius(const Entity* entity) {
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->radius : 0.0f;
}

}  // namespace

void TargetFilter::GetValidTargetsInRadius(EntityList* targets, const Entity* targetter, const Entity* targetterPlayer,
                                           Entity* center, float radius, int maxCount) const {
    if (targets == nullptr) return;
    // The list must start empty because IsFull counts its size: entries left from an earlier query
    // would use up part of maxCount.
    ZV_ASSERT_MSG(targets->Size() == 0, u"targets->Size() == 0");
    EntityList candidates;
    Entity* body = OrbitBodyOf(center);
    if (body != nullptr) GatherEntitiesInRadius(body, center, radius, candidates);
    for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
        if (IsFull(targets, maxCount)) break;
        Entity* candidate = *it;
        if (IsDead(candidate)) continue;
        // The candidates were already chosen by distance, so the filter is run without a range.
        if (IsValidTarget(targetter, targetterPlayer, center, candidate, false, false, kNoRange)) {
            targets->PushBack(candidate);
        }
    }
}

void TargetFilter::GetValidTargetsInCone(EntityList* targets, Entity* targetter, const Entity* targetterPlayer,
                                         Entity* source, float coneAngle, float coneHeight, WeaponBank::Enum bank,
                                         int maxCount) const {
    if (targets == nullptr) return;
    ZV_ASSERT_MSG(coneHeight > 0.0f, u"coneHeight > 0.0f");
    ZV_ASSERT_MSG(coneAngle > 0.0f, u"coneAngle > 0.0f");
    ZV_ASSERT_MSG(coneAngle < MathConst::Pi, u"coneAngle < MathConst::Pi()");
    EntityList candidates;
    Entity* body = OrbitBodyOf(source);
    // GatherChildren does not list the body itself, so an orbit body becomes a candidate only when
    // it is the one acting. The well is that of source, while the apex of the cone is targetter.
    if (body != nullptr && body == targetter) candidates.PushBack(targetter);
    GatherChildren(body, candidates);
    const Vector3 direction = ConeDirection(targetter, bank);
    if (direction.GetLengthSquared() == 0.0f) return;  // no such side: nothing is in the cone
    const TargetRangeInfo height = {coneHeight, TargetRangeType::Distance};
    for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
        if (IsFull(targets, maxCount)) break;
        Entity* candidate = *it;
        if (IsDead(candidate)) continue;
        // The candidate's near side along the cone's direction, seen from the apex.
        const Vector3 toCentre = GetVectorBetweenEntities(targetter, candidate);
        // Moving the centre forward by the radius narrows the angle for large entities. A centre
        // 40 ahead and 30 aside lies at about 37 degrees; with a radius of 30 it counts as 70
        // ahead and 30 aside, about 23 degrees, and so fits a cone of 60 degrees, whose half is
        // 30.
        const Vector3 view = (toCentre + direction * SpatialRadius(candidate)).GetNormalized();
        float c = Vector3::Dot(view, direction);
        // Rounding can push the product of two unit vectors slightly past 1, where the arc cosine
        // is undefined, so 1.00001 becomes 1.
        if (c > 1.0f && c < 1.1f) c = 1.0f;
        if (c < -1.0f && c > -1.1f) c = -1.0f;
        ZV_ASSERT_MSG(Math::IsBetweenInclusive(c, -1.0f, 1.0f), u"Math::IsBetweenInclusive( x, -1.0f, 1.0f )");
        // The assertion only reports, so a value still out of range must also be skipped before it
        // reaches ArcCos.
        if (!Math::IsBetweenInclusive(c, -1.0f, 1.0f)) continue;
        // The range step inside this call applies the height, measured from source. The angle is
        // compared with half the opening, because it is measured from the cone's axis to one side.
        if (IsValidTarget(targetter, targetterPlayer, source, candidate, false, false, height) &&
            Math::ArcCos(c) < coneAngle * 0.5f) {
            targets->PushBack(candidate);
        }
    }
}

void TargetFilter::GetValidTargetsInColumn(EntityList* targets, Entity* targetter, const Entity* targetterPlayer,
                                           Entity* source, Entity* endTarget, float columnRadius, int maxCount) const {
    if (targets == nullptr) return;
    ZV_ASSERT_MSG(targets->Size() == 0, u"targets->Size() == 0");
    ZV_ASSERT_MSG(columnRadius > 0.f, u"columnRadius > 0.f");
    EntityList candidates;
    // Placed first so that, if valid, it takes a place before the rest of the well can fill up
    // maxCount.
    if (endTarget != nullptr) candidates.PushBack(endTarget);
    Entity* body = OrbitBodyOf(source);
    if (body != nullptr && body == targetter) candidates.PushBack(targetter);
    GatherChildren(body, candidates);
    // Positions relative to the targetter.
    Capsule column;
    column.Start = Vector3();
    column.End = GetVectorBetweenEntities(targetter, endTarget);
    column.Radius = columnRadius;
    for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
        if (IsFull(targets, maxCount)) break;
        Entity* candidate = *it;
        if (IsDead(candidate)) continue;
        // The candidate is tested as a sphere, so touching the column is enough: with a column
        // radius of 10, an entity of radius 20 whose centre is 25 from the axis is hit. One
        // without a spatial part counts as a point.
        const Sphere sphere(GetVectorBetweenEntities(targetter, candidate), SpatialRadius(candidate));
        if (column.Intersects(sphere) &&
            IsValidTarget(targetter, targetterPlayer, source, candidate, false, false, kNoRange)) {
            targets->PushBack(candidate);
        }
    }
}

void TargetFilter::GetValidLinkedTargets(EntityList* targets, Entity* owner) const {
    if (targets == nullptr || owner == nullptr) return;
    EntityList candidates;
    const ISquadOwner* squadOwner = owner->GetISquadOwnerPtr();
    // An owner with the squad part but not able to hold squads adds no fighters; its cargo ships
    // are still gathered below.
    if (squadOwner != nullptr && squadOwner->CanHaveSquads()) {
        for (auto s = squadOwner->squads.ConstBegin(); s != squadOwner->squads.ConstEnd(); ++s) {
            const ISquad* squad = *s != nullptr ? (*s)->GetISquadPtr() : nullptr;
            if (squad == nullptr) continue;
            for (auto f = squad->fighters.ConstBegin(); f != squad->fighters.ConstEnd(); ++f) {
                if (*f != nullptr) candidates.PushBack(*f);
            }
        }
    }
    // Then the cargo ships of the owner's trade port and of its refinery.
    const auto addCargoShips = [&candidates](const CargoShipController& controller) {
        for (Entity* ship : controller.GetCargoShips()) {
            if (ship != nullptr) candidates.PushBack(ship);
        }
    };
    // The two parts are looked up independently, so an owner with both adds the ships of both, the
    // trade port's first.
    if (const ITradePort* port = owner->GetITradePortPtr()) addCargoShips(port->GetCargoShipController());
    if (const IRefinery* refinery = owner->GetIRefineryPtr()) addCargoShips(refinery->GetCargoShipController());
    // May be null for an unowned entity; the ownership step then passes and the other steps
    // decide.
    const Entity* player = TargetFilterSupport::GetOwnerPlayer(owner);
    for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
        Entity* candidate = *it;
        if (IsDead(candidate)) continue;
        // The owner acts as both targetter and range source, and kNoRange keeps distance out of
        // it, so linked ships count however far away they are. There is no maximum count here.
        if (IsValidTarget(owner, player, owner, candidate, false, false, kNoRange)) targets->PushBack(candidate);
    }
}

}  // namespace Zorv
