/*
 * Checks how a TargetFilter collects targets: around a centre, in a cone, along a column, and
 * among the fighters or cargo ships linked to an entity. The fixture puts ships at even steps on a
 * line inside one gravity well, so surface distances can be worked out by hand and compared at the
 * very limit. Results are compared as id lists, which makes order, duplicates and the effect of
 * the count limit part of the checks. Area searches draw on the well's children, so an entity must
 * be given the planet as parent before it can be found and be detached again before either goes
 * away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/support/combat/target_filter.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/recording_game_events.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::TargetParts;
using Testing::TargetTestEntity;

// Keeps order and duplicates, since both matter: the radius search puts its centre first, and the
// column search may list its end target twice.
std::vector<int> Ids(const TargetFilter::EntityList& list) {
    std::vector<int> ids;
    for (auto it = list.ConstBegin(); it != list.ConstEnd(); ++it) ids.push_back((*it)->GetEntityID());
    return ids;
}

// A planet's gravity well at the origin (planet 0, radius 10) with unowned frigates 1..5 of
// radius 1 strung along +z at 20, 40, 60, 80 and 100, and the acting frigate 9 at the origin
// of the well facing +z (it stands in the well too).
class TargetGatheringTest : public testing::Test {
protected:
    void SetUp() override {
        MotionParts planetParts;
        planetParts.planet = planetParts.orbitBody = planetParts.playerOwned = true;
        planet = std::make_unique<TargetTestEntity>(0, planetParts);
        planet->ISpatial::radius = 10.0f;
        Identity(*planet);
        MotionParts ship = TargetTestEntity::WithOwner();
        // The damage part carries the IsDead flag, which the tests set to check that dead ships
        // are left out.
        ship.frigate = ship.damage = true;
        for (int i = 1; i <= 5; ++i) {
            auto e = std::make_unique<TargetTestEntity>(i, ship);
            e->ISpatial::radius = 1.0f;
            // Centres are 20 apart and the radii are 1, so neighbouring ships are 20 - 1 - 1 = 18
            // apart at the surface.
            e->PlaceAt({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
            Identity(*e);
            // Ships are attached in id order and the actor after them, and the expected lists
            // follow that order, not distance: ship 3 at 38 comes before the actor at 18.
            e->SetParent(planet.get());
            ships.push_back(std::move(e));
        }
        actor = std::make_unique<TargetTestEntity>(9, ship);
        actor->ISpatial::radius = 1.0f;
        Identity(*actor);
        actor->SetParent(planet.get());
        frigates.objects.Add(TargetObject::Frigate);
        // A copy taken once the object kind is in. The constraint added next affects only the
        // copy, so "frigates" still admits the acting ship.
        others = frigates;
        others.constraints.Add(TargetConstraint::NotSelf);
    }
    // Takes the ships off the planet while it still exists; it is destroyed after them, being
    // declared first.
    void TearDown() override {
        actor->SetParent(nullptr);
        for (auto& e : ships) e->SetParent(nullptr);
    }
    static void Identity(TargetTestEntity& e) { e.ISpatial::basis.Rot.SetIdentity(); }

    std::unique_ptr<TargetTestEntity> planet;
    std::vector<std::unique_ptr<TargetTestEntity>> ships;
    std::unique_ptr<TargetTestEntity> actor;
    TargetFilter frigates;
    TargetFilter others;  // frigates other than the acting one
};

TEST_F(TargetGatheringTest, RadiusCountsSurfaceDistanceCenterFirstAndSkipsTheDead) {
    // A radius of -1 means the whole well and a maxCount of -1 no limit, while a maxCount of 0
    // gathers nothing. Unlike the cone height, the radius includes its limit: at 18.0 ship 2 is
    // found, at 17.9 it is not. As with ranges, -1.005 still counts as -1.
    struct Row {
        float radius;
        int maxCount;
        std::vector<int> ids;
    };
    // Around ship 1 (z 20): ship 2 is 18 away at the surface, ship 3 is 38, the actor 18.
    const Row rows[] = {
        {18.0f, -1, {1, 2, 9}}, {17.9f, -1, {1}}, {38.0f, -1, {1, 2, 3, 9}}, {38.0f, 2, {1, 2}},
        {38.0f, 0, {}},         {-1.0f, -1, {1, 2, 3, 4, 5, 9}}, {-1.005f, 3, {1, 2, 3}},
    };
    RecordingGameEvents events;
    for (const Row& row : rows) {
        TargetFilter::EntityList found;
        frigates.GetValidTargetsInRadius(&found, actor.get(), nullptr, ships[0].get(), row.radius, row.maxCount);
        EXPECT_EQ(Ids(found), row.ids) << row.radius << " " << row.maxCount;
    }
    // The body itself is a candidate: in the whole well, and near enough (9 from ship 1).
    TargetFilter planets;
    planets.objects.Add(TargetObject::Planet);
    // The planet's radius is 10, so from ship 1 at z 20 its surface is 20 - 10 - 1 = 9 away.
    // Exactly 9 finds it, and 8.9 below does not.
    for (float radius : {-1.0f, 9.0f}) {
        TargetFilter::EntityList found;
        planets.GetValidTargetsInRadius(&found, actor.get(), nullptr, ships[0].get(), radius, -1);
        EXPECT_EQ(Ids(found), std::vector<int>{0}) << radius;
    }
    TargetFilter::EntityList far;
    planets.GetValidTargetsInRadius(&far, actor.get(), nullptr, ships[0].get(), 8.9f, -1);
    EXPECT_TRUE(far.IsEmpty());
    // "NotSelf" of the centre's own action leaves the centre out; the dead are never gathered.
    TargetFilter notSelf = frigates;
    notSelf.constraints.Add(TargetConstraint::NotSelf);
    ships[1]->IDamage::IsDead = true;
    TargetFilter::EntityList found;
    // Ship 1 is both the acting entity and the centre here, so NotSelf removes it. Of the ships
    // within 38, ship 2 is dead, which leaves 3 and the actor.
    notSelf.GetValidTargetsInRadius(&found, ships[0].get(), nullptr, ships[0].get(), 38.0f, -1);
    EXPECT_EQ(Ids(found), (std::vector<int>{3, 9}));
    // Outside every gravity well nothing is gathered, not even the centre.
    ships[0]->SetParent(nullptr);
    TargetFilter::EntityList none;
    frigates.GetValidTargetsInRadius(&none, actor.get(), nullptr, ships[0].get(), 100.0f, -1);
    EXPECT_TRUE(none.IsEmpty());
    // Many candidates were refused along the way, yet none of the searches told the player about
    // it.
    EXPECT_TRUE(events.events.empty());
}

TEST_F(TargetGatheringTest, ConeHeightIsStrictAndTheBackBankIsTheFrontTurnedRound) {
    // The apex itself lies in its own cone; "NotSelf" leaves it out.
    TargetFilter::EntityList withSelf;
    // The order differs from the radius search: the apex is not put first but comes in its usual
    // place after the ships.
    frigates.GetValidTargetsInCone(&withSelf, actor.get(), nullptr, actor.get(), 0.5f, 38.0f, WeaponBank::FRONT, -1);
    EXPECT_EQ(Ids(withSelf), (std::vector<int>{1, 9}));
    TargetFilter::EntityList found;
    // Ship 2 stands at a surface distance of 38 from the actor.
    others.GetValidTargetsInCone(&found, actor.get(), nullptr, actor.get(), 0.5f, 38.0f, WeaponBank::FRONT, -1);
    EXPECT_EQ(Ids(found), (std::vector<int>{1}));
    TargetFilter::EntityList further;
    others.GetValidTargetsInCone(&further, actor.get(), nullptr, actor.get(), 0.5f, 38.01f, WeaponBank::FRONT, -1);
    EXPECT_EQ(Ids(further), (std::vector<int>{1, 2}));
    TargetFilter::EntityList back;
    others.GetValidTargetsInCone(&back, actor.get(), nullptr, actor.get(), 0.5f, 100.0f, WeaponBank::BACK, -1);
    EXPECT_TRUE(back.IsEmpty());
    // Turned round (forward -z, up kept), the back bank sees what the front saw.
    actor->ISpatial::basis.Rot.SetRow(0, {-1.0f, 0.0f, 0.0f});
    actor->ISpatial::basis.Rot.SetRow(2, {0.0f, 0.0f, -1.0f});
    TargetFilter::EntityList turned;
    others.GetValidTargetsInCone(&turned, actor.get(), nullptr, actor.get(), 0.5f, 38.01f, WeaponBank::BACK, -1);
    EXPECT_EQ(Ids(turned), (std::vector<int>{1, 2}));
    TargetFilter::EntityList front;
    others.GetValidTargetsInCone(&front, actor.get(), nullptr, actor.get(), 0.5f, 38.01f, WeaponBank::FRONT, -1);
    EXPECT_TRUE(front.IsEmpty());
}

TEST_F(TargetGatheringTest, ConeSidesAndCount) {
    // A ship off to the actor's left (+x is right, so -x... the left is up x forward).
    auto side = std::make_unique<TargetTestEntity>(7, ships[0]->parts);
    side->ISpatial::radius = 1.0f;
    Identity(*side);
    // Up (0,1,0) crossed with forward (0,0,1) gives (1,0,0), so the ship ends up at x 30 and is
    // expected in the LEFT bank.
    const Vector3 left = Vector3::Cross(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    side->PlaceAt(left * 30.0f);
    side->SetParent(planet.get());
    TargetFilter::EntityList found;
    others.GetValidTargetsInCone(&found, actor.get(), nullptr, actor.get(), 1.0f, 100.0f, WeaponBank::LEFT, -1);
    EXPECT_EQ(Ids(found), (std::vector<int>{7}));
    TargetFilter::EntityList right;
    others.GetValidTargetsInCone(&right, actor.get(), nullptr, actor.get(), 1.0f, 100.0f, WeaponBank::RIGHT, -1);
    EXPECT_TRUE(right.IsEmpty());
    TargetFilter::EntityList two;
    // A height of 1000 would take in the five ships ahead, so it is the count of 2 that ends the
    // search, keeping the first two in well order.
    others.GetValidTargetsInCone(&two, actor.get(), nullptr, actor.get(), 1.0f, 1000.0f, WeaponBank::FRONT, 2);
    EXPECT_EQ(Ids(two), (std::vector<int>{1, 2}));
    // This ship is local to the test, so the fixture's TearDown does not know it, and it must
    // leave the planet here.
    side->SetParent(nullptr);
}

TEST_F(TargetGatheringTest, ColumnTestsTheEndTargetFirstAndMayListItTwice) {
    // A column of radius 2 from the actor to ship 3: ships 1..3 touch it.
    TargetFilter::EntityList found;
    // The end target is tested on its own first and met again in the pass over the well, hence 3,
    // 1, 2, 3, 9. Ships 4 and 5 lie beyond the end. A caller must not take the entries to be
    // distinct.
    frigates.GetValidTargetsInColumn(&found, actor.get(), nullptr, actor.get(), ships[2].get(), 2.0f, -1);
    EXPECT_EQ(Ids(found), (std::vector<int>{3, 1, 2, 3, 9}));
    TargetFilter::EntityList three;
    // The early entry for the end target uses up one of the three places, so the search stops
    // after ship 2.
    frigates.GetValidTargetsInColumn(&three, actor.get(), nullptr, actor.get(), ships[2].get(), 2.0f, 3);
    EXPECT_EQ(Ids(three), (std::vector<int>{3, 1, 2}));
    // A ship beside the column (2 + 1 away is touching, further is not).
    ships[0]->PlaceAt({3.0f, 0.0f, 20.0f});
    // Only x changes. At z 20 and 40 both ships still lie between the ends of the column, so their
    // sideways distance alone decides.
    ships[1]->PlaceAt({3.01f, 0.0f, 40.0f});
    TargetFilter::EntityList beside;
    frigates.GetValidTargetsInColumn(&beside, actor.get(), nullptr, actor.get(), ships[2].get(), 2.0f, -1);
    EXPECT_EQ(Ids(beside), (std::vector<int>{3, 1, 3, 9}));
}

TEST_F(TargetGatheringTest, LinkedTargetsAreTheCarriersLivingFighters) {
    TargetParts carrierParts;
    carrierParts.squadOwner = true;
    MotionParts squadParts = TargetTestEntity::WithOwner();
    squadParts.squad = true;
    TargetTestEntity carrier(20, TargetTestEntity::WithOwner(), carrierParts);
    TargetTestEntity squadA(21, squadParts), squadB(22, squadParts);
    MotionParts fighterParts = TargetTestEntity::WithOwner();
    fighterParts.fighter = fighterParts.damage = true;
    TargetTestEntity f1(31, fighterParts), f2(32, fighterParts), f3(33, fighterParts);
    // Fighters are put straight into the squads' lists. None of these entities has a parent or a
    // position set, since linked targets are found through the lists and not by place.
    squadA.ISquad::fighters.PushBack(&f1);
    squadA.ISquad::fighters.PushBack(&f2);
    squadB.ISquad::fighters.PushBack(&f3);
    carrier.ISquadOwner::squads.PushBack(&squadA);
    carrier.ISquadOwner::squads.PushBack(&squadB);
    f2.IDamage::IsDead = true;
    TargetFilter fighters;
    fighters.objects.Add(TargetObject::Fighter);
    TargetFilter::EntityList found;
    // Squads are walked in order and their fighters in order within them: 31, then 32, which is
    // skipped as dead, then 33 from the second squad.
    fighters.GetValidLinkedTargets(&found, &carrier);
    EXPECT_EQ(Ids(found), (std::vector<int>{31, 33}));
    // The squads are still listed; this switch alone keeps them from being searched.
    carrier.canHaveSquads = false;
    TargetFilter::EntityList none;
    fighters.GetValidLinkedTargets(&none, &carrier);
    EXPECT_TRUE(none.IsEmpty());
    // The fighters were declared last and are destroyed first, so the lists are emptied before
    // they could point at objects that are gone.
    squadA.ISquad::fighters.EraseRange(squadA.ISquad::fighters.Begin(), squadA.ISquad::fighters.End());
    squadB.ISquad::fighters.EraseRange(squadB.ISquad::fighters.Begin(), squadB.ISquad::fighters.End());
    carrier.ISquadOwner::squads.EraseRange(carrier.ISquadOwner::squads.Begin(), carrier.ISquadOwner::squads.End());
}

// A trade port whose cargo ships a test lists.
class PortTestEntity : public Entity, public ITradePort {
public:
    // Entity is the first base and therefore already constructed when ITradePort is handed this.
    PortTestEntity() : ITradePort(nullptr, this) { SetEntityID(40); }
    float GetBaseTradeIncome() const override { return 0.0f; }
    bool IsTradeActive() const override { return false; }
    using Entity::GetITradePortPtr;
    // Lets code that holds a plain Entity pointer reach the trade port part. The using line above
    // keeps the base class overloads from being hidden by this one.
    ITradePort* GetITradePortPtr() override { return this; }
};

TEST_F(TargetGatheringTest, LinkedTargetsOfATradePortAreItsLivingCargoShips) {
    PortTestEntity port;
    // Slots 1 and 3 hold the ships with ids 2 and 4.
    port.GetCargoShipController().AddCargoShip(ships[1].get());
    port.GetCargoShipController().AddCargoShip(ships[3].get());
    TargetFilter::EntityList found;
    frigates.GetValidLinkedTargets(&found, &port);
    EXPECT_EQ(Ids(found), (std::vector<int>{2, 4}));
    // The ships belong to the fixture and outlive the port, so they are taken out while both still
    // exist.
    port.GetCargoShipController().RemoveCargoShip(ships[1].get());
    port.GetCargoShipController().RemoveCargoShip(ships[3].get());
}

TEST_F(TargetGatheringTest, AResultListThatIsNotEmptyIsReported) {
    TargetFilter::EntityList found;
    // One entry in the list is enough to break the rule that the caller passes an empty one.
    found.PushBack(planet.get());
    ReportRecorder reports;
    frigates.GetValidTargetsInRadius(&found, actor.get(), nullptr, ships[0].get(), 18.0f, -1);
    // The assert is recorded and the search carries on: the planet's 0 stays in front, followed by
    // the same 1, 2, 9 that a radius of 18 gives with an empty list.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"targets->Size() == 0"});
    // What follows appends to it.
    EXPECT_EQ(Ids(found), (std::vector<int>{0, 1, 2, 9}));
}

}  // namespace
}  // namespace Zorv
