// The planet-bonus part of a bonus definition: the artifact levels it may require and the
// amounts it adds to the planet's float and integer modifiers.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/content_id.h"

namespace Zorv {

// The values serve as indices into both floatBonus and the name table. A new kind therefore goes
// before Count, with its name at the same position in the table; Count then grows the array and
// the transfer loop by itself.
struct PlanetBonusFloatModifierType {
    enum Enum : int {
        Invalid = -1,
        AdditiveCultureSpreadPerc = 0,
        AdditivePopulation,
        AdditivePlanetHealth,
        AdditiveSlotsCivilian,
        AdditiveSlotsTactical,
        AdditiveTaxIncome,
        AdditiveTradeIncomePerc,
        BombingDamageAsDamageTargetAdjustment,
        MaxAllegiancePercBonus,
        MetalIncomePerc,
        CrystalIncomePerc,
        GravityWellRadiusPerc,
        ModuleBuildCostPerc,
        ModuleBuildRatePerc,
        PlanetUpgradeBuildCostPerc,
        PlanetUpgradeBuildRatePerc,
        PopulationGrowthPerc,
        ShipBuildCostAdjustment,
        WeaponDamageAtGravityWellMultiplier,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Indexes intBonus and its own name table under the same rules as the float kinds.
struct PlanetBonusIntModifierType {
    enum Enum : int { Invalid = -1, MaxSpaceMines = 0, MaxStarbases, ModuleConstructors, SpacePonies, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IPlanetBonusDefinition {
public:
    // One body serves reading and writing, so the two directions cannot drift apart. The order of
    // the calls is the order of the fields in the archive.
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"minUpgradeLevelNeeded", minUpgradeLevelNeeded);
        io.Int(u"maxUpgradeLevelNeeded", maxUpgradeLevelNeeded);
        io.String(u"nameStringID", nameStringID);
        io.String(u"descStringID", descStringID);
        for (int t = 0; t < PlanetBonusFloatModifierType::Count; ++t) {
            FixedString<128> label;
            // Each amount gets its own label made from the modifier's name; t = 1 gives
            // "floatBonus:AdditivePopulation".
            label.Format(u"floatBonus:%s", PlanetBonusFloatModifierType::ToString(t));
            io.Float(label.CStr(), floatBonus[t]);
        }
        for (int t = 0; t < PlanetBonusIntModifierType::Count; ++t) {
            FixedString<128> label;
            label.Format(u"intBonus:%s", PlanetBonusIntModifierType::ToString(t));
            io.Int(label.CStr(), intBonus[t]);
        }
        io.Int(u"dlcId", dlcId);
        // Checked only on reading, once both levels hold their stored values.
        // IPlanetBonus::RollUpgradeLevelNeeded relies on the same order of the bounds; equal
        // levels are allowed and fix the result.
        if constexpr (Io::Reading) {
            ZV_ASSERT_MSG(minUpgradeLevelNeeded <= maxUpgradeLevelNeeded,
                          u"minUpgradeLevelNeeded <= maxUpgradeLevelNeeded");
        }
    }

    int minUpgradeLevelNeeded = 0;  // every file gives both levels
    int maxUpgradeLevelNeeded = 0;
    FixedString<256> nameStringID;
    FixedString<256> descStringID;
    // Indexed by PlanetBonusFloatModifierType::Enum; a modifier the definition leaves alone stays
    // at 0.
    float floatBonus[PlanetBonusFloatModifierType::Count] = {};
    int intBonus[PlanetBonusIntModifierType::Count] = {};
    int dlcId = kBaseContentDlcId;
};

}  // namespace Zorv
