// A planet's module record: the saved form with its page keys, the per-player module count
// without NPC players, the choice of an idle constructor, the spawn timer and the change of
// owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_modules.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Stands in for a planet module whose build state hangs on one flag. It carries the five parts the
// tests below need, and its overrides answer straight from the flag, so a test switches between a
// built and an unfinished module without running any construction.
class ModuleTestEntity : public Entity,
                         public IPlayerOwned,
                         public IMinorFactionOwned,
                         public IPlanetModule,
                         public ISpatial,
                         public IBuildOverTime {
public:
    // The id matters to the record test: modules are written as ids, and the reader looks them up
    // again under the same number.
    explicit ModuleTestEntity(int id) : IPlayerOwned(this), IMinorFactionOwned(this) { SetEntityID(id); }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    bool IsConstructionFinished() const override { return finished; }
    float GetConstructionPerc() const override { return finished ? 1.0f : 0.5f; }
    bool CanProgressConstruction() const override { return !finished; }
    // Modules count as built unless a test clears this, so a constructor order or a scuttle has to
    // be asked for by setting it to false.
    bool finished = true;
};

// Replaces the module services for the length of one test. Building it installs it and destroying
// it installs null again. Requests to scuttle, kill or spawn are noted in the vectors and
// otherwise have no effect, which lets tests use entities that live on the stack.
class RecordingModuleServices : public PlanetModuleServices {
public:
    RecordingModuleServices() { Install(this); }
    ~RecordingModuleServices() override { Install(nullptr); }
    // A copy would not install itself, yet its destructor would still install null and take the
    // original out of service.
    RecordingModuleServices(const RecordingModuleServices&) = delete;
    RecordingModuleServices& operator=(const RecordingModuleServices&) = delete;
    bool AdoptModuleConstructor(Entity*, Entity*) override { return true; }
    bool CanConstructionProgress(const Entity*) const override { return true; }
    void AdvanceConstruction(Entity*, float) override {}
    int GetFunctionalState(const Entity*) const override { return 0; }
    bool IsScuttling(const Entity*) const override { return false; }
    void ToggleScuttle(Entity* module) override { scuttled.push_back(module); }
    // Just the address is kept. The entity stays alive and remains in whatever lists hold it.
    void Kill(Entity* entity) override { killed.push_back(entity); }
    bool IsConstructingModule(const Entity*) const override { return false; }
    // Five seconds for any owner; the spawn timer test picks its ticks on either side of this
    // value.
    float GetConstructorRespawnTime(const Entity*, int) const override { return 5.0f; }
    // Notes the owner but adds no constructor to the planet, so after a spawn the planet is still
    // short of one.
    void SpawnModuleConstructor(Entity*, int owner, int) override { spawns.push_back(owner); }
    std::vector<Entity*> scuttled, killed;
    std::vector<int> spawns;
};

class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// Members are built in the order they are declared: the definition before the planet that takes
// its pointer, and the planet before the module record that takes the planet and its upgrade part.
// Destruction runs the other way round, so none of these pointers outlives its target.
class PlanetModulesTest : public HeadlessGameTest {
protected:
    // Registers players 0 and 1 and gives the planet to player 0. Modules keep their default owner
    // until a test sets one.
    void SetUp() override {
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            owners[i].SetIndex(i);
            owners[i].SetGalaxy(&game.GetGalaxy());
            players.allPlayers.Add(&owners[i]);
        }
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        // Allows one constructor at the first stage of the civilian path. This is what makes a
        // constructor "missing" in the spawn timer test, where none is ever added.
        def->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleConstructorCount = 1;
    }
    // Runs before the members are destroyed. All three modules are removed, including those a test
    // never added or has already removed, so RemoveModule has to accept a module that is not in
    // the lists. The player list must let go of the owners too, since they die with the fixture.
    void TearDown() override {
        for (ModuleTestEntity* m : {&a, &b, &npc}) modules.RemoveModule(m, true);
        modules.moduleConstructors.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
    }
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(3);
    PlayerEntity owners[2];
    PlanetTestEntity planet{def.get()};
    PlanetModules modules{&planet, &planet.upgrade};
    ModuleTestEntity a{70}, b{71}, npc{72};
    RecordingModuleServices services;
};

// Writes a record with one empty and one filled page, checks the text, then passes it through two
// further records to show that reading and writing again changes nothing.
TEST_F(PlanetModulesTest, TheRecordWritesThePagesInOrderAndRoundTrips) {
    a.playerOwnerIndex = 0;
    modules.AddModule(&a);
    modules.AddModule(&b);
    modules.AddModuleOwnedByPlanet(&a);
    // Put directly on page 1 so that page 0 stays empty: the text must then hold "-0 0" for the
    // empty page and "-1 1" followed by id 71.
    modules.modulesOwnedByPlanetOnPage[1].PushBack(&b);
    const std::string text = game.RecordText([&](Archive& x) { modules.WriteContents(x); });
    const size_t page0 = text.find("modulesOwnedByPlanetOnPage-0 0\n");
    const size_t page1 = text.find("modulesOwnedByPlanetOnPage-1 1\nid 71\n");
    // Both positions need this check before they are compared, because a missing page 1 would give
    // npos, the largest value, and the order test would still pass.
    ASSERT_NE(page0, std::string::npos) << text;
    ASSERT_NE(page1, std::string::npos) << text;
    EXPECT_LT(page0, page1);
    // Needs no separate check for npos: if the module list were missing, npos could not be less
    // than page0 and the test would fail.
    EXPECT_LT(text.find("allModules 2\nid 70\nid 71\n"), page0);
    PlanetModules second{&planet, &planet.upgrade}, third{&planet, &planet.upgrade};
    // Makes a read callback for the given record. Modules a and b are registered under their ids
    // before the contents are read, so that ids 70 and 71 lead back to these two objects.
    const auto reader = [&](PlanetModules& into) {
        return [&](Archive& x) {
            for (ModuleTestEntity* m : {&a, &b}) EntityArchive::RegisterEntity(m, m->GetEntityID());
            into.ReadContents(x);
        };
    };
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& x) { modules.WriteContents(x); }, reader(second),
                                      [&](Archive& x) { second.WriteContents(x); }, reader(third),
                                      [&](Archive& x) { third.WriteContents(x); }));
    // Module a belongs to player 0 and is counted once, even after two passes; a count that was
    // added up again on each read would show here.
    EXPECT_EQ(third.playerModuleCount[0], 1);
    // The two local records hold pointers to the fixture's modules and are emptied by hand, since
    // TearDown knows nothing of them.
    for (PlanetModules* m : {&second, &third}) {
        m->allModules.Clear();
        m->modulesOwnedByPlanet.Clear();
        for (auto& page : m->modulesOwnedByPlanetOnPage) page.Clear();
    }
}

// Index 3 is counted and index 12 is not.
TEST_F(PlanetModulesTest, NPCPlayersAreNotCounted) {
    a.playerOwnerIndex = 3;
    npc.playerOwnerIndex = 12;
    modules.AddModule(&a);
    modules.AddModule(&npc);
    EXPECT_EQ(modules.playerModuleCount[3], 1);
    // Summing the whole array catches a count for player 12 that landed in any slot: the total
    // would then be 2 rather than 1.
    int total = 0;
    for (int v : modules.playerModuleCount) total += v;
    EXPECT_EQ(total, 1);
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(12), 0.0f);
    EXPECT_EQ(a.m_pPlanet, &planet);
    modules.RemoveModule(&a, true);
    EXPECT_EQ(a.m_pPlanet, nullptr);
    EXPECT_EQ(modules.playerModuleCount[3], 0);
}

// Taken off the planet, a module also lets go of the asteroid it stood on; removed only from
// the planet's own lists it keeps both links.
TEST_F(PlanetModulesTest, AModuleTakenOffThePlanetLetsGoOfItsResourceAsteroid) {
    ModuleTestEntity asteroid{73};  // stands for the asteroid: only its address counts
    modules.AddModule(&a);
    modules.AddModule(&b);
    a.resourceAsteroid = &asteroid;
    b.resourceAsteroid = &asteroid;
    modules.RemoveModule(&a, false);
    EXPECT_EQ(a.m_pPlanet, &planet);
    EXPECT_EQ(a.resourceAsteroid, &asteroid);
    modules.RemoveModule(&b, true);
    EXPECT_EQ(b.m_pPlanet, nullptr);
    EXPECT_EQ(b.resourceAsteroid, nullptr);
    // Module a already left the planet's lists in the first call. Removing it again with true must
    // still clear the links that call kept.
    modules.RemoveModule(&a, true);
    EXPECT_EQ(a.resourceAsteroid, nullptr);
}

// Two constructors stand 100 units away on opposite sides and a third at 500. The tie goes to the
// one added first, so the choice depends on list order and stays the same from run to run.
TEST_F(PlanetModulesTest, TheEarlierOfEquallyNearIdleConstructorsIsOrderedAndATargetedModuleGetsNoSecond) {
    OrderTestEntity first{80}, second{81}, far{82};
    for (OrderTestEntity* c : {&first, &second, &far}) {
        c->SetGalaxy(&game.GetGalaxy());
        c->playerOwnerIndex = 0;
        modules.AddModuleConstructor(c);
    }
    first.basis.Pos.SectorPosition = Vector3{100.0f, 0.0f, 0.0f};
    second.basis.Pos.SectorPosition = Vector3{-100.0f, 0.0f, 0.0f};
    far.basis.Pos.SectorPosition = Vector3{500.0f, 0.0f, 0.0f};
    EXPECT_EQ(modules.FindIdleModuleConstructor(&a), &first);
    a.playerOwnerIndex = 0;
    // An unfinished module can progress, which makes it a target for a constructor during Update.
    a.finished = false;
    modules.AddModule(&a);
    modules.AddModuleOwnedByPlanet(&a);
    {
        ReportRecorder reports;
        modules.Update(0.1f);
    }
    ASSERT_NE(first.GetFirstOrderSegment(), nullptr);
    EXPECT_EQ(first.GetFirstOrderSegment()->m_target, &a);
    EXPECT_EQ(first.GetFirstOrderSegment()->abilityIndex, 0);
    // Two constructors still have no orders here, but the module is already the target of the
    // first one's order, so the search returns null.
    EXPECT_EQ(modules.FindIdleModuleConstructor(&a), nullptr);
    {
        ReportRecorder reports;
        // A second update must leave things as they are; without the check for an existing order,
        // the second constructor would be sent as well.
        modules.Update(0.1f);
    }
    EXPECT_EQ(second.GetSegments().Size(), 0);
    first.ClearOrders(1, false);
}

// The clock comes from the game tick, with 100 ticks to the second, and not from the step passed
// to Update. While the planet has no owner the last spawn time follows the clock: tick 100 gives
// 1.0.
TEST_F(PlanetModulesTest, TheSpawnTimerRunsOnlyWhileAConstructorIsMissing) {
    game.SetGameTick(100);
    planet.playerOwnerIndex = -1;
    modules.Update(0.01f);
    EXPECT_FLOAT_EQ(modules.moduleConstructorLastSpawnTime, 1.0f);
    planet.playerOwnerIndex = 0;
    // Tick 500 is 5.0 seconds, 4 after the stored 1.0 and so short of the 5 second wait. The
    // stored time must not move, or the next step would come too early to spawn.
    game.SetGameTick(500);
    modules.Update(0.01f);
    EXPECT_TRUE(services.spawns.empty());
    // At 7.0 seconds 6 have passed, so one spawn for player 0 is requested and the timer starts
    // again from 7.0.
    game.SetGameTick(700);
    modules.Update(0.01f);
    EXPECT_EQ(services.spawns, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(modules.moduleConstructorLastSpawnTime, 7.0f);
}

// Covers each outcome: a is unfinished and its owner lost the planet, b has the same owner but is
// finished, and npc, here an ordinary module, belongs to the new owner.
TEST_F(PlanetModulesTest, AnOwnerChangeScuttlesThePreviousOwnersUnfinishedModules) {
    a.playerOwnerIndex = 0;
    a.finished = false;
    b.playerOwnerIndex = 0;
    npc.playerOwnerIndex = 1;
    for (ModuleTestEntity* m : {&a, &b, &npc}) modules.AddModule(m);
    OrderTestEntity constructor{90};
    modules.AddModuleConstructor(&constructor);
    // The planet already has its new owner when the call is made; the argument names the previous
    // one.
    planet.playerOwnerIndex = 1;
    modules.OnPlanetOwnerChanged(0);
    EXPECT_EQ(services.scuttled, (std::vector<Entity*>{&a}));
    EXPECT_EQ(services.killed, (std::vector<Entity*>{&constructor}));
    // The planet's own list ends up with the new owner's module alone. Module b is neither
    // scuttled nor listed, as it still belongs to player 0.
    ASSERT_EQ(modules.modulesOwnedByPlanet.Size(), 1);
    EXPECT_EQ(*modules.modulesOwnedByPlanet.Begin(), &npc);
}

}  // namespace
}  // namespace Zorv::Testing
