// The players' statistics a planet books: a change of owner counts a planet gained for the new
// owner and one lost for the old, and a bombing hit counts the unabsorbed damage as taken by the
// owner and dealt by the bomber; nothing is booked before the game's simulation has started.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kPlanetsGained = 6;
constexpr int kPlanetsLost = 8;
constexpr int kBombingDamageDealt = 13;
constexpr int kBombingDamageTaken = 14;

class PlanetStatistics : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        constants.baseAllegianceAtDistance = {1.0f, 0.5f};
        SetPlanetRuleConstants(&constants);
        upgradeDef = MakeUpgradeDef(2);
        planet = std::make_unique<RulesPlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->SetEntityID(77);
        planet->planetDefinition = &definition;
        game.SetGameTick(1000);
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = wasStarted;
        planet->CommitAddedBuffs();
        planet->RemoveAllBuffs(true);
        planet.reset();
        SetPlanetRuleConstants(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    float Stat(int player, int index) {
        return game.GetPlayerSystem().normalPlayers[player]->GetIPlayerPtr()->GetStats().playerMiscStats.values[index];
    }

    PlanetRuleConstants constants;
    IPlanetDefinition definition;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<RulesPlanetTestEntity> planet;
    FakePlanetServices services;
    FakeOrbitBodyKnowledge knowledge;
    bool wasStarted = false;
};

TEST_F(PlanetStatistics, AChangeOfOwnerCountsAGainForTheNewOwnerAndALossForTheOld) {
    RecordingGameEvents events;
    struct Case {
        int from;
        int to;
    };
    // Colonised, taken, and lost to nobody.
    const Case cases[] = {{-1, 0}, {0, 1}, {1, -1}};
    float gained[3] = {};
    float lost[3] = {};
    for (const Case& c : cases) {
        planet->playerOwnerIndex = c.from;
        planet->SetPlayerOwner(c.to, IPlayerOwned::kReasonOrdinary, true);
        if (c.to != -1) gained[c.to] += 1.0f;
        if (c.from != -1) lost[c.from] += 1.0f;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Stat(p, kPlanetsGained), gained[p]) << c.from << " -> " << c.to << ", player " << p;
            EXPECT_EQ(Stat(p, kPlanetsLost), lost[p]) << c.from << " -> " << c.to << ", player " << p;
        }
    }
    // Before the simulation runs (a scenario handing out its planets) nothing is booked.
    TheGame()->isSimulationStarted = false;
    planet->playerOwnerIndex = 2;
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(Stat(0, kPlanetsGained), gained[0]);
    EXPECT_EQ(Stat(2, kPlanetsLost), 0.0f);
}

// The damage booked is what the buffs did not absorb, before the owner's research scales it.
TEST_F(PlanetStatistics, ABombingHitBooksTheUnabsorbedDamageForOwnerAndBomber) {
    RecordingGameEvents events;
    RulesPlanetTestEntity bomber(upgradeDef.get());
    bomber.SetGalaxy(&game.GetGalaxy());
    bomber.SetEntityID(12);
    bomber.playerOwnerIndex = 1;
    struct Case {
        float absorb;
        float healthAdjust;
        float booked;
    };
    // A hit of 20: all of it, three fifths absorbed, more than all absorbed, and scaled by research.
    const Case cases[] = {{0.0f, 0.0f, 20.0f}, {0.6f, 0.0f, 8.0f}, {1.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 20.0f}};
    float booked = 0.0f;
    for (const Case& c : cases) {
        planet->playerOwnerIndex = 0;
        planet->health = 1000.0f;
        planet->ClearGatheredModifiers();
        planet->AddFloatModifier(BuffEntityModifierType::PlanetBombingDamageAbsorption, c.absorb);
        game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetResearch().current.floatModifiers
            [ResearchFloatModifierType::BombingDamageAsDamageTargetAdjustment] = c.healthAdjust;
        planet->OnUnderAttack(&bomber, 20.0f, 0.0f);
        booked += c.booked;
        EXPECT_FLOAT_EQ(Stat(0, kBombingDamageTaken), booked) << c.absorb << " " << c.healthAdjust;
        EXPECT_FLOAT_EQ(Stat(1, kBombingDamageDealt), booked) << c.absorb << " " << c.healthAdjust;
        EXPECT_FLOAT_EQ(Stat(0, kBombingDamageDealt), 0.0f);
        EXPECT_FLOAT_EQ(Stat(1, kBombingDamageTaken), 0.0f);
    }
    // A hit without a bomber books the dealt damage for the planet's last bomber.
    planet->ClearGatheredModifiers();
    planet->OnUnderAttack(nullptr, 10.0f, 0.0f);
    EXPECT_FLOAT_EQ(Stat(1, kBombingDamageDealt), booked + 10.0f);
}

}  // namespace
}  // namespace Zorv::Testing
