/*
 * Checks how a parent files its children and how a child finds its way up the tree. Each test
 * builds a few stack entities whose kind comes from a single flag, links them through AddChild or
 * SetParent, and then compares the parent's lists as vectors of ids, so the order within a list
 * counts as well as its members. The checksum serves as a second, compact view of the same lists.
 * Later tests walk the tree in both directions, follow moves and orders that stand in for a
 * parent, and send the lists through text and binary records. Where a test cares about lifetimes,
 * the order of declaration matters, because locals are destroyed in reverse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/order_type.h"
#include "motion_test_util.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// The pointer to member lets a caller name the one flag to switch on; the other flags keep their
// defaults. Tests that need a second part set it on the returned copy.
MotionParts Kind(bool MotionParts::*flag) {
    MotionParts parts;
    parts.*flag = true;
    return parts;
}

// Keeps the list's own order, so comparing the result with a vector also checks in which order the
// children were added or collected.
std::vector<int> Ids(const Galaxy::EntityList& list) {
    std::vector<int> ids;
    for (const Entity* e : list) ids.push_back(e->GetEntityID());
    return ids;
}

// Writes just the IParent part as a text record and returns its body, so two parents can be
// compared by plain string equality.
std::string SavedText(MotionTestEntity& parent) {
    return Testing::TextRecordBody(Testing::WriteRecordFile(false, [&](Archive& a) { parent.IParent::WriteContents(a); }));
}

TEST(ParentChildTest, ACapitalShipAddsItsIdentifierToFourSavedLists) {
    MotionTestEntity well(1, Kind(&MotionParts::planet));
    EXPECT_EQ(well.IParent::GetCheckSum(), 0u);
    MotionTestEntity ship(7, Kind(&MotionParts::capitalShip));
    well.AddChild(&ship);
    // The id is summed once for each list holding the ship: children, capital ships, the combined
    // list and sensor ships give 4 x 7 = 28. The well's own id adds nothing, as the zero above
    // shows.
    EXPECT_EQ(well.IParent::GetCheckSum(), 28u);
    EXPECT_EQ(ship.GetParent(), &well);
    EXPECT_EQ(Ids(well.GetCapitalShips()), std::vector<int>{7});
    EXPECT_EQ(Ids(well.GetSensorShips()), std::vector<int>{7});
}

// A titan goes into the titan, combined and sensor lists besides the plain children, but not among
// the capital ships. Removal has to undo each of these filings, or a list would keep a pointer to
// a child that has left.
TEST(ParentChildTest, ATitanIsInThreeKindListsUntilRemoved) {
    MotionTestEntity well(1, Kind(&MotionParts::planet));
    MotionTestEntity titan(5, Kind(&MotionParts::titan));
    well.AddChild(&titan);
    EXPECT_EQ(Ids(well.GetChildren()), std::vector<int>{5});
    EXPECT_EQ(Ids(well.GetTitans()), std::vector<int>{5});
    EXPECT_EQ(Ids(well.GetCapitalShipsAndFrigatesAndStarBases()), std::vector<int>{5});
    EXPECT_EQ(Ids(well.GetSensorShips()), std::vector<int>{5});
    EXPECT_TRUE(well.GetCapitalShips().IsEmpty());
    well.RemoveChild(&titan);
    for (const Galaxy::EntityList* list : {&well.GetChildren(), &well.GetTitans(),
                                           &well.GetCapitalShipsAndFrigatesAndStarBases(), &well.GetSensorShips()}) {
        EXPECT_TRUE(list->IsEmpty());
    }
    EXPECT_EQ(titan.GetParent(), nullptr);
    EXPECT_EQ(well.IParent::GetCheckSum(), 0u);
}

TEST(ParentChildTest, KindListsOfEachKind) {
    // A planet module is filed by the role in its definition and not by its kind alone: the
    // SPACEMINE role puts it among the mines, while a module with an untouched definition joins no
    // kind list.
    IPlanetModuleDefinition mineModule;
    mineModule.planetModuleRoleType = PlanetModuleRoleType::SPACEMINE;
    IPlanetModuleDefinition otherModule;
    struct Case {
        const char* name;
        MotionParts parts;
        const IPlanetModuleDefinition* module;
        // Here -1 stands for no cargo. With type 2 the same frigate drops out of the sensor list
        // but stays in the combined one.
        int cargoType;
        // Expected membership: planets, capital ships, starbases, combined, sensor, asteroids,
        // titans, mines, squads.
        std::vector<bool> in;
    };
    // A cargo ship is a frigate with one more part, so both flags are set; the two cargo cases
    // differ only in their cargoType.
    MotionParts cargo = Kind(&MotionParts::frigate);
    cargo.cargoShip = true;
    MotionParts mineModulePart = Kind(&MotionParts::planetModule);
    const Case cases[] = {
        {"planet", Kind(&MotionParts::planet), nullptr, -1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"starbase", Kind(&MotionParts::starBase), nullptr, -1, {0, 0, 1, 1, 1, 0, 0, 0, 0}},
        {"frigate", Kind(&MotionParts::frigate), nullptr, -1, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"idle cargo frigate", cargo, nullptr, -1, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"working cargo frigate", cargo, nullptr, 2, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"squad", Kind(&MotionParts::squad), nullptr, -1, {0, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"asteroid", Kind(&MotionParts::resourceAsteroid), nullptr, -1, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"space mine", Kind(&MotionParts::spaceMine), nullptr, -1, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"mine module", mineModulePart, &mineModule, -1, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"other module", mineModulePart, &otherModule, -1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionTestEntity well(1, Kind(&MotionParts::planet));
        // Taken before the child is added, so the last check compares the asteroid list with the
        // well's own starting state.
        const std::vector<int> before = Ids(well.GetResourceAsteroids());
        MotionTestEntity child(3, c.parts, c.module);
        // Has to be set before AddChild, since the child is filed while it is being added and the
        // cargo type decides about the sensor list.
        child.cargoType = c.cargoType;
        well.AddChild(&child);
        // The order must match the columns of Case::in, because the loop below pairs list i with
        // in[i]. A new list needs a new column in every case and a higher loop bound.
        const Galaxy::EntityList* lists[] = {&well.GetPlanets(),     &well.GetCapitalShips(),
                                             &well.GetStarBases(),   &well.GetCapitalShipsAndFrigatesAndStarBases(),
                                             &well.GetSensorShips(), &well.GetResourceAsteroids(),
                                             &well.GetTitans(),      &well.GetSpaceMines(),
                                             &well.GetSquads()};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(lists[i]->Contains(&child), c.in[i]) << "list " << i;
        EXPECT_TRUE(well.GetChildren().Contains(&child));
        well.RemoveChild(&child);
        for (const Galaxy::EntityList* list : lists) EXPECT_FALSE(list->Contains(&child));
        EXPECT_EQ(Ids(well.GetResourceAsteroids()), before);
    }
}

// Both ships are declared outside the inner block so that they outlive the first well. Its
// destructor must then clear the parent pointer of the listed child and also of the quiet one,
// which stands in no list of the well.
TEST(ParentChildTest, DeadChildrenGetTheirParentButOnlyThoseWithDeathEffectsAreListed) {
    MotionParts ship = Kind(&MotionParts::capitalShip);
    ship.damage = true;
    MotionTestEntity quiet(4, ship);
    quiet.IsDead = true;
    quiet.shouldPlayDeathEffects = false;
    MotionTestEntity loud(6, ship);
    loud.IsDead = true;
    loud.shouldPlayDeathEffects = true;
    {
        MotionTestEntity well(1, Kind(&MotionParts::planet));
        well.AddChild(&quiet);
        well.AddChild(&loud);
        EXPECT_EQ(quiet.GetParent(), &well);
        EXPECT_EQ(loud.GetParent(), &well);
        EXPECT_TRUE(well.GetChildren().IsEmpty());
        EXPECT_TRUE(well.GetCapitalShips().IsEmpty());
        EXPECT_EQ(Ids(well.GetDeadChildren()), std::vector<int>{6});
        // Only the loud ship's id counts, and once, through the dead list. The quiet ship (4) has
        // a parent but adds nothing.
        EXPECT_EQ(well.IParent::GetCheckSum(), 6u);
        Galaxy::EntityList all;
        // Passing true asks for dead descendants as well; the quiet ship is still absent because
        // it was not listed.
        well.GetDescendants(all, true);
        EXPECT_EQ(Ids(all), std::vector<int>{6});
    }
    // The parent went first: neither child keeps a pointer to it.
    EXPECT_EQ(quiet.GetParent(), nullptr);
    EXPECT_EQ(loud.GetParent(), nullptr);

    MotionTestEntity well(1, Kind(&MotionParts::planet));
    well.AddChild(&quiet);
    // The quiet child was not listed, yet removing it must still clear its parent pointer.
    well.RemoveChild(&quiet);
    EXPECT_EQ(quiet.GetParent(), nullptr);
    EXPECT_EQ(well.IParent::GetCheckSum(), 0u);
}

// The second AddChild reports the broken precondition but carries on, so the later parent wins.
TEST(ParentChildTest, AddingAChildThatHasAParentIsReportedAndGoesOn) {
    MotionTestEntity first(1, Kind(&MotionParts::planet));
    MotionTestEntity second(2, Kind(&MotionParts::planet));
    MotionTestEntity ship(3, Kind(&MotionParts::capitalShip));
    first.AddChild(&ship);
    // Created after the first AddChild, so the count covers just the second one.
    ReportRecorder reports;
    second.AddChild(&ship);
    EXPECT_EQ(reports.CountAsserts(u"child->GetIChildPtr()->GetParent() == NULL"), 1);
    EXPECT_EQ(ship.GetParent(), &second);
    // Both AddChild calls ran, so each is matched by a RemoveChild on its own well.
    first.RemoveChild(&ship);
    second.RemoveChild(&ship);
}

// Unlike a bare AddChild, SetParent first takes the child out of its old parent, so no report is
// due. A null parent only detaches.
TEST(ParentChildTest, SetParentMovesTheChild) {
    MotionTestEntity first(1, Kind(&MotionParts::planet));
    MotionTestEntity second(2, Kind(&MotionParts::planet));
    MotionTestEntity ship(3, Kind(&MotionParts::frigate));
    ship.SetParent(&first);
    ship.SetParent(&second);
    EXPECT_TRUE(first.GetChildren().IsEmpty());
    EXPECT_EQ(Ids(second.GetChildren()), std::vector<int>{3});
    ship.SetParent(nullptr);
    EXPECT_TRUE(second.GetChildren().IsEmpty());
    EXPECT_EQ(ship.GetParent(), nullptr);
}

TEST(ParentChildTest, DescendantsAndFighters) {
    MotionTestEntity star(1, Kind(&MotionParts::star));
    MotionParts planet = Kind(&MotionParts::planet);
    // The orbit body flag makes the well count in GetOrbitBody and lets
    // GetDescendantsExceptOrbitBodies skip it together with what lies below it.
    planet.orbitBody = true;
    MotionTestEntity well(2, planet);
    MotionTestEntity squad(3, Kind(&MotionParts::squad));
    MotionTestEntity fighterA(4, Kind(&MotionParts::fighter));
    MotionTestEntity fighterB(5, Kind(&MotionParts::fighter));
    MotionParts deadShip = Kind(&MotionParts::capitalShip);
    deadShip.damage = true;
    MotionTestEntity wreck(6, deadShip);
    wreck.IsDead = true;
    wreck.shouldPlayDeathEffects = true;
    MotionTestEntity ship(7, Kind(&MotionParts::capitalShip));
    star.AddChild(&well);
    well.AddChild(&squad);
    squad.AddChild(&fighterA);
    squad.AddChild(&fighterB);
    well.AddChild(&wreck);
    star.AddChild(&ship);

    Galaxy::EntityList all;
    star.GetDescendants(all, true);
    // The walk goes depth first, each entity ahead of its own children. The wreck (6) follows the
    // well's living subtree but precedes ship 7, the star's next child.
    EXPECT_EQ(Ids(all), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    Galaxy::EntityList living;
    star.GetDescendants(living, false);
    EXPECT_EQ(Ids(living), (std::vector<int>{2, 3, 4, 5, 7}));
    Galaxy::EntityList outsideWells;
    star.GetDescendantsExceptOrbitBodies(outsideWells, true);
    // Only the star's direct ship remains: well 2 is an orbit body, so 3 to 6 are left out along
    // with it.
    EXPECT_EQ(Ids(outsideWells), std::vector<int>{7});
    // The fighters are children of the squad, not of the well, so the well has to reach them
    // through its squads. Taking one out of the squad is therefore enough to drop it here.
    EXPECT_EQ(Ids(well.GetFighters()), (std::vector<int>{4, 5}));
    squad.RemoveChild(&fighterB);
    EXPECT_EQ(Ids(well.GetFighters()), std::vector<int>{4});

    // Up the tree: the fighter's star and orbit body.
    EXPECT_EQ(fighterA.IChild::GetStar(), &star);
    EXPECT_EQ(fighterA.GetOrbitBody(), &well);
    // The flag says whether the search may answer with the entity it starts from. With true the
    // well finds itself; with false it starts at the star, which is no planet, and ends at null.
    EXPECT_EQ(fighterA.GetParentOfKind(ParentKind::Planet, false), &well);
    EXPECT_EQ(well.GetParentOfKind(ParentKind::Planet, true), &well);
    EXPECT_EQ(well.GetParentOfKind(ParentKind::Planet, false), nullptr);
    EXPECT_EQ(ship.GetOrbitBody(), nullptr);
    ReportRecorder reports;
    // Kind 7 is not one the lookup knows: it reports and returns null even though the fighter has
    // several ancestors.
    EXPECT_EQ(fighterA.GetParentOfKind(7, true), nullptr);
    EXPECT_GE(reports.CountAsserts(u"false"), 1);
}

// The ship has no parent throughout, so the answer can come only from its current move. Segments
// are cleared between steps so that each check sees a single one.
TEST(ParentChildTest, TheStarOfAShipOnItsWayIsThatOfItsTargetWithinOneSystem) {
    MotionTestEntity starA(1, Kind(&MotionParts::star));
    MotionTestEntity starB(2, Kind(&MotionParts::star));
    MotionTestEntity wellA(3, Kind(&MotionParts::planet));
    MotionTestEntity wellA2(4, Kind(&MotionParts::planet));
    MotionTestEntity wellB(5, Kind(&MotionParts::planet));
    starA.AddChild(&wellA);
    starA.AddChild(&wellA2);
    starB.AddChild(&wellB);
    MotionParts parts = Kind(&MotionParts::capitalShip);
    parts.move = true;
    parts.order = true;
    MotionTestEntity ship(9, parts);
    EXPECT_EQ(ship.IChild::GetStar(), nullptr);
    // Segments go in at the front without being started (the ship has no ship physics).
    ship.AddHyperspaceSegment(&wellA2, &wellA, false, false);
    // The first argument is the target and the second the start. Both wells lie under star A, so
    // the ship counts as being in that system.
    EXPECT_EQ(ship.IChild::GetStar(), &starA);
    ship.ClearMoveSegments();
    ship.AddHyperspaceSegment(&wellB, &wellA, false, false);
    // Start and target lie under different stars, so the ship belongs to neither while under way.
    EXPECT_EQ(ship.IChild::GetStar(), nullptr);
    ship.ClearMoveSegments();
    ship.MoveToTargetWithOffset(&wellB, Vector3());
    EXPECT_EQ(ship.IChild::GetStar(), &starB);
    // Without an order part the move is not asked.
    ship.parts.order = false;
    EXPECT_EQ(ship.IChild::GetStar(), nullptr);
}

// Under a forced jump order an entity counts as at the order's target; a squad with every
// fighter docked (no parent) as at its carrier's orbit body.
TEST(ParentChildTest, TheOrbitBodyOfAForcedJumperIsItsTargetAndOfADockedSquadItsCarriers) {
    MotionParts planet = Kind(&MotionParts::planet);
    planet.orbitBody = true;
    MotionTestEntity wellA(3, planet);
    MotionTestEntity wellB(5, planet);
    MotionParts parts = Kind(&MotionParts::capitalShip);
    parts.order = true;
    MotionTestEntity ship(9, parts);
    wellA.AddChild(&ship);
    // Without a jump order the answer comes from the parent, which gives the baseline for the two
    // checks after it.
    EXPECT_EQ(ship.GetOrbitBody(), &wellA);
    IOrder::OrderSegment jump;
    jump.m_order = OrderType::FORCEHYPERSPACE;
    jump.m_target = &wellB;
    {
        ReportRecorder quiet;  // a ship of no player
        ship.orders.PushNewOrder(jump, false, 0);
    }
    ASSERT_EQ(ship.orders.GetCurrentOrderType(), OrderType::FORCEHYPERSPACE);
    EXPECT_EQ(ship.GetOrbitBody(), &wellB);
    // Once the order is gone the parent decides again; the forced order had changed the answer and
    // not the tree.
    ship.orders.ClearOrders(0, false);
    EXPECT_EQ(ship.GetOrbitBody(), &wellA);

    MotionTestEntity squad(11, Kind(&MotionParts::squad));
    // The squad has no fighters and no parent, so the lookup goes through its owner, the ship, and
    // on to the ship's well.
    squad.ISquad::m_owner = &ship;
    EXPECT_EQ(squad.GetOrbitBody(), &wellA);
    squad.ISquad::m_owner = nullptr;
    wellA.RemoveChild(&ship);
}

TEST(ParentChildTest, SavedListsInTheirOrderAndBack) {
    MotionTestEntity well(1, Kind(&MotionParts::planet));
    MotionTestEntity titan(2, Kind(&MotionParts::titan));
    MotionTestEntity base(3, Kind(&MotionParts::starBase));
    MotionTestEntity squad(4, Kind(&MotionParts::squad));
    MotionTestEntity mine(5, Kind(&MotionParts::spaceMine));
    MotionTestEntity rock(6, Kind(&MotionParts::resourceAsteroid));
    MotionParts deadShip = Kind(&MotionParts::capitalShip);
    deadShip.damage = true;
    MotionTestEntity wreck(8, deadShip);
    wreck.IsDead = wreck.shouldPlayDeathEffects = true;
    for (MotionTestEntity* child : {&titan, &base, &squad, &mine, &rock, &wreck}) well.AddChild(child);

    const std::string text = SavedText(well);
    // The wreck counts only as a dead child, hence 5 children for 6 added. The combined list holds
    // titan and base, the sensor list those two and the squad. The key order belongs to the saved
    // format.
    EXPECT_TRUE(Testing::KeysInOrder(
        text, {"numChildren 5", "numPlanets 0", "numCapitalShips 0", "numStarBases 1",
               "numCapitalShipsAndFrigatesAndStarBases 2", "sensorShips 3", "resourceAsteroids 1",
               "numDeadChildren 1", "numTitans 1", "numSpaceMines 1", "numSquadOwners 1"}));

    MotionTestEntity copy(1, Kind(&MotionParts::planet));
    const std::string textFile = Testing::WriteRecordFile(false, [&](Archive& a) { well.IParent::WriteContents(a); });
    // The six children are handed over so that the lists read back can point at them again.
    ASSERT_TRUE(Testing::ReadResolved(textFile, {&titan, &base, &squad, &mine, &rock, &wreck},
                                      [&](Archive& a) { copy.IParent::ReadContents(a); }));
    // The copy made from text is written as binary and read once more, so a list lost or reordered
    // in either format shows up in the final text comparison.
    const std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { copy.IParent::WriteContents(a); });
    MotionTestEntity third(1, Kind(&MotionParts::planet));
    ASSERT_TRUE(Testing::ReadResolved(binary, {&titan, &base, &squad, &mine, &rock, &wreck},
                                      [&](Archive& a) { third.IParent::ReadContents(a); }));
    EXPECT_EQ(SavedText(third), text);
    EXPECT_EQ(third.IParent::GetCheckSum(), well.IParent::GetCheckSum());
    EXPECT_EQ(Ids(third.GetSensorShips()), (std::vector<int>{2, 3, 4}));
    // The copies hold the children without being their parent: they let go of nothing.
    for (MotionTestEntity* child : {&titan, &base, &squad, &mine, &rock, &wreck}) EXPECT_EQ(child->GetParent(), &well);
}

}  // namespace
}  // namespace Zorv
