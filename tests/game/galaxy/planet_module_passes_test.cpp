// The planet-module pass keeps the cargo fleets of working trade ports and refineries flying
// from their planets: a ship when one is due, none under construction or at the maximum; and
// it carries out a module's scuttle once its count-down has run out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/types/planets/planet_module_cargo_ports.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_debug_toggles.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class PlanetModulePassesTest : public testing::Test {
protected:
    void SetUp() override {
        {
            Testing::ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {noExplosion, antiMatter});
        game.AddSampleDefinition("Refinery", "PlanetModuleRefinery.entity",
                                 {noExplosion, antiMatter, {"maxCargoShipCount 3", "maxCargoShipCount 1"}});
        game.AddSampleDefinition("CargoShipTrade", "Frigate.entity");
        game.AddSampleDefinition("CargoShipRefinery", "Frigate.entity");
        game.AddSampleDefinition("WellA", "PlanetModuleTradePort.entity", {noExplosion, antiMatter});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        game.GetGalaxy().SetIsStartedUp(true);
        game.SetGameTick(0);
        reports.emplace();
    }
    void TearDown() override {
        GetInstantBuildTimesToggle().value = false;
        EXPECT_TRUE(reports->IsEmpty());
        // Releasing the sample frigates reports their undefined parts again.
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        game.SetGameTick(0);
        g_MeshSystem->ClearMock();
        reports.reset();
    }
    template <class T>
    T* MakeModule(const std::string& name) {
        auto* module = static_cast<T*>(game.Create(name));
        if (module != nullptr) module->m_pPlanet = well;
        return module;
    }
    // Runs the module pass at a multiple of its period.
    void Pass(int tick) {
        game.SetGameTick(tick);
        game.GetGalaxy().m_planetModuleSystem.Update(tick);
        // The sample frigate's abilities and weapons are not defined in this registry; its
        // creation reports them, which is not what these tests check.
        reports->Clear();
    }

    Testing::HeadlessGame game;
    std::optional<Testing::ReportRecorder> reports;
    Entity* well = nullptr;
};

TEST_F(PlanetModulePassesTest, AWorkingTradePortGetsACargoShipWhenOneIsDue) {
    well = game.Create("WellA");
    auto* port = MakeModule<PlanetModuleOrbit_TradePort>("Port");
    ASSERT_NE(port, nullptr);
    const CargoShipController& controller = port->GetCargoShipController();
    Pass(50);
    EXPECT_EQ(controller.GetCargoShipCount(), 0) << "under construction";
    port->CompleteConstruction(nullptr);
    Pass(100);
    ASSERT_EQ(controller.GetCargoShipCount(), 1);
    EXPECT_EQ((*controller.GetCargoShips().Begin())->GetICargoShipPtr()->dropOffModule, port);
    // Not between the multiples of the period, and not again before the respawn delay.
    Pass(101);
    Pass(150);
    EXPECT_EQ(controller.GetCargoShipCount(), 1);
    // Without a planet a port gets no ship even when one is due at once.
    GetInstantBuildTimesToggle().value = true;
    port->m_pPlanet = nullptr;
    Pass(200);
    EXPECT_EQ(controller.GetCargoShipCount(), 1);
    port->m_pPlanet = well;
    Pass(250);
    EXPECT_EQ(controller.GetCargoShipCount(), 2);
}

TEST_F(PlanetModulePassesTest, ARefineryAtItsMaximumSpawnsNothingEvenWithInstantBuildTimes) {
    well = game.Create("WellA");
    auto* refinery = MakeModule<PlanetModuleOrbit_Refinery>("Refinery");
    ASSERT_NE(refinery, nullptr);
    refinery->CompleteConstruction(nullptr);
    const CargoShipController& controller = refinery->GetCargoShipController();
    Pass(50);
    ASSERT_EQ(controller.GetCargoShipCount(), 1);
    GetInstantBuildTimesToggle().value = true;
    Pass(100);
    Pass(150);
    EXPECT_EQ(controller.GetCargoShipCount(), 1);
}

TEST_F(PlanetModulePassesTest, InstantBuildTimesReplacesALostCargoShipAtOnce) {
    well = game.Create("WellA");
    auto* refinery = MakeModule<PlanetModuleOrbit_Refinery>("Refinery");
    ASSERT_NE(refinery, nullptr);
    refinery->CompleteConstruction(nullptr);
    CargoShipController& controller = refinery->GetCargoShipController();
    Pass(50);
    ASSERT_EQ(controller.GetCargoShipCount(), 1);
    // The only ship is lost; its replacement is due only after the respawn time.
    Entity* lost = *controller.GetCargoShips().Begin();
    const int lostID = lost->GetEntityID();
    controller.RemoveCargoShip(lost);
    game.Release(lost);
    Pass(100);
    EXPECT_EQ(controller.GetCargoShipCount(), 0) << "the respawn time has not passed";
    GetInstantBuildTimesToggle().value = true;
    Pass(150);
    ASSERT_EQ(controller.GetCargoShipCount(), 1) << "replaced at the next pass";
    EXPECT_NE((*controller.GetCargoShips().Begin())->GetEntityID(), lostID);
    EXPECT_EQ((*controller.GetCargoShips().Begin())->GetICargoShipPtr()->dropOffModule, refinery);
}

// A cargo ship that goes (destroyed in a fight and released) leaves its home's fleet by
// itself: the home never counts it, sums it into its checksum or keeps it from being replaced.
TEST_F(PlanetModulePassesTest, AReleasedCargoShipLeavesItsHomesFleet) {
    struct Case {
        const char* module;
        bool refinery;
    };
    for (const Case& c : {Case{"Port", false}, Case{"Refinery", true}}) {
        SCOPED_TRACE(c.module);
        game.SetGameTick(0);
        well = game.Create("WellA");
        Entity* home = c.refinery ? static_cast<Entity*>(MakeModule<PlanetModuleOrbit_Refinery>(c.module))
                                  : static_cast<Entity*>(MakeModule<PlanetModuleOrbit_TradePort>(c.module));
        ASSERT_NE(home, nullptr);
        home->GetIBuildOverTimePtr()->CompleteConstruction(nullptr);
        CargoShipController& controller =
            c.refinery ? home->GetIRefineryPtr()->GetCargoShipController() : home->GetITradePortPtr()->GetCargoShipController();
        Pass(100);
        ASSERT_EQ(controller.GetCargoShipCount(), 1);
        game.ProcessCreated();
        Entity* ship = *controller.GetCargoShips().Begin();
        ASSERT_NE(ship->GetICargoShipPtr(), nullptr);
        EXPECT_EQ(ship->GetICargoShipPtr()->dropOffModule, home);
        const uint32_t alone = GetCargoShipControllerCheckSum(controller) - static_cast<uint32_t>(ship->GetEntityID());
        game.Release(ship);
        reports->Clear();
        EXPECT_EQ(controller.GetCargoShipCount(), 0) << "the home learns that its ship is gone";
        EXPECT_EQ(GetCargoShipControllerCheckSum(controller), alone);
        GetInstantBuildTimesToggle().value = true;
        Pass(200);
        EXPECT_EQ(controller.GetCargoShipCount(), 1) << "and replaces it";
        GetInstantBuildTimesToggle().value = false;
        // Releasing the sample frigates reports their undefined parts again.
        game.ReleaseAll();
        reports->Clear();
    }
}

// A spawned cargo ship's cargo part is the ship's own and reads its definition's cargo
// section: its kind of cargo, its capacity, and the ship it moves on its trips.
TEST_F(PlanetModulePassesTest, ASpawnedCargoShipsCargoPartReadsItsDefinition) {
    well = game.Create("WellA");
    auto* port = MakeModule<PlanetModuleOrbit_TradePort>("Port");
    ASSERT_NE(port, nullptr);
    port->CompleteConstruction(nullptr);
    Pass(100);
    CargoShipController& controller = port->GetCargoShipController();
    ASSERT_EQ(controller.GetCargoShipCount(), 1);
    game.ProcessCreated();
    Entity* ship = *controller.GetCargoShips().Begin();
    ICargoShip* cargo = ship->GetICargoShipPtr();
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(cargo->GetCargoShipDef(), nullptr) << "the part knows its definition's cargo section";
    EXPECT_EQ(cargo->cargoType, CargoType::TradeCredits);
    EXPECT_FLOAT_EQ(cargo->GetCargoCapacity(), 25.0f);
    // Its home as pickup point: the trip's first leg is an order of the ship itself.
    cargo->pickupModule = port;
    cargo->state = ICargoShip::State::FindDropoffModule;
    cargo->Update();
    EXPECT_EQ(cargo->state, ICargoShip::State::Dropoff);
    ASSERT_NE(ship->GetIOrderPtr(), nullptr);
    EXPECT_NE(ship->GetIOrderPtr()->GetCurrentOrderType(), OrderType::NONE) << "the ship flies home";
    // Releasing the sample frigates reports their undefined parts again.
    game.ReleaseAll();
    reports->Clear();
}

// A home's cargo ship is made in the orbit body the pass hands it (the module's planet), not
// in whatever the home itself happens to hang under.
TEST_F(PlanetModulePassesTest, ACargoShipIsMadeInTheOrbitBodyThePassGivesItsHome) {
    struct Case {
        const char* module;
        bool refinery;
    };
    for (const Case& c : {Case{"Port", false}, Case{"Refinery", true}}) {
        SCOPED_TRACE(c.module);
        game.SetGameTick(0);
        Entity* planet = game.Create("PlanetA");
        ASSERT_NE(planet, nullptr);
        ASSERT_NE(planet->GetIOrbitBodyPtr(), nullptr);
        well = planet;
        Entity* home = c.refinery ? static_cast<Entity*>(MakeModule<PlanetModuleOrbit_Refinery>(c.module))
                                  : static_cast<Entity*>(MakeModule<PlanetModuleOrbit_TradePort>(c.module));
        ASSERT_NE(home, nullptr);
        home->GetIBuildOverTimePtr()->CompleteConstruction(nullptr);
        CargoShipController& controller =
            c.refinery ? home->GetIRefineryPtr()->GetCargoShipController() : home->GetITradePortPtr()->GetCargoShipController();
        Pass(100);
        ASSERT_EQ(controller.GetCargoShipCount(), 1);
        Entity* ship = *controller.GetCargoShips().Begin();
        ASSERT_NE(ship->GetIChildPtr(), nullptr);
        EXPECT_EQ(ship->GetIChildPtr()->GetParent(), planet) << "the ship joins the planet's gravity well";
        game.ReleaseAll();
        reports->Clear();
    }
}

TEST_F(PlanetModulePassesTest, AScuttledModuleDiesAtTheFirstPassAfterItsCountDownAndIsReleased) {
    well = game.Create("WellA");
    auto* port = MakeModule<PlanetModuleOrbit_TradePort>("Port");
    ASSERT_NE(port, nullptr);
    // The share of its build time that makes the count-down 0.8 seconds.
    GameplayConstants constants;
    constants.economyData.percOfBuildTimeForScuttleTime = 0.8f / port->GetModuleDef()->buildOverTime.baseBuildTime;
    SetGameplayConstants(&constants);
    port->CompleteConstruction(nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.ProcessCreatedEntities();
    port->ToggleScuttle();
    ASSERT_TRUE(port->IsScuttled());
    const auto runTicks = [&](int from, int to) {
        for (int tick = from; tick <= to; ++tick) {
            game.SetGameTick(tick);
            galaxy.Update(false);
        }
        reports->Clear();
    };
    runTicks(1, 99);
    EXPECT_FALSE(port->IsDead) << "half a second passed at tick 50";
    EXPECT_TRUE(port->IsScuttled());
    runTicks(100, 100);
    EXPECT_TRUE(port->IsDead) << "the count-down ran out between the passes at ticks 50 and 100";
    EXPECT_FALSE(port->IsScuttled());
    runTicks(101, 150);
    EXPECT_TRUE(galaxy.IsEntityReleased(port) || !galaxy.GetEntityListOfType(EntityType::PlanetModuleTradePort).Contains(port))
        << "without an explosion it is released at its first pass as a dead entity";
    SetGameplayConstants(nullptr);
}

}  // namespace
}  // namespace Zorv
