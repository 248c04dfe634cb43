// The strength summaries of a well that the staggered step over the wells rebuilds for every
// detecting player at once are those each player's record rebuilds on its own: a unit is
// measured once for all the players, but a squad and a mine weigh as each player's race
// weighs them. On the sample game's races, with one race's carrier made heavier so that the
// two players weigh a squad apart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/string/string_library.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/sensor_system_updater.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 3;

TEST(SensorFleetSummaries, TheWellsSummariesRebuiltTogetherAreEachPlayersOwnWithItsOwnWeights) {
    ReportRecorder reports;
    SampleFight fight;
    ASSERT_TRUE(fight.Start(kSeed));
    Galaxy& galaxy = g_Game->GetGalaxy();
    PlayerSystem& players = *galaxy.GetPlayerSystem();
    for (int i = 0; i < kSampleComputerPlayers; ++i) {
        if (Entity* player = players.GetPlayer(i)) player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = false;
    }
    fight.headless->RunGlobalGameTicks(10);
    Entity* planet = nullptr;
    for (Entity* candidate : galaxy.GetEntityListOfType(EntityType::Planet)) {
        if (IPlayerOwned::GetEntityPlayerOwnerIndex(candidate) < 0) {
            planet = candidate;
            break;
        }
    }
    ASSERT_NE(planet, nullptr);
    const auto newShip = [&](const Char* name, int player) {
        Entity* ship = IShipBuilder::CreateShip(EntityDefName(name), player, -1, false, &galaxy, 0);
        if (ship != nullptr) planet->GetIParentPtr()->AddChild(ship);
        galaxy.ProcessCreatedEntities();
        if (ship != nullptr) ship->GetIAttackerPtr()->SetAutoAttackRange(0);
        return ship;
    };

    // Players 0 (Vell) and 1 (Korr) each bring a carrier with a full squad and a warship;
    // player 0 lays a mine.
    std::vector<Entity*> units;
    for (int player = 0; player < 2; ++player) {
        const std::u16string word = SampleFight::ShipWordOf(player);
        Entity* carrier = newShip((u"Frigate" + word + u"Carrier").c_str(), player);
        ASSERT_NE(carrier, nullptr) << player;
        Entity* squad = GiveFullSquad(carrier, 0);
        ASSERT_NE(squad, nullptr) << player;
        // Its fighters out, the squad is in the well.
        for (Entity* fighter : squad->GetISquadPtr()->fighters) fighter->GetIFighterPtr()->isDocked = false;
        ASSERT_NE(newShip((u"Frigate" + word + u"Heavy").c_str(), player), nullptr) << player;
    }
    galaxy.ProcessCreatedEntities();
    Entity* mine = galaxy.CreateEntity(EntityDefName(u"SpaceMineVell"));
    ASSERT_NE(mine, nullptr);
    mine->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, false);
    planet->GetIParentPtr()->AddChild(mine);
    galaxy.ProcessCreatedEntities();
    // The squads take their place in the well with their step.
    fight.headless->RunGlobalGameTicks(60);
    for (Entity* squad : galaxy.GetEntityListOfType(EntityType::Squad)) {
        const IChild* child = squad->GetIChildPtr();
        ASSERT_TRUE(child != nullptr && child->GetParent() == planet);
    }

    // The Korr player's carrier weighs 9 slots for this test: its squads weigh 3, the Vell
    // player's 2.
    Entity* korr = players.GetPlayer(1);
    const Entity* representative = BuildAI::GetRepresentativeFrigate(*korr->GetIPlayerPtr(), FrigateRoleType::Carrier);
    ASSERT_NE(representative, nullptr);
    auto* definition = const_cast<IFrigateDefinition*>(representative->GetIFrigatePtr()->frigateDefinition);
    const float slots = definition->slotCount;
    definition->slotCount = 9.0f;
    Entity* squad = nullptr;
    for (Entity* candidate : galaxy.GetEntityListOfType(EntityType::Squad)) {
        if (IPlayerOwned::GetEntityPlayerOwnerIndex(candidate) == 0) squad = candidate;
    }
    ASSERT_NE(squad, nullptr);
    EXPECT_FLOAT_EQ(FleetInfo::GetEntityWeight(squad, players.GetPlayer(0)), 2.0f);
    EXPECT_FLOAT_EQ(FleetInfo::GetEntityWeight(squad, korr), 3.0f);

    // The sensors see the well; then the staggered step rebuilds its records side by side.
    galaxy.m_SensorSystem.Update();
    GetPlayerOrbitBodyInfoUpdater().Update(planet);
    std::vector<PlayerOrbitBodyInfo*> records;
    for (int player = 0; player < 2; ++player) {
        PlayerOrbitBodyInfo* record = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(players.GetPlayer(player));
        ASSERT_NE(record, nullptr) << player;
        EXPECT_TRUE(record->IsDetected()) << player;
        records.push_back(record);
    }
    const auto summaries = [](PlayerOrbitBodyInfo& record) {
        return std::vector<const FleetInfo*>{&record.lastDetectedFleetInfoOfOwnedEntities,
                                             &record.lastDetectedFleetInfoOfAlliedEntities,
                                             &record.lastDetectedFleetInfoOfEnemyEntities};
    };
    std::vector<uint32_t> together;
    std::vector<float> enemyWeights;
    for (PlayerOrbitBodyInfo* record : records) {
        for (const FleetInfo* info : summaries(*record)) together.push_back(info->ComputeCheckSum());
        enemyWeights.push_back(record->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::FighterSquad]);
    }
    // The Korr player sees the Vell squad weigh 3, the Vell player the Korr squad 2.
    EXPECT_FLOAT_EQ(enemyWeights[0], 2.0f);
    EXPECT_FLOAT_EQ(enemyWeights[1], 3.0f);
    size_t at = 0;
    for (size_t r = 0; r < records.size(); ++r) {
        for (int summary = 0; summary < PlayerOrbitBodyInfo::kFleetSummaryCount; ++summary) {
            records[r]->RebuildFleetSummary(summary);
            EXPECT_EQ(summaries(*records[r])[static_cast<size_t>(summary)]->ComputeCheckSum(), together[at])
                << "player " << r << ", summary " << summary;
            ++at;
        }
    }
    definition->slotCount = slots;
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
}  // namespace Zorv::Testing
