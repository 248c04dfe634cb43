/*
 * Loads mission definitions from short text files, checks the kind and class that come out, and
 * writes them back to compare the text. A header and a few quoted lines are joined into a file in
 * a temporary folder, and a loader turns it into an object; the stored kind name becomes a number
 * on the way in and a name again on the way out. A report recorder counts the conversion errors,
 * so a bad name is seen both in the value and in the message.
 */
#include "game/entity/types/orders/mission_defs.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(MissionDefs, EverySampleRoundTrips) {
    for (const char* name : {"MissionAttackPlanet", "MissionCaptureResources", "MissionColonize",
                             "MissionDefendFlagship", "MissionBuildStarBase", "MissionBuildMines", "MissionExplore",
                             "MissionRaid", "MissionFosterRelationships", "MissionCaptureMinorFaction"}) {
        ExpectSampleRoundTrips(name);
    }
}

// The kind is stored by name, and the numbering of the kinds is not that of the entity types.
TEST(MissionDefs, MissionTypeIsReadByExactName) {
    struct Case {
        const char* entityType;
        const char* stored;
        int expected;
        int failures;
    };
    // A name in the wrong case, such as raid, falls back to Invalid with one error; the stored
    // word Invalid gives the same value with none, so the error count tells the two apart.
    const Case cases[] = {
        {"MissionRaid", "Raid", MissionType::Raid, 0},
        {"MissionRaid", "raid", MissionType::Invalid, 1},
        {"MissionRaid", "Invalid", MissionType::Invalid, 0},
        {"MissionCaptureMinorFaction", "CaptureMinorFaction", MissionType::CaptureMinorFaction, 0},
        {"MissionDefendFlagship", "DefendFlagship", MissionType::DefendFlagship, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entityType) + " " + c.stored);
        TempFolder folder;
        const std::string text = TextHeader() + "entityType \"" + c.entityType + "\"\nmissionType \"" + c.stored + "\"\n";
        // Has to exist before the load so that a conversion error raised during it is counted.
        ReportRecorder reports;
        auto def = LoadDefinitionAs<MissionDef>(folder, "Mission.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->mission.missionType, c.expected);
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                                u"Failed to convert '" + StringConvert::FromUtf8(c.stored) +
                                    u"' to a MissionType::enum value.\n"),
                  c.failures);
        const std::string written = WriteDefinitionText(folder, *def);
        // An unknown name is not kept: raid is written back as Invalid.
        const std::string expectedName = c.expected == MissionType::Invalid ? "Invalid" : c.stored;
        EXPECT_EQ(written, std::string("entityType \"") + c.entityType + "\"\nmissionType \"" + expectedName + "\"\n");
    }
    EXPECT_EQ(MissionType::Raid, 6);
    EXPECT_EQ(EntityType::MissionRaid, 21);
}

TEST(MissionDefs, EachMissionEntityTypeHasItsOwnClass) {
    TempFolder folder;
    auto raid = LoadDefinition(folder, "a.entity", TextHeader() + "entityType \"MissionRaid\"\nmissionType \"Raid\"\n");
    auto explore =
        LoadDefinition(folder, "b.entity", TextHeader() + "entityType \"MissionExplore\"\nmissionType \"Explore\"\n");
    ASSERT_TRUE(raid && explore);
    EXPECT_NE(dynamic_cast<Mission_RaidDef*>(raid.get()), nullptr);
    EXPECT_NE(dynamic_cast<Mission_ExploreDef*>(explore.get()), nullptr);
    EXPECT_EQ(raid->type, EntityType::MissionRaid);
}

}  // namespace
}  // namespace Zorv::Testing
