// A carrier frigate builds its fighters faster or slower where its owner last saw enemies that
// deal damage in its gravity well: the damage constant s gives 1 + s, or 1 / (1 - s) when it is
// negative; elsewhere, and for every other kind of carrier, the factor is 1.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/frigate.h"
#include "game/player/player_orbit_body_info.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Places ships in one orbit body whose per-player records and damage constant the tests set
// directly. The names and the damage data are members handed by address to global setters, so they
// must stay alive until TearDown takes the pointers back.
class FrigateFighterBuildRate : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
        Testing::MotionParts parts;
        parts.planet = parts.orbitBody = true;
        well = std::make_unique<Testing::MotionTestEntity>(700, parts);
        well->SetGalaxy(&game.GetGalaxy());
        // Sets up the per-player records that Record dereferences without a check, so it has to
        // come before any use of Record.
        well->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        SetDamageData(&damage);
    }
    void TearDown() override {
        // The entities go first, while the well that may be their parent still exists; then the
        // well itself, and only then is the damage data withdrawn.
        game.ReleaseAll();
        well.reset();
        SetDamageData(nullptr);
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }
    // The owner is set before the set-up runs, and the recorder sets aside the reports the set-up
    // raises. The cast relies on FrigateA being a frigate definition.
    Frigate* NewFrigate(int owner) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = owner;
        ReportRecorder quiet;
        frigate->InitializeNewShip(0);
        return frigate;
    }
    PlayerOrbitBodyInfo& Record(int player) {
        return *well->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(game.GetPlayerSystem().GetPlayer(player));
    }

    MiscEntityDefNames names;
    DamageData damage;
    std::unique_ptr<Testing::MotionTestEntity> well;
};

TEST_F(FrigateFighterBuildRate, EnemyDamageSeenInTheWellScalesTheFrigatesFighterBuilding) {
    struct Row {
        const char* name;
        bool inWell;
        float ownersEnemyDps;   // what the owner last saw of enemies there
        float othersEnemyDps;   // what another player saw
        float constant;
        float factor;
    };
    // A constant of 0.5 gives 1 + 0.5 = 1.5; -0.5 gives 1 / (1 + 0.5), about 0.667, so the factor
    // stays above zero however negative the constant is. The last two rows keep 0.5 and still
    // expect 1: what another player saw does not count, nor does the owner's own record once the
    // frigate has no well.
    const Row rows[] = {
        {"quiet well", true, 0.0f, 0.0f, 0.5f, 1.0f},
        {"enemies seen, positive", true, 10.0f, 0.0f, 0.5f, 1.5f},
        {"enemies seen, negative", true, 10.0f, 0.0f, -0.5f, 1.0f / 1.5f},
        {"enemies seen, zero", true, 10.0f, 0.0f, 0.0f, 1.0f},
        {"only another player saw them", true, 0.0f, 10.0f, 0.5f, 1.0f},
        {"outside any well", false, 10.0f, 0.0f, 0.5f, 1.0f},
    };
    Frigate* frigate = NewFrigate(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frigate->SetParent(row.inWell ? well.get() : nullptr);
        // Both records are written for each row, so nothing is left over from the row before.
        Record(0).lastDetectedFleetInfoOfEnemyEntities.dps[0] = row.ownersEnemyDps;
        Record(1).lastDetectedFleetInfoOfEnemyEntities.dps[0] = row.othersEnemyDps;
        damage.enemyDPSInOrbitBodyISquadOwnerBuildRateScalar = row.constant;
        EXPECT_NEAR(frigate->GetFighterBuildRateScalar(), row.factor, 1e-6f);
    }
    frigate->SetParent(nullptr);
}

TEST_F(FrigateFighterBuildRate, CapitalShipsAndTitansBuildAtTheirOwnPaceUnderFire) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    ship->SetParent(well.get());
    titan->SetParent(well.get());
    // The same input gives a frigate 1.5 in the test above. Both ships must stay at 1, so the
    // scaling belongs to the frigate and not to squad owners in general.
    Record(0).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    damage.enemyDPSInOrbitBodyISquadOwnerBuildRateScalar = 0.5f;
    EXPECT_FLOAT_EQ(ship->GetFighterBuildRateScalar(), 1.0f);
    EXPECT_FLOAT_EQ(titan->GetFighterBuildRateScalar(), 1.0f);
    ship->SetParent(nullptr);
    titan->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv
