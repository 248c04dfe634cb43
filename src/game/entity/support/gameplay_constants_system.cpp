/*
 * Loads the game's tuning values from a data file, keeps them in one object and hands parts of it
 * to the code that needs them. StartUp reads the file, marks the object started and passes
 * addresses of its members to the ship, damage, trade and planet code; ShutDown takes those
 * addresses back. Transfer describes the file layout for both reading and writing. Lookups by game
 * option go through Entry, which bounds the index. InstallGameplayConstantSources adds callbacks
 * that look up the global object when called, and pushes some single values that are handed over
 * only after StartUp.
 */
#include "game/entity/support/gameplay_constants_system.h"

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/core/archive_helpers.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/player_state_parts.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/types/planets/resource_asteroid.h"
#include "game/entity/types/planets/star.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

// StartUp and ShutDown leave this pointer alone, so a non-null pointer does not yet mean that
// values are loaded. Code that needs loaded values also tests IsStartedUp, as the two source
// callbacks near the end do.
GameplayConstantsSystem* g_GameplayConstants = nullptr;

namespace {

// A table entry by an option's value; a value outside the table is reported and reads the
// zeroed record.
template <class T, int N>
const T& Entry(const FixedArray<T, N>& table, int i) {
    // Static, because the function returns a reference and the record must outlive the call. Bad
    // lookups with the same T and N share it.
    static const T zeroed;
    ZV_ASSERT_MSG(i >= 0, u"i >= 0");
    ZV_ASSERT_MSG(i < N, u"i < MAX_SIZE");
    // Repeats the asserted range as a plain test, so the table is not indexed out of range where
    // execution goes on after a failed assertion. With the three-entry fleet supply table, option
    // 3 fails "i < MAX_SIZE" and gets a scalar of 0, which a caller that multiplies by it will
    // notice.
    if (i < 0 || i >= N) return zeroed;
    return table[i];
}

// Moves a table as N separate named objects, in index order. The key is the format filled with the
// option's name, so the texts that nameOf returns are part of the file format: renaming an option
// value changes the key its record is read from.
template <class Io, class T, int N>
void TransferTable(Io& io, const Char* format, FixedArray<T, N>& table, const Char* (*nameOf)(int)) {
    for (int i = 0; i < N; ++i) {
        FixedString<64> key;
        key.Format(format, nameOf(i));
        io.Object(key.CStr(), table[i]);
    }
}

}  // namespace

// The position in this list is the index into names and kDefaults, so the three must keep the same
// order. Some positions are also used as bare numbers elsewhere: 0 and 1 in StartUp, 12 for the
// empire window node. Inserting a key before those shifts them and means changing these uses too.
const Char* const GameplayConstantsSystem::MiscEntityDefNames::kKeys[kCount] = {
    u"weaponDefName",
    u"debrisDefName",
    u"missionAttackPlanetDefName",
    u"missionCaptureResourcesDefName",
    u"missionCaptureMinorFactionDefName",
    u"missionColonizeDefName",
    u"missionDefendFlagshipDefName",
    u"missionBuildStarBaseDefName",
    u"missionBuildMinesDefName",
    u"missionFosterRelationshipsDefName",
    u"missionExploreDefName",
    u"missionRaidDefName",
    u"empireWindowNodeDefName",
    u"resourceAsteroidMetalDefName",
    u"resourceAsteroidCrystalDefName",
    u"neutralMetalExtractorDefName",
    u"neutralCrystalExtractorDefName",
    u"neutralCaptureBuffDefName",
    u"fleetDefName",
    u"formationDefName",
    u"spacePonyBonusDefName",
    u"decloakMineForMovementBuffDefName",
};

// Runs parallel to kKeys: entry 12, "EmpireWindowNode", is the default for
// "empireWindowNodeDefName". The array's size is fixed by kCount, so an entry left out at the end
// would compile and leave a null pointer that SetDefaults passes on.
const Char* const GameplayConstantsSystem::MiscEntityDefNames::kDefaults[kCount] = {
    u"Weapon",
    u"Debris",
    u"MissionAttackPlanet",
    u"MissionCaptureResources",
    u"MissionCaptureMinorFaction",
    u"MissionColonize",
    u"MissionDefendFlagship",
    u"MissionBuildStarBase",
    u"MissionBuildMines",
    u"MissionFosterRelationships",
    u"MissionExplore",
    u"MissionRaid",
    u"EmpireWindowNode",
    u"ResourceAsteroidMetal",
    u"ResourceAsteroidCrystal",
    u"PLANETMODULE_TECHORBITALMETALEXTRACTOR",
    u"PLANETMODULE_TECHORBITALCRYSTALEXTRACTOR",
    u"BuffNeutralCapturableEntity",
    u"Fleet",
    u"Formation",
    u"PlanetBonusSpacePony",
    u"BuffDecloakMineForMovement",
};

void GameplayConstantsSystem::MiscEntityDefNames::ReadContents(Archive& archive) {
    for (int i = 0; i < kCount; ++i) archive.ReadSingleLine(kKeys[i], names[i]);
}

void GameplayConstantsSystem::MiscEntityDefNames::WriteContents(Archive& archive) {
    for (int i = 0; i < kCount; ++i) archive.WriteSingleLine(kKeys[i], names[i]);
}

void GameplayConstantsSystem::MiscEntityDefNames::SetDefaults() {
    for (int i = 0; i < kCount; ++i) {
        names[i].SetName(kDefaults[i]);
        // The index belongs to the name it was found for. Setting it to -1 keeps an index found
        // for an earlier name from staying with the default one.
        names[i].SetIndex(-1);
    }
}

GameplayConstantsSystem::GameplayConstantsSystem() = default;

// ShutDown is expected to have run already, and the assertion reports when it has not. The call
// below then still withdraws the addresses of members that are about to be destroyed.
GameplayConstantsSystem::~GameplayConstantsSystem() {
    ZV_ASSERT_MSG(!m_IsStartedUp, u"!m_IsStartedUp");
    // Its readers never keep a pointer to a destroyed system.
    if (m_IsStartedUp) ShutDown();
}

// Static, so the path can be asked for without a constants object. Without the core or its data
// file system it returns false and leaves fullPath as it was.
bool GameplayConstantsSystem::FindFile(FixedString<260>& fullPath) {
    if (g_Core == nullptr || g_Core->GetDataFileSystem() == nullptr) return false;
    return g_Core->GetDataFileSystem()->FindDataFile(fullPath.GetBuffer(), u"Gameplay.constants",
                                                     Directories::GetPath(Directories::GameInfo), true, true);
}

// Only fills the values and the checksum; it neither sets the started flag nor hands anything out.
// A missing or unopenable file is no error to the caller: the method returns and the members keep
// what they hold, so StartUp then goes on with the defaults.
void GameplayConstantsSystem::Load() {
    FixedString<260> path;
    if (!FindFile(path)) return;
    // g_Core needs no test here, because FindFile returns true only when it is non-null.
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    ZV_ASSERT_MSG(archive != nullptr, u"pFileArchiveRead != NULL");
    // Also covers a null archive system, since archive is null in that case too. Past this line
    // both pointers can be used, including for the close at the end.
    if (archive == nullptr) return;
    archive->ReadObject(u"GameplayConstants", *this);
    // Only a FileArchive offers the checksum, so for another kind of archive the old value stays.
    // It is taken after ReadObject because the sum runs along with the reading, and before the
    // archive is closed.
    if (const FileArchive* file = dynamic_cast<const FileArchive*>(archive)) {
        checkSum = static_cast<int32_t>(file->GetCheckSum());
    }
    archives->CloseArchive(archive);
}

void GameplayConstantsSystem::StartUp() {
    // Loading comes first because the steps below copy from the loaded members: servedNames,
    // planetRules and the default colour would otherwise carry the values from before the file was
    // read.
    Load();
    ZV_ASSERT_MSG(!m_IsStartedUp, u"!m_IsStartedUp");
    // Set before anything is handed out, since the section and table getters assert this flag.
    m_IsStartedUp = true;
    // From here on other code is given addresses of members, so this object has to stay in place
    // until ShutDown passes null to the same setters. Copying the class is deleted.
    SetGameplayConstants(&ships);
    SetDamageData(&damageData);
    // These are copies by position in kKeys. A later Load on its own changes miscEntityDefNames
    // but not servedNames.
    servedNames.weaponDefName = miscEntityDefNames.names[0];
    servedNames.debrisDefName = miscEntityDefNames.names[1];
    SetMiscEntityDefNames(&servedNames);
    // The trade chains' bonus per node comes from this file's section.
    PlayerTradeNetwork::SetDefinition(&playerTradeNetworkDef);
    // Must follow Load for the same reason: planetRules is a gathered copy, and a later change to
    // planetData or cultureData reaches it only through another fill.
    FillPlanetRuleConstants(planetRules);
    SetPlanetRuleConstants(&planetRules);
    // Every orbit body made from here on, the first game's included, starts in this colour.
    IOrbitBody::SetDefaultGravityWellColor(defaultGravWellColor);
}

void GameplayConstantsSystem::FillPlanetRuleConstants(PlanetRuleConstants& out) const {
    // This one field comes from the game's options and not from the sections read below, so it is
    // carried across the reset. If SetModuleBuildSpeed had stored 2, a refill keeps 2, while
    // fields not assigned here return to their defaults.
    const float moduleBuildSpeed = out.moduleBuildRateGameSpeedScalar;
    out = PlanetRuleConstants();
    out.moduleBuildRateGameSpeedScalar = moduleBuildSpeed;
    out.allegiancePassiveGainRate = planetData.allegiancePassiveGainRate;
    out.allegiancePassiveLossRate = planetData.allegiancePassiveLossRate;
    out.allegianceFriendlyMaxGainRate = planetData.allegianceFriendlyMaxGainRate;
    out.allegianceEnemyMaxLossRate = planetData.allegianceEnemyMaxLossRate;
    out.allegianceGainFromCultureMax = planetData.allegianceGainFromCultureMax;
    out.planetCultureTakeOverPercWarning = planetData.planetCultureTakeOverPercWarning;
    out.considerBeingBombedTimeForHealthRegen = planetData.considerBeingBombedTimeForHealthRegen;
    out.considerBeingBombedTimeForPopulationGrowth = planetData.considerBeingBombedTimeForPopulationGrowth;
    out.healthRegenRatePercWhenBombed = planetData.healthRegenRatePercWhenBombed;
    out.populationGrowthPercWhenBombed = planetData.populationGrowthPercWhenBombed;
    out.healthOnColonize = planetData.healthOnColonize;
    out.planetRadiusMultiplier = visibilityDistanceData.m_planetRadiusMultiplier;
    out.asteroidRadiusMultiplier = visibilityDistanceData.m_asteroidRadiusMultiplier;
    out.planetModuleRadiusMultiplier = visibilityDistanceData.m_planetModuleRadiusMultiplier;
    // Replaces the whole list, so its length follows the planet section and no entry from an
    // earlier fill remains.
    out.baseAllegianceAtDistance.assign(planetData.planetBaseAllegianceAtDistance.begin(),
                                        planetData.planetBaseAllegianceAtDistance.end());
    out.neutralOrbitBodyCultureRepelRateMultiplier = cultureData.neutralOrbitBodyCultureRepelRateMultiplier;
    out.enemyOrbitBodyCultureRepelRateMultiplier = cultureData.enemyOrbitBodyCultureRepelRateMultiplier;
    out.cultureDecayRate = cultureData.cultureDecayRate;
    out.startingPopulationPercOfMax = planetData.startingPopulationPercOfMax;
    out.baseTaxRatePerPopulation = planetData.baseTaxRatePerPopulation;
    out.planetCultureRepelAdditiveBonus = lesserholdsData.planetCultureRepelAdditiveBonus;
    out.planetIncomeScalar = lesserholdsData.planetIncomeScalar;
    out.cannonsPerGravityWellRatio = cannonsPerGravityWellRatio;
    out.cannonGravityWellRatioDenominator = cannonGravityWellRatioDenominator;
    out.maxAiCannons = maxAiCannons;
    out.planetaryEnvoyBonusDecayRate = playerDiplomacyAIDef.planetaryEnvoyBonusDecayRate;
    out.planetaryEnvoyBonusMax = playerDiplomacyAIDef.planetaryEnvoyBonusMax;
    out.planetaryEnvoyBonusTimeout = playerDiplomacyAIDef.planetaryEnvoyBonusTimeout;
}

// Needs a started system, because GetBuildSpeedData asserts it. It writes into the record whose
// address StartUp handed out, so SetPlanetRuleConstants is not called again. A build speed option
// outside the table stores 0.
void GameplayConstantsSystem::SetModuleBuildSpeed(const GameOptions& options) {
    planetRules.moduleBuildRateGameSpeedScalar = GetBuildSpeedData(options).moduleBuildRateGameSpeedScalar;
}

// Can be called on a system that was never started, or twice: the damage lists are cleared either
// way, since Load alone may have filled them, while the shared setters are reset only by a system
// that had set them. Otherwise a second, unstarted object would withdraw what the started one
// serves.
void GameplayConstantsSystem::ShutDown() {
    damageData.ClearLists();
    if (m_IsStartedUp) {
        SetGameplayConstants(nullptr);
        SetDamageData(nullptr);
        SetMiscEntityDefNames(nullptr);
        PlayerTradeNetwork::SetDefinition(nullptr);
        SetPlanetRuleConstants(nullptr);
        IOrbitBody::SetDefaultGravityWellColor(Color());
    }
    m_IsStartedUp = false;
}

// One routine serves both directions, so reading and writing cannot drift apart in keys or order.
// The order of the calls is the file order, which differs in places from the order of the member
// declarations.
template <class Io>
void GameplayConstantsSystem::Transfer(Io& io) {
    // A compile-time constant, as the "if constexpr" for the jump angle needs: the writing branch
    // there passes a computed value, where reading needs a variable to store into.
    constexpr bool reading = Io::Reading;
    const int version = io.GetArchive().GetVersion();
    // Files without a version count as old.
    const bool from193 = !reading || version > 192;
    // Writing turns both flags on, so a written file carries the full set of keys. When reading,
    // version 192 skips "maxAiCannons", "lesserholdsData" and "miscEntityDefNames"; version 193
    // reads the first two and still takes the default names; 194 reads all three.
    const bool from194 = !reading || version >= 194;
    io.Float(u"pingTime", pingTime);
    io.Float(u"zoomDistanceLevel0ScalarForPlanets", zoomDistanceLevel0ScalarForPlanets);
    io.Float(u"zoomDistanceLevel0ScalarForNonPlanets", zoomDistanceLevel0ScalarForNonPlanets);
    io.Float(u"zoomDistanceLevel0", zoomDistanceLevel0);
    io.Float(u"zoomDistanceLevel1", zoomDistanceLevel1);
    io.Float(u"zoomDistanceLevel2", zoomDistanceLevel2);
    io.Float(u"nearFarThreshold", nearFarThreshold);
    io.Float(u"baseHyperspaceRange", baseHyperspaceRange);
    if constexpr (reading) {
        // Degrees in the file; a file without the key leaves the angle exactly as it was.
        float degrees = jumpAngle * kRadiansToDegrees;
        // A rise in the missed-label count is how an absent key shows. Without this test the angle
        // would be converted to degrees and back, and rounding could change its last bits. A value
        // of 45 in the file is stored as about 0.785.
        const int missedBefore = io.GetArchive().GetMissedLabelCount();
        io.Float(u"jumpAngle", degrees);
        if (io.GetArchive().GetMissedLabelCount() == missedBefore) jumpAngle = degrees * kDegreesToRadians;
    } else {
        io.Float(u"jumpAngle", jumpAngle * kRadiansToDegrees);
    }
    io.Float(u"timeForPeaceTreatyCooldown", timeForPeaceTreatyCooldown);
    io.Col(u"defaultGravWellColor", defaultGravWellColor);
    io.Float(u"phaseLaneWidth", phaseLaneWidth);
    io.Float(u"unexploredPhaseLaneWidth", unexploredPhaseLaneWidth);
    io.Float(u"gravWellThickness", gravWellThickness);
    io.Int(u"cannonsPerGravityWellRatio", cannonsPerGravityWellRatio);
    io.Int(u"cannonGravityWellRatioDenominator", cannonGravityWellRatioDenominator);
    if (from193) io.Int(u"maxAiCannons", maxAiCannons);
    io.Int(u"preferNewAssetsGameCountThreshold", preferNewAssetsGameCountThreshold);

    // The economy, capital ship and titan sections are kept inside ships, so that one address
    // serves them together, yet in the file they stand beside the other sections.
    io.Object(u"EconomyData", ships.economyData);
    io.Object(u"PlanetData", planetData);
    io.Object(u"CapitalShipData", ships.capitalShipData);
    io.Object(u"TitanData", ships.titanData);
    io.Object(u"cultureData", cultureData);
    io.Object(u"effectData", effectData);
    io.Object(u"OrbitBodyData", orbitBodyData);
    io.Object(u"StarBaseData", starBaseData);
    io.Object(u"DamageData", damageData);
    io.Object(u"ResearchData", researchData);
    io.Object(u"VisibilityDistanceData", visibilityDistanceData);
    io.Object(u"PhysicsData", physicsData);
    io.Object(u"pirateRaidDef", pirateRaidDef);

    TransferTable(io, u"buildSpeedData-%s", buildSpeedData, &BuildSpeed::ToString);
    TransferTable(io, u"cultureSpeedData-%s", cultureSpeedData, &CultureSpeed::ToString);
    TransferTable(io, u"researchSpeedData-%s", researchSpeedData, &ResearchSpeed::ToString);
    TransferTable(io, u"incomeSpeedData-%s", incomeSpeedData, &IncomeSpeed::ToString);
    TransferTable(io, u"fleetSupplyData-%s", fleetSupplyData, &FleetSupplyScalar::ToString);
    TransferTable(io, u"shipPhysicsSpeedData-%s", shipPhysicsSpeedData, &ShipPhysicsSpeed::ToString);
    TransferTable(io, u"victorySpeedData-%s", victorySpeedData, &VictorySpeed::ToString);

    io.Object(u"marketDef", marketDef);
    io.Object(u"playerAISharedDef", playerAISharedDef);
    io.Object(u"playerDiplomacyAIDef", playerDiplomacyAIDef);
    io.Object(u"playerTradeNetworkDef", playerTradeNetworkDef);
    io.Object(u"targetTypeCounterData", targetTypeCounterData);
    io.Object(u"aiData", aiData);
    io.Object(u"victoryData", victoryData);
    io.Object(u"driftmarchData", driftmarchData);
    if (from193) io.Object(u"lesserholdsData", lesserholdsData);
    if (from194) {
        io.Object(u"miscEntityDefNames", miscEntityDefNames);
    } else {
        // Runs on each read of an older file, so names held from an earlier load are replaced as
        // well, unlike the other skipped keys, which keep their values.
        miscEntityDefNames.SetDefaults();
    }
}

void GameplayConstantsSystem::ReadContents(Archive& archive) { TransferRead(*this, archive); }

// Defines a getter that asserts the started flag and then returns the member itself. Where
// execution goes on after a failed assertion, the caller gets whatever the member holds, not an
// error.
#define ZV_SECTION_ACCESSOR(Type, Getter, member)                       \
    const GameplayConstantsSystem::Type& GameplayConstantsSystem::Getter() const { \
        ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");                 \
        return member;                                                  \
    }
ZV_SECTION_ACCESSOR(EconomyData, GetEconomyData, ships.economyData)
ZV_SECTION_ACCESSOR(PlanetData, GetPlanetData, planetData)
ZV_SECTION_ACCESSOR(CapitalShipData, GetCapitalShipData, ships.capitalShipData)
ZV_SECTION_ACCESSOR(TitanData, GetTitanData, ships.titanData)
ZV_SECTION_ACCESSOR(CultureData, GetCultureData, cultureData)
ZV_SECTION_ACCESSOR(StarBaseData, GetStarBaseData, starBaseData)
ZV_SECTION_ACCESSOR(DamageData, GetDamageData, damageData)
ZV_SECTION_ACCESSOR(ResearchData, GetResearchData, researchData)
ZV_SECTION_ACCESSOR(PhysicsData, GetPhysicsData, physicsData)
ZV_SECTION_ACCESSOR(VisibilityDistanceData, GetVisibilityDistanceData, visibilityDistanceData)
#undef ZV_SECTION_ACCESSOR

const PirateRaidDef& GameplayConstantsSystem::GetPirateRaidDef() const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return pirateRaidDef;
}
void GameplayConstantsSystem::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The overloads taking options hold the started check and the bounds check; most of those taking a
// galaxy only pass its options on. The result refers into the table or to the shared zeroed
// record, so a later Load changes what a kept reference shows.
const GameplayConstantsSystem::BuildSpeedData& GameplayConstantsSystem::GetBuildSpeedData(const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(buildSpeedData, o.buildSpeed);
}
const GameplayConstantsSystem::IncomeSpeedData& GameplayConstantsSystem::GetIncomeSpeedData(const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(incomeSpeedData, o.incomeSpeed);
}
const GameplayConstantsSystem::ShipPhysicsSpeedData& GameplayConstantsSystem::GetShipPhysicsSpeedData(
    const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(shipPhysicsSpeedData, o.shipPhysicsSpeed);
}
const GameplayConstantsSystem::FleetSupplyData& GameplayConstantsSystem::GetFleetSupplyData(const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(fleetSupplyData, o.fleetSupplyScalar);
}
const GameplayConstantsSystem::VictorySpeedData& GameplayConstantsSystem::GetVictorySpeedData(
    const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(victorySpeedData, o.victorySpeed);
}

const GameplayConstantsSystem::BuildSpeedData& GameplayConstantsSystem::GetBuildSpeedData(const Galaxy& g) const {
    return GetBuildSpeedData(g.GetGalaxySetup().gameOptions);
}
// Has no counterpart by options alone, so it makes the started check and the table lookup itself.
const GameplayConstantsSystem::CultureSpeedData& GameplayConstantsSystem::GetCultureSpeedData(const Galaxy& g) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(cultureSpeedData, g.GetGalaxySetup().gameOptions.cultureSpeed);
}
const GameplayConstantsSystem::ResearchSpeedData& GameplayConstantsSystem::GetResearchSpeedData(const Galaxy& g) const {
    return GetResearchSpeedData(g.GetGalaxySetup().gameOptions);
}
const GameplayConstantsSystem::ResearchSpeedData& GameplayConstantsSystem::GetResearchSpeedData(
    const GameOptions& o) const {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    return Entry(researchSpeedData, o.researchSpeed);
}
const GameplayConstantsSystem::IncomeSpeedData& GameplayConstantsSystem::GetIncomeSpeedData(const Galaxy& g) const {
    return GetIncomeSpeedData(g.GetGalaxySetup().gameOptions);
}
const GameplayConstantsSystem::ShipPhysicsSpeedData& GameplayConstantsSystem::GetShipPhysicsSpeedData(
    const Galaxy& g) const {
    return GetShipPhysicsSpeedData(g.GetGalaxySetup().gameOptions);
}
const GameplayConstantsSystem::FleetSupplyData& GameplayConstantsSystem::GetFleetSupplyData(const Galaxy& g) const {
    return GetFleetSupplyData(g.GetGalaxySetup().gameOptions);
}
const GameplayConstantsSystem::VictorySpeedData& GameplayConstantsSystem::GetVictorySpeedData(const Galaxy& g) const {
    return GetVictorySpeedData(g.GetGalaxySetup().gameOptions);
}

const EntityDefName& GetHyperspaceNodeDefName() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays usable even when there is no constants object. The other return refers into the object
    // and lasts only as long as it does.
    static EntityDefName fallback(GameplayConstantsSystem::MiscEntityDefNames::kDefaults[12]);
    if (g_GameplayConstants != nullptr && g_GameplayConstants->miscEntityDefNames.names[12].IsValid()) {
        return g_GameplayConstants->miscEntityDefNames.GetEmpireWindowNodeDefName();
    }
    return fallback;
}

namespace {

// Installed as the speed source of the ship physics. It reads the global object when called, so it
// also suits the time before StartUp and after ShutDown, when it returns default scalars.
IShipPhysics::SpeedScalars ShipSpeedScalarsOf(const Entity* owner) {
    IShipPhysics::SpeedScalars scalars;
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    // The started test comes before the getters below, which would otherwise fail their
    // assertions. An owner without a galaxy has no game options to look up, so it gets the
    // defaults too.
    if (g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp() || galaxy == nullptr) return scalars;
    const GameplayConstantsSystem::ShipPhysicsSpeedData& data = g_GameplayConstants->GetShipPhysicsSpeedData(*galaxy);
    scalars.maxSpeedGameSpeedScalar = data.shipLinearMaxSpeedGameSpeedScalar;
    scalars.accelerationGameSpeedScalar = data.shipLinearAccelerationGameSpeedScalar;
    scalars.decelerationGameSpeedScalar = data.shipLinearDecelerationGameSpeedScalar;
    // The first three scalars depend on the galaxy's speed option; the "WhileSafe" ones come from
    // a single section and are the same for all options.
    const GameplayConstantsSystem::PhysicsData& physics = g_GameplayConstants->GetPhysicsData();
    scalars.maxSpeedWhileSafeScalar = physics.shipLinearMaxSpeedWhileSafeScalar;
    scalars.accelerationWhileSafeScalar = physics.shipLinearAccelerationWhileSafeScalar;
    scalars.decelerationWhileSafeScalar = physics.shipLinearDecelerationWhileSafeScalar;
    return scalars;
}

// The starbase section's three build-time scalars and the module build speed of the
// starbase's game (the galaxy's build-speed option; the one served to the planets when the
// starbase has no galaxy).
IStarBase::BuildConstants StarBaseBuildConstantsOf(const Entity* starBase) {
    IStarBase::BuildConstants constants;
    if (g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return constants;
    const GameplayConstantsSystem::StarBaseData& data = g_GameplayConstants->GetStarBaseData();
    constants.friendlyOrbitBodyBuildTimeScalar = data.friendlyOrbitBodyBuildTimeScalar;
    constants.neutralOrbitBodyBuildTimeScalar = data.neutralOrbitBodyBuildTimeScalar;
    constants.enemyOrbitBodyBuildTimeScalar = data.enemyOrbitBodyBuildTimeScalar;
    const Galaxy* galaxy = starBase != nullptr ? starBase->GetGalaxy() : nullptr;
    // The fallback is the speed last stored by SetModuleBuildSpeed, since filling the planet rules
    // leaves that field as it was.
    constants.moduleBuildRateGameSpeedScalar =
        galaxy != nullptr ? g_GameplayConstants->GetBuildSpeedData(*galaxy).moduleBuildRateGameSpeedScalar
                          : g_GameplayConstants->planetRules.moduleBuildRateGameSpeedScalar;
    return constants;
}

}  // namespace

// Call it once the global pointer is set; with a null pointer it installs nothing. A call before
// StartUp installs the callbacks and the colour only, so the remaining values need a call made
// after StartUp.
void InstallGameplayConstantSources() {
    if (g_GameplayConstants == nullptr) return;
    IShipPhysics::SetSpeedScalarSource(&ShipSpeedScalarsOf);
    IStarBase::SetBuildConstantsSource(&StarBaseBuildConstantsOf);
    IOrbitBody::SetDefaultGravityWellColor(g_GameplayConstants->defaultGravWellColor);
    // The callbacks above test the started flag themselves when they run. The values below are
    // handed over now, as they stand, so they have to wait until the file has been read.
    if (!g_GameplayConstants->IsStartedUp()) return;
    // Half the opening of the hyperspace jump cone, kept in radians.
    IHyperspace::SetJumpAngle(g_GameplayConstants->jumpAngle);
    // The mesh bands of the stars and the resource asteroids, and the rally point's effect.
    const VisibilityDistanceData& distances = g_GameplayConstants->visibilityDistanceData;
    Star::SetRadiusMultipliers(distances.m_starRadiusMultiplier, distances.m_mainViewIconChildrenStarRadiusMultiplier);
    ResourceAsteroid::SetRadiusMultiplier(distances.m_resourceAsteroidRadiusMultiplier);
    SetRallyPointEffectName(g_GameplayConstants->effectData.rallyPointEffect.GetName());
}

}  // namespace Zorv
