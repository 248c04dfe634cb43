// A player's research: its research subject entities, one upgrade queue per research field,
// the labs and tiers of the eight fields, and two sets of research modifiers summed from the
// subjects' levels: the current set that the simulation reads, and the queued set that counts
// every queued level as done (the user interface and the planners read it).
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/debug/debug_text.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/string/string_library.h"
#include "engine/datastructures/list.h"
#include "game/entity/entity_def.h"
#include "game/player/player_constants.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

class Entity;
class IPlayer;
class IResearchSubject;
class ResearchPrerequisite;
class ResearchPrerequisites;

class Galaxy;

class PlayerResearch : public Archivable {
public:
    static constexpr int kFieldCount = ResearchField::Count;
    static constexpr int kTierCount = 8;
    static constexpr int kPlanetUpgradePathTypeCount = 9;
    static constexpr int kWeaponClassCount = 22;
    static constexpr int kWeaponModifierTypeCount = 8;
    static constexpr int kBuffModifierTypeCount = 6;
    static constexpr int kFirstBuffBoolModifierType = ResearchBoolModifierType::ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls;
    static constexpr int kFirstWeaponModifierType = ResearchFloatModifierType::WeaponDamageAdjustment;
    using EntityList = List<Entity*>;
    static constexpr int kFleetLevelCount = 9;

    // A value per fleet level 0..8 of the research subjects that set such a level.
    class FloatPerFleetSubjectLevel {
    public:
        // The level's value; outside 0..8 reported and 0.
        float Get(int level) const;
        float values[kFleetLevelCount] = {};
    };

    // The labs that count for a field now and once everything under construction is done,
    // and the highest tier each count reaches (-1 for none).
    class FieldInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"builtModuleCount", builtModuleCount);
            io.Int(u"builtAndQueuedModuleCount", builtAndQueuedModuleCount);
            io.Int(u"currentTier", currentTier);
            io.Int(u"futureTier", futureTier);
        }
        // Sets both tiers from the two lab counts: tier i is reached with at least thresholds[i]
        // labs; the last tier reached in ascending order wins.
        void ComputeTiers(const FixedArray<int, kTierCount>& thresholds);
        // Counts the player's labs of the field's lab roles (living, not a minor faction's;
        // now only when finished and working) plus the labs its capital ships stand for
        // through research, then sets the tiers.
        void Compute(const IPlayer& player, int field);

        int builtModuleCount = 0;
        int builtAndQueuedModuleCount = 0;
        int currentTier = -1;
        int futureTier = -1;
    };

    // One set of research modifiers; never stored, recomputed after every change.
    struct Modifiers {
        Modifiers() { Reset(); }
        void Reset();
        // The set's share of the player checksum (wrapping 32-bit sum).
        uint32_t GetCheckSum() const;

        FixedArray<float, ResearchFloatModifierType::Count> floatModifiers;
        FixedArray<bool, ResearchBoolModifierType::Count> boolModifiers;
        FixedArray<float, ResearchPlanetType::Count> planetPopulationCapAdjustments;
        FixedArray<bool, ResearchPlanetType::Count> colonizablePlanetTypes;
        FixedArray<bool, AllianceType::Count> unlockedPacts;
        FixedArray<EntityDefName, AllianceType::Count> pactUnlockEntityDefNames;
        FixedArray<float, kPlanetUpgradePathTypeCount> planetUpgradeBuildRateAdjustments;
        FixedArray<float, kPlanetUpgradePathTypeCount> planetUpgradeCostAdjustments;
        FixedArray<FixedArray<float, kWeaponClassCount>, kWeaponModifierTypeCount> weaponClassModifiers;
        FixedArray<DynamicVector<EntityDefName>, kBuffModifierTypeCount> buffsToApply;
        int factionIndex = -1;
    };

    // The labs each tier needs come from the gameplay constants when they are started.
    explicit PlayerResearch(IPlayer* owner_);
    virtual ~PlayerResearch() = default;
    PlayerResearch(const PlayerResearch&) = delete;
    PlayerResearch& operator=(const PlayerResearch&) = delete;

    // The float modifier of the current or the queued set. The eleven types kept per linked
    // value have their own queries and are refused here with their own texts; a type outside
    // the table reports and gives 0.
    float GetResearchFloatModifier(int modifierType, bool useQueued = false) const;
    // The current set's general value plus the one of the planet type.
    float GetPlanetPopulationCapAdjustment(int planetType) const;
    // PlanetUpgradeBuildRateAdjustment or PlanetUpgradeCostAdjustment: general plus path value.
    float GetPlanetUpgradeModifier(int modifierType, int pathType) const;
    // One of the eight weapon types: general plus the weapon class's value.
    float GetWeaponModifier(int modifierType, int weaponClass) const;
    const Modifiers& GetModifiers(bool useQueued) const { return useQueued ? queued : current; }
    Modifiers& GetModifiers(bool useQueued) { return useQueued ? queued : current; }

    // Rebuilds one set from the subjects' levels (queued levels count for the queued set),
    // then refreshes the can-upgrade flag.
    void RecomputeModifiers(bool useQueued, bool checkTierLabs = true);

    // The fleet level tables from the subjects that set a capital-ship or ship slot level: for
    // each such subject the slots (and the income lost) its level gives, level 0 taking the
    // value before the first level. Called after the subjects are created and after a saved
    // game is read.
    void RebuildFleetLevelTables();
    // The subject's value of the type at its maximum level, with the same value of each of its
    // prerequisite subjects (each counted once) added; 0 without a table of the type.
    float GetFleetSubjectValue(const Entity* subject, int modifierType) const;

    // Adds a subject the player owns (game creation does this for every subject of the race).
    void AddResearchSubject(Entity* subject);
    // At the galaxy's creation: one subject per name of the race's research list, in order,
    // created in the galaxy and given to this player; then the galaxy takes them in and both
    // modifier sets are recomputed.
    void CreateResearchSubjects(Galaxy& galaxy);
    // Appends one queued level of the subject to its field's queue and recomputes the queued
    // set. A subject of another player, or one without research, is reported and refused.
    bool QueueForUpgrade(Entity* subject);
    // Removes the first (completion) or the last (cancellation) entry of the subject from its
    // field's queue; false when it is not queued there.
    bool RemoveFromQueue(Entity* subject, bool newest);
    const EntityList& GetQueue(int field) const;
    // The first subject of the field's queue whose next level may start now (prerequisites
    // and laboratories, no messages); null when none.
    Entity* GetTopOfQueue(int field) const;
    // The debug overlay's lines: per field its name and its built and built-and-queued lab
    // counts, then every queued entry's subject name, field by field.
    void WriteDebugLines(DebugTextRender::StringInfoVector& lines) const;

    // The subject whose definition has the name; null when none. An unknown name is reported
    // "Required EntityDef not found: %s. This could eventually crash the game.\n".
    Entity* FindResearchSubject(const EntityDefName& name) const;

    // Faction, completed-level count, then each subject entry; false at the first unmet one.
    bool MeetsPrerequisites(const ResearchPrerequisites& prerequisites, bool useQueued, bool postMessage) const;
    bool MeetsFactionPrerequisite(int requiredFactionIndex, bool useQueued, bool postMessage) const;
    bool MeetsSubjectPrerequisite(const ResearchPrerequisite& entry, bool useQueued, bool postMessage) const;
    // The level of a subject as prerequisites count it; -1 when the player lacks the subject.
    int CheckPrerequisiteSubject(Entity** subjectOut, const ResearchPrerequisite& entry, bool useQueued) const;
    // The first entry's subject that exists and falls short; unmetSubject unchanged otherwise.
    void FindFirstUnmetPrerequisiteSubject(Entity*& unmetSubject, const ResearchPrerequisites& prerequisites,
                                           bool useQueued) const;

    // The per-update step (every 100 ticks): the queue advance of each field, the constant
    // experience gain of capital ships, the rebel attacks on enemies and the pirate
    // mercenaries at the player's own planets.
    void Update(float elapsedSeconds);
    // The first subject of the field's queue that may advance now; null when none.
    Entity* GetUpgradingSubject(int field) const;

    // The buffs of the planet-fell list on every owned frigate, capital ship, titan and
    // starbase.
    void OnOwnedPlanetLost() const;
    void ApplyBuffsToColonizedPlanet(Entity* planet) const;
    void ApplyBuffsToScuttledPlanet(Entity* planet) const;
    // The list for planets this player destroys, each buff spawned by the destroying entity
    // (none when it is gone) on behalf of that entity's owner.
    void ApplyBuffsToDestroyedPlanet(Entity* planet, Entity* destroyer) const;
    // The research share of the base culture spread rate, summed over the player's subjects.
    float GetCultureSpreadRateBaseAdjustment() const;
    // Each field's lab counts, then each queued entry's subject name.
    void WriteDebugLines(DynamicVector<FixedString<256>>& lines) const;

    // Each buff of the current set's list for planets cleared of enemies, in order, added to
    // the planet (owner and last spawner) with the player as first spawner.
    void ApplyBuffsToPlanetClearedOfEnemies(Entity* planet) const;
    // A copy of the killed frigate for this player, the killer's owner: in the killer's well,
    // in front of the killer, dying by itself after the research's clone duration. Null unless
    // a frigate was killed by something.
    Entity* CloneKilledFrigate(Entity* killed, Entity* killer) const;

    // Recounts every field's labs and tiers, then whether any subject can be upgraded.
    void RefreshFieldInfos();
    // True once one subject can be upgraded now or lacks only the price (the interface's view).
    void RefreshCanUpgradeAnySubject();
    int GetBuiltAndQueuedLabCount(int field) const;
    FieldInfo& GetFieldInfo(int field);

    // The player's share of its checksum: the field infos, the subject and queue lists, both
    // modifier sets, the two event times and the completed-level count.
    uint32_t GetCheckSum() const;

    // The field infos by field name, "researchSubjectCount" and "id"s, the eight queues under
    // "researchSubjectsQueuedForUpgrade:%s", "timeOfNextMutinance",
    // "timeOfNextPirateMercenaries", "numberOfCompletedResearchSubjects". Read inside a saved
    // game's read (the subject references are resolved afterwards).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IPlayer* owner;
    EntityList researchSubjects;
    FixedArray<EntityList, kFieldCount> researchSubjectsQueuedForUpgrade;
    FixedArray<FieldInfo, kFieldCount> fieldInfos;
    Modifiers current;
    Modifiers queued;
    float timeOfNextMutinance = 0.0f;
    float timeOfNextPirateMercenaries = 0.0f;
    bool canUpgradeAnySubject = false;
    int numberOfCompletedResearchSubjects = 0;
    float researchVictoryUpgradePerc = 0.0f;
    // The share of the research victory reached, as the victory column shows it.
    float GetResearchVictoryProgress() const { return researchVictoryUpgradePerc; }
    // The labs each tier needs ("tierLabCount-%d" of the gameplay constants, taken when the
    // player is made; all 0 without started constants).
    FixedArray<int, kTierCount> tierLabCounts;
    // Capital-ship slots, ship slots (before the game's fleet-supply scaling) and the income
    // lost (upkeep) per fleet level; not saved, rebuilt from the subjects.
    FloatPerFleetSubjectLevel capitalShipMaxSlotsPerLevel;
    FloatPerFleetSubjectLevel shipMaxSlotsPerLevel;
    FloatPerFleetSubjectLevel incomePercLostPerLevel;

private:
    // The level a subject contributes: artifacts by ownership, tier-gated subjects 0 while
    // their tier has not been reached.
    int EffectiveLevel(const IResearchSubject& subject, bool checkTierLabs) const;
    int QueuedLevelCount(const Entity* subject) const;
};

}  // namespace Zorv
