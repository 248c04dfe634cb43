// The name a scuttle shows: a capital ship's own name, a frigate's type name from the string
// table.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_system.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/frigate.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

// A string table with one name for each ship type is written and loaded, then a capital ship and a
// frigate are asked for their scuttle names. The table has to be in place before the string system
// starts up.
class ScuttleNames : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
    }
};

TEST_F(ScuttleNames, ACapitalShipShowsItsNameAndAFrigateItsTypesName) {
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDS_CAPITALSHIP_NAME\"\n\tValue \"Battleship\"\n"
                       "StringInfo\n\tID \"IDS_FRIGATE_NAME\"\n\tValue \"Corvette\"\n");
    {
        // The recorder lives only in this block, so it takes in the reports of the string system's
        // start and none from later steps.
        Testing::ReportRecorder quiet;
        g_StringSystem->StartUp();
    }
    CapitalShip* ship = NewCapitalShip(0);
    auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
    ASSERT_NE(frigate, nullptr);
    // The table holds "Battleship" for the capital ship, so getting "Vigilant" shows that the
    // ship's own name is used instead.
    EXPECT_EQ(std::u16string(ship->GetIScuttlePtr()->GetScuttleName()), u"Vigilant");
    EXPECT_EQ(std::u16string(frigate->GetIScuttlePtr()->GetScuttleName()), u"Corvette");
}

}  // namespace
}  // namespace Zorv
