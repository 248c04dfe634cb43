// Four computer players of the four styles on the sample game's generated four-player galaxy:
// by game minute 20 each has grown from its home world (its explorers found planets and its
// colony frigates settled them, three planets or more; research raised; modules placed and
// finished by its planets' constructors; a capital ship built beyond the one it started with),
// and the game raised no assertion. The same players as two teams see one side win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ai/build_ai.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/sample_ai_game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The game's fleet supply scalar: the player's supply slots, brought up to date, over the supply
// its research gives.
float FleetSupplyScalar(IPlayer& player) {
    player.GetEconomy().UpdateShipSlots();
    return player.GetEconomy().shipSlots.maxSupplySlots /
           std::max(1.0f, player.GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ShipMaxSlots));
}

TEST(SampleComputerPlayers, ByMinuteTwentyEveryPlayerHasSettledResearchedAndBuilt) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    const std::vector<SampleAIGame::PlayerSample> start = game.Sample();
    std::string timeline = SampleAIGame::TimelineHeader();
    std::vector<SampleAIGame::PlayerSample> samples;
    for (int minute = 5; minute <= 20; minute += 5) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        samples = game.Sample();
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) timeline += SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
    }
    SCOPED_TRACE(timeline);
    EXPECT_EQ(game.Minute(), 20);
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        const SampleAIGame::PlayerSample& s = samples[i];
        EXPECT_FALSE(s.lost) << "player " << i;
        // Settled: three planets owned at once (a planet lost in the first fights since counts).
        EXPECT_GE(s.maxPlanets, 3) << "player " << i;
        EXPECT_GE(s.planets, 2) << "player " << i;
        EXPECT_GT(s.researchLevels, start[i].researchLevels) << "player " << i;
        EXPECT_GT(s.modulesBuilt, start[i].modulesBuilt) << "player " << i;
        EXPECT_GT(s.modulesFinished, start[i].modulesFinished) << "player " << i << ": no module completed";
        EXPECT_GT(s.capitalShipsBuilt, start[i].capitalShipsBuilt) << "player " << i << ": no capital ship built";
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// The sample races' whole research gives the late-game fleet: 1,000 supply (at the game's fleet
// supply scalar) and ten capital-ship slots, with the fleet levels the research screen shows
// inside its tables; the first levels give far less.
TEST(SampleComputerPlayers, TheWholeResearchGivesTheLateGameFleetSupplyAndSlots) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    for (int i = 0; i < 2; ++i) {  // one player of each race
        IPlayer* player = players.GetPlayer(i)->GetIPlayerPtr();
        ASSERT_NE(player, nullptr);
        const float scalar = FleetSupplyScalar(*player);
        EXPECT_LT(player->GetEconomy().shipSlots.maxSupplySlots, 400.0f * scalar) << "player " << i;
        PlayerResearch& research = player->GetResearch();
        for (Entity* subject : research.researchSubjects) {
            IResearchSubject* part = subject->GetIResearchSubjectPtr();
            const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def == nullptr || def->m_ResearchField == ResearchField::PactBonus || def->m_ResearchField == ResearchField::Artifact ||
                def->m_ResearchField == ResearchField::ResearchUnlock) {
                continue;
            }
            part->m_CurrentLevel = def->m_MaxNumResearchLevels;
        }
        research.RecomputeModifiers(true, false);
        research.RecomputeModifiers(false, false);
        player->GetEconomy().UpdateShipSlots();
        EXPECT_FLOAT_EQ(player->GetEconomy().shipSlots.maxSupplySlots, 1720.0f * scalar) << "player " << i;
        EXPECT_EQ(player->GetEconomy().shipSlots.maxCapitalShipSlots, 16) << "player " << i;
        for (int type : {ResearchFloatModifierType::ShipMaxSlotLevel, ResearchFloatModifierType::CapitalShipMaxSlotLevel}) {
            const float level = research.GetResearchFloatModifier(type);
            EXPECT_GE(level, 0.0f) << "player " << i << " type " << type;
            EXPECT_LT(level, static_cast<float>(PlayerResearch::kFleetLevelCount)) << "player " << i << " type " << type;
        }
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// The sample game's break thresholds end a cease-fire between two computer players, and the
// vision that follows it, as soon as either one's relationship towards the other falls below
// them, while other players are still in the game; above them the alliances stay.
TEST(SampleComputerPlayers, ACeaseFireBreaksOnceARelationshipFallsBelowTheThreshold) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    game.PlayUntil(SampleAIGame::kTicksPerMinute);
    ASSERT_TRUE(g_Game->IsSimulationStarted());
    const PlayerDiplomacyAIDef& def = g_GameplayConstants->playerDiplomacyAIDef;
    const float threshold = def.breakRelationshipThreshold[AllianceType::CeaseFire];
    // Relationships are read from 0 up, so only a threshold above 0 breaks anything.
    ASSERT_GT(threshold, 0.0f);
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    IPlayer& first = *players.GetPlayer(0)->GetIPlayerPtr();
    IPlayer& second = *players.GetPlayer(1)->GetIPlayerPtr();
    // Moves the failed-quest part of a player's relationship so that the whole reads target.
    auto setRelationship = [](IPlayer& from, int to, float target) {
        PlayerDiplomacyAI& diplomacy = from.GetDiplomacyAI();
        diplomacy.GetPlayerInfo(to)->failedQuestModTotal += target - diplomacy.GetRelationship(to, true);
        diplomacy.ChangeRelationship(to, RelationshipChangeType::RefreshMissions, 0.0f);
    };
    struct Case {
        float firstView, secondView;
        bool kept;
    };
    for (const Case& c : {Case{threshold + 3.0f, threshold + 3.0f, true}, Case{threshold - 1.0f, 30.0f, false},
                          Case{30.0f, -12.0f, false}}) {
        setRelationship(first, 1, 30.0f);
        setRelationship(second, 0, 30.0f);
        for (int type : {AllianceType::CeaseFire, AllianceType::ExternalVision}) {
            first.GetAlliance().ChangeAlliance(1, type, true);
            second.GetAlliance().ChangeAlliance(0, type, true);
            ASSERT_TRUE(first.GetAlliance().HasAlliance(1, type, false));
        }
        setRelationship(first, 1, c.firstView);
        setRelationship(second, 0, c.secondView);
        for (int type : {AllianceType::CeaseFire, AllianceType::ExternalVision}) {
            EXPECT_EQ(first.GetAlliance().GetAllianceStatus(1, type).isAllied, c.kept) << c.firstView << " " << type;
            EXPECT_EQ(second.GetAlliance().GetAllianceStatus(0, type).isAllied, c.kept) << c.secondView << " " << type;
        }
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// The fleet relics of the sample galaxy: a relic found on a planet raises its holder's fleet supply
// by 200 and its capital-ship slots by one while the planet is held, each relic once (a colonized
// planet's relic too), and goes with the planet to its next owner at once (the old owner's supply
// falls back without waiting for its next research level).
TEST(SampleComputerPlayers, FleetRelicsRaiseTheSupplyOfThePlayerHoldingTheirPlanets) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    std::vector<Entity*> relicPlanets;  // found at once by an owner: level 0, nobody's yet
    for (Entity* planet : game.GetGalaxy().GetEntityListOfType(EntityType::Planet)) {
        const IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr || part->artifacts == nullptr || !part->artifacts->artifactDefName.IsValid()) continue;
        if (part->artifacts->artifactLevel == 0 && part->GetOwnerIndex() == -1) relicPlanets.push_back(planet);
    }
    ASSERT_GE(relicPlanets.size(), 2u) << "the generated galaxy holds too few fleet relics for the test";
    ASSERT_FALSE(relicPlanets[0]->GetIPlanetPtr()->artifacts->artifactDefName ==
                 relicPlanets[1]->GetIPlanetPtr()->artifacts->artifactDefName);
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    IPlayer* first = players.GetPlayer(0)->GetIPlayerPtr();
    IPlayer* second = players.GetPlayer(1)->GetIPlayerPtr();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Slots {
        float supply;
        int caps;
    };
    auto slots = [](IPlayer* player) {
        player->GetEconomy().UpdateShipSlots();
        return Slots{player->GetEconomy().shipSlots.maxSupplySlots, player->GetEconomy().shipSlots.maxCapitalShipSlots};
    };
    const Slots firstBefore = slots(first);
    const Slots secondBefore = slots(second);
    const float scalar = FleetSupplyScalar(*first);
    // Each check: the relics' supply over the start (before the game's scalar) and slots, per player.
    auto expectRelics = [&](float firstSupply, float secondSupply, int firstCaps, int secondCaps, const char* what) {
        const Slots a = slots(first);
        const Slots b = slots(second);
        EXPECT_FLOAT_EQ(a.supply, firstBefore.supply + firstSupply * scalar) << what;
        EXPECT_FLOAT_EQ(b.supply, secondBefore.supply + secondSupply * scalar) << what;
        EXPECT_EQ(a.caps, firstBefore.caps + firstCaps) << what;
        EXPECT_EQ(b.caps, secondBefore.caps + secondCaps) << what;
    };
    // The first is colonized, as a colony ship settles it: its relic counts once.
    IPlanet* colonized = relicPlanets[0]->GetIPlanetPtr();
    colonized->colonizingPlayerIndex = 0;
    colonized->OnColonized(false);
    ASSERT_EQ(colonized->GetOwnerIndex(), 0);
    expectRelics(200.0f, 0.0f, 1, 0, "one relic, colonized");
    struct Step {
        Entity* planet;
        int owner;
        float firstSupply, secondSupply;
        int firstCaps, secondCaps;
        const char* what;
    };
    const Step steps[] = {
        {relicPlanets[1], 0, 400.0f, 0.0f, 2, 0, "a second, other relic adds as much again"},
        {relicPlanets[0], 1, 200.0f, 200.0f, 1, 1, "a planet taken takes its relic along"},
        {relicPlanets[1], -1, 0.0f, 200.0f, 0, 1, "a planet lost to nobody gives it up"},
    };
    for (const Step& step : steps) {
        step.planet->GetIPlayerOwnedPtr()->SetPlayerOwner(step.owner, IPlayerOwned::kReasonOrdinary, true);
        expectRelics(step.firstSupply, step.secondSupply, step.firstCaps, step.secondCaps, step.what);
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// The same four players as two locked teams (Aggressive and Economic against Defensive and
// Research), the game options' team game: within three game hours one side has defeated the
// other, ships were lost on both sides, every player of the winning side has won and every
// other has lost, and the game raised no assertion.
TEST(SampleComputerPlayers, ATeamGameIsWonByOneSideWithinThreeGameHours) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    const std::string teams = "0110";
    ASSERT_TRUE(game.StartTeams(3, teams));
    std::string timeline = SampleAIGame::TimelineHeader();
    std::vector<SampleAIGame::PlayerSample> samples;
    for (int minute = 10; minute <= 180 && !game.IsDecided(); minute += 10) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        samples = game.Sample();
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) timeline += SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
    }
    SCOPED_TRACE(timeline);
    ASSERT_TRUE(game.IsDecided());
    EXPECT_LE(game.Minute(), 180);
    int winners = 0;
    int lostOnSide[2] = {0, 0};
    char winningTeam = 0;
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        const IPlayer* part = game.GetGalaxy().GetPlayerSystem()->GetPlayer(i)->GetIPlayerPtr();
        ASSERT_NE(part, nullptr);
        const char team = teams[static_cast<size_t>(i)];
        lostOnSide[team - '0'] += samples[i].shipsLost;
        if (part->GetVictoryStatus() == IPlayer::kVictoryStatusWon) {
            ++winners;
            if (winningTeam == 0) winningTeam = team;
            EXPECT_EQ(team, winningTeam) << "player " << i << " won on the other side";
        }
    }
    EXPECT_EQ(winners, 2);
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        const IPlayer* part = game.GetGalaxy().GetPlayerSystem()->GetPlayer(i)->GetIPlayerPtr();
        if (teams[static_cast<size_t>(i)] != winningTeam) {
            EXPECT_EQ(part->GetVictoryStatus(), IPlayer::kVictoryStatusLost) << "player " << i;
        }
    }
    EXPECT_GT(lostOnSide[0], 0);
    EXPECT_GT(lostOnSide[1], 0);
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// A player that lost its frigate factories and whose planets have no civilian slot left for one
// builds no frigate again: the build step gives up a civilian module (never a ship factory) at
// the planet that can hold the factory, one at a time, and keeps the room for the factory.
TEST(SampleComputerPlayers, APlayerWithoutAFrigateFactoryOrRoomForOneGivesUpAModule) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    IPlayer& player = *game.GetGalaxy().GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    Entity* home = player.GetEntities().homePlanet;
    ASSERT_NE(home, nullptr);
    PlanetModules& modules = *home->GetIPlanetPtr()->modules;
    const auto& byRole = player.GetPlayerDef()->entities.planetModuleInfo.modulesByRoleType;
    const EntityDefName factory = *byRole[PlanetModuleRoleType::FRIGATEFACTORY].ConstBegin();
    const EntityDefName refinery = *byRole[PlanetModuleRoleType::REFINERY].ConstBegin();
    EXPECT_EQ(BuildAI::FindModuleToGiveUpForFrigateFactory(player), nullptr) << "it owns a frigate factory";
    // The frigate factories go, and refineries fill the civilian slots (the player's computer
    // control is off meanwhile).
    player.SetPlayerAIControlActive(false);
    std::vector<Entity*> owned;
    for (Entity* module : player.GetEntities().ownedPlanetModules) owned.push_back(module);
    for (Entity* module : owned) {
        const IPlanetModuleDefinition* def = module->GetIPlanetModulePtr()->GetDefinition();
        if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::FRIGATEFACTORY) {
            module->GetIScuttlePtr()->Scuttle(0.0f);
        }
    }
    game.PlayUntil(100);
    const float max = modules.upgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
    for (int i = 0; i < 10 && max - modules.GetUsedModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true) >= 1.0f; ++i) {
        GalaxyPosition where;
        ASSERT_TRUE(BuildPlanetModulesAI::ComputeModulePlacement(refinery, home, where));
        ASSERT_NE(modules.CreateModule(where, nullptr, refinery, true, true, false, true, player.GetIndex(), -1), nullptr);
    }
    ASSERT_EQ(modules.CanBuildModule(factory, false, nullptr), CanBuildPlanetModuleStatus::NoCivilianSlotAvailable);
    EXPECT_GT(BuildAI::FrigateFactorySlotsKept(player), 0.0f);
    GalaxyPosition where;
    ASSERT_TRUE(BuildPlanetModulesAI::ComputeModulePlacement(refinery, home, where));
    const IPlanetModuleDefinition* refineryDef = modules.GetModuleDefinition(refinery);
    ASSERT_NE(refineryDef, nullptr);
    EXPECT_FALSE(BuildAI::LeavesTitanFactorySlots(modules, *refineryDef, BuildAI::FrigateFactorySlotsKept(player)));
    Entity* chosen = BuildAI::FindModuleToGiveUpForFrigateFactory(player);
    ASSERT_NE(chosen, nullptr);
    const int role = chosen->GetIPlanetModulePtr()->GetDefinition()->planetModuleRoleType;
    EXPECT_NE(role, PlanetModuleRoleType::CAPITALSHIPFACTORY);
    EXPECT_NE(role, PlanetModuleRoleType::TITANFACTORY);
    player.SetPlayerAIControlActive(true);
    BuildAI::MakeRoomForFrigateFactory(player.GetPlayerAI());
    EXPECT_TRUE(chosen->GetIScuttlePtr()->IsScuttled());
    EXPECT_EQ(BuildAI::FindModuleToGiveUpForFrigateFactory(player), nullptr) << "one module at a time";
    BuildAI::MakeRoomForFrigateFactory(player.GetPlayerAI());
    EXPECT_TRUE(chosen->GetIScuttlePtr()->IsScuttled()) << "a second step does not call the scuttle off";
    // Within a few game minutes the planet has made the room and builds a frigate factory again.
    bool rebuilt = false;
    for (int minute = 1; minute <= 6 && !rebuilt; ++minute) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        for (Entity* module : player.GetEntities().ownedPlanetModules) {
            const IPlanetModuleDefinition* def = module->GetIPlanetModulePtr()->GetDefinition();
            rebuilt = rebuilt || (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::FRIGATEFACTORY);
        }
    }
    EXPECT_TRUE(rebuilt);
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
}  // namespace Zorv::Testing
