// The envoy part of a frigate: its first state, its saved form with the state by name, the
// start of a trip and the stop when its ability no longer reaches the target.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A bare envoy with an owner: the tests give it no ability and no parent, so an update in a
// travelling state finds no way to reach a target.
class EnvoyShip : public Entity, public IEnvoy, public IPlayerOwned {
public:
    explicit EnvoyShip(const IEnvoyDef* def) : Entity(nullptr), IEnvoy(this, def), IPlayerOwned(this) {}
    ZV_ENTITY_PART(Envoy, IEnvoy)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
};

class EnvoyTest : public testing::Test {
protected:
    void SetUp() override {
        def.allegianceDecreasePerRoundtrip = -0.25f;
        // The ship's owner index is 1, so slot 1 must hold a player for that index to lead
        // anywhere; the other test players are not entered.
        game.GetPlayerSystem().normalPlayers[1] = &players[1];
        ship.SetGalaxy(&game.GetGalaxy());
        ship.playerOwnerIndex = 1;
    }
    // Members are destroyed in reverse order, so the players go before the game. Emptying the slot
    // here keeps the player system from pointing at a player that is gone.
    void TearDown() override {
        ship.SetGalaxy(nullptr);
        game.GetPlayerSystem().normalPlayers[1] = nullptr;
    }
    // Writes the envoy part alone, without the rest of the entity, so the expected text stays
    // short and exact.
    std::string Record() {
        return game.RecordText([&](Archive& a) { ship.WriteEnvoyContents(a); });
    }

    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), 3};
    IEnvoyDef def;
    EnvoyShip ship{&def};
};

TEST_F(EnvoyTest, ANewEnvoyIsInvalidAndCountsAsHome) {
    EXPECT_EQ(ship.state, EnvoyStates::Invalid);
    EXPECT_TRUE(ship.hasReturnedToHomeworld);
    // A null target is written as -1, and the state as a quoted name rather than a number.
    EXPECT_EQ(Record(), "targetPlanet -1\nstate \"Invalid\"\nhasReturnedToHomeworld TRUE\n");
    EXPECT_EQ(std::u16string(EnvoyStates::ToString(-1)), u"Invalid");
    // The recorder starts after the valid lookup, so the one assertion counted belongs to the
    // index 3, which has no name and yields null.
    ReportRecorder reports;
    EXPECT_EQ(EnvoyStates::ToString(3), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(EnvoyTest, TheStateIsSavedByName) {
    // Both values differ from those of a new envoy, so a load that skipped either field would show
    // up in the copies.
    ship.state = EnvoyStates::DecreasingPlanetsAllegiance;
    ship.hasReturnedToHomeworld = false;
    EnvoyShip second(&def);
    EnvoyShip third(&def);
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { ship.WriteEnvoyContents(a); },
                                      [&](Archive& a) { second.ReadEnvoyContents(a); },
                                      [&](Archive& a) { second.WriteEnvoyContents(a); },
                                      [&](Archive& a) { third.ReadEnvoyContents(a); },
                                      [&](Archive& a) { third.WriteEnvoyContents(a); }));
    // State 1 is DecreasingPlanetsAllegiance; it reaches the third ship through two saves and two
    // loads.
    EXPECT_EQ(third.state, 1);
    EXPECT_FALSE(third.hasReturnedToHomeworld);
    EXPECT_NE(Record().find("state \"DecreasingPlanetsAllegiance\""), std::string::npos);

    ReportRecorder reports;
    // The third ship still holds state 1, so the -1 below proves that an unknown name resets the
    // state instead of leaving the old one.
    game.ReadRecord("TXT\ntargetPlanet -1\nstate \"Lost\"\nhasReturnedToHomeworld TRUE\n",
                    [&](Archive& a) { third.ReadEnvoyContents(a); });
    EXPECT_EQ(third.state, -1);
    EXPECT_FALSE(reports.All().empty());  // the converter names the unknown name
}

TEST_F(EnvoyTest, AnEnvoyWhoseAbilityNoLongerReachesStopsAndTellsItsLocalPlayer) {
    ship.state = EnvoyStates::GoingToTargetPlanet;
    {
        RecordingGameEvents events;
        // Player 0 is active but player 1 owns the ship: the envoy stops all the same, and no
        // event is raised.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        ship.Update();
        EXPECT_EQ(ship.state, EnvoyStates::Invalid);
        EXPECT_TRUE(events.events.empty());
    }
    // The first update ended in Invalid, so a travelling state is set again; this time it is the
    // homeward leg, which must stop in the same way.
    ship.state = EnvoyStates::ReturningToHomeworld;
    RecordingGameEvents events;
    // Now the owner is the active player, so the same stop raises one event.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    ship.Update();
    EXPECT_EQ(ship.state, EnvoyStates::Invalid);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"EnvoyTargetPlanetIsNowInvalid");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ENVOYTARGETPLANETISNOWINVALID");
    // An invalid envoy stays as it is.
    ship.Update();
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(EnvoyTest, ATripStartsOutwardsAfterAVisitHomeAndWaitsWithoutAHomeworld) {
    ship.StartTrip();
    EXPECT_EQ(ship.state, EnvoyStates::GoingToTargetPlanet);
    // The first trip left the state at GoingToTargetPlanet. Without this reset, the last check
    // could not tell a refused start from a state left over.
    ship.state = EnvoyStates::Invalid;
    ship.hasReturnedToHomeworld = false;
    ship.StartTrip();  // the player has no homeworld: the envoy stays where it is
    EXPECT_EQ(ship.state, EnvoyStates::Invalid);
}

// A saved target that is no planet could be released under the envoy: it is dropped after a
// load, with a report; a planet stays.
TEST_F(EnvoyTest, ASavedTargetThatIsNoPlanetIsDroppedAfterALoad) {
    PlanetTestEntity planet(nullptr);
    ship.targetPlanet = &planet;
    ReportRecorder reports;
    ship.CheckTargetAfterLoad();
    EXPECT_EQ(ship.targetPlanet, &planet);
    EXPECT_EQ(reports.CountAsserts(u"targetPlanet->GetIPlanetPtr() != NULL"), 0);
    // This target is an entity without a planet part, which is what the check after a load looks
    // for.
    EnvoyShip other{&def};
    ship.targetPlanet = &other;
    ship.CheckTargetAfterLoad();
    EXPECT_EQ(ship.targetPlanet, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"targetPlanet->GetIPlanetPtr() != NULL"), 1);
    // The target is null by now, and a null target is accepted without a report: the count stays
    // at 1.
    ship.CheckTargetAfterLoad();
    EXPECT_EQ(reports.CountAsserts(u"targetPlanet->GetIPlanetPtr() != NULL"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
