// A minor faction's planet changing hands: the faction's ships at the planet go with it to the
// new owner and back to the faction when nobody holds it; ships of another faction stay; the
// planet's health stays through a capture from its own faction and drops to 0 without owner.
#include "game/entity/types/planets/planet.h"

#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Registers one terran planet, one frigate and two normal players for the test. The rule constants
// are a member because their address is handed over, so they must stay alive until TearDown takes
// that address back.
class PlanetMinorFactionOwner : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddPlayerDefinition();
        // The militia ability is blanked, and both bonus counts go to 0 together with the bonus
        // names they count, so count and list still agree and the planet names none of these
        // definitions.
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
        constants.healthOnColonize = 500.0f;
        SetPlanetRuleConstants(&constants);
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem->ClearMock();
    }
    // Puts a new ship of the faction at the planet. The index serves both as the ship's faction
    // and as its owner; the faction is written first, and the test asserts that the owner change
    // leaves it alone.
    Entity* ShipOf(Planet* planet, int faction) {
        Entity* ship = game.Create("ShipA");
        ship->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = faction;
        ship->GetIPlayerOwnedPtr()->SetPlayerOwner(faction, IPlayerOwned::kReasonOrdinary, true);
        planet->AddChild(ship);
        return ship;
    }

    PlanetRuleConstants constants;
};

TEST_F(PlanetMinorFactionOwner, TheFactionsShipsChangeHandsWithItsPlanetAndOthersStay) {
    Planet* planet = static_cast<Planet*>(game.Create("PlanetTerran"));
    ASSERT_NE(planet, nullptr);
    planet->SetUpPlayerOrbitBodyInfo();
    // Faction and owner are both 5, so the later change to player 0 is a capture from the planet's
    // own faction.
    planet->minorFactionPlayerIndex = 5;
    planet->SetPlayerOwner(5, IPlayerOwned::kReasonOrdinary, true);
    Entity* own = ShipOf(planet, 5);
    Entity* other = ShipOf(planet, 6);
    ASSERT_EQ(own->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex, 5) << "a ship keeps its faction through an owner change";
    // 1200 differs from the 500 of healthOnColonize and from 0, so a health that was kept cannot
    // be mistaken for one that was set.
    planet->health = 1200.0f;

    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(GetPlayerOwnerIndex(own), 0) << "the faction's ship goes with its planet";
    EXPECT_EQ(GetPlayerOwnerIndex(other), 6) << "another faction's ship stays";
    EXPECT_EQ(planet->health, 1200.0f) << "taken from its own faction: the health stays";

    EXPECT_EQ(own->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex, 5) << "captured ships stay the faction's";
    // Owner -1 means nobody. The ship of faction 5 goes from owner 0 back to 5, because the
    // capture left its faction index as it was.
    planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(GetPlayerOwnerIndex(own), 5) << "nobody holds the planet: back to the faction";
    EXPECT_EQ(GetPlayerOwnerIndex(other), 6);
    EXPECT_EQ(planet->health, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
