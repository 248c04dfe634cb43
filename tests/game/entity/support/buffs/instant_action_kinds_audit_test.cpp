// Every kind of instant action is carried out by the performer: each kind, performed on a
// minimal owner and target in the headless game, does its work or nothing, and never reaches
// the report that its kind has no handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::ReportRecorder;
using Testing::TargetTestEntity;

class InstantActionKindsAudit : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        owner = Make(1, 0);
        target = Make(2, 1);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, int ownerIndex) {
        auto e = std::make_unique<TargetTestEntity>(id, TargetTestEntity::WithOwner());
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(ownerIndex);
        e->ISpatial::basis.Rot.SetIdentity();
        return e;
    }

    std::unique_ptr<TargetTestEntity> owner, target;
};

TEST_F(InstantActionKindsAudit, EveryKindHasAHandler) {
    std::vector<int> missing;
    for (int kind = 0; kind < K::Count; ++kind) {
        // Weapon-fired buffs are put on by the weapon's trigger, never by the performer.
        if (kind == K::ApplyBuffToSelfOnWeaponFired) continue;
        BuffInstantAction action;
        action.buffInstantActionType = static_cast<K::Enum>(kind);
        BuffInstantActionRunState state;
        BuffInstantActionParams params;
        params.owner = owner.get();
        params.firstSpawner = owner.get();
        params.lastSpawner = owner.get();
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().normalPlayers[0];
        params.target = target.get();
        params.level = 0;
        // Missing parts are reported by the kinds that need them; only a missing handler counts.
        ReportRecorder reports;
        action.Perform(state, params);
        if (reports.CountAsserts(u"instant action kind is not built") > 0) missing.push_back(kind);
    }
    std::string names;
    for (int kind : missing) {
        // The stored names are plain ASCII.
        for (const Char* c = K::ToString(kind); c != nullptr && *c != 0; ++c) names += static_cast<char>(*c);
        names += ' ';
    }
    EXPECT_TRUE(missing.empty()) << names;
}

TEST(InstantActionKinds, OfTheCreatingKindsOnlyIllusionsAndCannonShellsEndWithTheEffect) {
    // They show it even when nothing was created; the other creating kinds never do.
    for (int kind : {K::CreateIllusionFighters, K::CreateCannonShell}) EXPECT_TRUE(HasClosingEffect(kind)) << kind;
    for (int kind : {K::ConvertSquadMembersToMines, K::CreateClonedFrigate, K::CreateFrigate, K::CreateFrigateAtTarget,
                     K::CreateFrigateAtArbitraryTarget, K::CreatePlanetModule, K::CreateSpaceMine, K::CreateSquad,
                     K::CreateStarBase, K::SpawnShipsAtPlanet, K::SpawnShipsAtPlanetWithTarget,
                     K::SpawnShipsAtPlanetWithRandomTarget, K::SpawnShipsAtTitan, K::SpawnResourceExtractors}) {
        EXPECT_FALSE(HasClosingEffect(kind)) << kind;
    }
}

}  // namespace
}  // namespace Zorv
