// The display order of entity lists: fleets first, then the group type, then the keys of the
// kind (planets by owner, frigates by mobility and price), the pinned kinds last; lists are
// sorted with List::Sort only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/userinput/group_selection.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

struct Entities {
    std::vector<std::unique_ptr<MotionTestEntity>> all;
    MotionTestEntity* Add(int id, MotionParts parts, int owner, const EntityDef* def = nullptr) {
        parts.playerOwned = true;
        all.push_back(std::make_unique<MotionTestEntity>(id, parts, nullptr, 1.0f, def));
        all.back()->playerOwnerIndex = owner;
        return all.back().get();
    }
};

MotionParts Fleet() {
    MotionParts p;
    p.fleet = true;
    return p;
}
MotionParts Planet() {
    MotionParts p;
    p.planet = true;
    p.orbitBody = true;
    return p;
}
MotionParts Frigate() {
    MotionParts p;
    p.frigate = true;
    p.shipPhysics = true;
    return p;
}
MotionParts CapitalShip() {
    MotionParts p;
    p.capitalShip = true;
    return p;
}

TEST(EntityDisplayOrderTest, AFleetComesBeforeEveryOtherEntityWhateverTheGroupType) {
    Testing::ReportRecorder reports;
    Entities e;
    MotionTestEntity* fleet = e.Add(50, Fleet(), 2);
    MotionTestEntity* planet = e.Add(1, Planet(), 0);  // group type 3, above the fleet's
    MotionTestEntity* ship = e.Add(2, CapitalShip(), 2);
    for (bool byOwner : {false, true}) {
        EntityDisplayOrder order;
        order.planetsByOwnerOnly = byOwner;
        EXPECT_TRUE(order(fleet, planet));
        EXPECT_FALSE(order(planet, fleet));
        EXPECT_TRUE(order(fleet, ship));
        EXPECT_FALSE(order(ship, fleet));
    }
    EXPECT_EQ(GroupSelection::GetGroupType(planet), 3);
    // Without an active player every other entity has group type -1.
    EXPECT_EQ(GroupSelection::GetGroupType(ship), -1);
    // The orbit body's higher group type puts it before the ship.
    EntityDisplayOrder order;
    EXPECT_TRUE(order(planet, ship));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(EntityDisplayOrderTest, PlanetsByOwnerOnlyKeepTheIdOrderForOneOwner) {
    Entities e;
    MotionTestEntity* first = e.Add(3, Planet(), 4);
    MotionTestEntity* second = e.Add(9, Planet(), 4);
    MotionTestEntity* lowerOwner = e.Add(20, Planet(), 1);
    first->lastTimePlayerOwnerChanged = 50.0f;
    second->lastTimePlayerOwnerChanged = 10.0f;
    EntityDisplayOrder byOwner;
    byOwner.planetsByOwnerOnly = true;
    EXPECT_TRUE(byOwner(first, second));
    EXPECT_FALSE(byOwner(second, first));
    EXPECT_TRUE(byOwner(lowerOwner, first));
    EXPECT_FALSE(byOwner(first, lowerOwner));
    // With no active player no planet is the local player's: the owner-change times do not
    // count and, never seen by anyone, the planets keep their ID order.
    EntityDisplayOrder shown;
    EXPECT_TRUE(shown(first, second));
    EXPECT_TRUE(shown(first, lowerOwner));
}

TEST(EntityDisplayOrderTest, FrigatesOfOneOwnerGoByMobilityThenBasePriceThenDefinition) {
    FrigateDef cheap;
    cheap.frigate.basePrice.credits = 100.0f;
    FrigateDef dear;
    dear.frigate.basePrice.credits = 400.0f;
    Entities e;
    MotionTestEntity* immobileDear = e.Add(1, Frigate(), 3, &dear);
    MotionTestEntity* mobileCheap = e.Add(2, Frigate(), 3, &cheap);
    MotionTestEntity* mobileDear = e.Add(3, Frigate(), 3, &dear);
    mobileCheap->physicsDefinition.maxAccelerationLinear = 1.0f;
    mobileDear->physicsDefinition.maxAccelerationLinear = 1.0f;
    OwnedEntityDisplayOrder owned;
    EXPECT_TRUE(owned(mobileCheap, immobileDear));
    EXPECT_FALSE(owned(immobileDear, mobileCheap));
    EXPECT_TRUE(owned(mobileDear, mobileCheap));
    EXPECT_FALSE(owned(mobileCheap, mobileDear));
    // Different owners without an active player: the lower owner index.
    MotionTestEntity* otherOwner = e.Add(9, Frigate(), 1, &cheap);
    EXPECT_TRUE(owned(otherOwner, mobileDear));
    // A sorted list: mobile and dear, mobile and cheap, immobile; then the other owner first.
    List<Entity*> list;
    for (Entity* x : std::vector<Entity*>{immobileDear, mobileCheap, otherOwner, mobileDear}) list.PushBack(x);
    list.Sort(EntityDisplayOrder());
    std::vector<Entity*> sorted;
    for (Entity* x : list) sorted.push_back(x);
    EXPECT_EQ(sorted, (std::vector<Entity*>{otherOwner, mobileDear, mobileCheap, immobileDear}));
    list.Clear();
}

TEST(EntityDisplayOrderTest, PinnedKindsAnswerBeforeBothWaysAndTheMergeSortKeepsThem) {
    Entities e;
    MotionTestEntity* a = e.Add(5, CapitalShip(), 2);
    MotionTestEntity* b = e.Add(6, CapitalShip(), 2);
    MotionTestEntity* frigate = e.Add(1, Frigate(), 2);
    EntityDisplayOrder order;
    EXPECT_TRUE(order(a, b));
    EXPECT_TRUE(order(b, a));
    EXPECT_TRUE(order(a, frigate));
    EXPECT_FALSE(order(frigate, a));
    List<Entity*> list;
    for (Entity* x : std::vector<Entity*>{frigate, b, a}) list.PushBack(x);
    list.Sort(order);
    std::vector<Entity*> sorted;
    for (Entity* x : list) sorted.push_back(x);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.back(), frigate);
    list.Clear();
}

// The local player's view: a game whose active player is player 0; player 2 holds a
// cease-fire with it, the others do not.
class DisplayOrderWithActivePlayer : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        game.NormalPlayer(0).GetAlliance().GetAllianceStatus(2, AllianceType::CeaseFire).isAllied = true;
        game.NormalPlayer(2).GetAlliance().GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = true;
    }
    MotionTestEntity* Add(int id, MotionParts parts, int owner) {
        MotionTestEntity* entity = entities.Add(id, parts, owner);
        entity->SetGalaxy(&game.GetGalaxy());
        // An orbit body keeps a record per player, as the galaxy sets it up.
        if (IOrbitBody* body = entity->GetIOrbitBodyPtr()) body->SetUpPlayerOrbitBodyInfo();
        return entity;
    }
    Entities entities;
};

TEST_F(DisplayOrderWithActivePlayer, TheLocalPlayersPlanetsComeFirstByTheirOwnerChangeTime) {
    Testing::ReportRecorder reports;
    MotionTestEntity* laterTaken = Add(1, Planet(), 0);
    MotionTestEntity* earlierTaken = Add(2, Planet(), 0);
    MotionTestEntity* foreign = Add(3, Planet(), 1);
    laterTaken->lastTimePlayerOwnerChanged = 50.0f;
    earlierTaken->lastTimePlayerOwnerChanged = 10.0f;
    EntityDisplayOrder shown;
    EXPECT_TRUE(shown(earlierTaken, laterTaken));
    EXPECT_FALSE(shown(laterTaken, earlierTaken));
    // Equal times: the ID order.
    laterTaken->lastTimePlayerOwnerChanged = 10.0f;
    EXPECT_TRUE(shown(laterTaken, earlierTaken));
    // A planet of the local player comes before another player's whatever the IDs.
    MotionTestEntity* foreignFirst = Add(0, Planet(), 1);
    EXPECT_TRUE(shown(earlierTaken, foreignFirst));
    EXPECT_FALSE(shown(foreignFirst, earlierTaken));
    EXPECT_TRUE(shown(laterTaken, foreign));
    // By owner only, the owner index decides and the times do not count.
    EntityDisplayOrder byOwner;
    byOwner.planetsByOwnerOnly = true;
    EXPECT_TRUE(byOwner(laterTaken, earlierTaken));
    EXPECT_TRUE(byOwner(earlierTaken, foreignFirst));

    List<Entity*> list;
    for (Entity* x : std::vector<Entity*>{foreign, laterTaken, foreignFirst, earlierTaken}) list.PushBack(x);
    laterTaken->lastTimePlayerOwnerChanged = 50.0f;
    list.Sort(shown);
    std::vector<Entity*> sorted;
    for (Entity* x : list) sorted.push_back(x);
    // The two foreign planets, never seen, keep their ID order.
    EXPECT_EQ(sorted, (std::vector<Entity*>{earlierTaken, laterTaken, foreignFirst, foreign}));
    list.Clear();
    EXPECT_TRUE(reports.IsEmpty()) << (reports.IsEmpty() ? std::string() : StringConvert::ToUtf8(reports.All()[0].text));
}

TEST_F(DisplayOrderWithActivePlayer, OwnedEntitiesGoLocalPlayerThenFriendsThenByOwnerIndex) {
    Testing::ReportRecorder reports;
    MotionTestEntity* enemyLow = Add(1, Frigate(), 1);
    MotionTestEntity* friendly = Add(2, Frigate(), 2);
    MotionTestEntity* enemyHigh = Add(3, Frigate(), 3);
    MotionTestEntity* mine = Add(9, Frigate(), 0);
    const struct {
        MotionTestEntity* first;
        MotionTestEntity* second;
    } cases[] = {{mine, enemyLow}, {mine, friendly}, {friendly, enemyLow}, {enemyLow, enemyHigh}};
    OwnedEntityDisplayOrder owned;
    for (const auto& c : cases) {
        EXPECT_TRUE(owned(c.first, c.second)) << c.first->GetEntityID() << " before " << c.second->GetEntityID();
        EXPECT_FALSE(owned(c.second, c.first)) << c.second->GetEntityID() << " after " << c.first->GetEntityID();
    }
    // In the full order the group classes come first: the local player's own ships (14), then
    // the enemies' (2), then the friends' (1).
    EXPECT_EQ(GroupSelection::GetGroupType(mine), 14);
    EXPECT_EQ(GroupSelection::GetGroupType(friendly), 1);
    EXPECT_EQ(GroupSelection::GetGroupType(enemyLow), 2);
    List<Entity*> list;
    for (Entity* x : std::vector<Entity*>{friendly, enemyHigh, mine, enemyLow}) list.PushBack(x);
    list.Sort(EntityDisplayOrder());
    std::vector<Entity*> sorted;
    for (Entity* x : list) sorted.push_back(x);
    EXPECT_EQ(sorted, (std::vector<Entity*>{mine, enemyLow, enemyHigh, friendly}));
    list.Clear();
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
