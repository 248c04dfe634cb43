// The ship builder as a part of the planet and star entities: the galaxy's 50-tick pass
// builds a queued frigate at a planet's factory, the queue and rally points travel in the
// planet's and the star's saved records and checksums, and a released entity leaves every
// builder's rally points.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "engine/time/time_system.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet.h"
#include "game/entity/types/planets/star.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/ship_builder_test_entity.h"

namespace Zorv::Testing {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Builds a small galaxy with one player, whose planets and factories the tests create on demand.
// The mesh system, gameplay constants and planet rules are members installed through globals, so
// TearDown must release the entities first and only then take those globals back.
class PlanetShipBuilder : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.AddSampleDefinition(
            "FrigateTechLight", "Frigate.entity",
            {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchFrigates\"\n\t\tLevel 1\n"
              "\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0",
              "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0"}});
        // The edits blank the sample's references to an ability, a ruin type and bonuses that this
        // fixture never adds to the registry.
        const Edits planetEdits = {
            {"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
            {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
            {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
            {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
             "possibleRandomPlanetBonusesCount 0"}};
        game.AddSampleDefinition("PlanetTerran", "Planet.entity", planetEdits);
        game.AddSampleDefinition("Star", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.LoadRegistry();
        constants.economyData.defaultSalvageRefundPercent = 0.5f;
        SetGameplayConstants(&constants);
        // Eleven entries cover distances 0 to 10, all with the same 0.8 that NewPlanet gives as
        // allegiance, so the planet starts at its base value.
        planetRules.baseAllegianceAtDistance.assign(11, 0.8f);
        SetPlanetRuleConstants(&planetRules);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        Entity* player = game.Create("PlayerRace");
        player->GetIPlayerPtr()->SetIndex(0);
        // The player is entered both in the list of all players and under its index 0, because it
        // is created directly and not by a game start.
        players.allPlayers.push_back(player);
        players.normalPlayers[0] = player;
        IPlayer& p = *player->GetIPlayerPtr();
        p.credits = p.metal = p.crystal = 100000.0f;
        // Both the real and the predicted research state get the large slot limit; raising one
        // alone would leave the other at its own value.
        for (bool predicted : {false, true}) {
            p.GetResearch().GetModifiers(predicted).floatModifiers[ResearchFloatModifierType::ShipMaxSlots] = 1000.0f;
        }
        // Has to follow the modifier writes, so that the slot totals are worked out with the
        // raised limit.
        p.UpdateShipSlots();
    }
    void TearDown() override {
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        // The factories are owned by the fixture's deque and not by the galaxy. They are taken out
        // of the planets' lists before ReleaseAll, so that releasing a planet does not reach into
        // them.
        for (Planet* planet : planets) planet->planetModules.allModules.Clear();
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        SetGameplayConstants(nullptr);
        SetPlanetRuleConstants(nullptr);
    }

    // Writes the owner straight into the field, so none of the steps of SetPlayerOwner run. The
    // planet is also remembered in the list TearDown walks; a test that releases one itself must
    // take it out of that list.
    Planet* NewPlanet(int owner) {
        auto* planet = static_cast<Planet*>(game.Create("PlanetTerran"));
        planet->playerOwnerIndex = owner;
        // Healthy and loyal, so that the planet's own periodic step keeps it with its owner.
        planet->health = 1000.0f;
        planet->allegiance = 0.8f;
        planets.push_back(planet);
        return planet;
    }
    // Adds a factory that is listed in the planet's modules but owned by the deque. IDs count up
    // from 500 in order of creation, so each factory of a test has its own.
    FactoryTestEntity& NewFrigateFactory(Planet* planet, int owner) {
        FactoryTestEntity& module = factories.emplace_back(500 + static_cast<int>(factories.size()),
                                                           PlanetModuleRoleType::FRIGATEFACTORY);
        module.playerOwnerIndex = owner;
        module.SetGalaxy(&game.GetGalaxy());
        planet->planetModules.allModules.PushBack(&module);
        return module;
    }
    // One 50-tick pass of the galaxy's update.
    void RunPass() {
        // The counter only grows in steps of 50, so every call lands on a multiple of 50 and
        // triggers the periodic step exactly once.
        tick += 50;
        game.SetGameTick(tick);
        game.GetGalaxy().Update(false);
    }
    size_t FrigateCount() {
        // New entities wait until they are processed; without this call a frigate just built would
        // be missing from the galaxy's list.
        game.ProcessCreated();
        return game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).Size();
    }

    HeadlessGame game;
    GameplayConstants constants;
    PlanetRuleConstants planetRules;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    TestModuleStates moduleStates;
    // A deque keeps the addresses of its elements when more are added at the end. The planets hold
    // raw pointers to these factories, which a growing vector would leave dangling.
    std::deque<FactoryTestEntity> factories;
    std::vector<Planet*> planets;
    int tick = 0;
};

// Compares the pointer the entity query returns with a direct cast to the part. With several base
// classes the part has its own address inside the object, so a wrong override shows up as a
// different pointer. A star has no culture scaling: its multiplier is exactly 1.
TEST_F(PlanetShipBuilder, PlanetAndStarAnswerTheirShipBuilderPart) {
    Planet* planet = NewPlanet(0);
    auto* star = static_cast<Star*>(game.Create("Star"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(static_cast<Entity*>(planet)->GetIShipBuilderPtr(), static_cast<IShipBuilder*>(planet));
    EXPECT_EQ(static_cast<Entity*>(star)->GetIShipBuilderPtr(), static_cast<IShipBuilder*>(star));
    EXPECT_EQ(planet->GetBuilderEntity(), planet);
    EXPECT_EQ(star->GetBuilderEntity(), star);
    EXPECT_EQ(star->GetBuildTimeMultiplier(), 1.0f);
}

// Enemy culture pressing on the planet's well scales the build time of every ship built
// there: with p the culture's cached enemy build-rate penalty, by 1 / (1 + p) for p >= 0 and
// by 1 - p below 0.
TEST_F(PlanetShipBuilder, EnemyCultureAtThePlanetScalesTheBuildTimeOfItsShips) {
    Planet* planet = NewPlanet(0);
    const auto time = [&] {
        return planet->GetRequestBuildTime(EntityDefName(), EntityDefName(), EntityDefName(u"FrigateTechLight"), 0);
    };
    // Measures the unscaled time first; the cases below compare against this value and not against
    // a number from the sample file.
    planet->cultureInfo.cachedEnemyCultureBuildRatePenalty = 0.0f;
    const float base = time();
    ASSERT_GT(base, 0.0f);
    struct Case {
        float penalty, multiplier;
    };
    // Traced: 0.25 gives 1 / 1.25 = 0.8 and 1.0 gives 1 / 2 = 0.5, while -0.5 gives 1 + 0.5 = 1.5.
    // Both formulas give 1 at a penalty of 0, so the multiplier has no jump there.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.25f, 0.8f}, Case{1.0f, 0.5f}, Case{-0.5f, 1.5f}, Case{-1.0f, 2.0f}}) {
        planet->cultureInfo.cachedEnemyCultureBuildRatePenalty = c.penalty;
        EXPECT_FLOAT_EQ(planet->GetBuildTimeMultiplier(), c.multiplier) << c.penalty;
        EXPECT_FLOAT_EQ(time(), base * c.multiplier) << c.penalty;
    }
}

TEST_F(PlanetShipBuilder, TheGalaxysFiftyTickPassBuildsAQueuedFrigateAtThePlanet) {
    Planet* planet = NewPlanet(0);
    NewFrigateFactory(planet, 0);
    planet->AddFrigateRequest(EntityDefName(u"FrigateTechLight"), 0);
    ASSERT_EQ(planet->GetRequests().size(), 1u);
    // Ticks between the passes leave the request alone.
    game.SetGameTick(7);
    // Tick 7 is no multiple of 50, so this update must not advance construction.
    game.GetGalaxy().Update(false);
    EXPECT_EQ(planet->GetRequests().front().ConstructionPercentage, 0.0f);
    RunPass();
    // Half a second of the build time per pass, at the planet's rate.
    const float perPass = planet->GetRequests().front().ConstructionPercentage;
    // A pass covers 50 ticks, which is half a second. With a build time of 20 s, for example, each
    // pass would add 0.5 / 20 = 0.025 of the ship.
    EXPECT_FLOAT_EQ(perPass, 0.5f / planet->GetRequestBuildTime(EntityDefName(), EntityDefName(),
                                                                 EntityDefName(u"FrigateTechLight"), 0));
    ASSERT_GT(perPass, 0.0f);
    RunPass();
    // The second pass adds the same share again, which shows that progress is accumulated and not
    // set anew.
    EXPECT_FLOAT_EQ(planet->GetRequests().front().ConstructionPercentage, 2.0f * perPass);
    int passes = 2;
    // The limit of 200 ends the loop if the request never completes, so the test fails at the
    // count below instead of hanging.
    while (!planet->GetRequests().empty() && passes < 200) {
        RunPass();
        ++passes;
    }
    // The request is finished by the first pass that reaches 1. The small amount taken off before
    // rounding up absorbs float error: a quotient of 10.00001 still gives 10 passes and not 11.
    EXPECT_EQ(passes, static_cast<int>(std::ceil(1.0f / perPass - 1e-4f)));
    EXPECT_EQ(FrigateCount(), 1u);
}

TEST_F(PlanetShipBuilder, TheQueueAndRallyPointsTravelInThePlanetsAndStarsRecordsAndChecksums) {
    Planet* planet = NewPlanet(0);
    Planet* target = NewPlanet(0);
    NewFrigateFactory(planet, 0);
    planet->AddFrigateRequest(EntityDefName(u"FrigateTechLight"), 0);
    // A share other than zero makes the round trip below prove that progress is saved, not only
    // the queue's length. 0.25 is exact in binary, so it can be compared for equality.
    planet->GetRequests().front().ConstructionPercentage = 0.25f;
    planet->SetRallyTarget(0, target);
    // The test's factory is no entity of the galaxy: the record would name it.
    planet->planetModules.allModules.Clear();
    // Taken after the module list is emptied, so the later comparison differs only by the
    // construction share.
    const uint32_t withQueue = planet->ComputeCheckSum();
    EXPECT_NE(planet->IShipBuilder::GetCheckSum(), 0u);

    Planet* copy = NewPlanet(0);
    // The third planet is needed because the helper takes a source and two receivers.
    EXPECT_TRUE(game.RecordRoundTrips(*planet, *copy, *NewPlanet(0)));
    ASSERT_EQ(copy->GetRequests().size(), 1u);
    EXPECT_EQ(copy->GetRequests().front().ConstructionPercentage, 0.25f);
    // The loaded rally point must lead to the same entity in the galaxy, not to a copy of it.
    EXPECT_EQ(copy->GetRallyPoint(0).rallyTarget, target);
    EXPECT_EQ(copy->IShipBuilder::GetCheckSum(), planet->IShipBuilder::GetCheckSum());
    // The builder's term is the log line's last field.
    const std::u16string line = game.CheckSumLine(*planet);
    // The checksum is unsigned but is printed as a signed int, so the expected digits go through
    // the same cast; a value above 2147483647 appears with a minus sign.
    const std::string digits = std::to_string(static_cast<int>(planet->IShipBuilder::GetCheckSum()));
    const std::u16string sb = u"Sb=" + std::u16string(digits.begin(), digits.end());
    // The line break is part of the search text: it proves that nothing follows the builder's
    // term.
    EXPECT_NE(line.find(sb + u"\n"), std::u16string::npos);

    planet->GetRequests().front().ConstructionPercentage = 0.5f;
    EXPECT_NE(planet->ComputeCheckSum(), withQueue);

    auto* star = static_cast<Star*>(game.Create("Star"));
    // The star's checksum without a rally point is the baseline; setting one must change it even
    // while the queue stays empty.
    const uint32_t empty = star->ComputeCheckSum();
    star->SetRallyTarget(0, target);
    EXPECT_NE(star->ComputeCheckSum(), empty);
    auto* starCopy = static_cast<Star*>(game.Create("Star"));
    auto* starThird = static_cast<Star*>(game.Create("Star"));
    EXPECT_TRUE(game.RecordRoundTrips(*star, *starCopy, *starThird));
    EXPECT_EQ(starCopy->GetRallyPoint(0).rallyTarget, target);
}

// Setting a rally point with a target tells the tutorial (kind 21, with neither value nor
// name) and, for the active player's point, marks the target's icon with the game time; a
// cleared point and another player's point leave the icon as it was.
TEST_F(PlanetShipBuilder, ARallyPointSetTellsTheTutorialAndMarksTheActivePlayersTargetIcon) {
    constexpr int kRallyPointSet = 21;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    struct Case {
        const char* name;
        int player;
        bool withOffset;
        bool withTarget;
        bool raised;
        bool marked;
    };
    // The tutorial is told for any player's point that has a target, whereas the icon is marked
    // only when that player is the active one, index 0. Both setters, with and without an offset,
    // must behave alike.
    for (const Case& c : {Case{"the active player's point", 0, false, true, true, true},
                          Case{"the active player's point with an offset", 0, true, true, true, true},
                          Case{"another player's point", 1, false, true, true, false},
                          Case{"a cleared point", 0, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Planet* planet = NewPlanet(0);
        Planet* target = NewPlanet(0);
        IMainViewIcon* icon = target->GetIMainViewIconPtr();
        ASSERT_NE(icon, nullptr);
        // Minus 100 can't be mistaken for the current game time, so an untouched icon is told
        // apart from one marked at time 0.
        icon->ralliedToTime = -100.0f;
        tutorial.ClearEvents();
        // An event of another kind is sent first to leave the value 3 behind; the rally event must
        // not overwrite it.
        tutorial.NotifyEvent(12, EntityDefName(u"FrigateTechLight"), 3);
        Entity* to = c.withTarget ? target : nullptr;
        if (c.withOffset) {
            planet->SetRallyPointWithOffset(c.player, to, Vector3(100.0f, 0.0f, 0.0f));
        } else {
            planet->SetRallyTarget(c.player, to);
        }
        EXPECT_EQ(tutorial.GetEvents().happened[kRallyPointSet], c.raised);
        // The kind carries nothing: the last event's value and name stay.
        EXPECT_EQ(tutorial.GetEvents().value, 3);
        EXPECT_EQ(icon->ralliedToTime, c.marked ? now : -100.0f);
    }
}

// Covers references held by other entities: the target is released while a planet and a star still
// point at it, and both rally points must read null instead of a dangling pointer.
TEST_F(PlanetShipBuilder, AReleasedEntityLeavesTheRallyPointsOfEveryPlanetAndStar) {
    Planet* planet = NewPlanet(0);
    Planet* target = NewPlanet(0);
    auto* star = static_cast<Star*>(game.Create("Star"));
    planet->SetRallyTarget(0, target);
    star->SetRallyTarget(0, target);
    // The target was created last, so it is the back of the list. It is removed before the release
    // because TearDown dereferences every planet listed there.
    planets.pop_back();
    game.Release(target);
    EXPECT_EQ(planet->GetRallyPoint(0).rallyTarget, nullptr);
    EXPECT_EQ(star->GetRallyPoint(0).rallyTarget, nullptr);
}

TEST_F(PlanetShipBuilder, APlayersQueuedFrigatesOfARoleAreCountedAtItsPlanetsAndAtEveryStarButNotAtOthersPlanets) {
    IPlayer& player = *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr();
    // The race's group of the role holds the queued frigate.
    auto& group = const_cast<IPlayerDef*>(player.GetPlayerDef())->entities.frigateInfo.frigatesByRoleType;
    // The group sits in the race's definition, which is shared and normally constant. Its content
    // is copied here and put back at the end of the test.
    const auto before = group[FrigateRoleType::Lrm];
    group[FrigateRoleType::Lrm].Clear();
    group[FrigateRoleType::Lrm].Add(EntityDefName(u"FrigateTechLight"));
    Planet* own = NewPlanet(0);
    NewFrigateFactory(own, 0);
    // This planet has owner index 0 as well, yet it is left out of ownedPlanets. The count must
    // follow the player's list and not the owner field.
    Planet* foreign = NewPlanet(0);
    NewFrigateFactory(foreign, 0);
    auto* star = static_cast<Star*>(game.Create("Star"));
    game.ProcessCreated();
    PlayerEntities& owned = player.GetEntities();
    owned.ownedPlanets.PushBack(own);  // the other planet is not listed as the player's
    const PlayerEntities& view = owned;
    EXPECT_EQ(view.GetQueuedFrigateCountOfRoleType(player, FrigateRoleType::Lrm), 0);
    own->AddFrigateRequest(EntityDefName(u"FrigateTechLight"), 0);
    own->AddFrigateRequest(EntityDefName(u"FrigateTechLight"), 0);
    foreign->AddFrigateRequest(EntityDefName(u"FrigateTechLight"), 0);
    // The star's queue as a saved game may hold it: a frigate, a capital ship and a titan of the
    // player, and a frigate of another player.
    const EntityDefName none;
    // Requests are pushed straight into the queue, past the checks and costs of the normal call.
    // The constructor takes titan, capital ship and frigate names in that order, and exactly one
    // of them is set.
    star->GetRequests().push_back(ShipRequest(none, none, EntityDefName(u"FrigateTechLight"), 0));
    star->GetRequests().push_back(ShipRequest(none, EntityDefName(u"CapitalA"), none, 0));
    star->GetRequests().push_back(ShipRequest(EntityDefName(u"TitanA"), none, none, 0));
    star->GetRequests().push_back(ShipRequest(none, none, EntityDefName(u"FrigateTechLight"), 1));
    struct Case {
        int role;
        int expected;
    };
    // For Lrm the two requests at the own planet and player 0's one at the star make 3; the
    // unlisted planet's request and player 1's frigate are left out. Invalid and Count name no
    // role and must answer 0.
    for (const Case& c : {Case{FrigateRoleType::Lrm, 3}, Case{FrigateRoleType::Scout, 0},
                          Case{FrigateRoleType::Invalid, 0}, Case{FrigateRoleType::Count, 0}}) {
        EXPECT_EQ(view.GetQueuedFrigateCountOfRoleType(player, c.role), c.expected) << c.role;
    }
    // Capital ship and titan are each counted by their own query, so neither one had leaked into
    // the frigate count above.
    EXPECT_EQ(view.GetQueuedCapitalShipCount(player), 1);
    EXPECT_EQ(view.GetQueuedTitanCount(player), 1);
    // The queue and the owned list are emptied by hand before TearDown, since they hold entries
    // that no normal order or conquest put there.
    star->GetRequests().clear();
    owned.ownedPlanets.Clear();
    group[FrigateRoleType::Lrm] = before;
}

}  // namespace
}  // namespace Zorv::Testing
