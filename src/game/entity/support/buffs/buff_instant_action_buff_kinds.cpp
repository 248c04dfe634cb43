// The instant actions that hand their buff on (to the owner, a target, a spawner, the owner's
// orbit body, with travel), that interrupt or end buffs, and that move the owner up to its
// target.
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_impact.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

namespace {

using K = BuffInstantActionType;

// Carries out actions that pass a buff on, each ending in an AddBuff call on the receiver's
// container, and turns travel speed into that buff's start delay. PerformBuffGrantingKind picks
// the branch from the record's kind and hands the parameters to the helpers. Travelling kinds go
// through ApplyBuffWithTravel to ComputeTravelStartDelay, which may draw a launch point from
// ComputeWeaponEffectPoint; the same point then feeds the visible effect, so shot and delay agree.
// Random draws come from two streams, one for the simulation and one for presentation.
// Interrupting, removing and teleporting work directly on the owner.
Vector3 OffsetOf(const BuffInstantActionParams& params) { return params.offset != nullptr ? *params.offset : Vector3(); }


// Null for a null entity, for one without a child interface and for one with no orbit body above
// it, so callers can compare or pass on the result without checks of their own.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// Stream 0 drives the simulation and stream 1 the presentation. A visual draw taken from stream 0
// would shift every later simulation draw. Null while there is no core, so callers test the
// result.
RandomStream* Stream(bool simulation) { return g_Core != nullptr ? &g_Core->GetRandomStream(simulation ? 0 : 1) : nullptr; }

}  // namespace

// The first spawner is passed through unchanged while the owner takes the last spawner's place, so
// a chain of buffs keeps its origin. The owner must not be null; an owner without a buff container
// is skipped silently.
void ApplyBuffToOwner(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    IBuffContainer* container = params.owner->GetIBuffContainerPtr();
    if (container == nullptr) return;
    container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, params.target,
                       params.level, 0.0f, 0.0f, OffsetOf(params));
}

// Applies neither the record's target filter nor a range test; the range is just handed on to the
// new buff. A null target and one without a container both end in the assert and then return
// without effect.
void ApplyBuffToTargetUnfiltered(const BuffInstantActionParams& params, Entity* lastSpawner, Entity* target,
                                 float startDelay, const BuffInstantAction& def) {
    IBuffContainer* container = target != nullptr ? target->GetIBuffContainerPtr() : nullptr;
    ZV_ASSERT_MSG(container != nullptr, u"target != nullptr && target->GetIBuffContainerPtr() != nullptr");
    if (container == nullptr) return;
    container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, lastSpawner, nullptr,
                       params.level, def.range.GetValue(params.level), startDelay, OffsetOf(params));
}

// Draws the point where the weapon effect starts, as an offset from the targetter or from the
// target depending on weaponEffectOriginType. The caller must therefore apply the offset to the
// matching entity. The orientation pointer may be null.
GalaxyPositionOffset ComputeWeaponEffectPoint(const Entity* targetter, const Entity* target,
                                                    const BuffInstantAction& def, bool useSimulationRandom,
                                                    GalaxyOrientation* orientation) {
    GalaxyPositionOffset offset(0, Vector3());
    if (orientation != nullptr) *orientation = GalaxyOrientation(1, Matrix33::Identity());
    RandomStream* random = Stream(useSimulationRandom);
    // From here on the result is already usable: a failed lookup returns the zero offset and the
    // identity orientation set above.
    if (targetter == nullptr || target == nullptr || !def.hasWeaponEffects || random == nullptr) return offset;
    switch (def.weaponEffectOriginType) {
        case WeaponEffectOriginType::Targetter: {
            const IBuffContainer* container = targetter->GetIBuffContainerPtr();
            if (container == nullptr) return offset;
            const int count = container->GetAttachPointCount(def.weaponEffectAttachInfo);
            // With no attach point there is no index to draw, so the function leaves before
            // touching the stream.
            if (count == 0) return offset;
            const Mesh::Point* point = container->GetAttachPoint(def.weaponEffectAttachInfo, random->GetRandomIndex(count));
            if (point != nullptr) {
                offset = GalaxyPositionOffset(0, point->Position);
                if (orientation != nullptr) *orientation = GalaxyOrientation(0, point->Orientation);
            }
            return offset;
        }
        case WeaponEffectOriginType::Target: {
            const TargetCentricEffectPointSpawnInfo& info = def.targetCentricEffectPointSpawnInfo;
            ZV_ASSERT_MSG(info.maxRadius >= info.minRadius, u"maxV >= minV");
            // With radii 100 to 300 a draw of 0.25 gives 100 + 0.25 * 200 = 150. The draw is made
            // before the offset type is looked at, so Center uses up as many random numbers as the
            // other types.
            float r = info.minRadius + random->GetRandomFloat() * (info.maxRadius - info.minRadius);
            const ISpatial* spatial = target->GetISpatialPtr();
            switch (def.weaponEffectImpactOffsetType) {
                case ImpactOffsetType::Center:
                    break;
                case ImpactOffsetType::CenterOffsetBySpatialRadius:
                case ImpactOffsetType::RandomMesh:
                case ImpactOffsetType::RandomSpatialRadius:
                    // Lifts the point from the centre to outside the target's sphere: 150 with a
                    // spatial radius of 50 becomes 200.
                    if (spatial != nullptr) r += spatial->radius;
                    break;
                default:
                    ZV_ASSERT_MSG(false, u"false");
                    break;
            }
            Vector3 direction;
            int space = 0;
            if (info.spawnType == TargetCentricEffectPointSpawnInfo::SpawnType::CompletelyRandom) {
                random->GetRandomDirection(direction);
            } else if (info.spawnType == TargetCentricEffectPointSpawnInfo::SpawnType::RandomFromUp) {
                const Entity* body = OrbitBodyOf(target);
                const ISpatial* bodySpatial = body != nullptr ? body->GetISpatialPtr() : nullptr;
                // Up is the second row of the orbit body's rotation, or the plain Y axis without a
                // body. It does not come from the target's own rotation, which is why space
                // becomes 1 below.
                const Vector3 up = bodySpatial != nullptr ? bodySpatial->basis.Rot.GetRow(1) : Vector3(0.0f, 1.0f, 0.0f);
                // The cone uses the spawn info's own angleVariance, not the record's member of the
                // same name.
                random->GetRandomDirectionInCone(direction, up, info.angleVariance);
                space = 1;
            } else {
                ZV_ASSERT_MSG(false, u"false");
                return offset;
            }
            // The frame faces the target's centre.
            if (orientation != nullptr) *orientation = GalaxyOrientation(space, -direction);
            return GalaxyPositionOffset(space, direction * r);
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return offset;
    }
}

// Divides the distance to the receiver by the travel speed. Owner and receiver must not be null
// and travelSpeed must be above zero; ApplyBuffWithTravel checks this before calling. The drawn
// point is stored through the pointer so that the caller can reuse it.
float ComputeTravelStartDelay(const BuffInstantActionParams& params, const Entity* receiver, const BuffInstantAction& def,
                              GalaxyPositionOffset* point, GalaxyOrientation* pointOrientation) {
    const Entity* owner = params.owner;
    float distance = 0.0f;
    if (!def.hasWeaponEffects) {
        distance = GetDistanceBetweenEntities(owner, receiver, true);
    } else {
        // The point decides when the buff starts, so it is drawn from the simulation stream.
        const GalaxyPositionOffset offset = ComputeWeaponEffectPoint(owner, receiver, def, true, pointOrientation);
        if (point != nullptr) *point = offset;
        // The offset is relative to the entity it was drawn for, so the same choice of origin has
        // to be made here as in ComputeWeaponEffectPoint.
        const Entity* origin = def.weaponEffectOriginType == WeaponEffectOriginType::Target ? receiver : owner;
        const ISpatial* originSpatial = origin->GetISpatialPtr();
        const ISpatial* receiverSpatial = receiver->GetISpatialPtr();
        if (originSpatial != nullptr && receiverSpatial != nullptr) {
            const GalaxyPosition start = offset.GetPosition(originSpatial->basis.Pos, originSpatial->basis.Rot);
            // Measures from the start point to the receiver's sphere, not its centre. A start 580
            // from the centre of a receiver of radius 80 leaves 500, and a speed of 250 then gives
            // a delay of 2. If either spatial interface is missing, the distance stays 0 and so
            // does the delay.
            distance = receiverSpatial->basis.Pos.GetVectorTo(start).GetLength() - receiverSpatial->radius;
        }
    }
    return distance / def.travelSpeed;
}

void ApplyBuffWithTravel(const BuffInstantActionParams& params, Entity* receiver, const BuffInstantAction& def,
                         bool staggerEffect) {
    ZV_ASSERT_MSG(def.travelSpeed > 0.0f, u"def.travelSpeed > 0.f");
    // Written as a negated comparison so that a speed that is not a number is turned away along
    // with zero and negative speeds, before the division.
    if (params.owner == nullptr || receiver == nullptr || !(def.travelSpeed > 0.0f)) return;
    GalaxyPositionOffset point(0, Vector3());
    GalaxyOrientation pointOrientation(1, Matrix33::Identity());
    const float startDelay = ComputeTravelStartDelay(params, receiver, def, &point, &pointOrientation);
    if (IBuffContainer* container = receiver->GetIBuffContainerPtr()) {
        container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, nullptr,
                           params.level, 0.0f, startDelay, OffsetOf(params));
    }
    // The effect does not depend on the buff: a receiver without a buff container still gets the
    // visible shot.
    if (!def.hasWeaponEffects) return;
    // Only the visible shot is staggered; its draw comes from the presentation stream.
    float effectDelay = 0.0f;
    if (staggerEffect) {
        if (RandomStream* random = Stream(false)) effectDelay = random->GetRandomFloat(0.0f, def.effectStaggerDelay);
    }
    // Reuses the point and orientation behind the delay. A second draw here would show the shot
    // leaving from a place the delay was not computed for.
    PlayWeaponEffect(params, params.owner, receiver, def, effectDelay, point, pointOrientation);
}

void PerformTeleportTowardsTarget(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    const Entity* target = params.target;
    ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (target == nullptr || spatial == nullptr) return;
    // Two entities without an orbit body compare equal, null with null, and pass this test.
    if (OrbitBodyOf(owner) != OrbitBodyOf(target)) return;
    if (target->GetIHyperspacePtr() != nullptr) {
        const int state = IHyperspace::GetState(target);
        // A target that is charging has not left yet and can still be reached; in any state beyond
        // that the owner stays put. A target without a hyperspace interface skips the test.
        if (state != HyperspaceState::None && state != HyperspaceState::Charging) return;
    }
    const Vector3 v = GetVectorBetweenEntities(owner, target);
    // The step leaves teleportDistance between the two: a distance of 1000 with a teleportDistance
    // of 200 moves the owner 800. If the distance is already smaller, d is negative and the owner
    // moves the other way along the line.
    const float d = GetDistanceBetweenEntities(owner, target, true) - def.teleportDistance;
    const Vector3 direction = v.GetNormalized();
    GalaxyPosition position = spatial->basis.Pos;
    position += direction * d;
    spatial->basis.SetPosition(position);
    // The target searches of this step see the owner where it now stands.
    PreparedTargetWalks::NoteChange(owner);
}

// The kinds of this file; false for any other.
bool PerformBuffGrantingKind(const BuffInstantAction& def, BuffInstantActionRunState& state,
                             const BuffInstantActionParams& params) {
    (void)state;
    Entity* owner = params.owner;
    // True means that the kind belongs to this switch, not that the action had an effect; a
    // missing container or target still returns true.
    switch (def.buffInstantActionType) {
        case K::ApplyBuffToSelf:
        case K::ApplyArbitraryTargettedBuffToSelf:
        case K::ApplyTargettedBuffToSelfNoFilterNoRange:
            ApplyBuffToOwner(params, def);
            return true;
        case K::ApplyOrRemoveBuffToSelf: {
            IBuffContainer* container = owner->GetIBuffContainerPtr();
            if (container == nullptr) return true;
            // Works as a toggle: firing once adds the buff, and firing again while it is still
            // held removes it.
            if (container->DoesBuffExist(def.buffType)) {
                container->RemoveBuffOfType(def.buffType);
            } else {
                ApplyBuffToOwner(params, def);
            }
            return true;
        }
        case K::ApplyBuffToTargetNoFilterNoRange:
            ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
            if (params.target != nullptr) ApplyBuffToTargetUnfiltered(params, owner, params.target, 0.0f, def);
            return true;
        case K::ApplyBuffToFirstSpawnerNoFilterNoRange:
            ApplyBuffToTargetUnfiltered(params, owner, params.firstSpawner, 0.0f, def);
            return true;
        case K::ApplyBuffToLastSpawnerNoFilterNoRange:
            ApplyBuffToTargetUnfiltered(params, owner, params.lastSpawner, 0.0f, def);
            return true;
        case K::ApplyBuffToTargetWithTravel:
        case K::ApplyBuffToTargetWithTravelNoFilterNoRange:
            ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
            ApplyBuffWithTravel(params, params.target, def, false);
            return true;
        case K::ApplyBuffToLastSpawnerWithTravelNoFilterNoRange:
            // A null last spawner, like a null orbit body below, is dropped inside
            // ApplyBuffWithTravel without a target assert.
            ApplyBuffWithTravel(params, params.lastSpawner, def, false);
            return true;
        case K::ApplyBuffToLocalOrbitBodyWithTravel:
            ApplyBuffWithTravel(params, OrbitBodyOf(owner), def, false);
            return true;
        case K::DoInterrupt:
        case K::DoInterruptUltimate:
            if (IBuffContainer* container = owner->GetIBuffContainerPtr()) {
                // Both kinds share the call, and the flag is true just for DoInterruptUltimate.
                container->Interrupt(def.buffInstantActionType == K::DoInterruptUltimate);
            }
            return true;
        case K::RemoveBuffOfType:
            if (IBuffContainer* container = owner->GetIBuffContainerPtr()) {
                if (container->DoesBuffExist(def.buffType)) container->RemoveBuffOfType(def.buffType);
            }
            return true;
        case K::TeleportTowardsTarget:
            PerformTeleportTowardsTarget(params, def);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
