// Action eligibility of the selection: the action entity and its delegates, the control test
// (ownership, construction, auto-docking, a lost player) and the lists of eligible entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "support/selection_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Checks which actions an entity may take and which entity carries an action out for the current
// selection. Each test makes ships, planets or modules from the sample definitions and asks either
// Selection's static tests about one entity or the fixture's selection for an action entity or a
// list. Player 0 stands for the own side and player 1 for a foreign one. The third argument of
// CanEntityPerformAction turns the control test on, so asking with true and with false tells a
// lack of control from a type the entity cannot do at all.
class SelectionEligibilityTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Factory", "PlanetModuleShipFactory.entity");
        game.AddSampleDefinition("Hangar", "PlanetModuleHangarDefense.entity");
    }
};

TEST_F(SelectionEligibilityTest, WithoutASubSelectedEntityThereIsNoActionEntity) {
    // The ship exists but is not selected, so a query that fell back on entities merely present in
    // the game would show up here as a non-null answer.
    Make("ShipA", 0);
    for (int type = 0; type < UserActionType::Count; ++type) {
        // This type has no test behind it and raises an assert when asked, as the next test shows,
        // so the loops over all types step around it.
        if (type == UserActionType::Unused19) continue;
        EXPECT_EQ(selection.GetActionEntity(type), nullptr) << type;
        EXPECT_EQ(selection.GetActionEntityOrFirst(type), nullptr) << type;
        EXPECT_TRUE(selection.GetEntitiesForAction(type).IsEmpty()) << type;
    }
}

TEST_F(SelectionEligibilityTest, ANullEntityAndATypeWithoutATestAreNeverEligible) {
    Entity* ship = Make("ShipA", 0);
    EXPECT_FALSE(Selection::CanEntityPerformAction(nullptr, UserActionType::Any, false, nullptr));
    for (int type : {static_cast<int>(UserActionType::Unused19), -1, 26}) {
        // A fresh recorder for each type makes the expected count of one apply to a single call
        // and not to the sum over the loop.
        ReportRecorder reports;
        EXPECT_FALSE(Selection::CanEntityPerformAction(ship, type, false, nullptr)) << type;
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << type;
    }
}

TEST_F(SelectionEligibilityTest, AnOwnFrigateIsTheActionEntityAndAForeignOneIsNot) {
    Entity* own = Make("ShipA", 0);
    Entity* foreign = Make("ShipA", 1);
    selection.SelectOnly(own);
    EXPECT_EQ(selection.GetActionEntity(UserActionType::Frigate), own);
    EXPECT_EQ(selection.GetActionEntity(UserActionType::Titan), nullptr);
    selection.SelectOnly(foreign);
    // With the control test off the foreign frigate passes on its type alone. The null answer from
    // the selection that follows must therefore come from ownership and not from the type.
    EXPECT_TRUE(Selection::CanEntityPerformAction(foreign, UserActionType::Frigate, false, nullptr));
    EXPECT_EQ(selection.GetActionEntity(UserActionType::Frigate), nullptr) << "the owner test";
    selection.AddEntity(own);
    // The foreign frigate was added first and stays sub-selected. The OrFirst variant goes past it
    // to the first entity in the selection that qualifies, and the list leaves the foreign ship
    // out for the same reason.
    EXPECT_EQ(selection.GetActionEntityOrFirst(UserActionType::Frigate), own);
    EXPECT_EQ(Listed(selection.GetEntitiesForAction(UserActionType::Frigate)), std::vector<Entity*>{own});
}

// A frigate counts as combat-capable unless every role it lists is a support role; a frigate
// without roles and every other entity count as combat-capable.
TEST_F(SelectionEligibilityTest, OnlyAFrigateOfSupportRolesAloneIsNotCombatCapable) {
    Entity* ship = Make("ShipA", 0);
    ASSERT_NE(ship->GetIFrigatePtr(), nullptr);
    ASSERT_NE(ship->GetIFrigatePtr()->frigateDefinition, nullptr);
    // The role list belongs to the definition and not to the ship, so the test edits it in place
    // through a const_cast and must put the saved roles back. The loop uses EXPECT because a
    // failing ASSERT would leave the test body before that restore.
    auto& roles = const_cast<IFrigateDefinition*>(ship->GetIFrigatePtr()->frigateDefinition)->roleTypes;
    const std::vector<int> saved = roles;
    using R = FrigateRoleType;
    struct Case {
        std::vector<int> roles;
        bool combat;
    };
    // The mixed rows decide between "any" and "every": Colony, Envoy and Support together stay
    // non-combat, while Support with Heavy counts as combat because one role outside the support
    // group is enough.
    const Case cases[] = {
        {{}, true},
        {{R::AntiFighter}, false},
        {{R::Carrier}, false},
        {{R::Support}, false},
        {{R::Colony}, false},
        {{R::Siege}, false},
        {{R::Cargo}, false},
        {{R::StarBaseConstructor}, false},
        {{R::Envoy}, false},
        {{R::Colony, R::Envoy, R::Support}, false},
        {{R::Scout}, true},
        {{R::Light}, true},
        {{R::Heavy}, true},
        {{R::ModuleConstructor}, true},
        {{R::Support, R::Heavy}, true},
        {{R::Raider, R::Colony}, true},
    };
    for (const Case& c : cases) {
        roles = c.roles;
        EXPECT_EQ(Selection::IsCombatCapable(ship), c.combat) << ::testing::PrintToString(c.roles);
    }
    roles = saved;
    EXPECT_TRUE(Selection::IsCombatCapable(Make("PlanetA", 0)));
}

// An outlaw or a minor faction's entity is controlled by nobody, unless it is a planet.
TEST_F(SelectionEligibilityTest, AnOutlawOrAMinorFactionsShipIsNeverControlledButAPlanetIs) {
    Entity* ship = Make("ShipA", 0);
    Entity* planet = Make("PlanetA", 0);
    ASSERT_NE(ship->GetIOutlawPtr(), nullptr);
    ASSERT_NE(ship->GetIMinorFactionOwnedPtr(), nullptr);
    // Shows that the ship passes before anything is changed. Each flag below is then set alone and
    // reset, so that a refusal has just one possible cause.
    ASSERT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Frigate, true, nullptr));
    ship->GetIOutlawPtr()->isOutlaw = true;
    EXPECT_FALSE(Selection::CanEntityPerformAction(ship, UserActionType::Frigate, true, nullptr));
    EXPECT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Frigate, false, nullptr)) << "no control test";
    ship->GetIOutlawPtr()->isOutlaw = false;
    ship->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = 10;
    EXPECT_FALSE(Selection::CanEntityPerformAction(ship, UserActionType::Frigate, true, nullptr));
    // An index of -1 means that no minor faction owns the ship, and control returns at once
    // without any other step.
    ship->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = -1;
    EXPECT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Frigate, true, nullptr));
    // The ship must have both parts, as asserted above, but the planet is merely asked for them.
    // Each planet check runs when the part is there.
    if (IMinorFactionOwned* minor = planet->GetIMinorFactionOwnedPtr()) {
        minor->minorFactionPlayerIndex = 10;
        EXPECT_TRUE(Selection::CanEntityPerformAction(planet, UserActionType::PlanetUpgrade, true, nullptr))
            << "a planet stays controlled";
        minor->minorFactionPlayerIndex = -1;
    }
    if (IOutlaw* outlaw = planet->GetIOutlawPtr()) {
        outlaw->isOutlaw = true;
        EXPECT_TRUE(Selection::CanEntityPerformAction(planet, UserActionType::PlanetUpgrade, true, nullptr));
        outlaw->isOutlaw = false;
    }
}

TEST_F(SelectionEligibilityTest, AFrigateFactoryModuleBuildsFrigatesThroughItsSameOwnerPlanet) {
    Entity* planet = Make("PlanetA", 0);
    Entity* factory = MakeModule("Factory", planet, 0);
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(IPlanetModule::GetPlanetModuleRoleType(factory), PlanetModuleRoleType::FRIGATEFACTORY);
    selection.SelectOnly(factory);
    ASSERT_EQ(selection.GetSubSelectedEntity(), factory);
    // The module itself cannot build frigates. The planet it sits on is its delegate, and
    // GetActionEntity returns that planet although the module is what the player has sub-selected.
    EXPECT_FALSE(Selection::CanEntityPerformAction(factory, UserActionType::BuildFrigate, true, nullptr));
    EXPECT_EQ(Selection::GetActionDelegate(factory, UserActionType::BuildFrigate), planet);
    EXPECT_EQ(Selection::GetActionDelegate(factory, UserActionType::SetRallyPoint), planet);
    EXPECT_EQ(Selection::GetActionDelegate(factory, UserActionType::BuildCapitalShip), nullptr) << "another factory";
    EXPECT_EQ(selection.GetActionEntity(UserActionType::BuildFrigate), planet);

    // Just the module changes hands and the planet stays with player 0. The role still fits, so
    // the missing delegate comes from the two owners being different.
    factory->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(Selection::GetActionDelegate(factory, UserActionType::BuildFrigate), nullptr) << "owners differ";
    EXPECT_EQ(selection.GetActionEntity(UserActionType::BuildFrigate), nullptr);
}

TEST_F(SelectionEligibilityTest, UnderConstructionOnlyScuttleManageSquadsAndStarBaseStayOpen) {
    Entity* planet = Make("PlanetA", 0);
    Entity* hangar = MakeModule("Hangar", planet, 0);
    ASSERT_NE(hangar, nullptr);
    IBuildOverTime* build = hangar->GetIBuildOverTimePtr();
    ASSERT_NE(build, nullptr);
    std::vector<bool> finished;
    for (int type = 0; type < UserActionType::Count; ++type) {
        // Records what the finished hangar can do, with the type as index, so the second half
        // compares against real answers and not a written list. For the skipped type the && stops
        // before the call and pushes false, which keeps index and type in step.
        finished.push_back(type != UserActionType::Unused19 &&
                           Selection::CanEntityPerformAction(hangar, type, true, nullptr));
    }
    // These two guard against an empty comparison: Any must be able to turn from true to false,
    // and ManageSquads must be a type that is open and was possible before.
    ASSERT_TRUE(finished[UserActionType::Any]);
    ASSERT_TRUE(finished[UserActionType::ManageSquads]);

    build->m_IsConstructionFinished = false;
    for (int type = 0; type < UserActionType::Count; ++type) {
        if (type == UserActionType::Unused19) continue;
        const bool open = type == UserActionType::Scuttle || type == UserActionType::ManageSquads ||
                          type == UserActionType::StarBase;
        // Any was possible when finished but is not an open type, so the checked answer becomes
        // false while the unchecked one stays true. ManageSquads keeps true in both.
        EXPECT_EQ(Selection::CanEntityPerformAction(hangar, type, true, nullptr), open && finished[type]) << type;
        EXPECT_EQ(Selection::CanEntityPerformAction(hangar, type, false, nullptr), finished[type])
            << "unchecked answers stay " << type;
    }
}

TEST_F(SelectionEligibilityTest, AnAutoDockingEntityAndALostPlayerFailEveryCheckedType) {
    Entity* ship = Make("ShipA", 0);
    ASSERT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Any, true, nullptr));
    const auto expectAllFail = [&](const char* why) {
        for (int type = 0; type < UserActionType::Count; ++type) {
            if (type == UserActionType::Unused19) continue;
            EXPECT_FALSE(Selection::CanEntityPerformAction(ship, type, true, nullptr)) << why << " " << type;
        }
        // The unchecked answer for Any must survive, which shows that the failures above come from
        // the control test and not from a ship that has stopped qualifying.
        EXPECT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Any, false, nullptr)) << why;
    };

    IOrder* order = ship->GetIOrderPtr();
    ASSERT_NE(order, nullptr);
    IOrder::OrderSegment segment;
    segment.m_owner = ship;
    segment.m_order = OrderType::AUTODOCK;
    order->PushNewOrder(segment, true, 0);
    ASSERT_EQ(order->GetCurrentOrderType(), OrderType::AUTODOCK);
    expectAllFail("auto-docking");

    // The auto-dock order has to go before the player loses, or it would still explain the
    // failures. The assert after it confirms that the ship is eligible again.
    order->ClearOrders(0, false);
    ASSERT_TRUE(Selection::CanEntityPerformAction(ship, UserActionType::Any, true, nullptr));
    game.NormalPlayer(0).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    expectAllFail("lost");
}

TEST_F(SelectionEligibilityTest, ManageSquadsListsAPlanetsHangarModulesOnce) {
    Entity* planet = Make("PlanetA", 0);
    Entity* hangar = MakeModule("Hangar", planet, 0);
    Entity* factory = MakeModule("Factory", planet, 0);
    ASSERT_NE(hangar, nullptr);
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(planet->GetIPlanetPtr()->modules, nullptr);
    // Just the planet is selected, yet the list holds its hangar and not the planet itself: the
    // modules of a selected planet are searched as well.
    selection.SelectOnly(planet);
    EXPECT_EQ(Listed(selection.GetEntitiesForAction(UserActionType::ManageSquads)), std::vector<Entity*>{hangar})
        << "the planet's hangar follows it; a factory holds no squads";

    // The hangar can now be found in two ways, as a selected entity and as a module of the
    // selected planet, which is how a duplicate could arise.
    selection.AddEntity(hangar);
    ASSERT_TRUE(selection.GetSelectedEntities().Contains(hangar));
    EXPECT_EQ(Listed(selection.GetEntitiesForAction(UserActionType::ManageSquads)), std::vector<Entity*>{hangar})
        << "selected itself, it is still listed once";

    // The hangar is still selected and still sits on the planet, so the empty list shows that
    // ownership is tested on both ways in.
    hangar->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_TRUE(selection.GetEntitiesForAction(UserActionType::ManageSquads).IsEmpty());
}

}  // namespace
}  // namespace Zorv
