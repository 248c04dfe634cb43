// What a death gives the others: the dead ship's experience is split evenly among the
// killer's side's capital ships in the well, each share scaled by its owner's research, and
// nothing goes to a killer friendly to the dead ship's owner or when no ship can take it; the
// wreck's salvage goes to every other player with a warship in the well by its own research,
// never to the owner.
#include <gtest/gtest.h>

#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/support/price.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_economy.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts WellParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

class KillRewardsTest : public Testing::LargeShipTest {
protected:
    void SetUp() override {
        LargeShipTest::SetUp();
        for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
        well.SetGalaxy(&game.GetGalaxy());
    }
    void TearDown() override {
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
    CapitalShip* ShipAt(int owner) {
        CapitalShip* ship = NewCapitalShip(owner);
        ship->SetParent(&well);
        return ship;
    }
    float& Research(int player, int type) { return Player(player).GetResearch().current.floatModifiers[type]; }

    MotionTestEntity well{700, WellParts()};
};

TEST_F(KillRewardsTest, TheKillersSideSharesTheExperienceEachByItsOwnResearch) {
    CapitalShip* dead = ShipAt(1);
    CapitalShip* first = ShipAt(0);
    CapitalShip* second = ShipAt(0);
    CapitalShip* enemyWitness = ShipAt(1);
    // A level-0 capital ship is worth 10; two receivers, research +1.0 doubles each share.
    Research(0, ResearchFloatModifierType::ExperienceAwardedAdjustment) = 1.0f;
    dead->AwardExperienceForDeath(0, 1.0f);
    EXPECT_FLOAT_EQ(first->ExperiencePoints, 10.0f);
    EXPECT_FLOAT_EQ(second->ExperiencePoints, 10.0f);
    EXPECT_FLOAT_EQ(enemyWitness->ExperiencePoints, 0.0f) << "the dead ship's side gets nothing";
    // A scale halves it; a killer of the dead ship's own side gives nothing.
    dead->AwardExperienceForDeath(0, 0.5f);
    EXPECT_FLOAT_EQ(first->ExperiencePoints, 15.0f);
    dead->AwardExperienceForDeath(1, 1.0f);
    EXPECT_FLOAT_EQ(enemyWitness->ExperiencePoints, 0.0f);
    // Without a receiver of the killer's side nothing is given.
    CapitalShip* lone = NewCapitalShip(1);
    MotionTestEntity empty(701, WellParts());
    lone->SetParent(&empty);
    lone->AwardExperienceForDeath(2, 1.0f);
    lone->SetParent(nullptr);
}

TEST_F(KillRewardsTest, SalvageGoesToEveryOtherPlayerWithAWarshipInTheWell) {
    CapitalShip* dead = ShipAt(1);
    ShipAt(0);
    ShipAt(1);
    ShipAt(2);
    Research(0, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    Research(1, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    Research(2, ResearchFloatModifierType::SalvageWreckagePercent) = 0.25f;
    const float before[3] = {Player(0).GetResource(0), Player(1).GetResource(0), Player(2).GetResource(0)};
    const float metal = Player(0).GetResource(1);
    dead->AwardSalvage(Price(1000.0f, 400.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 250.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(1) - metal, 100.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(0) - before[1], 0.0f) << "the owner gets none";
    EXPECT_FLOAT_EQ(Player(2).GetResource(0) - before[2], 125.0f);
    // Away from any well there is nothing to salvage.
    CapitalShip* adrift = NewCapitalShip(1);
    adrift->AwardSalvage(Price(1000.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 250.0f);
}

int RowSum(IPlayer& player, int row) {
    int sum = 0;
    for (int value : player.GetStats().playerEntityCounts.counts[row]) sum += value;
    return sum;
}

TEST_F(KillRewardsTest, AKillBooksTheLossAndTheKillAndPaysTheBountyOnTheOwner) {
    CapitalShip* killer = ShipAt(0);
    CapitalShip* dead = ShipAt(1);
    // Player 2 placed 100 on player 1; two credits per experience point of the level-0 ship (10).
    Player(2).bounty.amountOnPlayers[1] = 100.0f;
    constants.economyData.bountyPerExperiencePointMin = 2.0f;
    constants.economyData.bountyPerExperiencePointMax = 2.0f;
    constants.economyData.bountyThresholdMin = 0.0f;
    constants.economyData.bountyThresholdMax = 1000.0f;
    // A witness of player 2 in the well takes its share of the wreck.
    ShipAt(2);
    Research(2, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    const float witnessCredits = Player(2).GetResource(0);
    const float credits = Player(0).GetResource(0);
    const int lost = RowSum(Player(1), PlayerEntityCounts::kLost);
    const int killed = RowSum(Player(0), PlayerEntityCounts::kKilled);
    dead->Kill(killer, true);
    EXPECT_TRUE(dead->IsDead);
    EXPECT_GT(RowSum(Player(1), PlayerEntityCounts::kLost), lost);
    EXPECT_GT(RowSum(Player(0), PlayerEntityCounts::kKilled), killed);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - credits, 20.0f);
    EXPECT_FLOAT_EQ(Player(2).bounty.amountOnPlayers[1], 80.0f);
    EXPECT_GT(Player(2).GetResource(0), witnessCredits) << "salvage of the capital ship's wreck";
}

TEST_F(KillRewardsTest, TemporaryEntitiesAndDeathsWithoutEffectsAreNotBooked) {
    CapitalShip* killer = ShipAt(0);
    CapitalShip* temporary = ShipAt(1);
    CapitalShip* quiet = ShipAt(1);
    temporary->SetExpiryTime(30.0f);
    const int lost = RowSum(Player(1), PlayerEntityCounts::kLost);
    temporary->Kill(killer, true);
    quiet->Kill(killer, false);
    EXPECT_TRUE(temporary->IsDead);
    EXPECT_TRUE(quiet->IsDead);
    EXPECT_EQ(RowSum(Player(1), PlayerEntityCounts::kLost), lost);
}

// The culture shares the tests hand out: player 0 holds 0.4 everywhere.
class CultureServices : public PlanetServices {
public:
    float GetPlayerCulture(const Entity*, int playerIndex) const override { return playerIndex == 0 ? 0.4f : 0.0f; }
    void ChangeRelationship(int, int, int, float) override {}
    void OnEnvoyReachedPlanet(int, int) override {}
    void OnPlanetBombedDown(Entity*, int) override {}
    int GetPathLength(int, const Entity*, const Entity*) const override { return -1; }
    bool LeadsLaneCulture(const Entity*, int) const override { return false; }
};

TEST_F(KillRewardsTest, ResearchCultureTermsCountOnlyWhereTheOwnerHasCulture) {
    CultureServices services;
    PlanetServices* previous = PlanetServices::Get();
    PlanetServices::Install(&services);
    CapitalShip* cultured = ShipAt(0);
    CapitalShip* without = ShipAt(1);
    const float mitigation[2] = {cultured->GetShieldMitigation(), without->GetShieldMitigation()};
    const float regen[2] = {cultured->GetShieldPointRestoreRate(), without->GetShieldPointRestoreRate()};
    for (int player : {0, 1}) {
        Research(player, ResearchFloatModifierType::CultureShieldMitigationAdjustment) = 0.5f;
        Research(player, ResearchFloatModifierType::CultureShieldRegenAmount) = 1.0f;
        Research(player, ResearchFloatModifierType::CultureChanceToIgnoreShieldsAsDamageTarget) = 0.25f;
    }
    DamageInfo info;
    EXPECT_FLOAT_EQ(cultured->GetShieldMitigation() - mitigation[0], 0.2f);
    EXPECT_FLOAT_EQ(cultured->GetShieldPointRestoreRate(), regen[0] * 1.4f);
    EXPECT_FLOAT_EQ(cultured->GetChanceToIgnoreShields(nullptr, info), 0.25f);
    // No culture share: none of the three terms.
    EXPECT_FLOAT_EQ(without->GetShieldMitigation(), mitigation[1]);
    EXPECT_FLOAT_EQ(without->GetShieldPointRestoreRate(), regen[1]);
    EXPECT_FLOAT_EQ(without->GetChanceToIgnoreShields(nullptr, info), 0.0f);
    PlanetServices::Install(previous);
}

}  // namespace
}  // namespace Zorv
