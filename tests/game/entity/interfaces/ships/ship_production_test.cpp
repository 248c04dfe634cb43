// Build progress at the factories, the completion of requests and the creation of ships at a
// builder: placement, the flags a new ship sets, its messages and its first orders.
#include <gtest/gtest.h>

#include "game/entity/support/entity_display_name.h"

#include <cmath>

#include "engine/core/core.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/research/research_debug_toggles.h"
#include "production_fixture.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/entity_system.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_entities.h"
#include "game/player/player_state_parts.h"
#include "support/fake_device.h"
#include "support/fake_render_scene.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::FactoryTestEntity;
using Testing::FrigateTestEntity;
using Testing::ProductionTest;
using Testing::ReportRecorder;
constexpr auto Sim = UISimulationContext::Simulation;

// Adds two readings that many of the tests compare, the progress of the requests and the ships
// created so far. It also adds a services object, through which a test decides whether a new ship
// joins a fleet and afterwards reads the join attempts and formations.
class ShipProductionTest : public ProductionTest {
protected:
    // The values stand in request order, so a position in the vector identifies a request. A
    // completed request leaves the builder's list, which makes the vector shorter rather than
    // ending it with a full value.
    std::vector<float> Progress(const IShipBuilder& builder) const {
        std::vector<float> values;
        for (const ShipRequest& r : builder.GetRequests()) values.push_back(r.ConstructionPercentage);
        return values;
    }
    // Creation is processed first, so that ships made by the preceding update are in the galaxy's
    // list when it is read. The result is a copy with index access, which the tests use to tell
    // the first ship from the second.
    std::vector<Entity*> ShipsOfType(EntityType::Enum type) {
        game.ProcessCreated();
        const auto& list = game.GetGalaxy().GetEntityListOfType(type);
        return std::vector<Entity*>(list.begin(), list.end());
    }
    Testing::TestProductionServices services;
};

TEST_F(ShipProductionTest, TwoFactoriesBuildTwoRequestsAndTheThirdWaits) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    for (int i = 0; i < 3; ++i) planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet.Update(0.5f);
    // "BuildTime" 20: 0.5 / 20 per update.
    EXPECT_EQ(Progress(planet), (std::vector<float>{0.025f, 0.025f, 0.0f}));
    // Starts at 1 because the update that was checked above already counts as the first.
    int updates = 1;
    // The limit of 100 ends the loop if nothing ever completes; 20 seconds in steps of 0.5 need
    // about 40 updates.
    while (planet.GetRequests().size() == 3u && updates < 100) {
        planet.Update(0.5f);
        ++updates;
    }
    // Forty steps of 0.025 add up to 1 on paper, but a float sum can fall just short and need one
    // more update, so only the lower bound is tested.
    EXPECT_GE(updates, 40);
    // The first two completed together; the third has not started.
    ASSERT_EQ(planet.GetRequests().size(), 1u);
    // A factory that finishes a request does not begin the waiting one within the same update.
    // Only the next update brings it to 0.5 / 20 = 0.025.
    EXPECT_FLOAT_EQ(planet.GetRequests().front().ConstructionPercentage, 0.0f);
    EXPECT_EQ(ShipsOfType(EntityType::Frigate).size(), 2u);
    planet.Update(0.5f);
    EXPECT_FLOAT_EQ(planet.GetRequests().front().ConstructionPercentage, 0.025f);
    EXPECT_FLOAT_EQ(planet.slotsUsedByFrigates[0], 6.0f);
}

TEST_F(ShipProductionTest, AnotherPlayersRequestDoesNotTakeAFactory) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    NewStarBase(planet, 1, 1.0f);
    // The other player's request is queued first on purpose. If factories were handed out by list
    // order alone, player 0's factory would go to it and the second request would stay at 0.
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 1);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet.Update(0.5f);
    // Each player's factory builds its own request; the starbase's rate 1 leaves the time.
    EXPECT_EQ(Progress(planet), (std::vector<float>{0.025f, 0.025f}));
}

TEST_F(ShipProductionTest, BuildTimeZeroOrInstantBuildTimesCompleteInOneUpdate) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    planet.AddCapitalShipRequest(Name(u"CapitalShipInstant"), 0);
    {
        // Nothing reads this recorder. It takes the reports raised while the capital ship is
        // created, and the braces end its life before the frigate part begins.
        ReportRecorder quiet;
        planet.Update(0.5f);
    }
    EXPECT_TRUE(planet.GetRequests().empty());
    EXPECT_EQ(ShipsOfType(EntityType::CapitalShip).size(), 1u);
    // This type normally needs 20 seconds, about 40 updates, so its completion in a single update
    // can only come from the toggle.
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    // The toggle is reached through a free function and is not part of the fixture. It is switched
    // back straight after the update and before the checks, so that it cannot speed up later
    // tests.
    GetInstantBuildTimesToggle().value = true;
    planet.Update(0.5f);
    GetInstantBuildTimesToggle().value = false;
    EXPECT_TRUE(planet.GetRequests().empty());
    EXPECT_EQ(ShipsOfType(EntityType::Frigate).size(), 1u);
}

TEST_F(ShipProductionTest, TheFirstCapitalShipEverIsTheKing) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
    planet.AddCapitalShipRequest(Name(u"CapitalShipInstant"), 0);
    // The second request shows that the mark is given once and not to every new capital ship.
    planet.AddCapitalShipRequest(Name(u"CapitalShipInstant"), 0);
    {
        ReportRecorder quiet;
        // One factory works on one request at a time, so two ships need two updates even when each
        // completes at once.
        planet.Update(0.5f);
        planet.Update(0.5f);
    }
    const std::vector<Entity*> ships = ShipsOfType(EntityType::CapitalShip);
    ASSERT_EQ(ships.size(), 2u);
    // Relies on the galaxy's list keeping the order of creation: index 0 is the ship of the first
    // update.
    EXPECT_TRUE(ships[0]->GetICapitalShipPtr()->m_isKing);
    EXPECT_FALSE(ships[1]->GetICapitalShipPtr()->m_isKing);
    EXPECT_TRUE(Player(0).hasBuiltFirstCapitalShip);
    // The ships are in the planet's gravity well, placed in front of the factory.
    EXPECT_EQ(ships[0]->GetIChildPtr()->GetParent(), &planet);
}

TEST_F(ShipProductionTest, NewCapitalShipsTakeTheOwnersNamesInTurnAndCompletedOnesAreRecorded) {
    Testing::DataFolder folder;
    folder.StartStrings({{"IDS_SHIPNAME_0", "Resolute"}, {"IDS_SHIPNAME_1", "Indomitable"}});
    PlayerEntities& entities = Player(0).GetEntities();
    // The list holds string numbers in the order of their use, here 1 and then 0. The first ship
    // therefore gets IDS_SHIPNAME_1, "Indomitable", and the second IDS_SHIPNAME_0, "Resolute". The
    // reversed order tells a lookup through this list from one that uses the counter itself as the
    // string number.
    entities.capitalShipRandomNameIndex.Add(1);
    entities.capitalShipRandomNameIndex.Add(0);
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
    // Fourteen types recorded before: of the two completions only the first fits.
    PlayerStats& stats = Player(0).GetStats();
    // The numbers 900 to 913 take places 0 to 13, which leaves place 14 for the first real
    // completion.
    for (int i = 0; i < 14; ++i) stats.AddBuiltCapitalShipType(900 + i);
    planet.AddCapitalShipRequest(Name(u"CapitalShipInstant"), 0);
    planet.AddCapitalShipRequest(Name(u"CapitalShipInstant"), 0);
    {
        ReportRecorder quiet;
        planet.Update(0.5f);
        planet.Update(0.5f);
    }
    const std::vector<Entity*> ships = ShipsOfType(EntityType::CapitalShip);
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(std::u16string(ships[0]->GetINamePtr()->name.CStr()), u"Indomitable");
    EXPECT_EQ(std::u16string(ships[1]->GetINamePtr()->name.CStr()), u"Resolute");
    // The counter moves on by one for each name given out, so it stands at 2 after two ships.
    EXPECT_EQ(entities.capitalShipNameIndex, 2);
    const int index = game.GetRegistry().FindEntityManifestIndex(u"CapitalShipInstant");
    // Stops here if the type is not in the manifest, because the comparison of the recorded type
    // below would mean nothing with a negative index.
    ASSERT_GE(index, 0);
    // 14 earlier entries and two completions would make 16, but the list ends at 15 and the second
    // completion is dropped without disturbing the first.
    ASSERT_EQ(stats.builtCapitalShipTypes.Size(), 15);
    EXPECT_EQ(stats.builtCapitalShipTypes[14], index);
    // Both are counted as created for their owner.
    const auto& counts = stats.playerEntityCounts.counts;
    EXPECT_EQ(counts[PlayerEntityCounts::kCreated][PlayerEntityCountType::AllCapitalShips], 2);
    // The current count equals the created count because neither ship has been lost.
    EXPECT_EQ(counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::AllCapitalShips], 2);
    // A ship created outside a request is named but not recorded; an empty name list leaves
    // the ship unnamed and the counter as it was.
    entities.capitalShipRandomNameIndex.Clear();
    // Declared outside the braces so that the ship can still be examined after the recorder is
    // gone.
    Entity* unnamed = nullptr;
    {
        ReportRecorder quiet;
        // The direct call passes by the request queue and gives no factory, only the builder.
        unnamed = IShipBuilder::CreateShipAtBuilder(Name(u"CapitalShipInstant"), 0, -1, false, &planet, nullptr, false);
    }
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(std::u16string(unnamed->GetINamePtr()->name.CStr()), u"");
    EXPECT_EQ(entities.capitalShipNameIndex, 2);
    EXPECT_EQ(stats.builtCapitalShipTypes.Size(), 15);
}

TEST_F(ShipProductionTest, ANewFrigateIsToldToTheTutorialWithItsTypeAndPlayer) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    // Drops events that the set-up may have left, so that those checked below come from this one
    // ship.
    game.GetGalaxy().GetTutorial().ClearEvents();
    // The ship is made for player 2 at a planet of player 0. The two indices differ so that the
    // checks can tell the ship's owner from the planet's.
    Entity* ship = IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechScout"), 2, -1, false, &planet, nullptr, false);
    ASSERT_NE(ship, nullptr);
    const GalaxyTutorial::Events& events = game.GetGalaxy().GetTutorial().GetEvents();
    EXPECT_TRUE(events.happened[12]);
    EXPECT_EQ(std::u16string(events.defName.GetName()), u"FrigateTechScout");
    EXPECT_EQ(events.value, 2);
    EXPECT_EQ(Player(2).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated]
                                                                [PlayerEntityCountType::AllFrigates],
              1);
}

TEST_F(ShipProductionTest, PlacementNearABuilderTakesExactlyThreeDraws) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A copy, taken before the ship is created: draws from it foretell the values the creation
    // will get and leave the real stream where it is.
    RandomStream expected = stream;
    const float u1 = expected.GetRandomFloat();
    const float u2 = expected.GetRandomFloat();
    // The third value is not needed for a check, but it has to be drawn to bring the copy to the
    // point where the real stream should be.
    expected.GetRandomFloat();
    Entity* ship = IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechLight"), 0, -1, false, &planet, nullptr, false);
    ASSERT_NE(ship, nullptr);
    // Compares the fourth value of both streams. One draw more or fewer during creation would
    // shift the real stream and the two values would differ.
    EXPECT_EQ(stream.GetRandomFloat(), expected.GetRandomFloat());
    // Between the planet's radius (200) and its well's exit radius (5000), in its plane.
    const Vector3 offset = planet.basis.Pos.GetVectorTo(ship->GetISpatialPtr()->basis.Pos);
    // The first draw sets the distance on a straight line between the two radii: 0 gives 200, 0.5
    // gives 2600 and values near 1 approach 5000.
    EXPECT_NEAR(offset.GetLength(), 200.0f + u1 * 4800.0f, 0.05f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
    (void)u2;
    // Naming the unused second draw keeps the order of the draws readable; the cast stops the
    // warning about an unused variable.
    EXPECT_EQ(ship->GetIPlayerOwnedPtr()->playerOwnerIndex, 0);
    // The owner is set as an ordinary change that also names the creator.
    EXPECT_EQ(static_cast<FrigateTestEntity*>(ship)->ownerChangeReasons, std::vector<int>{IPlayerOwned::kReasonOrdinary});
    EXPECT_EQ(ship->GetIPlayerOwnedPtr()->creatorPlayerIndex, 0);
}

TEST_F(ShipProductionTest, ACompletedFrigateIsAnnouncedOnlyForTheLastRequestAtTheBuilder) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    // The two types differ, yet one request still waiting at the builder is enough to hold back
    // the announcement of the first frigate.
    planet.AddFrigateRequest(Name(u"FrigateTechScout"), 0);
    Testing::RecordingGameEvents events;
    GetInstantBuildTimesToggle().value = true;
    planet.Update(0.5f);
    EXPECT_TRUE(events.events.empty());
    // The text names the builder as the local player knows it.
    SetEntityDisplayNameSource([](const Entity* e) {
        // Gives a text for planets only. Had the message been built from the frigate, its argument
        // would be empty.
        return e->GetIPlanetPtr() != nullptr ? std::u16string(u"Tethys as known") : std::u16string();
    });
    planet.Update(0.5f);
    // Source and toggle are both put back before the first ASSERT, which would leave the test at
    // once and let them reach later tests.
    SetEntityDisplayNameSource(nullptr);
    GetInstantBuildTimesToggle().value = false;
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"PlayerFrigateCreated");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLAYERFRIGATECREATED");
    EXPECT_EQ(events.events[0].argument, u"Tethys as known");
    // Focused on the new frigate: the second one built.
    game.ProcessCreated();
    // Valid only after the creations are processed; the list then holds both frigates in the order
    // they were built, and the second is one step past its beginning.
    const auto& frigates = game.GetGalaxy().GetEntityListOfType(EntityType::Frigate);
    ASSERT_EQ(frigates.Size(), 2);
    EXPECT_EQ(events.events[0].focusEntity, *(++frigates.ConstBegin()));
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(ShipProductionTest, TitansStopAtTheResearchCap) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 0);
    SetResearch(0, ResearchFloatModifierType::TitanConstructionCap, 0.5f);
    planet.AddTitanRequest(Name(u"TitanA"), 0);
    GetInstantBuildTimesToggle().value = true;
    planet.Update(0.5f);
    // The second update shows that the cap holds. With instant build times a single update would
    // otherwise have completed the titan.
    planet.Update(0.5f);
    GetInstantBuildTimesToggle().value = false;
    // Progress stops exactly at the cap of 0.5 and the request stays in the list, neither
    // completed nor cancelled.
    EXPECT_EQ(Progress(planet), (std::vector<float>{0.5f}));
}

TEST_F(ShipProductionTest, ATitanMarksItsOwnerAndTakesTheExperienceOfItsFallenPredecessor) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 0);
    // Level 2 drives the price and build time below, and the 250 points are what the new titan
    // should take over.
    ASSERT_TRUE(Player(0).GetShipResurrection().RecordDeadShipLevel(Name(u"TitanA"), 2, 250.0f));
    // A fallen titan of the type makes the next one dearer and slower to build.
    constants.titanData.additionalPriceModifierPerLevel = 0.5f;
    constants.titanData.additionalBuildTimeModifierPerLevel = 0.25f;
    // Two levels at 0.5 each make the factor 1 + 2 * 0.5 = 2, so 8000 is double the price without
    // a fallen titan.
    EXPECT_FLOAT_EQ(planet.GetRequestPrice(Name(u"TitanA"), Name(u""), Name(u""), 0, false, Sim).credits, 8000.0f);
    // Two levels at 0.25 each make the factor 1 + 2 * 0.25 = 1.5, which turns 180 seconds into
    // 270.
    EXPECT_FLOAT_EQ(planet.GetRequestBuildTime(Name(u"TitanA"), Name(u""), Name(u""), 0), 180.0f * 1.5f);
    Entity* titan = nullptr;
    {
        ReportRecorder quiet;
        // The factory is passed this time, so the ship is placed in front of it and not at a
        // random distance from the planet.
        titan = IShipBuilder::CreateShipAtBuilder(Name(u"TitanA"), 0, -1, false, &planet, &module, false);
    }
    ASSERT_NE(titan, nullptr);
    EXPECT_TRUE(Player(0).hasTitan);
    EXPECT_FLOAT_EQ(titan->GetITitanPtr()->ExperiencePoints, 250.0f);
    // In front of the factory: its position plus its forward axis times twice the ship's
    // radius plus its own.
    const float ahead = 2.0f * titan->GetISpatialPtr()->radius + module.radius;
    const Vector3 offset = module.basis.Pos.GetVectorTo(titan->GetISpatialPtr()->basis.Pos);
    // Only z is compared, as the forward axis of a module whose orientation the test leaves as it
    // was created.
    EXPECT_NEAR(offset.z, ahead, 1e-3f);
}

TEST_F(ShipProductionTest, TheLocalPlayerHearsOfTitansQueuedByEnemies) {
    Testing::BuilderTestEntity& planet = NewPlanet(1);
    NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 1);
    // The local player has to be set before the request is added, because the message is sent on
    // queueing; no update runs in this test.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Testing::RecordingGameEvents events;
    planet.AddTitanRequest(Name(u"TitanA"), 1);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"EnemyTitanQueued");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ENEMYTITANQUEUED");
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(ShipProductionTest, BuildTimesFollowResearchBuffsAndThePlanetsPaths) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    // Asks anew on each call, so every check sees the settings made up to that point. They add up,
    // and a setting lasts until it is replaced.
    const auto time = [&] { return planet.GetRequestBuildTime(Name(u""), Name(u"CapitalShipA"), Name(u""), 0); };
    EXPECT_FLOAT_EQ(time(), 10.0f);
    SetResearch(0, ResearchFloatModifierType::ShipBuildRateAdjustment, 1.0f);
    // The research value is added to 1 and divides the time: 10 / (1 + 1) = 5.
    EXPECT_FLOAT_EQ(time(), 5.0f);
    game.GetPlayerSystem().economyOptions.shipBuildRateGameSpeedScalar = -1.0f;
    // The game speed value joins the same sum as the research: 10 / (1 + 1 - 1) = 10.
    EXPECT_FLOAT_EQ(time(), 10.0f);
    game.GetPlayerSystem().economyOptions.shipBuildRateGameSpeedScalar = 0.0f;
    planet.SetUpgradePaths(0.5f, 0.5f);
    // The paths form a factor of their own: 10 / ((1 + 1) * (1 + 0.5 + 0.5)) = 2.5. In one common
    // sum the divisor would be 3 and the time about 3.33.
    EXPECT_FLOAT_EQ(time(), 2.5f);
    // Paths that would take the divisor to zero or below are left out, reported.
    planet.SetUpgradePaths(-0.5f, -0.5f);
    ReportRecorder reports;
    // The paths' factor would be 1 - 0.5 - 0.5 = 0. Without it only the research counts, 10 / 2 =
    // 5.
    EXPECT_FLOAT_EQ(time(), 5.0f);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    // Three empty names ask for no ship at all, which gives a time of 0.
    EXPECT_FLOAT_EQ(planet.GetRequestBuildTime(Name(u""), Name(u""), Name(u""), 0), 0.0f);
}

TEST_F(ShipProductionTest, ANewShipGoesToTheRallyPointInAnotherWell) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::BuilderTestEntity& elsewhere = NewPlanet(0);
    // Far beyond the exit radius of 5000 around the first planet, so the two wells cannot overlap.
    elsewhere.basis.Pos.SetSectorPosition(Vector3(100000.0f, 0.0f, 0.0f));
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    // Must come before the creation, since the first orders are given while the ship is being
    // created.
    planet.SetRallyTarget(0, &elsewhere);
    Entity* ship = IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechLight"), 0, -1, false, &planet, &module, false);
    ASSERT_NE(ship, nullptr);
    const auto& segments = ship->GetIOrderPtr()->GetSegments();
    ASSERT_EQ(segments.Size(), 1);
    EXPECT_EQ(segments.Begin()->m_order, OrderType::MOVETOLERANCE);
    EXPECT_EQ(segments.Begin()->m_target, &elsewhere);
    // The target in another well: no fleet was tried.
    EXPECT_TRUE(services.joinAttempts.empty());
    EXPECT_EQ(static_cast<FrigateTestEntity*>(ship)->GetFormation(), nullptr);
}

TEST_F(ShipProductionTest, ANewShipThatJoinsAFleetInItsWellGetsNoOrders) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    // The builder is its own rally target. The target then lies in the ship's own well, which is
    // the case where a fleet is tried.
    planet.SetRallyTarget(0, &planet);
    services.joinsFleet = true;
    Entity* ship = IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechLight"), 0, -1, false, &planet, &module, false);
    EXPECT_EQ(services.joinAttempts.size(), 1u);
    EXPECT_EQ(ship->GetIOrderPtr()->GetSegments().Size(), 0);
}

TEST_F(ShipProductionTest, ConstructorsFormUpWithTheirModuleAndFrigatesShareOneFormation) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::BuilderTestEntity& elsewhere = NewPlanet(0);
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    planet.SetRallyTarget(0, &elsewhere);
    Entity* constructor =
        IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechConstructor"), 0, -1, false, &planet, &module, false);
    // Checks the test's own premise: the formation and the order below are meant for a ship that
    // can construct modules.
    ASSERT_TRUE(CanConstructModules(constructor));
    ASSERT_EQ(services.formations.size(), 1u);
    Entity* formation = &services.formations.front();
    EXPECT_EQ(module.GetFormation(), formation);
    EXPECT_EQ(static_cast<FrigateTestEntity*>(constructor)->GetFormation(), formation);
    EXPECT_EQ(services.formations.front().GetLeader(), &module);
    const auto& segments = constructor->GetIOrderPtr()->GetSegments();
    ASSERT_EQ(segments.Size(), 1);
    // The rally point elsewhere is set, yet the constructor does not get the MOVETOLERANCE order
    // that a plain frigate receives for such a target.
    EXPECT_EQ(segments.Begin()->m_order, OrderType::MOVEARBITRARYAUTO);
    // A second ship without rally point joins the same formation, snapped to its place.
    planet.SetRallyTarget(0, nullptr);
    // The last argument is true here and false in the other calls; with it the ship must stand
    // exactly on its formation position from the start.
    Entity* second = IShipBuilder::CreateShipAtBuilder(Name(u"FrigateTechLight"), 0, -1, false, &planet, &module, true);
    EXPECT_EQ(services.formations.size(), 1u);
    EXPECT_EQ(static_cast<FrigateTestEntity*>(second)->GetFormation(), formation);
    // The module itself is a member, so the three are the module, the constructor and the second
    // frigate.
    EXPECT_EQ(services.formations.front().GetShips().Size(), 3);
    const GalaxyPosition place = static_cast<FrigateTestEntity*>(second)->GetFormationPosition();
    EXPECT_TRUE(second->GetISpatialPtr()->basis.Pos == place);
    const auto& members = services.formations.front().GetShips();
    // Loops over a copy, because taking a ship out of its formation changes the member list.
    const std::vector<Entity*> ships(members.begin(), members.end());
    // The formations belong to services, a member of this fixture, which is destroyed before the
    // inherited game. Ships still attached would be left pointing at formations that no longer
    // exist.
    for (Entity* ship : ships) ship->GetIFormationMemberPtr()->SetFormation(nullptr);
}

TEST_F(ShipProductionTest, RallyPointsOutsideTheNormalPlayersAreRefused) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    planet.SetRallyTarget(10, &planet);
    // Index 10 must leave no trace, so every stored rally point is looked at and not just one.
    for (int i = 0; i < IShipBuilder::kRallyPointCount; ++i) EXPECT_EQ(planet.GetRallyPoint(i).rallyTarget, nullptr);
    ReportRecorder reports;
    planet.SetRallyTarget(-1, &planet);
    planet.SetRallyPointWithOffset(-1, &planet, Vector3(1.0f, 0.0f, 0.0f));
    // One assertion for each of the two setters: both refuse a negative index in the same way.
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 2);
    planet.SetRallyPointWithOffset(3, &planet, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(planet.GetRallyPoint(3).useRallyOffset);
    // Clearing by target has to reset the offset flag as well, or a later target without offset
    // would inherit it.
    planet.ClearRallyPointsTo(&planet);
    EXPECT_EQ(planet.GetRallyPoint(3).rallyTarget, nullptr);
    EXPECT_FALSE(planet.GetRallyPoint(3).useRallyOffset);
}

TEST_F(ShipProductionTest, OnlyTheActivePlayersRallyPointShowsAnEffect) {
    Testing::FakeRenderScene scene;
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::BuilderTestEntity& elsewhere = NewPlanet(0);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    // The rally point of player 1 is set, but player 0 is the active one, so no effect may appear.
    planet.SetRallyTarget(1, &elsewhere);
    EXPECT_EQ(planet.rallyEffect.effect, nullptr);
    planet.SetRallyTarget(0, &elsewhere);
    ASSERT_NE(planet.rallyEffect.effect, nullptr);
    // Repeated updates keep the one effect.
    AttachedEffect* shown = planet.rallyEffect.effect;
    // The pointer is compared, which would also catch an effect that is removed and made again on
    // each update.
    planet.UpdateRallyEffect(0);
    EXPECT_EQ(planet.rallyEffect.effect, shown);
    planet.SetRallyTarget(0, nullptr);
    EXPECT_EQ(planet.rallyEffect.effect, nullptr);
    EXPECT_EQ(planet.GetRallyPoint(0).rallyTarget, nullptr);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(ShipProductionTest, RequestsWithoutAnyFactoryAreCancelledWithARefund) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    // Read after the request was added and paid for, so the refund should show as an increase of
    // the full 350.
    const float credits = Player(0).credits;
    // Under construction: the request waits.
    moduleStates.states.emplace_back(&module, 2);
    planet.Update(0.5f);
    EXPECT_EQ(planet.GetRequests().size(), 1u);
    // With its module list empty the planet has no factory left, finished or not, and the waiting
    // request is given up at the next update.
    planet.moduleRecord.allModules.Clear();
    planet.Update(0.5f);
    EXPECT_TRUE(planet.GetRequests().empty());
    EXPECT_FLOAT_EQ(Player(0).credits, credits + 350.0f);
}

}  // namespace
}  // namespace Zorv
