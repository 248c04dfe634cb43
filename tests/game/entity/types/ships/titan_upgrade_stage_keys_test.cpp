// The stages of a titan upgrade as a file holds them: at most ten stages, the surplus reported
// and read past; a property entry of value 0 clears what an earlier entry of its type set and is
// not written back.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(TitanUpgradeStageKeys, ElevenStagesKeepTenWithOneReportAndTheFileWritesTen) {
    TempFolder folder;
    ITitanUpgradeDef upgrade;
    upgrade.stages.resize(11);
    // Each stage carries its index as its level requirement, so finding 9 in the last kept stage
    // shows that the first ten survived and the eleventh, holding 10, was dropped.
    for (int i = 0; i < 11; ++i) upgrade.stages[i].levelRequirement = i;
    const std::string text = WriteSectionText(folder, upgrade);
    // The writer does not apply the limit of ten: it writes all eleven stages, which gives the
    // reader its overlong input.
    ASSERT_EQ(CountLines(text, "stageCount 11"), 1);
    ITitanUpgradeDef back;
    ReportRecorder reports;
    // The afterStages key stands directly behind the section. If reading stopped after ten stages,
    // the archive would still be at the keys of the eleventh and the 7 would not be found.
    ReadFromText(folder, TextHeader() + text + "afterStages 7\n", [&](Archive& archive) {
        TransferRead(back, archive);
        int after = 0;
        archive.ReadInt(u"afterStages", after);
        EXPECT_EQ(after, 7) << "the surplus stage is read past";
    });
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"stageCount exceeds the maximum allowed. 11 requested but only 10 allowed. If a larger "
                            u"number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(back.stages.size(), 10u);
    EXPECT_EQ(back.stages[9].levelRequirement, 9);
    EXPECT_EQ(CountLines(WriteSectionText(folder, back), "stageCount 10"), 1);
}

TEST(TitanUpgradeStageKeys, AZeroEntryClearsItsPropertyAndIsNotWrittenBack) {
    TempFolder folder;
    TitanUpgradeStageDef blank;
    std::string text = WriteSectionText(folder, blank);
    const std::string empty = "upgradePropertyCount 0\n";
    // Checked first because replace throws when it is given npos as its position.
    ASSERT_NE(text.find(empty), std::string::npos);
    // Entries apply in file order: hull becomes 500, weapon damage 0.2, then hull 0. A zero
    // therefore ends up the same as no entry.
    text.replace(text.find(empty), empty.size(),
                 "upgradePropertyCount 3\n"
                 "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 500.000000\n"
                 "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 0.200000\n"
                 "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 0.000000\n");
    TitanUpgradeStageDef stage;
    ReadSection(folder, TextHeader() + text, stage);
    EXPECT_EQ(stage.propertyValues[TitanUpgradePropertyType::MaxHullPoints], 0.0f);
    EXPECT_FLOAT_EQ(stage.propertyValues[TitanUpgradePropertyType::WeaponDamage], 0.2f);
    const std::string written = WriteSectionText(folder, stage);
    // The count covers the properties that are not zero, so it is 1 and not the 3 entries that
    // were read.
    EXPECT_NE(written.find("upgradePropertyCount 1\n"
                           "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 0.200000\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("MaxHullPoints"), std::string::npos) << written;
}

}  // namespace
}  // namespace Zorv::Testing
