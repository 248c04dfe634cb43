// An envoy's round trip while its third ability still reaches the target planet: arriving
// there, the visit that moves the planet's allegiance and marks its owner as spied upon, the
// way home and the way out again.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

class EnvoyFrigate : public AbilityTestEntity, public IEnvoy {
public:
    explicit EnvoyFrigate(const IEnvoyDef* def) : IEnvoy(this, def) {}
    ZV_ENTITY_PART(Envoy, IEnvoy)
};

class EnvoyVisit : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        // Allegiance may reach 1 at any distance.
        constants.baseAllegianceAtDistance.assign(11, 1.0f);
        SetPlanetRuleConstants(&constants);
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        target = std::make_unique<TargetTestEntity>(100, planetParts);
        home = std::make_unique<TargetTestEntity>(101, planetParts);
        for (TargetTestEntity* p : {target.get(), home.get()}) {
            p->SetGalaxy(&game.GetGalaxy());
            p->ISpatial::radius = 10.0f;
            p->ISpatial::basis.Rot.SetIdentity();
            p->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        }
        target->SetOwner(1);
        home->SetOwner(0);
        // The envoy's player knows who holds the target.
        target->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->lastDetectedPlayerOwnerIndex = 1;
        Player(0).GetEntities().homePlanet = home.get();

        envoyDef.allegianceDecreasePerRoundtrip = -0.25f;
        envoy = std::make_unique<EnvoyFrigate>(&envoyDef);
        envoy->SetGalaxy(&game.GetGalaxy());
        envoy->playerOwnerIndex = 0;
        envoy->SetParent(target.get());
        // The envoy's ability: aimed at an enemy planet within reach.
        abilityDef.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
        abilityDef.abilityDef.maxNumLevels = 1;
        abilityDef.abilityDef.useCostType = UseCostType::None;
        BuffInstantAction& action = abilityDef.abilityDef.m_buffApplyAction;
        action.buffInstantActionType = BuffInstantActionType::ApplyBuffToTarget;
        action.range.SetAll(100000.0f);
        action.targetFilter.objects.Add(TargetObject::Planet);
        action.targetFilter.ownerships.Add(TargetOwnership::Enemy);
        action.targetFilter.spaces.Add(TargetSpace::Normal);
        action.targetFilter.m_IsLoaded = true;
        ability = std::make_unique<Ability>(&abilityDef);
        ability->m_owner = envoy.get();
        envoy->m_abilities[2] = ability.get();
    }
    void TearDown() override {
        envoy->m_abilities[2] = nullptr;
        envoy->SetParent(nullptr);
        Player(0).GetEntities().homePlanet = nullptr;
        SetPlanetRuleConstants(nullptr);
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().GetPlayer(i)->GetIPlayerPtr(); }

    PlanetRuleConstants constants;
    IEnvoyDef envoyDef;
    AbilityDef abilityDef;
    std::unique_ptr<TargetTestEntity> target;
    std::unique_ptr<TargetTestEntity> home;
    std::unique_ptr<EnvoyFrigate> envoy;
    std::unique_ptr<Ability> ability;
};

TEST_F(EnvoyVisit, ARoundTripLowersTheTargetsAllegianceOnceAndMarksItsOwner) {
    {
        RecordingGameEvents refusals;
        const bool reachable = ability->CanUseOnTarget(target.get(), true, true, false, true);
        std::string names;
        for (const auto& n : refusals.Names()) names += std::string(n.begin(), n.end()) + " ";
        ASSERT_TRUE(reachable) << names;
    }
    RecordingGameEvents events;
    target->allegiance = 0.6f;
    envoy->targetPlanet = target.get();
    envoy->StartTrip();
    ASSERT_EQ(envoy->state, EnvoyStates::GoingToTargetPlanet);
    // Nothing left to fly (the test frigate has no mover): arrived.
    envoy->IEnvoy::Update();
    EXPECT_EQ(envoy->state, EnvoyStates::DecreasingPlanetsAllegiance);
    EXPECT_FLOAT_EQ(target->allegiance, 0.6f);
    EXPECT_FALSE(Player(1).hasBeenVictimOfEnvoyEspionage);
    // The visit.
    envoy->IEnvoy::Update();
    EXPECT_FLOAT_EQ(target->allegiance, 0.35f);
    EXPECT_TRUE(Player(1).hasBeenVictimOfEnvoyEspionage);
    EXPECT_FALSE(Player(0).hasBeenVictimOfEnvoyEspionage);
    EXPECT_FALSE(envoy->hasReturnedToHomeworld);
    EXPECT_EQ(envoy->state, EnvoyStates::ReturningToHomeworld);
    // Home again, and out once more; the way back lowers nothing.
    envoy->IEnvoy::Update();
    EXPECT_TRUE(envoy->hasReturnedToHomeworld);
    EXPECT_EQ(envoy->state, EnvoyStates::GoingToTargetPlanet);
    EXPECT_FLOAT_EQ(target->allegiance, 0.35f);
    // The second visit lowers it again; the third would pass 0 and stops there.
    envoy->IEnvoy::Update();
    envoy->IEnvoy::Update();
    EXPECT_FLOAT_EQ(target->allegiance, 0.1f);
    envoy->IEnvoy::Update();
    envoy->IEnvoy::Update();
    envoy->IEnvoy::Update();
    EXPECT_EQ(envoy->state, EnvoyStates::ReturningToHomeworld);
    EXPECT_FLOAT_EQ(target->allegiance, 0.0f);
    EXPECT_TRUE(events.events.empty()) << "a reachable target raises no notice";
}

// Without a homeworld to return to the envoy stops at the target after its visit: one visit
// lowers allegiance once, however long it waits there.
TEST_F(EnvoyVisit, AnEnvoyWithNoHomeToReturnToVisitsOnceAndWaits) {
    Player(0).GetEntities().homePlanet = nullptr;
    target->allegiance = 0.6f;
    envoy->targetPlanet = target.get();
    envoy->state = EnvoyStates::GoingToTargetPlanet;
    envoy->IEnvoy::Update();
    envoy->IEnvoy::Update();
    EXPECT_FLOAT_EQ(target->allegiance, 0.35f);
    EXPECT_TRUE(Player(1).hasBeenVictimOfEnvoyEspionage);
    for (int i = 0; i < 5; ++i) envoy->IEnvoy::Update();
    EXPECT_FLOAT_EQ(target->allegiance, 0.35f);
    EXPECT_FALSE(envoy->hasReturnedToHomeworld);
    // Once its player has a homeworld again, the waiting envoy goes home.
    Player(0).GetEntities().homePlanet = home.get();
    envoy->IEnvoy::Update();
    EXPECT_EQ(envoy->state, EnvoyStates::ReturningToHomeworld);
    EXPECT_FLOAT_EQ(target->allegiance, 0.35f);
}

}  // namespace
}  // namespace Zorv::Testing
