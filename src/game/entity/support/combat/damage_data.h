// The combat section of the gameplay constants ("DamageData"): the chance of each attack type
// to hit each class of target, its damage bonus against each armour type and the armour
// types it prefers, the critical-hit and persistent hull-damage effects, and the combat
// scalars.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/sound/sound_id.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

// One kind of lasting hull-damage effect: shown from a hull-damage share on, up to a count.
class PersistentDamageEffectDefinition final : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"effectName", effectName);
        io.Int(u"maxNumEffects", maxNumEffects);
        io.Float(u"minHullDamagePercentage", minHullDamagePercentage);
    }

    ParticleSimulationDefinitionRef effectName;
    int maxNumEffects = 0;
    float minHullDamagePercentage = 0.0f;
};

class DamageData : public Archivable {
public:
    static constexpr int kAttackTypeCount = AttackType::Count;
    static constexpr int kArmorTypeCount = ArmorType::Count;
    static constexpr int kTargetTypeCount = TargetType::Count;
    static constexpr int kMaxCriticalHitEffects = 3;
    static constexpr int kMaxCriticalHitSounds = 3;
    static constexpr int kMaxPersistentEffects = 6;

    using FloatPerArmorType = FixedArray<float, kArmorTypeCount>;
    using SortedArmorTypes = FixedArray<int, kArmorTypeCount>;
    using FloatPerTargetType = FixedArray<float, kTargetTypeCount>;

    DamageData();
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Table lookups; an attack, armour or target type outside its table is reported and
    // gives 0 (no bonus, no hit).
    float GetChanceToHit(int attackType, int targetType) const;
    float GetDamagePercentBonus(int attackType, int armorType) const;
    // The armour types in order of decreasing bonus of the attack type (ascending among equal
    // bonuses); the plain order 0..8 for an attack type outside the table, after a report.
    const SortedArmorTypes& GetSortedArmorTypes(int attackType) const;

    // Each attack type's armour types sorted by decreasing bonus, stable among equals.
    void DeriveSortedArmorTypes();
    // Empties the three lists, as the gameplay constants' shut-down does.
    void ClearLists();

    FixedArray<FloatPerArmorType, kAttackTypeCount> damagePercentBonus;
    FixedArray<SortedArmorTypes, kAttackTypeCount> sortedArmorTypes;
    FixedArray<FloatPerTargetType, kAttackTypeCount> chanceToHitTargetType;
    float HullPointPercentageIncreasePerArmorPoint = -1.0f;
    std::vector<ParticleSimulationDefinitionRef> criticalHitEffectNames;
    std::vector<SoundID> criticalHitEffectSoundIDs;
    std::vector<PersistentDamageEffectDefinition> persistentHullDamageEffects;
    float InCombatHullRegenerationPenalty = -1.0f;
    float InCombatFighterBuildRatePenalty = 0.0f;
    float considerBeingDamagedTime = -1.0f;
    float enemyDPSInOrbitBodyISquadOwnerBuildRateScalar = 0.0f;
};

// The three chances of one attack type as the nested object "ChanceToHitTargetType:%s".
class ChanceToHitRecord : public Archivable {
public:
    explicit ChanceToHitRecord(DamageData::FloatPerTargetType& values) : m_Values(values) {}
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        for (int target = 0; target < DamageData::kTargetTypeCount; ++target) {
            io.Float(TargetType::ToString(target), m_Values[target]);
        }
    }

private:
    DamageData::FloatPerTargetType& m_Values;
};

template <class Io>
void DamageData::Transfer(Io& io) {
    for (int attack = 0; attack < kAttackTypeCount; ++attack) {
        FixedString<64> label;
        label.Format(u"ChanceToHitTargetType:%s", AttackType::ToString(attack));
        ChanceToHitRecord record(chanceToHitTargetType[attack]);
        io.Object(label.CStr(), record);
    }
    for (int attack = 0; attack < kAttackTypeCount; ++attack) {
        for (int armor = 0; armor < kArmorTypeCount; ++armor) {
            FixedString<96> label;
            label.Format(u"DamagePercentBonus:%s:%s", AttackType::ToString(attack), ArmorType::ToString(armor));
            io.Float(label.CStr(), damagePercentBonus[attack][armor]);
        }
    }
    if constexpr (Io::Reading) DeriveSortedArmorTypes();
    io.Float(u"HullPointPercentageIncreasePerArmorPoint", HullPointPercentageIncreasePerArmorPoint);
    io.LenientFixedList(u"NumCriticalHitEffectNames", criticalHitEffectNames, kMaxCriticalHitEffects,
                 [](auto& each, ParticleSimulationDefinitionRef& name) { each.SingleLine(u"EffectName", name); });
    io.LenientFixedList(u"NumCriticalHitEffectSoundIDs", criticalHitEffectSoundIDs, kMaxCriticalHitSounds,
                 [](auto& each, SoundID& sound) { each.SingleLine(u"SoundID", sound); });
    io.LenientFixedList(u"NumPersistentHullDamageEffects", persistentHullDamageEffects, kMaxPersistentEffects,
                 [](auto& each, PersistentDamageEffectDefinition& definition) { each.Object(u"Definition", definition); });
    io.Float(u"InCombatHullRegenerationPenalty", InCombatHullRegenerationPenalty);
    io.Float(u"InCombatFighterBuildRatePenalty", InCombatFighterBuildRatePenalty);
    io.Float(u"considerBeingDamagedTime", considerBeingDamagedTime);
    io.Float(u"enemyDPSInOrbitBodyISquadOwnerBuildRateScalar", enemyDPSInOrbitBodyISquadOwnerBuildRateScalar);
}

// The damage section the game reads: the one installed by the gameplay constants (or a test),
// otherwise a section of default values.
const DamageData& GetDamageData();
// Installs the section (null restores the defaults); the caller keeps it alive.
void SetDamageData(const DamageData* data);

}  // namespace Zorv
