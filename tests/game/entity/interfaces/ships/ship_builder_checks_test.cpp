// The request checks: factories (planet modules for the planet's controller, starbases for
// their owners), titans, capital-ship and supply slots, research and resources, and what a
// change of the planet's owner does to the queue.
#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/research/research_debug_toggles.h"
#include "production_fixture.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Status = CanRequestShipStatus::Enum;
using Testing::ProductionTest;
using Testing::ReportRecorder;
constexpr auto Sim = UISimulationContext::Simulation;

// The helpers fix the type name and the trailing arguments, so a test varies little more than the
// builder, the player and the queued flag. With queued true the check is the one the build
// progress makes on a request already in the queue. It needs a factory that can build now, and it
// skips the price and the one-titan step. Frigate alone can also turn the refusal messages on.
class ShipBuilderChecksTest : public ProductionTest {
protected:
    Status Frigate(IShipBuilder& b, int player, bool queued = false, bool messages = false) {
        return b.GetCanRequestShipStatusForFrigate(Name(u"FrigateTechLight"), player, queued, messages,
                                                   false, Sim);
    }
    Status Capital(IShipBuilder& b, int player, bool queued = false, const char16_t* type = u"CapitalShipA") {
        return b.GetCanRequestShipStatusForCapitalShip(Name(type), player, queued, false, false, Sim);
    }
    Status TitanCheck(IShipBuilder& b, int player, bool queued = false) {
        return b.GetCanRequestShipStatusForTitan(Name(u"TitanA"), player, queued, false, false, Sim);
    }
};

TEST_F(ShipBuilderChecksTest, AForeignPlanetsModulesBuildOnlyForItsOwnerButAStarbaseBuildsForItsOwn) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::Ok);
    // The modules are listed for the planet's controller only: for another player the planet
    // has no factory at all.
    EXPECT_EQ(Frigate(planet, 1), CanRequestShipStatus::NoFrigateFactories);
    // With that player's starbase in the well the factory step passes.
    Testing::FactoryTestEntity& base = NewStarBase(planet, 1, 1.0f);
    // The planet's own module is still not listed for player 1, so this Ok rests on the starbase
    // alone. Setting its build rate to 0 below brings the refusal back.
    EXPECT_EQ(Frigate(planet, 1), CanRequestShipStatus::Ok);
    // A starbase that builds no frigates is no factory.
    base.frigateBuildRate = 0.0f;
    EXPECT_EQ(Frigate(planet, 1), CanRequestShipStatus::NoFrigateFactories);
}

TEST_F(ShipBuilderChecksTest, AStarbaseWhoseFrigateUpgradeIsQueuedTakesNewRequestsButBuildsNone) {
    Testing::BuilderTestEntity& star = NewPlanet(-1, "StarA");
    Testing::FactoryTestEntity& base = NewStarBase(star, 0, 0.0f);
    // The starbase builds no frigates now (rate 0) but will once its queued upgrade is done (rate
    // 1). A new request accepts the queued rate, while a queued request looks at the current one.
    base.queuedFrigateBuildRate = 1.0f;
    EXPECT_EQ(Frigate(star, 0), CanRequestShipStatus::Ok);
    EXPECT_EQ(Frigate(star, 0, true), CanRequestShipStatus::NoFrigateFactories);
    IShipBuilder::EntityList working, all;
    // The last argument decides whether factories that cannot build yet are listed too. The
    // starbase is missing from the first list and present in the second, which is why the two
    // checks above differ.
    star.GetFactories(working, 0, ShipKind::Frigate, false);
    star.GetFactories(all, 0, ShipKind::Frigate, true);
    EXPECT_TRUE(working.IsEmpty());
    EXPECT_EQ(all.Size(), 1);
}

TEST_F(ShipBuilderChecksTest, OnlyAFactionControllingTheBuilderAsItsMinorFactionSkipsTheChecks) {
    // A non-player faction (index 10) that owns the planet outright gets the checks like anyone.
    PlayerSystem& players = game.GetPlayerSystem();
    // A player with index 10 has to exist before the planet can belong to it. The index is taken
    // from the size before the push, so it equals the position in the list: at size 10 the new
    // player gets index 10 and the loop ends at 11.
    while (players.allPlayers.Size() <= 10) {
        Entity* player = game.Create("PlayerRace");
        player->GetIPlayerPtr()->SetIndex(players.allPlayers.Size());
        players.allPlayers.push_back(player);
    }
    const int faction = 10;
    Testing::BuilderTestEntity& planet = NewPlanet(faction);
    EXPECT_EQ(Frigate(planet, faction), CanRequestShipStatus::NoFrigateFactories);
    // There is still no factory here, so this match alone turns the refusal into Ok.
    planet.minorFactionPlayerIndex = faction;
    EXPECT_EQ(Frigate(planet, faction), CanRequestShipStatus::Ok);
}

TEST_F(ShipBuilderChecksTest, OnlyModulesThatRequireTheOwnerGiveNoPlayerOwner) {
    // A planet controlled by its minor faction (index 1) while player 0 owns it: the modules
    // build for the controller, who is not the owner.
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    // Player 1 is a normal player, so unlike faction 10 in the test above, this match does not let
    // it skip the checks.
    planet.minorFactionPlayerIndex = 1;
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 1);
    // The status is not NoFrigateFactories, so the module was found for its controller. The
    // refusal comes from the owner step, because the planet still belongs to player 0.
    EXPECT_EQ(Frigate(planet, 1), CanRequestShipStatus::NoPlayerOwner);
    // A starbase does not depend on who owns the planet. One such factory is enough, even with the
    // module that needs the owner still in place.
    NewStarBase(planet, 1, 2.0f);
    EXPECT_EQ(Frigate(planet, 1), CanRequestShipStatus::Ok);
}

TEST_F(ShipBuilderChecksTest, AtAStarOnlyFrigatesAndOnlyFromAStarbase) {
    Testing::BuilderTestEntity& star = NewPlanet(-1, "StarA");
    EXPECT_EQ(TitanCheck(star, 0), CanRequestShipStatus::NoTitanFactories);
    EXPECT_EQ(Capital(star, 0), CanRequestShipStatus::NoCapitalShipFactories);
    EXPECT_EQ(Frigate(star, 0), CanRequestShipStatus::NoFrigateFactories);
    NewStarBase(star, 0, 1.0f);
    EXPECT_EQ(Frigate(star, 0), CanRequestShipStatus::Ok);
    // The starbase that serves frigates does not count as a capital-ship factory, so this refusal
    // is the same as before it was added.
    EXPECT_EQ(Capital(star, 0), CanRequestShipStatus::NoCapitalShipFactories);
}

TEST_F(ShipBuilderChecksTest, OneTitanAtATime) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 0);
    EXPECT_EQ(TitanCheck(planet, 0), CanRequestShipStatus::Ok);
    planet.AddTitanRequest(Name(u"TitanA"), 0);
    // The queued request alone already takes supply in the economy; no titan has been built at
    // this point.
    EXPECT_GT(Player(0).shipSlots.supplySlotsUsedByTitans, 0.0f);
    EXPECT_EQ(TitanCheck(planet, 0), CanRequestShipStatus::CanOnlyQueueOneTitan);
    // The queued request tested again by the build progress passes that step.
    EXPECT_EQ(TitanCheck(planet, 0, true), CanRequestShipStatus::Ok);
    // Owning a titan is tested for queued requests too, unlike the one-in-the-queue step, so the
    // request that passed just above is now refused.
    Player(0).hasTitan = true;
    EXPECT_EQ(TitanCheck(planet, 0, true), CanRequestShipStatus::AlreadyHasTitan);
}

TEST_F(ShipBuilderChecksTest, ACapitalShipNeedsOneCapitalShipSlotAndATitanTwo) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
    NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 0);
    PlayerEconomyShipSlots& slots = Player(0).shipSlots;
    // Two limits are at work: new requests are measured against maxQueuedCapitalShipSlots and
    // queued ones against maxCapitalShipSlots. The test lets them differ later on, so that a check
    // using the wrong one would fail.
    slots.maxQueuedCapitalShipSlots = 1;
    slots.maxCapitalShipSlots = 1;
    slots.usedCapitalShipSlots = 0;
    EXPECT_EQ(Capital(planet, 0), CanRequestShipStatus::Ok);
    // One slot is free (1 - 0), which is enough for the capital ship above but not for a titan's
    // two.
    EXPECT_EQ(TitanCheck(planet, 0), CanRequestShipStatus::NotEnoughCapitalShipSlots);
    slots.maxQueuedCapitalShipSlots = 2;
    // Now 2 - 0 = 2 slots are free for a new request, although maxCapitalShipSlots is still 1.
    EXPECT_EQ(TitanCheck(planet, 0), CanRequestShipStatus::Ok);
    // A queued request only needs the free value to be 0 or more.
    slots.usedCapitalShipSlots = 1;
    EXPECT_EQ(Capital(planet, 0, true), CanRequestShipStatus::Ok);
    slots.usedCapitalShipSlots = 2;
    // The queued request gets 1 - 2 = -1 and fails. Measured against the other limit it would get
    // 2 - 2 = 0 and pass.
    EXPECT_EQ(Capital(planet, 0, true), CanRequestShipStatus::NotEnoughCapitalShipSlots);
    // A new request gets 2 - 2 = 0 free slots and needs 1.
    EXPECT_EQ(Capital(planet, 0), CanRequestShipStatus::NotEnoughCapitalShipSlots);
    // "No Slot Restrictions" lets both slot steps pass.
    slots.maxQueuedSupplySlots = 0.0f;
    // Supply is at 0 as well, but the factory step comes first and decides the status. The supply
    // refusal shows once a factory is there.
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NoFrigateFactories);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NotEnoughShipSlots);
    GetNoSlotRestrictionsToggle().value = true;
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::Ok);
    // The capital-ship slots are still at 2 of 2, so this passes through the toggle alone.
    EXPECT_EQ(Capital(planet, 0), CanRequestShipStatus::Ok);
    // The toggle is reached through a free function and not through the fixture, so the test sets
    // it back itself.
    GetNoSlotRestrictionsToggle().value = false;
}

TEST_F(ShipBuilderChecksTest, DebugSwitchesThatChangeTheSimulationDoNothingInANetworkedGame) {
    // The fake network below is attached to the global game, so the test must stop here if there
    // is none.
    ASSERT_NE(g_Game, nullptr);
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    Player(0).shipSlots.maxQueuedSupplySlots = 0.0f;
    GetNoSlotRestrictionsToggle().value = true;
    GetInstantBuildTimesToggle().value = true;
    {
        // The connected client makes the game a networked one for this block only. Both toggles
        // stay set to true throughout; it is their effect that is suspended, and it returns after
        // the block without setting them again.
        Testing::FakeNetwork network(*TheGame()->networkSystem);
        network.ConnectClient(5, 1);
        EXPECT_FALSE(IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle()));
        EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NotEnoughShipSlots);
    }
    EXPECT_TRUE(IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle()));
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::Ok);
    GetNoSlotRestrictionsToggle().value = false;
    GetInstantBuildTimesToggle().value = false;
}

TEST_F(ShipBuilderChecksTest, ResearchAndResourcesComeLastInTheirOrder) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
    NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    // The factory is in place, so what stops this type is its missing research.
    EXPECT_EQ(Capital(planet, 0, false, u"CapitalShipResearched"), CanRequestShipStatus::ResearchNeeded);
    IPlayer& player = Player(0);
    // All three resources start at 0 and are refilled one at a time. Each refusal therefore names
    // the first one still lacking, in the order credits, metal, crystal.
    player.credits = player.metal = player.crystal = 0.0f;
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NotEnoughCredits);
    player.credits = 1000.0f;
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NotEnoughMetal);
    player.metal = 1000.0f;
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NotEnoughCrystal);
    // A queued request is not priced again.
    EXPECT_EQ(Frigate(planet, 0, true), CanRequestShipStatus::Ok);
    // The first capital ship costs nothing.
    EXPECT_EQ(Capital(planet, 0), CanRequestShipStatus::Ok);
}

TEST_F(ShipBuilderChecksTest, AModuleUnderConstructionTakesRequestsButDoesNotBuild) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    // This entry is what marks the module as unfinished. Without it the module would count as a
    // working factory, as in the other tests.
    moduleStates.states.emplace_back(&module, 2);
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::Ok);
    EXPECT_EQ(Frigate(planet, 0, true), CanRequestShipStatus::NoFrigateFactories);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    // The build progress tests the request with the queued flag and finds no working factory. The
    // request stays in the queue at 0 instead of being dropped, and the module is given no work.
    planet.Update(0.5f);
    ASSERT_EQ(planet.GetRequests().size(), 1u);
    EXPECT_FLOAT_EQ(planet.GetRequests().front().ConstructionPercentage, 0.0f);
    EXPECT_EQ(module.currentBuildRequest, nullptr);
}

TEST_F(ShipBuilderChecksTest, RefusalsPostTheirMessagesOnlyWhenAskedFor) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::RecordingGameEvents events;
    EXPECT_EQ(Frigate(planet, 0), CanRequestShipStatus::NoFrigateFactories);
    EXPECT_TRUE(events.events.empty());
    // The status is the same as in the silent call above; the messages flag changes only whether
    // the event is posted.
    EXPECT_EQ(Frigate(planet, 0, false, true), CanRequestShipStatus::NoFrigateFactories);
    // The count is asserted first because the next lines read the first event.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"BuyNoFrigateFactory");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_NOFRIGATEFACTORY");
}

TEST_F(ShipBuilderChecksTest, StatusTextsFollowTheTable) {
    EXPECT_EQ(std::u16string(CanRequestShipStatus::ToStringId(CanRequestShipStatus::Ok)), u"IDS_CANREQUESTSHIPSTATUS_CANREQUEST");
    EXPECT_EQ(std::u16string(CanRequestShipStatus::ToStringId(CanRequestShipStatus::NoPlayerOwner)),
              u"IDS_CANREQUESTSHIPSTATUS_NOPLAYEROWNER");
    ReportRecorder reports;
    // 13 lies outside the table, so the lookup reports an assert and returns null. A caller that
    // passes on an unchecked number must be ready for that null.
    EXPECT_EQ(CanRequestShipStatus::ToStringId(13), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(ShipBuilderChecksTest, AnOwnerChangeCancelsRequestsWithoutFactoriesAndClearsTheRallyPoint) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    Testing::BuilderTestEntity& elsewhere = NewPlanet(0);
    Testing::FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet.SetRallyTarget(0, &elsewhere);
    planet.Update(0.5f);
    // The module must really be at work on the request, or the cleared pointer checked further
    // down would prove nothing.
    ASSERT_NE(module.currentBuildRequest, nullptr);
    // The price was paid when the request was added, so any later gain in credits is the refund
    // alone.
    const float credits = Player(0).credits;
    const float built = planet.GetRequests().front().ConstructionPercentage;
    // Setting the index does not touch the queue; OnBuilderOwnerChanged does that and has to run
    // after the new owner is stored. The module then belongs to a planet of player 1, which leaves
    // player 0 without a factory here.
    planet.playerOwnerIndex = 1;
    planet.OnBuilderOwnerChanged();
    EXPECT_TRUE(planet.GetRequests().empty());
    // The unbuilt share comes back in full and the built share at half. With 0.1 built, for
    // example, that is 350 * (0.9 + 0.05) = 332.5 credits.
    EXPECT_FLOAT_EQ(Player(0).credits - credits, 350.0f * ((1.0f - built) + built * 0.5f));
    // The module must let go of the request as well, since that request has left the queue.
    EXPECT_EQ(module.currentBuildRequest, nullptr);
    EXPECT_EQ(planet.GetRallyPoint(0).rallyTarget, nullptr);
    // Supply is kept twice, at the builder and in the player's economy, and the cancel has to
    // bring both back to 0.
    EXPECT_FLOAT_EQ(planet.slotsUsedByFrigates[0], 0.0f);
    EXPECT_FLOAT_EQ(Player(0).shipSlots.supplySlotsUsedByFrigates, 0.0f);
}

}  // namespace
}  // namespace Zorv
