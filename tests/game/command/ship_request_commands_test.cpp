// The ship production requests: the price, supply and capital-ship slots shown while a
// request travels, the refund predicted for a cancel, and that only the requester may ask.
#include <functional>

#include "game/command/simulation_command_fixture.h"
#include "game/command/types/ship_request_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/entity_pool.h"
#include "support/fake_ship_builder_requests.h"

namespace Zorv::Testing {
namespace {

// A ship builder as far as the commands look at it: it answers the ship-builder part.
class BuilderTestEntity : public Entity {
public:
    // Stands in for a frigate class, so the definition "FactoryA" yields an entity that the
    // commands accept as a builder.
    explicit BuilderTestEntity(const EntityDef* def) : Entity(def) {}
    using Entity::GetIShipBuilderPtr;
    // Only the address matters: it is not null, so the entity counts as a ship builder. No
    // IShipBuilder object lives there, so nothing may be called or read through the pointer; the
    // fake requests give the builder's answers instead.
    IShipBuilder* GetIShipBuilderPtr() override { return reinterpret_cast<IShipBuilder*>(&marker); }
    char marker = 0;
};

// Swaps the entity class registered for frigates for as long as the object lives, and puts the old
// one back when it is destroyed. The registration is global, so without the restore later tests
// would create the wrong class.
class BuilderTestClass {
public:
    BuilderTestClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Frigate);
        // Copied by value before the new class is registered, because the entry behind the pointer
        // may be replaced. If there was none, an empty entry is restored.
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<BuilderTestEntity, EntityDef>(EntityType::Frigate);
    }
    ~BuilderTestClass() { RegisterEntityClass(EntityType::Frigate, saved); }

private:
    EntityClassInfo saved;
};

class ShipRequestCommandsTest : public SimulationCommandTestT<BuilderTestClass> {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("FactoryA", "Frigate.entity"); }
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        builder = game.Create("FactoryA");
        ASSERT_NE(builder, nullptr);
        // Round amounts let the shown values be read as prices: 1000 credits falling to 700 means
        // a price of 300.
        Player(0).credits = 1000.0f;
        Player(0).metal = 500.0f;
        Player(0).crystal = 200.0f;
        reports.Clear();
    }
    void TearDown() override {
        game.ReleaseAll();
        SimulationCommandTestT::TearDown();
    }
    template <class C>
    std::unique_ptr<C> Request(const char16_t* type) {
        // Requester and sender are both player 0, the permitted case. A test that wants a refusal
        // changes one of them afterwards.
        auto c = std::make_unique<C>();
        c->shipBuilderID = builder->GetEntityID();
        c->requestingPlayerIndex = 0;
        c->shipType = EntityDefName(type);
        c->senderPlayerIndex = 0;
        return c;
    }
    void Arrive(Command& c) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    float Shown(int r) { return Player(0).GetResource(r, 1); }
    float ShownCapitalSupply() {
        const PlayerEconomyShipSlots& s = Player(0).shipSlots;
        // The queue holds the changes predicted for requests on their way; view 1 applies them to
        // the simulation's value.
        return s.supplySlotsUsedByCapitalShipsQueue.GetValue(s.supplySlotsUsedByCapitalShips, 1);
    }
    int ShownCapitalSlots() {
        const PlayerEconomyShipSlots& s = Player(0).shipSlots;
        return s.usedCapitalShipSlotsQueue.GetValue(s.usedCapitalShipSlots, 1);
    }
    // True when no prediction is left over: resources, capital-ship supply and slots read the same
    // in both views. The frigates' supply is judged by its empty queue rather than by its value.
    bool ShownEqualsSimulation() {
        const PlayerEconomyShipSlots& s = Player(0).shipSlots;
        for (int r = 0; r < Resource::Count; ++r) {
            if (Shown(r) != Player(0).GetResource(r, 0)) return false;
        }
        return ShownCapitalSupply() == s.supplySlotsUsedByCapitalShips && ShownCapitalSlots() == s.usedCapitalShipSlots &&
               s.supplySlotsUsedByFrigatesQueue.queue.IsEmpty();
    }

    // Answers in place of a real builder. It records what was queued, what is pending and the last
    // rally point, and its status lets a test have requests refused.
    FakeShipBuilderRequests requests;
    Entity* builder = nullptr;
};

TEST_F(ShipRequestCommandsTest, WhileARequestTravelsThePriceSupplyAndSlotsAreShown) {
    auto add = Request<AddCapitalShipRequestCommand>(u"CapA");
    add->OnSend(&game.GetGalaxy());
    // 1000 - 300 credits, with 100 metal and 50 crystal taken below.
    EXPECT_EQ(Shown(Resource::Credits), 700.0f);
    EXPECT_EQ(Shown(Resource::Metal), 400.0f);
    EXPECT_EQ(Shown(Resource::Crystal), 150.0f);
    EXPECT_EQ(ShownCapitalSupply(), 8.0f);
    EXPECT_EQ(ShownCapitalSlots(), 1);
    Arrive(*add);
    EXPECT_EQ(requests.queued.size(), 1u);
    EXPECT_TRUE(requests.pending.empty());
    EXPECT_TRUE(ShownEqualsSimulation());

    // A titan books two capital-ship slots.
    auto titan = Request<AddTitanRequestCommand>(u"TitanA");
    titan->OnSend(&game.GetGalaxy());
    EXPECT_EQ(ShownCapitalSlots(), 2);
    // Just the titan's own 10. The 8 of the capital ship left the display when that request
    // arrived.
    EXPECT_EQ(ShownCapitalSupply(), 10.0f);
    Arrive(*titan);
    EXPECT_TRUE(ShownEqualsSimulation());

    // Refused by the builder: nothing queued, nothing left shown.
    requests.status = 3;
    auto refused = Request<AddFrigateRequestCommand>(u"FrigA");
    refused->OnSend(&game.GetGalaxy());
    // Back at the full 1000: the fake takes no payment, the earlier predictions are gone, and a
    // request that the builder refuses shows no price.
    EXPECT_EQ(Shown(Resource::Credits), 1000.0f);
    Arrive(*refused);
    // Still the capital ship and the titan from above.
    EXPECT_EQ(requests.queued.size(), 2u);
    EXPECT_TRUE(ShownEqualsSimulation());
}

TEST_F(ShipRequestCommandsTest, CancellingTheOnlyCapitalShipPredictsNoRefundOneOfTwoTheFullPrice) {
    // Put straight into the fake's queue, so the player's economy has booked no slot for it. The
    // cancel therefore shows 0 - 1 = -1 slots.
    requests.queued.push_back({u"CapA", 0, true, true});
    auto remove = Request<RemoveCapitalShipRequestCommand>(u"CapA");
    remove->OnSend(&game.GetGalaxy());
    EXPECT_EQ(Shown(Resource::Credits), 1000.0f);
    EXPECT_EQ(ShownCapitalSlots(), -1);
    Arrive(*remove);
    EXPECT_TRUE(requests.queued.empty());
    EXPECT_TRUE(ShownEqualsSimulation());

    requests.queued.push_back({u"CapA", 0, true, true});
    requests.queued.push_back({u"CapA", 0, true, true});
    // The same command object is sent again, which works because its first prediction was removed
    // on arrival. With two queued, the cancel shows 1000 + 300.
    remove->OnSend(&game.GetGalaxy());
    EXPECT_EQ(Shown(Resource::Credits), 1300.0f);
    Arrive(*remove);
    EXPECT_EQ(requests.queued.size(), 1u);

    // For frigates a single queued request already predicts the refund.
    requests.queued.push_back({u"FrigA", 0, true, false});
    auto frigate = Request<RemoveFrigateRequestCommand>(u"FrigA");
    frigate->OnSend(&game.GetGalaxy());
    // The frigate's refund is 300 as well. The capital ship still in the queue has no part in it.
    EXPECT_EQ(Shown(Resource::Credits), 1300.0f);
    Arrive(*frigate);
    EXPECT_TRUE(ShownEqualsSimulation());
}

TEST_F(ShipRequestCommandsTest, OnlyTheRequesterMayAskAndAMissingBuilderChangesNothing) {
    const uint32_t before = GalaxyCheckSum();
    auto add = Request<AddCapitalShipRequestCommand>(u"CapA");
    // Player 0 sends a request in the name of player 1, who would have to pay.
    add->requestingPlayerIndex = 1;
    ExecuteFrom(*add, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_TRUE(requests.queued.empty());
    EXPECT_EQ(GalaxyCheckSum(), before);

    auto lost = Request<AddFrigateRequestCommand>(u"FrigA");
    // No entity has this identifier. Sending and arriving must both cope with a builder that is
    // gone, and leave no prediction behind.
    lost->shipBuilderID = 424242;
    lost->OnSend(&game.GetGalaxy());
    Arrive(*lost);
    EXPECT_TRUE(requests.queued.empty());
    EXPECT_TRUE(ShownEqualsSimulation());
}

// What a request books while it travels when the builder is missing or refuses it: a capital
// ship always books its slot, a titan without a builder none; the supply of a titan or
// capital ship is booked whenever the builder exists, a frigate's only when the builder
// accepts; a cancel always gives the supply and a capital-ship slot back. Every booking is
// gone once the command executes.
TEST_F(ShipRequestCommandsTest, MissingAndRefusingBuildersBookOnlyWhatTheRequestAlwaysCosts) {
    // The commands are made by functions so that each one is built inside the loop, after the
    // status is set. The three numbers are changes against the values before sending, not totals.
    const struct {
        const char* what;
        std::function<std::unique_ptr<Command>()> make;
        bool missing;
        int status;
        float credits, supply;
        int slots;
    } cases[] = {
        {"capital ship, no builder", [&] { return std::unique_ptr<Command>(Request<AddCapitalShipRequestCommand>(u"CapA")); }, true, 0, 0.0f, 0.0f, 1},
        {"titan, no builder", [&] { return std::unique_ptr<Command>(Request<AddTitanRequestCommand>(u"TitanA")); }, true, 0, 0.0f, 0.0f, 0},
        {"capital ship refused", [&] { return std::unique_ptr<Command>(Request<AddCapitalShipRequestCommand>(u"CapA")); }, false, 3, 0.0f, 8.0f, 1},
        {"titan refused", [&] { return std::unique_ptr<Command>(Request<AddTitanRequestCommand>(u"TitanA")); }, false, 3, 0.0f, 10.0f, 2},
        {"cancel without builder", [&] { return std::unique_ptr<Command>(Request<RemoveCapitalShipRequestCommand>(u"CapA")); }, true, 0, 0.0f, -8.0f, -1},
    };
    for (const auto& c : cases) {
        requests.status = c.status;
        std::unique_ptr<Command> command = c.make();
        if (c.missing) {
            // The base class has no builder identifier, so each command type has to be cast to
            // reach it. Only these three types are handled: a case without a builder for another
            // type would quietly keep the real one.
            if (auto* capital = dynamic_cast<AddCapitalShipRequestCommand*>(command.get())) capital->shipBuilderID = 424242;
            if (auto* titan = dynamic_cast<AddTitanRequestCommand*>(command.get())) titan->shipBuilderID = 424242;
            if (auto* cancel = dynamic_cast<RemoveCapitalShipRequestCommand*>(command.get())) cancel->shipBuilderID = 424242;
        }
        // Read before sending, so that the checks measure only what this command books.
        const float credits = Shown(Resource::Credits);
        const float supply = ShownCapitalSupply();
        const int slots = ShownCapitalSlots();
        command->OnSend(&game.GetGalaxy());
        EXPECT_EQ(Shown(Resource::Credits) - credits, c.credits) << c.what;
        // For the refused titan this is 10 - 0 = 10 supply, though its price stays unshown because
        // the builder would not accept it.
        EXPECT_EQ(ShownCapitalSupply() - supply, c.supply) << c.what;
        EXPECT_EQ(ShownCapitalSlots() - slots, c.slots) << c.what;
        Arrive(*command);
        // Holds in each round because no case is accepted and the queue starts out empty.
        EXPECT_TRUE(requests.queued.empty()) << c.what;
        EXPECT_TRUE(requests.pending.empty()) << c.what;
        EXPECT_TRUE(ShownEqualsSimulation()) << c.what;
    }
}

TEST_F(ShipRequestCommandsTest, ARallyPointIsSetForItsSenderOnlyAndAMissingTargetClearsIt) {
    // A second entity of the same definition, so that the target can be told apart from the
    // builder.
    Entity* other = game.Create("FactoryA");
    MoveToRallyPointCommand c;
    c.shipBuilderID = builder->GetEntityID();
    c.rallySettingPlayerIndex = 0;
    c.targetID = other->GetEntityID();
    c.useTargetOffset = true;
    c.targetOffset = Vector3(1.0f, 2.0f, 3.0f);
    ExecuteFrom(c, 0);
    EXPECT_EQ(requests.rallyPlayer, 0);
    EXPECT_EQ(requests.rallyTarget, other);
    EXPECT_EQ(requests.rallyOffset.y, 2.0f);
    // An identifier that matches no entity reaches the builder as no target, which clears the
    // rally point rather than being refused.
    c.targetID = 999999;
    c.useTargetOffset = false;
    ExecuteFrom(c, 0);
    EXPECT_EQ(requests.rallyTarget, nullptr);
    c.rallySettingPlayerIndex = 1;
    c.targetID = other->GetEntityID();
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
    // The command named an existing target this time, so a null here shows that the refusal came
    // before the rally point was touched.
    EXPECT_EQ(requests.rallyTarget, nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
