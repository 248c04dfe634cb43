// The planet upgrade command: a queued stage predicted with its price until it executes, the
// cancel of the last queued stage, and only the planet's owner may change its paths.
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/entity/entity_pool.h"
#include "support/planet_test_entity.h"

namespace Zorv::Testing {
namespace {

using Ctx = UISimulationContext;
using PT = PlanetUpgradePathType;

// Three stages per path: stage s costs s x 100 credits.
const PlanetUpgradeDef& UpgradeDef() {
    static const std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(3);
    return *def;
}

class CommandTestPlanet : public PlanetTestEntity {
public:
    explicit CommandTestPlanet(const EntityDef* def) : PlanetTestEntity(&UpgradeDef(), def) {}
};

class CommandTestPlanetClass {
public:
    CommandTestPlanetClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Planet);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<CommandTestPlanet, EntityDef>(EntityType::Planet);
    }
    ~CommandTestPlanetClass() { RegisterEntityClass(EntityType::Planet, saved); }

private:
    EntityClassInfo saved;
};

class PlanetUpgradeCommandTest : public SimulationCommandTestT<CommandTestPlanetClass> {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("PlanetA", "Planet.entity"); }
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        TheGame()->isSimulationStarted = true;
        planet = static_cast<CommandTestPlanet*>(game.Create("PlanetA"));
        ASSERT_NE(planet, nullptr);
        planet->playerOwnerIndex = 0;
        Player(0).credits = 1000.0f;
        reports.Clear();
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        game.ReleaseAll();
        SimulationCommandTestT::TearDown();
    }
    void SendAndArrive(Command& c) {
        c.senderPlayerIndex = 0;
        c.OnSend(&game.GetGalaxy());
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    float Shown() { return Player(0).GetResource(Resource::Credits, 1); }
    CommandTestPlanet* planet = nullptr;
};

TEST_F(PlanetUpgradeCommandTest, AQueuedStageIsPredictedWithItsPriceAndTheCancelRefundsTheLastOne) {
    PlanetUpgradePath& path = planet->upgrade.GetPath(PT::Population);
    ChangePlanetUpgradeQueuedLevelCommand c;
    c.planetID = planet->GetEntityID();
    c.pathType = PT::Population;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    EXPECT_EQ(path.GetQueuedStageCount(Ctx::UI), 1);
    EXPECT_EQ(Shown(), 900.0f);  // the next stage, stage 1, costs 100
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_EQ(path.GetQueuedStageCount(Ctx::Simulation), 1);
    EXPECT_EQ(Shown(), Player(0).credits);

    c.doIncrease = false;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    EXPECT_EQ(path.GetQueuedStageCount(Ctx::UI), 0);
    EXPECT_EQ(Shown(), Player(0).credits + 100.0f);
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_EQ(path.GetQueuedStageCount(Ctx::Simulation), 0);
    EXPECT_EQ(Shown(), Player(0).credits);
}

TEST_F(PlanetUpgradeCommandTest, APathTypeOutsideThePathsOrAForeignSenderChangesNothing) {
    const uint32_t before = GalaxyCheckSum();
    ChangePlanetUpgradeQueuedLevelCommand c;
    c.planetID = planet->GetEntityID();
    c.pathType = 9;
    SendAndArrive(c);
    for (int r = 0; r < Resource::Count; ++r) EXPECT_TRUE(Player(0).GetResourceUIValue(r).queue.IsEmpty());
    c.pathType = PT::Population;
    ExecuteFrom(c, 1);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(planet->upgrade.GetPath(PT::Population).GetQueuedStageCount(Ctx::Simulation), 0);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST_F(PlanetUpgradeCommandTest, APlanetThatVanishesInFlightStillTakesBackThePlayersEntries) {
    ChangePlanetUpgradeQueuedLevelCommand c;
    c.planetID = planet->GetEntityID();
    c.pathType = PT::Population;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    EXPECT_EQ(Shown(), 900.0f);
    game.Release(planet);
    planet = nullptr;
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    for (int r = 0; r < Resource::Count; ++r) EXPECT_TRUE(Player(0).GetResourceUIValue(r).queue.IsEmpty()) << r;
    EXPECT_EQ(Shown(), Player(0).credits);
}

}  // namespace
}  // namespace Zorv::Testing
