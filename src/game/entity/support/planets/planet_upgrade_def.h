// The nine upgrade paths of a planet type, each a list of stages with a price, a build time
// and the values the stage grants; only the values that belong to a stage's path are stored.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/price.h"

namespace Zorv {

struct PlanetUpgradePathType {
    enum Enum : int {
        Invalid = -1,
        Population = 0,
        CivilianModules,
        TacticalModules,
        Home,
        ArtifactLevel,
        Infrastructure,
        Social,
        Industry,
        Smuggler,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    // The display string identifier of a path; null (with "false") for Invalid and others.
    static const Char* GetStringID(int value);
    // Whether the game offers the path: Social and Industry with the option
    // "hollowreachDLCEnabled", Smuggler with "driftmarchDLCEnabled", the others always; the
    // options of the current game setup (defaults without a game); any other value asserts.
    static bool IsEnabled(int value);
    static bool IsEnabled(int value, bool hollowreachDLCEnabled, bool driftmarchDLCEnabled);
    static const EnumNames kNames;
};

struct PlanetUpgradeModuleSlotType {
    enum Enum : int { Invalid = -1, Civilian = 0, Tactical, Count };
    static const Char* ToString(int value);
    // Civilian -> CivilianModules, Tactical -> TacticalModules; others report "false", Invalid.
    static PlanetUpgradePathType::Enum GetPathType(int value);
    static const EnumNames kNames;
};

// One stage of one path. The path type is set by the owning path before the stage is read.
class PlanetUpgradePathStageDef final : public Archivable {
public:
    PlanetUpgradePathStageDef() { Reset(PlanetUpgradePathType::Invalid); }

    // Sets the path type and zeroes the build time and the values of every path.
    void Reset(PlanetUpgradePathType::Enum type);

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The value queries; each reports when the stage's path does not carry the value and then
    // returns the field as it is.
    float GetMaxModuleSlotCount(int slotType) const;
    float GetPopulationGrowthRate() const;
    float GetMaxPopulation() const;
    float GetTradeIncomeModifier() const;
    float GetShipBuildRateModifier() const;
    float GetCultureSpreadRateModifier() const;
    float GetCorruptionPercent() const;
    float GetSmugglingPercent() const;
    float GetMaxHealth() const;
    int GetMaxModuleConstructorCount() const;
    // Credits: the tax value of a Home or Population stage; metal and crystal: the home
    // planet's income bonus.
    float GetIncomeBonus(int resource) const;

    PlanetUpgradePathType::Enum pathType = PlanetUpgradePathType::Invalid;
    Price price;
    float upgradeTime = 0.0f;  // game seconds
    bool isHomePlanet = false;
    float maxPopulation = 0.0f;
    float populationGrowthRate = 0.0f;
    float maxHealth = 0.0f;
    int maxModuleConstructorCount = 0;
    float maxModuleSlotCount[PlanetUpgradeModuleSlotType::Count] = {0.0f, 0.0f};
    // "homePlanetTaxRateBonus" of Home stages and "developmentTaxPenalty" of Population stages.
    float taxRateBonus = 0.0f;
    float homePlanetMetalIncomeBonus = 0.0f;
    float homePlanetCrystalIncomeBonus = 0.0f;
    float tradeIncomeModifier = 0.0f;
    float shipBuildRateModifier = 0.0f;
    float cultureSpreadRateModifier = 0.0f;
    float corruptionPercent = 0.0f;
    float smugglingPercent = 0.0f;

private:
    template <class Io>
    void TransferSlotCount(Io& io, int slotType);
};

// Stage 0 is the planet's starting state; a path of n stages can be upgraded n-1 times.
class PlanetUpgradePathDef : public Archivable {
public:
    static constexpr int kMaxStages = 10;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    PlanetUpgradePathType::Enum pathType = PlanetUpgradePathType::Invalid;  // never stored
    std::vector<PlanetUpgradePathStageDef> stages;
};

// One path definition per path type, in the enumeration's order; each knows its type from
// its place, under "path:<type>".
class PlanetUpgradeDef : public Archivable {
public:
    PlanetUpgradeDef();

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        for (int i = 0; i < PlanetUpgradePathType::Count; ++i) {
            FixedString<64> label;
            label.Format(u"path:%s", PlanetUpgradePathType::ToString(i));
            io.Object(label.CStr(), paths[i]);
        }
    }

    PlanetUpgradePathDef paths[PlanetUpgradePathType::Count];
};

template <class Io>
void PlanetUpgradePathStageDef::TransferSlotCount(Io& io, int slotType) {
    FixedString<64> label;
    label.Format(u"maxModuleSlotCount:%s", PlanetUpgradeModuleSlotType::ToString(slotType));
    io.Float(label.CStr(), maxModuleSlotCount[slotType]);
}

template <class Io>
void PlanetUpgradePathStageDef::Transfer(Io& io) {
    ZV_ASSERT_MSG(pathType != PlanetUpgradePathType::Invalid, u"pathType != PlanetUpgradePathType::Invalid");
    io.Object(u"price", price);
    io.Float(u"upgradeTime", upgradeTime);
    switch (pathType) {
        case PlanetUpgradePathType::Population:
            io.Float(u"maxPopulation", maxPopulation);
            io.Float(u"populationGrowthRate", populationGrowthRate);
            io.Float(u"developmentTaxPenalty", taxRateBonus);
            break;
        case PlanetUpgradePathType::CivilianModules:
            TransferSlotCount(io, PlanetUpgradeModuleSlotType::Civilian);
            io.Int(u"maxModuleConstructorCount", maxModuleConstructorCount);
            break;
        case PlanetUpgradePathType::TacticalModules:
            TransferSlotCount(io, PlanetUpgradeModuleSlotType::Tactical);
            io.Int(u"maxModuleConstructorCount", maxModuleConstructorCount);
            break;
        case PlanetUpgradePathType::Home:
            io.Bool(u"isHomePlanet", isHomePlanet);
            io.Float(u"homePlanetTaxRateBonus", taxRateBonus);
            io.Float(u"homePlanetMetalIncomeBonus", homePlanetMetalIncomeBonus);
            io.Float(u"homePlanetCrystalIncomeBonus", homePlanetCrystalIncomeBonus);
            break;
        case PlanetUpgradePathType::ArtifactLevel:
            break;
        case PlanetUpgradePathType::Infrastructure:
            io.Float(u"maxHealth", maxHealth);
            break;
        case PlanetUpgradePathType::Social:
            io.Float(u"maxPopulation", maxPopulation);
            io.Float(u"populationGrowthRate", populationGrowthRate);
            io.Float(u"tradeIncomeModifier", tradeIncomeModifier);
            io.Float(u"shipBuildRateModifier", shipBuildRateModifier);
            io.Float(u"cultureSpreadRateModifier", cultureSpreadRateModifier);
            break;
        case PlanetUpgradePathType::Industry:
            io.Float(u"maxPopulation", maxPopulation);
            io.Float(u"tradeIncomeModifier", tradeIncomeModifier);
            io.Float(u"shipBuildRateModifier", shipBuildRateModifier);
            io.Float(u"cultureSpreadRateModifier", cultureSpreadRateModifier);
            break;
        case PlanetUpgradePathType::Smuggler:
            io.Float(u"corruptionPercent", corruptionPercent);
            io.Float(u"smugglingPercent", smugglingPercent);
            break;
        default:
            break;
    }
}

template <class Io>
void PlanetUpgradePathDef::Transfer(Io& io) {
    // Each stage learns its path before it is read, so it reads the keys of that path. A path
    // holds at most ten stages; further ones are reported, read and dropped.
    const PlanetUpgradePathType::Enum type = pathType;
    TransferAssertedList(io, u"stageCount", stages, kMaxStages, [type](auto& each, PlanetUpgradePathStageDef& stage) {
        if constexpr (std::decay_t<decltype(each)>::Reading) stage.Reset(type);
        each.Object(u"stage", stage);
    });
}

}  // namespace Zorv
