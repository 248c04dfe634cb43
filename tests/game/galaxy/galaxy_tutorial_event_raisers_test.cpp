// The game tells the tutorial what happened: each raiser marks its event kind in the galaxy's
// tutorial record with the owner and the definition that come with it, in every game.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_interface.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

class TutorialEventRaisers : public TutorialGalaxyTest {
protected:
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        home = AddPlanet(u"Home-0", 0);
        far = AddPlanet(u"Far-0", 1, Vector3(50000.0f, 0.0f, 0.0f));
        Events().ClearEvents();
    }
    GalaxyTutorial& Events() { return TheGalaxy().GetTutorial(); }
    const GalaxyTutorial::Events& Record() { return TheGalaxy().GetTutorial().GetEvents(); }
    // The kinds marked so far.
    std::vector<int> Marked() {
        std::vector<int> kinds;
        for (int kind = 0; kind < GalaxyTutorial::kEventKindCount; ++kind) {
            if (Record().happened[kind]) kinds.push_back(kind);
        }
        return kinds;
    }

    Entity* home = nullptr;
    Entity* far = nullptr;
};

// A selected entity raises kind 9 with its owner and definition; a cycle of the
// sub-selection raises kind 24 with the active player's index, the name kept.
TEST_F(TutorialEventRaisers, ASelectionTellsTheEntitysOwnerAndDefinitionAndACycleTheActivePlayer) {
    Entity* mine = AddShip("CapitalShipA", 0, home);
    Entity* second = AddShip("FrigateA", 0, home);
    Entity* theirs = AddShip("FrigateA", 1, far);
    g_Selection.SelectOnly(mine);
    EXPECT_EQ(Marked(), std::vector<int>{9});
    EXPECT_EQ(Record().value, 0);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"CapitalShipA");

    Events().ClearEvents();
    g_Selection.AddEntity(theirs);
    EXPECT_EQ(Marked(), std::vector<int>{9});
    EXPECT_EQ(Record().value, 1);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"FrigateA");

    g_Selection.AddEntity(second);
    Events().ClearEvents();
    Events().NotifyEvent(10, EntityDefName(u"FrigateA"), 7);
    g_Selection.CycleSubSelected(true);
    EXPECT_NE(g_Selection.GetSubSelectedEntity(), mine);
    EXPECT_EQ(Marked(), (std::vector<int>{10, 24}));
    EXPECT_EQ(Record().value, g_Game->GetPlayerSystem()->GetActivePlayerIndex());
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"FrigateA");
}

// A ship builder that creates a ship raises kind 12 with the ship's owner and definition.
TEST_F(TutorialEventRaisers, ABuiltShipTellsItsOwnerAndDefinition) {
    Entity* ship = IShipBuilder::CreateShipAtBuilder(EntityDefName(u"FrigateA"), 1, -1, false, far, nullptr, false);
    ASSERT_NE(ship, nullptr);
    TheGalaxy().ProcessCreatedEntities();
    EXPECT_TRUE(Record().happened[12]);
    EXPECT_EQ(Record().value, 1);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"FrigateA");
}

// Sending the camera to an entity raises kind 1 with its owner and definition.
TEST_F(TutorialEventRaisers, AFocusedCameraTellsTheEntitysOwnerAndDefinition) {
    Entity* mine = AddShip("CapitalShipA", 0, home);
    Events().ClearEvents();
    ASSERT_TRUE(UserInterface::CanFocusCameraOnEntity(mine));
    UserInterface::FocusCameraOnEntity(0, mine);
    EXPECT_TRUE(Record().happened[1]);
    EXPECT_EQ(Record().value, 0);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"CapitalShipA");
}

// A rally point set at a ship builder raises kind 21.
TEST_F(TutorialEventRaisers, ARallyPointTellsTheTutorial) {
    home->GetIShipBuilderPtr()->SetRallyTarget(0, far);
    EXPECT_TRUE(Record().happened[21]);
}

// A squad request at a carrier raises kind 11 with the carrier's owner and the squad type.
TEST_F(TutorialEventRaisers, ASquadRequestTellsTheCarriersOwnerAndTheSquadType) {
    Entity* carrier = AddShip("CapitalShipA", 1, far);
    ISquadOwner* squads = carrier->GetISquadOwnerPtr();
    ASSERT_NE(squads, nullptr);
    ASSERT_NE(squads->GetSquadTypeName(0), nullptr);
    const std::u16string squadType = squads->GetSquadTypeName(0)->GetName();
    Events().ClearEvents();
    squads->AddSquadRequest(0);
    EXPECT_TRUE(Record().happened[11]);
    EXPECT_EQ(Record().value, 1);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), squadType);
}

// A move to a position tells the moved entity's definition; a move to a target entity tells
// the target's definition (the scripts wait for a move to a planet of a definition); both
// with the moved entity's owner.
TEST_F(TutorialEventRaisers, AMoveOrderTellsTheOwnerWithTheMovedOrTheTargetsDefinition) {
    Entity* ship = AddShip("FrigateA", 1, far);
    IOrder* orders = ship->GetIOrderPtr();
    ASSERT_NE(orders, nullptr);
    Events().ClearEvents();
    orders->PushMoveArbitraryOrder(far, Vector3(100.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(Marked(), std::vector<int>{18});
    EXPECT_EQ(Record().value, 1);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"FrigateA");

    Events().ClearEvents();
    orders->PushMoveToleranceOrder(home, true, 0, false, 100.0f);
    EXPECT_EQ(Marked(), std::vector<int>{19});
    EXPECT_EQ(Record().value, 1);
    EXPECT_EQ(std::u16string(Record().defName.GetName()), u"PlanetA");
}

}  // namespace
}  // namespace Zorv::Testing
