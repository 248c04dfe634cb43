// Cargo ships and the controller of their home: when ships are due, the real cargo ships it
// makes through ship production, the controller's saved keys; the ship's capacity with research, its search interval and trade
// port choice, its debug lines and saved keys.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/research/research_debug_toggles.h"
#include "game/research/research_enums.h"
#include "game/entity/support/ships/cargo_ship_controller.h"
#include "game/entity/types/ships/frigate.h"
#include "support/cargo_test_doubles.h"
#include "support/planet_test_entity.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::CargoTestShip;
using Testing::ReportRecorder;

// Each test starts at tick 0 with a home owned by player 1, an ownerless entity as the place where
// ships are made, and a definition of three ships sixty seconds apart.
class CargoShipTest : public Testing::LargeShipTest {
protected:
    // The name must match the cargoShipType set in SetUp; with a name that has no definition
    // SpawnCargoShip makes no ship.
    void AddMoreDefinitions() override { game.AddSampleDefinition("TradeShip", "Frigate.entity"); }
    void SetUp() override {
        // The base class goes first, as the calls after it need its game and its ship helpers.
        LargeShipTest::SetUp();
        game.SetGameTick(0);
        home = NewCapitalShip(1);
        well = NewCapitalShip(-1);
        definition.cargoShipType = EntityDefName(u"TradeShip");
        definition.maxCargoShipCount = 3;
        definition.cargoShipRespawnTime = 60.0f;
    }
    // Game seconds (one tick is 0.01 s in the headless clock).
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }

    // Controllers are given its address and read it again at each call, so it must outlive them,
    // and a change made in the middle of a test takes effect at once.
    CargoShipControllerDef definition;
    CapitalShip* home = nullptr;
    Entity* well = nullptr;
};

TEST_F(CargoShipTest, AFleetOfNoShipsNeverSpawns) {
    definition.maxCargoShipCount = 0;
    CargoShipController controller(&definition, home);
    for (float t : {0.0f, 1.0f, 1000.0f}) {
        At(t);
        EXPECT_FALSE(controller.IsCargoShipDue(true, well)) << t;
    }
    // Even with instant building a fleet of size zero stays empty. The toggle is shared by the
    // whole program and is switched off again below; EXPECT, unlike ASSERT, does not leave the
    // test before that.
    GetInstantBuildTimesToggle().value = true;
    EXPECT_FALSE(controller.IsCargoShipDue(true, well));
    GetInstantBuildTimesToggle().value = false;
}

TEST_F(CargoShipTest, ThreeShipsComeSixtySecondsApartAndALostOneIsReplaced) {
    // A radius that is not zero makes the home's share of the spawn distance visible in the
    // position check at the end.
    home->radius = 100.0f;
    At(5.0f);
    CargoShipController controller(&definition, home);
    // A new controller takes the current time as its first respawn time, not the current time plus
    // the interval.
    EXPECT_FLOAT_EQ(controller.GetNextRespawnTime(), 5.0f);
    // Not at the moment the controller is made: strictly later.
    EXPECT_FALSE(controller.IsCargoShipDue(true, well));
    At(6.0f);
    // The time has come, yet a ship is due only when the first argument is true and there is a
    // well to place it in.
    EXPECT_FALSE(controller.IsCargoShipDue(false, well));
    EXPECT_FALSE(controller.IsCargoShipDue(true, nullptr));
    ASSERT_TRUE(controller.IsCargoShipDue(true, well));
    Entity* first = controller.SpawnCargoShip(well);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetICargoShipPtr()->dropOffModule, home);
    // Counted from the moment of the spawn: 6 + 60 = 66. The comparison is strict, so 66 itself is
    // too early and 66.5 will do. The next time is then 66.5 + 60 = 126.5, not 126, as the delay
    // carries over.
    EXPECT_FLOAT_EQ(controller.GetNextRespawnTime(), 66.0f);
    At(66.0f);
    EXPECT_FALSE(controller.IsCargoShipDue(true, well));
    At(66.5f);
    ASSERT_TRUE(controller.IsCargoShipDue(true, well));
    controller.SpawnCargoShip(well);
    At(126.5f);
    EXPECT_FALSE(controller.IsCargoShipDue(true, well));
    At(127.0f);
    ASSERT_TRUE(controller.IsCargoShipDue(true, well));
    controller.SpawnCargoShip(well);
    EXPECT_EQ(controller.GetCargoShipCount(), 3);
    At(1000.0f);
    // The respawn time is long past; only the full fleet of three holds the next ship back.
    EXPECT_FALSE(controller.IsCargoShipDue(true, well));
    // A ship lost long after the last spawn is replaced at the next pass.
    controller.RemoveCargoShip(first);
    EXPECT_TRUE(controller.IsCargoShipDue(true, well));
    // Each ship is a cargo frigate of the definition, made for the home's owner and placed in
    // front of the home.
    game.ProcessCreated();
    // All three are still counted: RemoveCargoShip takes a ship off the controller's list but
    // leaves the entity in the galaxy.
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).Size(), 3u);
    auto* frigate = dynamic_cast<Frigate*>(first);
    ASSERT_NE(frigate, nullptr);
    EXPECT_EQ(std::u16string(frigate->GetDef()->name.GetName()), u"TradeShip");
    EXPECT_EQ(frigate->playerOwnerIndex, 1);
    EXPECT_EQ(frigate->minorFactionPlayerIndex, -1);
    EXPECT_FALSE(frigate->isOutlaw);
    EXPECT_EQ(frigate->ICargoShip::cargoType, 0) << "TradeCredits";
    // The position is compared with ==, so it has to be worked out from the same radii in the same
    // way: along the home's forward direction, by twice the ship's radius plus the home's 100.
    GalaxyPosition expected = home->basis.Pos;
    expected += home->basis.Rot.GetForward() * (2.0f * frigate->radius + home->radius);
    EXPECT_EQ(frigate->basis.Pos, expected);
    // Guards the check above, which would also hold if the forward vector were zero and both
    // positions were the same.
    EXPECT_GT(home->basis.Pos.GetVectorTo(frigate->basis.Pos).GetLengthSquared(), 0.0f) << "in front of the home, not on it";
}

TEST_F(CargoShipTest, AMinorFactionOrOutlawHomeMakesShipsOfItsKind) {
    // Both marks are set on the home alone; the ship must take them over when it is made.
    home->minorFactionPlayerIndex = 12;
    home->isOutlaw = true;
    CargoShipController controller(&definition, home);
    Entity* ship = controller.SpawnCargoShip(well);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex, 12);
    EXPECT_TRUE(ship->GetIOutlawPtr()->isOutlaw);
    // A ship type that names no definition makes nothing and changes nothing.
    definition.cargoShipType = EntityDefName(u"NoSuchShip");
    // The first ship was made at 0 s, which set the respawn time to 60. Had the failed attempt at
    // 100 s moved it, it would read 160.
    At(100.0f);
    {
        ReportRecorder quiet;
        EXPECT_EQ(controller.SpawnCargoShip(well), nullptr);
    }
    EXPECT_EQ(controller.GetCargoShipCount(), 1);
    EXPECT_FLOAT_EQ(controller.GetNextRespawnTime(), 60.0f);
}

TEST_F(CargoShipTest, TheShipListAndTheRespawnTimeRoundTrip) {
    CargoShipController controller(&definition, home);
    // The two spawns are at different times, so the saved respawn time must be that of the later
    // one: 70 + 60 = 130.
    At(1.0f);
    Entity* a = controller.SpawnCargoShip(well);
    At(70.0f);
    Entity* b = controller.SpawnCargoShip(well);
    ASSERT_NE(b, nullptr);
    // Saved references name galaxy entities.
    game.ProcessCreated();
    CargoShipController second(&definition, home);
    CargoShipController third(&definition, home);
    ReportRecorder reports;
    // The controller is saved, read into second, saved again from there and read into third, so
    // third shows what is left after two trips.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& x) { controller.WriteContents(x); },
                                      [&](Archive& x) { second.ReadContents(x); },
                                      [&](Archive& x) { second.WriteContents(x); },
                                      [&](Archive& x) { third.ReadContents(x); },
                                      [&](Archive& x) { third.WriteContents(x); }));
    EXPECT_TRUE(reports.IsEmpty());
    ASSERT_EQ(third.GetCargoShipCount(), 2);
    // The list keeps its order: the ship made first is still the first entry.
    EXPECT_EQ(*third.GetCargoShips().ConstBegin(), a);
    EXPECT_FLOAT_EQ(third.GetNextRespawnTime(), 130.0f);
    const std::string text = game.RecordText([&](Archive& x) { controller.WriteContents(x); });
    // Ships are saved as their entity IDs after a count, not as whole records; the entities
    // themselves must therefore exist when the list is read.
    EXPECT_EQ(text, "cargoShips 2\nid " + std::to_string(a->GetEntityID()) + "\nid " + std::to_string(b->GetEntityID()) +
                        "\ncargoShipRespawnTime 130.000000\n");
    // A fleet one ship short resumes on the saved schedule.
    At(129.0f);
    definition.maxCargoShipCount = 3;
    // Two of three ships are present, so only the loaded time of 130 decides: 129 s is too early,
    // 131 s is late enough.
    EXPECT_FALSE(third.IsCargoShipDue(true, well));
    At(131.0f);
    EXPECT_TRUE(third.IsCargoShipDue(true, well));
    // Listed entities without a cargo part are dropped after a load.
    third.CheckReferencesAfterLoad();
    EXPECT_EQ(third.GetCargoShipCount(), 2) << "cargo frigates stay";
    // A capital ship can be found by its ID but has no cargo part. Reading accepts it, and
    // CheckReferencesAfterLoad then drops it with one assert and keeps the frigate.
    const CapitalShip* notCargo = NewCapitalShip(1);
    CargoShipController fourth(&definition, home);
    game.ReadRecord(Testing::TextRecordFile("cargoShips 2\nid " + std::to_string(notCargo->GetEntityID()) + "\nid " +
                                   std::to_string(a->GetEntityID()) + "\ncargoShipRespawnTime 130.000000\n"),
                    [&](Archive& x) { fourth.ReadContents(x); });
    fourth.CheckReferencesAfterLoad();
    EXPECT_EQ(fourth.GetCargoShipCount(), 1);
    EXPECT_EQ(reports.CountAsserts(u"ship->GetICargoShipPtr() != NULL"), 1);
}

TEST_F(CargoShipTest, CapacityGrowsWithTheOwnersResearch) {
    ICargoShipDef def;
    def.cargoType = CargoType::TradeCredits;
    def.maxCargoCapacity = 500.0f;
    CargoTestShip ship(&def);
    ship.SetGalaxy(&game.GetGalaxy());
    // Without an owner no research applies, which leaves the capacity of the definition.
    EXPECT_FLOAT_EQ(ship.GetCargoCapacity(), 500.0f);
    ship.playerOwnerIndex = 0;
    auto& research = Player(0).GetResearch().GetModifiers(false).floatModifiers;
    research[ResearchFloatModifierType::CargoShipCapacityAdjustment] = 0.5f;
    // A negative adjustment divides instead of being added: -1 halves the value and does not bring
    // it down to zero.
    research[ResearchFloatModifierType::TradeGoodsValueAdjustment] = -1.0f;
    research[ResearchFloatModifierType::RefineryShipCapacityAdjustment] = 1.0f;
    // 500 x 1.5 x 1 / (1 + 1).
    EXPECT_FLOAT_EQ(ship.GetCargoCapacity(), 375.0f);
    // For refinery goods the trade value does not count and the refinery adjustment does: 500 x
    // 1.5 x (1 + 1) = 1500.
    def.cargoType = CargoType::RefineryResources;
    CargoTestShip refinery(&def);
    refinery.SetGalaxy(&game.GetGalaxy());
    refinery.playerOwnerIndex = 0;
    EXPECT_FLOAT_EQ(refinery.GetCargoCapacity(), 1500.0f);
}

TEST_F(CargoShipTest, AShipSearchesOnlyFifteenSecondsAfterItsLastSearch) {
    ICargoShipDef def;
    def.cargoType = CargoType::TradeCredits;
    CargoTestShip ship(&def);
    ship.playerOwnerIndex = 0;
    EXPECT_EQ(ship.state, ICargoShip::State::FindPickupModule);
    At(10.0f);
    // FindPickupModule gives null whether it skips the search or finds nothing, so the time of the
    // last search is what tells the two apart.
    EXPECT_EQ(ship.FindPickupModule(), nullptr);
    EXPECT_FLOAT_EQ(ship.lastFindPickupModuleTime, 0.0f);
    // Exactly fifteen seconds is not enough; the interval has to be exceeded.
    At(15.0f);
    ship.FindPickupModule();
    EXPECT_FLOAT_EQ(ship.lastFindPickupModuleTime, 0.0f);
    At(15.5f);
    // Its owner has no trade ports and no partners: nothing, but the search took place.
    EXPECT_EQ(ship.FindPickupModule(), nullptr);
    // A search without a result uses up the interval too, so the ship has to wait until after 30.5
    // s for the next one.
    EXPECT_FLOAT_EQ(ship.lastFindPickupModuleTime, 15.5f);
}

TEST_F(CargoShipTest, ATradeShipChoosesBetweenItsOwnerAndPartnersWithTradePorts) {
    ICargoShipDef def;
    def.cargoType = CargoType::TradeCredits;
    CargoTestShip ship(&def);
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 0;
    CapitalShip* port = NewCapitalShip(1);
    // Player 2 is a partner without trade ports; player 1, added next, gets the only port.
    Player(0).GetAlliance().tradePartnerPlayers.PushBack(game.GetPlayerSystem().GetPlayer(2));
    // A partner without trade ports is no candidate.
    Player(0).GetAlliance().tradePartnerPlayers.PushBack(game.GetPlayerSystem().GetPlayer(1));
    Player(1).GetEntities().ownedTradePorts.PushBack(port);
    int found = 0;
    int none = 0;
    // One call shows only one outcome of a random choice, so the picks are repeated and counted.
    for (int i = 0; i < 40; ++i) {
        Entity* pick = ship.FindTradePortPickupModule();
        if (pick == port) ++found;
        if (pick == nullptr) ++none;
    }
    // Own (no ports: nothing) or the partner, by the simulation stream.
    EXPECT_EQ(found + none, 40);
    // An even choice between two candidates gives about 20 of each in 40 picks; the bound of 5 is
    // loose on purpose, since the split depends on the random numbers drawn.
    EXPECT_GT(found, 5);
    EXPECT_GT(none, 5);
    // The lists hold plain pointers, so they are emptied before the test ends and the port goes
    // away.
    Player(1).GetEntities().ownedTradePorts.Clear();
    Player(0).GetAlliance().tradePartnerPlayers.Clear();
}

// Coming home from a partner's trade port improves both players' relations once per trip;
// goods from the owner's own port, or a trip without a partner, change nothing.
TEST_F(CargoShipTest, ATripHomeFromAPartnersPortImprovesBothRelationsOnce) {
    // One trip: the partner index the ship carries and the number of relation changes expected.
    // The ship's owner is player 0, so an index of 0 means its own port and -1 means no goods.
    struct Case {
        const char* what;
        int partner;
        size_t changes;
    };
    const Case cases[] = {
        {"goods from a partner", 1, 2},
        {"goods from its own port", 0, 0},
        {"no goods taken", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the changes counted below belong to this case alone.
        Testing::FakePlanetServices services;
        ICargoShipDef def;
        def.cargoType = CargoType::TradeCredits;
        CargoTestShip ship(&def);
        ship.SetGalaxy(&game.GetGalaxy());
        ship.playerOwnerIndex = 0;
        ship.dropOffModule = home;
        ship.state = ICargoShip::State::Dropoff;
        ship.lastTardePartnerIndex = c.partner;
        ship.ICargoShip::Update();  // no order left: it has arrived
        EXPECT_EQ(ship.state, ICargoShip::State::FindPickupModule);
        // The partner index is kept after the trip. What stops a second booking is the change of
        // state to FindPickupModule, as the second Update below shows.
        EXPECT_EQ(ship.lastTardePartnerIndex, c.partner);
        ASSERT_EQ(services.relationships.size(), c.changes);
        // Without changes there are no entries to look at, and the indexing below would run past
        // the end.
        if (c.changes == 0) continue;
        // One change in each direction: from the ship's owner to the partner first, then from the
        // partner back to the owner.
        EXPECT_EQ(services.relationships[0].from, 0);
        EXPECT_EQ(services.relationships[0].to, 1);
        EXPECT_EQ(services.relationships[1].from, 1);
        EXPECT_EQ(services.relationships[1].to, 0);
        for (const auto& change : services.relationships) EXPECT_EQ(change.kind, 16);
        // The next step looks for a new pickup point and books nothing more.
        ship.ICargoShip::Update();
        EXPECT_EQ(services.relationships.size(), c.changes);
    }
}

TEST_F(CargoShipTest, TheShipsKeysAndDebugLines) {
    ICargoShipDef def;
    def.cargoType = CargoType::TradeCredits;
    CargoTestShip ship(&def);
    ship.state = ICargoShip::State::Pickup;
    ship.pickupModule = home;
    ship.lastFindPickupModuleTime = 31.5f;
    ship.lastTardePartnerIndex = 2;
    const std::string text = game.RecordText([&](Archive& x) { ship.WriteCargoShipContents(x); });
    // The state is saved as its number, modules as their entity IDs, and a module that is not set
    // as -1. The key names are compared letter by letter, because saved games are read by them.
    EXPECT_EQ(text, "state 1\npickupModule " + std::to_string(home->GetEntityID()) +
                        "\ndropoffModule -1\nlastFindPickupModuleTime 31.500000\nlastTardePartnerIndex 2\n");
    CargoTestShip loaded(&def);
    ReportRecorder reports;
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& x) { loaded.ReadCargoShipContents(x); });
    EXPECT_EQ(loaded.state, 1);
    EXPECT_EQ(loaded.pickupModule, home);
    EXPECT_EQ(loaded.lastTardePartnerIndex, 2);
    // A pickup point that is no module is dropped after a load.
    loaded.CheckReferencesAfterLoad();
    EXPECT_EQ(loaded.pickupModule, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"pickupModule->GetIPlanetModulePtr() != NULL"), 1);
    // A saved ship without "state" stays idle.
    CargoTestShip idle(&def);
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\nlastTardePartnerIndex 1\n",
                    [&](Archive& x) { idle.ReadCargoShipContents(x); });
    // Without the key the state becomes Invalid, not the FindPickupModule that a new ship starts
    // with.
    EXPECT_EQ(idle.state, ICargoShip::State::Invalid);
    DebugTextRender::StringInfoVector lines;
    // The original ship is used here, because the loaded one has just lost its pickup point.
    ship.AddDebugText(lines);
    ASSERT_EQ(lines.Size(), 3);
    // The state is shown by its name here, while the saved record holds its number; modules are
    // again shown by ID, with -1 for none.
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"cargoShipState: Pickup");
    EXPECT_EQ(std::u16string(lines[1].text.CStr()), u"pickupModule: " + std::u16string(StringConvert::FromUtf8(std::to_string(home->GetEntityID()))));
    EXPECT_EQ(std::u16string(lines[2].text.CStr()), u"dropoffModule: -1");
}

}  // namespace
}  // namespace Zorv
