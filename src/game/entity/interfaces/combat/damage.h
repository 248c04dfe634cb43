// The damage part of an entity as the effects, the abilities and the galaxy tree read it: its
// shield and hull points, its death flags, and the one entry point for damage.
#pragma once

namespace Zorv {

class DamageInfo;
class Entity;

class IDamage {
public:
    virtual ~IDamage() = default;

    // What each entity type gives from its definition, before research and buffs; the
    // defaults stand for a type that has none of it.
    virtual bool CanRegenerate() const { return false; }
    virtual float GetBaseMaxHullPoints() const { return 0.0f; }
    virtual float GetBaseMaxShieldPoints() const { return 0.0f; }
    virtual float GetBaseHullPointRestoreRate() const { return 0.0f; }
    virtual float GetBaseShieldPointRestoreRate() const { return 0.0f; }
    virtual float GetBaseArmor() const { return 0.0f; }
    virtual float GetBaseMaxMitigation() const { return 0.0f; }
    // The experience a killer gains for destroying the entity.
    virtual float GetExperienceLevelConstant() const { return 0.0f; }
    // The type's reaction to its death, called once by Kill with the killer (or null).
    virtual void OnDeath(Entity* killer) { (void)killer; }
    // Called on every galaxy update for a dead entity with the game seconds since the last
    // call: the death sequence, ending with the entity's release.
    virtual void OnDeathFinished(float elapsedSeconds) { (void)elapsedSeconds; }

    // Makes the entity dead, with or without death effects, and lets its type react
    // (OnDeath); nothing happens to an entity that is dead already.
    void Kill(Entity* killer, bool playDeathEffects);
    // Takes the maxima from the type's base values (research and buff terms are not applied).
    void RefreshMaxima() {
        maxHullPoints = GetBaseMaxHullPoints();
        maxShieldPoints = GetBaseMaxShieldPoints();
    }

    // Rolls the hit and queues the damage: the two flags (when not null) tell the caller
    // whether the hit reaches hull and shields. The damage pipeline comes with combat; until
    // an entity type supplies it, a call is reported and does nothing.
    virtual void TakeDamage(bool* hitsHull, bool* hitsShields, Entity* dealer, const DamageInfo& info,
                            float timeToDamage, float damageDuration, bool alwaysHit, bool allowSharing,
                            bool canDamagePropagate);

    // The shield points as a fraction of the maximum (0 without any maximum).
    float GetShieldPointsFraction() const { return maxShieldPoints > 0.0f ? shieldPoints / maxShieldPoints : 0.0f; }

    // The hull points as a fraction of the maximum, limited to 0..1 (0 without any maximum).
    float GetHullPointsFraction() const;

    // The maxima the restoring actions cap at; research and buff modifiers join them with combat.
    float GetMaxHullPoints() const { return maxHullPoints; }
    float GetMaxShieldPoints() const { return maxShieldPoints; }

    // Adds hull points (0 or more; a negative amount is reported and changes nothing).
    void AddHullPoints(float amount);

    // Adds shield points (0 or more, reported otherwise) scaled by the entity's buff scalar
    // for shield restoration, which the caller reads from the entity's buffs; the points are
    // capped at the maximum and a negative scaled amount changes nothing.
    void AddShieldPoints(float amount, float restorationScalar);

    float shieldPoints = 0.0f;
    float maxShieldPoints = 0.0f;
    float hullPoints = 0.0f;
    float maxHullPoints = 0.0f;
    // Set when the entity has died (saved as "IsDead" by the damage part's owner).
    bool IsDead = false;
    // Set when the entity is killed in a way that shows its death effects.
    bool shouldPlayDeathEffects = false;
};

}  // namespace Zorv
