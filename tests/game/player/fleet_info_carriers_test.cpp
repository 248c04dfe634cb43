// Carriers, squads and mines in a strength summary, on the sample game's races: a carrier
// counts its squads' fighters, a squad weighs a third of the carrier its player would build
// (shared by that carrier's squads) under its squad category, a mine a fifth of the anti-mine
// frigate the player would build, or 1 when its race has none. None of this raises an
// assertion.
#include <gtest/gtest.h>

#include "engine/time/time_system.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/galaxy/galaxy.h"
#include "game/player/fleet_info.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 3;

float Sum(const FixedArray<float, ArmorType::Count>& table) {
    float sum = 0.0f;
    for (float value : table) sum += value;
    return sum;
}

// The game's economy options outlive the game (the speed scalars of the sample's options):
// put back as they were for the tests after these.
struct KeptEconomyOptions {
    KeptEconomyOptions() {
        if (g_Game != nullptr && g_Game->GetPlayerSystem() != nullptr) options = g_Game->GetPlayerSystem()->economyOptions;
    }
    ~KeptEconomyOptions() {
        if (g_Game != nullptr && g_Game->GetPlayerSystem() != nullptr) g_Game->GetPlayerSystem()->economyOptions = options;
    }
    PlayerEconomyOptions options;
};

class FleetInfoCarriersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fight.Start(kSeed));
        for (int i = 0; i < kSampleComputerPlayers; ++i) {
            if (Entity* player = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(i)) {
                player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = false;
            }
        }
        fight.headless->RunGlobalGameTicks(10);
        galaxy = &g_Game->GetGalaxy();
        player = galaxy->GetPlayerSystem()->GetPlayer(0);
        ASSERT_NE(player, nullptr);
        for (Entity* candidate : galaxy->GetEntityListOfType(EntityType::Planet)) {
            if (IPlayerOwned::GetEntityPlayerOwnerIndex(candidate) < 0) {
                planet = candidate;
                break;
            }
        }
        ASSERT_NE(planet, nullptr);
    }

    Entity* NewShip(const Char* name) {
        Entity* ship = IShipBuilder::CreateShip(EntityDefName(name), 0, -1, false, galaxy, 0);
        if (ship != nullptr && ship->GetIChildPtr() != nullptr) planet->GetIParentPtr()->AddChild(ship);
        galaxy->ProcessCreatedEntities();
        return ship;
    }

    KeptEconomyOptions keptOptions;
    SampleFight fight;
    Galaxy* galaxy = nullptr;
    Entity* player = nullptr;
    Entity* planet = nullptr;
};

// The Vell carrier frigate holds 6 slots and one squad: a squad of its player weighs
// 6 / 1 / 3 = 2 under its own category, fighters and bombers apart; its fighters add their
// damage and hit points to their carrier's, whether they are in the hangar or out, and are
// not counted a second time where they are listed on their own.
TEST_F(FleetInfoCarriersTest, ACarrierCountsItsFightersAndASquadWeighsAThirdOfTheRepresentativeCarrier) {
    ReportRecorder reports;
    const Entity* representative = BuildAI::GetRepresentativeFrigate(*player->GetIPlayerPtr(), FrigateRoleType::Carrier);
    ASSERT_NE(representative, nullptr);
    EXPECT_EQ(representative->GetIFrigatePtr()->frigateDefinition->slotCount, 6.0f);

    Entity* fighterCarrier = NewShip(u"FrigateVellCarrier");
    Entity* bomberCarrier = NewShip(u"FrigateVellCarrier");
    ASSERT_NE(fighterCarrier, nullptr);
    ASSERT_NE(bomberCarrier, nullptr);
    Entity* fighters = GiveFullSquad(fighterCarrier, 0);
    Entity* bombers = GiveFullSquad(bomberCarrier, 1);
    ASSERT_NE(fighters, nullptr);
    ASSERT_NE(bombers, nullptr);
    galaxy->ProcessCreatedEntities();
    const ISquad& squad = *fighters->GetISquadPtr();
    ASSERT_EQ(squad.fighters.size(), 4u);

    struct Case {
        const char* what;
        Entity* squad;
        int category;
        int otherCategory;
    };
    const Case cases[] = {
        {"fighter squad", fighters, FleetTargetType::FighterSquad, FleetTargetType::BomberSquad},
        {"bomber squad", bombers, FleetTargetType::BomberSquad, FleetTargetType::FighterSquad},
    };
    for (const Case& c : cases) {
        FleetInfo info;
        info.AddEntity(c.squad, 0, false, player, false);
        EXPECT_FLOAT_EQ(info.targetTypeWeights[c.category], 2.0f) << c.what;
        EXPECT_EQ(info.targetTypeWeights[c.otherCategory], 0.0f) << c.what;
        EXPECT_FLOAT_EQ(FleetInfo::GetEntityWeight(c.squad, player), 2.0f) << c.what;
    }

    // The carrier alone, then with its fighters: the fighters' hit points and damage by hand.
    float fighterHitPoints = 0.0f;
    float fighterDps = 0.0f;
    int fighterAttack = -1;
    for (Entity* fighter : squad.fighters) {
        fighterHitPoints += fighter->GetIDamagePtr()->GetEffectiveHitPoints();
        if (const IWeaponOwner* weapons = fighter->GetIWeaponOwnerPtr()) fighterDps += weapons->GetTotalDPS();
        fighterAttack = fighter->GetIAttackerPtr()->GetAttackType();
    }
    ASSERT_GT(fighterHitPoints, 0.0f);
    const float carrierHitPoints = fighterCarrier->GetIDamagePtr()->GetEffectiveHitPoints();
    for (const bool launched : {false, true}) {
        for (Entity* fighter : squad.fighters) fighter->GetIFighterPtr()->isDocked = !launched;
        FleetInfo info;
        info.AddEntity(fighterCarrier, 0, false, player, false);
        EXPECT_FLOAT_EQ(Sum(info.combatHitPoints), carrierHitPoints + fighterHitPoints) << launched;
        EXPECT_EQ(info.frigateRoleWeights[FrigateRoleType::Carrier], 6.0f) << launched;
        EXPECT_EQ(info.unitCount, 1) << launched;
        if (fighterAttack >= 0 && fighterDps > 0.0f) {
            EXPECT_GE(info.dps[fighterAttack], fighterDps) << launched;
        }
        // Listed on their own beside their carrier, they add nothing more.
        for (Entity* fighter : squad.fighters) info.AddEntity(fighter, 0, false, player, false);
        EXPECT_FLOAT_EQ(Sum(info.combatHitPoints), carrierHitPoints + fighterHitPoints) << launched;
    }
    // A dead fighter of the squad counts for nothing.
    Entity* first = *squad.fighters.begin();
    first->GetIDamagePtr()->IsDead = true;
    FleetInfo info;
    info.AddEntity(fighterCarrier, 0, false, player, false);
    EXPECT_FLOAT_EQ(Sum(info.combatHitPoints), carrierHitPoints + fighterHitPoints - first->GetIDamagePtr()->GetEffectiveHitPoints());
    first->GetIDamagePtr()->IsDead = false;
    EXPECT_TRUE(reports.Asserts().empty());
}

// Neither sample race has an anti-mine frigate: a mine weighs 1, and a summary without a
// player weighs a squad 1 with the report "player != 0".
TEST_F(FleetInfoCarriersTest, AMineWithoutARepresentativeAntiMineFrigateWeighsOne) {
    ReportRecorder reports;
    EXPECT_EQ(BuildAI::GetRepresentativeFrigate(*player->GetIPlayerPtr(), FrigateRoleType::AntiMine), nullptr);
    EXPECT_EQ(BuildAI::GetRepresentativeFrigate(*player->GetIPlayerPtr(), FrigateRoleType::Count), nullptr);
    Entity* mine = galaxy->CreateEntity(EntityDefName(u"SpaceMineVell"));
    ASSERT_NE(mine, nullptr);
    galaxy->ProcessCreatedEntities();
    FleetInfo info;
    info.AddEntity(mine, 0, false, player, false);
    EXPECT_EQ(info.targetTypeWeights[FleetTargetType::Mine], 1.0f);
    EXPECT_TRUE(info.HasMines());
    EXPECT_TRUE(reports.Asserts().empty());

    Entity* carrier = NewShip(u"FrigateVellCarrier");
    Entity* squad = GiveFullSquad(carrier, 0);
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(FleetInfo::GetEntityWeight(squad, nullptr), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"player != 0"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
