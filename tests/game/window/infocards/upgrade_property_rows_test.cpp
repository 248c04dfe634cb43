// The property types of starbase and titan upgrade tracks as their cards show them: which
// types have a line and in which number format.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {
namespace {

using SF = StringFormat::NumberFormat;
// Stands in the format column for a type without a line. It must differ from each NumberFormat
// value used in the tables, or a shown row would read as hidden.
constexpr int kHidden = -1;

// A row does not store its type: its position in the table is the type's value, so rows can't be
// reordered freely.
struct PropertyRow {
    const char16_t* name;
    int format;  // kHidden: no line
};

// Indexed by StarBaseUpgradePropertyType from 0, so Population, the seventeenth entry, is checked
// as type 16.
const PropertyRow kStarBaseRows[] = {
    {u"WeaponUpgradeLevel", kHidden},     {u"WeaponDamage", SF::Percent},
    {u"MaxHullPoints", SF::NoDecimals},   {u"HullPointRestoreRate", SF::OneDecimal},
    {u"MaxShieldPoints", SF::NoDecimals}, {u"ShieldPointRestoreRate", SF::OneDecimal},
    {u"MaxShieldMitigation", SF::Percent}, {u"BaseArmorPoints", SF::OneDecimal},
    {u"MaxNumSquads", SF::Integer},       {u"FrigateBuildRate", SF::Percent},
    {u"BaseTradeIncomeRate", SF::OneDecimal}, {u"CultureSpreadRate", SF::OneDecimal},
    {u"EnemyCultureRepelRate", SF::OneDecimal}, {u"MaxAllegianceBonus", SF::Percent},
    {u"MaxAntiMatterPoints", SF::NoDecimals}, {u"AntiMatterRestoreRate", SF::OneDecimal},
    {u"Population", SF::NoDecimals},      {u"CultureMeshLevel", kHidden},
    {u"TradePortMeshLevel", kHidden},     {u"AbilityALevel", kHidden},
    {u"AbilityBLevel", kHidden},          {u"AbilityCLevel", kHidden},
    {u"AbilityDLevel", kHidden},
};

// Values differ from the starbase track's: WeaponDamage is type 0 here but type 1 there, so the
// tables can't share rows.
const PropertyRow kTitanRows[] = {
    {u"WeaponDamage", SF::Percent},         {u"MaxHullPoints", SF::NoDecimals},
    {u"HullPointRestoreRate", SF::OneDecimal}, {u"MaxShieldPoints", SF::NoDecimals},
    {u"ShieldPointRestoreRate", SF::OneDecimal}, {u"BaseArmorPoints", SF::OneDecimal},
    {u"MaxAntiMatterPoints", SF::NoDecimals}, {u"AntiMatterRestoreRate", SF::OneDecimal},
    {u"AbilityCooldownRate", SF::Percent},  {u"AbilityALevel", kHidden},
    {u"AbilityBLevel", kHidden},            {u"AbilityCLevel", kHidden},
    {u"AbilityDLevel", kHidden},
};

// N is deduced from the array itself, so the table's length needs no separate constant.
template <class Type, size_t N>
void ExpectRows(const PropertyRow (&rows)[N]) {
    // A fatal check, since the loop runs to Type::Count and would read past a shorter table.
    ASSERT_EQ(static_cast<int>(N), Type::Count);
    for (int type = 0; type < Type::Count; ++type) {
        const PropertyRow& row = rows[type];
        const std::string what = StringConvert::ToUtf8(row.name);
        // Compared as strings, not pointers. A mismatch prints the number because the name itself
        // is in doubt.
        EXPECT_EQ(std::u16string(Type::ToString(type)), row.name) << type;
        EXPECT_EQ(Type::IsVisibleOnInfoCard(type), row.format != kHidden) << what;
        // A hidden type's number format is left unchecked.
        if (row.format != kHidden) {
            EXPECT_EQ(Type::GetNumberFormat(type), row.format) << what;
        }
    }
}

TEST(UpgradePropertyRows, StarBaseTypesShowInTheirFormatsOrNotAtAll) { ExpectRows<StarBaseUpgradePropertyType>(kStarBaseRows); }

TEST(UpgradePropertyRows, TitanTypesShowInTheirFormatsOrNotAtAll) { ExpectRows<TitanUpgradePropertyType>(kTitanRows); }

}  // namespace
}  // namespace Zorv
