// The user interface's ten hot-key groups: who may enter them, no entity twice, released
// entities leave, and the bounds of the group index.
#include <gtest/gtest.h>

#include "game/userinput/user_interface.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks a UserInterface built by the fixture, without the selection or the keyboard, using
// hand-made entities whose parts and owner decide what a group accepts. The constructor wires two
// players into the galaxy's player system and makes player 0 active, which is what makes an entity
// with owner 0 the player's own. The tests then fill groups and fields directly and call
// OnEntityReleased or Update to see what is dropped. The last test leaves the fixture and uses the
// interface from GetUserInterface with a headless game, where the galaxy itself has to pass on the
// removal.
class UserInterfaceTest : public testing::Test {
protected:
    UserInterfaceTest() {
        PlayerSystem& system = *galaxy.GetPlayerSystem();
        system.normalPlayers[0] = &players[0];
        system.normalPlayers[1] = &players[1];
        system.SetActivePlayerIndex(0);
        for (MotionTestEntity* e : {&own, &enemy, &neutralPlanet, &unowned}) e->SetGalaxy(&galaxy);
        own.playerOwnerIndex = 0;
        enemy.playerOwnerIndex = 1;
        // Both of these have owner -1 and differ only in their parts, so a different outcome for
        // them comes from the planet being an orbit body.
        neutralPlanet.playerOwnerIndex = -1;
        unowned.playerOwnerIndex = -1;
    }
    // Members are destroyed in reverse order, so the players go before the galaxy. Clearing the
    // active index and the slots first keeps the player system from pointing at players that no
    // longer exist.
    ~UserInterfaceTest() override {
        PlayerSystem& system = *galaxy.GetPlayerSystem();
        system.SetActivePlayerIndex(-1);
        for (Entity*& p : system.normalPlayers) p = nullptr;
    }
    // The playerOwned part only says that an entity can have an owner; the unowned ship has it
    // too, with owner index -1.
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.capitalShip = parts.playerOwned = true;
        return parts;
    }
    static MotionParts PlanetParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        return parts;
    }

    Galaxy galaxy;
    // Has to stay below the galaxy, since its initialiser uses it.
    TestPlayers players{galaxy, 2};
    MotionTestEntity own{1, ShipParts()};
    MotionTestEntity enemy{2, ShipParts()};
    MotionTestEntity neutralPlanet{3, PlanetParts()};
    MotionTestEntity unowned{4, ShipParts()};
    UserInterface userInterface;
};

TEST_F(UserInterfaceTest, OwnEntitiesAndOrbitBodiesEnterAGroupOnce) {
    // Five additions leave two entries: own and neutralPlanet enter, enemy and unowned are
    // refused, and the second own is ignored as a duplicate.
    for (MotionTestEntity* e : {&own, &enemy, &neutralPlanet, &unowned, &own}) userInterface.AddToHotKeyGroup(3, e);
    const UserInterface::EntityList& group = userInterface.GetHotKeyGroup(3);
    ASSERT_EQ(group.Size(), 2);
    EXPECT_EQ(*group.Begin(), &own);
    EXPECT_TRUE(group.Contains(&neutralPlanet)) << "a neutral planet is stored too";
    EXPECT_TRUE(userInterface.GetHotKeyGroup(4).IsEmpty());
    // An entity may be in several groups; a released one leaves all of them.
    userInterface.AddEntityToHotKeyGroup(9, &own);
    // One call takes own out of groups 3 and 9 alike; group 3 goes from two entries to one and
    // keeps the planet.
    userInterface.OnEntityReleased(&own);
    EXPECT_FALSE(userInterface.GetHotKeyGroup(3).Contains(&own));
    EXPECT_TRUE(userInterface.GetHotKeyGroup(9).IsEmpty());
    EXPECT_EQ(userInterface.GetHotKeyGroup(3).Size(), 1);
}

TEST_F(UserInterfaceTest, AGroupIndexOutsideTheTenIsReported) {
    ReportRecorder reports;
    userInterface.AddToHotKeyGroup(10, &own);
    userInterface.AddToHotKeyGroup(-1, &own);
    // Reading group 10 yields an empty list and a report of its own. The upper bound is therefore
    // counted twice, once for adding and once for reading, and the lower bound once, for the -1.
    EXPECT_TRUE(userInterface.GetHotKeyGroup(10).IsEmpty());
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 2);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    reports.Clear();
    // The rejected additions must not have landed in a valid group either, so 0 to 9 are all
    // checked.
    for (int i = 0; i < UserInterface::kHotKeyGroupCount; ++i) EXPECT_TRUE(userInterface.GetHotKeyGroup(i).IsEmpty());
}

TEST_F(UserInterfaceTest, AReleasedEntityLeavesEveryFieldTheBandBoxTheGroupsAndThePendingAction) {
    userInterface.m_pEntityUnderCursor = &own;
    userInterface.m_pEntityUnderCursorDown = &own;
    userInterface.m_pEntityUnderCursorForHUD = &own;
    userInterface.m_pEntityUnderCursorForZoomToCursor = &own;
    userInterface.m_pEntityNearestCursor = &own;
    userInterface.bandBoxedEntities.AddEntity(&own);
    userInterface.bandBoxedEntities.AddEntity(&enemy);
    // The band box refuses the enemy, so it holds just own, and releasing own later is enough to
    // empty it.
    ASSERT_EQ(userInterface.bandBoxedEntities.entities.Size(), 1);
    userInterface.AddToHotKeyGroup(2, &own);
    userInterface.AddToHotKeyGroup(7, &own);
    userInterface.m_PendingCursorAction.m_State = PendingCursorActionState::UseAbility;
    userInterface.m_PendingCursorAction.m_pAbilityUser = &own;
    // An index other than -1, so that the reset to -1 after the release is visible.
    userInterface.m_PendingCursorAction.m_AbilityIndex = 2;

    // Another entity's release changes none of it.
    userInterface.OnEntityReleased(&enemy);
    EXPECT_EQ(userInterface.m_pEntityUnderCursor, &own);
    EXPECT_EQ(userInterface.m_PendingCursorAction.m_State, PendingCursorActionState::UseAbility);

    userInterface.OnEntityReleased(&own);
    for (Entity* field : {userInterface.m_pEntityUnderCursor, userInterface.m_pEntityUnderCursorDown,
                          userInterface.m_pEntityUnderCursorForHUD, userInterface.m_pEntityUnderCursorForZoomToCursor,
                          userInterface.m_pEntityNearestCursor}) {
        EXPECT_EQ(field, nullptr);
    }
    EXPECT_TRUE(userInterface.bandBoxedEntities.entities.IsEmpty());
    EXPECT_TRUE(userInterface.GetHotKeyGroup(2).IsEmpty());
    EXPECT_TRUE(userInterface.GetHotKeyGroup(7).IsEmpty());
    // The pending action is reset as a whole: the state returns to None along with the user and
    // the ability index, so no UseAbility state remains without a user.
    EXPECT_EQ(userInterface.m_PendingCursorAction.m_State, PendingCursorActionState::None);
    EXPECT_EQ(userInterface.m_PendingCursorAction.m_pAbilityUser, nullptr);
    EXPECT_EQ(userInterface.m_PendingCursorAction.m_AbilityIndex, -1);
}

TEST_F(UserInterfaceTest, TheUpdateEmptiesTheMainViewFieldsAndAFleetStandsForItsLeader) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(userInterface.m_ButtonDownPositions[i], (Point{0, 0}));
    EXPECT_EQ(userInterface.m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::Invalid);
    userInterface.m_pEntityUnderCursor = &own;
    userInterface.m_pEntityUnderCursorForZoomToCursor = &own;
    userInterface.m_pEntityUnderCursorForHUD = &enemy;
    // Update clears the cursor entity and the zoom-to-cursor entity, but leaves the HUD one, which
    // the test then clears by hand.
    userInterface.Update();
    EXPECT_EQ(userInterface.m_pEntityUnderCursor, nullptr);
    EXPECT_EQ(userInterface.m_pEntityUnderCursorForZoomToCursor, nullptr);
    EXPECT_EQ(userInterface.m_pEntityUnderCursorForHUD, &enemy);
    userInterface.m_pEntityUnderCursorForHUD = nullptr;

    EXPECT_EQ(UserInterface::GetRepresentativeEntity(nullptr), nullptr);
    EXPECT_EQ(UserInterface::GetRepresentativeEntity(&own), &own);
    MotionParts fleetParts;
    fleetParts.fleet = true;
    MotionTestEntity fleet{5, fleetParts};
    // Makes sure the entity really counts as a fleet, so the null below comes from how fleets are
    // handled. Null and a plain ship are returned unchanged, but this fleet, which was given no
    // leader, yields null and not itself.
    ASSERT_NE(fleet.GetIFleetPtr(), nullptr);
    EXPECT_EQ(UserInterface::GetRepresentativeEntity(&fleet), nullptr);
}

// The program's start-up installs the game's user interface; an orbit body in its groups
// leaves them when the galaxy removes it, so no group keeps a destroyed entity.
TEST(UserInterfaceOfTheGame, TheGalaxyEmptiesItsGroupsOfARemovedEntity) {
    UserInterface* const ui = GetUserInterface();
    ASSERT_NE(ui, nullptr);
    HeadlessGame game;
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.LoadRegistry();
    ReportRecorder reports;
    Entity* kept = game.Create("PlanetA");
    Entity* removed = game.Create("PlanetA");
    ASSERT_TRUE(kept != nullptr && removed != nullptr);
    reports.Clear();  // the sample planet names content the harness does not hold
    // The removed planet goes in first, so afterwards the kept one must have moved up to the front
    // of both groups.
    for (int group : {0, 6}) {
        ui->AddToHotKeyGroup(group, removed);
        ui->AddToHotKeyGroup(group, kept);
    }
    // OnEntityReleased is not called here; the groups are emptied only if removal from the game
    // reaches the interface.
    game.Release(removed);
    for (int group : {0, 6}) {
        ASSERT_EQ(ui->GetHotKeyGroup(group).Size(), 1);
        EXPECT_EQ(*ui->GetHotKeyGroup(group).Begin(), kept);
    }
    // The interface was obtained before the game was created and is not owned by it, so any
    // pointer left in a group would outlive its entity.
    game.ReleaseAll();
    for (int group = 0; group < UserInterface::kHotKeyGroupCount; ++group) {
        EXPECT_TRUE(ui->GetHotKeyGroup(group).IsEmpty());
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
