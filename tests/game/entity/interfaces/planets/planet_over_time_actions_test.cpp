// The over-time buff kinds that act on planets: damage to a target planet by rate and by share
// of its maximum, allegiance and health restored within their bounds.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A planet that is also an orbit body with phase lanes to its neighbours.
class LanePlanet : public RulesPlanetTestEntity, public TestOrbitBody {
public:
    explicit LanePlanet(const PlanetUpgradeDef* def) : RulesPlanetTestEntity(def), TestOrbitBody(this, nullptr) {}
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
};

class LaneEntity : public Entity, public IPlanetConnection {
public:
    // The lane records its two ends but does not enter itself in either planet's list; the test
    // does that separately with AddConnection.
    LaneEntity(Entity* a, Entity* b) {
        endA = a;
        endB = b;
    }
    ZV_ENTITY_PART(PlanetConnection, IPlanetConnection)
};

class PlanetOverTimeActions : public HeadlessGameTest {
protected:
    // The player gets index 0 and slot 0 of the normal players, which is what the planet's owner
    // index of 0 refers to. Health starts at 200 of 400, leaving room to move both ways, and the
    // time step of 0.5 halves each rate in the expected values.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        Entity* entity = game.Create("PlayerA");
        entity->GetIPlayerPtr()->SetIndex(0);
        entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(1);
        game.GetPlayerSystem().normalPlayers[0] = entity;
        game.GetPlayerSystem().allPlayers.Add(entity);
        upgradeDef = MakeUpgradeDef(1);
        upgradeDef->paths[PlanetUpgradePathType::Infrastructure].stages[0].maxHealth = 400.0f;
        planet = std::make_unique<RulesPlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->planetDefinition = &definition;
        planet->playerOwnerIndex = 0;
        planet->health = 200.0f;
        // The base is 0.5 in all 11 entries, so the allegiance ceiling is 0.5 + 0.25 = 0.75 at
        // whichever of these distances the planet counts as.
        constants.baseAllegianceAtDistance.assign(11, 0.5f);
        constants.allegianceGainFromCultureMax = 0.25f;
        SetPlanetRuleConstants(&constants);
        params.owner = planet.get();
        params.level = 0;
        params.timeStep = 0.5f;
    }
    // The rule constants were handed over as a pointer to a fixture member, so that pointer is
    // cleared before the fixture goes away.
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        planet.reset();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    // Sets the kind alone. The test must still fill in the values that kind reads, with SetAll,
    // before it calls Perform.
    BuffOverTimeAction Action(BuffOverTimeActionType::Enum kind) {
        BuffOverTimeAction action;
        action.buffOverTimeActionType = kind;
        return action;
    }

    PlanetRuleConstants constants;
    IPlanetDefinition definition;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<RulesPlanetTestEntity> planet;
    BuffOverTimeActionParams params;
};

// The plain kind takes rate × time step: 40 × 0.5 = 20, from 200 down to 180. The share kind
// measures against the maximum of 400 and not the health left, so 0.1 takes another 20; a share of
// the remaining 180 would take 9 and leave 171. Caster and target are separate planets, which
// shows that the hit lands on params.target while the owner only supplies the attacker's id.
TEST_F(PlanetOverTimeActions, DamageToATargetPlanetIsABombingHitByRateOrByShareOfTheMaximum) {
    RulesPlanetTestEntity caster(upgradeDef.get());
    caster.SetEntityID(5);
    params.owner = &caster;
    params.target = planet.get();
    BuffOverTimeAction byRate = Action(BuffOverTimeActionType::DoDamageToPlanet);
    byRate.damageRate.SetAll(40.0f);
    byRate.Perform(params);
    EXPECT_EQ(planet->health, 180.0f);
    EXPECT_EQ(planet->lastBomberEntityId, 5) << "the owner is the attacker";
    BuffOverTimeAction byShare = Action(BuffOverTimeActionType::DoPercOfMaxDamageToPlanet);
    byShare.damageRate.SetAll(0.1f);
    byShare.Perform(params);
    EXPECT_FLOAT_EQ(planet->health, 160.0f) << "0.1 × 400 × 0.5";

    // The recorder starts just before the two calls without a target, so the count of 1 covers
    // both of them together.
    ReportRecorder reports;
    params.target = nullptr;
    byRate.Perform(params);
    byShare.Perform(params);
    EXPECT_EQ(reports.CountAsserts(u"params.target != NULL"), 1) << "only the plain kind asserts";
}

// Each step starts from the result of the one before. Allegiance goes 0.5 + 0.2 × 0.5 = 0.6, then
// 0.6 + 5 stops at 0.75, then 0.75 - 5 stops at 0. Health goes 200 + 50 = 250, then 250 + 500
// stops at 400, then 400 - 2500 stops at 0. A negative rate therefore drains, and 0 is the floor
// for both.
TEST_F(PlanetOverTimeActions, AllegianceAndHealthAreRestoredWithinTheirBounds) {
    planet->allegiance = 0.5f;
    BuffOverTimeAction allegiance = Action(BuffOverTimeActionType::RestoreAllegiance);
    allegiance.allegianceRestoreRate.SetAll(0.2f);
    allegiance.Perform(params);
    EXPECT_FLOAT_EQ(planet->allegiance, 0.6f);
    allegiance.allegianceRestoreRate.SetAll(10.0f);
    allegiance.Perform(params);
    EXPECT_FLOAT_EQ(planet->allegiance, 0.75f) << "the maximum";
    allegiance.allegianceRestoreRate.SetAll(-10.0f);
    allegiance.Perform(params);
    EXPECT_EQ(planet->allegiance, 0.0f);

    BuffOverTimeAction health = Action(BuffOverTimeActionType::RestorePlanetHealth);
    health.planetHealthRestoreRate.SetAll(100.0f);
    health.Perform(params);
    EXPECT_EQ(planet->health, 250.0f);
    health.planetHealthRestoreRate.SetAll(1000.0f);
    health.Perform(params);
    EXPECT_EQ(planet->health, 400.0f);
    health.planetHealthRestoreRate.SetAll(-5000.0f);
    health.Perform(params);
    EXPECT_EQ(planet->health, 0.0f);

    // Neither acts on an owner that is no planet.
    Entity plain;
    // No value is compared from here on; the calls only have to return when the owner has no
    // planet part.
    params.owner = &plain;
    health.Perform(params);
    allegiance.Perform(params);
}

TEST_F(PlanetOverTimeActions, StealingProductionPaysTheSpawnersPlayerOnlyAboveZeroAndThePlanetLosesNothing) {
    constants.baseTaxRatePerPopulation = 2.0f;
    planet->resources.population = 10.0f;
    BuffOverTimeAction steal = Action(BuffOverTimeActionType::StealPlanetProduction);
    steal.stolenPlanetProductionPerc.SetAll(0.25f);
    Entity* thief = game.GetPlayerSystem().normalPlayers[0];
    IPlayer& player = *thief->GetIPlayerPtr();
    params.firstSpawnerPlayerOwner = thief;
    const float before = player.GetResource(Resource::Credits);
    steal.Perform(params);
    // The tax is 10 × 2 = 20, so a share of 0.25 over a step of 0.5 pays 2.5. The later checks
    // measure from the same starting credits, so a difference still at 2.5 means that nothing more
    // was paid.
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits) - before, 0.25f * 20.0f * 0.5f);
    EXPECT_EQ(planet->resources.population, 10.0f) << "the planet loses nothing";
    planet->playerOwnerIndex = -1;
    steal.Perform(params);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits) - before, 2.5f) << "an unowned planet has no tax to steal";
    // Ownership comes back first so that only the share can stop the payment: applied as it
    // stands, -1 would cost the thief 20 × 0.5 = 10 credits.
    planet->playerOwnerIndex = 0;
    steal.stolenPlanetProductionPerc.SetAll(-1.0f);
    steal.Perform(params);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits) - before, 2.5f) << "nothing at or below 0";
    // The owner is now the player's entity, paired with a share of 1 that would pay 10 if it were
    // still the planet.
    params.owner = thief;
    steal.stolenPlanetProductionPerc.SetAll(1.0f);
    steal.Perform(params);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits) - before, 2.5f) << "no planet, nothing";
}

TEST_F(PlanetOverTimeActions, StealingPopulationEmptiesEachNeighbourAndCapsTheOwnerAtItsMaximum) {
    upgradeDef->paths[PlanetUpgradePathType::Population].stages[0].maxPopulation = 25.0f;
    LanePlanet owner(upgradeDef.get());
    LanePlanet first(upgradeDef.get());
    LanePlanet second(upgradeDef.get());
    // The owner is the first end of one lane and the second end of the other, so its neighbours
    // have to be found from either side.
    LaneEntity toFirst(&owner, &first);
    LaneEntity toSecond(&second, &owner);
    owner.AddConnection(&toFirst);
    owner.AddConnection(&toSecond);
    PlanetPopulationInfo info;
    owner.upgrade.GetPopulationInfo(info);
    const float maximum = info.maxPopulation;
    ASSERT_GT(maximum, 0.0f);
    owner.resources.population = 0.0f;
    // A rate of 1.5 over a step of 1 asks for more than a neighbour holds, so both stop at 0
    // however full they were. Together they hold 7/6 of the maximum, which already overfills an
    // owner starting from empty and leaves the cap to decide its final population.
    first.resources.population = maximum / 6.0f;
    second.resources.population = maximum;
    BuffOverTimeAction steal = Action(BuffOverTimeActionType::StealPopulationFromAdjacentPlanets);
    steal.populationPercStealRate.SetAll(1.5f);
    params.owner = &owner;
    params.timeStep = 1.0f;
    steal.Perform(params);
    EXPECT_EQ(first.resources.population, 0.0f);
    EXPECT_EQ(second.resources.population, 0.0f);
    EXPECT_FLOAT_EQ(owner.resources.population, maximum) << "1.5 × (1/6 + 1) of the maximum, capped";
}

}  // namespace
}  // namespace Zorv::Testing
