// The action grid after an entity's points changed: the capital-ship ability page or the titan
// page of the selection's ship returns to the root page once that ship has nothing left to
// spend (queued changes counted); other pages, other entities and ships with points keep it.
#include <gtest/gtest.h>

#include "game/core/action_grid_validation.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

// Runs the page check over a table of cases: each row selects a ship, writes its unspent points
// and queued changes, puts the action grid on a page, runs the check for one entity and compares
// the page that results. The ships, the selection and the action system are shared by every row,
// so a row has to write all the state it depends on before the check runs. The sample definitions
// fill in ability and upgrade names, so the ships have something to spend points on.
class ActionGridValidation : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("CapitalA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("TitanA", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""},
                                  {"UpgradeType \"TitanUpgradeWeapons\"", "UpgradeType \"\""},
                                  {"UpgradeType \"TitanUpgradeHull\"", "UpgradeType \"\""}});
    }
};

TEST_F(ActionGridValidation, AShipsPageClosesOnceItsShipHasNoPointsLeft) {
    Entity* capital = Make("CapitalA", 0);
    // Same definition and same owner as the first capital ship, so only its identity can make the
    // check ignore it.
    Entity* other = Make("CapitalA", 0);
    Entity* titan = Make("TitanA", 0);
    // The loop skips a ship whose interface is null, which would leave its points unset without a
    // word; failing here prevents that.
    ASSERT_NE(capital->GetICapitalShipPtr(), nullptr);
    ASSERT_NE(titan->GetITitanPtr(), nullptr);
    struct Case {
        const char* what;
        Entity* selected;
        int page;
        int unspent;
        // A signed change added to the unspent points; 0 means the queue stays empty. One unspent
        // point with -1 queued leaves 1 - 1 = 0, so the page closes.
        int queued;
        // Kept apart from the selected ship so that a row can run the check for an entity that is
        // not selected.
        Entity* validated;
        int pageAfter;
    };
    using S = ActionGridState;
    const Case cases[] = {
        {"points left", capital, S::CapitalShipInternals, 1, 0, capital, S::CapitalShipInternals},
        {"no points", capital, S::CapitalShipInternals, 0, 0, capital, S::Root},
        {"the last point queued", capital, S::CapitalShipInternals, 1, -1, capital, S::Root},
        {"another ship's check", capital, S::CapitalShipInternals, 0, 0, other, S::CapitalShipInternals},
        {"another page", capital, S::CapitalShipTactics, 0, 0, capital, S::CapitalShipTactics},
        {"the titan with points", titan, S::TitanInternals, 2, 0, titan, S::TitanInternals},
        {"the titan without points", titan, S::TitanInternals, 0, 0, titan, S::Root},
        {"the titan's last point queued", titan, S::TitanInternals, 1, -1, titan, S::Root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selection.SelectOnly(c.selected);
        if (ICapitalShip* ship = c.selected->GetICapitalShipPtr()) {
            ship->m_UnspentAbilityPoints = c.unspent;
            // Emptied for each row, or the -1 of an earlier row would still count in the next one.
            ship->queuedAbilityPointChanges.Clear();
            if (c.queued != 0) ship->queuedAbilityPointChanges.Add(c.queued);
        }
        if (ITitan* part = c.selected->GetITitanPtr()) {
            part->m_UnspentUpgradePoints = c.unspent;
            part->queuedPointChanges.Clear();
            if (c.queued != 0) part->queuedPointChanges.Add(c.queued);
        }
        // Written after the selection, so the check starts from this row's page whatever selecting
        // did to the grid.
        actions.m_ActionGridState = c.page;
        // Through the simulation's face, as the ships and the order AI call it.
        ValidateActionGridForEntity(c.validated);
        EXPECT_EQ(actions.GetActionGridState(), c.pageAfter);
    }
    capital->GetICapitalShipPtr()->queuedAbilityPointChanges.Clear();
    // The last row leaves -1 in this queue.
    titan->GetITitanPtr()->queuedPointChanges.Clear();
    selection.SelectOnly(nullptr);
    // The titan leaves its owner's list before the players go.
    titan->GetIPlayerOwnedPtr()->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
}

}  // namespace
}  // namespace Zorv
