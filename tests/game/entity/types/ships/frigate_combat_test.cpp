// Frigates of two enemy players in one planet's gravity well of a started galaxy, one ordered
// to attack the other: the order reaches the attacker's part, its weapons fire from the banks
// that face the target and may take it, and the shots wear the target down until it dies and
// leaves every attacker's targets.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/entity_enums.h"
#include "game/core/damage_data.h"
#include "game/core/gameplay_constants.h"
#include "game/core/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class FrigateCombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        Testing::AddWarshipFrigateDefinition(game, "FrigateA");
        game.LoadRegistry();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        SetGameplayConstants(&constants);
        Testing::MakeEveryAttackHit(damage);
        // Each armour point takes 5 % more of a hit to the hull.
        damage.HullPointPercentageIncreasePerArmorPoint = 0.05f;
        SetDamageData(&damage);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.CreateNormalPlayers(2, 0);
        game.SetGameTick(0);
        planet = game.Create("PlanetA");
    }
    void TearDown() override {
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        meshes.ReleaseAllMeshes();
        g_MeshSystem = previousMeshes;
        SetDamageData(nullptr);
        SetGameplayConstants(nullptr);
        SetMiscEntityDefNames(nullptr);
    }

    Frigate* MakeFrigate(int player, const Vector3& position) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = player;
        frigate->InitializeNewShip(0);
        frigate->SetParent(planet);
        frigate->basis.Pos.SetSectorPosition(position);
        return frigate;
    }

    void RunTicks(int ticks) {
        Galaxy& galaxy = game.GetGalaxy();
        galaxy.SetIsStartedUp(true);
        for (int t = 0; t < ticks; ++t) {
            galaxy.ProcessCreatedEntities();
            galaxy.ProcessReleasedEntities();
            galaxy.Update(false);
            g_TimeSystem->AdvanceGameTick();
        }
    }

    Testing::HeadlessGame game;
    Testing::ReportRecorder quiet;
    MiscEntityDefNames names;
    GameplayConstants constants;
    DamageData damage;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    Entity* planet = nullptr;
};

// The attacker sits 1,800 units behind its target, within its front bank's range and cone.
TEST_F(FrigateCombatTest, AnAttackOrderReachesTheAttackerWhoseFrontBankWearsTheTargetDown) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    // Nothing is attacked before the sensors have seen it.
    EXPECT_EQ(CanAttackTarget(target, attacker), AttackTargetStatus::NotDetected);
    RunTicks(60);
    EXPECT_EQ(CanAttackTarget(target, attacker), AttackTargetStatus::Allowed);
    attacker->GetIOrderPtr()->OrderAttack(target);
    ASSERT_NE(attacker->GetIAttackerPtr(), nullptr);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), target);
    // The user target fills the front bank at once (the side banks take no targets).
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetBankTargets()[WeaponBank::FRONT].Size(), 1);

    const IDamage* hit = target->GetIDamagePtr();
    ASSERT_NE(hit, nullptr);
    RunTicks(400);
    EXPECT_LT(hit->GetShieldPoints(), hit->GetMaxShieldPoints());
    const int targetID = target->GetEntityID();
    RunTicks(2000);
    // Worn down, dead and released; the attacker forgets it.
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).Size(), 1);
    EXPECT_EQ(game.GetGalaxy().FindEntityById(targetID), nullptr);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), nullptr);
}

// A target beside the attacker lies in its side cones, which take no targets: no shot.
TEST_F(FrigateCombatTest, ATargetInNoTargetingBankIsNotFiredAt) {
    Frigate* attacker = MakeFrigate(0, Vector3(-900.0f, 0.0f, 0.0f));
    Frigate* target = MakeFrigate(1, Vector3(900.0f, 0.0f, 0.0f));
    RunTicks(60);
    attacker->GetIOrderPtr()->OrderAttack(target);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), target);
    RunTicks(400);
    EXPECT_EQ(target->GetIDamagePtr()->GetShieldPoints(), target->GetIDamagePtr()->GetMaxShieldPoints());
}

}  // namespace
}  // namespace Zorv
