// After a titan's automatic spending of its upgrade points, the local player's action grid is
// checked for that titan, bought or not, so that an upgrade page with nothing left to offer
// closes; another player's titan, or one that does not spend on its own, leaves the grid be.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/order_routines.h"
#include "game/core/action_grid_validation.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/entity/types/ships/titan.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class RecordingGridValidation : public IActionGridValidation {
public:
    RecordingGridValidation() : previous(GetActionGridValidation()) { SetActionGridValidation(this); }
    ~RecordingGridValidation() { SetActionGridValidation(previous); }
    RecordingGridValidation(const RecordingGridValidation&) = delete;
    RecordingGridValidation& operator=(const RecordingGridValidation&) = delete;
    void ValidateActionGridForEntity(const Entity* entity) override { checked.push_back(entity); }

    std::vector<const Entity*> checked;

private:
    IActionGridValidation* previous;
};

class TitanPointsGridCheckTest : public LargeShipTest {};

TEST_F(TitanPointsGridCheckTest, TheLocalOwnersGridIsCheckedForTheTitanWhetherOrNotAStageWasBought) {
    Titan* titan = NewTitan(0);
    {
        ReportRecorder quiet;  // the sample's mesh entries name research absent here
        titan->OnCreated();
    }
    game.ProcessCreated();
    ASSERT_EQ(titan->upgrades.Size(), 2);
    auto setBuyable = [&](bool buyable) {
        for (Entity* upgrade : titan->upgrades) {
            ITitanUpgrade* part = upgrade->GetITitanUpgradePtr();
            part->currentStage = 0;
            for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(part->def)->stages) {
                stage.researchPrerequisites = ResearchPrerequisites();
                // A level the titan has not reached keeps every stage out of reach.
                stage.levelRequirement = buyable ? -1 : 1000;
            }
        }
    };
    struct Case {
        const char* what;
        int activePlayer;
        bool ownSetting;
        bool buyable;
        bool checked;
        int pointsLeft;
    };
    const Case cases[] = {
        {"local owner, a stage bought", 0, true, true, true, 0},
        {"local owner, nothing to buy", 0, true, false, true, 1},
        {"another machine's titan, a stage bought", 1, true, true, false, 0},
        {"another machine's titan, nothing to buy", 1, true, false, false, 1},
        {"no local player", -1, true, true, false, 0},
        {"local owner, the titan does not spend on its own", 0, false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBuyable(c.buyable);
        game.GetPlayerSystem().SetActivePlayerIndex(c.activePlayer);
        titan->m_UnspentUpgradePoints = 1;
        titan->m_IsAutoSpendAbilityPointsEnabled = c.ownSetting;
        RecordingGridValidation grid;
        titan->GetOrderAI().AutoSpendPoints();
        EXPECT_EQ(titan->m_UnspentUpgradePoints, c.pointsLeft);
        EXPECT_EQ(grid.checked, c.checked ? std::vector<const Entity*>{titan} : std::vector<const Entity*>{});
    }
}

}  // namespace
}  // namespace Zorv::Testing
