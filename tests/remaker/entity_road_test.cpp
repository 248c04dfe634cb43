// The "entity" road: definitions convert in both forms with "entityType" first; a file that
// gives no definition is reported and produces no output.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity_def.h"
#include "remaker/driver.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

// The wide strings are temporaries that live until the end of the full expression, so the pointers
// stay valid for the whole call.
int Convert(const TempFolder& folder, const std::string& from, const std::string& to, bool binary) {
    return ConvertEntity(folder.Wide(from).c_str(), folder.Wide(to).c_str(), binary);
}

bool Exists(const TempFolder& folder, const std::string& relative) {
    return std::filesystem::exists(folder.Path() / relative);
}

TEST(EntityRoadTest, TheSamplesConvertBothWays) {
    for (const char* sample : {"AbilityArcStorm", "BuffArcStorm", "BuffArcTether", "WeaponDefault", "TriggerDefault",
                               "PlanetConnectionDefault", "FormationDefault"}) {
        EXPECT_TRUE(Testing::EntityRoundTrips(Testing::SampleFile(std::string("entity/") + sample + ".entity")))
            << sample;
    }
}

TEST(EntityRoadTest, ATypeThatStoresNothingWritesOnlyItsType) {
    TempFolder folder;
    folder.WriteBytes("FormationWedge.entity", Testing::TextRecordFile("entityType \"Formation\"\n"));
    ASSERT_EQ(Convert(folder, "FormationWedge.entity", "out.bin", true), kExitConverted);
    // The 5-byte mark, the version 194 and the length 9, both as four little-endian bytes, make 13
    // bytes. The nine letters follow as UTF-16, two bytes each, 18 in all, without a terminator.
    // Explicit lengths are needed because of the zero bytes. Comparing the whole file shows that
    // nothing is stored after the type.
    const std::string expected = std::string("BIN2\n\xc2\x00\x00\x00\x09\x00\x00\x00", 13) +
                                 std::string("F\0o\0r\0m\0a\0t\0i\0o\0n\0", 18);
    EXPECT_EQ(folder.ReadBytes("out.bin"), expected);
    ASSERT_EQ(Convert(folder, "out.bin", "out.txt", false), kExitConverted);
    EXPECT_EQ(folder.ReadBytes("out.txt"), Testing::TextRecordFile("entityType \"Formation\"\n"));
}

TEST(EntityRoadTest, AnUnknownTypeNameIsReportedAndNothingIsWritten) {
    TempFolder folder;
    folder.WriteBytes("Odd.entity", Testing::TextRecordFile("entityType \"Starship\"\n"));
    ReportRecorder reports;
    EXPECT_EQ(Convert(folder, "Odd.entity", "out.bin", true), kExitFailed);
    EXPECT_FALSE(Exists(folder, "out.bin"));
    // One message: the file, the line, the name and the names the type could have been.
    ASSERT_EQ(reports.Errors().size(), 1u);
    const std::u16string said = reports.Errors()[0];
    EXPECT_NE(said.find(u"Odd.entity:3: \"Starship\" is not a known entity type for \"entityType\" (the known names are "
                        u"Ability, Buff, "),
              std::u16string::npos)
        << StringConvert::ToUtf8(said);
    // The known names must be listed as they are written in a file, without the C++ namespace in
    // front.
    EXPECT_EQ(said.find(u"Zorv::"), std::u16string::npos);
}

TEST(EntityRoadTest, ATypeWithoutItsClassIsNamedAndNothingIsWritten) {
    // The registry is shared by the whole test program, so the creator is kept and put back after
    // the conversion.
    TempFolder folder;
    // Quest stands for any type whose class is not registered (yet).
    const EntityDefCreator registered = GetEntityDefClass(EntityType::Quest);
    RegisterEntityDefClass(EntityType::Quest, nullptr);
    folder.WriteBytes("QuestA.entity", Testing::TextRecordFile("entityType \"Quest\"\n"));
    ReportRecorder reports;
    // Only a non-fatal check may stand between removing the class and restoring it: a failed
    // ASSERT would return from the test at once and leave Quest without its class for the tests
    // that follow.
    EXPECT_EQ(Convert(folder, "QuestA.entity", "out.txt", false), kExitFailed);
    RegisterEntityDefClass(EntityType::Quest, registered);
    EXPECT_FALSE(Exists(folder, "out.txt"));
    // One message: the file and the type.
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_NE(reports.Errors()[0].find(u"QuestA.entity: entity type 'Quest' has no definition class\n"), std::u16string::npos)
        << StringConvert::ToUtf8(reports.Errors()[0]);

    // The two types that have no class at all.
    folder.WriteBytes("Mine.entity", Testing::TextRecordFile("entityType \"PlanetModuleSpaceMine\"\n"));
    // This type needs no change to the registry: it fails as registered.
    EXPECT_EQ(Convert(folder, "Mine.entity", "out.txt", false), kExitFailed);
    EXPECT_FALSE(Exists(folder, "out.txt"));
}

TEST(EntityRoadTest, AMissingOrTruncatedSourceWritesNothing) {
    TempFolder folder;
    ReportRecorder reports;
    EXPECT_EQ(Convert(folder, "Missing.entity", "out.bin", true), kExitFailed);
    EXPECT_FALSE(Exists(folder, "out.bin"));

    // A binary ability cut in the middle of its data.
    ASSERT_EQ(ConvertEntity(StringConvert::FromUtf8(Testing::SampleFile("entity/AbilityArcStorm.entity")).c_str(),
                            folder.Wide("AbilityArcStorm.entity").c_str(), true),
              kExitConverted);
    const std::string whole = folder.ReadBytes("AbilityArcStorm.entity");
    folder.WriteBytes("cut/AbilityArcStorm.entity", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Convert(folder, "cut/AbilityArcStorm.entity", "out.txt", false), kExitFailed);
    EXPECT_FALSE(Exists(folder, "out.txt"));
}

}  // namespace
}  // namespace Zorv
