// The ship builder's queue: prices, payment and refunds, the supply its requests take, the
// predicted requests of the user interface, the saved record and the checksum.
#include <gtest/gtest.h>

#include <string>

#include "game/player/ui_simulation_value.h"
#include "production_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ProductionTest;
using Testing::ReportRecorder;
// Counts in the Sim context see the queued requests alone; in the UI context the predicted adds
// and removals are worked in as well.
constexpr auto Sim = UISimulationContext::Simulation;
constexpr auto UI = UISimulationContext::UI;

// Every test starts with a planet of player 0 that has a module for each kind of ship, so requests
// pass the factory step. The player has not built a capital ship yet, which makes the first one
// free.
class ShipBuilderQueueTest : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        planet = &NewPlanet(0);
        NewModule(*planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
        NewModule(*planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
        NewModule(*planet, PlanetModuleRoleType::TITANFACTORY, 0);
    }
    Testing::BuilderTestEntity* planet = nullptr;
};

TEST_F(ShipBuilderQueueTest, TheFirstCapitalShipIsFreeAndItsCancelRefundsNothing) {
    IPlayer& player = Player(0);
    const float credits = player.credits;
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    EXPECT_FLOAT_EQ(player.credits, credits);
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    // The free request already in the queue uses up the free ship, although nothing has been
    // built, so the second one costs the full price.
    EXPECT_FLOAT_EQ(player.credits, credits - 1500.0f);
    EXPECT_FLOAT_EQ(player.metal, 100000.0f - 400.0f);
    ASSERT_EQ(planet->GetNumCapitalShipRequests(Name(u"CapitalShipA"), 0, Sim), 2);
    // Two identical requests: the newer goes, here the paid one, unbuilt, in full.
    planet->GetRequests().front().ConstructionPercentage = 0.25f;
    planet->RemoveRequest(Name(u""), Name(u"CapitalShipA"), Name(u""), 0);
    ASSERT_EQ(planet->GetRequests().size(), 1u);
    EXPECT_FLOAT_EQ(planet->GetRequests().front().ConstructionPercentage, 0.25f);
    EXPECT_FLOAT_EQ(player.credits, credits);
    // The free one refunds nothing.
    planet->RemoveRequest(Name(u""), Name(u"CapitalShipA"), Name(u""), 0);
    EXPECT_TRUE(planet->GetRequests().empty());
    // At 0.25 built, a paid request would return 1500 * (0.75 + 0.25 * 0.5) = 1312.5 credits.
    // Paying that out here would create credits that were never spent.
    EXPECT_FLOAT_EQ(player.credits, credits);
    // Once the player has built a capital ship, none is free.
    player.hasBuiltFirstCapitalShip = true;
    EXPECT_FLOAT_EQ(planet->GetRequestPrice(Name(u""), Name(u"CapitalShipA"), Name(u""), 0, false, Sim).credits,
                    1500.0f);
}

TEST_F(ShipBuilderQueueTest, ACancelRefundsTheUnbuiltShareInFullAndTheBuiltShareAtTheSalvageRate) {
    IPlayer& player = Player(0);
    struct Case {
        float built;
        float salvageResearch;
        float expectedShare;
    };
    // The share is the unbuilt part plus the built part times the salvage rate, which is 0.5 plus
    // the research. Half built with 0.25 research gives 0.5 + 0.5 * 0.75 = 0.875. With 0.75
    // research the sum would be 1.125, but the refund stops at the full price. A progress of -1
    // counts as nothing built and also gives 1.
    const Case cases[] = {{0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.75f}, {1.0f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.875f},
                          {0.5f, 0.75f, 1.0f}, {-1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SetResearch(0, ResearchFloatModifierType::ScuttleValueAdjustment, c.salvageResearch);
        planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
        // The credits are read after the payment, so the difference below is the refund alone.
        // Each round removes its own request and leaves the queue empty for the next.
        const float afterPaying = player.credits;
        planet->GetRequests().back().ConstructionPercentage = c.built;
        planet->RemoveRequest(Name(u""), Name(u""), Name(u"FrigateTechLight"), 0);
        EXPECT_FLOAT_EQ(player.credits - afterPaying, 350.0f * c.expectedShare) << c.built << " " << c.salvageResearch;
    }
}

TEST_F(ShipBuilderQueueTest, ARequestThatFailsItsCheckIsNeitherQueuedNorPaid) {
    IPlayer& player = Player(0);
    // 10 credits are far below the frigate's price of 350, so the check inside AddFrigateRequest
    // fails.
    player.credits = 10.0f;
    // Adding a request that fails its check is reported as an assert, so the recorder has to be in
    // place before the call.
    ReportRecorder reports;
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    EXPECT_TRUE(planet->GetRequests().empty());
    EXPECT_FLOAT_EQ(player.credits, 10.0f);
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 0.0f);
}

TEST_F(ShipBuilderQueueTest, RequestsTakeSupplyAtTheBuilderAndInTheEconomy) {
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet->AddFrigateRequest(Name(u"FrigateTechScout"), 0);
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    planet->AddTitanRequest(Name(u"TitanA"), 0);
    // The two frigates take 6 supply each.
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 12.0f);
    EXPECT_FLOAT_EQ(planet->slotsUsedByCapitalShips[0], 50.0f);
    EXPECT_FLOAT_EQ(planet->slotsUsedByTitans[0], 100.0f);
    const PlayerEconomyShipSlots& slots = Player(0).shipSlots;
    EXPECT_FLOAT_EQ(slots.supplySlotsUsedByFrigateRequests, 12.0f);
    // This total includes requests: no capital ship exists yet, and the 50 comes from the queue.
    EXPECT_FLOAT_EQ(slots.supplySlotsUsedByCapitalShips, 50.0f);
    EXPECT_FLOAT_EQ(slots.supplySlotsUsedByTitanRequests, 100.0f);
    // A capital-ship request takes one capital-ship slot, a titan request two.
    EXPECT_EQ(slots.usedCapitalShipSlots, 3);
    EXPECT_EQ(slots.numCapitalShipRequests, 1);
    EXPECT_EQ(slots.numFrigateRequests, 2);
    // Other players' entries stay at 0; an index outside the normal players changes nothing.
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[1], 0.0f);
    // The builder keeps ten entries, 0 to 9, so 10 is the first index past them. It is passed
    // over, while -1 is reported as an assert.
    planet->UpdateSlotsUsed(10);
    ReportRecorder reports;
    planet->UpdateSlotsUsed(-1);
    EXPECT_EQ(reports.CountAsserts(u"playerIndex != -1"), 1);
}

TEST_F(ShipBuilderQueueTest, LivingShipsTakeSupplyButDeadExpiringAndOutlawShipsDoNot) {
    std::vector<CapitalShip*> ships;
    // The first ship stays as it is, and each of the other three gets one reason not to count.
    for (int i = 0; i < 4; ++i) {
        ships.push_back(static_cast<CapitalShip*>(game.Create("CapitalShipA")));
        Player(0).GetEntities().ownedCapitalShips.PushBack(ships.back());
    }
    ships[1]->IsDead = true;
    ships[2]->ExpiryTime = 20.0f;
    ships[3]->isOutlaw = true;
    // The ships were put into the list directly, so the totals are stale until this recount.
    Player(0).RecountShipSlots();
    // Four ships are owned, but only the first takes its 50 supply and its one slot.
    EXPECT_FLOAT_EQ(Player(0).shipSlots.supplySlotsUsedByCapitalShips, 50.0f);
    EXPECT_EQ(Player(0).shipSlots.usedCapitalShipSlots, 1);
    ships[3]->isOutlaw = false;
    // The last ship is no outlaw any more but belongs to a minor faction, which keeps it out as
    // well.
    ships[3]->minorFactionPlayerIndex = 2;
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    // The first ship and the new request take 50 each. If the minor faction's ship counted, the
    // total would be 150.
    EXPECT_FLOAT_EQ(Player(0).shipSlots.supplySlotsUsedByCapitalShips, 100.0f);
    EXPECT_FLOAT_EQ(Player(0).shipSlots.supplySlotsUsedByCapitalShipRequests, 50.0f);
    EXPECT_EQ(Player(0).shipSlots.usedCapitalShipSlots, 2);
    // The test filled this list by hand, so it empties it again before the fixture is torn down.
    Player(0).GetEntities().ownedCapitalShips.Clear();
}

TEST_F(ShipBuilderQueueTest, APredictedAddCountsOnlyInTheUserInterfaceContext) {
    // The third argument tells a predicted add (true) from a predicted removal (false); the fourth
    // marks a capital ship or titan.
    planet->AddFakeRequest(Name(u"TitanA"), 0, true, true);
    EXPECT_EQ(planet->GetNumTitanRequests(Name(u"TitanA"), 0, Sim), 0);
    EXPECT_EQ(planet->GetNumTitanRequests(Name(u"TitanA"), 0, UI), 1);
    EXPECT_EQ(planet->GetNumTitanRequests(Name(u"TitanA"), 1, UI), 0);
    // By kind: a predicted titan or capital-ship add counts for the capital-ship kind.
    planet->RemoveFakeRequest(Name(u"TitanA"), 0, true, true);
    planet->AddFakeRequest(Name(u"CapitalShipA"), 0, true, true);
    EXPECT_EQ(planet->GetNumRequestsOfKind(false, true, 0, -1, UI), 1);
    Player(1).hasBuiltFirstCapitalShip = true;
    // Modules build for the planet's controller, so the planet has to change hands before player 1
    // can queue anything here.
    planet->playerOwnerIndex = 1;
    Testing::FactoryTestEntity& other = NewModule(*planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 1);
    (void)other;
    for (int i = 0; i < 3; ++i) planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 1);
    // Player 1's three queued requests must not leak into player 0's count, which is still the one
    // predicted add.
    EXPECT_EQ(planet->GetNumRequestsOfKind(false, true, 0, -1, UI), 1);
    EXPECT_EQ(planet->GetNumRequestsOfKind(false, true, 0, -1, Sim), 0);
    // A predicted removal subtracts; removing one that does not exist is reported.
    planet->AddFakeRequest(Name(u"CapitalShipA"), 0, false, true);
    // Nothing is queued for player 0, so the predicted add and the predicted removal cancel out: 0
    // + 1 - 1 = 0.
    EXPECT_EQ(planet->GetNumCapitalShipRequests(Name(u"CapitalShipA"), 0, UI), 0);
    ReportRecorder reports;
    planet->RemoveFakeRequest(Name(u"FrigateTechLight"), 0, true, false);
    EXPECT_EQ(reports.CountAsserts(u"found != m_fakeBuildRequests.End()"), 1);
    // The failed removal leaves the list alone. It still holds the add and the removal of
    // CapitalShipA, as a predicted removal is an entry of its own.
    EXPECT_EQ(planet->GetFakeRequests().size(), 2u);
}

TEST_F(ShipBuilderQueueTest, TheRecordHoldsTheRequestsTheSlotsAndAlwaysTenRallyPoints) {
    Testing::BuilderTestEntity& star = NewPlanet(-1, "StarA");
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    planet->AddTitanRequest(Name(u"TitanA"), 0);
    planet->GetRequests().front().ConstructionPercentage = 0.5f;
    // Player 2 gets a rally point although it has no requests here; rally points are kept per
    // player, apart from the queue.
    planet->SetRallyPointWithOffset(2, &star, Vector3(1.0f, 2.0f, 3.0f));
    const std::string text = game.RecordText([&](Archive& a) { planet->WriteContents(a); });
    EXPECT_NE(text.find("shipRequestCount 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("shipRequest\n\ttitanType \"\"\n\tcapitalShipType \"\"\n\tfrigateType \"FrigateTechLight\"\n"
                        "\trequestingPlayerIndex 0\n\tConstructionPercentage 0.500000\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("slotsUsedByTitans\n\tplayerCount 10\n\tvalue 100.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rallyPointInfoCount 10\n"), std::string::npos);
    size_t count = 0;
    // The line break in the search text keeps rallyPointInfoCount from matching, so only the
    // entries themselves are counted.
    for (size_t at = text.find("rallyPointInfo\n"); at != std::string::npos; at = text.find("rallyPointInfo\n", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 10u);
    // The target is saved as an entity ID, so reading the record has to find the entity again.
    EXPECT_NE(text.find("rallyPointInfo\n\tuseRallyOffset TRUE\n\trallyTarget\n\t\tentityID " +
                        std::to_string(star.GetEntityID())),
              std::string::npos)
        << text;

    Testing::BuilderTestEntity& second = NewPlanet(0);
    Testing::BuilderTestEntity& third = NewPlanet(0);
    // The contents pass from planet to second and from there to third, so a value lost in reading
    // or writing would be missing from the later records.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { planet->WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    // The ID has been turned back into the star itself, in the same player's entry.
    EXPECT_EQ(third.GetRallyPoint(2).rallyTarget, &star);
    // The third planet was given no modules, so the checksums agree on the strength of the
    // recorded contents alone.
    EXPECT_EQ(third.GetCheckSum(), planet->GetCheckSum());
    // The checksum follows the requests, the slots and the rally points.
    const uint32_t sum = planet->GetCheckSum();
    // A change of progress alone, with the same requests in the queue, must be enough to change
    // the checksum.
    planet->GetRequests().front().ConstructionPercentage = 0.75f;
    EXPECT_NE(planet->GetCheckSum(), sum);
}

TEST_F(ShipBuilderQueueTest, ARallyCountOtherThanTenReadsEveryEntryInStepAndKeepsTen) {
    std::string rally;
    // Each entry carries its index as the x offset, and the last one alone has the flag set. This
    // shows below which entry ended up in which place.
    for (int i = 0; i < 12; ++i) {
        rally += "rallyPointInfo\n\tuseRallyOffset " + std::string(i == 11 ? "TRUE" : "FALSE") +
                 "\n\trallyTarget\n\t\tentityID -1\n\trallyOffset [ " + std::to_string(i) + ".0 0.0 0.0 ]\n";
    }
    // The same block of ten zero values serves all three kinds of slots.
    const std::string slots = "\tplayerCount 10\n" + [] {
        std::string v;
        for (int i = 0; i < 10; ++i) v += "\tvalue 0.000000\n";
        return v;
    }();
    // The field named after is a marker behind the rally points. It is found only if all 12
    // entries have been read; a reader that stopped at ten would meet the eleventh entry instead.
    const std::string record = "TXT2\nVyreArchiveVersion 194\nshipRequestCount 0\nslotsUsedByTitans\n" + slots +
                               "slotsUsedByCapitalShips\n" + slots + "slotsUsedByFrigates\n" + slots +
                               "rallyPointInfoCount 12\n" + rally + "after 7\n";
    ReportRecorder reports;
    int after = 0;
    game.ReadRecord(record, [&](Archive& a) {
        planet->ReadContents(a);
        a.ReadInt(u"after", after);
    });
    // The count of 12 against ten places is reported once, and reading goes on.
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_EQ(after, 7);
    // The tenth place holds the tenth entry, with x = 9 and the flag off. Had the surplus entries
    // been written over it, it would show 11 and TRUE.
    EXPECT_FLOAT_EQ(planet->GetRallyPoint(9).rallyOffset.x, 9.0f);
    EXPECT_FALSE(planet->GetRallyPoint(9).useRallyOffset);
}

TEST_F(ShipBuilderQueueTest, DebugTextListsRequestsAndFactories) {
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    std::vector<std::u16string> lines;
    planet->GetDebugText(lines);
    // The size is asserted first because the next lines index into the list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"numRequests:1");
    // A request line gives the player, the type and the progress with two decimals.
    EXPECT_EQ(lines[1], u"p0 FrigateTechLight 0.00");
    // The two counts match the capital-ship and frigate modules placed in SetUp.
    EXPECT_EQ(lines[2], u"p0 CF: 1   FF: 1");
}

}  // namespace
}  // namespace Zorv
