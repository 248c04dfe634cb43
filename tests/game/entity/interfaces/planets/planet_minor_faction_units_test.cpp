// The garrison of a minor-faction planet: a complete garrison moves its next check on by
// "spawnTime" ± "spawnTimeVariance" (one simulation draw) and creates nothing; before that
// time nothing happens at all. Missing mines and starbases are laid for the faction, missing
// frigates queued once at a time, modules only with module constructors at the planet; units
// of another faction do not count, and only a minor faction's planet runs the check.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/planets/planet.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"
#include "support/ship_builder_test_entity.h"

namespace Zorv::Testing {
namespace {

// Covers when the check runs, without any units: the planet lists no garrison, so it counts as
// complete and the update comes down to the timer. The fixture swaps in its own gameplay constants
// for the length of a test. The population test borrows the same planet set-up with an owner
// added.
class PlanetMinorFactionUnits : public HeadlessGameTest {
protected:
    void SetUp() override {
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;
        constants.lesserholdsData.spawnTime = 60.0f;
        constants.lesserholdsData.spawnTimeVariance = 10.0f;
        // The definition comes from its member initialiser and so exists before SetUp runs.
        // Declared ahead of the planet, it also outlives it.
        planet = std::make_unique<PlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->minorFactionPlayerIndex = 12;
    }
    void TearDown() override {
        // The planet goes while the fixture's constants are still the active ones; then the
        // earlier pointer is put back for the tests that follow.
        planet.reset();
        g_GameplayConstants = previous;
    }

    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(2);
    std::unique_ptr<PlanetTestEntity> planet;
};

TEST_F(PlanetMinorFactionUnits, ACompleteGarrisonWaitsFiftyToSeventySecondsWithOneDraw) {
    // The next check is counted from the time that was due, not from the clock. A start of -500
    // ends between -450 and -430, so it is due again at once, and several overdue checks are
    // caught up one call at a time.
    for (float start : {0.0f, -500.0f, -20.0f}) {
        planet->nextMinorFactionSpawnTime = start;
        // A copy of the stream's state, kept to work out afterwards how many values were drawn.
        const RandomStream before = g_Core->GetRandomStream(0);
        planet->UpdateMinorFactionUnits();
        const float moved = planet->nextMinorFactionSpawnTime - start;
        // 60 - 10 is included and 60 + 10 is not.
        EXPECT_GE(moved, 50.0f) << start;
        EXPECT_LT(moved, 70.0f) << start;
        // The copy is moved on by one draw and must then equal the live stream. A second draw, or
        // none, would leave the states apart and shift every later result that uses the simulation
        // stream.
        RandomStream once = before;
        static_cast<void>(once.GetRandomFloat());
        EXPECT_TRUE(once == g_Core->GetRandomStream(0)) << "one draw from the simulation stream";
    }
}

// The debug menu's "Max Planet Population": a growing planet's population jumps to its maximum.
TEST_F(PlanetMinorFactionUnits, MaxPlanetPopulationFillsAGrowingPlanetAtOnce) {
    // Every stage gets the same values, so the planet's upgrade level has no bearing on the
    // result.
    for (PlanetUpgradePathStageDef& stage : upgradeDef->paths[PlanetUpgradePathType::Population].stages) {
        stage.maxPopulation = 80.0f;
        stage.populationGrowthRate = 1.0f;
    }
    for (bool on : {false, true}) {
        // A fresh planet each time: one update is all the test needs of it.
        planet = std::make_unique<PlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->playerOwnerIndex = 0;
        planet->health = 100.0f;
        planet->allegiance = 1.0f;  // a planet without allegiance would turn neutral
        planet->resources.population = 10.0f;
        // The toggle is shared by the whole program, so it is set for this one update and cleared
        // straight after, before any check can leave the loop.
        GetMaxPlanetPopulationToggle().value = on;
        planet->IPlanet::Update(0.5f);
        GetMaxPlanetPopulationToggle().value = false;
        // Stops here if the planet lost its owner, as the population would then say nothing about
        // growth.
        ASSERT_EQ(planet->GetOwnerIndex(), 0);
        // Normal growth is 10 + 1 × 0.5 = 10.5; with the toggle on the population goes straight to
        // the stage's 80.
        EXPECT_FLOAT_EQ(planet->resources.population, on ? 80.0f : 10.5f) << on;
    }
}

TEST_F(PlanetMinorFactionUnits, NothingHappensBeforeTheCheckIsDue) {
    // Ahead of the game's clock, which this test leaves where it starts.
    planet->nextMinorFactionSpawnTime = 30.0f;
    const RandomStream before = g_Core->GetRandomStream(0);
    planet->UpdateMinorFactionUnits();
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 30.0f);
    // An early call must not even draw: the stream has to be in the very state it was in before.
    EXPECT_TRUE(before == g_Core->GetRandomStream(0));
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// The garrison's replacements on a planet that builds ships: players 0 to 2 of a race whose
// first frigate page holds the garrison's frigate, a mine and a starbase of sample
// definitions, and a module definition. Player 2 holds the planet as its minor faction.
class PlanetGarrison : public testing::Test {
protected:
    // A real player index, as this player serves both as the planet's owner and as its minor
    // faction.
    static constexpr int kFaction = 2;

    void SetUp() override {
        // Each pair is a piece of the sample definition and the text that replaces it, so tabs and
        // line breaks have to match the sample exactly. Here the first frigate page grows from no
        // entries to one.
        game.AddTestPlayerDefinition("PlayerRace", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                                                     "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 1\n"
                                                     "\t\t\tentityDefName \"FrigateTechLight\"\n"}});
        // The research prerequisite is taken out, so the frigate can be requested by players who
        // have researched nothing.
        game.AddSampleDefinition("FrigateTechLight", "Frigate.entity",
                                 {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                   "\"ResearchFrigates\"\n\t\tLevel 1\n\tRequiredFactionNameID \"\"\n"
                                   "\tRequiredCompletedResearchSubjects 0",
                                   "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n"
                                   "\tRequiredCompletedResearchSubjects 0"}});
        // The ability is emptied because its definition is not added here; the starbase below
        // loses its ability and its two upgrades for the same reason.
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // Comes after all definitions are added and before the first Create, which needs them
        // loaded.
        game.LoadRegistry();
        economy.economyData.defaultSalvageRefundPercent = 0.5f;
        // Two separate sets of constants are in play: this one is installed through its setter and
        // taken out with null, while the garrison's times go in through the global pointer, whose
        // old value is kept.
        SetGameplayConstants(&economy);
        previousConstants = g_GameplayConstants;
        g_GameplayConstants = &constants;
        constants.lesserholdsData.spawnTime = 60.0f;
        constants.lesserholdsData.spawnTimeVariance = 10.0f;
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        // Gives meshes a bounding radius of 40 without reading mesh files.
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create("PlayerRace");
            IPlayer& p = *player->GetIPlayerPtr();
            p.SetIndex(i);
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
            // Enough that the cost of a frigate cannot be the reason a request is refused.
            p.credits = p.metal = p.crystal = 100000.0f;
            // The slot limit is set in both the actual and the predicted modifiers, and before
            // UpdateShipSlots, which works out the slots from them.
            for (bool predicted : {false, true}) {
                p.GetResearch().GetModifiers(predicted).floatModifiers[ResearchFloatModifierType::ShipMaxSlots] = 1000.0f;
            }
            p.UpdateShipSlots();
        }
        // The cast is not checked at run time, and the test for null below would not notice a
        // wrong type: the game has to produce this definition as a BuilderTestEntity.
        planet = static_cast<BuilderTestEntity*>(game.Create("PlanetA"));
        ASSERT_NE(planet, nullptr);
        planet->playerOwnerIndex = kFaction;
        planet->minorFactionPlayerIndex = kFaction;
        factory.playerOwnerIndex = kFaction;
        factory.SetGalaxy(&game.GetGalaxy());
        // A frigate factory of the faction at the planet, needed for the frigate requests. The
        // list holds the address of a fixture member, so it is emptied before the game releases
        // its entities.
        planet->moduleRecord.allModules.PushBack(&factory);
    }
    void TearDown() override {
        // Units laid during the test may still wait in the list of created entities; this takes
        // them in before everything is released.
        game.ProcessCreated();
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        // The garrison leaves the planet before either goes.
        std::vector<Entity*> children;
        // The children are gathered first, because RemoveChild changes the very lists these loops
        // walk.
        for (Entity* child : planet->GetSpaceMines()) children.push_back(child);
        for (Entity* child : planet->GetCapitalShipsAndFrigatesAndStarBases()) children.push_back(child);
        for (Entity* child : children) planet->RemoveChild(child);
        planet->moduleRecord.allModules.Clear();
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        g_GameplayConstants = previousConstants;
        SetGameplayConstants(nullptr);
    }

    // Adds to the planet's list without clearing it. Naming a unit twice asks for two of them.
    void Garrison(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) planet->minorFactionUnitsDef.push_back(EntityDefName(name));
    }
    static int MinorFactionOf(Entity* entity) {
        // The answer for an entity without this part is -2, which cannot be mistaken for the -1
        // that stands for no faction.
        const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
        return minor != nullptr ? minor->minorFactionPlayerIndex : -2;
    }

    // Declared ahead of the game, so it is there before the game is built and goes after it.
    ProductionClasses classes;
    HeadlessGame game;
    GameplayConstants economy;
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    TestModuleStates moduleStates;
    FactoryTestEntity factory{500, PlanetModuleRoleType::FRIGATEFACTORY};
    // Created by the game and released with its other entities in TearDown, so the fixture must
    // not delete it.
    BuilderTestEntity* planet = nullptr;
};

TEST_F(PlanetGarrison, AMissingMineAndStarBaseAreLaidForTheFactionAndThenCountAsPresent) {
    Garrison({u"MineA", u"StarBaseA"});
    // One call lays both missing units; unlike frigates, they are placed directly and do not pass
    // through a queue.
    planet->UpdateMinorFactionUnits();
    // The time does not move while anything was missing, so the next call looks again at once.
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 0.0f) << "something was missing";
    // These sizes are asserted because the lists are dereferenced right below.
    ASSERT_EQ(planet->GetSpaceMines().Size(), 1);
    ASSERT_EQ(planet->GetCapitalShipsAndFrigatesAndStarBases().Size(), 1);
    Entity* mine = *planet->GetSpaceMines().Begin();
    Entity* base = *planet->GetCapitalShipsAndFrigatesAndStarBases().Begin();
    EXPECT_NE(mine->GetISpaceMinePtr(), nullptr);
    EXPECT_NE(base->GetIStarBasePtr(), nullptr);
    for (Entity* unit : {mine, base}) {
        EXPECT_EQ(GetPlayerOwnerIndex(unit), kFaction);
        EXPECT_EQ(MinorFactionOf(unit), kFaction);
    }
    // Laid, not yet taken in: the galaxy's lists get them with its next pass.
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().Contains(mine));
    EXPECT_FALSE(base->GetIBuildOverTimePtr()->IsConstructionFinished()) << "a garrison's starbase is built up";

    // Everything is there now: the next check is 50 to 70 seconds away and nothing is added.
    planet->UpdateMinorFactionUnits();
    EXPECT_GE(planet->nextMinorFactionSpawnTime, 50.0f);
    EXPECT_LT(planet->nextMinorFactionSpawnTime, 70.0f);
    EXPECT_EQ(planet->GetSpaceMines().Size(), 1);
    EXPECT_EQ(planet->GetCapitalShipsAndFrigatesAndStarBases().Size(), 1);
}

TEST_F(PlanetGarrison, UnitsOfAnotherFactionDoNotCountAndSurplusUnitsRemoveNothing) {
    Garrison({u"MineA", u"MineA"});
    GalaxyGenerator placer(game.GetGalaxy());
    Entity* stranger = placer.AddSpaceMineModule(planet, EntityDefName(u"MineA"), kFaction, true);
    ASSERT_NE(stranger, nullptr);
    // The mine belongs to the right owner but to faction 7. Counting goes by the minor faction, so
    // for this garrison the mine does not exist.
    stranger->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = 7;
    planet->UpdateMinorFactionUnits();
    // Both listed mines were missing: two are laid beside the stranger.
    EXPECT_EQ(planet->GetSpaceMines().Size(), 3);
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 0.0f);
    // The two mines laid by the first call now fill both entries, so this call adds nothing and
    // sets the next time.
    planet->UpdateMinorFactionUnits();
    EXPECT_EQ(planet->GetSpaceMines().Size(), 3);
    EXPECT_GE(planet->nextMinorFactionSpawnTime, 50.0f);

    // A third mine of the faction is surplus: the garrison stays complete.
    planet->nextMinorFactionSpawnTime = 0.0f;
    Entity* extra = placer.AddSpaceMineModule(planet, EntityDefName(u"MineA"), kFaction, true);
    extra->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = kFaction;
    planet->UpdateMinorFactionUnits();
    // Three from before and the extra one: the check fills gaps but takes nothing away.
    EXPECT_EQ(planet->GetSpaceMines().Size(), 4);
    EXPECT_GE(planet->nextMinorFactionSpawnTime, 50.0f);
}

TEST_F(PlanetGarrison, TwoMissingFrigatesOfOneDefinitionQueueOneRequestPerCall) {
    // Two are wanted and none is there, yet a call may queue one request at most.
    Garrison({u"FrigateTechLight", u"FrigateTechLight"});
    const EntityDefName frigate(u"FrigateTechLight");
    planet->UpdateMinorFactionUnits();
    EXPECT_EQ(planet->GetNumFrigateRequests(frigate, kFaction, UISimulationContext::Simulation), 1);
    planet->UpdateMinorFactionUnits();
    EXPECT_EQ(planet->GetNumFrigateRequests(frigate, kFaction, UISimulationContext::Simulation), 1)
        << "no second request while one is queued";
    // A queued frigate is not a present one, so the garrison stays incomplete and the check stays
    // due.
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 0.0f);
}

TEST_F(PlanetGarrison, AMissingModuleIsNotMadeWithoutModuleConstructorsAndTheTimeStays) {
    Garrison({u"ModuleA"});
    ASSERT_TRUE(planet->moduleRecord.moduleConstructors.IsEmpty());
    // Not zero, as the factory from SetUp is in the list; the comparison is therefore with the
    // count before the call.
    const int modules = planet->moduleRecord.allModules.Size();
    const RandomStream before = g_Core->GetRandomStream(0);
    planet->UpdateMinorFactionUnits();
    EXPECT_EQ(planet->moduleRecord.allModules.Size(), modules);
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 0.0f);
    // The draw belongs to moving the time on, so a check that ends incomplete leaves the
    // simulation stream untouched.
    EXPECT_TRUE(before == g_Core->GetRandomStream(0)) << "no draw";
}

TEST_F(PlanetGarrison, ANameWithoutADefinitionNeverCountsAsMissing) {
    Garrison({u"NoSuchUnit"});
    // Takes in whatever is reported about the unknown name, and is cleared at the end so that none
    // of it is left standing.
    ReportRecorder reports;
    planet->UpdateMinorFactionUnits();
    // The entry is passed over and the garrison counts as complete. Were it counted as missing,
    // the time would stay at 0 and the check would come due again on every update.
    EXPECT_GE(planet->nextMinorFactionSpawnTime, 50.0f);
    reports.Clear();
}

// The planet update hands the garrison check only to a planet held by a minor faction.
TEST_F(PlanetGarrison, ThePlanetUpdateChecksTheGarrisonOnlyForAMinorFactionsPlanet) {
    Garrison({u"MineA"});
    // The order matters: the mine laid for the faction stays at the planet, so the pass that
    // expects none has to come first.
    for (int faction : {-1, kFaction}) {
        planet->health = 100.0f;  // standing: a fallen planet would leave its faction
        planet->minorFactionPlayerIndex = faction;
        // Goes through the planet's whole update and not through UpdateMinorFactionUnits, since
        // what is tested is the condition in front of that call.
        planet->IPlanet::Update(0.5f);
        EXPECT_EQ(planet->GetSpaceMines().Size(), faction == -1 ? 0 : 1) << faction;
    }
}

}  // namespace
}  // namespace Zorv::Testing
