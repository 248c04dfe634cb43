// The sections of the gameplay constants: a whole file written with a value in every section
// reads back equal through text and binary; the version rules of the outlaw and name sections;
// the consistency checks, bounded lists and fixed tables; the built-in counter table.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/player/name_registries.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Builds a spawn list with one required ship type, one or two of it, and a maximum of twice the
// minimum: 100 points give the range 100 to 200, and 0 gives 0 to 0.
SpawnShipsWithInternalFleetPoints Ships(const Char* name, float minPoints) {
    SpawnShipsWithInternalFleetPoints ships;
    ships.minFleetPoints = minPoints;
    ships.maxFleetPoints = minPoints * 2.0f;
    SpawnShipsRequiredEntity required;
    required.type.SetName(name);
    required.minCount = 1;
    required.maxCount = 2;
    ships.requiredShips.Add(required);
    return ships;
}

// A value other than the default in every section, lists with entries.
void Fill(GameplayConstantsSystem& c) {
    // The text form prints floats with six decimals, as in "3.000000", so values added here should
    // survive that: 0.125 and 0.02 do. A new section needs a line here too, or the round trip
    // would see just its defaults.
    c.pingTime = 2.5f;
    c.ships.economyData.bountyThresholdMax = 400.0f;
    c.ships.economyData.buildCountLargePerButtonPress = 5;
    // The last of the eleven slots, so a loop that stops one short would lose it.
    c.planetData.planetBaseAllegianceAtDistance[10] = 0.125f;
    c.planetData.stripTime = 12.0f;
    c.ships.capitalShipData.levels[9].upgradePriceForNextLevel = 900.0f;
    c.ships.titanData.additionalBuildTimeModifierPerLevel = 0.25f;
    c.cultureData.cultureDecayRate = 0.75f;
    c.effectData.rallyPointEffect = ParticleSimulationDefinitionRef(u"Rally");
    c.orbitBodyData.MaxInterPlanetGravityDistance = 9000.0f;
    c.starBaseData.enemyOrbitBodyBuildTimeScalar = 1.5f;
    c.damageData.criticalHitEffectNames.push_back(ParticleSimulationDefinitionRef(u"Crit"));
    // The last of the eight tiers, again to catch a loop that ends too early.
    c.researchData.tierLabCount[7] = 8;
    GameplayConstantsSystem::ResearchData::MutinanceInfo wave;
    wave.arrivalDelayTime = 30.0f;
    wave.spawnShips = Ships(u"FrigateRebel", 100.0f);
    c.researchData.mutinanceInfo.Add(wave);
    c.researchData.pirateMercenariesInfo.maxTimeBetweenAttacks = 600.0f;
    c.visibilityDistanceData.m_planetRadiusMultiplier = 4.0f;
    c.physicsData.shipLinearDecelerationWhileSafeScalar = -1.0f;
    c.pirateRaidDef.raidCost[4] = 5000;
    c.pirateRaidDef.pirateRaidComposition[2] = Ships(u"FrigatePirate", 0.0f);
    c.pirateRaidDef.fleetStrengthLevel[0] = 3.0f;
    c.buildSpeedData[3].moduleBuildRateGameSpeedScalar = 1.0f;
    c.marketDef.netChangeForBoom = 0.3f;
    c.playerAISharedDef.tables[PlayerAIStyle::Economic].weights[PlayerAISpendingType::BuildMines] = 7;
    c.playerTradeNetworkDef.incomeRateBonusPerLongestNodeDistanceNode = 0.02f;
    c.aiData.aiRetreatThreshold = 0.5f;
    c.victoryData.occupationVictoryPlanetName = u"Home";
    c.victoryData.occupationVictoryStarType.SetName(u"StarOccupation");
    c.driftmarchData.npcIconOffsets[NPCIconType::PlanetIcon].yOffset = -4;
    // Random is not the default; an untouched section writes "MatchPlayerRace".
    c.driftmarchData.outlawSpawnShipsType = DriftmarchData::OutlawSpawnShipsType::Random;
    DriftmarchData::OutlawSpawnShipsOption option;
    option.raceEntityName.SetName(u"PlayerTechLoyalist");
    option.spawnShips = Ships(u"FrigateOutlaw", 50.0f);
    c.driftmarchData.outlawSpawnShipsOptions.push_back(option);
    c.driftmarchData.pirateRaidRaidTimeScalar = 0.5f;
    c.lesserholdsData.colonizePlanetBlackList.push_back(EntityDefName(u"PlanetAsteroid"));
    c.lesserholdsData.spawnTimeVariance = 60.0f;
    LesserholdsData::MinorFactionPlayerDef faction;
    faction.name = u"Traders";
    faction.planetAbilities.abilities[4].SetName(u"AbilityTrade");
    c.lesserholdsData.minorFactionPlayerDefs.push_back(faction);
    c.miscEntityDefNames.SetDefaults();
    // Must come after SetDefaults, which would otherwise put the default name back into slot 11.
    c.miscEntityDefNames.names[11].SetName(u"MissionRaidPirate");
}

TEST(GameplayConstantsSections, AWrittenFileWithEverySectionReadsBackEqualAsTextAndBinary) {
    ReportRecorder reports;
    GameplayConstantsSystem constants;
    Fill(constants);
    EXPECT_TRUE(Testing::RecordRoundTrips(constants));
    // Single values are looked up in a fresh object as well, so the test does not rest on the
    // round-trip helper alone.
    GameplayConstantsSystem read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, Testing::TextOf(constants)));
    EXPECT_EQ(read.ships.economyData.buildCountLargePerButtonPress, 5);
    EXPECT_EQ(read.planetData.planetBaseAllegianceAtDistance[10], 0.125f);
    EXPECT_EQ(read.researchData.mutinanceInfo.Size(), 1);
    EXPECT_EQ(read.researchData.mutinanceInfo[0].spawnShips.requiredShips.Size(), 1);
    EXPECT_EQ(read.pirateRaidDef.raidCost[4], 5000);
    EXPECT_EQ(read.playerAISharedDef.tables[PlayerAIStyle::Economic].weights[PlayerAISpendingType::BuildMines], 7);
    EXPECT_EQ(read.driftmarchData.outlawSpawnShipsType, DriftmarchData::OutlawSpawnShipsType::Random);
    // ASSERT, because the next check indexes element 0 and must not run on an empty list.
    ASSERT_EQ(read.driftmarchData.outlawSpawnShipsOptions.size(), 1u);
    EXPECT_EQ(std::u16string(read.driftmarchData.outlawSpawnShipsOptions[0].raceEntityName.GetName()),
              u"PlayerTechLoyalist");
    ASSERT_EQ(read.lesserholdsData.minorFactionPlayerDefs.size(), 1u);
    EXPECT_EQ(std::u16string(read.lesserholdsData.minorFactionPlayerDefs[0].planetAbilities.abilities[4].GetName()),
              u"AbilityTrade");
    EXPECT_EQ(std::u16string(read.miscEntityDefNames.names[11].GetName()), u"MissionRaidPirate");

    // Keys the readers rely on, in their order.
    const std::string text = Testing::TextOf(constants);
    // The count is written from the fixed table size, although just one slot was changed.
    EXPECT_NE(text.find("\tplanetBaseAllegianceAtDistanceCount 11\n"), std::string::npos);
    // Keys with a dash carry the index from zero, so slot 7 is "-7". Other tables use a colon and
    // a label, as slot 0 does with ":Weak" below.
    EXPECT_NE(text.find("\ttierLabCount-7 8\n"), std::string::npos);
    EXPECT_NE(text.find("\tfleetStrengthLevel:Weak 3.000000\n"), std::string::npos);
    // Offsets are signed whole numbers one level deeper than their key, and xOffset is written
    // even though it was left at 0.
    EXPECT_NE(text.find("\tnpcIconOffset:PlanetIcon\n\t\txOffset 0\n\t\tyOffset -4\n"), std::string::npos);
    EXPECT_NE(text.find("\toutlawSpawnShipsType \"Random\"\n"), std::string::npos);
    // The counter section writes its header and nothing under it, so aiData follows on the very
    // next line.
    EXPECT_NE(text.find("targetTypeCounterData\naiData\n"), std::string::npos);
    // No table is written for the Random style.
    EXPECT_EQ(text.find("table-Random"), std::string::npos);
    EXPECT_LT(text.find("table-Aggressive"), text.find("table-Economic"));
    EXPECT_LT(text.find("\t\tBuildShip"), text.find("\t\tBuildMines"));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameplayConstantsSections, TheVersionDecidesTheOutlawFormAndTheEntityNames) {
    GameplayConstantsSystem source;
    Fill(source);
    // This text comes from the filled constants, so its names section holds "MissionRaidPirate" in
    // slot 11. The block below reads it under an older version number.
    const std::string current = Testing::TextOf(source);
    // Version 193 with a names section: the 22 defaults all the same.
    {
        ReportRecorder reports;
        GameplayConstantsSystem constants;
        ASSERT_TRUE(Testing::ReadRecordFromText(constants, current, 193));
        // The file's name for slot 11 must have given way to the built-in one. An index of -1
        // shows that reading sets names without giving them an index.
        for (int i = 0; i < GameplayConstantsSystem::MiscEntityDefNames::kCount; ++i) {
            EXPECT_EQ(std::u16string(constants.miscEntityDefNames.names[i].GetName()),
                      std::u16string(GameplayConstantsSystem::MiscEntityDefNames::kDefaults[i]));
            EXPECT_EQ(constants.miscEntityDefNames.names[i].GetIndex(), -1);
        }
        // The older version number leaves this section alone: the 60 set by Fill still arrives.
        EXPECT_EQ(constants.lesserholdsData.spawnTimeVariance, 60.0f);
    }

    // The old outlaw form: one "PlayerTechRebel" option chosen at random; the militia values
    // change nothing; a reload adds a second option.
    DriftmarchData outlaws;
    // The old form has one spawnShips block directly in the section, with no type, no option list
    // and no icon offsets. The values that are checked differ from 0 and from each other: 20
    // points, capacity 3 and scalar 9.
    const std::string old =
        "militiaMainViewXOffsetScalar 1\nmilitiaMainViewYOffsetScalar 1\nmilitiaMainViewIconSizeScalar 1\n"
        "militiaMainViewIconXOffsetScalar 1\nmilitiaMainViewIconYOffsetScalar 1\nmilitiaHUDIconSizeScalar 1\n"
        "militiaHUDIconXOffsetScalar 1\nmilitiaHUDIconYOffsetScalar 1\nspawnShips\n\tminFleetPoints 10\n"
        "\tmaxFleetPoints 20\n\trequiredShipCount 0\n\trandomShipCount 0\nbaseFleetCapacity 3\n"
        "maxFleetSupplyPerPlanetPopulation 0\nfleetSupplyMin 0\nfleetSupplyMax 0\nfleetSupplyScalarAtMinFleetSupply 0\n"
        "fleetSupplyScalarAtMaxFleetSupply 0\ntimeBetweenSpawnShipsAtMinFleetSupply 0\n"
        "timeBetweenSpawnShipsAtMaxFleetSupply 0\ntimeBetweenSpawnShipsVariancePercent 0\n"
        "planetsAtMinFleetSupplyScalar 0\nplanetsAtMaxFleetSupplyScalar 0\nminPlanetsFleetSupplyScalar 0\n"
        "maxPlanetsFleetSupplyScalar 0\npirateBountyBonusScalar 0\npirateRaidRaidTimeScalar 9\n";
    ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(outlaws, old, 192));
    EXPECT_EQ(outlaws.outlawSpawnShipsType, DriftmarchData::OutlawSpawnShipsType::Random);
    ASSERT_EQ(outlaws.outlawSpawnShipsOptions.size(), 1u);
    EXPECT_EQ(std::u16string(outlaws.outlawSpawnShipsOptions[0].raceEntityName.GetName()), u"PlayerTechRebel");
    EXPECT_EQ(outlaws.outlawSpawnShipsOptions[0].spawnShips.maxFleetPoints, 20.0f);
    // The old form has no icon offsets, and the militia offsets of 1 must not find their way into
    // them.
    EXPECT_EQ(outlaws.npcIconOffsets[0].xOffset, 0);
    EXPECT_EQ(outlaws.baseFleetCapacity, 3.0f);
    EXPECT_EQ(outlaws.pirateRaidRaidTimeScalar, 9.0f);
    // Reads into the same object again on purpose. The old form appends its option without
    // emptying the list, so one option becomes two; code that reloads such a section has to expect
    // that.
    ASSERT_TRUE(Testing::ReadRecordFromText(outlaws, old, 192));
    EXPECT_EQ(outlaws.outlawSpawnShipsOptions.size(), 2u);
    // Written in the current form, which reads back with the same options.
    const std::string written = Testing::TextOf(outlaws);
    EXPECT_EQ(written.find("militia"), std::string::npos);
    // A fresh object, so the two options can only come from the written text and not from the
    // earlier reads.
    DriftmarchData again;
    ASSERT_TRUE(Testing::ReadRecordFromText(again, written));
    EXPECT_EQ(again.outlawSpawnShipsOptions.size(), 2u);
    EXPECT_TRUE(Testing::RecordRoundTrips(again));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameplayConstantsSections, AnUnknownOrUnwritableSpawnTypeIsReported) {
    DriftmarchData outlaws;
    // A default section serves as a valid file in which a single value is then spoiled.
    std::string text = Testing::TextOf(outlaws);
    const std::string from = "outlawSpawnShipsType \"MatchPlayerRace\"";
    // ASSERT, because replace throws when it is given the position npos.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "outlawSpawnShipsType \"Sometimes\"");
    {
        ReportRecorder reports;
        DriftmarchData read;
        Testing::ReadRecordFromText(read, text);
        // An unknown name does not keep the default: the field becomes -1, and the error quotes
        // the word that was found.
        EXPECT_EQ(read.outlawSpawnShipsType, -1);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0], u"Failed to convert 'Sometimes' to a DriftmarchData::OutlawSpawnShipsType::enum value.\n");
    }
    ReportRecorder reports;
    // 5 is outside the table. Writing has to look up its name, and that lookup raises the assert.
    outlaws.outlawSpawnShipsType = 5;
    Testing::TextOf(outlaws);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(GameplayConstantsSections, VisibilityChecksReportAndKeepTheValues) {
    VisibilityDistanceData data;
    // 2 is below 3, so the rule that the planet multiplier is at least the icon multiplier is
    // broken. Equal values would satisfy it.
    data.m_planetRadiusMultiplier = 2.0f;
    data.m_mainViewIconChildrenPlanetRadiusMultiplier = 3.0f;
    const std::string text = Testing::TextOf(data);
    ReportRecorder reports;
    VisibilityDistanceData read;
    // The read still succeeds. The check just reports, and the two values are neither clamped nor
    // swapped.
    ASSERT_TRUE(Testing::ReadRecordFromText(read, text));
    EXPECT_EQ(reports.Asserts(),
              std::vector<std::u16string>{u"m_planetRadiusMultiplier >= m_mainViewIconChildrenPlanetRadiusMultiplier"});
    EXPECT_EQ(read.m_planetRadiusMultiplier, 2.0f);
    EXPECT_EQ(read.m_mainViewIconChildrenPlanetRadiusMultiplier, 3.0f);
    // The writer makes no checks.
    reports.Clear();
    Testing::TextOf(read);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GameplayConstantsSections, BoundedListsKeepWhatFitsAndStayInStep) {
    // The critical-hit sounds: five listed, three kept, the next key read right.
    {
        DamageData data;
        for (int i = 0; i < 5; ++i) data.criticalHitEffectSoundIDs.push_back(SoundID(u"Hit"));
        data.persistentHullDamageEffects.resize(2);
        // Serves as a marker: it arrives as 0.5 only if the reader also consumed the two surplus
        // sounds.
        data.InCombatHullRegenerationPenalty = 0.5f;
        ReportRecorder reports;
        DamageData read;
        // The lists hold five sounds and two hull effects. The sounds are cut to three with one
        // error, while the two effects fit and pass without a report.
        ASSERT_TRUE(Testing::ReadRecordFromText(read, Testing::TextOf(data)));
        EXPECT_EQ(read.criticalHitEffectSoundIDs.size(), 3u);
        EXPECT_EQ(read.persistentHullDamageEffects.size(), 2u);
        EXPECT_EQ(read.InCombatHullRegenerationPenalty, 0.5f);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0],
                  u"NumCriticalHitEffectSoundIDs exceeds the maximum allowed. 5 requested but only 3 allowed. If a larger "
                  u"number is needed bug a programmer!\n");
    }
    // The attack waves: four listed, three kept, the mercenaries read after them; reading
    // twice still three.
    {
        // Put together by hand, because a ResearchData keeps three waves at most and so could not
        // write four. The keys follow the reader's order: tier counts, waves, then mercenaries.
        std::string text;
        for (int i = 0; i < 8; ++i) text += "tierLabCount-" + std::to_string(i) + " 1\n";
        text += "mutinanceInfoCount 4\n";
        // Tabs mark the nesting: one for the fields of a wave, two for those of its spawnShips.
        const std::string wave =
            "\tminTimeBetweenAttacks 1\n\tmaxTimeBetweenAttacks 2\n\tarrivalDelayTime 3\n\tspawnShips\n"
            "\t\tminFleetPoints 0\n\t\tmaxFleetPoints 0\n\t\trequiredShipCount 0\n\t\trandomShipCount 0\n";
        for (int i = 0; i < 4; ++i) text += "mutinanceInfo\n" + wave;
        // 42 appears nowhere else. Had the fourth wave been left unread, the mercenaries would not
        // get it.
        text += "pirateMercenariesInfo\n\tminTimeBetweenAttacks 42\n\tmaxTimeBetweenAttacks 0\n\tarrivalDelayTime 0\n"
                "\tspawnShips\n\t\tminFleetPoints 0\n\t\tmaxFleetPoints 0\n\t\trequiredShipCount 0\n\t\trandomShipCount 0\n";
        ReportRecorder reports;
        ResearchData research;
        ASSERT_TRUE(Testing::ReadRecordFromText(research, text));
        // The same object again: the waves must not pile up over a reload, in contrast to the
        // options of the old outlaw form.
        ASSERT_TRUE(Testing::ReadRecordFromText(research, text));
        EXPECT_EQ(research.mutinanceInfo.Size(), 3);
        EXPECT_EQ(research.pirateMercenariesInfo.minTimeBetweenAttacks, 42.0f);
        // One error for each of the two reads, each time four waves met the limit of three.
        EXPECT_EQ(reports.Errors().size(), 2u);
    }
    // The allegiance table: twelve listed, eleven kept, the surplus dropped, the next key in
    // step; a written section always says 11.
    {
        PlanetData planet;
        // Each slot holds its own index, so a value that lands in the wrong slot shows at once.
        for (int i = 0; i < 11; ++i) planet.planetBaseAllegianceAtDistance[i] = static_cast<float>(i);
        planet.planetCultureTakeOverPercWarning = 0.9f;
        std::string text = Testing::TextOf(planet);
        const std::string count = "planetBaseAllegianceAtDistanceCount 11\n";
        ASSERT_NE(text.find(count), std::string::npos);
        text.replace(text.find(count), count.size(), "planetBaseAllegianceAtDistanceCount 12\n");
        const std::string last = "allegiance 10.000000\n";
        // Adds the twelfth entry that the changed count now promises, right after the last real
        // one. The value 99 differs from 10, so an overwritten last slot would be noticed.
        text.insert(text.find(last) + last.size(), "allegiance 99.000000\n");
        ReportRecorder reports;
        PlanetData read;
        ASSERT_TRUE(Testing::ReadRecordFromText(read, text));
        // A wrong count gives one assert, not a failed read.
        EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
        EXPECT_EQ(read.planetBaseAllegianceAtDistance[10], 10.0f);
        EXPECT_EQ(read.planetCultureTakeOverPercWarning, 0.9f);
        EXPECT_NE(Testing::TextOf(read).find(count), std::string::npos);
    }
    // Black-list count 0: empty, the next value read.
    {
        LesserholdsData factions;
        factions.colonizablePlanetsWithLesserholdsPercent = 0.3f;
        LesserholdsData read;
        // An entry from before the read, so an empty list afterwards proves that the reader
        // cleared it.
        read.colonizePlanetBlackList.push_back(EntityDefName(u"Old"));
        ASSERT_TRUE(Testing::ReadRecordFromText(read, Testing::TextOf(factions)));
        EXPECT_TRUE(read.colonizePlanetBlackList.empty());
        EXPECT_EQ(read.colonizablePlanetsWithLesserholdsPercent, 0.3f);
    }
}

// The game reads a negative count of these lists as an empty list and goes on with the next
// key: nothing reported, nothing after the list lost.
std::string WithCount(std::string text, const std::string& key, int count) {
    // The newline belongs to the search text, so a value such as "0.5" does not match. The key
    // must stand in the text with count 0, which means the source object's list has to be empty.
    const std::string line = key + " 0\n";
    const size_t at = text.find(line);
    // EXPECT and not ASSERT, since gtest's fatal checks work only in functions that return void.
    // The guard below keeps replace from throwing on npos, and the text then goes back unchanged.
    EXPECT_NE(at, std::string::npos) << key;
    if (at != std::string::npos) text.replace(at, line.size(), key + " " + std::to_string(count) + "\n");
    return text;
}

TEST(GameplayConstantsSections, ANegativeCountIsAnEmptyListAndTheKeysAfterItAreRead) {
    // One recorder spans all four blocks, so a report from any of them fails the check at the end.
    ReportRecorder reports;
    {
        DamageData source;
        source.InCombatHullRegenerationPenalty = 0.5f;
        source.enemyDPSInOrbitBodyISquadOwnerBuildRateScalar = 2.0f;
        std::string text = Testing::TextOf(source);
        // Three different negative numbers, so that -1 is not the one value treated as empty.
        text = WithCount(text, "NumCriticalHitEffectNames", -2);
        text = WithCount(text, "NumCriticalHitEffectSoundIDs", -1);
        text = WithCount(text, "NumPersistentHullDamageEffects", -7);
        DamageData read;
        // The lists start filled. A reader that merely skipped its loop for a negative count would
        // leave these old entries in place.
        read.criticalHitEffectNames.push_back(ParticleSimulationDefinitionRef(u"Old"));
        read.criticalHitEffectSoundIDs.push_back(SoundID(u"Old"));
        read.persistentHullDamageEffects.resize(1);
        ASSERT_TRUE(Testing::ReadRecordFromText(read, text));
        EXPECT_TRUE(read.criticalHitEffectNames.empty());
        EXPECT_TRUE(read.criticalHitEffectSoundIDs.empty());
        EXPECT_TRUE(read.persistentHullDamageEffects.empty());
        // Both values are read after the negative counts, so they arrive only if no count used up
        // or skipped a key.
        EXPECT_EQ(read.InCombatHullRegenerationPenalty, 0.5f);
        EXPECT_EQ(read.enemyDPSInOrbitBodyISquadOwnerBuildRateScalar, 2.0f);
    }
    {
        ResearchData source;
        source.pirateMercenariesInfo.minTimeBetweenAttacks = 42.0f;
        ResearchData read;
        read.mutinanceInfo.Add(ResearchData::MutinanceInfo());
        ASSERT_TRUE(Testing::ReadRecordFromText(read, WithCount(Testing::TextOf(source), "mutinanceInfoCount", -1)));
        EXPECT_EQ(read.mutinanceInfo.Size(), 0);
        EXPECT_EQ(read.pirateMercenariesInfo.minTimeBetweenAttacks, 42.0f);
    }
    {
        DriftmarchData source;
        source.pirateRaidRaidTimeScalar = 0.25f;
        DriftmarchData read;
        // In the current form the option list is replaced, so the option already there has to go.
        // Only the old form adds to it.
        read.outlawSpawnShipsOptions.resize(1);
        ASSERT_TRUE(Testing::ReadRecordFromText(
            read, WithCount(Testing::TextOf(source), "numOutlawSpawnShipsOptionsCount", -5)));
        EXPECT_TRUE(read.outlawSpawnShipsOptions.empty());
        EXPECT_EQ(read.pirateRaidRaidTimeScalar, 0.25f);
    }
    {
        LesserholdsData source;
        source.colonizablePlanetsWithLesserholdsPercent = 0.3f;
        source.spawnTimeVariance = 60.0f;
        std::string text = Testing::TextOf(source);
        text = WithCount(text, "colonizePlanetBlackListCount", -1);
        text = WithCount(text, "minorFactionPlayerDefCount", -4);
        LesserholdsData read;
        read.colonizePlanetBlackList.push_back(EntityDefName(u"Old"));
        read.minorFactionPlayerDefs.resize(1);
        ASSERT_TRUE(Testing::ReadRecordFromText(read, text));
        EXPECT_TRUE(read.colonizePlanetBlackList.empty());
        EXPECT_TRUE(read.minorFactionPlayerDefs.empty());
        EXPECT_EQ(read.colonizablePlanetsWithLesserholdsPercent, 0.3f);
        EXPECT_EQ(read.spawnTimeVariance, 60.0f);
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GameplayConstantsSections, AHostileCountFailsTheReadWithoutAllocating) {
    LesserholdsData factions;
    std::string text = Testing::TextOf(factions);
    const std::string count = "minorFactionPlayerDefCount 0";
    // 2000000000 still fits a signed 32-bit int, whose limit is 2147483647, so it does not turn
    // negative and pass as an empty list. Room for that many entries would take gigabytes before
    // the first one was read.
    text.replace(text.find(count), count.size(), "minorFactionPlayerDefCount 2000000000");
    ReportRecorder reports;
    LesserholdsData read;
    // Unlike a negative count or a list that is a little too long, this makes the whole read fail,
    // and the caller has to look at the result.
    EXPECT_FALSE(Testing::ReadRecordFromText(read, text));
    EXPECT_TRUE(read.minorFactionPlayerDefs.empty());
    EXPECT_FALSE(reports.Errors().empty());
}

TEST(GameplayConstantsSections, DefaultsStandWhereTheFileSaysNothing) {
    ReportRecorder reports;
    // Neither started nor read from a file, so the values below are those the constructors set.
    // Many are -1 and some are not, such as the build count of 0 and the victory time of 10000.
    GameplayConstantsSystem constants;
    const EconomyData& economy = constants.ships.economyData;
    EXPECT_EQ(economy.bountyPerExperiencePointMin, -1.0f);
    EXPECT_EQ(economy.bountyThresholdMax, -1.0f);
    EXPECT_EQ(economy.buildCountSmallPerButtonPress, 0);
    EXPECT_EQ(constants.victoryData.occupationVictoryTime, 10000.0f);
    EXPECT_EQ(constants.aiData.aiRetreatThreshold, 0.25f);
    EXPECT_EQ(constants.lesserholdsData.spawnTime, -1.0f);
    EXPECT_EQ(constants.orbitBodyData.MinStarToPlanetGravityDistance, -1.0f);
    EXPECT_EQ(constants.damageData.HullPointPercentageIncreasePerArmorPoint, -1.0f);
    // Accessors check that the constants are started.
    constants.GetEconomyData();
    constants.GetPirateRaidDef();
    EXPECT_EQ(reports.CountAsserts(u"m_IsStartedUp"), 2);
}

TEST(GameplayConstantsSections, TheCounterTableIsBuiltInAndTheFileNeverChangesIt) {
    TargetTypeCounterData data;
    // Copies the counters of one kind into a vector for comparison. It holds data by reference, so
    // the call after the read sees the table as it is then.
    auto roles = [&](int kind) {
        std::vector<int> out;
        for (int i = 0; i < data.counters[kind].Size(); ++i) out.push_back(data.counters[kind][i]);
        return out;
    };
    // Order and repeats belong to the table: kind 4 lists 5 twice and kind 14 lists 18 twice, so
    // it must not be handled as a set.
    EXPECT_EQ(roles(0), (std::vector<int>{2, 6, 1}));
    EXPECT_EQ(roles(4), (std::vector<int>{3, 5, 5}));
    EXPECT_EQ(roles(5), (std::vector<int>{3}));
    EXPECT_EQ(roles(10), (std::vector<int>{14}));
    EXPECT_EQ(roles(14), (std::vector<int>{18, 18, 1, 3}));
    // Kind 15 is a valid row that has no counters.
    EXPECT_TRUE(roles(15).empty());
    EXPECT_TRUE(Testing::TextOf(data).empty());
    // The reader asks for no keys, so an unknown line neither fails the read nor reaches the
    // table.
    ASSERT_TRUE(Testing::ReadRecordFromText(data, "weird 1\n"));
    EXPECT_EQ(roles(12), (std::vector<int>{4, 4, 5}));
}

TEST(GameplayConstantsSections, ShutDownEmptiesTheDamageLists) {
    ReportRecorder reports;
    GameplayConstantsSystem constants;
    constants.StartUp();
    // Filled after StartUp, so the entries are there when ShutDown runs and only ShutDown can have
    // removed them.
    constants.damageData.criticalHitEffectNames.push_back(ParticleSimulationDefinitionRef(u"Crit"));
    constants.damageData.persistentHullDamageEffects.resize(1);
    constants.ShutDown();
    EXPECT_TRUE(constants.damageData.criticalHitEffectNames.empty());
    EXPECT_TRUE(constants.damageData.persistentHullDamageEffects.empty());
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(GameplayConstantsSections, TheDiplomacySectionKeysItsTablesAndFeedsTheFactionNames) {
    ReportRecorder reports;
    PlayerDiplomacyAIDef def;
    // First slot, written with the key ":1", because the label here is the index plus one.
    def.diplomacyPointsForPactCount[0] = 1.5f;
    // Slot 8 is written as ":10": this table begins at two players, so the label is the index plus
    // two.
    def.diplomaticVictoryForPlayerCount[8] = 900.0f;
    def.adjacentTerritoryModifiers = {3.0f, 1.0f};
    def.questLevelInfos[QuestType::SendEnvoy].questDefNames.push_back(EntityDefName(u"QuestEnvoy"));
    def.militaryActionChanges[MilitaryActionType::KilledStarbase].EnemyKilled = -2.0f;
    const std::string text = Testing::TextOf(def);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the key.
    EXPECT_EQ(text.rfind("breakRelationshipThreshold:Trade ", 0), 0u);
    EXPECT_LT(text.find("diplomacyPointsForPactCount:1 1.500000\n"), text.find("diplomacyPointsForPactCount:12 "));
    EXPECT_LT(text.find("diplomaticVictoryForPlayerCount:2 "), text.find("diplomaticVictoryForPlayerCount:10 900.000000\n"));
    EXPECT_NE(text.find("aiDiplomaticPointBonusScalar:Impossible "), std::string::npos);
    // The action is a header line of its own with its values one tab deeper. AllyKilled was not
    // set and is still written as 0.
    EXPECT_NE(text.find("KilledStarbase\n\tAllyKilled 0.000000\n\tEnemyKilled -2.000000\n"), std::string::npos);
    EXPECT_NE(text.find("QuestTypeSendEnvoyLevelInfos\n\tQuestDefNameCount 1\n\tQuestDefName \"QuestEnvoy\"\n"),
              std::string::npos);
    EXPECT_TRUE(Testing::RecordRoundTrips(def));

    // Faction names join the registry once each; an empty name adds nothing.
    NameRegistry& factions = GetFactionNameRegistry();
    const int before = factions.Size();
    // Cuts off the written faction list, which closes the section, so that another one can take
    // its place.
    std::string withNames = text.substr(0, text.find("FactionCount"));
    // Four names are listed: A, an empty one, A again and B. A takes index before, the empty name
    // and the repeat add nothing, and B takes before + 1, so the registry grows by two. The count
    // still has to be 4, as it counts lines and not new names.
    withNames += "FactionCount 4\nFactionName \"DiplomacyTestFactionA\"\nFactionName \"\"\n"
                 "FactionName \"DiplomacyTestFactionA\"\nFactionName \"DiplomacyTestFactionB\"\n";
    PlayerDiplomacyAIDef read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, withNames));
    EXPECT_EQ(factions.Size(), before + 2);
    EXPECT_EQ(factions.Find(u"DiplomacyTestFactionB"), before + 1);
    EXPECT_EQ(read.adjacentTerritoryModifiers, (std::vector<float>{3.0f, 1.0f}));
    // Written back with the registry's names at that moment.
    EXPECT_NE(Testing::TextOf(read).find("FactionName \"DiplomacyTestFactionB\"\n"), std::string::npos);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
