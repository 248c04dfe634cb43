/*
 * Stores, saves and compares fleet strength held in five tables of floats. ReadContents and
 * WriteContents must go through the tables in the same order with the same labels. The comparison
 * rests on GetTimeToDestroy, which GetStrengthRatio runs once for each side. Counting entities
 * into the tables is done by AddEntity and AddMeasure, not here.
 */
#include "game/player/fleet_info.h"

#include <limits>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_save_system.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so the order must follow FleetTargetType. The names also form saved
// keys, such as "Mine-tt"; changing one changes the key that is read and written.
constexpr const Char* kTargetTypeNames[FleetTargetType::Count] = {
    u"Light",  u"Lrm",         u"AntiFighter", u"Carrier",   u"FighterSquad", u"BomberSquad",
    u"Support", u"Heavy",      u"Siege",       u"CapitalShip", u"Mine",       u"Turret",
    u"StarBase", u"Structure", u"Corvette",    u"AbilityCreated",
};

// Stands for a time that never ends, or for a ratio without limit.
constexpr float kLargestFloat = std::numeric_limits<float>::max();

template <int N>
void ReadTable(Archive& archive, FixedArray<float, N>& table, const Char* (*name)(int), const Char* format, int count) {
    // A count below N leaves the remaining entries as they were.
    for (int i = 0; i < count && i < N; ++i) {
        FixedString<64> label;
        label.Format(format, name(i));
        archive.ReadFloat(label.CStr(), table[i]);
    }
}

// The labels of a table's entries, the same for every fleet summary a save writes: made once.
template <int N>
struct TableLabels {
    TableLabels(const Char* (*name)(int), const Char* format) {
        for (int i = 0; i < N; ++i) labels[i].Format(format, name(i));
    }
    FixedString<64> labels[N];
};

template <int N>
void WriteTable(Archive& archive, const FixedArray<float, N>& table, const TableLabels<N>& labels) {
    for (int i = 0; i < N; ++i) archive.WriteFloat(labels.labels[i].CStr(), table[i]);
}

template <int N>
uint32_t SumOf(const FixedArray<float, N>& table) {
    uint32_t sum = 0;
    for (int i = 0; i < N; ++i) sum += CheckSum::Fletcher32(table[i]);
    return sum;
}

}  // namespace

const Char* FleetTargetType::ToString(int value) {
    // Tested before the range check, which would otherwise report -1 as an error.
    if (value == Invalid) return u"Invalid";
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kTargetTypeNames[value];
}

void FleetInfo::ReadContents(Archive& archive) {
    ReadTable(archive, dps, &AttackType::ToString, u"%s-dps", AttackType::Count);
    ReadTable(archive, combatHitPoints, &ArmorType::ToString, u"%s-hp", ArmorType::Count);
    // Shares its labels with the combat table, so only the order tells the two apart: combat
    // first, as in WriteContents.
    ReadTable(archive, nonCombatHitPoints, &ArmorType::ToString, u"%s-hp", ArmorType::Count);
    ReadTable(archive, targetTypeWeights, &FleetTargetType::ToString, u"%s-tt", FleetTargetType::Count);
    // A version of -1 means the current form. At 192 or below the table stops before
    // MinorFactionCapturer, whose entry keeps its earlier value.
    const bool older = g_SaveGameVersion != -1 && g_SaveGameVersion <= kLastVersionWithoutMinorFactionCapturer;
    ReadTable(archive, frigateRoleWeights, &FrigateRoleType::ToString, u"%s-frt",
              older ? FrigateRoleType::MinorFactionCapturer : FrigateRoleType::Count);
}

void FleetInfo::WriteContents(Archive& archive) {
    static const TableLabels<AttackType::Count> dpsLabels(&AttackType::ToString, u"%s-dps");
    static const TableLabels<ArmorType::Count> hitPointLabels(&ArmorType::ToString, u"%s-hp");
    static const TableLabels<FleetTargetType::Count> targetTypeLabels(&FleetTargetType::ToString, u"%s-tt");
    static const TableLabels<FrigateRoleType::Count> roleLabels(&FrigateRoleType::ToString, u"%s-frt");
    WriteTable(archive, dps, dpsLabels);
    WriteTable(archive, combatHitPoints, hitPointLabels);
    WriteTable(archive, nonCombatHitPoints, hitPointLabels);
    WriteTable(archive, targetTypeWeights, targetTypeLabels);
    WriteTable(archive, frigateRoleWeights, roleLabels);
}

void FleetInfo::Reset() {
    for (float& v : dps) v = 0.0f;
    for (float& v : combatHitPoints) v = 0.0f;
    for (float& v : nonCombatHitPoints) v = 0.0f;
    for (float& v : targetTypeWeights) v = 0.0f;
    for (float& v : frigateRoleWeights) v = 0.0f;
    unitCount = 0;
    playerIndexes.Clear();
}

void FleetInfo::Add(const FleetInfo& other) {
    for (int i = 0; i < dps.Size(); ++i) dps[i] += other.dps[i];
    for (int i = 0; i < combatHitPoints.Size(); ++i) combatHitPoints[i] += other.combatHitPoints[i];
    for (int i = 0; i < nonCombatHitPoints.Size(); ++i) nonCombatHitPoints[i] += other.nonCombatHitPoints[i];
    for (int i = 0; i < targetTypeWeights.Size(); ++i) targetTypeWeights[i] += other.targetTypeWeights[i];
    for (int i = 0; i < frigateRoleWeights.Size(); ++i) frigateRoleWeights[i] += other.frigateRoleWeights[i];
}

bool FleetInfo::HasAnyDps() const {
    for (float v : dps) {
        if (v > 0.0f) return true;
    }
    return false;
}

float FleetInfo::GetTotalDps() const {
    float sum = 0.0f;
    for (float v : dps) sum += v;
    return sum;
}

// Mines do not raise unitCount; their category weight is what shows them.
bool FleetInfo::HasMines() const { return targetTypeWeights[FleetTargetType::Mine] > 0.0f; }

// Treats the fight as the whole fleet firing at one armour type after another. With 10 damage per
// second at a multiplier of 0.5, 100 hit points take 20; another 50 at a multiplier of 1.0 take 5,
// so the result is 25.
float FleetInfo::GetTimeToDestroy(const FixedArray<float, ArmorType::Count>& targetHitPoints) const {
    const DamageData& damage = GetDamageData();
    float time = 0.0f;
    for (int armor = 0; armor < ArmorType::Count; ++armor) {
        // Armour without hit points is skipped first, so being unable to hurt it does not make the
        // result endless.
        if (targetHitPoints[armor] <= 0.0f) continue;
        float effective = 0.0f;
        for (int attack = 0; attack < AttackType::Count; ++attack) {
            effective += dps[attack] * damage.GetDamagePercentBonus(attack, armor);
        }
        if (effective <= 0.0f) return kLargestFloat;
        time += targetHitPoints[armor] / effective;
    }
    return time;
}

// Above 1 favours this side: needing 20 to destroy an enemy that needs 60 gives 3. Only combat hit
// points count. If neither side can finish the other, both times are the largest float and the
// ratio is 1.
float FleetInfo::GetStrengthRatio(const FleetInfo& other) const {
    const float thisTime = GetTimeToDestroy(other.combatHitPoints);
    const float otherTime = other.GetTimeToDestroy(combatHitPoints);
    return thisTime > 0.0f ? otherTime / thisTime : kLargestFloat;
}

uint32_t FleetInfo::ComputeCheckSum() const {
    // Covers the same five tables as the save, leaving out unitCount and playerIndexes. The
    // additions are unsigned and wrap on overflow.
    return SumOf(dps) + SumOf(combatHitPoints) + SumOf(nonCombatHitPoints) + SumOf(targetTypeWeights) +
           SumOf(frigateRoleWeights);
}

}  // namespace Zorv
