// What a created module tells others: the tutorial hears of every module with the module's
// definition and its owner's index, a computer player's and an unowned one's too, and the
// owner's statistics count it.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/planet_module_commands.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/planets/planet_module_creation_actions.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "engine/render/mesh/mesh_system.h"
#include "support/motion_test_entity.h"
#include "support/order_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "game/player/player_state_parts.h"

namespace Zorv::Testing {
namespace {

// Built on the first call and kept until the program ends, so planets may hold its address. Ten
// civilian slots at stage 0 leave room for the few ports built here, so no creation is refused for
// want of slots.
const PlanetUpgradeDef& UpgradeDef() {
    static const std::unique_ptr<PlanetUpgradeDef> def = [] {
        auto d = MakeUpgradeDef(1);
        d->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 10.0f;
        return d;
    }();
    return *def;
}

// One shared definition for all planets. Its exit radius of 100000 lies far beyond the 3000 to
// 6000 at which the test places modules.
const IOrbitBodyDefinition& Well() {
    static const IOrbitBodyDefinition well = [] {
        IOrbitBodyDefinition w;
        w.hyperspaceExitRadius = 100000.0f;
        return w;
    }();
    return well;
}

// A planet with its well, place, children, buffs and module record.
class ModulePlanet : public PlanetTestEntity, public IBuffContainer, public TestOrbitBody, public ISpatial, public IParent {
public:
    // Base classes are built before the member record, so the inherited upgrade already exists
    // when record takes its address.
    explicit ModulePlanet(const EntityDef* def)
        : PlanetTestEntity(&UpgradeDef(), def), IBuffContainer(this), TestOrbitBody(this, &Well()), IParent(this),
          record(this, &upgrade) {
        // The inherited pointer leads to this planet's own record, so code that goes through the
        // planet changes the same lists the test reads.
        modules = &record;
        radius = 1000.0f;
        initialRot.SetIdentity();
    }
    // This body runs before record is destroyed, so its lists are already empty by then: the full
    // list, the planet's own and each page's.
    ~ModulePlanet() override {
        record.allModules.Clear();
        record.modulesOwnedByPlanet.Clear();
        for (auto& page : record.modulesOwnedByPlanetOnPage) page.Clear();
    }
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Parent, IParent)
    PlanetModules record;
};

// While an object of this class lives, entities of type Planet are built as ModulePlanet. The
// static_cast in SetUp depends on that.
class ModulePlanetClass {
public:
    ModulePlanetClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Planet);
        // A copy is kept because the registration below replaces the entry; with no earlier entry
        // a blank one is put back at the end.
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<ModulePlanet, EntityDef>(EntityType::Planet);
    }
    ~ModulePlanetClass() { RegisterEntityClass(EntityType::Planet, saved); }

private:
    EntityClassInfo saved;
};

// This must match the sample file's text down to tabs and line breaks, since AddDefinitions uses
// it as the text to replace.
const std::string kPrerequisite =
    "\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchTradePort\"\n\t\tLevel 1\n";

class ModuleCreationTells : public SimulationCommandTestT<ModulePlanetClass> {
protected:
    void AddDefinitions() override {
        {
            // The recorder has a block of its own, so it lives just while the mesh system is
            // switched to its mock.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Without the research prerequisite a player who has researched nothing can still build
        // the port.
        const std::pair<std::string, std::string> free{kPrerequisite, "\tNumResearchPrerequisites 0\n"};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {free, antiMatter, noExplosion});
        // Same as Port except that one order spawns three modules.
        game.AddSampleDefinition("Ports", "PlanetModuleTradePort.entity",
                                 {free, antiMatter, noExplosion, {"spawnCount 1", "spawnCount 3"}});
        // The sample is a metal extractor; its role becomes a cannon, and the extraction type is
        // changed along with it.
        game.AddSampleDefinition("Cannon", "PlanetModuleStandard.entity",
                                 {antiMatter, noExplosion,
                                  {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"CANNON\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
    }
    // The base comes first because it sets up the game that the rest uses. The planet gets its
    // owner before its per-player information is set up.
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        TheGame()->isSimulationStarted = true;
        planet = static_cast<ModulePlanet*>(game.Create("PlanetA"));
        ASSERT_NE(planet, nullptr);
        planet->playerOwnerIndex = 0;
        planet->SetUpPlayerOrbitBodyInfo();
        Player(0).credits = 1000.0f;
        Player(0).metal = 1000.0f;
        // The constants belong to the fixture, so TearDown must take this pointer back before the
        // fixture is destroyed.
        SetPlanetRuleConstants(&constants);
        // A constant seed makes the simulation's random draws the same in each run.
        g_Core->GetRandomStream(0).Seed(5);
        reports.Clear();
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        TheGame()->isSimulationStarted = false;
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        SimulationCommandTestT::TearDown();
    }
    static EntityDefName Name(const char* name) { return EntityDefName(StringConvert::FromUtf8(name).c_str()); }
    // The distance is measured from the planet's centre along x, so with a radius of 1000,
    // At(3000) lies 2000 above the surface.
    GalaxyPosition At(float distance) const { return GalaxyPosition(planet->basis.Pos, Vector3(distance, 0.0f, 0.0f)); }

    ModulePlanet* planet = nullptr;
    PlanetRuleConstants constants;
};

// The tutorial calls of the orders' services, with their values.
class TutorialCalls : public RecordingOrderServices {
public:
    // Each call is stored by value, so it can be compared after the definition is out of reach; a
    // null definition is stored with an empty name.
    void NotifyTutorial(int kind, const EntityDef* def, int playerIndex) override {
        calls.push_back({kind, def != nullptr ? std::u16string(def->name.GetName()) : u"", playerIndex});
    }
    struct Call {
        int kind;
        std::u16string definition;
        int player;
        // Memberwise equality lets a whole vector of calls be compared at once.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

TEST_F(ModuleCreationTells, EveryCreatedModuleTellsTheTutorialItsDefinitionAndOwner) {
    RecordingGameEvents events;
    using CT = PlayerEntityCountType;
    struct Case {
        int owner;
    };
    // The planet's owner, a computer player's module and a module of no player.
    for (const Case& c : {Case{0}, Case{1}, Case{-1}}) {
        // A new recorder for each case starts with no calls, so one case cannot be mistaken for
        // another.
        TutorialCalls services;
        // Owner -1 has no player to ask, so the count is read for real players alone. The earlier
        // value is kept because only the increase matters.
        const int before = c.owner != -1 ? Player(c.owner).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][CT::AllModules] : 0;
        // The distance depends on the owner: -1 gives 3000, 0 gives 4500 and 1 gives 6000, so the
        // three modules stand apart. The first flag asks for a completed module and the fourth for
        // a free one.
        Entity* module = planet->record.CreateModule(At(3000.0f + 1500.0f * static_cast<float>(c.owner + 1)), nullptr,
                                                     Name("Port"), true, true, false, true, c.owner, -1);
        ASSERT_NE(module, nullptr) << c.owner;
        // Comparing the whole list also fails on a second call, not just on wrong values.
        const std::vector<TutorialCalls::Call> expected = {{17, u"Port", c.owner}};
        EXPECT_EQ(services.calls, expected) << c.owner;
        if (c.owner != -1) {
            EXPECT_EQ(Player(c.owner).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][CT::AllModules] - before,
                      1)
                << c.owner;
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
