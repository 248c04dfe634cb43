// What one performance of an instant action concerns (the buff, its owner, the spawners, the
// target, the level and the moment's damage values) and the state a buff or an ability keeps
// for its instant actions: the one persistent attached effect and the one persistent beam
// they may keep running. Neither record owns what it points at.
#pragma once

#include "engine/math/vector.h"
#include "game/entity/support/buffs/buff_effect_info.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/reference_to_effect.h"

namespace Zorv {

class Entity;

class AttachedEffect;
class BeamEffect;

// The persistent effects of one holder. The effect system owns the effects; while a field is
// set the effect points back here, and an effect that goes away clears its field.
class BuffReferenceToEffect : public ReferenceToEffect {
public:
    BuffReferenceToEffect() = default;
    // Stops what is still referenced.
    ~BuffReferenceToEffect() override;
    BuffReferenceToEffect(const BuffReferenceToEffect&) = delete;
    BuffReferenceToEffect& operator=(const BuffReferenceToEffect&) = delete;

    // Clears attachedEffect when it is that effect, then beamEffect when it is that effect.
    void OnEffectDestroyed(EffectWithReference* effect) override;

    // Ends both persistent effects: the attached effect's simulation is released and the
    // effect finished, the beam finished; each is detached from this holder, whose fields
    // become null. The effect system ends finished effects on its own update.
    void StopEffects();
    // Keeps a new persistent effect. One that is still referenced is stopped first, so no
    // earlier effect keeps pointing at a holder that may go before it ends.
    void SetAttachedEffect(AttachedEffect* effect);
    void SetBeamEffect(BeamEffect* effect);

    AttachedEffect* attachedEffect = nullptr;
    BeamEffect* beamEffect = nullptr;
};

// The run-time state of one holder's instant actions, besides the effect description record
// the definitions carry (BuffInstantActionState::BuffEffectInfo).
struct BuffInstantActionRunState {
    BuffReferenceToEffect buffEffectReference;
};

struct BuffInstantActionParams {
    // The buff whose action runs; null for an ability's action.
    Entity* buff = nullptr;
    // The entity that carries the buff (or uses the ability); never null.
    Entity* owner = nullptr;
    // The entity that caused the chain of buffs, and its player.
    Entity* firstSpawner = nullptr;
    Entity* firstSpawnerPlayerOwner = nullptr;
    // The entity that applied this buff.
    Entity* lastSpawner = nullptr;
    Entity* target = nullptr;
    // Ability level 0 to 3; -1 for none.
    int level = -1;
    // A start delay the trigger supplies: for a shot, the time until its damage lands; 0 on
    // the owner's death; -1 otherwise.
    float timeOffset = -1.0f;
    // For damage taken: who dealt it, its hull and shield parts, the amount as received.
    Entity* damageSource = nullptr;
    float hullDamage = -1.0f;
    float shieldDamage = -1.0f;
    float damageAmount = -1.0f;
    // Whether "RecordDamage" may add this hit (not for damage passed on by another buff).
    bool isDamageRecordable = false;
    DamageInfo damageInfo;
    // The performing holder's offset vector; every buff an action adds receives a copy.
    Vector3* offset = nullptr;
};

class IBuff;

// What one step of an over-time action concerns.
struct BuffOverTimeActionParams {
    Entity* owner = nullptr;
    Entity* firstSpawner = nullptr;
    Entity* firstSpawnerPlayerOwner = nullptr;
    Entity* lastSpawner = nullptr;
    Entity* target = nullptr;
    Entity* buff = nullptr;
    // The running part of the buff, whose counters the actions advance; may be null.
    IBuff* runningBuff = nullptr;
    int level = -1;
    // Seconds; 0 in the update in which the buff starts.
    float timeStep = 0.0f;
};

}  // namespace Zorv
