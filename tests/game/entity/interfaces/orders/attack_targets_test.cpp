// The tests an attack mission makes of its target and its way there: whether the target still
// suits the attack's purpose, the staging planet on a path, a threatened home or only planet,
// and whether a group of ships is already one fleet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/ai/attack_ai_queries.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/ai/mission_management.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

MotionParts PlanetBody() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts StarBody() {
    MotionParts parts;
    parts.star = parts.orbitBody = true;
    return parts;
}

class AttackTargets : public testing::Test {
protected:
    AttackTargets() {
        g_TimeSystem->SetGameTime(0, 0.0);
        // One attack type that does full damage to one armour type; a bombed planet counts as
        // under attack for 30 s.
        damage.damagePercentBonus[0][0] = 1.0f;
        SetDamageData(&damage);
        rules.considerBeingBombedTimeForHealthRegen = 30.0f;
        SetPlanetRuleConstants(&rules);
        for (int i = 0; i < 4; ++i) {
            planets.push_back(std::make_unique<MotionTestEntity>(50 + i, PlanetBody()));
            Set(*planets.back());
        }
        star = std::make_unique<MotionTestEntity>(60, StarBody());
        Set(*star);
        enemyShip = std::make_unique<MotionTestEntity>(70, MotionParts());
    }
    ~AttackTargets() override {
        for (int i = 0; i < 3; ++i) {
            players[i].GetEntities().homePlanet = nullptr;
            players[i].GetEntities().ownedPlanets.Clear();
        }
        for (auto& planet : planets) {
            for (int i = 0; i < 3; ++i) View(*planet, i).attackableEnemyChildren.Clear();
        }
        SetDamageData(nullptr);
        SetPlanetRuleConstants(nullptr);
        EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    }
    void Set(MotionTestEntity& body) {
        body.SetGalaxy(&galaxy);
        body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    PlayerOrbitBodyInfo& View(MotionTestEntity& body, int player) {
        return *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player);
    }
    // Player 1's view of the planet: enemy damage per second and own strength.
    void Threat(MotionTestEntity& planet, float enemyDps, float enemyHp, float ownDps, float ownHp) {
        PlayerOrbitBodyInfo& view = View(planet, 1);
        view.lastDetectedFleetInfoOfEnemyEntities.dps[0] = enemyDps;
        view.lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[0] = enemyHp;
        view.lastDetectedFleetInfoOfOwnedEntities.dps[0] = ownDps;
        view.lastDetectedFleetInfoOfOwnedEntities.combatHitPoints[0] = ownHp;
    }
    Entity* Player(int i) { return &players[i]; }

    ReportRecorder reports;
    DamageData damage;
    PlanetRuleConstants rules;
    Galaxy galaxy;
    TestPlayers players{galaxy, 3};
    std::vector<std::unique_ptr<MotionTestEntity>> planets;
    std::unique_ptr<MotionTestEntity> star;
    std::unique_ptr<MotionTestEntity> enemyShip;
};

TEST_F(AttackTargets, EachPurposeJudgesItsTargetByItsOwnRow) {
    MotionTestEntity& own = *planets[0];
    MotionTestEntity& enemy = *planets[1];
    MotionTestEntity& free = *planets[2];
    own.playerOwnerIndex = 1;
    enemy.playerOwnerIndex = 2;
    free.playerOwnerIndex = -1;
    using T = AttackMissionType;
    struct Case {
        MotionTestEntity* target;
        int type;
        bool enemiesThere;
        bool valid;
    };
    const std::vector<Case> cases = {
        {&enemy, T::AttackPlanet, false, true},   // an enemy's planet
        {&free, T::AttackPlanet, false, true},    // nobody's and not friendly
        {&own, T::AttackPlanet, false, false},    // an own planet with nobody to fight
        {&own, T::AttackPlanet, true, true},      // ... and with enemies there
        {&enemy, T::DefendPlanet, true, false},   // never an enemy's
        {&own, T::DefendPlanet, true, true},
        {&own, T::DefendPlanet, false, false},    // a friendly planet without enemies needs no defence
        {&free, T::DefendPlanet, true, false},    // neither friendly nor holding a module of ours
        {&free, T::ClearOrbit, false, false},
        {&free, T::ClearOrbit, true, true},
        {&enemy, T::ClearOrbit, true, true},
        {&enemy, T::ClearOrbitForCaptureResources, true, true},
        {&free, T::ClearOrbitForCaptureResources, true, false},  // no capture mission to clear the way for
        {&enemy, T::ClearOrbitForColonize, true, false},
        {&own, T::ClearOrbitForColonize, true, true},
        {&own, T::ClearOrbitForColonize, false, false},
        {&free, T::AllyRequestAttackPlanet, true, true},
        {&free, T::AllyRequestAttackPlanet, false, false},
        {&enemy, T::AllyRequestAttackPlanet, true, false},  // an enemy's only for the request answered
        {&own, T::AllyRequestDefendPlanet, true, false},
        {&enemy, T::AttackQuest, true, false},
        {&free, T::AttackQuest, true, false},
        {&enemy, T::ClearOrbitForCaptureMinorFaction, true, false},  // not held away from a minor faction
    };
    for (const Case& c : cases) {
        if (c.enemiesThere) View(*c.target, 1).attackableEnemyChildren.PushBack(enemyShip.get());
        EXPECT_EQ(IsAttackTargetValid(c.target, Player(1), c.type), c.valid)
            << "target " << c.target->GetEntityID() << " type " << c.type << " enemies " << c.enemiesThere;
        View(*c.target, 1).attackableEnemyChildren.Clear();
    }
    EXPECT_FALSE(IsAttackTargetValid(nullptr, Player(1), T::AttackPlanet));
}

TEST_F(AttackTargets, AnAllyRequestHoldsOnlyForTheTargetOfTheMissionAnswered) {
    MotionTestEntity& enemy = *planets[1];
    MotionTestEntity& own = *planets[0];
    enemy.playerOwnerIndex = 2;
    own.playerOwnerIndex = 1;
    MotionTestEntity answered(90, MotionParts());
    EXPECT_FALSE(IsAttackTargetValid(&enemy, Player(1), AttackMissionType::AllyRequestAttackPlanet));
    // A mission stand-in: any mission of the tests' kind is found through its mission part.
    class RequestMission : public MotionTestEntity, public IMission {
    public:
        RequestMission() : MotionTestEntity(91, MotionParts()), IMission(this, nullptr) {}
        ZV_ENTITY_PART(Mission, IMission)
        void UpdateMission(float) override {}
        void OnMissionStart() override {}
        void OnMissionFinish() override {}
    } request;
    request.target = &enemy;
    AllyRequestManager& manager = players[1].GetDiplomacyAI().allyRequestManager;
    manager.mission = &request;
    EXPECT_TRUE(IsAttackTargetValid(&enemy, Player(1), AttackMissionType::AllyRequestAttackPlanet));
    EXPECT_FALSE(IsAttackTargetValid(&own, Player(1), AttackMissionType::AllyRequestDefendPlanet));
    EXPECT_EQ(manager.ComputeCheckSum(), 91u);
    request.target = &own;
    EXPECT_TRUE(IsAttackTargetValid(&own, Player(1), AttackMissionType::AllyRequestDefendPlanet));
    manager.mission = nullptr;
    request.target = nullptr;
}

TEST_F(AttackTargets, TheStagingPlanetIsTheLastSafeOneBeforeDanger) {
    // Ratios: enemy over own strength. 0.1 is still no threat, above 4.0 is severe.
    Threat(*planets[0], 1.0f, 10.0f, 1.0f, 100.0f);    // ratio 0.1: none
    Threat(*planets[1], 1.0f, 400.0f, 1.0f, 100.0f);   // ratio 4.0: moderate
    Threat(*planets[2], 1.0f, 401.0f, 1.0f, 100.0f);   // severe
    EXPECT_EQ(RateThreatAtPlanet(planets[0].get(), nullptr, Player(1)), ThreatRating::None);
    EXPECT_EQ(RateThreatAtPlanet(planets[1].get(), nullptr, Player(1)), ThreatRating::Moderate);
    EXPECT_EQ(RateThreatAtPlanet(planets[2].get(), nullptr, Player(1)), ThreatRating::Severe);
    Galaxy::EntityList path;
    for (int i : {0, 1, 2, 3}) path.PushBack(planets[static_cast<size_t>(i)].get());
    EXPECT_EQ(FindStagingPlanetOnPath(path, nullptr, Player(1)), planets[1].get());
    // The mission's own target and a star are not rated: the planet before them serves.
    EXPECT_EQ(FindStagingPlanetOnPath(path, planets[1].get(), Player(1)), planets[0].get());
    Galaxy::EntityList viaStar;
    viaStar.PushBack(planets[0].get());
    viaStar.PushBack(star.get());
    viaStar.PushBack(planets[3].get());
    EXPECT_EQ(FindStagingPlanetOnPath(viaStar, nullptr, Player(1)), planets[0].get());
    // A path whose first planet is severe has none.
    Galaxy::EntityList severeFirst;
    severeFirst.PushBack(planets[2].get());
    severeFirst.PushBack(planets[0].get());
    EXPECT_EQ(FindStagingPlanetOnPath(severeFirst, nullptr, Player(1)), nullptr);
    // The computer player's alternative: the player's own quiet planet off the path.
    players[1].GetEntities().ownedPlanets.PushBack(planets[3].get());
    players[1].GetEntities().ownedPlanets.PushBack(planets[2].get());
    Entity* staging = nullptr;
    TryAlternativeStagingPath(staging, Player(1), planets[1].get(), severeFirst, false, false);
    EXPECT_EQ(staging, planets[3].get());
    EXPECT_EQ(*severeFirst.Begin(), planets[3].get());
    // A staging planet already found is kept.
    Entity* kept = planets[0].get();
    TryAlternativeStagingPath(kept, Player(1), planets[1].get(), severeFirst, false, false);
    EXPECT_EQ(kept, planets[0].get());
}

TEST_F(AttackTargets, AHomeOrOnlyPlanetIsThreatenedOnlyWhileUnderAttack) {
    MotionTestEntity& home = *planets[0];
    home.playerOwnerIndex = 1;
    players[1].GetEntities().homePlanet = &home;
    players[1].GetEntities().ownedPlanets.PushBack(&home);
    View(home, 1).enemyCapitalShips.PushBack(enemyShip.get());
    EXPECT_TRUE(IsPlanetThreatened(Player(1), &home));
    EXPECT_TRUE(IsThreatenedLastPlanet(Player(1), &home));
    EXPECT_FALSE(IsThreatenedHomePlanet(Player(1), &home)) << "not under attack";
    EXPECT_FALSE(IsThreatenedOnlyPlanet(Player(1), &home));
    home.hasBeenBombed = true;
    home.hasBeenBombedTimer.Start();
    EXPECT_TRUE(IsThreatenedHomePlanet(Player(1), &home));
    EXPECT_TRUE(IsThreatenedOnlyPlanet(Player(1), &home));
    // A second planet: no longer the only one; still the home planet.
    players[1].GetEntities().ownedPlanets.PushBack(planets[1].get());
    EXPECT_FALSE(IsThreatenedOnlyPlanet(Player(1), &home));
    EXPECT_TRUE(IsThreatenedHomePlanet(Player(1), &home));
    View(home, 1).enemyCapitalShips.Clear();
    EXPECT_FALSE(IsThreatenedHomePlanet(Player(1), &home));
}

TEST_F(AttackTargets, AShipHeadsForATargetByItsLastOrderAndScoutingCountsTheOwnersShips) {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.order = parts.frigate = parts.playerOwned = true;
    EXPECT_FALSE(IsShipHeadingForTarget(planets[1].get(), enemyShip.get()));
    EXPECT_FALSE(IsTargetAlreadyScouted(planets[1].get(), Player(1)));
    FleetInfo summary;
    EXPECT_FALSE(HasEnoughFrigatesOfRole(summary, FrigateRoleType::AntiMine));
    summary.frigateRoleWeights[FrigateRoleType::AntiMine] = 2.0f;
    EXPECT_TRUE(HasEnoughFrigatesOfRole(summary, FrigateRoleType::AntiMine));
    EXPECT_FALSE(HasEnoughFrigatesOfRole(summary, FrigateRoleType::AntiModule));
    EXPECT_FALSE(HasEnoughFrigatesOfRole(summary, 99));
    // A target out of every gravity well cannot be reached; an orbit body can.
    EXPECT_TRUE(IsAttackTargetReachable(Player(1), planets[1].get()));
    EXPECT_FALSE(IsAttackTargetReachable(Player(1), enemyShip.get()));
}

}  // namespace
}  // namespace Zorv::Testing
