// Where a buff's weapon effect strikes its target and whether it strikes the hull or the
// shields, and the weapon effect itself between two entities. Presentation only, although a
// planet target's impact point draws from the simulation stream.
#include "game/entity/support/buffs/buff_instant_action_impact.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/buffs/buff_def.h"

namespace Zorv {
namespace {

// 55 degrees: how far from the line to the source a random-mesh planet impact may land.
constexpr float kPlanetRandomMeshAngleVariance = 0.9599310159683228f;

// A frame facing along the vector; the identity for a zero vector (a start point at the
// target's centre), which has no direction to face.
GalaxyOrientation Facing(int space, const Vector3& v) {
    if (!(v.GetLengthSquared() > 0.0f)) return GalaxyOrientation(space, Matrix33::Identity());
    return GalaxyOrientation(space, v.GetNormalized());
}

}  // namespace

void ComputeWeaponEffectImpact(WeaponEffectImpact& impact, int impactOffsetType, bool canHitHull, bool canHitShields,
                               Entity* source, Entity* target, const GalaxyPositionOffset& pointOffset,
                               int originType) {
    const Entity* origin = originType == WeaponEffectOriginType::Target ? target : source;
    ZV_ASSERT_MSG(origin != nullptr, u"positionOffsetEntity != NULL");
    const ISpatial* originSpatial = origin != nullptr ? origin->GetISpatialPtr() : nullptr;
    const ISpatial* targetSpatial = target != nullptr ? target->GetISpatialPtr() : nullptr;
    if (originSpatial == nullptr || targetSpatial == nullptr) return;
    const GalaxyPosition start = pointOffset.GetPosition(originSpatial->basis.Pos, originSpatial->basis.Rot);
    const Vector3 towardStart = targetSpatial->basis.Pos.GetVectorTo(start);

    GalaxyPositionOffset endOffset(0, Vector3());
    GalaxyOrientation endOrientation;
    switch (impactOffsetType) {
        case ImpactOffsetType::Center:
            impact.hitHull = impact.hitShields = false;
            endOrientation = Facing(1, towardStart);
            break;
        case ImpactOffsetType::CenterOffsetBySpatialRadius:
        case ImpactOffsetType::RandomMesh: {
            if (const IDamage* damage = target->GetIDamagePtr()) {
                damage->GetImpactFlags(&impact.hitHull, &impact.hitShields, canHitHull, canHitShields);
                impact.endPoint = WeaponHitInfo(source, target, 1, false);
                impact.endPoint.ChooseImpactPoint(impact.hitShields);
                return;
            }
            const IPlanet* planet = target->GetIPlanetPtr();
            if (planet == nullptr) {
                ZV_ASSERT_MSG(false, u"false");
                return;
            }
            impact.hitHull = false;
            const IBuffContainer* buffs = target->GetIBuffContainerPtr();
            impact.hitShields =
                buffs != nullptr && buffs->GetFloatModifierSum(BuffEntityModifierType::PlanetBombingDamageAbsorption) > 0.0f;
            const Vector3 direction = towardStart.GetNormalized();
            // The turn of the surface point takes its draws even with no angle to turn by.
            if (impactOffsetType == ImpactOffsetType::CenterOffsetBySpatialRadius) {
                endOffset = planet->GetRandomSurfaceOffset(direction, impact.hitShields, 0.0f);
            } else {
                endOffset = planet->GetRandomSurfaceOffset(towardStart, impact.hitShields, kPlanetRandomMeshAngleVariance);
            }
            endOrientation = Facing(1, direction);
            break;
        }
        case ImpactOffsetType::RandomSpatialRadius: {
            impact.hitHull = impact.hitShields = false;
            if (g_Core == nullptr) return;
            // The presentation stream: the simulation never sees these draws.
            RandomStream& random = g_Core->GetRandomStream(1);
            const float r = random.GetRandomFloat(0.0f, targetSpatial->radius);
            Vector3 d;
            random.GetRandomDirection(d);
            endOffset = GalaxyPositionOffset(1, d * r);
            // At the centre (a radius or draw of 0) the frame faces along the drawn direction.
            endOrientation = Facing(0, r > 0.0f ? d * r : d);
            break;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return;
    }
    impact.endPoint.SetImpact(endOffset, endOrientation);
}

void PlayWeaponEffect(const BuffInstantActionParams& params, Entity* source, Entity* target,
                          const BuffInstantAction& def, float startDelay, const GalaxyPositionOffset& pointOffset,
                          const GalaxyOrientation& pointOrientation, BuffReferenceToEffect* keepBeamIn) {
    if (source == nullptr || target == nullptr || !def.hasWeaponEffects) return;
    float duration = 0.0f;
    if (def.weaponEffectsDef.weaponType == WeaponType::Beam) {
        // A beam lasts as long as the buff after the action's own delay.
        ZV_ASSERT_MSG(params.buff != nullptr, u"params.buff != NULL");
        const IBuff* buff = params.buff != nullptr ? params.buff->GetIBuffPtr() : nullptr;
        const BuffFinishCondition* timeElapsed = nullptr;
        if (buff != nullptr && buff->def != nullptr) {
            const auto& conditions = buff->def->finishConditions;
            for (int i = 0; i < conditions.Size(); ++i) {
                if (conditions[i].finishConditionType == BuffFinishConditionType::TimeElapsed) timeElapsed = &conditions[i];
            }
        }
        ZV_ASSERT_MSG(timeElapsed != nullptr, u"timeElapsedFinishCondition != NULL");
        if (timeElapsed != nullptr) duration = timeElapsed->time.GetValue(params.level) - def.delayTime;
    }
    WeaponEffectImpact impact;
    ComputeWeaponEffectImpact(impact, def.weaponEffectImpactOffsetType, def.canWeaponEffectHitHull,
                              def.canWeaponEffectHitShields, source, target, pointOffset, def.weaponEffectOriginType);
    WeaponEffectParams effect;
    effect.effects = &def.weaponEffectsDef;
    effect.owner = source;
    effect.target = target;
    effect.hitsHull = impact.hitHull;
    effect.hitsShields = impact.hitShields;
    effect.hitInfo = &impact.endPoint;
    effect.originOffset = pointOffset;
    effect.originOrientation = pointOrientation;
    effect.originType = def.weaponEffectOriginType;
    effect.delay = startDelay;
    effect.travelSpeed = def.travelSpeed;
    effect.duration = duration;
    BeamEffect* made = nullptr;
    if (keepBeamIn != nullptr) effect.createdBeam = &made;
    SpawnWeaponEffects(effect);
    if (keepBeamIn != nullptr && made != nullptr) keepBeamIn->SetBeamEffect(made);
}

}  // namespace Zorv
