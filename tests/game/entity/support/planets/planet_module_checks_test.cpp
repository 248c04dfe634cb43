// A planet's build checks for modules: the first failing check decides, the slot accounting
// with and without unstarted modules, the cannon limit, the module price at the planet, the
// placement ring and spacing (bounds inclusive), and the height draws of the final position.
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

// Answers for a single float type and gives 0 for the rest. It starts with type −1, so a planet
// has no bonus until a test sets both fields.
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
    // The record is a member of this class and is built after the bases, so the upgrade it takes
    // the address of already exists. Setting the modules pointer lets the planet's own code reach
    // the record.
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
    // Has just what the spacing check needs: a place and radius from the spatial part, and a child
    // part so that the planet can list it in its well.
    Blocker() : IChild(this) {}
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Child, IChild)
};

// This must match the sample file character for character, tabs and line ends included, because it
// is the text to be replaced. ResearchedPort leaves it in and so still needs the research.
const std::string kPrerequisite =
    "\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchTradePort\"\n\t\tLevel 1\n";

class PlanetModuleChecks : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // Takes up whatever is reported while the mock is set, so that it does not mix with
            // the reports a test counts.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        const std::pair<std::string, std::string> free{kPrerequisite, "\tNumResearchPrerequisites 0\n"};
        // Goes into the definitions whose modules get created during the tests: Port, OneSlotPort,
        // Cannon and the tech extractor. Definitions that are only checked by name keep the
        // sample's −1.
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {free, antiMatter});
        game.AddSampleDefinition("ResearchedPort", "PlanetModuleTradePort.entity");
        // The slot costs differ on purpose: a Port takes the sample's 1.5, this one 0, and
        // OneSlotPort exactly 1, which keeps the slot sums easy to follow.
        game.AddSampleDefinition("NoSlotPort", "PlanetModuleTradePort.entity",
                                 {free, {"planetUpgradeSlotCount 1.500000", "planetUpgradeSlotCount 0.000000"}});
        game.AddSampleDefinition("OneSlotPort", "PlanetModuleTradePort.entity",
                                 {free, antiMatter, {"planetUpgradeSlotCount 1.500000", "planetUpgradeSlotCount 1.000000"}});
        game.AddSampleDefinition("Extractor", "PlanetModuleStandard.entity");
        // The sample is a metal extractor. Its role and its extraction type are both replaced,
        // here and for the Mine, so that neither is still taken for an extractor.
        game.AddSampleDefinition("Cannon", "PlanetModuleStandard.entity",
                                 {antiMatter, {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"CANNON\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        game.AddSampleDefinition("Mine", "PlanetModuleStandard.entity",
                                 {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"SPACEMINE\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        game.AddSampleDefinition("ResourceAsteroidMetal", "ResourceAsteroid.entity",
                                 {{"resource \"Crystal\"", "resource \"Metal\""}});
        game.AddSampleDefinition("ResourceAsteroidCrystal", "ResourceAsteroid.entity");
        // No test asks for this name or for the buff below. They are there for the neutral
        // asteroid kind, whose extractor and capture buff are made during spawning.
        game.AddSampleDefinition("PLANETMODULE_TECHORBITALMETALEXTRACTOR", "PlanetModuleStandard.entity", {antiMatter});
        game.AddSampleDefinition("BuffNeutralCapturableEntity", "BuffArcStorm.entity");
        // Every definition has to be added before this point, since the Create calls that follow
        // look them up by name.
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // Player 0 owns the planet. Player 1 exists so that tests can ask about somebody who does
        // not.
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        upgradeDef = MakeUpgradeDef(1);
        // Three civilian slots hold two Ports of 1.5. Tests change this number in place, and the
        // planet sees it at once because it reads the definition through a pointer.
        upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 3.0f;
        // Sets the outer edge of placement: a Port may stand as far out as 100000 − 2500 = 97500.
        well.hyperspaceExitRadius = 100000.0f;
        well.maxSpaceMineCountPerPlayer = 1;
        planet = std::make_unique<CheckPlanet>(upgradeDef.get(), &well);
        planet->SetGalaxy(&game.GetGalaxy());
        planet->playerOwnerIndex = 0;
        planet->radius = 1000.0f;
        planet->upgrade.context.bonuses = &bonuses;
        planet->SetUpPlayerOrbitBodyInfo();
        planet->initialRot.SetIdentity();
        // One cannon per owned planet. With the single planet owned below, one cannon uses up the
        // whole allowance.
        constants.cannonsPerGravityWellRatio = 1;
        constants.cannonGravityWellRatioDenominator = 1;
        // The rules keep pointing at this fixture's member, so a test can change a constant later
        // and see the effect. TearDown must take the pointer away before the member is gone.
        SetPlanetRuleConstants(&constants);
        // Enough of each resource that a price check fails only where a test has emptied a stock
        // itself.
        Player(0).AddResource(Resource::Credits, -1, 10000.0f);
        Player(0).AddResource(Resource::Metal, -1, 10000.0f);
        Player(0).AddResource(Resource::Crystal, -1, 10000.0f);
        Player(0).GetEntities().ownedPlanets.PushBack(planet.get());
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        // The modules and asteroids made in the galaxy go while their planet still stands.
        Galaxy& galaxy = game.GetGalaxy();
        // Comes before the release by type, so that entities made late in a test are within its
        // reach.
        galaxy.ProcessCreatedEntities();
        for (EntityType::Enum type :
             {EntityType::Buff, EntityType::PlanetModuleHangarDefense, EntityType::PlanetModuleShipFactory,
              EntityType::PlanetModuleStandard, EntityType::PlanetModuleTradePort, EntityType::PlanetModuleRefinery,
              EntityType::PlanetModuleWeaponDefense, EntityType::ResourceAsteroid}) {
            galaxy.ReleaseAllEntitiesOfType(type);
        }
        g_MeshSystem->ClearMock();
        // These lists still hold pointers to the entities just released. They are emptied before
        // the planet is destroyed, so that nothing in its destruction follows them.
        planet->record.allModules.Clear();
        planet->record.modulesOwnedByPlanet.Clear();
        for (auto& page : planet->record.modulesOwnedByPlanetOnPage) page.Clear();
        planet->resources.resourceAsteroids.Clear();
        for (int i = 0; i < 2; ++i) {
            Player(i).GetEntities().ownedPlanets.Clear();
            Player(i).GetEntities().ownedPlanetModules.Clear();
        }
        // Done by hand because bonuses and constants are declared after the planet and would
        // otherwise be destroyed before it, while the planet still points at the bonuses.
        planet.reset();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // The slots are a fixed array and cannot be cleared like a list, so each pointer is set to
        // null.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    Entity* PlayerEntity(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    static EntityDefName Name(const char* name) { return EntityDefName(StringConvert::FromUtf8(name).c_str()); }
    // A point in the planet's plane at the distance from its centre.
    GalaxyPosition At(float distance, float height = 0.0f) const {
        // Distance runs along x and height along y, so all points of height 0 lie on one ray. The
        // gap between At(5000) and At(5500) is simply 500.
        return GalaxyPosition(planet->basis.Pos, Vector3(distance, height, 0.0f));
    }
    // Asks on behalf of player 0 with the position check on and messages off. The price is ignored
    // unless a test passes false, so most calls do not depend on the stocks.
    Status::Enum Check(const char* name, const GalaxyPosition& where, bool ignoreCost = true) {
        return planet->record.CanBuildModule(Name(name), PlayerEntity(0), false, ignoreCost, false, false, nullptr, false,
                                             where);
    }
    // The name must belong to a definition that creates a PlanetModuleOrbit, because the cast is
    // not checked. An unfinished module stays unstarted, which is what the slot count tells apart.
    // The module joins the planet's list only; a test that needs it in the player's list adds it
    // there.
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

// Most calls pass a request that would fail more than one check, often by its position. The status
// returned then shows which check comes first, so changing the order of the checks breaks this
// test.
TEST_F(PlanetModuleChecks, TheFirstFailingCheckDecides) {
    const GalaxyPosition good = At(3000.0f);
    // One unit short of the smallest distance, 1000 + 800 = 1800.
    const GalaxyPosition inside = At(1799.0f);
    EXPECT_EQ(Check("Port", good), Status::CanBuild);
    EXPECT_EQ(Check("Port", inside), Status::NoSpaceAvailable) << "inside the planet's radius plus its near offset";
    EXPECT_EQ(planet->record.CanBuildModule(Name("Port"), PlayerEntity(0), false, true, false, false, nullptr, true, inside),
              Status::CanBuild)
        << "position check skipped";
    EXPECT_EQ(Check("ResearchedPort", inside, false), Status::NotResearched) << "research before slots and position";
    EXPECT_EQ(Check("Extractor", inside), Status::NoAvailableResourceAsteroids) << "an extractor needs no position";

    // Adding the negative of the current stock brings it to exactly 0, whatever was spent before.
    // Credits are filled up again afterwards so that the next refusal can only come from metal.
    Player(0).AddResource(Resource::Credits, -1, -Player(0).GetResource(Resource::Credits));
    EXPECT_EQ(Check("Port", inside, false), Status::NotEnoughCredits) << "the price before the position";
    Player(0).AddResource(Resource::Credits, -1, 10000.0f);
    Player(0).AddResource(Resource::Metal, -1, -Player(0).GetResource(Resource::Metal));
    EXPECT_EQ(Check("Port", good, false), Status::NotEnoughMetal);

    // A Port needs 1.5 slots and now finds 1. Metal is still at 0 from the step above, so the
    // price would fail as well, and the slot status proves which is checked first.
    upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 1.0f;
    EXPECT_EQ(Check("Port", inside, false), Status::NoCivilianSlotAvailable) << "slots before the price";
    {
        ReportRecorder reports;
        // The planet now belongs to player 1 while player 0 asks. The request is refused and also
        // reported, because neither slots nor ownership were to be ignored.
        planet->playerOwnerIndex = 1;
        EXPECT_EQ(Check("Port", inside, false), Status::NotOwnedByPlayer);
        EXPECT_EQ(reports.CountAsserts(u"ignoreSlots && ignorePlayerOwnerShip"), 1);
        planet->playerOwnerIndex = 0;
    }

    // Space mines: the player's count at the planet against the well's limit.
    EXPECT_EQ(Check("Mine", good), Status::CanBuild);
    // No mine stands here yet, but a count of 0 is already at a limit of 0, so the first mine is
    // refused.
    well.maxSpaceMineCountPerPlayer = 0;
    RecordingGameEvents events;
    // Calls the record directly rather than through Check, because the event comes only with
    // messages turned on.
    EXPECT_EQ(planet->record.CanBuildModule(Name("Mine"), PlayerEntity(0), false, true, false, true, nullptr, false, good),
              Status::NoSpaceMineSlotAvailable);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_SPACEMINELIMITREACHED");

    // Cannons: super weapons, then the count.
    EXPECT_EQ(Check("Cannon", good), Status::CanBuild);
    game.GetGalaxy().GetGalaxySetup().gameOptions.areSuperWeaponsActive = false;
    EXPECT_EQ(Check("Cannon", good), Status::SuperWeaponsDisabled);
    // Turned on again so that the next refusal comes from the cannon count and not from the game
    // option.
    game.GetGalaxy().GetGalaxySetup().gameOptions.areSuperWeaponsActive = true;
    // The cannon count is taken from the player's own modules, so the built cannon has to be
    // listed there as well. One is allowed and one is owned, which leaves none.
    Player(0).GetEntities().ownedPlanetModules.PushBack(Built("Cannon", true));
    EXPECT_EQ(Check("Cannon", good), Status::TooManyCannons);
    EXPECT_EQ(std::u16string(CanBuildPlanetModuleStatus::GetStringId(Status::SuperWeaponsDisabled)),
              u"IDS_CANBUILDPLANETMODULESTATUS_SUPERWEAPONSDISABLED");
    // Count is not a status, so it has no string and gives null rather than reading past the
    // table.
    EXPECT_EQ(CanBuildPlanetModuleStatus::GetStringId(Status::Count), nullptr);
}

TEST_F(PlanetModuleChecks, SlotsAfterAddingMustStayAtOrAboveZeroAndUnstartedModulesCountOnlyWhenAsked) {
    CanBuildPlanetModuleStatus::Enum status = Status::CanBuild;
    // Two switches vary: whether the new module's slots are added to the sum, and whether
    // unstarted modules count as used. The status is written only on a refusal as far as the
    // asserts below rely on it.
    auto fits = [&](const char* name, bool afterAdding, bool countUnstarted) {
        return planet->record.HasModuleSlotsFor(Name(name), afterAdding, false, countUnstarted, false, &status);
    };
    upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 2.0f;
    // One slot is used of 2, so adding another leaves 2 − 1 − 1 = 0, which still fits. With 1.5
    // slots the same sum gives −0.5 and fails, while without adding it is 1.5 − 1 = 0.5 and
    // passes.
    Built("OneSlotPort", true);
    EXPECT_TRUE(fits("OneSlotPort", true, true)) << "exactly 1.0 free";
    upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 1.5f;
    EXPECT_FALSE(fits("OneSlotPort", true, true)) << "0.5 free";
    EXPECT_EQ(status, Status::NoCivilianSlotAvailable);
    EXPECT_TRUE(fits("OneSlotPort", false, true)) << "not over the slots yet";
    EXPECT_TRUE(fits("NoSlotPort", true, true)) << "slot count 0 always fits";
    // The planet is now over its limit, with 1 used of 0. A module that takes no slots is let
    // through all the same, so the sum cannot be applied to it.
    upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 0.0f;
    EXPECT_TRUE(fits("NoSlotPort", true, true));

    upgradeDef->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 2.0f;
    // The list now holds a finished and an unstarted module. Adding a third gives 2 − 1 − 1 = 0
    // when the unstarted one is left out, and 2 − 2 − 1 = −1 when it counts.
    Built("OneSlotPort", false);
    EXPECT_EQ(planet->record.GetUsedModuleSlotCount(0, false), 1.0f) << "the unstarted one is left out";
    EXPECT_EQ(planet->record.GetUsedModuleSlotCount(0, true), 2.0f);
    EXPECT_TRUE(fits("OneSlotPort", true, false));
    EXPECT_FALSE(fits("OneSlotPort", true, true));
    RecordingGameEvents events;
    // The status pointer may be null when only the answer and the event are wanted.
    EXPECT_FALSE(planet->record.HasModuleSlotsFor(Name("OneSlotPort"), true, false, true, true, nullptr));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"MoreModuleSlotsNeeded");
    // The toggle is not part of the fixture, so it has to be turned off again here or it would
    // lift the slot limit in later tests.
    GetNoSlotRestrictionsToggle().value = true;
    EXPECT_TRUE(fits("OneSlotPort", true, true)) << "No Slot Restrictions";
    GetNoSlotRestrictionsToggle().value = false;
}

TEST_F(PlanetModuleChecks, ThreePlanetsAtOnePerTwoAllowOneCannonAndAComputerPlayerIsCappedToo) {
    constants.cannonsPerGravityWellRatio = 1;
    constants.cannonGravityWellRatioDenominator = 2;
    // Plain entities will do, because only the number of owned planets enters the sum: 3 planets
    // over 2 gives 1 in whole numbers, times a ratio of 1.
    Entity others[2];
    for (Entity& other : others) Player(0).GetEntities().ownedPlanets.PushBack(&other);
    EXPECT_EQ(PlanetModules::GetRemainingCannonCount(PlayerEntity(0)), 1);
    // The limit for computer players lies on top of the ratio: 1 would be allowed, but a maximum
    // of 0 leaves none. Without computer control the limit no longer applies.
    constants.maxAiCannons = 0;
    Player(0).SetPlayerAIControlActive(true);
    EXPECT_EQ(PlanetModules::GetRemainingCannonCount(PlayerEntity(0)), 0);
    Player(0).SetPlayerAIControlActive(false);
    // The research bonus is cut to a whole number, 2.9 to 2, and added to the ratio before
    // multiplying.
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::OrbitalCannonMaxAdjustment] = 2.9f;
    EXPECT_EQ(PlanetModules::GetRemainingCannonCount(PlayerEntity(0)), 3) << "(1 + 2) × (3 / 2)";
    ReportRecorder reports;
    EXPECT_EQ(PlanetModules::GetRemainingCannonCount(nullptr), 0);
    EXPECT_EQ(reports.CountAsserts(u"playerOwner != nullptr"), 1);
    constants.cannonGravityWellRatioDenominator = 0;
    EXPECT_EQ(PlanetModules::GetRemainingCannonCount(PlayerEntity(0)), 0) << "no division by zero";
    EXPECT_EQ(reports.CountAsserts(u"cannonGravityWellRatioDenominator > 0"), 1);
    // The list points at two entities local to this test and would outlive them, so it is emptied
    // before they go.
    Player(0).GetEntities().ownedPlanets.Clear();
}

TEST_F(PlanetModuleChecks, ThePriceAtThePlanetCarriesItsCostBonusOnlyForItsOwner) {
    // Without a player the price carries no planet bonus, which makes it the base for the
    // comparisons below.
    const Price base = planet->record.GetModulePrice(Name("Port"), nullptr);
    EXPECT_EQ(base.credits, 500.0f);
    bonuses.floatType = PlanetBonusFloatModifierType::ModuleBuildCostPerc;
    // A value of −1 halves the price instead of making it 0: credits go from 500 to 250. The bonus
    // follows the planet's owner, so player 1 still pays 500.
    bonuses.value = -1.0f;
    EXPECT_FLOAT_EQ(planet->record.GetModulePrice(Name("Port"), PlayerEntity(0)).credits, 250.0f);
    EXPECT_FLOAT_EQ(planet->record.GetModulePrice(Name("Port"), PlayerEntity(0)).metal, 50.0f);
    EXPECT_FLOAT_EQ(planet->record.GetModulePrice(Name("Port"), PlayerEntity(1)).credits, 500.0f);
}

TEST_F(PlanetModuleChecks, PlacementBoundsAndSpacingAreInclusive) {
    // Radius 1000 + near 800; exit 100000 − far 2500.
    EXPECT_EQ(planet->record.GetMinPlacementDistance(Name("Port")), 1800.0f);
    EXPECT_EQ(planet->record.GetMaxPlacementDistance(Name("Port")), 97500.0f);
    EXPECT_TRUE(planet->record.IsSpaceAvailable(At(1800.0f), Name("Port")));
    EXPECT_TRUE(planet->record.IsSpaceAvailable(At(97500.0f), Name("Port")));
    EXPECT_FALSE(planet->record.IsSpaceAvailable(At(97501.0f), Name("Port")));
    Blocker ship;
    ship.radius = 50.0f;
    // The ship needs 450 for the Port plus its own radius of 50, so 5500 − 5000 = 500 is just
    // enough and 499 is too little.
    ship.basis.Pos = At(5000.0f);
    planet->AddChild(&ship);
    EXPECT_TRUE(planet->record.IsSpaceAvailable(At(5500.0f), Name("Port"))) << "450 + 50 exactly";
    EXPECT_FALSE(planet->record.IsSpaceAvailable(At(5499.0f), Name("Port"))) << "a ship parked there";
    PlanetModuleOrbit* module = Built("Port", true);
    // Between two Ports the gap must be 900, which is 450 for each, and is again allowed when met
    // exactly.
    module->basis.Pos = At(10000.0f);
    EXPECT_TRUE(planet->record.IsSpaceAvailable(At(10900.0f), Name("Port"))) << "by the module's placement radius";
    EXPECT_FALSE(planet->record.IsSpaceAvailable(At(10899.0f), Name("Port")));
    // The ship is a local object and dies before the planet, so it must leave the planet's
    // children first.
    planet->RemoveChild(&ship);
}

// Random draws are checked by copying the stream before the call and repeating the expected draws
// on the copy. If the next value of both streams agrees, the code used exactly that many draws. An
// added or dropped draw would shift every later random result.
TEST_F(PlanetModuleChecks, WhenAllElevenHeightsCollideTheModuleSitsAtTheProjectedPointAfterTwelveDraws) {
    g_Core->GetRandomStream(0).Seed(77);
    RandomStream expected = g_Core->GetRandomStream(0);
    // The first height is free: one draw, the point lifted by it.
    GalaxyBasis basis = planet->record.ComputeModuleBasis(At(3000.0f, 40.0f), Name("Port"));
    // The requested height of 40 is dropped: the point is first brought into the planet's plane
    // and then lifted by the drawn height alone.
    const float h = expected.GetRandomFloat(-666.6666f, 1333.3334f);
    EXPECT_NEAR(planet->basis.Pos.GetVectorTo(basis.Pos).y, h, 0.01f);
    EXPECT_NEAR(planet->basis.Pos.GetVectorTo(basis.Pos).x, 3000.0f, 0.01f);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());

    // A large body at the projected point blocks every height up to 1333.
    Blocker rock;
    // A Port must keep 450 + 2000 = 2450 away from this body. The greatest lift is about 1333, so
    // no height can bring it clear.
    rock.radius = 2000.0f;
    rock.basis.Pos = At(6000.0f);
    planet->AddChild(&rock);
    g_Core->GetRandomStream(0).Seed(78);
    expected = g_Core->GetRandomStream(0);
    basis = planet->record.ComputeModuleBasis(At(6000.0f, 5000.0f), Name("Port"));
    // The requested height of 5000 is gone as well, and no lift is left on the point.
    EXPECT_EQ(basis.Pos, At(6000.0f)) << "the projected point";
    // One draw more than the eleven heights that were tried.
    for (int i = 0; i < 12; ++i) expected.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat()) << "12 draws";
    // Row 2 of the rotation is the forward direction. The module stands on the x axis seen from
    // the planet, so facing outward means x = 1.
    const Vector3 forward = basis.Rot.GetRow(2);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "facing away from the planet";
    planet->RemoveChild(&rock);
}

// A seed whose first draw is at least the value.
uint32_t SeedWithFirstDrawAtLeast(float value) {
    // Tries seeds in turn on a copy, so the game's own stream does not move. The loop has no other
    // end: a value that no draw can reach would keep it running forever.
    for (uint32_t seed = 1;; ++seed) {
        RandomStream stream = g_Core->GetRandomStream(0);
        stream.Seed(seed);
        if (stream.GetRandomFloat() >= value) return seed;
    }
}

TEST_F(PlanetModuleChecks, AsteroidsSpawnInStreamOrderWithinTheRemainingCap) {
    PlanetResourceSetupInfo setup;
    // The cap is shared by all kinds, and metal comes first. Its three asteroids use the cap up,
    // so the crystal asked for below never appears although its count is still drawn.
    setup.totalMaxResourceAsteroids = 3;
    setup.asteroidSpawnAngleVariance = 0.5f;
    setup.metalResourceAsteroidSetup.minCount = 2;
    setup.metalResourceAsteroidSetup.maxCount = 5;
    setup.metalResourceAsteroidSetup.refineryRate = 7.0f;
    setup.crystalResourceAsteroidSetup.minCount = 1;
    setup.crystalResourceAsteroidSetup.maxCount = 1;
    constants.startingPopulationPercOfMax = 0.5f;
    // A first draw of 0.75 or more gives 2 + 3 = 5, capped at the 3 remaining.
    g_Core->GetRandomStream(0).Seed(SeedWithFirstDrawAtLeast(0.75f));
    // Copied after seeding and before spawning, so that both streams start from the same state.
    RandomStream expected = g_Core->GetRandomStream(0);
    planet->resources.SpawnResourceAsteroids(setup);
    ASSERT_EQ(planet->resources.resourceAsteroids.Size(), 3);
    Entity* first = *planet->resources.resourceAsteroids.Begin();
    EXPECT_EQ(first->GetIResourceAsteroidPtr()->refineryRate, 7.0f);
    EXPECT_EQ(first->GetIResourceAsteroidPtr()->GetResource(), Resource::Metal);
    EXPECT_EQ(first->GetIChildPtr()->GetParent(), planet.get());
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(first), 0);
    // One for the count, per asteroid one in its construction, four for its one attempt and
    // one for its spin; then one count draw for each of the three other kinds.
    expected.GetRandomFloat();
    expected.GetRandomFloat();  // construction of the first
    // The first of the attempt's four draws is the distance, from the planet's radius plus 1200
    // out to the exit radius less 3500.
    const float distance = expected.GetRandomFloat(1000.0f + 1200.0f, 100000.0f - 3500.0f);
    // Left over are three draws of the first attempt and its spin, 4 in all, then six for each of
    // the two other asteroids and three counts. Together with the draws above that makes 22.
    for (int i = 0; i < 4 + 6 + 6 + 3; ++i) expected.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
    const Vector3 offset = planet->basis.Pos.GetVectorTo(first->GetISpatialPtr()->basis.Pos);
    // The height is left out, because the distance is drawn in the planet's plane and the lift
    // comes on top.
    EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.z * offset.z), distance, 0.5f);
    PlanetPopulationInfo info;
    planet->upgrade.GetPopulationInfo(info);
    // Spawning also sets the starting population, here half of the maximum that the upgrade record
    // gives.
    EXPECT_FLOAT_EQ(planet->resources.population, 0.5f * info.maxPopulation);
}

TEST_F(PlanetModuleChecks, InACrowdedWellAnAsteroidTakesTheLastOfItsThousandAndOneCandidates) {
    // An asteroid as large as the well already stands at the planet: every candidate collides.
    Entity* blocker = planet->resources.AddResourceAsteroid(EntityDefName(u"ResourceAsteroidCrystal"),
                                                            Vector3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1);
    ASSERT_NE(blocker, nullptr);
    // Far larger than the well's radius of 100000, so no candidate point can be clear of it.
    blocker->GetISpatialPtr()->radius = 1.0e7f;
    PlanetResourceSetupInfo setup;
    // The blocker does not use up this cap: it is already listed, and the call still places one
    // more, which gives two.
    setup.totalMaxResourceAsteroids = 1;
    setup.metalResourceAsteroidSetup.minCount = 1;
    setup.metalResourceAsteroidSetup.maxCount = 1;
    // Seeded after the blocker is made, so that the draws for its creation stay out of the count.
    g_Core->GetRandomStream(0).Seed(11);
    RandomStream expected = g_Core->GetRandomStream(0);
    planet->resources.SpawnResourceAsteroids(setup);
    ASSERT_EQ(planet->resources.resourceAsteroids.Size(), 2);
    // The blocker is at index 0, so the newly spawned asteroid is at index 1.
    Entity* placed = *planet->resources.resourceAsteroids.GetIteratorAt(1);
    // The count and the construction, 1000 refused attempts of four draws, the last attempt
    // (taken although it collides), the spin, and the three other kinds' counts.
    expected.GetRandomFloat();
    expected.GetRandomFloat();
    for (int i = 0; i < 1000 * 4; ++i) expected.GetRandomFloat();
    // The last attempt's distance decides the place, so the asteroid must stand there and not at
    // one of the thousand points refused before.
    const float distance = expected.GetRandomFloat(1000.0f + 1200.0f, 100000.0f - 3500.0f);
    for (int i = 0; i < 3 + 1 + 3; ++i) expected.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
    const Vector3 offset = planet->basis.Pos.GetVectorTo(placed->GetISpatialPtr()->basis.Pos);
    EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.z * offset.z), distance, 0.5f);
}

TEST_F(PlanetModuleChecks, ACapOfNoAsteroidsSpawnsNoneAndANeutralKindGetsUnownedCapturableExtractors) {
    // The total is left at its default, which lets no asteroid through even though metal asks for
    // two.
    PlanetResourceSetupInfo setup;
    setup.metalResourceAsteroidSetup.minCount = 2;
    setup.metalResourceAsteroidSetup.maxCount = 2;
    // A leftover value, so that the 0 below proves the spawn has written the population and not
    // merely skipped it.
    planet->resources.population = 9.0f;
    planet->resources.SpawnResourceAsteroids(setup);
    EXPECT_TRUE(planet->resources.resourceAsteroids.IsEmpty());
    EXPECT_EQ(planet->resources.population, 0.0f) << "the population is still set";

    setup.totalMaxResourceAsteroids = 4;
    // Plain metal is turned off, so the one asteroid that appears can only be of the neutral kind.
    setup.metalResourceAsteroidSetup.maxCount = 0;
    setup.metalResourceAsteroidSetup.minCount = 0;
    setup.neutralMetalResourceAsteroidSetup.minCount = 1;
    setup.neutralMetalResourceAsteroidSetup.maxCount = 1;
    planet->resources.SpawnResourceAsteroids(setup);
    ASSERT_EQ(planet->resources.resourceAsteroids.Size(), 1);
    Entity* asteroid = *planet->resources.resourceAsteroids.Begin();
    Entity* extractor = asteroid->GetIResourceAsteroidPtr()->extractor;
    ASSERT_NE(extractor, nullptr);
    // The planet belongs to player 0, but the extractor does not take over its owner. It has none,
    // stands finished and is tied to its asteroid in both directions.
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(extractor), -1);
    EXPECT_TRUE(extractor->GetIBuildOverTimePtr()->IsConstructionFinished());
    EXPECT_EQ(extractor->GetIPlanetModulePtr()->resourceAsteroid, asteroid);
    EXPECT_EQ(extractor->GetIBuffContainerPtr()->GetAddedBuffs().Size(), 1) << "the neutral capture buff";
    // The neutral extractor occupies the asteroid, so it is not free for a player to build on.
    EXPECT_EQ(planet->resources.CountFreeResourceAsteroids(Resource::Metal), 0);
}

TEST_F(PlanetModuleChecks, AScenarioAsteroidStandsAtItsOffsetLiftedByOneDrawWithoutACollisionTest) {
    g_Core->GetRandomStream(0).Seed(3);
    RandomStream expected = g_Core->GetRandomStream(0);
    // Both asteroids get the same offset. If this path looked for collisions, the second could not
    // be placed like the first.
    Entity* a = planet->resources.AddResourceAsteroid(EntityDefName(u"ResourceAsteroidCrystal"), Vector3(4000.0f, 0.0f, 0.0f),
                                                      1.0f, 2.0f, 3);
    Entity* b = planet->resources.AddResourceAsteroid(EntityDefName(u"ResourceAsteroidCrystal"), Vector3(4000.0f, 0.0f, 0.0f),
                                                      1.0f, 2.0f, 3);
    ASSERT_TRUE(a && b);
    expected.GetRandomFloat();  // construction
    // One draw spans 2000 from −666.67 up to 1333.33, so a draw of 0.5 lifts by about 333. It
    // comes after the construction draw, and swapping the two would change the height.
    const float height = expected.GetRandomFloat() * 2000.0f - 666.6666f;
    const Vector3 offset = planet->basis.Pos.GetVectorTo(a->GetISpatialPtr()->basis.Pos);
    EXPECT_NEAR(offset.x, 4000.0f, 0.01f);
    EXPECT_NEAR(offset.y, height, 0.01f);
    EXPECT_EQ(b->GetIResourceAsteroidPtr()->maxRefineryCount, 3);
    EXPECT_EQ(planet->resources.resourceAsteroids.Size(), 2) << "no collision test";
}

TEST_F(PlanetModuleChecks, APlanetWithoutAnUpDirectionKeepsTheRequestedPositionWithAReport) {
    // Row 1 is the planet's up direction. With length 0 there is no plane to project onto and no
    // axis to lift along.
    planet->basis.Rot.SetRow(1, Vector3(0.0f, 0.0f, 0.0f));
    g_Core->GetRandomStream(0).Seed(9);
    RandomStream expected = g_Core->GetRandomStream(0);
    ReportRecorder reports;
    const GalaxyBasis basis = planet->record.ComputeModuleBasis(At(3000.0f, 25.0f), Name("Port"));
    // The height of 25 is kept, which shows that the point was neither projected nor lifted. No
    // draw is taken either, so the stream stays in step.
    EXPECT_EQ(basis.Pos, At(3000.0f, 25.0f));
    EXPECT_EQ(reports.CountAsserts(u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)"), 1);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat()) << "no draw";
}


// Where a module cannot stand, the player is told so with the placement refusal's event, only
// when messages are asked for; a skipped position check and a resource extractor say nothing.


TEST_F(PlanetModuleChecks, ABlockedPlaceIsToldOnlyWhenAskedAndNeverForASkippedCheck) {
    const GalaxyPosition inside = At(1799.0f);
    // Each case names the two switches, the status and whether an event is due. The status is the
    // same with and without messages, so asking for messages must not change the decision.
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
        // A new recorder for each case, so that an event from one case cannot count in the next.
        RecordingGameEvents events;
        EXPECT_EQ(planet->record.CanBuildModule(Name("Port"), PlayerEntity(0), false, true, false, c.showMessages,
                                                nullptr, c.skipPositionCheck, inside),
                  c.status);
        if (c.told) {
            // Asserted before the first event is read, since an empty list has no element 0.
            ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"InvalidModulePlacementPosition"});
            EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_INVALIDMODULEPLACEMENTPOSITION");
        } else {
            EXPECT_TRUE(events.events.empty());
        }
    }
    // A good place says nothing either.
    RecordingGameEvents events;
    EXPECT_EQ(planet->record.CanBuildModule(Name("Port"), PlayerEntity(0), false, true, false, true, nullptr, false,
                                            At(3000.0f)),
              Status::CanBuild);
    EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace Zorv::Testing
