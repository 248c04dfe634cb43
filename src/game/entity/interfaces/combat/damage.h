// The damage part of an entity: its hull and shield points, the damage queued on it and not yet
// applied, its death flags, the shield absorption bonus and the timers that drive damage,
// regeneration and expiry. Every damage goes in through TakeDamage and lands over game time
// in FastUpdate; every death goes through Kill. The effective values (maxima, armour,
// mitigation, restore rates) are worked out on demand from the entity type's base values, the
// owner player's research and the buffs on the entity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/debug_menu.h"
#include "engine/time/time_system.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/reference_to_effect.h"

namespace Zorv {

class AttachedEffect;
class EffectParent;
class Entity;
class Price;
class Galaxy;
class GalaxyOrientation;
class GalaxyPositionOffset;
class IDamageDefinition;

class IDamage {
public:
    // One queued application of damage.
    class DamageApplier final : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        // The dealer's identifier (0 without one), the times, the amounts, the two flags and
        // the five enumerations of the damage, summed.
        uint32_t GetCheckSum() const;

        Entity* dealer = nullptr;
        float damageDealt = 0.0f;  // after every dealer and target modifier
        bool ignoresShields = false;
        DamageInfo damageInfo;  // the amount before any modifier
        float timeOfDamageStart = 0.0f;
        float DamageDuration = 0.0f;
        bool canDamagePropagate = true;
    };

    // The lasting hull-damage effects alive on the entity, one list per persistent-effect
    // definition of the combat constants, oldest first.
    class PersistentDamageReferenceToEffect : public ReferenceToEffect {
    public:
        static constexpr int kDefinitions = 6;
        static constexpr int kMaxPerDefinition = 9;
        // The live effects of one definition, oldest first.
        using EffectVector = std::vector<AttachedEffect*>;
        PersistentDamageReferenceToEffect() = default;
        // Every list must be empty by then ("m_effectsPerDef.At(i).Size() == 0"); effects still
        // listed are reported and forget this holder, so none of them tells it later.
        ~PersistentDamageReferenceToEffect() override;
        PersistentDamageReferenceToEffect(const PersistentDamageReferenceToEffect&) = delete;
        PersistentDamageReferenceToEffect& operator=(const PersistentDamageReferenceToEffect&) = delete;
        // The first listed entry of the effect goes; an unknown effect is ignored.
        void OnEffectDestroyed(EffectWithReference* effect) override;

        EffectVector m_effectsPerDef[kDefinitions];
    };

    // The owner and its damage definition may be null (a part that no entity type fills yet);
    // such a part has no buffs, no owner player and no armour class.
    explicit IDamage(Entity* owner = nullptr, const IDamageDefinition* definition = nullptr);
    virtual ~IDamage() = default;
    IDamage(const IDamage&) = delete;
    IDamage& operator=(const IDamage&) = delete;
    void SetDamageOwner(Entity* owner, const IDamageDefinition* definition);
    Entity* GetDamageOwner() const { return m_owner; }
    const IDamageDefinition* GetDamageDefinition() const { return m_definition; }

    // What the entity type supplies. The defaults answer from the plain fields below, which
    // owners that keep their base values in the part set directly.
    virtual bool CanRegenerate() const { return true; }
    virtual float GetBaseMaxHullPoints() const { return maxHullPoints; }
    virtual float GetBaseMaxShieldPoints() const { return maxShieldPoints; }
    virtual float GetBaseHullPointRestoreRate() const { return baseHullPointRestoreRate; }
    virtual float GetBaseShieldPointRestoreRate() const { return baseShieldPointRestoreRate; }
    virtual float GetBaseArmor() const { return baseArmor; }
    virtual float GetBaseMaxMitigation() const { return baseMaxMitigation; }
    virtual float GetExperienceLevelConstant() const { return experienceLevelConstant; }
    // The experience a player gains for destroying the entity.
    float GetExperiencePointsForDestroying() const { return GetExperienceLevelConstant(); }
    // The type's reaction to its death, called once by Kill.
    virtual void OnDeath(Entity* killer);
    // Called on every update of the galaxy while the entity is dead.
    virtual void OnDeathFinished(float elapsedSeconds);
    // The death step of an entity on the galaxy's list of dead entities: advances its death
    // and, once that is over, creates its debris and releases it.
    void UpdateDeath(float elapsedSeconds) { OnDeathFinished(elapsedSeconds); }
    // Whether a damaged hull shows lasting damage effects: every damageable type answers yes
    // (ships, starbases, planet modules) except fighters and space mines, which keep this no.
    virtual bool CanHavePersistentDamageEffects() const { return false; }
    virtual void OnDetachedFromGalaxy() {}

    // Rolls the hit and queues the damage: the two flags (when not null) tell the caller
    // whether the hit reaches hull and shields.
    virtual void TakeDamage(bool* hitsHull, bool* hitsShields, Entity* dealer, const DamageInfo& info,
                            float timeToDamage, float damageDuration, bool alwaysHit, bool allowSharing,
                            bool canDamagePropagate);
    // Makes the entity dead unless it already is or a buff prevents its death.
    void Kill(Entity* killer, bool playDeathEffects);
    // Takes the stored maxima from the type's base values (for types whose base values come
    // from their own tables, such as ship levels).
    void RefreshMaxima() {
        maxHullPoints = GetBaseMaxHullPoints();
        maxShieldPoints = GetBaseMaxShieldPoints();
    }
    // One damage update: expiry, the queued records whose time has come, surplus persistent
    // effects, the decay of the shield bonus.
    void FastUpdate();
    // One regeneration step.
    void SlowUpdate();

    bool WasRecentlyDamaged() const;
    // The entity has a damage part and 0.75 times its queued damage reaches its effective
    // hit points.
    static bool IsDoomed(const Entity* entity);
    // The damage on its way to the entity (queued and not yet landed) reaches its effective hit
    // points; false without a damage part.
    static bool IsAboutToDie(const Entity* entity);
    void GetImpactFlags(bool* outHull, bool* outShields, bool hull, bool shields) const;

    // The effective values; a null galaxy leaves the research terms out.
    float GetMaxHullPoints(const Galaxy* galaxy) const;
    float GetMaxShieldPoints(const Galaxy* galaxy) const;
    float GetMaxHullPoints() const { return GetMaxHullPoints(GetOwnerGalaxy()); }
    float GetMaxShieldPoints() const { return GetMaxShieldPoints(GetOwnerGalaxy()); }
    float GetHullPointRestoreRate() const;
    float GetShieldPointRestoreRate() const;
    float GetArmor(const Galaxy* galaxy) const;
    float GetArmorDamageReduction(const Galaxy* galaxy) const;
    float GetShieldMitigation() const;
    float GetHullFraction() const;
    float GetShieldFraction() const;
    // Infinite when the mitigation is 1 or more (the shields absorb everything) or armour
    // removes all hull damage.
    float GetEffectiveHitPoints() const;
    float GetMaxEffectiveHitPoints(const Galaxy* galaxy) const;

    // The two fractions under the names the effects and the conditions use.
    float GetShieldPointsFraction() const { return GetShieldFraction(); }
    float GetHullPointsFraction() const { return GetHullFraction(); }

    // Plain addition (0 or more; a negative amount is reported and changes nothing), capped
    // at the maximum.
    void AddHullPoints(float amount);
    void AddShieldPoints(float amount);
    // Adds shield points scaled by the restoration scalar the caller read from the entity's
    // buffs; a negative scaled amount changes nothing.
    void AddShieldPoints(float amount, float restorationScalar);
    // Restoration scaled by the buffs' restoration scalars.
    void RestoreHullPoints(float amount);
    void RestoreShieldPoints(float amount);

    // "HP:%.2f ShP:%.2f ShBonus:%.4f PendingDmg:%.1f" and the highest-mitigation line.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    // Lasting hull-damage effects: how many of definition i the damage calls for; a new one
    // after a critical hit (to one definition below its allowance, chosen on the second
    // random stream); the effect the effect system made for definition i joins its list; the
    // damage update ends the oldest effect of each definition above its allowance.
    int GetAllowedPersistentEffects(int definition) const;
    void AddPersistentDamageEffect(EffectParent* parent, const GalaxyPositionOffset& offset,
                                   const GalaxyOrientation& orientation, float startDelay);
    void AddCreatedPersistentEffect(int definition, AttachedEffect* effect);
    void RemoveSurplusPersistentDamageEffects();
    // The mesh of a dying entity vanishes: every lasting damage effect ends and forgets its list.
    void EndPersistentDamageEffects();
    // A frame the mesh is drawn: every lasting damage effect that has not ended goes on (the
    // first such frame starts its simulation).
    void KeepPersistentDamageEffectsAlive();
    const PersistentDamageReferenceToEffect& GetPersistentEffects() const { return persistentEffects; }

    // The local player hears that its entity (or an ally's) is under attack, its shields are
    // down or its hull is badly damaged.
    void RaiseUnderAttackEvents(Entity* dealer);
    // The entity's experience value (halved when it was boarded) shared evenly among the
    // capital ships and titans below the last level in its well whose owners are friendly to
    // the killer's player, each share scaled by its owner's research; nothing for a killer
    // friendly to the entity's owner.
    void AwardExperienceForDeath(int killerPlayerIndex, float scale);
    // The wreck's worth (price × scale × each player's salvage research) for every other
    // player with a living capital ship, frigate or titan in the well the entity sits in.
    void AwardSalvage(const Price& price, float scale);
    // A killed frigate's research chances: a temporary clone for the killer's side, a new ship
    // at the owner's homeworld. One draw of the simulation stream for each chance above 0.
    void RollFrigateDeathChances(Entity* killer);
    // A planet owner whose research rewards clearing its well gets its buffs on the well when
    // this dying frigate was the last enemy ship its record of the well counts.
    void ApplyClearedWellResearchBuffs();
    // The occupied players' diplomacy hears of the kill (by its category and whose it was), when
    // the killer has an owner.
    void ReportKillToAI(Entity* killer);
    // The bounty on the entity's owner that the kill is worth, paid to the killer's player.
    void CollectBountyForDeath(int killerPlayerIndex);

    // Starts the entity's lifetime: it dies by itself after the seconds.
    void SetExpiryTime(float seconds);

    // The saved-game record and the synchronisation checksum.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;

    // Internal steps of the pipeline, public for the weapon and effect code and the tests.
    float GetChanceToHit(const Entity* dealer, const DamageInfo& info) const;
    void QueueDamage(bool* hitsHull, bool* hitsShields, Entity* dealer, const DamageInfo& info, float timeToDamage,
                     float damageDuration, bool canDamagePropagate);
    void GetModifiedDamage(float& damage, bool& ignoresShields, const Entity* dealer, const DamageInfo& info) const;
    float GetChanceToIgnoreShields(const Entity* dealer, const DamageInfo& info) const;
    // Returns the hull part; the shield part goes to the out value.
    float SplitDamageToShields(float& shieldPart, const DamageInfo& info, float amount) const;
    void ApplyDamage(Entity* dealer, bool ignoresShields, bool canDamagePropagate, const DamageInfo& info,
                     float amount);
    // Every queued record that names the entity as its dealer forgets it (the galaxy calls
    // this when the entity is released, so no record keeps a destroyed dealer).
    void ClearDealerReferences(const Entity* entity);
    // Whether a queued record names the entity as its dealer. Only reads.
    bool HasDealerReferences(const Entity* entity) const;

    // The owner's galaxy; null without an owner or outside a galaxy.
    const Galaxy* GetOwnerGalaxy() const;
    float GetShieldPoints() const { return shieldPoints; }
    float GetHullPoints() const { return hullPoints; }
    float GetTotalPendingDamage() const { return totalPendingDamage; }
    const std::vector<DamageApplier>& GetDamageAppliers() const { return damageAppliers; }

    float hullPoints = 0.0f;    // saved as "CurrentHullPoints"
    float shieldPoints = 0.0f;  // saved as "CurrentShieldPoints"
    // Base values of owners that do not supply their own.
    float maxHullPoints = 0.0f;
    float maxShieldPoints = 0.0f;
    float baseHullPointRestoreRate = 0.0f;
    float baseShieldPointRestoreRate = 0.0f;
    float baseArmor = 0.0f;
    float baseMaxMitigation = 0.0f;
    float experienceLevelConstant = 0.0f;

    std::vector<DamageApplier> damageAppliers;
    PersistentDamageReferenceToEffect persistentEffects;
    bool IsDead = false;
    bool GalaxyDetachFromDeadEntity = false;
    bool persistentEffectsActive = true;  // not saved
    bool shouldPlayDeathEffects = true;
    float shieldBonus = 0.0f;
    Timer<1> ExpiryTimer;
    float ExpiryTime = -1.0f;
    float lastTimeDamaged = -1.0f;
    float totalPendingDamage = 0.0f;
    float highestShieldMitigation = 0.0f;     // debug display only; not saved
    float shieldPointsAtHighestMitigation = 0.0f;  // debug display only; not saved
    bool updatingAppliers = false;            // not saved
    float lastFastUpdateTime = 0.0f;
    float lastSlowUpdateTime = 0.0f;

private:
    // The shield mitigation and the armour with the owner player's terms taken from terms
    // when given (the same values their questions answer), else asked.
    float ShieldMitigationWith(const TargetSearchMemo::OwnerDamageTerms* terms) const;
    float ArmorWith(const Galaxy* galaxy, const TargetSearchMemo::OwnerDamageTerms* terms) const;
    float ArmorDamageReductionWith(const Galaxy* galaxy, const TargetSearchMemo::OwnerDamageTerms* terms) const;

    Entity* m_owner = nullptr;
    const IDamageDefinition* m_definition = nullptr;
};

// The chance-to-hit column of a damaged entity; Invalid (after the report) for an entity of
// none of the listed kinds.
int GetTargetType(const Entity* entity);
// The armour class of the entity's damage definition (a squad's is its fighters'); -1 otherwise.
int GetEntityArmorType(const Entity* entity);
// Whether the entity may be named as a damage dealer: it has a buff container.
bool CanEntityBeDamageDealer(const Entity* entity);

// The debug menu's "Damage Disabled" toggle: while on, queued damage is dropped. Off at start.
BoolDebugMenuItem& GetDamageDisabledToggle();

}  // namespace Zorv
