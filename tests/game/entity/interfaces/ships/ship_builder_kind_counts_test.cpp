// Counting a builder's requests by kind: frigates by their race's build page, predicted requests
// of the user interface by their capital-ship-or-titan flag whatever their page; cancelling every
// request of one kind of one player, with its refund and its supply given back.
#include <gtest/gtest.h>

#include "game/entity/interfaces/ships/ship_builder.h"
#include "production_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ProductionTest;
using Testing::ReportRecorder;
constexpr auto Sim = UISimulationContext::Simulation;
constexpr auto UI = UISimulationContext::UI;

class ShipBuilderKindCounts : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        planet = &NewPlanet(0);
        NewModule(*planet, PlanetModuleRoleType::CAPITALSHIPFACTORY, 0);
        NewModule(*planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
        NewModule(*planet, PlanetModuleRoleType::TITANFACTORY, 0);
        Player(0).hasBuiltFirstCapitalShip = true;
    }
    int Frigates(int player, int page, UISimulationContext::Enum context) {
        return planet->GetNumRequestsOfKind(false, false, player, page, context);
    }
    int CapitalShips(int player, UISimulationContext::Enum context) {
        return planet->GetNumRequestsOfKind(false, true, player, -1, context);
    }
    Testing::BuilderTestEntity* planet = nullptr;
};

TEST_F(ShipBuilderKindCounts, FrigatesCountByTheirPageAndPredictionsByTheirFlag) {
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);        // page 0
    planet->AddFrigateRequest(Name(u"FrigateTechConstructor"), 0);  // on no page
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    struct Row {
        const char* name;
        int page;
        UISimulationContext::Enum context;
        int frigates;
    };
    const Row queued[] = {
        {"page 0", 0, Sim, 1},
        {"page 1", 1, Sim, 0},
        {"page 0 in the interface", 0, UI, 1},
    };
    for (const Row& row : queued) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frigates(0, row.page, row.context), row.frigates);
    }
    EXPECT_EQ(CapitalShips(0, Sim), 1);
    // A predicted frigate of no page counts on every page in the interface; a predicted
    // capital ship counts only for capital ships.
    planet->AddFakeRequest(Name(u"FrigateTechConstructor"), 0, true, false);
    planet->AddFakeRequest(Name(u"CapitalShipA"), 0, true, true);
    planet->AddFakeRequest(Name(u"FrigateTechLight"), 1, true, false);  // another player's
    const Row predicted[] = {
        {"page 0, simulation", 0, Sim, 1},
        {"page 0, interface", 0, UI, 2},
        {"page 1, interface", 1, UI, 1},
    };
    for (const Row& row : predicted) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frigates(0, row.page, row.context), row.frigates);
    }
    EXPECT_EQ(CapitalShips(0, Sim), 1);
    EXPECT_EQ(CapitalShips(0, UI), 2);
    EXPECT_EQ(Frigates(1, 0, UI), 1);
    // A predicted removal takes one off in the interface.
    planet->AddFakeRequest(Name(u"FrigateTechLight"), 0, false, false);
    EXPECT_EQ(Frigates(0, 0, UI), 1);
    EXPECT_EQ(Frigates(0, 0, Sim), 1);
    // Frigates are counted only for a page.
    ReportRecorder reports;
    planet->GetNumRequestsOfKind(false, false, 0, -1, Sim);
    EXPECT_EQ(reports.CountAsserts(u"page != -1"), 1);
}

TEST_F(ShipBuilderKindCounts, CancellingAKindRefundsEachOfThePlayersRequestsAndGivesBackTheirSupply) {
    Player(1).hasBuiltFirstCapitalShip = true;
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet->AddCapitalShipRequest(Name(u"CapitalShipA"), 0);
    planet->AddFrigateRequest(Name(u"FrigateTechScout"), 0);
    planet->GetRequests().back().ConstructionPercentage = 0.5f;
    const float credits = Player(0).credits;
    ASSERT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 12.0f);
    ASSERT_FLOAT_EQ(planet->slotsUsedByCapitalShips[0], 50.0f);
    planet->RemoveRequestsOfKind(false, false, 0);
    ASSERT_EQ(planet->GetRequests().size(), 1u);
    EXPECT_EQ(planet->GetRequests().front().capitalShipType, Name(u"CapitalShipA"));
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 0.0f);
    EXPECT_FLOAT_EQ(planet->slotsUsedByCapitalShips[0], 50.0f);
    // The unbuilt one in full, the half-built one: its unbuilt half in full and its built half
    // at the salvage rate.
    const float price = planet->GetRequestPrice(Name(u""), Name(u""), Name(u"FrigateTechLight"), 0, true, Sim).credits;
    const float salvage = constants.economyData.defaultSalvageRefundPercent;
    EXPECT_NEAR(Player(0).credits - credits, price + price * (0.5f + 0.5f * salvage), 0.01f);
}

TEST_F(ShipBuilderKindCounts, SlotsAreCountedOnlyForTheNormalPlayers) {
    planet->AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet->slotsUsedByFrigates[0] = 99.0f;
    ReportRecorder reports;
    planet->UpdateSlotsUsed(10);
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 99.0f);
    planet->UpdateSlotsUsed(-1);
    EXPECT_EQ(reports.CountAsserts(u"playerIndex != -1"), 1);
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 99.0f);
    planet->UpdateSlotsUsed(0);
    EXPECT_FLOAT_EQ(planet->slotsUsedByFrigates[0], 6.0f);
}

}  // namespace
}  // namespace Zorv
