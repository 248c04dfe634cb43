// The effects of instant actions: the attached effect of an action on its entity (one-shot or
// kept by the buff), and a burst of detached effects around the owner. Presentation only:
// every draw comes from the second random stream.
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_impact.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {

namespace {

// The frame that looks along forward with the up hint (replaced when the two are parallel
// within 0.01): side, up and forward as its rows.
Matrix33 LookAt(const Vector3& forwardIn, const Vector3& upHint) {
    // Both inputs are normalised so that the dot product below is the cosine of the angle between
    // them, whatever their lengths.
    const Vector3 forward = forwardIn.GetNormalized();
    Vector3 hint = upHint.GetNormalized();
    // A hint almost along forward would make the cross product below nearly zero and the side
    // direction meaningless. The limit of 0.99 is an angle of about 8 degrees, in either sense.
    // The y axis steps in, unless forward itself runs along y, as (0, 1, 0) does; then the x axis
    // is used.
    if (Math::Abs(Vector3::Dot(forward, hint)) > 0.99f) hint = Math::Abs(forward.y) < 0.99f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    // The order of the factors fixes the handedness: hint y and forward z give side x, and then up
    // y, which is the identity. Side is normalised because the hint need not be at right angles to
    // forward; up needs no such step, being made from two perpendicular unit vectors.
    const Vector3 side = Vector3::Cross(hint, forward).GetNormalized();
    const Vector3 up = Vector3::Cross(forward, side);
    Matrix33 m;
    m.SetRow(0, side);
    m.SetRow(1, up);
    m.SetRow(2, forward);
    return m;
}

}  // namespace

// The owner decides which effect is used and where it sits, while the effect is attached to the
// given entity. The two may differ, so keep them apart when changing this.
void PlayAttachedEffect(BuffInstantActionRunState& state, const BuffInstantActionParams& params,
                        const BuffInstantActionState::BuffEffectInfo& effectInfo, Entity* entity, bool persistent) {
    Entity* owner = params.owner;
    // The fighter test looks at the owner and not at the entity that would carry the effect; a
    // fighter gets neither the effect nor the sound.
    if (owner == nullptr || owner->GetIFighterPtr() != nullptr || entity == nullptr) return;
    GalaxyPositionOffset offset(0, Vector3());
    Matrix33 identity;
    identity.SetIdentity();
    GalaxyOrientation orientation(1, identity);
    if (const IBuffContainer* container = owner->GetIBuffContainerPtr()) {
        if (container->GetAttachPointCount(effectInfo.effectAttachInfo) > 0) {
            // Position and orientation are replaced together, so the effect never mixes the attach
            // point's place with the default orientation.
            if (const Mesh::Point* point = container->GetFirstAttachPoint(effectInfo.effectAttachInfo)) {
                offset = GalaxyPositionOffset(0, point->Position);
                orientation = GalaxyOrientation(0, point->Orientation);
            }
        }
    }
    const ParticleSimulationDefinitionRef& name = effectInfo.GetEffectNameForEntity(owner);
    if (g_EffectSystem != nullptr && name.GetDefinition() != nullptr) {
        const AttachedEffectParams effectParams(&name, entity, offset, orientation, effectInfo.soundID.GetName(),
                                                persistent ? 1 : 0);
        AttachedEffect* effect = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, effectParams, 0.0f);
        // Only a persistent effect is stored in the run state, where the buff can reach it later.
        // A one-shot effect is not referred to again from here.
        if (persistent && effect != nullptr) state.buffEffectReference.SetAttachedEffect(effect);
    }
    // This stands outside the test for the effect, so an action with a sound but no particle
    // definition is still heard. A persistent effect has its sound name only in the parameters
    // given above.
    if (!persistent && !effectInfo.soundID.IsEmpty()) PlaySoundAtEntity(effectInfo.soundID.GetName(), entity, offset);
}

void PlayDetachedEffectsInRadius(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    Entity* body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    // The effects hang on the orbit body, not on the owner, so an owner outside any orbit body
    // shows none.
    if (body == nullptr || def.numEffects <= 0) return;
    const ParticleSimulationDefinitionRef& name = def.effectInfo.GetEffectNameForEntity(owner);
    if (name.GetDefinition() == nullptr || g_Core == nullptr) return;
    const ISpatial* ownerSpatial = owner->GetISpatialPtr();
    const ISpatial* bodySpatial = body->GetISpatialPtr();
    if (ownerSpatial == nullptr || bodySpatial == nullptr) return;
    // Drawing from stream 1 leaves the simulation stream alone. The draws here depend on matters
    // of display, such as whether the effect has a definition, and must not shift the gameplay
    // draws.
    RandomStream& random = g_Core->GetRandomStream(1);
    const float radius = def.range.GetValue(params.level);
    const Char* sound = def.effectInfo.soundID.GetName();
    for (int i = 0; i < def.numEffects; ++i) {
        const Vector3 d = ownerSpatial->basis.Pos.GetVectorTo(bodySpatial->basis.Pos);
        ZV_ASSERT_MSG(radius >= 0.0f, u"maxV >= minV");
        // The distance is drawn evenly, which crowds the points toward the owner: with a radius of
        // 100 about half lie within 50, though that inner ball is only an eighth of the volume.
        const float r = random.GetRandomFloat(0.0f, radius);
        Vector3 u;
        random.GetRandomDirection(u);
        // The point is relative to the body. With the owner 500 along x from it, a direction of
        // (0, 1, 0) and a distance of 40, the result is (500, 40, 0).
        const GalaxyPositionOffset point(1, bodySpatial->basis.Pos.GetVectorTo(ownerSpatial->basis.Pos) + u * r);
        // The reversed vector runs from the body to the owner, so each effect faces outward from
        // the body, with the owner's second basis row as the up hint.
        const GalaxyOrientation orientation(1, LookAt(-d, ownerSpatial->basis.Rot.GetRow(1)));
        if (g_EffectSystem != nullptr) {
            const AttachedEffectParams effectParams(&name, body, point, orientation, sound, 0);
            // The delay grows with the index: a stagger of 0.2 starts the effects at 0, 0.2, 0.4
            // and so on.
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, effectParams,
                                                 static_cast<float>(i) * def.effectStaggerDelay);
        }
        // The sound is not delayed with its effect.
        if (!def.effectInfo.soundID.IsEmpty()) PlaySoundAtEntity(sound, body, point);
    }
}

// This only classifies a kind and plays nothing. The kinds handled by PerformEffectKind are absent
// because they play their effect as the action itself. A newly added kind answers false until it
// is listed here.
bool HasClosingEffect(int kind) {
    using K = BuffInstantActionType;
    switch (kind) {
        case K::ApplyBuffToSelf:
        case K::ApplyOrRemoveBuffToSelf:
        case K::ApplyArbitraryTargettedBuffToSelf:
        case K::ApplyTargettedBuffToSelf:
        case K::ApplyTargettedBuffToSelfNoRange:
        case K::ApplyTargettedBuffToSelfNoFilterNoRange:
        case K::ApplyBuffToTarget:
        case K::ApplyBuffToTargetNoRange:
        case K::ApplyBuffToTargetNoFilterNoRange:
        case K::ApplyBuffToTargetsAtOrbitBody:
        case K::ApplyBuffToTargetsAtAdjacentOrbitBodies:
        case K::ApplyBuffToTargetsInColumn:
        case K::ApplyBuffToTargetsInDirectionalCone:
        case K::ApplyBuffToTargetsInDirectionalConeWithTravel:
        case K::ApplyBuffToTargetsInRadius:
        case K::ApplyBuffToTargetsInRadiusWithTravel:
        case K::ApplyBuffToTargetsLinked:
        case K::ApplyBuffToLocalOrbitBody:
        case K::ApplyBuffToLocalOrbitBodiesWithinDistance:
        case K::ApplyBuffToIncomingHyperspacers:
        case K::ApplyBuffToAllFirstSpawnerShipsAndStructures:
        case K::CreateIllusionFighters:
        case K::CreateCannonShell:
        case K::RestoreAntiMatter:
        case K::RestoreAntiMatterPerc:
        case K::GiveCreditsToPlayer:
        case K::GiveResourceToPlayer:
            return true;
        default:
            return false;
    }
}

// As with PerformControlKind, true means the kind was recognised, even if no effect could be
// shown, and false leaves it to other handlers.
bool PerformEffectKind(const BuffInstantAction& def, BuffInstantActionRunState& state,
                       const BuffInstantActionParams& params) {
    using K = BuffInstantActionType;
    switch (def.buffInstantActionType) {
        case K::PlayAttachedEffect:
            PlayAttachedEffect(state, params, def.effectInfo, params.owner, false);
            return true;
        case K::PlayPersistantAttachedEffect:
            PlayAttachedEffect(state, params, def.effectInfo, params.owner, true);
            return true;
        case K::PlayPersistantBeamEffect:
        {
            ZV_ASSERT_MSG(def.hasWeaponEffects, u"hasWeaponEffects");
            GalaxyOrientation pointOrientation;
            // This must run before the beam is started, because it also fills the orientation that
            // is passed along with the point.
            const GalaxyPositionOffset point =
                ComputeWeaponEffectPoint(params.owner, params.target, def, false, &pointOrientation);
            // The buff keeps its beam: one that ends early stops it.
            PlayWeaponEffect(params, params.owner, params.target, def, 0.0f, point, pointOrientation,
                             &state.buffEffectReference);
            return true;
        }
        case K::PlayDetachedEffectsInRadius:
            PlayDetachedEffectsInRadius(params, def);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
