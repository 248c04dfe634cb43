// The group selection keeps only the entities of the highest group type offered to it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/userinput/group_selection.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Sets the one flag chosen by the member pointer, plus a second flag for two kinds: a planet also
// gets orbitBody and a frigate also gets shipPhysics. Capital ships and squads keep just their own
// flag.
MotionParts Parts(bool MotionParts::*part) {
    MotionParts p;
    p.*part = true;
    if (part == &MotionParts::planet) p.orbitBody = true;
    if (part == &MotionParts::frigate) p.shipPhysics = true;
    return p;
}

// Copies the entities in the selection's own order, so comparing the result checks the order as
// well as the members.
std::vector<Entity*> Kept(const GroupSelection& selection) {
    std::vector<Entity*> kept;
    for (Entity* entity : selection.entities) kept.push_back(entity);
    return kept;
}

class GroupSelectionTest : public Testing::HeadlessGameTest {
protected:
    // Adds the player definition before loading the registry, and creates the players last. A test
    // that skips this call has no active player, and its ships and squads then get type -1.
    void StartPlayers() {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        // Player 2 is friendly to the active player 0; player 1 is not.
        game.NormalPlayer(0).GetAlliance().GetAllianceStatus(2, AllianceType::CeaseFire).isAllied = true;
        // Each player holds its own status towards the other, so the alliance is set on both
        // sides.
        game.NormalPlayer(2).GetAlliance().GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = true;
    }
    // The fixture owns the entity through `all`. The returned raw pointer stays valid as the
    // vector grows, because only the unique_ptr moves. Owner -1 is passed for a planet that
    // belongs to nobody.
    Entity* Add(bool MotionParts::*part, int owner) {
        MotionParts parts = Parts(part);
        parts.playerOwned = true;
        // Ids start at 1, since the size is read before the new entity is added.
        all.push_back(std::make_unique<MotionTestEntity>(static_cast<int>(all.size()) + 1, parts, nullptr, 1.0f));
        MotionTestEntity* entity = all.back().get();
        entity->playerOwnerIndex = owner;
        entity->SetGalaxy(&game.GetGalaxy());
        if (IOrbitBody* body = entity->GetIOrbitBodyPtr()) body->SetUpPlayerOrbitBodyInfo();
        return entity;
    }

    std::vector<std::unique_ptr<MotionTestEntity>> all;
};

TEST_F(GroupSelectionTest, TheHighestGroupTypeWinsInAnyOrder) {
    StartPlayers();
    Entity* enemyFrigate = Add(&MotionParts::frigate, 1);
    Entity* ownCapital = Add(&MotionParts::capitalShip, 0);
    Entity* planet = Add(&MotionParts::planet, -1);
    Entity* alliedShip = Add(&MotionParts::capitalShip, 2);
    Entity* ownSquad = Add(&MotionParts::squad, 0);
    Entity* ownFrigate = Add(&MotionParts::frigate, 0);
    // The cases below rest on these ranks, so a wrong one stops the test here instead of causing
    // confusing mismatches later.
    ASSERT_EQ(GroupSelection::GetGroupType(enemyFrigate), 2);
    ASSERT_EQ(GroupSelection::GetGroupType(ownCapital), 14);
    ASSERT_EQ(GroupSelection::GetGroupType(planet), 3);
    ASSERT_EQ(GroupSelection::GetGroupType(alliedShip), 1);
    ASSERT_EQ(GroupSelection::GetGroupType(ownSquad), 13);
    ASSERT_EQ(GroupSelection::GetGroupType(ownFrigate), 14);

    // A limit of 14 keeps type 14 out but lets type 13 in, while a limit of 0 keeps nothing out.
    const struct {
        std::vector<Entity*> offered;
        int limit;
        std::vector<Entity*> kept;
    } cases[] = {
        {{enemyFrigate, ownCapital}, 0, {ownCapital}},
        {{ownCapital, enemyFrigate}, 0, {ownCapital}},
        {{alliedShip, planet}, 0, {planet}},
        {{planet, alliedShip}, 0, {planet}},
        // Equal types join in the order offered; an entity offered twice is kept once.
        {{ownFrigate, enemyFrigate, ownCapital, ownFrigate}, 0, {ownFrigate, ownCapital}},
        // With limit 14 the combat units stay out and the squad wins.
        {{ownCapital, ownSquad, planet, ownFrigate}, 14, {ownSquad}},
        {{ownCapital}, 14, {}},
        {{}, 0, {}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh selection, because AddEntity weighs a newcomer against what is
        // already held. In the first case the enemy frigate (2) is held until the own capital ship
        // (14) replaces it.
        GroupSelection selection;
        for (Entity* entity : c.offered) selection.AddEntity(entity, c.limit);
        EXPECT_EQ(Kept(selection), c.kept);
    }

    List<Entity*> list;
    // An empty list gives -1. The three entities added next have types 14, 3 and 1, so the lowest
    // is 1.
    EXPECT_EQ(GroupSelection::GetLowestGroupType(list), -1);
    list.PushBack(ownCapital);
    list.PushBack(planet);
    list.PushBack(alliedShip);
    EXPECT_EQ(GroupSelection::GetLowestGroupType(list), 1);
}

TEST_F(GroupSelectionTest, WithoutAnActivePlayerEverythingButAnOrbitBodyIsMinusOneAndKept) {
    Entity* ship = Add(&MotionParts::capitalShip, 0);
    Entity* squad = Add(&MotionParts::squad, 3);
    Entity* planet = Add(&MotionParts::planet, -1);
    EXPECT_EQ(GroupSelection::GetGroupType(ship), -1);
    EXPECT_EQ(GroupSelection::GetGroupType(squad), -1);
    EXPECT_EQ(GroupSelection::GetGroupType(planet), 3);
    GroupSelection selection;
    // Both have type -1, so neither outranks the other and they join in the order offered. The
    // planet's 3 then beats -1 and clears them both out.
    selection.AddEntity(ship);
    selection.AddEntity(squad);
    EXPECT_EQ(Kept(selection), (std::vector<Entity*>{ship, squad}));
    selection.AddEntity(planet);
    EXPECT_EQ(Kept(selection), (std::vector<Entity*>{planet}));
}

}  // namespace
}  // namespace Zorv
