// The user action model: pages and pending cursor actions checked against the selection, and
// the summaries the action grid draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "support/selection_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Runs the action summaries, the action grid pages and the pending cursor action against a live
// selection of sample entities. AddDefinitions registers the samples that Make later turns into
// entities by name. The tests change the selection or a value on an entity, then read back a
// summary, the current page or the pending action. The selection is the shared state: when it
// changes, the page and the pending action are checked again, so the order of selecting, setting
// and reading matters.
class UserActionModelTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // A fighting frigate: no envoy, no cargo.
        game.AddSampleDefinition("ShipA", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Heavy\""},
                                  {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Hangar", "PlanetModuleHangarDefense.entity");
    }
};

// The range summaries answer -1 here because 0 is already taken by the mixed auto attack state.
// The flag state is a count, so an empty selection gives 0.
TEST_F(UserActionModelTest, WithNothingSelectedTheSummariesAreEmpty) {
    EXPECT_EQ(UserActionSystem::GetAutoAttackRangeState(), -1);
    EXPECT_EQ(UserActionSystem::GetCohesionRangeState(), -1);
    EXPECT_EQ(UserActionSystem::GetSelectionFlagState(), 0);
}

TEST_F(UserActionModelTest, TheAutoAttackRangeStateIsMixedOrOnePlusTheCommonRangeAsThePlayerSeesIt) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.SelectOnly(a);
    selection.AddEntity(b);
    // Both ships must be listed for combat actions, otherwise the state would rest on one attacker
    // and the mixed case below could not arise.
    ASSERT_EQ(selection.GetEntitiesForAction(UserActionType::CombatShip).Size(), 2);
    IAttacker* first = a->GetIAttackerPtr();
    IAttacker* second = b->GetIAttackerPtr();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        int a, b, state;
    };
    // Equal ranges give one plus their value, so None on both gives 1 and GravityWell on both
    // gives 3. Ranges that differ give 0.
    for (const Case& c : {Case{AutoAttackRange::None, AutoAttackRange::None, 1},
                          Case{AutoAttackRange::LocalArea, AutoAttackRange::LocalArea, 2},
                          Case{AutoAttackRange::GravityWell, AutoAttackRange::GravityWell, 3},
                          Case{AutoAttackRange::LocalArea, AutoAttackRange::GravityWell, 0}}) {
        first->SetAutoAttackRange(c.a);
        second->SetAutoAttackRange(c.b);
        EXPECT_EQ(UserActionSystem::GetAutoAttackRangeState(), c.state) << c.a << " " << c.b;
    }
    // A change still in flight already counts.
    first->autoAttackRangeQueue.Add(AutoAttackRange::GravityWell);
    // The last case left LocalArea on the first ship and GravityWell on the second. The state can
    // only be 3 if the queued range is read in place of the stored one.
    EXPECT_EQ(UserActionSystem::GetAutoAttackRangeState(), 3);
    // Emptied so that the queued range does not hide the Invalid one set next.
    first->autoAttackRangeQueue.Clear();

    ReportRecorder reports;
    // Both ships get the same value, so the -1 cannot be confused with the mixed state.
    first->SetAutoAttackRange(AutoAttackRange::Invalid);
    second->SetAutoAttackRange(AutoAttackRange::Invalid);
    EXPECT_EQ(UserActionSystem::GetAutoAttackRangeState(), -1) << "a first range outside the table";
    EXPECT_GE(reports.CountAsserts(u"false"), 1);
}

TEST_F(UserActionModelTest, TheSelectionFlagStateCountsTheMembersThatMoveWithTheirFormation) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.SelectOnly(a);
    selection.AddEntity(b);
    IFormationMember* first = a->GetIFormationMemberPtr();
    IFormationMember* second = b->GetIFormationMemberPtr();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UserActionSystem::GetSelectionFlagState(), 0);
    // The flag is set straight on the member with no change of the selection, so the count has to
    // be taken afresh at each call.
    first->moveWithFormation = true;
    EXPECT_EQ(UserActionSystem::GetSelectionFlagState(), 1);
    second->moveWithFormation = true;
    EXPECT_EQ(UserActionSystem::GetSelectionFlagState(), 2);
}

TEST_F(UserActionModelTest, PagesAreValidOnlyWhileTheSelectionSupportsThem) {
    EXPECT_TRUE(UserActionSystem::IsActionGridStateValid(ActionGridState::Root));
    for (int page = ActionGridState::ManageSquadrons; page < ActionGridState::Count; ++page) {
        EXPECT_FALSE(UserActionSystem::IsActionGridStateValid(page)) << page;
    }
    {
        ReportRecorder reports;
        // Count is one past the last page. It is refused like the unsupported pages and also
        // raises one assert.
        EXPECT_FALSE(UserActionSystem::IsActionGridStateValid(ActionGridState::Count));
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    // The recorder above is gone with its block, so this one sees only the assert raised by
    // setting the page.
    ReportRecorder reports;
    actions.SetActionGridState(ActionGridState::FrigateManagement0);
    EXPECT_EQ(reports.CountAsserts(u"IsActionGridStateValid(state)"), 1);
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::FrigateManagement0) << "stored all the same";
    // The next change of the selection returns the unsupported page to Root.
    selection.SelectOnly(Make("ShipA", 0));
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::Root);
}

TEST_F(UserActionModelTest, ASquadBuildingModuleOpensTheSquadronPage) {
    Entity* planet = Make("PlanetA", 0);
    Entity* hangar = Make("Hangar", 0);
    hangar->GetIPlanetModulePtr()->m_pPlanet = planet;
    hangar->GetIBuildOverTimePtr()->FinishConstruction(nullptr);
    Entity* ship = Make("ShipA", 0);
    selection.SelectOnly(ship);
    // A page that the ship supports, so the switch seen below comes from selecting the hangar and
    // not from a page that was refused at the start.
    actions.SetActionGridState(ActionGridState::CapitalShipTactics);
    ASSERT_EQ(actions.GetActionGridState(), ActionGridState::CapitalShipTactics);

    selection.SelectOnly(hangar);
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::ManageSquadrons);
    // Written straight to the field, past the setter and its check, so that only
    // ValidateActionStates can bring the squadron page back.
    actions.m_ActionGridState = ActionGridState::Root;
    actions.ValidateActionStates();
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::ManageSquadrons) << "on every check";

    selection.SelectOnly(planet);
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::Root) << "a planet opens no squadron page";
}

TEST_F(UserActionModelTest, APendingCursorActionEndsWhenTheSelectionNoLongerSupportsIt) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.SelectOnly(a);
    // The ability part below relies on this ship being the one that abilities go to.
    ASSERT_EQ(selection.GetActionEntity(UserActionType::UseAbility), a);

    actions.SetPendingActionState(PendingCursorActionState::Move);
    selection.AddEntity(b);
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::Move) << "the selection still moves";
    selection.SelectOnly(nullptr);
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::None);

    selection.SelectOnly(a);
    // This action is tied to one entity, not just to the kind of selection. Adding b keeps it
    // because a still comes first for abilities; selecting b alone ends it, and the stored user
    // and index go back to null and -1.
    actions.SetPendingActionState(PendingCursorActionState::UseAbility);
    Pending().m_pAbilityUser = a;
    Pending().m_AbilityIndex = 1;
    selection.AddEntity(b);
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::UseAbility) << "a is still the ability user";
    selection.SelectOnly(b);
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::None) << "another ship with abilities";
    EXPECT_EQ(Pending().m_pAbilityUser, nullptr);
    EXPECT_EQ(Pending().m_AbilityIndex, -1);

    actions.SetPendingActionState(PendingCursorActionState::Ping);
    selection.SelectOnly(nullptr);
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::Ping) << "a ping needs no selection";
}

}  // namespace
}  // namespace Zorv
