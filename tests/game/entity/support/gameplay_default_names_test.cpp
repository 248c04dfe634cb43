// The entity names the game creates by role: a file older than version 194 takes the 22
// built-in names whatever it holds; a newer file without them leaves the names as they were.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/gameplay_constants_system.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Names = GameplayConstantsSystem::MiscEntityDefNames;

TEST(GameplayDefaultNames, TheVersionDecidesBetweenTheFileAndTheBuiltInNames) {
    GameplayConstantsSystem source;
    for (int i = 0; i < Names::kCount; ++i) source.miscEntityDefNames.names[i].SetName((u"Own" + std::u16string(1, u'A' + i)).c_str());
    const std::string withNames = Testing::TextOf(source);
    const size_t section = withNames.find("miscEntityDefNames\n");
    ASSERT_NE(section, std::string::npos);
    const std::string withoutNames = withNames.substr(0, section);

    struct Case {
        const char* what;
        const std::string* text;
        int version;
        bool defaults;  // else the file's own ("OwnA" ...), or empty when empty
        bool empty;
    };
    const std::vector<Case> cases = {
        {"193 with the section", &withNames, 193, true, false},
        {"193 without it", &withoutNames, 193, true, false},
        {"194 with the section", &withNames, 194, false, false},
        {"194 without it", &withoutNames, 194, false, true},
    };
    for (const Case& c : cases) {
        Testing::ReportRecorder reports;
        GameplayConstantsSystem read;
        Testing::ReadRecordFromText(read, *c.text, c.version);
        for (int i = 0; i < Names::kCount; ++i) {
            const std::u16string name = read.miscEntityDefNames.names[i].GetName();
            if (c.defaults) {
                EXPECT_EQ(name, std::u16string(Names::kDefaults[i])) << c.what << " " << i;
                EXPECT_EQ(read.miscEntityDefNames.names[i].GetIndex(), -1) << c.what;
            } else if (c.empty) {
                EXPECT_TRUE(name.empty()) << c.what << " " << i;
            } else {
                EXPECT_EQ(name, u"Own" + std::u16string(1, u'A' + i)) << c.what << " " << i;
            }
        }
    }
    // The names the table gives: the first, the debris, the space pony and the last.
    EXPECT_EQ(std::u16string(Names::kDefaults[0]), u"Weapon");
    EXPECT_EQ(std::u16string(Names::kDefaults[1]), u"Debris");
    EXPECT_EQ(std::u16string(Names::kDefaults[15]), u"PLANETMODULE_TECHORBITALMETALEXTRACTOR");
    EXPECT_EQ(std::u16string(Names::kDefaults[20]), u"PlanetBonusSpacePony");
    EXPECT_EQ(std::u16string(Names::kDefaults[21]), u"BuffDecloakMineForMovement");
}

}  // namespace
}  // namespace Zorv
