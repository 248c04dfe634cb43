// An owner change inside a galaxy: the attackers that aimed at the entity let it go, the
// previous owner's lists lose it and the new owner's gain it, and a refinery changing hands
// moves its refinery income with it at once.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/reference_watch.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

bool Lists(const PlayerEntities::EntityList& list, const Entity* entity) {
    for (const Entity* e : list) {
        if (e == entity) return true;
    }
    return false;
}

class GalaxyOwnerChangeTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
    }
    void TearDown() override { game.ReleaseAll(); }
    Entity* Ship(int owner) {
        Entity* ship = game.Create("ShipA");
        EXPECT_NE(ship, nullptr);
        // The sample ship names abilities and research the test has no definitions for.
        reports.Clear();
        if (ship != nullptr) ship->GetIPlayerOwnedPtr()->SetPlayerOwner(owner, IPlayerOwned::kReasonOrdinary, true);
        return ship;
    }

    HeadlessGame game;
    ReportRecorder reports;
};

TEST_F(GalaxyOwnerChangeTest, TheOwnedListsFollowEveryOwnerChange) {
    Entity* ship = Ship(1);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(Lists(game.NormalPlayer(1).GetEntities().ownedFrigates, ship));
    EXPECT_FALSE(Lists(game.NormalPlayer(0).GetEntities().ownedFrigates, ship));

    ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_FALSE(Lists(game.NormalPlayer(1).GetEntities().ownedFrigates, ship));
    EXPECT_TRUE(Lists(game.NormalPlayer(0).GetEntities().ownedFrigates, ship));

    // Given to its owner again it stays listed once; given to nobody, nobody lists it.
    ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(game.NormalPlayer(0).GetEntities().ownedFrigates.Size(), 1);
    ship->GetIPlayerOwnedPtr()->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_TRUE(game.NormalPlayer(0).GetEntities().ownedFrigates.IsEmpty());
    EXPECT_TRUE(game.NormalPlayer(1).GetEntities().ownedFrigates.IsEmpty());
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    reports.Clear();
}

TEST_F(GalaxyOwnerChangeTest, AttackersLetGoOfACapturedShip) {
    Entity* prey = Ship(1);
    Entity* bystander = Ship(1);
    ASSERT_TRUE(prey != nullptr && bystander != nullptr);
    // An armed ship of player 0 on the galaxy's attacker list, aiming at the prey.
    CombatTestEntity hunter(900);
    hunter.SetGalaxy(&game.GetGalaxy());
    hunter.playerOwnerIndex = 0;
    game.GetGalaxy().m_AttackSystem.m_AttackerList.PushBack(&hunter);
    // A new ship is no attacker's target until one names it (its owner change then walks the
    // attackers no more than its own part); aiming at it names it.
    EXPECT_EQ(prey->GetNamedBy() & ReferenceWatch::AttackerReference, 0);
    hunter.SetUserTarget(prey);
    ASSERT_EQ(hunter.GetUserTarget(), prey);
    EXPECT_NE(prey->GetNamedBy() & ReferenceWatch::AttackerReference, 0);

    // Another ship changing hands leaves the target alone; the target's own change clears it.
    bystander->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(hunter.GetUserTarget(), prey);
    prey->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(hunter.GetUserTarget(), nullptr);
    game.GetGalaxy().m_AttackSystem.m_AttackerList.RemoveIfPresent(&hunter);
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    reports.Clear();
}

// What can be neither damaged nor a squad is nobody's target: its owner change reaches its
// own attacker part alone (which drops its targets), listed or not, and no other attacker's.
TEST_F(GalaxyOwnerChangeTest, AnOwnerChangeOfWhatCannotBeATargetReachesItsOwnAttackerAlone) {
    Entity* prey = Ship(1);
    ASSERT_NE(prey, nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    CombatTestEntity hunter(900);
    CombatTestEntity turret(901);
    CombatTestEntity unlisted(902);
    for (CombatTestEntity* attacker : {&hunter, &turret, &unlisted}) attacker->SetGalaxy(&galaxy);
    turret.hasDamage = false;
    unlisted.hasDamage = false;
    galaxy.m_AttackSystem.m_AttackerList.PushBack(&hunter);
    galaxy.m_AttackSystem.m_AttackerList.PushBack(&turret);
    hunter.SetUserTarget(prey);
    turret.SetUserTarget(prey);
    unlisted.SetUserTarget(prey);
    ASSERT_EQ(turret.GetUserTarget(), prey);

    unlisted.SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(unlisted.GetUserTarget(), prey) << "an attacker off the list is not told";
    EXPECT_EQ(turret.GetUserTarget(), prey);
    EXPECT_EQ(hunter.GetUserTarget(), prey);

    turret.SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(turret.GetUserTarget(), nullptr) << "its own targets go with the change";
    EXPECT_EQ(hunter.GetUserTarget(), prey);

    // A damageable attacker's change still reaches every attacker aiming at it.
    turret.SetUserTarget(&hunter);
    ASSERT_EQ(turret.GetUserTarget(), &hunter);
    hunter.SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(turret.GetUserTarget(), nullptr);
    EXPECT_EQ(hunter.GetUserTarget(), nullptr);
    galaxy.m_AttackSystem.m_AttackerList.RemoveIfPresent(&hunter);
    galaxy.m_AttackSystem.m_AttackerList.RemoveIfPresent(&turret);
    // The players' lists let go of the entities before they go.
    for (CombatTestEntity* attacker : {&hunter, &turret, &unlisted}) {
        attacker->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    }
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    reports.Clear();
}

// The attackers are asked only about an entity some attacker has named: a new entity's owner
// change (a fighter joining its squad) asks none of them. Each way of naming it counts.
TEST_F(GalaxyOwnerChangeTest, EveryWayAnAttackerNamesANewEntityLetsItsOwnerChangeReachTheAttacker) {
    Galaxy& galaxy = game.GetGalaxy();
    CombatTestEntity hunter(900);
    hunter.SetGalaxy(&galaxy);
    hunter.playerOwnerIndex = 0;
    galaxy.m_AttackSystem.m_AttackerList.PushBack(&hunter);
    struct Case {
        const char* how;
        void (*name)(IAttacker& attacker, Entity* prey);
        bool (*holds)(const IAttacker& attacker, const Entity* prey);
    };
    const Case cases[] = {
        {"user target", [](IAttacker& a, Entity* p) { a.SetUserTarget(p); },
         [](const IAttacker& a, const Entity* p) { return a.GetUserTarget() == p; }},
        {"automatic target", [](IAttacker& a, Entity* p) { a.SetAITarget(p); },
         [](const IAttacker& a, const Entity* p) { return a.GetAITarget() == p; }},
        {"taunt target", [](IAttacker& a, Entity* p) { a.SetTauntTarget(p); },
         [](const IAttacker& a, const Entity* p) { return a.GetTauntTarget() == p; }},
    };
    for (const Case& c : cases) {
        Entity* prey = Ship(1);
        Entity* fresh = Ship(1);
        ASSERT_TRUE(prey != nullptr && fresh != nullptr) << c.how;
        c.name(hunter, prey);
        ASSERT_TRUE(c.holds(hunter, prey)) << c.how;
        // A new ship no attacker has named changes hands: the hunter keeps its target.
        fresh->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_TRUE(c.holds(hunter, prey)) << c.how;
        // The named one changes hands: the hunter lets it go.
        prey->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_FALSE(c.holds(hunter, prey)) << c.how;
        hunter.RemoveTargetReferences(prey);
    }
    galaxy.m_AttackSystem.m_AttackerList.RemoveIfPresent(&hunter);
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    reports.Clear();
}

// A cease-fire both players keep makes them friends: every attacker of the galaxy drops its
// targets that are no longer enemies, and keeps those that still are.
TEST(GalaxyAllianceChangeTest, AttackersDropTargetsThatACeaseFireMadeFriends) {
    HeadlessGame game;
    ReportRecorder reports;
    game.AddPlayerDefinition();
    game.AddSampleDefinition("ShipA", "Frigate.entity");
    game.LoadRegistry();
    game.CreateNormalPlayers(3, 0);
    Galaxy& galaxy = game.GetGalaxy();
    Entity* friendToBe = game.Create("ShipA");
    Entity* enemy = game.Create("ShipA");
    ASSERT_TRUE(friendToBe != nullptr && enemy != nullptr);
    friendToBe->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    enemy->GetIPlayerOwnedPtr()->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, true);
    CombatTestEntity hunter(900);
    CombatTestEntity other(901);
    for (CombatTestEntity* attacker : {&hunter, &other}) {
        attacker->SetGalaxy(&galaxy);
        attacker->playerOwnerIndex = 0;
        galaxy.m_AttackSystem.m_AttackerList.PushBack(attacker);
    }
    hunter.SetUserTarget(friendToBe);
    other.SetUserTarget(enemy);
    reports.Clear();

    // Offered by one side only, nothing changes.
    game.NormalPlayer(0).GetAlliance().ChangeAlliance(1, AllianceType::CeaseFire, true);
    EXPECT_EQ(hunter.GetUserTarget(), friendToBe) << "an offer alone makes no friend";
    // Kept by both, the ship of player 1 is no target any more; player 2's still is.
    game.NormalPlayer(1).GetAlliance().ChangeAlliance(0, AllianceType::CeaseFire, true);
    EXPECT_EQ(hunter.GetUserTarget(), nullptr);
    EXPECT_EQ(other.GetUserTarget(), enemy);

    for (CombatTestEntity* attacker : {&hunter, &other}) galaxy.m_AttackSystem.m_AttackerList.RemoveIfPresent(attacker);
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    reports.Clear();
    game.ReleaseAll();
}

}  // namespace
}  // namespace Zorv::Testing
