// The culture record of an orbit body: the strongest spreading player, a source's rate, the
// enemy build-rate penalty and the average standing over the lanes, and the saved form.
#include <gtest/gtest.h>

#include "game/entity/interfaces/planets/game_planet_services.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/player/player_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/research/research_enums.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

MotionParts BodyParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    return parts;
}

// Players 0..2 (0 and 1 at peace) and a planet of player 0 with lanes to two other bodies.
class CultureInfoTest : public testing::Test {
protected:
    CultureInfoTest()
        : players(game.GetGalaxy(), 3), body(10, BodyParts()), other(11, BodyParts()), third(12, BodyParts()),
          laneA(20, LaneParts()), laneB(21, LaneParts()), info(&body) {
        for (MotionTestEntity* e : {&body, &other, &third, &laneA, &laneB}) e->SetGalaxy(&game.GetGalaxy());
        players[0].GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
        players[1].GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
    }
    void OwnBody(int index) { body.IPlayerOwned::SetPlayerOwner(index, 1, true); }
    void Lanes() {
        Connect(laneA, body, other);
        Connect(laneB, third, body);
    }
    // The lane's direction out of its first end is led by the player with the points.
    static void Lead(MotionTestEntity& lane, bool fromA, int player, float points) {
        IPlanetConnection::PlayerCultureInfoWithLeader& record =
            fromA ? lane.IPlanetConnection::playerCultureInfoFromA : lane.IPlanetConnection::playerCultureInfoFromB;
        record.leaderIndex = player;
        record.entries[player].culturePoints = points;
    }

    static void Research(PlayerTestEntity& player, int type, float value) {
        player.GetResearch().GetModifiers(false).floatModifiers[type] = value;
    }

    HeadlessGame game;
    ReportRecorder reports;
    TestPlayers players;
    MotionTestEntity body, other, third, laneA, laneB;
    OrbitBodyCultureInfo info;
};

TEST_F(CultureInfoTest, TheStrongestPlayerKeepsItsRateLessItsEnemies) {
    struct Case {
        float rates[10];
        int strongest;
        float kept;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0.0f},
        // A tie keeps the lower index; player 1 at peace with 0 is not subtracted.
        {{2, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2.0f},
        // Player 2 is no friend of 0: subtracted; 1 is a friend: dropped only.
        {{3, 1, 1.5f, 0, 0, 0, 0, 0, 0, 0}, 0, 1.5f},
        // Player 2 strongest: both others are subtracted, and a missing player counts as no friend.
        {{1, 1, 1.5f, 0, 0, 0, 0, 0, 0.25f, 0}, 2, -0.75f},
        // Below 0 stays below 0.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, 0, 1.0f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) info.cultureRatePerConnectionPerPlayer[i] = c.rates[i];
        info.KeepStrongestPlayer();
        EXPECT_EQ(info.highestCultureRatePlayerIndex, c.strongest);
        for (int i = 0; i < 10; ++i) {
            EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[i], i == c.strongest ? c.kept : 0.0f) << i;
        }
    }
    info.cultureRatePerConnectionPerPlayer[0] = 1.0f;
    info.cultureRatePerConnectionPerPlayer[2] = 3.0f;
    info.KeepStrongestPlayer();
    EXPECT_EQ(info.highestCultureRatePlayerIndex, 2);
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[2], 2.0f);
}

TEST_F(CultureInfoTest, ASourceWithABuffContainerDoublesItsRate) {
    MotionTestEntity plain(30), buffed(31);
    buffed.Buffs();
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(&plain, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(&buffed, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(nullptr, 1.5f), 0.0f);
    MotionParts dead;
    dead.damage = true;
    MotionTestEntity destroyed(32, dead);
    destroyed.IDamage::IsDead = true;
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(&destroyed, 1.5f), 0.0f);
}

TEST_F(CultureInfoTest, WithoutLanesTheRateIsUndividedAndTheAveragesZero) {
    OwnBody(0);
    body.Buffs();
    info.UpdateCultureRate();
    EXPECT_EQ(info.highestCultureRatePlayerIndex, 0);
    info.UpdateAverageCulturePercFromAllConnections();
    info.UpdateEnemyCultureBuildRatePenalty();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(i), 0.0f);
        EXPECT_EQ(info.enemyCultureBuildRatePenalty[i], 0.0f);
    }
    EXPECT_EQ(info.cachedEnemyCultureBuildRatePenalty, 0.0f);
}

TEST_F(CultureInfoTest, AveragesSignTheLeadersByFriendshipOverTheLanes) {
    Lanes();
    // Lane A: player 2 holds 80 out of the body, player 1 holds 20 out of the other end.
    Lead(laneA, true, 2, 80.0f);
    Lead(laneA, false, 1, 20.0f);
    // Lane B: player 2 holds 60 from its first end, nobody leads the other direction.
    Lead(laneB, true, 2, 60.0f);
    info.UpdateAverageCulturePercFromAllConnections();
    // Player 0: friend of 1, enemy of 2: (0.2 - 0.8 - 0.6) / 2.
    EXPECT_FLOAT_EQ(info.GetAverageCulturePercFromAllConnections(0), -0.6f);
    EXPECT_FLOAT_EQ(info.GetAverageCulturePercFromAllConnections(2), (-0.2f + 0.8f + 0.6f) / 2.0f);
    // A player that does not exist has no standing.
    EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(5), 0.0f);
    EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(-1), 0.0f);
    EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(10), 0.0f);
    // Clamped to -1..1.
    Lead(laneA, true, 2, 100.0f);
    Lead(laneA, false, 2, 100.0f);
    Lead(laneB, true, 2, 100.0f);
    Lead(laneB, false, 2, 100.0f);
    info.UpdateAverageCulturePercFromAllConnections();
    EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(0), -1.0f);
    EXPECT_EQ(info.GetAverageCulturePercFromAllConnections(2), 1.0f);
}

TEST_F(CultureInfoTest, FriendlyOrUnledLanesPutNoPenaltyOnTheOwner) {
    Lanes();
    OwnBody(0);
    Lead(laneA, true, 1, 50.0f);
    Lead(laneB, true, 0, 70.0f);
    info.UpdateEnemyCultureBuildRatePenalty();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(info.enemyCultureBuildRatePenalty[i], 0.0f);
    EXPECT_EQ(info.cachedEnemyCultureBuildRatePenalty, 0.0f);
    // An enemy leader with no research adjustment adds a zero share, on its own entry.
    Lead(laneA, false, 2, 40.0f);
    info.enemyCultureBuildRatePenalty[2] = 5.0f;
    info.UpdateEnemyCultureBuildRatePenalty();
    EXPECT_EQ(info.enemyCultureBuildRatePenalty[2], 0.0f);
}

TEST_F(CultureInfoTest, TheSixSavedKeysRoundTrip) {
    for (int i = 0; i < 10; ++i) {
        info.cultureRatePerConnectionPerPlayer[i] = 0.5f * static_cast<float>(i);
        info.enemyCultureBuildRatePenalty[i] = -0.25f * static_cast<float>(i);
        info.averageCulturePercFromAllConnectionsPerPlayer[i] = 0.125f * static_cast<float>(i) - 0.5f;
        info.doesPlayerHaveFullCultureConnectionArray[i] = i % 3 == 0;
    }
    info.cachedEnemyCultureBuildRatePenalty = 1.75f;
    info.highestCultureRatePlayerIndex = 7;
    info.unsavedCultureFactor = 3.0f;
    OrbitBodyCultureInfo second(&body), last(&body);
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { info.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { last.ReadContents(a); },
                                      [&](Archive& a) { last.WriteContents(a); }));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(last.cultureRatePerConnectionPerPlayer[i], info.cultureRatePerConnectionPerPlayer[i]);
        EXPECT_EQ(last.enemyCultureBuildRatePenalty[i], info.enemyCultureBuildRatePenalty[i]);
        EXPECT_EQ(last.averageCulturePercFromAllConnectionsPerPlayer[i], info.averageCulturePercFromAllConnectionsPerPlayer[i]);
        EXPECT_EQ(last.doesPlayerHaveFullCultureConnectionArray[i], info.doesPlayerHaveFullCultureConnectionArray[i]);
    }
    EXPECT_EQ(last.cachedEnemyCultureBuildRatePenalty, 1.75f);
    EXPECT_EQ(last.highestCultureRatePlayerIndex, 7);
    EXPECT_EQ(last.unsavedCultureFactor, 0.0f);
}

TEST_F(CultureInfoTest, TheOwnersResearchBaseRateIsSharedAmongTheLanes) {
    using R = ResearchFloatModifierType;
    Lanes();
    OwnBody(1);
    Research(players[1], R::CultureSpreadRateBaseAdjustment, 3.0f);
    // Another player's base rate does not spread from a body it does not own.
    Research(players[2], R::CultureSpreadRateBaseAdjustment, 5.0f);
    info.UpdateCultureRate();
    EXPECT_EQ(info.highestCultureRatePlayerIndex, 1);
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[1], 1.5f);
    // The owner's rate that is not above 0 becomes 0.
    Research(players[1], R::CultureSpreadRateBaseAdjustment, -2.0f);
    info.UpdateCultureRate();
    EXPECT_EQ(info.highestCultureRatePlayerIndex, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(info.cultureRatePerConnectionPerPlayer[i], 0.0f);
}

TEST_F(CultureInfoTest, AnOwnedSourceCarriesItsOwnersResearch) {
    MotionParts owned;
    owned.playerOwned = true;
    MotionTestEntity source(33, owned);
    source.SetGalaxy(&game.GetGalaxy());
    source.IPlayerOwned::SetPlayerOwner(0, 1, true);
    Research(players[0], ResearchFloatModifierType::CultureSpreadRateAdjustment, 0.5f);
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(&source, 2.0f), 3.0f);
    Research(players[0], ResearchFloatModifierType::CultureSpreadRateAdjustment, -1.0f);
    EXPECT_FLOAT_EQ(info.GetSourceCultureSpreadRate(&source, 2.0f), 1.0f);
}

TEST_F(CultureInfoTest, EnemyLeadersChargeTheirResearchShareOverTheLanes) {
    Lanes();
    OwnBody(0);
    Research(players[2], ResearchFloatModifierType::CultureEnemyBuildRateAdjustment, 0.5f);
    Lead(laneA, false, 2, 40.0f);
    Lead(laneB, true, 2, 80.0f);
    Lead(laneB, false, 1, 90.0f);
    info.UpdateEnemyCultureBuildRatePenalty();
    EXPECT_FLOAT_EQ(info.enemyCultureBuildRatePenalty[2], 0.4f * 0.5f / 2.0f + 0.8f * 0.5f / 2.0f);
    EXPECT_EQ(info.enemyCultureBuildRatePenalty[1], 0.0f);
    EXPECT_FLOAT_EQ(info.cachedEnemyCultureBuildRatePenalty, 0.3f);
    // An unowned body is charged nothing.
    OwnBody(-1);
    info.UpdateEnemyCultureBuildRatePenalty();
    EXPECT_EQ(info.cachedEnemyCultureBuildRatePenalty, 0.0f);
}

TEST_F(CultureInfoTest, PlanetsAndStarsHoldTheRecordThePlanetRulesRead) {
    EXPECT_EQ(GetOrbitBodyCultureInfo(&body), &body.IPlanet::cultureInfo);
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    MotionTestEntity star(40, starParts);
    OrbitBodyCultureInfo* starInfo = GetOrbitBodyCultureInfo(&star);
    ASSERT_NE(starInfo, nullptr);
    EXPECT_EQ(starInfo->GetOwner(), &star);
    EXPECT_EQ(GetOrbitBodyCultureInfo(&star), starInfo);
    EXPECT_EQ(GetOrbitBodyCultureInfo(&laneA), nullptr);
    EXPECT_EQ(GetOrbitBodyCultureInfo(nullptr), nullptr);

    // Without installed services the game's own read the record and the lane leaders.
    ASSERT_NE(dynamic_cast<GamePlanetServices*>(PlanetServices::Get()), nullptr);
    body.IPlanet::cultureInfo.averageCulturePercFromAllConnectionsPerPlayer[2] = -0.75f;
    EXPECT_EQ(PlanetServices::PlayerCulture(&body, 2), -0.75f);
    EXPECT_EQ(PlanetServices::PlayerCulture(&laneA, 2), 0.0f);
    Lanes();
    EXPECT_FALSE(PlanetServices::PlayerLeadsLaneCulture(&body, 2));
    Lead(laneB, false, 2, 10.0f);
    EXPECT_TRUE(PlanetServices::PlayerLeadsLaneCulture(&body, 2));
    EXPECT_FALSE(PlanetServices::PlayerLeadsLaneCulture(&body, 1));
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A starbase whose upgrades give it a culture spread rate.
class CultureStarBase : public MotionTestEntity {
public:
    CultureStarBase(int id, float rate_) : MotionTestEntity(id, Parts()), rate(rate_) {}
    float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum type, bool) const override {
        return type == StarBaseUpgradePropertyType::CultureSpreadRate ? rate : 0.0f;
    }
    static MotionParts Parts() {
        MotionParts parts;
        parts.starBase = parts.playerOwned = true;
        return parts;
    }
    float rate;
};

// The starbases that spread a player's culture from a body are those the player's own record
// of the body lists as its starbases there, whatever else orbits the body.
TEST_F(CultureInfoTest, AStarBaseSpreadsCultureAsItsOwnersRecordOfTheBodyListsIt) {
    Lanes();
    OwnBody(0);
    body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    CultureStarBase listed(40, 4.0f), orbiting(41, 6.0f), arriving(42, 1.0f);
    for (CultureStarBase* base : {&listed, &orbiting, &arriving}) {
        base->SetGalaxy(&game.GetGalaxy());
        base->IPlayerOwned::SetPlayerOwner(2, 1, true);
    }
    listed.SetParent(&body);
    orbiting.SetParent(&body);
    PlayerOrbitBodyInfo& record = *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(2);
    record.ownedStarBases.Clear();
    record.ownedStarBases.PushBack(&listed);
    info.UpdateCultureRate();
    EXPECT_EQ(info.highestCultureRatePlayerIndex, 2);
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[2], 4.0f / 2.0f) << "only the listed one, over two lanes";
    // A listed starbase counts even before it is a child of the body.
    record.ownedStarBases.PushBack(&arriving);
    info.UpdateCultureRate();
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[2], (4.0f + 1.0f) / 2.0f);
    // Listed under another player's record, it spreads nothing for its owner.
    record.ownedStarBases.Clear();
    body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1)->ownedStarBases.Clear();
    body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1)->ownedStarBases.PushBack(&orbiting);
    info.UpdateCultureRate();
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[2], 0.0f);
    EXPECT_FLOAT_EQ(info.cultureRatePerConnectionPerPlayer[1], 6.0f / 2.0f) << "player 1's record lists it";
    for (int i = 0; i < 3; ++i) body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(i)->ownedStarBases.Clear();
    listed.SetParent(nullptr);
    orbiting.SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
