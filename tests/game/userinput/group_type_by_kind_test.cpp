// The group type of the active player's own entities by what they are: the frigate roles, the
// cargo ships, the planet modules by their role and slot type, outlaws, and planets; and the
// band box's choice among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/userinput/group_selection.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

class GroupTypeByKindTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        const std::pair<std::string, std::string> noCargo = {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""};
        game.AddSampleDefinition("FrigateEnvoyTrader", "Frigate.entity");
        game.AddSampleDefinition("FrigateCombat", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Heavy\""}, noCargo});
        game.AddSampleDefinition("FrigateTrader", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Heavy\""}});
        game.AddSampleDefinition("FrigateColony", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Colony\""}, noCargo});
        game.AddSampleDefinition("FrigateStarBaseBuilder", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"StarBaseConstructor\""}, noCargo});
        game.AddSampleDefinition("ModuleRefinery", "PlanetModuleRefinery.entity");
        game.AddSampleDefinition("ModuleHangar", "PlanetModuleHangarDefense.entity");
        game.AddSampleDefinition("ModuleExtractor", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("ModuleTitanFactory", "PlanetModuleShipFactory.entity",
                                 {{"planetModuleRoleType \"FRIGATEFACTORY\"", "planetModuleRoleType \"TITANFACTORY\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
};

TEST_F(GroupTypeByKindTest, OwnEntitiesRankByWhatTheyAreAndTheHighestWinsTheBox) {
    Testing::ReportRecorder quiet;  // the sample definitions name abilities this registry lacks
    Entity* planet = Make("PlanetA", -1);
    const struct {
        const char* definition;
        int groupType;
    } cases[] = {
        {"FrigateCombat", 14},
        // A trader with a cargo type falls through to the plain kinds.
        {"FrigateTrader", 0},
        {"FrigateEnvoyTrader", 9},
        {"FrigateColony", 9},
        {"FrigateStarBaseBuilder", 10},
        {"ModuleTitanFactory", 7},
        {"ModuleRefinery", 8},
        {"ModuleHangar", 11},
        {"ModuleExtractor", 0},
    };
    std::vector<Entity*> made;
    for (const auto& c : cases) {
        Entity* entity = std::string(c.definition).rfind("Module", 0) == 0 ? MakeModule(c.definition, planet, 0)
                                                                           : Make(c.definition, 0);
        ASSERT_NE(entity, nullptr) << c.definition;
        EXPECT_EQ(GroupSelection::GetGroupType(entity), c.groupType) << c.definition;
        made.push_back(entity);
    }
    EXPECT_EQ(GroupSelection::GetGroupType(planet), 3);

    // An own combat frigate that is an outlaw ranks as an outlaw.
    Entity* outlaw = Make("FrigateCombat", 0);
    ASSERT_NE(outlaw->GetIOutlawPtr(), nullptr);
    outlaw->GetIOutlawPtr()->isOutlaw = true;
    EXPECT_EQ(GroupSelection::GetGroupType(outlaw), 4);

    // The box keeps the combat frigate out of all of them; without it the tactical module.
    GroupSelection all;
    for (Entity* entity : made) all.AddEntity(entity, 0);
    all.AddEntity(planet, 0);
    all.AddEntity(outlaw, 0);
    EXPECT_EQ(std::vector<Entity*>(all.entities.begin(), all.entities.end()), std::vector<Entity*>{made[0]});
    GroupSelection limited;
    for (Entity* entity : made) limited.AddEntity(entity, 14);
    EXPECT_EQ(std::vector<Entity*>(limited.entities.begin(), limited.entities.end()), std::vector<Entity*>{made[7]});
}

}  // namespace
}  // namespace Zorv
