// Switching auto-attack negates the value the unit acts on, not only its stored flag: while the
// debug menu has auto-attack off every unit's value is off, so a switch turns the flag on.
#include <gtest/gtest.h>

#include "game/command/types/unit_setting_commands.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class AutoAttackToggleTest : public LargeShipTest {
protected:
    void SetUp() override {
        LargeShipTest::SetUp();
        ReportRecorder quiet;  // the sample's mesh entries name research and starbases absent here
        ship = NewCapitalShip(0);
        ship->InitializeNewShip();
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    void TearDown() override {
        GetAutoAttackDisabledToggle().value = false;
        {
            ReportRecorder quiet;
            game.GetPlayerSystem().SetActivePlayerIndex(-1);
        }
        LargeShipTest::TearDown();
    }
    CapitalShip* ship = nullptr;
};

TEST_F(AutoAttackToggleTest, TheSwitchNegatesTheEffectiveValueInPredictionAndExecution) {
    struct Case {
        bool debugDisabled;
        bool stored;
        bool predicted;
        bool storedAfter;
    };
    const Case cases[] = {
        {false, true, false, false},
        {false, false, true, true},
        // Off for everyone: the value is false whatever is stored, so the switch sets true.
        {true, true, true, true},
        {true, false, true, true},
    };
    IAttacker& attacker = *ship->GetIAttackerPtr();
    for (const Case& c : cases) {
        GetAutoAttackDisabledToggle().value = c.debugDisabled;
        attacker.SetAutoAttackEnabled(c.stored);
        ToggleAutoAttackCommand toggle;
        toggle.entityIDs.PushBack(ship->GetEntityID());
        toggle.senderPlayerIndex = 0;
        toggle.OnSend(&game.GetGalaxy());
        ASSERT_EQ(attacker.autoAttackEnabledQueue.queue.Size(), 1);
        EXPECT_EQ(attacker.autoAttackEnabledQueue.queue[0], c.predicted)
            << "debug off " << c.debugDisabled << " stored " << c.stored;
        toggle.OnLocalExecute(&game.GetGalaxy());
        toggle.Execute(&game.GetGalaxy());
        EXPECT_EQ(attacker.GetAutoAttackEnabled(0), c.storedAfter)
            << "debug off " << c.debugDisabled << " stored " << c.stored;
        EXPECT_TRUE(attacker.autoAttackEnabledQueue.queue.IsEmpty());
    }
}

}  // namespace
}  // namespace Zorv::Testing
