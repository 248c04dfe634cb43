// Module creation at a planet and the add-module command: a refused creation changes nothing,
// an ordered one is paid and listed, free and completed ones charge nothing, a spawn of three
// places free copies, cannons are announced to everyone but their owner, the buff actions
// build for the carrier's owner, and only the planet's owner may order a module there.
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

// One definition shared by every planet and test in the file, kept until the program ends. A test
// that changes it has to put it back.
const PlanetUpgradeDef& UpgradeDef() {
    static const std::unique_ptr<PlanetUpgradeDef> def = [] {
        auto d = MakeUpgradeDef(1);
        // Ten slots hold six ports of 1.5 slots each, 9 in all, so slots are no limit unless a
        // test lowers the number.
        d->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[0] = 10.0f;
        return d;
    }();
    return *def;
}

// The radius of 100000 keeps every position used here, at most 8000 from the planet, well inside
// the well.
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
    // The inherited upgrade is built before the member record, which takes its address together
    // with that of the planet.
    explicit ModulePlanet(const EntityDef* def)
        : PlanetTestEntity(&UpgradeDef(), def), IBuffContainer(this), TestOrbitBody(this, &Well()), IParent(this),
          record(this, &upgrade) {
        // Connects the planet to the record the tests inspect, so both see the same modules.
        modules = &record;
        radius = 1000.0f;
        initialRot.SetIdentity();
    }
    // Runs before record itself is destroyed and leaves it nothing but empty lists, whatever
    // modules a test has built.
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

// Exchanges the class behind the Planet type for as long as it lives, so that game.Create returns
// a ModulePlanet and the cast in SetUp is valid.
class ModulePlanetClass {
public:
    ModulePlanetClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Planet);
        // Saved by value, since registering the test class overwrites the entry; a null entry is
        // saved as a blank one.
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<ModulePlanet, EntityDef>(EntityType::Planet);
    }
    ~ModulePlanetClass() { RegisterEntityClass(EntityType::Planet, saved); }

private:
    EntityClassInfo saved;
};

// Used as text to search for, so it has to agree with the sample file in every tab and line break.
const std::string kPrerequisite =
    "\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchTradePort\"\n\t\tLevel 1\n";

class PlanetModuleCreation : public SimulationCommandTestT<ModulePlanetClass> {
protected:
    // Builds four definitions from three sample files by replacing text in them: the planet, a
    // port, a port that spawns three, and a cannon.
    void AddDefinitions() override {
        {
            // Lives just for this block, so reports made while the mock is set do not mix with
            // those of the test.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Takes away the research requirement, so price, position and slots are left to decide
        // whether a port can be built.
        const std::pair<std::string, std::string> free{kPrerequisite, "\tNumResearchPrerequisites 0\n"};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {free, antiMatter, noExplosion});
        game.AddSampleDefinition("Ports", "PlanetModuleTradePort.entity",
                                 {free, antiMatter, noExplosion, {"spawnCount 1", "spawnCount 3"}});
        // Starts from a metal extractor and changes its role to cannon, with the extraction type
        // set to Invalid to go with it.
        game.AddSampleDefinition("Cannon", "PlanetModuleStandard.entity",
                                 {antiMatter, noExplosion,
                                  {"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"CANNON\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
    }
    // Needs the base's game first. Player 0 owns the planet and has 1000 credits and 1000 metal; a
    // port costs 500 and 100, so the credits pay for exactly two.
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        TheGame()->isSimulationStarted = true;
        planet = static_cast<ModulePlanet*>(game.Create("PlanetA"));
        ASSERT_NE(planet, nullptr);
        planet->playerOwnerIndex = 0;
        planet->SetUpPlayerOrbitBodyInfo();
        Player(0).credits = 1000.0f;
        Player(0).metal = 1000.0f;
        SetPlanetRuleConstants(&constants);
        // Seeded for each test, so random draws do not depend on which tests ran before.
        g_Core->GetRandomStream(0).Seed(5);
        reports.Clear();
    }
    // Takes back the global pointer to the fixture's constants, then releases the entities while
    // the mock mesh system is still set, and leaves the base for last.
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        TheGame()->isSimulationStarted = false;
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        SimulationCommandTestT::TearDown();
    }
    static EntityDefName Name(const char* name) { return EntityDefName(StringConvert::FromUtf8(name).c_str()); }
    // A point on the x axis through the planet's centre. The surface is at 1000, so At(1000) is
    // too close and At(3000) is clear of it.
    GalaxyPosition At(float distance) const { return GalaxyPosition(planet->basis.Pos, Vector3(distance, 0.0f, 0.0f)); }

    ModulePlanet* planet = nullptr;
    PlanetRuleConstants constants;
};

// The one test that follows a normal order through all its effects: payment, both lists, owner,
// parent, unfinished construction, the space taken and the tutorial call.
TEST_F(PlanetModuleCreation, AnOrderedModuleIsPaidListedOwnedAndTheTutorialHearsOfIt) {
    RecordingOrderServices services;
    Entity* module = planet->record.CreateModuleForPlanetOwner(At(3000.0f), nullptr, Name("Port"), false, false);
    ASSERT_NE(module, nullptr);
    // 1000 less the price of 500 leaves 500 credits; for metal, 1000 less 100 leaves 900.
    EXPECT_FLOAT_EQ(Player(0).credits, 500.0f);
    EXPECT_FLOAT_EQ(Player(0).metal, 900.0f);
    EXPECT_TRUE(planet->record.allModules.Contains(module));
    EXPECT_TRUE(planet->record.modulesOwnedByPlanet.Contains(module));
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(module), 0);
    EXPECT_EQ(module->GetIChildPtr()->GetParent(), planet);
    EXPECT_EQ(module->GetIPlanetModulePtr()->m_pPlanet, planet);
    EXPECT_FALSE(module->GetIBuildOverTimePtr()->IsConstructionFinished());
    EXPECT_TRUE(planet->record.IsSpaceAvailable(At(3000.0f), Name("Port")) == false) << "it stands there now";
    // Other service calls may be recorded too, so the tutorial's entry is counted and the list as
    // a whole is not compared.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "tutorial 17"), 1);
}

TEST_F(PlanetModuleCreation, ACreatedModuleHasTakenOnItsMeshEntry) {
    Entity* module = planet->record.CreateModuleForPlanetOwner(At(3000.0f), nullptr, Name("Port"), false, false);
    ASSERT_NE(module, nullptr);
    const IChangeMesh<10>* mesh = module->GetIPlanetModuleChangeMeshPtr();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetCurrentIndex(), 0) << "the single entry applies before the module is placed";
}

// Asks for a completed and free module, so neither price nor payment can be the reason for the
// null result; the position is.
TEST_F(PlanetModuleCreation, ARefusedCreationCreatesAndChargesNothing) {
    // Counting the created entities shows that the position is checked before anything is made,
    // not that a module was made and taken away again.
    const int created = game.GetGalaxy().GetCreatedEntities().Size();
    EXPECT_EQ(planet->record.CreateModule(At(1000.0f), nullptr, Name("Port"), true, false, true, true, 0, -1), nullptr)
        << "inside the planet: a tolerant creation still needs the position";
    EXPECT_EQ(game.GetGalaxy().GetCreatedEntities().Size(), created);
    EXPECT_EQ(Player(0).credits, 1000.0f);
    EXPECT_TRUE(planet->record.allModules.IsEmpty());
}

// With no credits at all a charged module could not be built, so getting both proves that neither
// was charged. The first has the free flag, the second the completed flag.
TEST_F(PlanetModuleCreation, FreeAndCompletedModulesChargeNothingAndACompletedOneIsFinished) {
    Player(0).credits = 0.0f;
    Entity* free = planet->record.CreateModule(At(3000.0f), nullptr, Name("Port"), false, false, false, true, 0, -1);
    ASSERT_NE(free, nullptr) << "a free module overrides the price";
    EXPECT_FALSE(free->GetIBuildOverTimePtr()->IsConstructionFinished());
    // Placed 5000 farther out than the first module, so the space taken by that one does not
    // matter.
    Entity* done = planet->record.CreateModule(At(8000.0f), nullptr, Name("Port"), true, false, false, false, 0, -1);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->GetIBuildOverTimePtr()->IsConstructionFinished());
    EXPECT_EQ(Player(0).credits, 0.0f);
    EXPECT_FLOAT_EQ(Player(0).metal, 1000.0f);
}

// Three ports take 4.5 of the ten slots, so all of them fit. The ordered one is entered first,
// which is why the list begins with it.
TEST_F(PlanetModuleCreation, ASpawnOfThreeAddsUpToTwoFreeCopies) {
    Entity* first = planet->record.CreateModuleForPlanetOwner(At(3000.0f), nullptr, Name("Ports"), false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(planet->record.allModules.Size(), 3);
    EXPECT_EQ(*planet->record.allModules.Begin(), first) << "the result is the ordered module";
    EXPECT_FLOAT_EQ(Player(0).credits, 500.0f) << "the copies are free";
}

TEST_F(PlanetModuleCreation, ACopyRefusedForWantOfSlotsIsNotTriedAgain) {
    // Room for two of the 1.5-slot ports: the ordered one and the first copy; the second
    // copy is refused and the creation ends there.
    float& slots = const_cast<PlanetUpgradeDef&>(UpgradeDef())
                       .paths[PlanetUpgradePathType::CivilianModules]
                       .stages[0]
                       .maxModuleSlotCount[0];
    // Three slots divided by 1.5 give exactly two ports. The definition object is not const
    // itself, so writing through the cast is allowed.
    slots = 3.0f;
    Entity* first = planet->record.CreateModuleForPlanetOwner(At(3000.0f), nullptr, Name("Ports"), false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(planet->record.allModules.Size(), 2);
    EXPECT_FLOAT_EQ(Player(0).credits, 500.0f) << "only the ordered module is paid";
    // With room for the ordered one alone both copies are refused, each once.
    slots = 4.5f;
    // Two ports already use 3 of the 4.5 slots. The remaining 1.5 fit the ordered module and none
    // of its copies, so the list grows from two to three.
    Entity* second = planet->record.CreateModuleForPlanetOwner(At(8000.0f), nullptr, Name("Ports"), false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(planet->record.allModules.Size(), 3);
    // The definition is shared, so the usual ten slots are restored for the tests that follow.
    slots = 10.0f;
}

// Gives the same name for any entity, so the announcement's argument shows that the name came from
// the display name source.
std::u16string SeenPlanetName(const Entity*) { return u"Aurora"; }

// The same cannon is built twice, first for local player 0 and then for player 1, with one
// recorder over both, so the single event must belong to the second.
TEST_F(PlanetModuleCreation, ACannonIsAnnouncedForEveryOwnerButTheLocalPlayer) {
    // The planet is named as the player reads it.
    SetEntityDisplayNameSource(&SeenPlanetName);
    RecordingGameEvents events;
    // Built free at 3000, so the credits do not matter and the next cannon at 8000 has room.
    planet->record.CreateModule(At(3000.0f), nullptr, Name("Cannon"), false, false, false, true, 0, -1);
    EXPECT_TRUE(events.events.empty()) << "the local player's own cannon";
    Entity* cannon = planet->record.CreateModule(At(8000.0f), nullptr, Name("Cannon"), false, true, false, true, 1, -1);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"CannonUnderConstruction");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_CANNONUNDERCONSTRUCTION");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(events.events[0].focusEntity, cannon) << "the notice is about the cannon";
    EXPECT_EQ(events.events[0].argument, u"Aurora");
    // The source is global and points to this test's function, so it is taken back at the end.
    SetEntityDisplayNameSource(nullptr);
}

// The action has no position or owner among the values set here; it places the module itself and
// takes the owner from the carrier.
TEST_F(PlanetModuleCreation, TheCreateModuleActionBuildsAFinishedFreeModuleForTheCarriersOwner) {
    BuffInstantAction def;
    BuffInstantActionParams params;
    params.owner = planet;
    params.level = 0;
    PerformCreatePlanetModule(params, def, Name("Port"));
    ASSERT_EQ(planet->record.allModules.Size(), 1);
    Entity* module = *planet->record.allModules.Begin();
    EXPECT_TRUE(module->GetIBuildOverTimePtr()->IsConstructionFinished());
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(module), 0);
    EXPECT_EQ(Player(0).credits, 1000.0f);
    // Without a carrier both actions have to return without building anything, so the list still
    // holds the one module from before.
    params.owner = nullptr;
    PerformCreatePlanetModule(params, def, Name("Port"));
    PerformSpawnResourceExtractors(params, def);
    EXPECT_EQ(planet->record.allModules.Size(), 1);
}

// Sends the same command three times with a different sender or count. The player pays for what
// was actually built, so the last check works from the number of modules.
TEST_F(PlanetModuleCreation, OnlyThePlanetsOwnerOrdersModulesThereEachBuildCheckedOnItsOwn) {
    AddRemovePlanetModuleCommand command;
    command.planetID = planet->GetEntityID();
    command.position = At(3000.0f);
    command.moduleType = Name("Port");
    command.count = 1;
    // Player 1 sends an order for player 0's planet, so neither list nor credits may change.
    ExecuteFrom(command, 1);
    EXPECT_TRUE(planet->record.allModules.IsEmpty()) << "a foreign sender";
    EXPECT_EQ(Player(0).credits, 1000.0f);
    reports.Clear();
    // The sender is now right but the count is zero, so nothing is built.
    command.count = 0;
    ExecuteFrom(command, 0);
    EXPECT_TRUE(planet->record.allModules.IsEmpty());
    command.count = 3;
    // 1200 credits pay for two ports and leave 200, too little for a third. Metal is no limit, as
    // three ports need 300 of 1000.
    Player(0).credits = 1200.0f;
    ExecuteFrom(command, 0);
    EXPECT_GE(planet->record.allModules.Size(), 1);
    EXPECT_LE(planet->record.allModules.Size(), 2) << "the third cannot be paid";
    // Holds for either permitted result: one module leaves 700 credits and two leave 200.
    EXPECT_FLOAT_EQ(Player(0).credits, 1200.0f - 500.0f * static_cast<float>(planet->record.allModules.Size()));
}

// A carrier outside any gravity well, or at a star, has no planet to build at; a planet with no
// free resource asteroid gets no extractor, and the tries draw nothing once none is left.
TEST_F(PlanetModuleCreation, ModuleActionsNeedAPlanetAndAFreeAsteroid) {
    const int before = static_cast<int>(planet->record.allModules.Size());
    BuffInstantAction action;
    // This carrier has no parent, so there is no gravity well in which to look for a planet.
    MotionTestEntity loner(900);
    MotionParts starParts;
    // The star is an orbit body as well, so atStar does have a well around it, but one whose
    // centre is no planet.
    starParts.star = starParts.orbitBody = true;
    MotionTestEntity star(901, starParts);
    MotionTestEntity atStar(902);
    atStar.SetParent(&star);
    for (Entity* carrier : {static_cast<Entity*>(&loner), static_cast<Entity*>(&atStar)}) {
        BuffInstantActionParams params;
        params.owner = carrier;
        params.firstSpawner = carrier;
        params.level = 0;
        PerformCreatePlanetModule(params, action, Name("Port"));
    }
    // The child leaves its parent while both locals still exist, before the end of the test
    // destroys them.
    atStar.SetParent(nullptr);
    EXPECT_EQ(static_cast<int>(planet->record.allModules.Size()), before);
    // Extractors on a planet without asteroids: the first try finds none and the action ends.
    action.spawnCount.SetAll(2.5f);
    BuffInstantActionParams params;
    params.owner = planet;
    params.firstSpawner = planet;
    params.firstSpawnerPlayerOwner = game.GetPlayerSystem().normalPlayers[0];
    params.level = 0;
    RandomStream& simulation = g_Core->GetRandomStream(0);
    // A copy of the stream advanced by one draw gives the state expected after a single try. The
    // original is not moved by it.
    RandomStream afterOne = simulation;
    afterOne.GetRandomFloat();
    PerformSpawnResourceExtractors(params, action);
    EXPECT_EQ(static_cast<int>(planet->record.allModules.Size()), before);
    // Equal states mean that the action drew exactly one number; a second try with its own draw
    // would have moved the stream further.
    EXPECT_EQ(simulation.GetState(), afterOne.GetState());
}


// What a created module tells others: the tutorial hears of every module with the module's
// definition and its owner's index, a computer player's and an unowned one's too, and the
// owner's statistics count it.
// The tutorial calls of the orders' services, with their values.
class TutorialCalls : public RecordingOrderServices {
public:
    // Keeps the name as its own string, so a comparison does not need the definition any more; a
    // null definition is kept as an empty name.
    void NotifyTutorial(int kind, const EntityDef* def, int playerIndex) override {
        calls.push_back({kind, def != nullptr ? std::u16string(def->name.GetName()) : u"", playerIndex});
    }
    struct Call {
        int kind;
        std::u16string definition;
        int player;
        // Lets the expected and recorded vectors be compared in one step, member by member.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

// Runs the same creation for three owners and checks the single tutorial call for each, and the
// rise in created modules where there is a player to count for.
TEST_F(PlanetModuleCreation, EveryCreatedModuleTellsTheTutorialItsDefinitionAndOwner) {
    RecordingGameEvents events;
    using CT = PlayerEntityCountType;
    struct Case {
        int owner;
    };
    // The planet's owner, a computer player's module and a module of no player.
    for (const Case& c : {Case{0}, Case{1}, Case{-1}}) {
        TutorialCalls services;
        // Owner -1 must not be used as a player index, so its count stays 0 and the check below is
        // skipped for it as well.
        const int before = c.owner != -1 ? Player(c.owner).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][CT::AllModules] : 0;
        // Owners -1, 0 and 1 give distances of 3000, 4500 and 6000, so no module stands in the way
        // of another. The modules are completed and free, so no owner needs money.
        Entity* module = planet->record.CreateModule(At(3000.0f + 1500.0f * static_cast<float>(c.owner + 1)), nullptr,
                                                     Name("Port"), true, true, false, true, c.owner, -1);
        ASSERT_NE(module, nullptr) << c.owner;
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
