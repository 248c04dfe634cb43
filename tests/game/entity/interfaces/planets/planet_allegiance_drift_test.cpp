// How an owned planet's allegiance moves in one update: the rate chosen from the owner's
// culture in the well and where allegiance stands against its base and its ceiling, the clamps
// that go with each choice, the ceiling's parts, and the notices of a planet slipping away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "game/entity/support/entity_display_name.h"

namespace Zorv::Testing {
namespace {

// Gives every entity the same name, so the warning test can look for it in the text of the notice.
std::u16string KerrowName(const Entity*) { return u"Kerrow"; }

// The planet under test takes its owner's culture and the lane leader from the fake services, and
// its rates from the fixture's constants. A test sets owner, distance, culture and allegiance by
// hand, then calls UpdateAllegiance, followed by CheckCultureTakeOver with the same time step
// where notices or the loss of the planet matter.
class PlanetAllegianceDrift : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // Each player goes into both lists, by index and as a whole, and TearDown has to empty
        // both again. The alliance is told the count of three, the same as the number of players
        // made here.
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        // Jumps 0..10 from the capital; the last entry serves farther and unknown distances.
        constants.baseAllegianceAtDistance = {1.0f, 0.95f, 0.9f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.55f, 0.5f, 0.4f};
        // The rates are signed amounts per unit of time: losses are negative and get added like
        // gains. A loss entered as a positive number would raise allegiance.
        constants.allegiancePassiveGainRate = 0.01f;
        constants.allegiancePassiveLossRate = -0.02f;
        constants.allegianceFriendlyMaxGainRate = 0.1f;
        constants.allegianceEnemyMaxLossRate = -0.2f;
        constants.allegianceGainFromCultureMax = 0.1f;
        constants.planetCultureTakeOverPercWarning = 0.25f;
        SetPlanetRuleConstants(&constants);
        upgradeDef = MakeUpgradeDef(1);
        planet = std::make_unique<RulesPlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->SetEntityID(31);
        planet->planetDefinition = &definition;
        game.SetGameTick(500);
    }
    void TearDown() override {
        // The planet goes first, while the rule constants and the players it refers to are still
        // in place.
        planet.reset();
        SetPlanetRuleConstants(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // Taken by reference, so the null reaches the array itself and not a copy of the pointer.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    void SetLocal(int index) {
        // Lives for the length of the call, so it takes in reports raised by the switch of the
        // active player and nothing from the updates that follow.
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(index);
    }

    PlanetRuleConstants constants;
    IPlanetDefinition definition;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<RulesPlanetTestEntity> planet;
    // Installed for the whole life of the fixture, so a value set in one pass of a loop is still
    // there in the next unless it is overwritten.
    FakePlanetServices services;
    FakeOrbitBodyKnowledge knowledge;
};

// Three jumps from the capital: base 0.8, ceiling 0.8 + 0.1 = 0.9. A culture share c gives
// c × 0.1 when positive and -c × -0.2 when negative.
TEST_F(PlanetAllegianceDrift, TheRateAndItsClampsFollowCultureBaseAndCeiling) {
    // The first three numbers after the text are the input; rate and after are what allegianceRate
    // and allegiance must read once the update is done.
    struct Case {
        const char* what;
        float culture;
        float allegiance;
        float dt;
        float rate;
        float after;
    };
    // The clamps act on the value, not on the rate. From 0.81 a loss of 0.02 would give 0.79, so
    // allegiance stops at 0.8 while the rate still reads -0.02. With friendly culture 0.5 below
    // base the rate is 0.01 + 0.5 × 0.1 = 0.06; from 0.88 a gain of 0.05 would give 0.93 and stops
    // at 0.9. Above the ceiling nothing stops the fall: 1.0 - 15 × 0.02 = 0.7, under the base.
    // Enemy culture above the ceiling adds both losses, -0.1 - 0.02 = -0.12.
    const Case cases[] = {
        {"no culture, above base: passive loss", 0.0f, 0.85f, 1.0f, -0.02f, 0.83f},
        {"no culture, just above base: stops at base", 0.0f, 0.81f, 1.0f, -0.02f, 0.8f},
        {"no culture, below base: passive gain", 0.0f, 0.5f, 2.0f, 0.01f, 0.52f},
        {"no culture, at base: stays", 0.0f, 0.8f, 1.0f, 0.0f, 0.8f},
        {"friendly culture, below base: gain plus culture", 0.5f, 0.5f, 1.0f, 0.06f, 0.56f},
        {"friendly culture, between base and ceiling: culture, stops at ceiling", 0.5f, 0.88f, 1.0f, 0.05f, 0.9f},
        {"friendly culture, at the ceiling: stays", 0.5f, 0.9f, 1.0f, 0.05f, 0.9f},
        {"friendly culture, above the ceiling: passive loss without floor", 0.5f, 1.0f, 10.0f, -0.02f, 0.8f},
        {"friendly culture, far above the ceiling: falls below base", 0.5f, 1.0f, 15.0f, -0.02f, 0.7f},
        {"enemy culture, below the ceiling: culture loss", -0.5f, 0.85f, 1.0f, -0.1f, 0.75f},
        {"enemy culture, above the ceiling: culture loss plus passive loss", -0.5f, 1.0f, 1.0f, -0.12f, 0.88f},
        {"enemy culture, below base: no gain, no floor", -0.5f, 0.3f, 1.0f, -0.1f, 0.2f},
        {"enemy culture runs through zero", -1.0f, 0.1f, 1.0f, -0.2f, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planet->playerOwnerIndex = 0;
        planet->homePlanetDistance = 3;
        services.culture[0] = c.culture;
        planet->allegiance = c.allegiance;
        // A value no case expects, so an update that fails to write the rate shows up.
        planet->allegianceRate = 123.0f;
        // The take-over check is left out on purpose of the table: the last case has to read -0.1,
        // below zero, with the planet still owned.
        planet->UpdateAllegiance(c.dt);
        EXPECT_NEAR(planet->allegianceRate, c.rate, 1e-5f);
        EXPECT_NEAR(planet->allegiance, c.after, 1e-5f);
    }
}

TEST_F(PlanetAllegianceDrift, ANeutralPlanetKeepsItsAllegianceAndRate) {
    planet->playerOwnerIndex = -1;
    // Culture this hostile would drag down an owned planet; without an owner neither call may
    // touch the value or the rate.
    services.culture[0] = -1.0f;
    planet->allegiance = 0.4f;
    planet->allegianceRate = 0.3f;
    planet->UpdateAllegiance(5.0f);
    planet->CheckCultureTakeOver(5.0f);
    EXPECT_FLOAT_EQ(planet->allegiance, 0.4f);
    EXPECT_FLOAT_EQ(planet->allegianceRate, 0.3f);
}

TEST_F(PlanetAllegianceDrift, TheCeilingTakesTheOwnersResearchAndTheBaseOfItsDistance) {
    struct Case {
        int distance;
        float research;
        float ceiling;
    };
    // The ceiling is base + 0.1 from culture + the owner's research. At the capital that is 1.1,
    // so it may exceed 1. Distances 10, 25 and the unknown -1 all take the last base, 0.4 + 0.1 =
    // 0.5. With research it is 0.8 + 0.1 + 0.15 = 1.05.
    const Case cases[] = {
        {0, 0.0f, 1.1f}, {3, 0.0f, 0.9f}, {10, 0.0f, 0.5f}, {25, 0.0f, 0.5f}, {-1, 0.0f, 0.5f}, {3, 0.15f, 1.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        planet->playerOwnerIndex = 1;
        planet->homePlanetDistance = c.distance;
        // Written in every pass, zeros included, on the player who owns the planet in this test.
        Player(1).GetResearch().current.floatModifiers[ResearchFloatModifierType::AllegianceFromCultureMaxPerc] =
            c.research;
        EXPECT_NEAR(planet->GetMaxAllegiance(), c.ceiling, 1e-5f);
    }
}

// The warning reads the value before the update from the rate it left: 0.3 - (-0.1 × 1) is
// the crossing update, 0.2 the one after it.
TEST_F(PlanetAllegianceDrift, TheWarningNamesThePlanetOnlyForTheLocalOwnerAndOnlyOnTheCrossing) {
    // The name source is shared by the whole program, so it is taken out again at the end of the
    // test.
    SetEntityDisplayNameSource(&KerrowName);
    struct Case {
        const char* what;
        int owner;
        int local;
        float start;
        int warnings;
    };
    // Culture -0.5 gives a rate of -0.1. From 0.3 allegiance falls to 0.2 and passes the threshold
    // of 0.25 on the way; from 0.2 it was already under it. The third row crosses just as the
    // first does, but for an owner who is not the local player.
    const Case cases[] = {
        {"local owner crossing the warning", 0, 0, 0.3f, 1},
        {"local owner already below it", 0, 0, 0.2f, 0},
        {"another player's planet", 1, 0, 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocal(c.local);
        planet->playerOwnerIndex = c.owner;
        planet->homePlanetDistance = 3;
        services.culture[c.owner] = -0.5f;
        planet->allegiance = c.start;
        // Created after the local player is set and anew in each pass, so it holds the events of
        // this one update.
        RecordingGameEvents events;
        planet->UpdateAllegiance(1.0f);
        planet->CheckCultureTakeOver(1.0f);
        int warnings = 0;
        for (const RecordingGameEvents::Event& e : events.events) {
            if (e.name != u"PlayerPlanetSoonLostToCulture") continue;
            ++warnings;
            EXPECT_EQ(e.textStringId, u"IDS_GAMEMESSAGE_PLAYERPLANETSOONLOSTTOCULTURE");
            ASSERT_FALSE(e.arguments.empty());
            // A search and not a comparison, since the argument may hold more than the bare name.
            EXPECT_NE(e.arguments.front().find(u"Kerrow"), std::u16string::npos);
        }
        EXPECT_EQ(warnings, c.warnings);
        // Clears the slot of this row's owner, so the next row starts without leftover culture.
        services.culture[c.owner] = 0.0f;
    }
    SetEntityDisplayNameSource(nullptr);
}

TEST_F(PlanetAllegianceDrift, APlanetThatFallsToZeroTurnsNeutralAndOnlyTheLaneLeaderHearsOfTheFlip) {
    // The local player 1 as lane leader, another player as leader, and no leader at all.
    for (int leader : {1, 2, -1}) {
        SCOPED_TRACE(leader);
        SetLocal(1);
        services.laneLeader = leader;
        // The pass before left the planet neutral, so the owner has to be put back, as does the
        // allegiance below.
        planet->playerOwnerIndex = 0;
        planet->homePlanetDistance = 3;
        services.culture[0] = -1.0f;
        // The rate is -1 × 0.2, so one unit of time takes 0.1 to -0.1 and the check that follows
        // finds nothing left.
        planet->allegiance = 0.1f;
        RecordingGameEvents events;
        {
            // The owner change's player bookkeeping is not what this test sets up.
            ReportRecorder quiet;
            planet->UpdateAllegiance(1.0f);
            planet->CheckCultureTakeOver(1.0f);
        }
        // The planet goes to nobody, whoever leads the lanes: the leader decides who gets the
        // notice, not who gets the planet.
        EXPECT_EQ(planet->playerOwnerIndex, -1);
        int flips = 0;
        for (const RecordingGameEvents::Event& e : events.events) {
            if (e.name != u"PlayerCultureFlippedEnemyPlanet") continue;
            ++flips;
            EXPECT_EQ(e.textStringId, u"IDS_GAMEMESSAGE_PLAYERCULTUREFLIPPEDENEMYPLANET");
        }
        EXPECT_EQ(flips, leader == 1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace Zorv::Testing
