// The game's own planet-module services, used when no test installs any: in a started game
// the functional-module lists ask the modules' construction parts, constructors are adopted
// through their own module-constructor part, and the respawn time comes from the planet
// constants.
#include <gtest/gtest.h>

#include <memory>

#include "game/session/game.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/game_planet_module_services.h"
#include "game/entity/support/planets/planet_modules.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"

namespace Zorv::Testing {
namespace {

// A module with a real construction part and a definition of the given role.
class BuiltModuleEntity : public Entity,
                          public IPlayerOwned,
                          public IMinorFactionOwned,
                          public IPlanetModule,
                          public IBuildOverTime {
public:
    // The definition is passed by address, so several modules can share one, and a role set on it
    // later counts for all of them.
    BuiltModuleEntity(int id, const IPlanetModuleDefinition* def)
        : IPlayerOwned(this), IMinorFactionOwned(this), IPlanetModule(def, this), IBuildOverTime(this) {
        SetEntityID(id);
    }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
};

// A constructor whose ability to build modules is fixed by the test. It has no construction part
// of its own, so it also serves as the entity without one in the last test.
class ConstructorEntity : public Entity, public IModuleConstructor {
public:
    ConstructorEntity(int id, bool canConstruct_) : IModuleConstructor(this), canConstruct(canConstruct_) {
        SetEntityID(id);
    }
    ZV_ENTITY_PART(ModuleConstructor, IModuleConstructor)
    bool CanConstructModules() const override { return canConstruct; }
    bool canConstruct;
};

// Starts a game, then builds a planet and its module list. The services are not replaced, so calls
// through PlanetModuleServices::Get reach the game's own.
class GamePlanetModuleServicesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        planet = std::make_unique<PlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&g_Game->GetGalaxy());
        modules = std::make_unique<PlanetModules>(planet.get(), &planet->upgrade);
        // Both module entities already hold this definition's address, so setting the role here
        // makes both of them culture modules.
        cultureDef.planetModuleRoleType = PlanetModuleRoleType::CULTURE;
    }
    void TearDown() override {
        // Takes both modules out whether or not the test added them, so the list keeps no pointer
        // to the fixture's entities.
        for (BuiltModuleEntity* m : {&built, &unbuilt}) modules->RemoveModule(m, true);
        // The constructors are locals of the test bodies and are gone by now, so their pointers
        // are dropped before the list's owner is destroyed.
        modules->moduleConstructors.Clear();
        // The module list was built from the planet and its upgrade, so it goes first, and both go
        // before the game stops.
        modules.reset();
        planet.reset();
        game.StopGlobalGame();
    }

    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(1);
    std::unique_ptr<PlanetTestEntity> planet;
    std::unique_ptr<PlanetModules> modules;
    IPlanetModuleDefinition cultureDef;
    // Only the ids differ; a test marks one or both as finished. The definition is declared above
    // them because they take its address.
    BuiltModuleEntity built{90, &cultureDef}, unbuilt{91, &cultureDef};
};

TEST_F(GamePlanetModuleServicesTest, WithoutInstalledServicesTheGamesOwnAnswer) {
    PlanetModuleServices* services = PlanetModuleServices::Get();
    ASSERT_NE(services, nullptr);
    // The cast gives null for any other implementation, so this checks which services answer and
    // not just that some do.
    EXPECT_NE(dynamic_cast<GamePlanetModuleServices*>(services), nullptr);
}

TEST_F(GamePlanetModuleServicesTest, TheFunctionalListHoldsTheBuiltModulesOnly) {
    built.m_IsConstructionFinished = true;
    modules->AddModule(&built);
    modules->AddModule(&unbuilt);
    PlanetModules::EntityList functional, all;
    // The fourth argument asks for functional modules only and the fifth lets in those of minor
    // factions. The second call drops the first filter, so its count of 2 shows that the unbuilt
    // module was in the list and was filtered out here.
    PlanetModules::GetModulesOfRole(functional, modules->allModules, PlanetModuleRoleType::CULTURE, true, true);
    PlanetModules::GetModulesOfRole(all, modules->allModules, PlanetModuleRoleType::CULTURE, false, true);
    // Stops the test before the first element of an empty list would be read.
    ASSERT_EQ(functional.Size(), 1);
    EXPECT_EQ(*functional.Begin(), &built);
    EXPECT_EQ(all.Size(), 2);
    // The service returns a plain int, so the scoped enum value has to be cast for the comparison.
    EXPECT_EQ(PlanetModuleServices::Get()->GetFunctionalState(&unbuilt),
              static_cast<int>(IBuildOverTime::FunctionalState::UnderConstruction));
}

TEST_F(GamePlanetModuleServicesTest, AMinorFactionsModulesAreListedByRoleOnlyWhenAskedFor) {
    built.m_IsConstructionFinished = true;
    // Both are finished, so the functional filter passes both and the faction is the only
    // difference between them.
    unbuilt.m_IsConstructionFinished = true;
    // An index here marks the module as a minor faction's; the other module keeps its default and
    // counts as an ordinary one.
    unbuilt.minorFactionPlayerIndex = 11;
    modules->AddModule(&built);
    modules->AddModule(&unbuilt);
    PlanetModules::EntityList withFaction, withoutFaction, otherRole;
    PlanetModules::GetModulesOfRole(withFaction, modules->allModules, PlanetModuleRoleType::CULTURE, true, true);
    PlanetModules::GetModulesOfRole(withoutFaction, modules->allModules, PlanetModuleRoleType::CULTURE, true, false);
    // Asks with both other filters open, so the role alone can account for the empty result.
    PlanetModules::GetModulesOfRole(otherRole, modules->allModules, PlanetModuleRoleType::TRADEPORT, false, true);
    EXPECT_EQ(withFaction.Size(), 2);
    ASSERT_EQ(withoutFaction.Size(), 1);
    EXPECT_EQ(*withoutFaction.Begin(), &built);
    EXPECT_EQ(otherRole.Size(), 0);
}

TEST_F(GamePlanetModuleServicesTest, OnlyAConstructorThatCanBuildModulesIsAdoptedAndGetsItsHomePlanet) {
    ConstructorEntity able{92, true}, unable{93, false};
    modules->AddModuleConstructor(&able);
    modules->AddModuleConstructor(&unable);
    // Both constructors were offered and one was kept. The planet pointers below show that
    // adoption also sets the home planet, while a refused constructor is left without one.
    ASSERT_EQ(modules->moduleConstructors.Size(), 1);
    EXPECT_EQ(*modules->moduleConstructors.Begin(), &able);
    EXPECT_EQ(able.planet, planet.get());
    EXPECT_EQ(unable.planet, nullptr);
}

TEST_F(GamePlanetModuleServicesTest, AnUnfinishedModuleProgressesAndNothingWithoutPartsIsTouched) {
    PlanetModuleServices* services = PlanetModuleServices::Get();
    // The module was never added to the planet's list: the answer comes from the module's own
    // construction state.
    EXPECT_TRUE(services->CanConstructionProgress(&unbuilt));
    built.m_IsConstructionFinished = true;
    EXPECT_FALSE(services->CanConstructionProgress(&built));
    // Has a constructor part but no construction part, so the queries about construction and
    // scuttling answer false.
    ConstructorEntity bare{94, true};
    EXPECT_FALSE(services->CanConstructionProgress(&bare));
    EXPECT_FALSE(services->IsScuttling(&bare));
    EXPECT_FALSE(services->IsConstructingModule(&bare));
    // These three calls return nothing to check; the test shows that they come back normally for
    // an entity without the part they work on.
    services->ToggleScuttle(&bare);
    services->Kill(&bare);
    services->AdvanceConstruction(&bare, 1.0f);
    // A null entity is a valid argument for this query and counts as not constructing.
    EXPECT_FALSE(services->IsConstructingModule(nullptr));
}

}  // namespace
}  // namespace Zorv::Testing
