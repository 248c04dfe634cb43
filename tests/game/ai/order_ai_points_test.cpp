// The order AI's spending of a capital ship's ability points: an ultimate first, else the
// highest level (the lowest slot of equal ones), else a random slot; who spends
// automatically; and the auto-cast switched on for a newly learnt ability of a player who
// commands its own units.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "game/ai/order_routines.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/capital_ship.h"
#include "game/entity/types/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Ctx = UISimulationContext;

class OrderAIPointsTest : public LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("AbilityArcA", "AbilityArcStorm.entity");
        game.AddSampleDefinition("AbilityArcB", "AbilityArcStorm.entity");
        game.AddSampleDefinition("AbilityArcUltimate", "AbilityArcStorm.entity",
                                 {{"isUltimateAbility FALSE", "isUltimateAbility TRUE"}});
        game.AddSampleDefinition("CapitalShipArcs", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"AbilityArcA\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"AbilityArcB\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"AbilityArcUltimate\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        ship = static_cast<CapitalShip*>(game.Create("CapitalShipArcs"));
        ship->playerOwnerIndex = 0;
        {
            ReportRecorder quiet;
            ship->InitializeNewShip();
        }
        game.ProcessCreated();
        ship->RaiseExperienceLevel(9, false);
        for (int slot : {0, 1, 3}) ASSERT_NE(ship->GetAbility(slot), nullptr) << slot;
    }
    IAbility& Ability(int slot) { return *ship->GetAbility(slot)->GetIAbilityPtr(); }
    OrderAI& AI() { return ship->GetOrderAI(); }

    CapitalShip* ship = nullptr;
};

TEST_F(OrderAIPointsTest, ThePointGoesToTheUltimateThenTheHighestLevelWithTiesToTheLowestSlot) {
    ship->m_IsAutoSpendAbilityPointsEnabled = true;
    // The ultimate at its last level cannot take a point.
    constexpr int kMaxed = 3;
    struct Case {
        const char* what;
        int levels[3];  // slots 0, 1, 3
        int chosen;
    };
    const Case cases[] = {
        {"the ultimate before higher levels", {2, 1, -1}, 3},
        {"the highest level", {1, 2, kMaxed}, 1},
        {"equal levels: the lowest slot", {1, 1, kMaxed}, 0},
        {"a learnt level beats none", {-1, 0, kMaxed}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int slots[3] = {0, 1, 3};
        for (int i = 0; i < 3; ++i) Ability(slots[i]).level = c.levels[i];
        ship->m_UnspentAbilityPoints = 1;
        RandomStream before = g_Core->GetRandomStream(0);
        AI().AutoSpendPoints();
        EXPECT_EQ(ship->m_UnspentAbilityPoints, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Ability(slots[i]).level, c.levels[i] + (slots[i] == c.chosen ? 1 : 0)) << slots[i];
        }
        // A chosen slot takes no draw.
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat());
    }
}

TEST_F(OrderAIPointsTest, WithoutALearntAbilityTheSlotIsDrawnAmongThoseThatMayRise) {
    ship->m_IsAutoSpendAbilityPointsEnabled = true;
    Ability(0).level = -1;
    Ability(1).level = -1;
    Ability(3).level = 3;
    ship->m_UnspentAbilityPoints = 1;
    RandomStream expected = g_Core->GetRandomStream(0);
    const int pick = expected.GetRandomIndex(2);
    AI().AutoSpendPoints();
    EXPECT_EQ(Ability(pick).level, 0);
    EXPECT_EQ(Ability(1 - pick).level, -1);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
}

TEST_F(OrderAIPointsTest, OnlyAutomaticSpendersSpendAndOnlyPlayersCommandingTheirUnitsGetAutoCast) {
    Ability(0).level = -1;
    Ability(1).level = 1;
    Ability(3).level = 3;
    // A human player's ship without its own setting keeps its point.
    ship->m_UnspentAbilityPoints = 1;
    AI().AutoSpendPoints();
    EXPECT_EQ(ship->m_UnspentAbilityPoints, 1);

    struct Case {
        const char* what;
        bool unitAIControl;
        int startLevel;
        bool autoCastAfter;
    };
    const Case cases[] = {
        {"own units, newly learnt", false, -1, true},
        {"own units, already known", false, 0, false},
        {"computer-controlled units", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(0).SetUnitAIControlActive(c.unitAIControl);
        ship->m_IsAutoSpendAbilityPointsEnabled = !c.unitAIControl;
        Ability(1).level = c.startLevel;
        Ability(0).level = 3;
        {
            ReportRecorder quiet;
            Ability(1).SetAutoCastEnabled(false);
        }
        ship->m_UnspentAbilityPoints = 1;
        AI().AutoSpendPoints();
        EXPECT_EQ(Ability(1).level, c.startLevel + 1);
        EXPECT_EQ(Ability(1).isAutoCastEnabled, c.autoCastAfter);
    }
    Player(0).SetUnitAIControlActive(false);
}

// A titan's upgrade point buys one stage of an upgrade that may take it, drawn among them, for
// a titan set to spend on its own or a player whose units the computer commands; a human
// player's titan without its own setting keeps the point.
class OrderAITitanPointsTest : public LargeShipTest {};

TEST_F(OrderAITitanPointsTest, ATitanSpendsItsPointForAComputerCommanderOrByItsOwnSettingOnly) {
    Titan* titan = NewTitan(0);
    {
        ReportRecorder quiet;  // the sample's mesh entries name research absent here
        titan->OnCreated();
    }
    game.ProcessCreated();
    ASSERT_EQ(titan->upgrades.Size(), 2);
    for (Entity* upgrade : titan->upgrades) {
        for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(upgrade->GetITitanUpgradePtr()->def)->stages) {
            stage.researchPrerequisites = ResearchPrerequisites();
            stage.levelRequirement = -1;
        }
    }
    auto stagesBought = [&] {
        int stages = 0;
        for (Entity* upgrade : titan->upgrades) stages += upgrade->GetITitanUpgradePtr()->currentStage;
        return stages;
    };
    struct Case {
        const char* what;
        bool ownSetting, unitAIControl;
        int pointsLeft, stages;
    };
    const Case cases[] = {
        {"a human's titan", false, false, 1, 0},
        {"its own setting", true, false, 0, 1},
        {"the computer commands the units", false, true, 0, 2},
    };
    for (const Case& c : cases) {
        titan->m_UnspentUpgradePoints = 1;
        titan->m_IsAutoSpendAbilityPointsEnabled = c.ownSetting;
        Player(0).SetUnitAIControlActive(c.unitAIControl);
        titan->GetOrderAI().AutoSpendPoints();
        EXPECT_EQ(titan->m_UnspentUpgradePoints, c.pointsLeft) << c.what;
        EXPECT_EQ(stagesBought(), c.stages) << c.what;
    }
    Player(0).SetUnitAIControlActive(false);
}

}  // namespace
}  // namespace Zorv::Testing
