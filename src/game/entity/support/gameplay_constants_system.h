// The game's tuning values, read once at the game's start-up from "Gameplay.constants" in the
// "GameInfo" folder and afterwards only read: the top-level values, the sections in their file
// order, the speed and fleet-supply tables looked up by a galaxy's game options, and the entity
// definition names the game creates by role. One global object, g_GameplayConstants.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/render/color.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_options.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/market_def.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/player/player_trade_network_def.h"

namespace Zorv {

class Galaxy;

class GameplayConstantsSystem : public Archivable {
public:
    // A section whose keys join with the subsystem that reads them; it is kept in the file
    // order as a nested object.
    class PendingSection : public Archivable {
    public:
        void ReadContents(Archive&) override {}
        void WriteContents(Archive&) override {}
    };

    // The scalars of one speed option's value; all 0 until the file gives them.
    class BuildSpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"shipBuildRateGameSpeedScalar", shipBuildRateGameSpeedScalar);
            io.Float(u"moduleBuildRateGameSpeedScalar", moduleBuildRateGameSpeedScalar);
        }
        float shipBuildRateGameSpeedScalar = 0.0f;
        float moduleBuildRateGameSpeedScalar = 0.0f;
    };
    class CultureSpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"cultureConnectionReferenceLength", cultureConnectionReferenceLength);
            io.Float(u"allegianceShiftRateScalar", allegianceShiftRateScalar);
        }
        float cultureConnectionReferenceLength = 0.0f;
        float allegianceShiftRateScalar = 0.0f;
    };
    class ResearchSpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"researchRateGameSpeedScalar", researchRateGameSpeedScalar);
        }
        float researchRateGameSpeedScalar = 0.0f;
    };
    class IncomeSpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"incomeRateGameSpeedScalar", incomeRateGameSpeedScalar);
        }
        float incomeRateGameSpeedScalar = 0.0f;
    };
    class ShipPhysicsSpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"shipLinearMaxSpeedGameSpeedScalar", shipLinearMaxSpeedGameSpeedScalar);
            io.Float(u"shipLinearAccelerationGameSpeedScalar", shipLinearAccelerationGameSpeedScalar);
            io.Float(u"shipLinearDecelerationGameSpeedScalar", shipLinearDecelerationGameSpeedScalar);
        }
        float shipLinearMaxSpeedGameSpeedScalar = 0.0f;
        float shipLinearAccelerationGameSpeedScalar = 0.0f;
        float shipLinearDecelerationGameSpeedScalar = 0.0f;
    };
    class FleetSupplyData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"fleetSupplyScalar", fleetSupplyScalar);
        }
        float fleetSupplyScalar = 0.0f;
    };
    class VictorySpeedData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"diplomaticPointsRateSpeedScalar", diplomaticPointsRateSpeedScalar);
            io.Float(u"occupyVictoryTimeScalar", occupyVictoryTimeScalar);
        }
        float diplomaticPointsRateSpeedScalar = 0.0f;
        float occupyVictoryTimeScalar = 0.0f;
    };

    // The sections, each a record of its own header.
    using EconomyData = ::Zorv::EconomyData;
    using PlanetData = ::Zorv::PlanetData;
    using CapitalShipData = ::Zorv::CapitalShipData;
    using TitanData = ::Zorv::TitanData;
    using CultureData = ::Zorv::CultureData;
    using EffectData = ::Zorv::EffectData;
    using OrbitBodyData = ::Zorv::OrbitBodyData;
    using StarBaseData = ::Zorv::StarBaseData;
    using DamageData = ::Zorv::DamageData;
    using ResearchData = ::Zorv::ResearchData;
    using VisibilityDistanceData = ::Zorv::VisibilityDistanceData;
    using PhysicsData = ::Zorv::PhysicsData;
    using AIData = ::Zorv::AIData;
    using VictoryData = ::Zorv::VictoryData;
    using DriftmarchData = ::Zorv::DriftmarchData;
    using LesserholdsData = ::Zorv::LesserholdsData;
    using TargetTypeCounterData = ::Zorv::TargetTypeCounterData;

    // The 22 entity definitions the game creates by role.
    class MiscEntityDefNames : public Archivable {
    public:
        static constexpr int kCount = 22;
        static const Char* const kKeys[kCount];
        static const Char* const kDefaults[kCount];
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        // Every name its default, its cached index cleared.
        void SetDefaults();
        // By key order: 12 is "empireWindowNodeDefName".
        EntityDefName names[kCount];
        const EntityDefName& GetEmpireWindowNodeDefName() const { return names[12]; }
    };

    // A table entry by a game option's value: four for the speeds, three for fleet supply.
    template <class T, int N>
    using Table = FixedArray<T, N>;

    GameplayConstantsSystem();
    // Checks "!m_IsStartedUp".
    virtual ~GameplayConstantsSystem();
    GameplayConstantsSystem(const GameplayConstantsSystem&) = delete;
    GameplayConstantsSystem& operator=(const GameplayConstantsSystem&) = delete;

    // The full path of "Gameplay.constants" in the data folders (mods first); false, with the
    // data-file search's log line, when there is none.
    static bool FindFile(FixedString<260>& fullPath);
    // Reads the file when it exists; values it does not carry keep what they hold. The
    // versioned archive read stays in view beside it.
    using Archivable::Load;
    void Load();
    // Loads, then marks the system started (checks "!m_IsStartedUp").
    void StartUp();
    void ShutDown();
    bool IsStartedUp() const { return m_IsStartedUp; }

    // The file's "GameplayConstants" object: top-level values, sections and tables in file
    // order, by the archive's version ("maxAiCannons" and "lesserholdsData" from 193 on,
    // "miscEntityDefNames" from 194 on, otherwise the default names).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The entries the galaxy's game options choose; an option outside its table is reported
    // ("i >= 0", "i < MAX_SIZE") and reads a zeroed entry. Each checks "m_IsStartedUp".
    const BuildSpeedData& GetBuildSpeedData(const Galaxy& galaxy) const;
    const CultureSpeedData& GetCultureSpeedData(const Galaxy& galaxy) const;
    const ResearchSpeedData& GetResearchSpeedData(const Galaxy& galaxy) const;
    const IncomeSpeedData& GetIncomeSpeedData(const Galaxy& galaxy) const;
    const ShipPhysicsSpeedData& GetShipPhysicsSpeedData(const Galaxy& galaxy) const;
    const FleetSupplyData& GetFleetSupplyData(const Galaxy& galaxy) const;
    const VictorySpeedData& GetVictorySpeedData(const Galaxy& galaxy) const;
    // The same by the options alone.
    const BuildSpeedData& GetBuildSpeedData(const GameOptions& options) const;
    const IncomeSpeedData& GetIncomeSpeedData(const GameOptions& options) const;
    const ShipPhysicsSpeedData& GetShipPhysicsSpeedData(const GameOptions& options) const;
    const FleetSupplyData& GetFleetSupplyData(const GameOptions& options) const;
    const ResearchSpeedData& GetResearchSpeedData(const GameOptions& options) const;
    const VictorySpeedData& GetVictorySpeedData(const GameOptions& options) const;

    // The sections the game reads through a check of "m_IsStartedUp".
    const EconomyData& GetEconomyData() const;
    const PlanetData& GetPlanetData() const;
    const CapitalShipData& GetCapitalShipData() const;
    const TitanData& GetTitanData() const;
    const CultureData& GetCultureData() const;
    const StarBaseData& GetStarBaseData() const;
    const DamageData& GetDamageData() const;
    const ResearchData& GetResearchData() const;
    const PhysicsData& GetPhysicsData() const;
    const VisibilityDistanceData& GetVisibilityDistanceData() const;
    const PirateRaidDef& GetPirateRaidDef() const;

    // The archive's running value checksum of the last read file; 0 before.
    int32_t checkSum = 0;

    float pingTime = 0.0f;
    float zoomDistanceLevel0ScalarForNonPlanets = 0.0f;
    float zoomDistanceLevel0ScalarForPlanets = 0.0f;
    float zoomDistanceLevel0 = 0.0f;
    float zoomDistanceLevel1 = 0.0f;
    float zoomDistanceLevel2 = 0.0f;
    float nearFarThreshold = 0.0f;
    float baseHyperspaceRange = 0.0f;
    // Radians in memory, degrees in the file.
    float jumpAngle = 0.0f;
    float timeForPeaceTreatyCooldown = 0.0f;
    Color defaultGravWellColor;
    float phaseLaneWidth = 0.0f;
    float unexploredPhaseLaneWidth = 0.0f;
    float gravWellThickness = 1.0f;
    int32_t cannonsPerGravityWellRatio = 0;
    int32_t cannonGravityWellRatioDenominator = 1;
    int32_t maxAiCannons = 3;
    int32_t preferNewAssetsGameCountThreshold = 0;

    MarketDef marketDef;
    PlayerAISharedDef playerAISharedDef;
    PlayerDiplomacyAIDef playerDiplomacyAIDef;
    PlayerTradeNetworkDef playerTradeNetworkDef;
    EffectData effectData;
    AIData aiData;
    VictoryData victoryData;
    DriftmarchData driftmarchData;
    LesserholdsData lesserholdsData;
    MiscEntityDefNames miscEntityDefNames;
    // The ship sections ("CapitalShipData", "TitanData") and "EconomyData", served to the ship
    // entities while the constants are started.
    GameplayConstants ships;
    PlanetData planetData;
    CultureData cultureData;
    OrbitBodyData orbitBodyData;
    StarBaseData starBaseData;
    DamageData damageData;
    ResearchData researchData;
    VisibilityDistanceData visibilityDistanceData;
    PhysicsData physicsData;
    PirateRaidDef pirateRaidDef;
    // The weapon and debris names of the table, served to the weapon owners and the debris
    // while the constants are started.
    ::Zorv::MiscEntityDefNames servedNames;
    // What the planets, their modules and the planet economy read, gathered from the planet,
    // culture, visibility, minor-faction and diplomacy sections and the cannon limits; served
    // while the constants are started. The module build speed comes from the galaxy's game
    // options when a game starts (SetModuleBuildSpeed).
    PlanetRuleConstants planetRules;
    void FillPlanetRuleConstants(PlanetRuleConstants& out) const;
    void SetModuleBuildSpeed(const GameOptions& options);

    Table<BuildSpeedData, 4> buildSpeedData;
    Table<CultureSpeedData, 4> cultureSpeedData;
    Table<ResearchSpeedData, 4> researchSpeedData;
    Table<IncomeSpeedData, 4> incomeSpeedData;
    Table<FleetSupplyData, 3> fleetSupplyData;
    Table<ShipPhysicsSpeedData, 4> shipPhysicsSpeedData;
    TargetTypeCounterData targetTypeCounterData;
    Table<VictorySpeedData, 4> victorySpeedData;

    template <class Io>
    void Transfer(Io& io);

private:
    bool m_IsStartedUp = false;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern GameplayConstantsSystem* g_GameplayConstants;

// The definition of the galaxy's empire-window node ("empireWindowNodeDefName"; its default
// before the constants exist).
const EntityDefName& GetHyperspaceNodeDefName();

// Hands the constants to the parts that read them through their own seams: the ship-physics
// speed scalars of the owner's galaxy, the starbases' build-time scalars and module build
// speed, the default gravity-well colour and, once the constants are started, the hyperspace
// jump angle, the stars' and resource asteroids' mesh-band multipliers and the rally point's
// effect.
void InstallGameplayConstantSources();

}  // namespace Zorv
