// The gameplay constants: the file's order and version rules, the angle in degrees, the
// speed and fleet-supply tables chosen by a galaxy's options, and the seams they feed.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// A nested object under its key: the record's own keys one tab further in.
template <class T>
std::string Section(const std::string& key, T&& record) {
    // The record is written without its key, then split at the line breaks and put together again
    // with one more tab per line. For key "K", the body "a 1\n\tb 2\n" becomes "K\n\ta 1\n\t\tb
    // 2\n", so deeper nesting keeps its relative depth.
    std::string body = Testing::TextOf(record);
    std::string text = key + "\n";
    size_t start = 0;
    while (start < body.size()) {
        const size_t end = body.find('\n', start);
        // A last line without a line break takes the rest of the body.
        const std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty lines are dropped, so the section never holds a line with nothing but a tab.
        if (!line.empty()) text += "\t" + line + "\n";
        // Without this break, npos + 1 would wrap round to 0 and the loop would start again from
        // the top without end.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

// The old form of "driftmarchData": eight militia values, one spawn record, fifteen values.
std::string OldDriftmarch() {
    // Writes the old layout by hand, since the current record writes itself in the new one. The
    // tables function picks this text when it is asked for the old form.
    std::string text = "driftmarchData\n";
    for (const char* key : {"militiaMainViewXOffsetScalar", "militiaMainViewYOffsetScalar", "militiaMainViewIconSizeScalar",
                            "militiaMainViewIconXOffsetScalar", "militiaMainViewIconYOffsetScalar",
                            "militiaHUDIconSizeScalar", "militiaHUDIconXOffsetScalar", "militiaHUDIconYOffsetScalar"}) {
        // These keys all share the value 7; no test looks the number up, the lines just have to be
        // there for the reader to get past.
        text += std::string("\t") + key + " 7\n";
    }
    // The one spawn record becomes the single random option that the old-file test expects after
    // reading. It names a ship type but sets no race name.
    SpawnShipsWithInternalFleetPoints ships;
    ships.minFleetPoints = 10.0f;
    ships.maxFleetPoints = 20.0f;
    SpawnShipsRandomEntity random;
    random.type.SetName(u"FrigateRebel");
    random.weight = 3;
    ships.randomShips.Add(random);
    const std::string nested = Section("spawnShips", ships);
    size_t pos = 0;
    // Moves the spawn record one tab further in, so its own keys end up two tabs deep. A section
    // ends in a line break, so the search finds one for each line and needs no check for a miss.
    while (pos < nested.size()) {
        const size_t end = nested.find('\n', pos);
        text += "\t" + nested.substr(pos, end - pos) + "\n";
        pos = end + 1;
    }
    const char* values[] = {"baseFleetCapacity", "maxFleetSupplyPerPlanetPopulation", "fleetSupplyMin", "fleetSupplyMax",
                            "fleetSupplyScalarAtMinFleetSupply", "fleetSupplyScalarAtMaxFleetSupply",
                            "timeBetweenSpawnShipsAtMinFleetSupply", "timeBetweenSpawnShipsAtMaxFleetSupply",
                            "timeBetweenSpawnShipsVariancePercent", "planetsAtMinFleetSupplyScalar",
                            "planetsAtMaxFleetSupplyScalar", "minPlanetsFleetSupplyScalar", "maxPlanetsFleetSupplyScalar",
                            "pirateBountyBonusScalar", "pirateRaidRaidTimeScalar"};
    // The values count up from 1 in key order, which makes baseFleetCapacity 1 and
    // pirateRaidRaidTimeScalar 15.
    for (int i = 0; i < 15; ++i) text += std::string("\t") + values[i] + " " + std::to_string(i + 1) + "\n";
    return text;
}

// The file's top-level values and the thirteen sections after them, each as written.
std::string TopLevel(bool withMaxAiCannons) {
    // Neighbouring keys mostly get different numbers, so a reader that swaps two of them is
    // caught. The tests rely on several of these: pingTime 1.5, the jump angle 90, the cooldown
    // 120 and the cannon ratio 2 over 3.
    std::string text =
        "pingTime 1.5\nzoomDistanceLevel0ScalarForPlanets 2\nzoomDistanceLevel0ScalarForNonPlanets 3\n"
        "zoomDistanceLevel0 4\nzoomDistanceLevel1 5\nzoomDistanceLevel2 6\nnearFarThreshold 7\n"
        "baseHyperspaceRange 8\njumpAngle 90\ntimeForPeaceTreatyCooldown 120\ndefaultGravWellColor ff112233\n"
        "phaseLaneWidth 9\nunexploredPhaseLaneWidth 10\ngravWellThickness 11\ncannonsPerGravityWellRatio 2\n"
        "cannonGravityWellRatioDenominator 3\n";
    // This line is left out for the old-file test, which expects the limit to stay at 3; the other
    // tests read the 7.
    if (withMaxAiCannons) text += "maxAiCannons 7\n";
    text += "preferNewAssetsGameCountThreshold 4\n";
    EconomyData economy;
    // Differs from the default so that the started-game test can recognise the salvage share when
    // it arrives in the player economy options.
    economy.defaultSalvageRefundPercent = 0.5f;
    text += Section("EconomyData", economy);
    text += Section("PlanetData", PlanetData());
    text += Section("CapitalShipData", CapitalShipData());
    text += Section("TitanData", TitanData());
    text += Section("cultureData", CultureData());
    text += Section("effectData", EffectData());
    text += Section("OrbitBodyData", OrbitBodyData());
    text += Section("StarBaseData", StarBaseData());
    text += Section("DamageData", DamageData());
    text += Section("ResearchData", ResearchData());
    text += Section("VisibilityDistanceData", VisibilityDistanceData());
    PhysicsData physics;
    physics.shipLinearMaxSpeedWhileSafeScalar = 1.0f;
    text += Section("PhysicsData", physics);
    text += Section("pirateRaidDef", PirateRaidDef());
    return text;
}

// The speed tables and the sections after them; old files carry the old outlaw form.
std::string Tables(bool oldDriftmarch = false) {
    // Each table entry gets a value worked out from its index, so a test can tell from the number
    // alone which entry was chosen. Index 1 is Normal in all of the tables.
    std::string text;
    const char* speeds[] = {"Slow", "Normal", "Fast", "Faster"};
    for (int i = 0; i < 4; ++i) {
        // The ship build rate equals the index, so Normal reads 1. The module build rate is 0
        // throughout, which gives the planet and starbase tests a fixed text to replace for a
        // single speed.
        text += std::string("buildSpeedData-") + speeds[i] + "\n\tshipBuildRateGameSpeedScalar " + std::to_string(i) +
                "\n\tmoduleBuildRateGameSpeedScalar 0\n";
    }
    for (int i = 0; i < 4; ++i) {
        text += std::string("cultureSpeedData-") + speeds[i] +
                "\n\tcultureConnectionReferenceLength 0\n\tallegianceShiftRateScalar 0\n";
    }
    for (int i = 0; i < 4; ++i) {
        // Twice the index: Normal is 2 and Faster is 6.
        text += std::string("researchSpeedData-") + speeds[i] + "\n\tresearchRateGameSpeedScalar " + std::to_string(i * 2) +
                "\n";
    }
    for (int i = 0; i < 4; ++i) {
        // Ten times the index: Normal is 10 and Faster is 30.
        text += std::string("incomeSpeedData-") + speeds[i] + "\n\tincomeRateGameSpeedScalar " + std::to_string(i * 10) + "\n";
    }
    const char* supply[] = {"Small", "Normal", "Large"};
    // This table has three entries instead of four and starts at 1, so a scalar of 0 cannot come
    // from a real entry.
    for (int i = 0; i < 3; ++i) {
        text += std::string("fleetSupplyData-") + supply[i] + "\n\tfleetSupplyScalar " + std::to_string(i + 1) + "\n";
    }
    for (int i = 0; i < 4; ++i) {
        // The top-speed scalar equals the index, so Fast is 2 and Faster is 3.
        text += std::string("shipPhysicsSpeedData-") + speeds[i] + "\n\tshipLinearMaxSpeedGameSpeedScalar " +
                std::to_string(i) + "\n\tshipLinearAccelerationGameSpeedScalar 0\n\tshipLinearDecelerationGameSpeedScalar 0\n";
    }
    for (int i = 0; i < 4; ++i) {
        // Index plus one, so the final entry, Faster, holds 4. The old-file test reads that number
        // to prove that the reader got through all the tables in step.
        text += std::string("victorySpeedData-") + speeds[i] +
                "\n\tdiplomaticPointsRateSpeedScalar 0\n\toccupyVictoryTimeScalar " + std::to_string(i + 1) + "\n";
    }
    text += Section("marketDef", MarketDef());
    text += Section("playerAISharedDef", PlayerAISharedDef());
    PlayerDiplomacyAIDef diplomacy;
    // Both increments are checked again in the player economy options of a started game.
    diplomacy.raceRelationsIncrement = 0.5f;
    diplomacy.factionRelationsIncrement = 0.5f;
    text += Section("playerDiplomacyAIDef", diplomacy);
    text += Section("playerTradeNetworkDef", PlayerTradeNetworkDef());
    // Written as a bare key with no lines beneath it.
    text += "targetTypeCounterData\n";
    text += Section("aiData", AIData());
    text += Section("victoryData", VictoryData());
    // Both forms use the same key and the same place in the file; what differs is the body below
    // the key.
    if (oldDriftmarch) {
        text += OldDriftmarch();
    } else {
        DriftmarchData outlaws;
        // The started-game test expects this 2 as the pirates' bounty bonus.
        outlaws.pirateBountyBonusScalar = 2.0f;
        text += Section("driftmarchData", outlaws);
    }
    return text;
}

// Kept apart from the tables because the old-file test leaves this section out, while the bodies
// read as version 193 or 194 append it.
std::string Lesserholds() { return Section("lesserholdsData", LesserholdsData()); }

// Started and stopped around each test, so the destructor's check holds.
class StartedConstants : public GameplayConstantsSystem {
public:
    // Tests that use this class then read their own text into the started object, which replaces
    // the values the start-up left there.
    StartedConstants() { StartUp(); }
    ~StartedConstants() override { ShutDown(); }
};

// Reading the sample game's file a second time, as the watched-file reload does, gives the
// same values and the same list lengths as reading it once; its checksum stays as well.
TEST(GameplayConstants, AReloadOfTheSameFileChangesNothing) {
    Testing::HeadlessGame game;
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/game/GameInfo/Gameplay.constants", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A sample that cannot be opened gives an empty string here. Stopping at once keeps the test
    // from comparing one set of defaults with another.
    ASSERT_FALSE(bytes.str().empty());
    game.WriteDataFile("GameInfo/Gameplay.constants", bytes.str());
    g_Core->GetDataFileSystem()->RefreshIndex();
    ReportRecorder reports;
    // Uses Load directly, without StartUp, so the same object can be filled twice in a row.
    auto constants = std::make_unique<GameplayConstantsSystem>();
    constants->Load();
    const std::string once = Testing::TextOf(*constants);
    const uint32_t checkSum = static_cast<uint32_t>(constants->checkSum);
    // A checksum other than zero shows that the file was really read; otherwise the comparison
    // after the second load could pass as 0 against 0.
    EXPECT_NE(checkSum, 0u);
    // The second load goes into the object that already holds the values. Lists that were added to
    // instead of replaced would make the text longer than the first one.
    constants->Load();
    EXPECT_EQ(Testing::TextOf(*constants), once);
    EXPECT_EQ(static_cast<uint32_t>(constants->checkSum), checkSum);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameplayConstants, AnOldFileKeepsTheCannonLimitSkipsTheMinorFactionsAndTakesTheDefaultNames) {
    // Runs once with version 192 and once with -1, which stands for a text without a version; both
    // have to be read as an old file. The trace names the version when a check fails.
    for (int version : {192, -1}) {
        SCOPED_TRACE(version);
        ReportRecorder reports;
        StartedConstants constants;
        // No cannon limit, the outlaw section in its old form and no minor factions: the three
        // ways in which this body differs from the 193 one.
        const std::string body = TopLevel(false) + Tables(true) + "\n";
        ASSERT_TRUE(Testing::ReadRecordFromText(constants, body, version));
        // The body has no such key, so the 3 is the value the constants already had. The 4 checked
        // next belongs to the following key and shows that the reader did not use up that line
        // while looking for the limit.
        EXPECT_EQ(constants.maxAiCannons, 3);
        EXPECT_EQ(constants.preferNewAssetsGameCountThreshold, 4);
        // The body holds no names either, so these are the built-in ones, tested at both ends of
        // the list and through an accessor.
        EXPECT_EQ(std::u16string(constants.miscEntityDefNames.GetEmpireWindowNodeDefName().GetName()), u"EmpireWindowNode");
        EXPECT_EQ(std::u16string(constants.miscEntityDefNames.names[0].GetName()), u"Weapon");
        EXPECT_EQ(std::u16string(constants.miscEntityDefNames.names[21].GetName()), u"BuffDecloakMineForMovement");
        // The last table entry was read: the order of the tables is the file's.
        EXPECT_EQ(constants.victorySpeedData[3].occupyVictoryTimeScalar, 4.0f);
        // The outlaw section in its old form, with or without a version: one random option.
        ASSERT_EQ(constants.driftmarchData.outlawSpawnShipsOptions.size(), 1u);
        // The old text gives no race name, so the reader supplies this one when it turns the old
        // form into an option.
        EXPECT_EQ(std::u16string(constants.driftmarchData.outlawSpawnShipsOptions[0].raceEntityName.GetName()),
                  u"PlayerTechRebel");
        EXPECT_EQ(constants.driftmarchData.outlawSpawnShipsType, DriftmarchData::OutlawSpawnShipsType::Random);
        // Other errors are let through. A missing label would mean that the reader asked an old
        // file for a key that such a file does not have.
        for (const std::u16string& error : reports.Errors()) {
            EXPECT_EQ(error.find(u"missing Label"), std::u16string::npos) << StringConvert::ToUtf8(error.c_str());
        }
        EXPECT_TRUE(reports.Asserts().empty());
    }
}

// A file without "jumpAngle" leaves the angle exactly as it was, however often it is read
// (the angle is not taken through degrees and back).
TEST(GameplayConstants, AMissingJumpAngleLeavesTheAngleUnchanged) {
    StartedConstants constants;
    constants.jumpAngle = 1.0f;  // a value that degrees and back would move
    std::string body = TopLevel(true) + Tables() + Lesserholds();
    const std::string line = "jumpAngle 90\n";
    // Checked before the erase, because erasing at npos throws.
    ASSERT_NE(body.find(line), std::string::npos);
    body.erase(body.find(line), line.size());
    // The same object is read three times, so a small rounding error in each pass would add up and
    // show.
    for (int read = 0; read < 3; ++read) {
        // A new recorder for each pass, so the count below is one error per read and not a running
        // total.
        ReportRecorder reports;
        Testing::ReadRecordFromText(constants, body, 193);
        EXPECT_EQ(constants.jumpAngle, 1.0f) << read;
        // The key after the removed one still gets its value, so a missing label does not consume
        // the line that stands in its place.
        EXPECT_EQ(constants.timeForPeaceTreatyCooldown, 120.0f) << "the key after it";
        EXPECT_EQ(reports.Errors().size(), 1u) << "the missing label";
    }
}

TEST(GameplayConstants, ACurrentFileReadsEverySectionAndTheAngleInDegrees) {
    ReportRecorder reports;
    StartedConstants constants;
    // Version 194 is the one here that carries the entity names, as the last section of the body.
    std::string body = TopLevel(true) + Tables() + Lesserholds() + "miscEntityDefNames\n";
    // Entry i is called "Name" plus its index, so an accessor reveals its slot: the empire window
    // node comes back as "Name12" and therefore sits at index 12.
    for (int i = 0; i < GameplayConstantsSystem::MiscEntityDefNames::kCount; ++i) {
        body += "\t" + StringConvert::ToUtf8(GameplayConstantsSystem::MiscEntityDefNames::kKeys[i]) + " \"Name" +
                std::to_string(i) + "\"\n";
    }
    ASSERT_TRUE(Testing::ReadRecordFromText(constants, body, 194));
    EXPECT_EQ(constants.maxAiCannons, 7);
    // 90 degrees is half of pi, about 1.5707963 radians; the tolerance leaves room for float
    // rounding.
    EXPECT_NEAR(constants.jumpAngle, 1.5707963f, 1e-6f);
    EXPECT_EQ(constants.zoomDistanceLevel0ScalarForPlanets, 2.0f);
    EXPECT_EQ(constants.zoomDistanceLevel0ScalarForNonPlanets, 3.0f);
    EXPECT_EQ(std::u16string(constants.miscEntityDefNames.GetEmpireWindowNodeDefName().GetName()), u"Name12");

    // Written back: the angle in degrees, every key in file order, the first and last table
    // entries under their names.
    const std::string text = Testing::TextOf(constants);
    // The angle is held in radians and turned back into degrees for writing, where six decimals
    // hide the rounding of the two conversions.
    EXPECT_NE(text.find("jumpAngle 90.000000\n"), std::string::npos) << text;
    EXPECT_LT(text.find("zoomDistanceLevel0ScalarForPlanets"), text.find("zoomDistanceLevel0ScalarForNonPlanets"));
    const size_t firstTable = text.find("buildSpeedData-Slow\n");
    const size_t lastTable = text.find("victorySpeedData-Faster\n");
    // npos is the largest size_t, so if the first table were missing, the "comes before" check on
    // it would pass by accident. Both positions are therefore confirmed first.
    ASSERT_NE(firstTable, std::string::npos);
    ASSERT_NE(lastTable, std::string::npos);
    EXPECT_LT(text.find("pirateRaidDef\n"), firstTable);
    EXPECT_LT(lastTable, text.find("marketDef\n"));
    EXPECT_LT(text.find("maxAiCannons 7\n"), text.find("preferNewAssetsGameCountThreshold"));
    // The checks above cover chosen keys; the round trip covers the record as a whole.
    EXPECT_TRUE(Testing::RecordRoundTrips(constants));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameplayConstants, TheGalaxysOptionsChooseTheTableEntries) {
    ReportRecorder reports;
    StartedConstants constants;
    // Version 193: the cannon limit and the minor factions, but still the default names.
    ASSERT_TRUE(Testing::ReadRecordFromText(constants, TopLevel(true) + Tables() + Lesserholds(), 193));
    EXPECT_EQ(constants.maxAiCannons, 7);
    // A 193 file holds no names, so this is a built-in default, as with the old file.
    EXPECT_EQ(std::u16string(constants.miscEntityDefNames.names[18].GetName()), u"Fleet");
    Galaxy galaxy;
    // A reference into the galaxy's own setup: each change below is seen by the next lookup with
    // that galaxy, with nothing to refresh.
    GameOptions& options = galaxy.GetGalaxySetup().gameOptions;
    // Normal by default: the second entry of every table.
    EXPECT_EQ(constants.GetBuildSpeedData(galaxy).shipBuildRateGameSpeedScalar, 1.0f);
    // Entry 1 of the income table is 1 * 10 = 10, and entry 1 of the supply table is 1 + 1 = 2.
    EXPECT_EQ(constants.GetIncomeSpeedData(galaxy).incomeRateGameSpeedScalar, 10.0f);
    EXPECT_EQ(constants.GetFleetSupplyData(galaxy).fleetSupplyScalar, 2.0f);
    // Large is the third supply entry and holds 3; Faster is the fourth physics entry and also
    // holds 3, its index.
    options.fleetSupplyScalar = FleetSupplyScalar::Large;
    options.shipPhysicsSpeed = ShipPhysicsSpeed::Faster;
    EXPECT_EQ(constants.GetFleetSupplyData(galaxy).fleetSupplyScalar, 3.0f);
    EXPECT_EQ(constants.GetShipPhysicsSpeedData(galaxy).shipLinearMaxSpeedGameSpeedScalar, 3.0f);
    // Nothing may be reported so far, so the two counts at the end belong to the lookups outside
    // the tables.
    EXPECT_TRUE(reports.Asserts().empty());

    // Outside the table: reported, a zeroed entry.
    options.fleetSupplyScalar = 3;
    // The supply table ends at index 2, so 3 breaks the upper bound, while Invalid is negative and
    // breaks the lower one. Unlike the level lookups, which fall back to the nearest level, these
    // return a zeroed entry.
    options.buildSpeed = BuildSpeed::Invalid;
    EXPECT_EQ(constants.GetFleetSupplyData(galaxy).fleetSupplyScalar, 0.0f);
    EXPECT_EQ(constants.GetBuildSpeedData(galaxy).shipBuildRateGameSpeedScalar, 0.0f);
    // One report for each bad lookup, told apart by the bound that was broken.
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

TEST(GameplayConstants, StartUpReadsTheFileOfTheDataFoldersAndAccessorsCheckIt) {
    Testing::HeadlessGame game;
    // The file has to be in place before StartUp, which is what reads it.
    game.WriteDataFile("GameInfo/Gameplay.constants",
                       Testing::TextRecordFile("GameplayConstants\n" + TopLevel(true) + Tables() + Lesserholds(), 193));
    ReportRecorder reports;
    // The plain class is used here because the test needs to see the object before it is started.
    GameplayConstantsSystem constants;
    Galaxy galaxy;
    // Called too early: the accessor reports once but still returns, so the test can go on.
    constants.GetBuildSpeedData(galaxy);
    EXPECT_EQ(reports.CountAsserts(u"m_IsStartedUp"), 1);
    constants.StartUp();
    EXPECT_EQ(constants.pingTime, 1.5f);
    EXPECT_EQ(constants.maxAiCannons, 7);
    EXPECT_NE(constants.checkSum, 0);
    // While started its sections and names are what their readers get.
    EXPECT_EQ(&GetDamageData(), &constants.damageData);
    // Addresses are compared, not values: the free accessors hand out the started object's own
    // members, so what they return must not be kept beyond its life.
    EXPECT_EQ(&GetGameplayConstants(), &constants.ships);
    EXPECT_TRUE(GetMiscEntityDefNames().weaponDefName == constants.miscEntityDefNames.names[0]);
    // A second start is reported and has to be paired with just one ShutDown.
    constants.StartUp();
    EXPECT_EQ(reports.CountAsserts(u"!m_IsStartedUp"), 1);
    constants.ShutDown();
    // After the shut-down the names no longer come from this object, and the weapon name is
    // invalid again.
    EXPECT_FALSE(GetMiscEntityDefNames().weaponDefName.IsValid());
}

// Follows the values from the file through StartUp and the game's options into the player system,
// and then into a ship's speed.
TEST(GameplayConstants, AStartedGameTakesItsEconomyOptionsAndSpeedScalarsFromTheTables) {
    Testing::HeadlessGame headless;
    headless.WriteDataFile("GameInfo/Gameplay.constants",
                           Testing::TextRecordFile("GameplayConstants\n" + TopLevel(true) + Tables() + Lesserholds(), 193));
    ReportRecorder reports;
    ASSERT_NE(g_GameplayConstants, nullptr);
    // Must come before the simulation starts, because that is when the options are turned into the
    // economy values checked below.
    g_GameplayConstants->StartUp();
    Game game;
    game.CreateGame();
    GalaxySetup setup;
    // Options that differ from Normal are chosen on purpose, so that a table read with the default
    // index gives a wrong number.
    setup.gameOptions.fleetSupplyScalar = FleetSupplyScalar::Large;
    setup.gameOptions.incomeSpeed = IncomeSpeed::Faster;
    setup.gameOptions.shipPhysicsSpeed = ShipPhysicsSpeed::Fast;
    setup.gameOptions.areTeamsLocked = true;
    ASSERT_TRUE(game.StartSimulation(7, setup));
    const PlayerEconomyOptions& economy = game.GetPlayerSystem()->economyOptions;
    // Large is the third supply entry, 2 + 1 = 3, and Faster the fourth income entry, 3 * 10 = 30.
    EXPECT_EQ(economy.fleetSupplyScalar, 3.0f);
    EXPECT_EQ(economy.incomeRateGameSpeedScalar, 30.0f);
    EXPECT_EQ(economy.timeForPeaceTreatyCooldown, 120.0f);
    // Copies of the sections' values: the salvage share, the research speed, the pirates' bonus.
    EXPECT_EQ(economy.defaultSalvageRefundPercent, 0.5f);
    // The research speed was left at Normal, entry 1, which holds 1 * 2 = 2.
    EXPECT_EQ(economy.researchRateGameSpeedScalar, 2.0f);
    EXPECT_EQ(economy.pirateBountyBonusScalar, 2.0f);
    EXPECT_EQ(economy.raceRelationsIncrement, 0.5f);
    EXPECT_EQ(economy.factionRelationsIncrement, 0.5f);
    EXPECT_TRUE(economy.areTeamsLocked);
    // The ship-physics scalars of the owner's galaxy: a scalar of 2 triples the top speed.
    IShipPhysicsDefinition definition;
    // Fast is entry 2 of the physics table and holds 2. The scalar is added to one, so the top
    // speed becomes 10 * (1 + 2) = 30.
    definition.maxSpeedLinear = 10.0f;
    // A minimal ship: an entity with the physics part, plus the one override needed to create it.
    class Ship : public Entity, public IShipPhysics {
    public:
        explicit Ship(const IShipPhysicsDefinition* d) : IShipPhysics(this, d) {}
        float GetArrivalDistance() const override { return 0.0f; }
    } ship(&definition);
    // The scalars are looked up through the owner's galaxy, so the ship needs one before its speed
    // is read.
    ship.SetGalaxy(&game.GetGalaxy());
    EXPECT_FLOAT_EQ(ship.GetState().GetMaxSpeedLinear(), 30.0f);
    // The game is released while the constants it took its values from are still started; the
    // constants are shut down after it.
    game.ReleaseGame(false);
    g_GameplayConstants->ShutDown();
    // The source is shared by all ships and outlives the test, so it is cleared for the tests that
    // follow.
    IShipPhysics::SetSpeedScalarSource(nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}

// Replaces the first occurrence of from at or after the nth (0-based) occurrence.
void ReplaceNth(std::string& text, const std::string& from, const std::string& to, int n = 0) {
    size_t at = text.find(from);
    // The search goes on one character after the last match and stops at the first miss. With n =
    // 1, the second match is the one replaced.
    for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find(from, at + 1);
    // ASSERT returns from this helper alone, which is why it has no return value; the calling test
    // is marked as failed but runs on. It also keeps npos away from the replace, which would
    // throw.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(GameplayConstants, AStartedGameServesThePlanetRulesFromTheirSections) {
    Testing::HeadlessGame headless;
    std::string body = "GameplayConstants\n" + TopLevel(true) + Tables() + Lesserholds();
    // Sections are written with six decimals, so the search text needs them too. The leading tab
    // makes the key match from its beginning and not as the tail of a longer key.
    ReplaceNth(body, "\tstartingPopulationPercOfMax 0.000000", "\tstartingPopulationPercOfMax 0.25");
    ReplaceNth(body, "\tbaseTaxRatePerPopulation 0.000000", "\tbaseTaxRatePerPopulation 0.5");
    ReplaceNth(body, "\tallegiancePassiveGainRate 0.000000", "\tallegiancePassiveGainRate 1.5");
    // The eleventh "allegiance" line in the body, which is entry 10 of the list of eleven checked
    // below.
    ReplaceNth(body, "\tallegiance 0.000000", "\tallegiance 0.125", 10);
    ReplaceNth(body, "\tcultureDecayRate 0.000000", "\tcultureDecayRate 3");
    ReplaceNth(body, "\tplanetRadiusMultiplier 0.000000", "\tplanetRadiusMultiplier 6");
    ReplaceNth(body, "\tplanetIncomeScalar 0.000000", "\tplanetIncomeScalar 0.75");
    ReplaceNth(body, "\tplanetCultureRepelAdditiveBonus 0.000000", "\tplanetCultureRepelAdditiveBonus 4");
    ReplaceNth(body, "\tplanetaryEnvoyBonusMax 0.000000", "\tplanetaryEnvoyBonusMax 9");
    // The normal build speed (the second table entry) builds modules at an adjustment of 0.5.
    ReplaceNth(body, "moduleBuildRateGameSpeedScalar 0\n", "moduleBuildRateGameSpeedScalar 0.5\n", 1);
    headless.WriteDataFile("GameInfo/Gameplay.constants", Testing::TextRecordFile(body, 193));
    ReportRecorder reports;
    // The address of the defaults is remembered before the start, so the end of the test can show
    // that they are served again.
    const PlanetRuleConstants* before = &GetPlanetRuleConstants();
    ASSERT_NE(g_GameplayConstants, nullptr);
    g_GameplayConstants->StartUp();
    const PlanetRuleConstants& rules = GetPlanetRuleConstants();
    EXPECT_EQ(&rules, &g_GameplayConstants->planetRules);
    EXPECT_EQ(rules.startingPopulationPercOfMax, 0.25f);
    EXPECT_EQ(rules.baseTaxRatePerPopulation, 0.5f);
    EXPECT_EQ(rules.allegiancePassiveGainRate, 1.5f);
    // Checked first with ASSERT, because index 10 exists only if the list has eleven entries.
    ASSERT_EQ(rules.baseAllegianceAtDistance.size(), 11u);
    EXPECT_EQ(rules.baseAllegianceAtDistance[10], 0.125f);
    EXPECT_EQ(rules.cultureDecayRate, 3.0f);
    EXPECT_EQ(rules.planetRadiusMultiplier, 6.0f);
    EXPECT_EQ(rules.planetIncomeScalar, 0.75f);
    EXPECT_EQ(rules.planetCultureRepelAdditiveBonus, 4.0f);
    EXPECT_EQ(rules.planetaryEnvoyBonusMax, 9.0f);
    // These three come from the top-level values of the file and not from a section.
    EXPECT_EQ(rules.cannonsPerGravityWellRatio, 2);
    EXPECT_EQ(rules.cannonGravityWellRatioDenominator, 3);
    EXPECT_EQ(rules.maxAiCannons, 7);
    // This rate depends on the build speed of a game, so reading the file alone cannot set it.
    EXPECT_EQ(rules.moduleBuildRateGameSpeedScalar, 0.0f) << "no game has started yet";

    Game game;
    game.CreateGame();
    ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
    // A default setup plays at Normal, so starting the game fills in the 0.5 written into the
    // second table entry.
    EXPECT_EQ(GetPlanetRuleConstants().moduleBuildRateGameSpeedScalar, 0.5f);
    game.ReleaseGame(false);
    g_GameplayConstants->ShutDown();
    EXPECT_EQ(&GetPlanetRuleConstants(), before) << "the defaults again after the shut-down";
    IShipPhysics::SetSpeedScalarSource(nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameplayConstants, AStartedGameServesTheStarBaseScalarsFromTheirSectionAndTheBuildSpeed) {
    Testing::HeadlessGame headless;
    std::string body = "GameplayConstants\n" + TopLevel(true) + Tables() + Lesserholds();
    // The starbase scalars are written as -1 by default. They get three different numbers here, so
    // a mix-up between friendly, neutral and enemy is visible.
    ReplaceNth(body, "\tfriendlyOrbitBodyBuildTimeScalar -1.000000", "\tfriendlyOrbitBodyBuildTimeScalar 2");
    ReplaceNth(body, "\tneutralOrbitBodyBuildTimeScalar -1.000000", "\tneutralOrbitBodyBuildTimeScalar 3");
    ReplaceNth(body, "\tenemyOrbitBodyBuildTimeScalar -1.000000", "\tenemyOrbitBodyBuildTimeScalar 4");
    // Normal (the second table entry) 0.5, Fast (the third; the first left after the edit) -1.
    ReplaceNth(body, "moduleBuildRateGameSpeedScalar 0\n", "moduleBuildRateGameSpeedScalar 0.5\n", 1);
    // The first edit took Normal out of the matches. What still reads 0 is Slow, Fast and Faster,
    // so n = 1 now lands on Fast.
    ReplaceNth(body, "moduleBuildRateGameSpeedScalar 0\n", "moduleBuildRateGameSpeedScalar -1\n", 1);
    headless.WriteDataFile("GameInfo/Gameplay.constants", Testing::TextRecordFile(body, 193));
    ReportRecorder reports;
    // Clears whatever source is set at this point, so that the check without a source does not
    // depend on the tests run before.
    IStarBase::SetBuildConstantsSource(nullptr);
    // An unowned starbase outside any well builds at the neutral scalar.
    class Base : public Entity, public IStarBase {
    public:
        Base() : IStarBase(this, nullptr) {}
    } base;
    EXPECT_EQ(base.GetBuildTimeScalar(), 1.0f) << "no source: every scalar is 1";
    ASSERT_NE(g_GameplayConstants, nullptr);
    g_GameplayConstants->StartUp();

    Game game;
    game.CreateGame();
    GalaxySetup setup;
    setup.gameOptions.buildSpeed = BuildSpeed::Fast;
    ASSERT_TRUE(game.StartSimulation(7, setup));
    // With a galaxy set, the build speed is taken from that galaxy's own game.
    base.SetGalaxy(&game.GetGalaxy());
    const IStarBase::BuildConstants served = IStarBase::GetBuildConstants(&base);
    EXPECT_EQ(served.friendlyOrbitBodyBuildTimeScalar, 2.0f);
    EXPECT_EQ(served.neutralOrbitBodyBuildTimeScalar, 3.0f);
    EXPECT_EQ(served.enemyOrbitBodyBuildTimeScalar, 4.0f);
    // The fast build speed (the third table entry) of the starbase's game.
    EXPECT_EQ(served.moduleBuildRateGameSpeedScalar, -1.0f);
    // 3 is the neutral scalar; a 2 or a 4 would mean that the unowned starbase had been treated as
    // friendly or enemy.
    EXPECT_EQ(base.GetBuildTimeScalar(), 3.0f);
    // Without a galaxy the starbase takes the build speed served to the planets.
    base.SetGalaxy(nullptr);
    // The same number by another path: the running game also passed its Fast rate to the planet
    // rules, and the starbase falls back on those.
    EXPECT_EQ(IStarBase::GetBuildConstants(&base).moduleBuildRateGameSpeedScalar, -1.0f);
    game.ReleaseGame(false);
    g_GameplayConstants->ShutDown();
    // The source is still in place at this point, so this shows that it serves the defaults itself
    // once the constants are shut down.
    EXPECT_EQ(IStarBase::GetBuildConstants(&base).neutralOrbitBodyBuildTimeScalar, 1.0f)
        << "the defaults again once the constants are shut down";
    // Both sources are static and would otherwise carry over into the next test.
    IShipPhysics::SetSpeedScalarSource(nullptr);
    IStarBase::SetBuildConstantsSource(nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
