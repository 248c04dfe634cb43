/*
 * Checks how planet module definitions are read from text, held in memory and written back. Most
 * tests take a sample file, sometimes with one passage replaced, load it through a temporary
 * folder into the definition class of its kind, then compare fields, recorded reports or the text
 * written again. A report recorder has to exist before the load whose reports it should catch. Key
 * order is tested on the sample text itself, and the values before any read on a definition that
 * is merely constructed.
 */
#include "game/entity/types/planets/planet_module_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

std::string Sample(const std::string& name) { return ReadWholeFile(SamplePath(name)); }

// Replaces the first occurrence only. If the passage is not in the text the test fails but goes on
// with the text unchanged, so a sample that was edited shows up here and not as a puzzling result
// later.
std::string Replaced(std::string text, const std::string& line, const std::string& by) {
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size(), by);
    return text;
}

// The position of a line that starts with the key, or npos.
size_t KeyAt(const std::string& text, const std::string& key) {
    // The first line has no line break before it, so it is compared on its own. The space after
    // the key is part of the match, so a key that is only the beginning of a longer key is not
    // taken for it.
    if (text.compare(0, key.size() + 1, key + " ") == 0) return 0;
    // The match starts at the line break, hence the + 1 below. A key indented by a tab is not
    // found, since the key must follow the line break directly.
    const size_t at = text.find("\n" + key + " ");
    return at == std::string::npos ? at : at + 1;
}

TEST(PlanetModuleDefs, SamplesOfAllSixKindsRoundTrip) {
    for (const char* name : {"PlanetModuleHangarDefense", "PlanetModuleShipFactory", "PlanetModuleStandard",
                             "PlanetModuleTradePort", "PlanetModuleRefinery", "PlanetModuleWeaponDefense"}) {
        // Names the sample in each failure message, as all six run through the same call.
        SCOPED_TRACE(name);
        ExpectSampleRoundTrips(name);
    }
}

TEST(PlanetModuleDefs, HangarDefenseSampleReadsItsParts) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetModuleOrbit_HangarDefenseDef>(folder, "PlanetModuleHangarDefense.entity",
                                                                    Sample("PlanetModuleHangarDefense"));
    ASSERT_NE(def, nullptr);
    // Reports about sounds that do not exist are let through, because the sample names sounds this
    // test does not provide; a report of another kind fails the test.
    EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"SoundData does not exists for: "));
    const IPlanetModuleDefinition& module = def->planetModule;
    EXPECT_EQ(module.planetUpgradeSlotType, PlanetUpgradeModuleSlotType::Tactical);
    EXPECT_EQ(module.planetModuleRoleType, PlanetModuleRoleType::HANGARDEFENSE);
    EXPECT_EQ(module.statCountType, PlayerEntityCountType::ModuleHangarDefense);
    EXPECT_EQ(module.prerequisites.entries.Size(), 1);
    EXPECT_EQ(module.hull.maxPoints, 1500.0f);
    EXPECT_EQ(module.shields.protection, 0.25f);
    EXPECT_EQ(module.resourceExtractionType, Resource::Invalid);
    EXPECT_EQ(module.spawnCount, 1);
    EXPECT_EQ(def->maxAntiMatter, 100.0f);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 3.0f);
    EXPECT_EQ(def->autoRotate.rotateFacingType, AutoRotateFacingType::AwayFromOrbitBody);
    // The sample's 30 degrees become about 0.5236 radians. The product is rounded, so the
    // comparison allows a small float error.
    EXPECT_FLOAT_EQ(def->autoRotate.angularSpeed, 30.0f * kDegreesToRadians);
    EXPECT_EQ(Str(def->autoRotate.rotateSoundName.CStr()), u"ModuleRotate");
    EXPECT_EQ(def->buildOverTime.baseBuildTime, 60.0f);
    EXPECT_EQ(Str(def->buildOverTime.buildEffectName.GetName()), u"ModuleBuildEffect");
    EXPECT_EQ(def->squadOwner.squadTypeEntityDefs[1], EntityDefName(u"SquadHangarBombers"));
    EXPECT_EQ(def->weaponOwner.weapons.size(), 1u);
    EXPECT_EQ(def->baseCommandPoints, 4);
    EXPECT_TRUE(def->attacker.usesFighterAttack);
}

TEST(PlanetModuleDefs, TradePortAndRefineryReadTheirCargoShips) {
    TempFolder folder;
    auto port = LoadDefinitionAs<PlanetModuleOrbit_TradePortDef>(folder, "PlanetModuleTradePort.entity",
                                                                 Sample("PlanetModuleTradePort"));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->tradePort.cargoShipControllerDef.cargoShipType, EntityDefName(u"CargoShipTrade"));
    EXPECT_EQ(port->tradePort.cargoShipControllerDef.maxCargoShipCount, 4);
    EXPECT_EQ(port->baseTradeIncomeRate, 1.75f);
    // The slot count is a float: a module can take one and a half slots.
    EXPECT_EQ(port->planetModule.planetUpgradeSlotCount, 1.5f);
    auto refinery = LoadDefinitionAs<PlanetModuleOrbit_RefineryDef>(folder, "PlanetModuleRefinery.entity",
                                                                    Sample("PlanetModuleRefinery"));
    ASSERT_NE(refinery, nullptr);
    EXPECT_EQ(refinery->refinery.cargoShipControllerDef.cargoShipRespawnTime, 20.0f);
}

TEST(PlanetModuleDefs, KindKeysStandWhereTheirKindPutsThem) {
    TempFolder folder;
    const std::string hangar = Sample("PlanetModuleHangarDefense");
    // KeyAt gives npos, the largest size_t, for a key it cannot find, so a smaller-than check also
    // fails when its left key is absent.
    EXPECT_LT(KeyAt(hangar, "canOnlyTargetStructures"), KeyAt(hangar, "baseCommandPoints"));
    EXPECT_LT(KeyAt(hangar, "baseCommandPoints"), KeyAt(hangar, "defaultAutoAttackRange"));
    EXPECT_LT(KeyAt(hangar, "buildEffectName"), KeyAt(hangar, "squadTypeEntityDef:0"));
    const std::string port = Sample("PlanetModuleTradePort");
    // The start of one line plus its length, line break included, must be the start of the next
    // key. This proves that the two lines are adjacent, which a smaller-than check would not.
    EXPECT_EQ(KeyAt(port, "cargoShipRespawnTime") + std::string("cargoShipRespawnTime 25.000000\n").size(),
              KeyAt(port, "baseTradeIncomeRate"));
    const std::string weapons = Sample("PlanetModuleWeaponDefense");
    EXPECT_LT(KeyAt(weapons, "usesFighterAttack"), KeyAt(weapons, "NumWeapons"));
    // The user-interface part comes first, the rotation part right after the module part.
    const std::string standard = Sample("PlanetModuleStandard");
    EXPECT_LT(KeyAt(standard, "minZoomDistanceMult"), KeyAt(standard, "ability:0"));
    EXPECT_LT(KeyAt(standard, "swapMineType"), KeyAt(standard, "angularSpeed"));
    EXPECT_LT(KeyAt(standard, "rotateConstantly"), KeyAt(standard, "ShieldMeshName"));
}

TEST(PlanetModuleDefs, AShipFactoryWritesTheKeysOfAStandardModule) {
    TempFolder folder;
    auto factory = LoadDefinitionAs<PlanetModuleOrbit_ShipFactoryDef>(folder, "PlanetModuleShipFactory.entity",
                                                                      Sample("PlanetModuleShipFactory"));
    ASSERT_NE(factory, nullptr);
    // The same text is read once as a ship factory and once as a standard module. If both write
    // equal text, the factory has no key of its own and leaves none out.
    PlanetModuleOrbit_StandardDef standard;
    TempFolder other;
    ReadFromText(other, Sample("PlanetModuleShipFactory"), [&](Archive& archive) {
        FixedString<256> type;
        // The entity type line stands before the contents and must be consumed first, or
        // ReadContents would start on the wrong line. The write below puts it back by hand for the
        // same reason.
        archive.ReadString(u"entityType", type.Data(), 256);
        standard.ReadContents(archive);
    });
    std::string expected = WriteToArchive(other, false, [&](Archive& archive) {
        archive.WriteString(u"entityType", u"PlanetModuleShipFactory", 256);
        standard.WriteContents(archive);
    });
    EXPECT_EQ(WriteDefinitionText(folder, *factory), expected);
}

TEST(PlanetModuleDefs, TheChecksAfterReadingAreReportedAndTheValuesKept) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::vector<std::u16string> assertions;
    };
    // The sample extracts metal, so the rule that ties spawnCount to 1 applies. A count of 3
    // breaks that rule alone; 0 breaks it and the rule above zero, giving two assertions. The case
    // that replaces a line by itself is the control without any.
    const Case cases[] = {
        {"three extractors for one price", "spawnCount 1", "spawnCount 3",
         {u"spawnCount == 1 || m_resourceExtractionType == Resource::Invalid"}},
        {"one extractor", "spawnCount 1", "spawnCount 1", {}},
        {"no extractor at all", "spawnCount 1", "spawnCount 0",
         {u"spawnCount > 0", u"spawnCount == 1 || m_resourceExtractionType == Resource::Invalid"}},
        {"negative near offset", "nearPlacementDistOffset 800.000000", "nearPlacementDistOffset -1.000000",
         {u"m_nearPlacementDistOffset >= 0.f"}},
        {"negative far offset", "farPlacementDistOffset 2500.000000", "farPlacementDistOffset -2.000000",
         {u"m_farPlacementDistOffset >= 0.f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlanetModuleOrbit_StandardDef>(
            folder, "PlanetModuleStandard.entity", Replaced(Sample("PlanetModuleStandard"), c.from, c.to));
        // A failed check does not reject the definition: it is still returned, with the value as
        // read.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->planetModule.resourceExtractionType, Resource::Metal);
        // The vectors are compared whole, so the order of the assertions counts as well as their
        // number.
        EXPECT_EQ(reports.Asserts(), c.assertions);
        EXPECT_TRUE(reports.Errors().empty());
        // The line must be written back as it was read: spawnCount 3 stays 3 and is not corrected
        // to 1.
        EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), c.to), 1);
    }
}

TEST(PlanetModuleDefs, EnumerationsAreReadByNameAndUnknownNamesReported) {
    struct Case {
        std::string from;
        std::string to;
        int errors;
        std::string written;
    };
    // Names are matched with their case: \"MetalExtractor\" is not \"METALEXTRACTOR\", so it costs
    // one error and leaves Invalid. The name \"Invalid\" itself is a known one and is read without
    // error, although both cases write the same line.
    const Case cases[] = {
        {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"Invalid\"", 0,
         "planetModuleRoleType \"Invalid\""},
        {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"MetalExtractor\"", 1,
         "planetModuleRoleType \"Invalid\""},
        {"planetUpgradeSlotType \"Invalid\"", "planetUpgradeSlotType \"Tactical\"", 0,
         "planetUpgradeSlotType \"Tactical\""},
        {"statCountType \"ModuleMetalExtractor\"", "statCountType \"ModuleSpaceDock\"", 1, "statCountType \"Invalid\""},
        {"rotateFacingType \"None\"", "rotateFacingType \"Sideways\"", 1, "rotateFacingType \"Invalid\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        TempFolder folder;
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlanetModuleOrbit_StandardDef>(
            folder, "PlanetModuleStandard.entity", Replaced(Sample("PlanetModuleStandard"), c.from, c.to));
        ASSERT_NE(def, nullptr);
        // An unknown name is reported as an error and not as an assertion, and the load still
        // succeeds.
        EXPECT_EQ(static_cast<int>(reports.Errors().size()), c.errors);
        EXPECT_TRUE(reports.Asserts().empty());
        EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), c.written), 1);
    }
}

TEST(PlanetModuleDefs, TheTurnRateIsDegreesInTheFileAndRadiansInMemory) {
    TempFolder folder;
    auto def = LoadDefinitionAs<PlanetModuleOrbit_WeaponDefenseDef>(folder, "PlanetModuleWeaponDefense.entity",
                                                                    Sample("PlanetModuleWeaponDefense"));
    ASSERT_NE(def, nullptr);
    // 45 degrees times pi / 180 is 0.78539816. Writing turns it back, so the file shows 45.000000
    // again and repeated saving does not convert the value twice.
    EXPECT_FLOAT_EQ(def->autoRotate.angularSpeed, 0.78539816f);
    EXPECT_EQ(def->planetModule.spawnCount, 3);
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "angularSpeed 45.000000"), 1);
}

TEST(PlanetModuleDefs, ConstructionValues) {
    PlanetModuleOrbit_TradePortDef def;
    // Before any read, amounts and rates such as these stand at -1, while protection and the
    // counts stand at 0.
    EXPECT_EQ(def.maxAntiMatter, -1.0f);
    EXPECT_EQ(def.antiMatterRestoreRate, -1.0f);
    EXPECT_EQ(def.planetModule.planetUpgradeSlotType, PlanetUpgradeModuleSlotType::Invalid);
    EXPECT_EQ(def.planetModule.hull.maxPoints, -1.0f);
    EXPECT_EQ(def.planetModule.hull.protection, 0.0f);
    EXPECT_EQ(def.planetModule.shields.restoreRate, -1.0f);
    EXPECT_EQ(def.planetModule.experiencePointsForDestroying, -1.0f);
    EXPECT_EQ(def.planetModule.nearPlacementDistOffset, -1.0f);
    EXPECT_EQ(def.planetModule.spawnCount, 0);
    EXPECT_FALSE(def.planetModule.swapMineType.IsValid());
    EXPECT_EQ(def.buildOverTime.baseBuildTime, -1.0f);
    // The constructed value is None; Invalid appears only after a name that could not be read.
    EXPECT_EQ(def.autoRotate.rotateFacingType, AutoRotateFacingType::None);
    EXPECT_EQ(def.tradePort.cargoShipControllerDef.maxCargoShipCount, 0);
}

}  // namespace
}  // namespace Zorv::Testing
