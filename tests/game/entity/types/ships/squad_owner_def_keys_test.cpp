// The squad keys of a carrier's definition: four types, each a squad definition name then the
// antimatter a full squad costs; types that a file leaves out stay unavailable and free, and a
// written file always lists all eight keys, alternating.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(SquadOwnerDefKeys, OnlyTheFirstTypeGivenLeavesTheOthersEmptyAndWritesAllEightKeys) {
    TempFolder folder;
    ISquadOwnerDefinition section;
    ReportRecorder quiet;
    ASSERT_TRUE(ReadSection(folder, TextHeader() + "squadTypeEntityDef:0 \"SquadFighters\"\nsquadAntiMatterCost:0 40.000000\n",
                            section));
    EXPECT_EQ(std::u16string(section.squadTypeEntityDefs[0].GetName()), u"SquadFighters");
    EXPECT_FLOAT_EQ(section.squadAntiMatterCosts[0], 40.0f);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(section.squadTypeEntityDefs[i].GetName()), u"");
        EXPECT_FLOAT_EQ(section.squadAntiMatterCosts[i], 0.0f);
    }
    const std::string written = WriteSectionText(folder, section);
    const std::string expected =
        "squadTypeEntityDef:0 \"SquadFighters\"\nsquadAntiMatterCost:0 40.000000\n"
        "squadTypeEntityDef:1 \"\"\nsquadAntiMatterCost:1 0.000000\n"
        "squadTypeEntityDef:2 \"\"\nsquadAntiMatterCost:2 0.000000\n"
        "squadTypeEntityDef:3 \"\"\nsquadAntiMatterCost:3 0.000000\n";
    EXPECT_NE(written.find(expected), std::string::npos) << written;
}

}  // namespace
}  // namespace Zorv::Testing
