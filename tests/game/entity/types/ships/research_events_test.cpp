// What research makes happen to ships and planets: steady experience below the level cap,
// rebel attacks on the planets of every player the researcher is not friendly to, pirate
// mercenaries at its own planets, and the buffs of a fallen, colonized or scuttled planet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/support/spawn_ships.h"
#include "game/player/player_entities.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "large_ship_fixture.h"
#include "support/motion_test_entity.h"
#include "support/recording_spawns.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RT = ResearchFloatModifierType;
using RB = ResearchBoolModifierType;

// Player 0 is the researcher: the tests write modifiers straight into its current research, call
// Update or one of the planet event methods, and check ship experience, recorded spawns or buff
// containers. Attack timers compare with the global game time, which SetUp puts at 1 second and no
// test moves on. The gameplay constants are global too, so SetUp starts them and cuts them down to
// one small attack setup, and TearDown shuts them down. Planets are plain test entities owned by
// the fixture and entered by hand in their owners' lists.
class ResearchEventsTest : public Testing::LargeShipTest {
protected:
    void SetUp() override {
        LargeShipTest::SetUp();
        PlayerSystem& players = game.GetPlayerSystem();
        // Players 0 to 2 take part as humans, which leaves index 3 for the rebels.
        for (int i = 0; i < 3; ++i) {
            players.GetPlayerSetup().slots[i].status = PlayerSetupSlotStatus::Human;
            Player(i).GetAlliance().SetPlayerCount(3);
        }
        // The constants must be started before the changes below, which edit the started values.
        g_GameplayConstants->StartUp();
        // The timers are due only after the game's first second.
        g_TimeSystem->SetGameTime(100, 1.0);
        // One spawned ship per attack (the constants are one global object).
        g_GameplayConstants->researchData.mutinanceInfo.Clear();
        g_GameplayConstants->researchData.pirateMercenariesInfo.spawnShips.requiredShips.Clear();
        SpawnShipsRequiredEntity required;
        required.type = EntityDefName(u"CapitalShipA");
        required.minCount = 1;
        required.maxCount = 1;
        // Level1() adds the single entry of the list cleared above, so the rebels have exactly one
        // configured level. The mercenaries get the same numbers.
        for (ResearchData::MutinanceInfo* info : {&Level1(), &g_GameplayConstants->researchData.pirateMercenariesInfo}) {
            // Counted from game time 1, the next attack falls between 1 + 30 = 31 and 1 + 60 = 61
            // seconds, the range the tests check.
            info->minTimeBetweenAttacks = 30.0f;
            info->maxTimeBetweenAttacks = 60.0f;
            info->arrivalDelayTime = 5.0f;
            // Equal minimum and maximum leave no random choice in the fleet's size.
            info->spawnShips.minFleetPoints = 100.0f;
            info->spawnShips.maxFleetPoints = 100.0f;
            info->spawnShips.requiredShips.Add(required);
        }
    }
    void TearDown() override {
        // These lists hold plain pointers to planets the fixture owns, so they are emptied before
        // the game is torn down.
        for (int i = 0; i < 3; ++i) Player(i).GetEntities().ownedPlanets.Clear();
        game.GetPlayerSystem().npcPlayers.Clear();
        g_GameplayConstants->ShutDown();
        g_TimeSystem->SetGameTime(0, 0.0);
        LargeShipTest::TearDown();
    }
    // Creates the first level's entry on the first call and returns the same entry afterwards, so
    // repeated calls never add a second level.
    ResearchData::MutinanceInfo& Level1() {
        if (g_GameplayConstants->researchData.mutinanceInfo.Size() == 0) g_GameplayConstants->researchData.mutinanceInfo.Add({});
        return g_GameplayConstants->researchData.mutinanceInfo[0];
    }
    // The owner must be one of the players 0 to 2. The returned reference stays good when more
    // planets are added, because the vector holds pointers and the entities themselves do not
    // move.
    Testing::MotionTestEntity& PlanetOf(int owner, int id) {
        planets.push_back(std::make_unique<Testing::MotionTestEntity>(id, MotionParts()));
        Testing::MotionTestEntity& planet = *planets.back();
        planet.SetGalaxy(&game.GetGalaxy());
        Player(owner).GetEntities().ownedPlanets.PushBack(&planet);
        return planet;
    }
    // Index 3 is the owner number expected for the rebels' spawns. The new player is entered both
    // among the NPC players and among all players.
    Entity* AddRebels() {
        Entity* rebels = game.Create("PlayerRace");
        rebels->GetIPlayerPtr()->SetIndex(3);
        rebels->GetIPlayerPtr()->SetNPCType(NPCType::Rebel);
        // Here the rebels hold a low index, so the spawn holds them to a fleet supply.
        rebels->GetIPlayerPtr()->GetEconomy().shipSlots.maxSupplySlots = 1000.0f;
        game.GetPlayerSystem().npcPlayers.PushBack(rebels);
        game.GetPlayerSystem().allPlayers.push_back(rebels);
        return rebels;
    }
    // Each player keeps its own record of the treaty, so it is set on both sides.
    void MakePeace(int a, int b) {
        Player(a).GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = true;
        Player(b).GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = true;
    }

    std::vector<std::unique_ptr<Testing::MotionTestEntity>> planets;
};

TEST_F(ResearchEventsTest, CapitalShipsGainExperienceSteadilyWhileBelowTheCap) {
    CapitalShip* low = NewCapitalShip(0);
    CapitalShip* high = NewCapitalShip(0);
    high->GetICapitalShipPtr()->m_ExperienceLevel = 3;
    high->GetICapitalShipPtr()->ExperiencePoints = 350.0f;
    PlayerEntities& owned = Player(0).GetEntities();
    // The list is filled by hand, so that it holds exactly these two ships in a known order.
    owned.ownedCapitalShips.Clear();
    owned.ownedCapitalShips.PushBack(low);
    owned.ownedCapitalShips.PushBack(high);
    PlayerResearch& research = Player(0).GetResearch();
    research.current.floatModifiers[RT::ExperienceConstantGainRate] = 5.0f;
    // The expected results fit a cap that loses its fraction and a stored level that counts from
    // 0: 4.9 becomes 4, and a stored 3 is already the fourth level, so the high ship gains
    // nothing.
    research.current.floatModifiers[RT::ExperienceConstantGainLevelCap] = 4.9f;
    research.Update(1.0f);
    // A rate of 5 per second over an update of 1 second gives 5 points.
    EXPECT_FLOAT_EQ(low->GetICapitalShipPtr()->ExperiencePoints, 5.0f);
    EXPECT_FLOAT_EQ(high->GetICapitalShipPtr()->ExperiencePoints, 350.0f);
    // A cap of 1 stops every gain; no rate, no gain.
    research.current.floatModifiers[RT::ExperienceConstantGainLevelCap] = 1.0f;
    research.Update(1.0f);
    EXPECT_FLOAT_EQ(low->GetICapitalShipPtr()->ExperiencePoints, 5.0f);
    // With this cap the low ship could gain again, so the zero rate alone must stop it.
    research.current.floatModifiers[RT::ExperienceConstantGainLevelCap] = 4.0f;
    research.current.floatModifiers[RT::ExperienceConstantGainRate] = 0.0f;
    research.Update(1.0f);
    EXPECT_FLOAT_EQ(low->GetICapitalShipPtr()->ExperiencePoints, 5.0f);
    owned.ownedCapitalShips.Clear();
}

TEST_F(ResearchEventsTest, RebelsAttackOnePlanetOfEachUnfriendlyPlayerPerAttack) {
    RecordingSpawns spawns;
    Entity* rebels = AddRebels();
    Testing::MotionTestEntity& own = PlanetOf(0, 700);
    Testing::MotionTestEntity& enemy = PlanetOf(1, 701);
    Testing::MotionTestEntity& ally = PlanetOf(2, 702);
    MakePeace(0, 2);
    PlayerResearch& research = Player(0).GetResearch();
    // A level of 1.5 uses the first entry, the only one configured.
    research.current.floatModifiers[RT::MutinanceLevel] = 1.5f;
    research.Update(1.0f);
    EXPECT_EQ(spawns.owners, std::vector<int>{3});
    // Player 0's planet is spared because it is the researcher's own, and player 2's because of
    // the treaty, which leaves player 1's.
    EXPECT_EQ(spawns.targets, std::vector<Entity*>{&enemy});
    const float next = research.timeOfNextMutinance;
    EXPECT_GE(next, 31.0f);
    EXPECT_LE(next, 61.0f);
    // Not again before the timer runs out.
    research.Update(1.0f);
    // Game time is still 1 second while the timer stands at 31 or later, so the second update adds
    // no spawn.
    EXPECT_EQ(spawns.targets.size(), 1u);
    (void)own;
    (void)ally;
    (void)rebels;
}

TEST_F(ResearchEventsTest, ALevelBeyondTheConfiguredOnesIsReportedAndSpawnsNothing) {
    RecordingSpawns spawns;
    // Rebels and an unfriendly planet are both present, so only the missing level entry can
    // prevent the attack.
    AddRebels();
    PlanetOf(1, 701);
    Level1();
    PlayerResearch& research = Player(0).GetResearch();
    research.current.floatModifiers[RT::MutinanceLevel] = 3.0f;
    Testing::ReportRecorder reports;
    research.Update(1.0f);
    EXPECT_EQ(reports.CountAsserts(u"mutinanceInfo != NULL"), 1);
    // The lookup past the single entry reports once in the list itself, and the missing entry is
    // then reported once by the research.
    EXPECT_EQ(reports.CountAsserts(u"index < m_Count"), 1);
    EXPECT_TRUE(spawns.owners.empty());
    // The failed attack does not start the timer.
    EXPECT_EQ(research.timeOfNextMutinance, 0.0f);
}

TEST_F(ResearchEventsTest, MercenariesComeToTheResearchersOwnPlanetWhenPiratesAreOff) {
    RecordingSpawns spawns;
    Testing::MotionTestEntity& own = PlanetOf(0, 700);
    PlanetOf(1, 701);
    PlayerResearch& research = Player(0).GetResearch();
    research.current.boolModifiers[RB::SpawnCopyOfPirateRaidsAtRandomPlanet] = true;
    // The mercenaries belong to player 0, so this player needs the fleet supply for them, as the
    // rebels do in their test.
    Player(0).GetEconomy().shipSlots.maxSupplySlots = 1000.0f;
    // Pirates on and no raid running: nothing.
    game.GetGalaxy().GetGalaxySetup().gameOptions.arePiratesActive = true;
    research.Update(1.0f);
    EXPECT_TRUE(spawns.owners.empty());
    // The timer was not started, so the next update can attack at the same game time.
    EXPECT_EQ(research.timeOfNextPirateMercenaries, 0.0f);
    game.GetGalaxy().GetGalaxySetup().gameOptions.arePiratesActive = false;
    research.Update(1.0f);
    // The owner is the researcher itself, not an NPC player, and player 1's planet is left alone.
    EXPECT_EQ(spawns.owners, std::vector<int>{0});
    EXPECT_EQ(spawns.targets, std::vector<Entity*>{&own});
    EXPECT_GE(research.timeOfNextPirateMercenaries, 31.0f);
    game.GetGalaxy().GetGalaxySetup().gameOptions.arePiratesActive = true;
}

TEST_F(ResearchEventsTest, AFallenPlanetBuffsEveryRemainingShipOfItsFormerOwner) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    CapitalShip* foreign = NewCapitalShip(1);
    PlayerEntities& owned = Player(0).GetEntities();
    owned.ownedCapitalShips.Clear();
    owned.ownedTitans.Clear();
    owned.ownedCapitalShips.PushBack(ship);
    owned.ownedTitans.PushBack(titan);
    PlayerResearch& research = Player(0).GetResearch();
    // The buff lists are indexed by the distance from the first buff modifier type, not by the
    // modifier type itself.
    constexpr int list = RB::ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls - PlayerResearch::kFirstBuffBoolModifierType;
    research.current.buffsToApply[list].Add(EntityDefName(u"BuffQuiet"));
    research.OnOwnedPlanetLost();
    // The casts give the three pointers one common type, which the braced list needs.
    for (Entity* entity : {static_cast<Entity*>(ship), static_cast<Entity*>(titan), static_cast<Entity*>(foreign)}) {
        // Added buffs wait until they are committed; without this step the containers would not
        // show them yet.
        entity->GetIBuffContainerPtr()->CommitAddedBuffs();
    }
    EXPECT_EQ(ship->GetIBuffContainerPtr()->GetBuffs().Size(), 1);
    EXPECT_EQ(titan->GetIBuffContainerPtr()->GetBuffs().Size(), 1);
    EXPECT_EQ(foreign->GetIBuffContainerPtr()->GetBuffs().Size(), 0);
    // The fallen planet's buffs run at level 1.
    const IBuff* fell = (*ship->GetIBuffContainerPtr()->GetBuffs().ConstBegin())->GetIBuffPtr();
    ASSERT_NE(fell, nullptr);
    EXPECT_EQ(fell->GetLevel(), 1);
    // The colonized and scuttled lists go to the planet given.
    constexpr int colonized = RB::ApplyBuffToPlanetAfterColonization - PlayerResearch::kFirstBuffBoolModifierType;
    constexpr int scuttled = RB::ApplyBuffToPlanetsAfterScuttle - PlayerResearch::kFirstBuffBoolModifierType;
    research.current.buffsToApply[colonized].Add(EntityDefName(u"BuffQuiet"));
    research.current.buffsToApply[scuttled].Add(EntityDefName(u"BuffQuiet"));
    // The target is a ship of player 1: the buffs go to whatever entity is passed, whoever owns
    // it.
    research.ApplyBuffsToColonizedPlanet(foreign);
    research.ApplyBuffsToScuttledPlanet(foreign);
    // A null planet must be accepted without harm.
    research.ApplyBuffsToColonizedPlanet(nullptr);
    foreign->GetIBuffContainerPtr()->CommitAddedBuffs();
    // One buff comes from each list. Both lists name the same definition, and the two buffs still
    // stand side by side.
    EXPECT_EQ(foreign->GetIBuffContainerPtr()->GetBuffs().Size(), 2);
    // Unlike the fallen planet's buffs, these run at level 0.
    for (const Entity* buff : foreign->GetIBuffContainerPtr()->GetBuffs()) EXPECT_EQ(buff->GetIBuffPtr()->GetLevel(), 0);
    owned.ownedCapitalShips.Clear();
    owned.ownedTitans.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
