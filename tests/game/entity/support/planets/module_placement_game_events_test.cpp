// Where a module cannot stand, the player is told so with the placement refusal's event, only
// when messages are asked for; a skipped position check and a resource extractor say nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "game/core/game_event_id.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_resource_setup_info.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_module.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Status = CanBuildPlanetModuleStatus;

// Gives one float modifier a value and answers 0 to the rest. With floatType at -1 and value at 0
// it grants no bonus, which is how the fixture starts.
class FakeBonuses : public IPlanetBonusModifiers {
public:
    float GetFloatModifier(int type) const override { return type == floatType ? value : 0.0f; }
    int GetIntModifier(int) const override { return 0; }
    int floatType = -1;
    float value = 0.0f;
};

// A planet with a well (its orbit body), a place, children and its module record.
class CheckPlanet : public RulesPlanetTestEntity, public TestOrbitBody, public ISpatial, public IParent {
public:
    // record is a member and is built after the base classes, so it can take the address of
    // upgrade, and modules can point to it only from the constructor body.
    CheckPlanet(const PlanetUpgradeDef* def, const IOrbitBodyDefinition* well)
        : RulesPlanetTestEntity(def), TestOrbitBody(this, well), IParent(this), record(this, &upgrade) {
        modules = &record;
    }
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Parent, IParent)
    PlanetModules record;
};

// Something parked in the well.
class Blocker : public Entity, public ISpatial, public IChild {
public:
    Blocker() : IChild(this) {}
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Child, IChild)
};

// The block has to match the sample's text, tabs and line breaks included, because it is the
// search half of a replacement.
const std::string kPrerequisite =
    "\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchTradePort\"\n\t\tLevel 1\n";

class ModulePlacementNews : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            // The mock is in place before the definitions are loaded and entities are created, and
            // stays until the galaxy's entities are released.
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Each pair holds the text to find in the sample and the text to put in its place. This
        // one removes the research requirement.
        const std::pair<std::string, std::string> free{kPrerequisite, "\tNumResearchPrerequisites 0\n"};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {free, antiMatter});
        // Keeps the sample's research prerequisite, unlike Port.
        game.AddSampleDefinition("ResearchedPort", "PlanetModuleTradePort.entity");
        game.AddSampleDefinition("NoSlotPort", "PlanetModuleTradePort.entity",
                                 {free, {"planetUpgradeSlotCount 1.500000", "planetUpgradeSlotCount 0.000000"}});
        // At 1 slot in place of 1.5, the number of slots used equals the number of modules.
        game.AddSampleDefinition("OneSlotPort", "PlanetModuleTradePort.entity",
                                 {free, antiMatter, {"planetUpgradeSlotCount 1.500000", "planetUpgradeSlotCount 1.000000"}});
        game.AddSampleDefinition("Extractor", "PlanetModuleStandard.entity");
        // The sample is a metal extractor, so both the role and the extraction type have to change
        // to make it something else.
        game.AddSampleDefinition("Cannon", "PlanetModuleStandard.entity",
                                 {antiMatter, {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"CANNON\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        game.AddSampleDefinition("Mine", "PlanetModuleStandard.entity",
                                 {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"SPACEMINE\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        // The sample yields crystal, so the metal asteroid needs the edit and the crystal one
        // below does not.
        game.AddSampleDefinition("ResourceAsteroidMetal", "ResourceAsteroid.entity",
                                 {{"resource \"Crystal\"", "resource \"Metal\""}});
        game.AddSampleDefinition("ResourceAsteroidCrystal", "ResourceAsteroid.entity");
        game.AddSampleDefinition("PLANETMODULE_TECHORBITALMETALEXTRACTOR", "PlanetModuleStandard.entity", {antiMatter});
        game.AddSampleDefinition("BuffNeutralCapturableEntity", "BuffArcStorm.entity");
        // Comes after the definitions above and before the first Create, which looks them up by
        // name.
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            // The slot in normalPlayers equals the player's index, which Player and PlayerEntity
            // rely on.
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        upgradeDef = MakeUpgradeDef(1);
        upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 3.0f;
        // Far beyond the 1799 and 3000 at which the test places modules, so the edge of the well
        // does not come into play.
        well.hyperspaceExitRadius = 100000.0f;
        well.maxSpaceMineCountPerPlayer = 1;
        planet = std::make_unique<CheckPlanet>(upgradeDef.get(), &well);
        planet->SetGalaxy(&game.GetGalaxy());
        planet->playerOwnerIndex = 0;
        planet->radius = 1000.0f;
        // The planet keeps pointers to the bonuses, the upgrade definition and the well, all of
        // them fixture members that must outlive it.
        planet->upgrade.context.bonuses = &bonuses;
        // Follows the registration of both players, since the records it makes are kept per
        // player.
        planet->SetUpPlayerOrbitBodyInfo();
        // Without rotation the planet's plane is the one through its centre at constant y, which
        // is the plane At measures in.
        planet->initialRot.SetIdentity();
        constants.cannonsPerGravityWellRatio = 1;
        constants.cannonGravityWellRatioDenominator = 1;
        SetPlanetRuleConstants(&constants);
        Player(0).AddResource(Resource::Credits, -1, 10000.0f);
        Player(0).AddResource(Resource::Metal, -1, 10000.0f);
        Player(0).AddResource(Resource::Crystal, -1, 10000.0f);
        // Setting playerOwnerIndex does not enter the planet in its owner's list, so that is done
        // by hand.
        Player(0).GetEntities().ownedPlanets.PushBack(planet.get());
    }
    void TearDown() override {
        // The constants are a fixture member reached through a global pointer, which must not
        // outlast them.
        SetPlanetRuleConstants(nullptr);
        // The modules and asteroids made in the galaxy go while their planet still stands.
        Galaxy& galaxy = game.GetGalaxy();
        // Takes in entities that were created but not yet processed, so that the release by type
        // below covers them too.
        galaxy.ProcessCreatedEntities();
        for (EntityType::Enum type :
             {EntityType::Buff, EntityType::PlanetModuleHangarDefense, EntityType::PlanetModuleShipFactory,
              EntityType::PlanetModuleStandard, EntityType::PlanetModuleTradePort, EntityType::PlanetModuleRefinery,
              EntityType::PlanetModuleWeaponDefense, EntityType::ResourceAsteroid}) {
            galaxy.ReleaseAllEntitiesOfType(type);
        }
        g_MeshSystem->ClearMock();
        // From here on the lists hold pointers to entities already released, so they are emptied
        // before the planet is destroyed.
        planet->record.allModules.Clear();
        planet->record.modulesOwnedByPlanet.Clear();
        for (auto& page : planet->record.modulesOwnedByPlanetOnPage) page.Clear();
        planet->resources.resourceAsteroids.Clear();
        for (int i = 0; i < 2; ++i) {
            // Has to come before normalPlayers is set to null, because Player reads that array
            // without a check.
            Player(i).GetEntities().ownedPlanets.Clear();
            Player(i).GetEntities().ownedPlanetModules.Clear();
        }
        // Done by hand because bonuses is declared after planet and would otherwise be destroyed
        // first.
        planet.reset();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // The game created the player entities, so only the pointers are dropped here.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    Entity* PlayerEntity(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    static EntityDefName Name(const char* name) { return EntityDefName(StringConvert::FromUtf8(name).c_str()); }
    // A point in the planet's plane at the distance from its centre.
    GalaxyPosition At(float distance, float height = 0.0f) const {
        return GalaxyPosition(planet->basis.Pos, Vector3(distance, height, 0.0f));
    }
    // Leaves messages off and the position check on, and ignores cost unless told otherwise, so a
    // caller gets the bare status.
    Status::Enum Check(const char* name, const GalaxyPosition& where, bool ignoreCost = true) {
        return planet->record.CanBuildModule(Name(name), PlayerEntity(0), false, ignoreCost, false, false, nullptr, false,
                                             where);
    }
    // The module is entered in allModules only, not among the planet's own. The cast requires a
    // definition that creates a PlanetModuleOrbit.
    PlanetModuleOrbit* Built(const char* name, bool finished) {
        auto* module = static_cast<PlanetModuleOrbit*>(game.Create(name));
        if (finished) module->CompleteConstruction(nullptr);
        planet->record.allModules.PushBack(module);
        return module;
    }

    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    IOrbitBodyDefinition well;
    std::unique_ptr<CheckPlanet> planet;
    PlanetRuleConstants constants;
    FakeBonuses bonuses;
};

TEST_F(ModulePlacementNews, ABlockedPlaceIsToldOnlyWhenAskedAndNeverForASkippedCheck) {
    // With a planet radius of 1000 this lies 799 outside the surface and is still too close, while
    // 3000 is accepted below.
    const GalaxyPosition inside = At(1799.0f);
    struct Case {
        const char* what;
        bool showMessages;
        bool skipPositionCheck;
        Status::Enum status;
        bool told;
    };
    const Case cases[] = {
        {"asked", true, false, Status::NoSpaceAvailable, true},
        {"not asked", false, false, Status::NoSpaceAvailable, false},
        {"position not checked", true, true, Status::CanBuild, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder for each case keeps one case's event from being counted in the next.
        RecordingGameEvents events;
        // Port needs no research and cost is ignored, so the position alone decides the status.
        // Skipping its check yields CanBuild and not merely a silent refusal.
        EXPECT_EQ(planet->record.CanBuildModule(Name("Port"), PlayerEntity(0), false, true, false, c.showMessages,
                                                nullptr, c.skipPositionCheck, inside),
                  c.status);
        if (c.told) {
            // An ASSERT, because the next line indexes the first event.
            ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"InvalidModulePlacementPosition"});
            EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_INVALIDMODULEPLACEMENTPOSITION");
        } else {
            EXPECT_TRUE(events.events.empty());
        }
    }
    // A good place says nothing either.
    RecordingGameEvents events;
    // Messages are on and the position is checked, so the silence comes from the place being
    // accepted.
    EXPECT_EQ(planet->record.CanBuildModule(Name("Port"), PlayerEntity(0), false, true, false, true, nullptr, false,
                                            At(3000.0f)),
              Status::CanBuild);
    EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace Zorv::Testing
