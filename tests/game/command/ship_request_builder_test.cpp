// The production requests and rally points acting on a real ship builder in a headless
// galaxy: a planet with a frigate factory module, queued, predicted and refunded by the
// builder's own rules, and refused for a foreign sender.
#include <gtest/gtest.h>

#include <memory>

#include "game/command/types/ship_request_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/interfaces/ships/production_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class ShipRequestBuilderTest : public ProductionTest {
protected:
    // The reports are cleared last, so that anything reported while the planet and its module are
    // built does not count against the test.
    void SetUp() override {
        ProductionTest::SetUp();
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        planet = &NewPlanet(0);
        NewModule(*planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
        reports.Clear();
    }
    // Checked before the base class takes the game down. A test that expects refusals has to clear
    // their logs itself.
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty());
        ProductionTest::TearDown();
    }
    template <class C>
    std::unique_ptr<C> Request(int requester, int sender) {
        // Requester and sender are set separately so that a test can make them disagree: requester
        // 0 with sender 1 is player 1 spending player 0's credits.
        auto c = std::make_unique<C>();
        c->shipBuilderID = planet->GetEntityID();
        c->requestingPlayerIndex = requester;
        c->shipType = Name(u"FrigateTechLight");
        c->senderPlayerIndex = sender;
        return c;
    }
    // What the sender's own machine does when its command comes back: the local step first, then
    // the execution. The local step belongs to a command that went through OnSend there, so the
    // foreign requests below call Execute alone.
    void Arrive(Command& c) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    // Counts in the simulation's view, which leaves out requests that are only predicted.
    int Queued(int player) {
        return planet->GetNumFrigateRequests(Name(u"FrigateTechLight"), player, UISimulationContext::Simulation);
    }
    // The second argument picks the view: 1 includes the predicted changes, 0 is what the
    // simulation holds.
    float Shown(int r) { return Player(0).GetResource(r, 1); }
    float Held(int r) { return Player(0).GetResource(r, 0); }

    // Points at an entity in the fixture's galaxy; it is not owned here.
    BuilderTestEntity* planet = nullptr;
    ReportRecorder reports;
};

TEST_F(ShipRequestBuilderTest, AnAddRequestIsShownWhileItTravelsThenQueuedAndPaidByTheBuilder) {
    const float credits = Held(Resource::Credits);
    const Price price = planet->GetRequestPrice(EntityDefName(), EntityDefName(), Name(u"FrigateTechLight"), 0, false,
                                                UISimulationContext::UI);
    // With a price of zero, the comparisons of credits below would hold even if nothing were paid.
    ASSERT_GT(price.credits, 0.0f);
    auto add = Request<AddFrigateRequestCommand>(0, 0);
    add->OnSend(&game.GetGalaxy());
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits - price.credits);
    EXPECT_EQ(planet->GetNumFrigateRequests(Name(u"FrigateTechLight"), 0, UISimulationContext::UI), 1);
    // The same request counts as 1 in the view of the interface and as 0 in the simulation until
    // it arrives.
    EXPECT_EQ(Queued(0), 0);
    Arrive(*add);
    EXPECT_EQ(Queued(0), 1);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits - price.credits);
    // The prediction must be gone once the builder has taken the price; otherwise the price would
    // be shown as taken twice.
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), Held(Resource::Credits));
    EXPECT_TRUE(planet->GetFakeRequests().empty());

    // The cancel predicts the refund of the single queued frigate and the builder pays it.
    auto remove = Request<RemoveFrigateRequestCommand>(0, 0);
    remove->OnSend(&game.GetGalaxy());
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits);
    // One queued frigate less one predicted cancel gives 0, although the simulation still holds
    // the frigate.
    EXPECT_EQ(planet->GetNumFrigateRequests(Name(u"FrigateTechLight"), 0, UISimulationContext::UI), 0);
    Arrive(*remove);
    EXPECT_EQ(Queued(0), 0);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits);
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits);
    EXPECT_TRUE(planet->GetFakeRequests().empty());
}

TEST_F(ShipRequestBuilderTest, AForeignRequesterIsRefusedWithNoChange) {
    auto own = Request<AddFrigateRequestCommand>(0, 0);
    Arrive(*own);
    ASSERT_EQ(Queued(0), 1);
    // Taken after player 0's own frigate is queued, so the refused requests are measured against a
    // galaxy that has something to lose.
    const uint32_t before = game.GetGalaxy().GetCheckSum(true);
    const float credits = Held(Resource::Credits);
    // Player 1 asks for player 0 (who would pay) and to cancel player 0's frigate.
    auto add = Request<AddFrigateRequestCommand>(0, 1);
    add->Execute(&game.GetGalaxy());
    auto remove = Request<RemoveFrigateRequestCommand>(0, 1);
    remove->Execute(&game.GetGalaxy());
    // One log for the refused order and one for the refused cancel.
    EXPECT_EQ(reports.Logs().size(), 2u);
    reports.Clear();
    EXPECT_EQ(Queued(0), 1);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits);
    EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), before);
}

TEST_F(ShipRequestBuilderTest, ARallyPointIsSetAtTheBuilderForItsSenderOnly) {
    MoveToRallyPointCommand rally;
    rally.shipBuilderID = planet->GetEntityID();
    rally.rallySettingPlayerIndex = 0;
    rally.targetID = planet->GetEntityID();
    rally.senderPlayerIndex = 1;
    rally.Execute(&game.GetGalaxy());
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
    EXPECT_EQ(planet->GetRallyPoint(0).rallyTarget, nullptr);
    // Only the sender changes between the two attempts, so the sender alone decides whether the
    // rally point is set.
    rally.senderPlayerIndex = 0;
    rally.Execute(&game.GetGalaxy());
    EXPECT_EQ(planet->GetRallyPoint(0).rallyTarget, planet);
}

}  // namespace
}  // namespace Zorv::Testing
