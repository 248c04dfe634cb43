/*
 * Decides who has won and who is defeated in a galaxy game, and stores the setup the game starts
 * from. The Check methods weigh planets, ships, points, treaties and time held, and hand their
 * verdicts to SetPlayerWon and SetPlayerDefeated, which change a player's status and give the
 * notices. The reason of the latest defeat stays in lastDefeatReason, from which
 * CheckLastAllianceStanding takes the kind of victory, so it has to run after the defeats it
 * builds on. One index serves for both a normal player and its setup slot.
 */
#include "game/galaxy/galaxy_setup.h"

#include <vector>

#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/core/hud_player_screens.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/command/game_record_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// Not owned: whoever sets it keeps the object alive until it is replaced. While it is null, Chat
// and OpenGameOverWindow do nothing and the rules work without them.
IGameEndNotices* g_GameEndNotices = nullptr;

// The players' own diplomacy: the points its diplomacy part gathered, and the goal of the
// gameplay constants' diplomacy definition for the number of occupied slots.
class DiplomacyVictoryPoints final : public IDiplomaticVictoryPoints {
public:
    float GetDiplomaticPoints(const Entity* player) const override {
        // A null entity, or one without a player part, has 0 points. That reaches no goal, since
        // CheckDiplomaticVictory goes on only with goals above 0.
        const IPlayer* part = player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
        return part != nullptr ? part->GetDiplomacyAI().diplomaticPoints : 0.0f;
    }
    float GetThreshold(int occupiedSlotCount) const override {
        // The table starts at two occupied slots: 2 slots use entry 0 and 5 slots use entry 3.
        // Outside the table, or without the gameplay constants, the goal is 0, which
        // CheckDiplomaticVictory treats as unreachable.
        const int i = occupiedSlotCount - 2;
        if (g_GameplayConstants == nullptr || i < 0 || i >= PlayerDiplomacyAIDef::kVictoryPlayerCounts) return 0.0f;
        return g_GameplayConstants->playerDiplomacyAIDef.diplomaticVictoryForPlayerCount[i];
    }
};
const DiplomacyVictoryPoints g_DiplomacyVictoryPoints;
// Another source of points, not owned, that takes the place of the players' own diplomacy; setting
// null brings that one back.
const IDiplomaticVictoryPoints* g_DiplomaticVictoryPoints = nullptr;

const IDiplomaticVictoryPoints& VictoryPoints() {
    return g_DiplomaticVictoryPoints != nullptr ? *g_DiplomaticVictoryPoints : g_DiplomacyVictoryPoints;
}
constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;
constexpr int kPeaceTreaty = AllianceType::PeaceTreaty;

// Gives null for an empty place, for an entity without a player part and for a galaxy without a
// player system. A wrong index is asserted and then answered with null too, so callers need to
// test only the result.
IPlayer* PlayerAt(const Galaxy& galaxy, int index) {
    PlayerSystem* players = galaxy.GetPlayerSystem();
    ZV_ASSERT_MSG(index >= 0 && index < kNormalPlayers, u"i >= 0 && i < MAX_SIZE");
    if (players == nullptr || index < 0 || index >= kNormalPlayers) return nullptr;
    Entity* entity = players->normalPlayers[index];
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// A wrong index gives null without an assertion, unlike in PlayerAt. CanPlayerStillWin relies on
// this, as it asks with the index of a player that may lie past the normal ones.
const PlayerSetupSlot* SlotOf(const Galaxy& galaxy, int index) {
    PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players == nullptr || index < 0 || index >= kNormalPlayers) return nullptr;
    return &players->playerSetup.slots[index];
}

bool IsSlotOccupied(const Galaxy& galaxy, int index) {
    const PlayerSetupSlot* slot = SlotOf(galaxy, index);
    return slot != nullptr && slot->IsPlayer();
}

const Char* PlayerName(const Galaxy& galaxy, int index) {
    const PlayerSetupSlot* slot = SlotOf(galaxy, index);
    return slot != nullptr ? slot->name.CStr() : u"";
}

bool IsActivePlayer(const Galaxy& galaxy, int index) {
    PlayerSystem* players = galaxy.GetPlayerSystem();
    return players != nullptr && players->GetActivePlayerIndex() == index;
}

void Chat(const Char* id, const Char* argument) {
    if (g_GameEndNotices != nullptr) g_GameEndNotices->AddChatMessage(id, argument);
}

void OpenGameOverWindow() {
    if (g_GameEndNotices != nullptr) g_GameEndNotices->OpenGameOverWindow();
}

// Asks from the side of the given player alone. CheckLastAllianceStanding gets both directions
// because it visits each pair in both orders.
bool HasPeaceTreaty(const IPlayer& player, int other) {
    return player.GetAlliance().HasAlliance(other, kPeaceTreaty, false);
}

bool HasBoolModifier(const IPlayer& player, int type) {
    return player.GetResearch().GetModifiers(false).boolModifiers[type];
}

// Every quest a normal player sent ends when its sender, its target or its receiver is the
// defeated player, in that order of precedence.
void EndQuestsOfDefeatedPlayer(const Galaxy& galaxy, int defeated) {
    for (int j = 0; j < kNormalPlayers; ++j) {
        IPlayer* sender = PlayerAt(galaxy, j);
        if (sender == nullptr) continue;
        // Ending a quest may change the list: the quests are taken as a copy.
        std::vector<Entity*> quests;
        for (Entity* entity : sender->GetDiplomacyAI().questManager.sentQuests) quests.push_back(entity);
        for (Entity* entity : quests) {
            IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
            if (quest == nullptr) continue;
            // With player 3 defeated, a quest sent by 3 ends as SenderDefeated, one sent by 1 and
            // aimed at 3 as TargetDefeated, and one that 3 received from 1 against player 5 as
            // Cancelled.
            if (j == defeated) {
                quest->EndQuest(QuestEndReason::SenderDefeated);
            } else if (quest->targetPlayerIndex == defeated) {
                quest->EndQuest(QuestEndReason::TargetDefeated);
            } else if (quest->receiverPlayerIndex == defeated) {
                quest->EndQuest(QuestEndReason::Cancelled);
            }
        }
    }
}

}  // namespace

// A type without a tutorial scenario gives null; the constructor below asserts on that and leaves
// the scenario file name as it was.
const Char* GalaxyTutorialType::GetScenarioFileName(int type) {
    switch (type) {
        case BasicGameplay: return u"Tutorial-BasicGameplay";
        case Resourcing: return u"Tutorial-Resourcing";
        case AdvancedResourcing: return u"Tutorial-AdvancedResourcing";
        case AdvancedInterface: return u"Tutorial-AdvancedInterface";
        case AdvancedDefense: return u"Tutorial-AdvancedDefense";
        case Diplomacy: return u"Tutorial-Diplomacy";
        default: return nullptr;
    }
}

// Prepares a tutorial as a game on a built-in scenario file, with the player indices left in
// order. Pirates are active in the Diplomacy tutorial alone. Options not named here keep their
// default values.
GalaxySetup::GalaxySetup(GalaxyTutorialType::Enum type) {
    arePlayerIndicesRandomized = false;
    gameOptions.arePiratesActive = type == GalaxyTutorialType::Diplomacy;
    gameOptions.useQuickStart = false;
    gameOptions.diplomaticVictoryEnabled = false;
    gameOptions.alliedVictoryEnabled = false;
    gameOptions.areDriftmarchMilitiaActive = false;
    gameOptions.areLesserholdsActive = false;
    tutorialType = type;
    scenarioFileLocation = GalaxyScenarioFileLocation::BuiltInSmall;
    const Char* name = GalaxyTutorialType::GetScenarioFileName(type);
    ZV_ASSERT_MSG(name != nullptr, u"false");
    if (name != nullptr) scenarioFileName = name;
}

IGameEndNotices* GetGameEndNotices() { return g_GameEndNotices; }
void SetGameEndNotices(IGameEndNotices* notices) { g_GameEndNotices = notices; }
void SetDiplomaticVictoryPoints(const IDiplomaticVictoryPoints* points) { g_DiplomaticVictoryPoints = points; }
const IDiplomaticVictoryPoints& GetDiplomaticVictoryPoints() { return VictoryPoints(); }

// One body reads and writes, so the order of the calls is the stored order. A field added later
// needs a version test like the one at the end, or older saves would be read out of step.
template <class Io>
void GalaxySetup::Transfer(Io& io) {
    io.Bool(u"isPreview", isPreview);
    io.Bool(u"useRandomScenario", useRandomScenario);
    io.Object(u"randomScenario", randomScenario);
    io.String(u"scenarioFileName", scenarioFileName);
    // The three values pass through int locals. For a read these start at -1, which GetScenario
    // takes as no file location, so a value the object held before cannot show through where a
    // read delivers nothing.
    int location = scenarioFileLocation, type = savedGameType, tutorial = tutorialType;
    if constexpr (Io::Reading) location = type = tutorial = -1;
    io.Int(u"scenarioFileLocation", location);
    io.String(u"savedGameFileName", savedGameFileName);
    io.Int(u"savedGameType", type);
    io.Int(u"tutorialType", tutorial);
    if constexpr (Io::Reading) {
        scenarioFileLocation = location;
        savedGameType = type;
        tutorialType = tutorial;
    }
    io.Object(u"gameOptions", gameOptions);
    io.Bool(u"arePlayerIndicesRandomized", arePlayerIndicesRandomized);
    io.Bool(u"isFullVisibilityEnabledWhenLost", isFullVisibilityEnabledWhenLost);
    io.Bool(u"isChatEnabledWhenLost", isChatEnabledWhenLost);
    // A save older than version 193 has no such field, so the flag keeps the value it has. Writing
    // stores it in every case.
    if (!Io::Reading || g_SaveGameVersion == -1 || g_SaveGameVersion >= 193) {
        io.Bool(u"enableColonizationDuringGeneration", enableColonizationDuringGeneration);
    }
}

// A random scenario goes before a scenario file, even if a file location is set too. With neither
// there is an assertion, and "out" stays as the caller passed it. A setup for a saved game must
// not come here.
void GalaxySetup::GetScenario(GalaxyScenario& out) const {
    ZV_ASSERT_MSG(savedGameType == GameSaveType::Invalid, u"savedGameType == GameSaveType::Invalid");
    if (useRandomScenario) {
        out = randomScenario;
    } else if (scenarioFileLocation != -1) {
        GalaxyScenarioFileSystem::LoadScenarioFile(out, scenarioFileName.CStr(), scenarioFileLocation);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

void GalaxySetup::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxySetup::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// A normal player needs an occupied slot, and a player past the normal ones has no slot and cannot
// win. Of the victory statuses only Lost rules a player out: one that has already won still
// passes, so callers looking for new winners test for Won themselves.
bool GalaxySetup::CanPlayerStillWin(const Galaxy& galaxy, const IPlayer& player) {
    const int index = player.GetIndex();
    const PlayerSetupSlot* slot = SlotOf(galaxy, index);
    if (index < kNormalPlayers && (slot == nullptr || !slot->IsPlayer())) return false;
    if (player.GetVictoryStatus() == VictoryStatus::Lost) return false;
    if (slot == nullptr) return false;
    if (slot->status == PlayerSetupSlotStatus::AI) return true;
    if (slot->status != PlayerSetupSlotStatus::Human) return false;
    const NetworkSystem* network = GetGameNetworkSystem();
    // While the client is connected, a human slot counts only with a valid network ID. A human
    // without one therefore no longer stands in the way of the last alliance. Without a connection
    // the ID is not asked for.
    if (network != nullptr && network->GetGameClient().GetConnectStatus() == GameClient::Connected) {
        return slot->networkPlayerID != kInvalidNetworkPlayerID;
    }
    return true;
}

// Status, type and notices are set only the first time, so the checks may call this again for the
// same winner. The spread to allies lies outside that test and runs on a repeated call too, if
// asked for.
void GalaxySetup::SetPlayerWon(Galaxy& galaxy, int playerIndex, int victoryType, bool spreadToAllies) {
    IPlayer* player = PlayerAt(galaxy, playerIndex);
    if (player == nullptr) return;
    if (player->GetVictoryStatus() != VictoryStatus::Won) {
        player->SetVictoryStatus(VictoryStatus::Won);
        player->SetVictoryType(victoryType);
        Chat(u"IDS_GALAXYSKIRMISH_PLAYERHASWON", PlayerName(galaxy, playerIndex));
        if (IsActivePlayer(galaxy, playerIndex) && !IsPlayingBackRecordedGame()) OpenGameOverWindow();
    }
    if (spreadToAllies && victoryType == VictoryType::Diplomatic) {
        for (int j = 0; j < kNormalPlayers; ++j) {
            IPlayer* other = PlayerAt(galaxy, j);
            if (other == nullptr || !CanPlayerStillWin(galaxy, *other)) continue;
            if (other->GetVictoryStatus() == VictoryStatus::Won) continue;
            // The nested call does not spread further, so the win reaches the winner's own treaty
            // partners and stops there. If 0 wins, 1 has a treaty with 0 and 2 has one only with
            // 1, then 1 wins as well and 2 does not.
            if (HasPeaceTreaty(*other, playerIndex)) SetPlayerWon(galaxy, j, VictoryType::Diplomatic, false);
        }
    }
}

// Works only on a player whose status is still None: a winner cannot be defeated afterwards, and
// the notices are not repeated for a player already out. CheckOccupationVictory relies on this
// when its loop meets the winner.
void GalaxySetup::SetPlayerDefeated(Galaxy& galaxy, int playerIndex, int reason) {
    IPlayer* player = PlayerAt(galaxy, playerIndex);
    if (player != nullptr && player->GetVictoryStatus() == VictoryStatus::None) {
        // Its ships stop and the scenario triggers hear of the defeat.
        player->SetDefeated(reason);
        player->SetPlayerAIControlActive(false);
        Chat(u"IDS_GALAXYSKIRMISH_PLAYERHASBEENDEFEATED", PlayerName(galaxy, playerIndex));
        if (IsActivePlayer(galaxy, playerIndex) && !IsPlayingBackRecordedGame()) OpenGameOverWindow();
        // Before the game has started there are no screens to refresh or quests to end here; the
        // defeat then changes the player alone.
        if (g_Game != nullptr && g_Game->IsGameStarted()) {
            if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->RefreshActivePlayerTab();
            EndQuestsOfDefeatedPlayer(galaxy, playerIndex);
        }
    }
    // The latest call decides which kind of victory CheckLastAllianceStanding awards.
    lastDefeatReason = reason;
}

// Tests each occupied slot for the loss of its flagship, then of its homeworld, then of all its
// planets. The first two depend on game options, while the conquest test runs in every game.
void GalaxySetup::CheckPlayerDefeats(Galaxy& galaxy) {
    constexpr int kKeepsPlace = ResearchBoolModifierType::CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss;
    for (int i = 0; i < kNormalPlayers; ++i) {
        if (!IsSlotOccupied(galaxy, i)) continue;
        IPlayer* player = PlayerAt(galaxy, i);
        if (player == nullptr) continue;
        const PlayerEntities& owned = player->GetEntities();
        const int bigShips = owned.ownedCapitalShips.Size() + owned.ownedTitans.Size() + owned.ownedStarBases.Size();
        const bool keepsPlace = HasBoolModifier(*player, kKeepsPlace);
        if (gameOptions.flagshipVictoryEnabled && owned.m_pFlagship == nullptr &&
            player->GetVictoryStatus() != VictoryStatus::Lost) {
            SetPlayerDefeated(galaxy, i, VictoryType::Flagship);
        }
        // With the research modifier, a single capital ship, titan or star base makes up for a
        // lost homeworld. The flagship rule above knows no such exception. The status is asked
        // again, since that rule may just have changed it.
        if (gameOptions.homeworldVictoryEnabled && !(keepsPlace && bigShips > 0) && owned.homePlanet == nullptr &&
            player->GetVictoryStatus() != VictoryStatus::Lost) {
            SetPlayerDefeated(galaxy, i, VictoryType::Homeworld);
        }
        CheckConquestDefeat(galaxy, i);
    }
}

void GalaxySetup::CheckConquestDefeat(Galaxy& galaxy, int i) {
    constexpr int kKeepsPlace = ResearchBoolModifierType::CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss;
    IPlayer* player = PlayerAt(galaxy, i);
    if (player == nullptr) return;
    const PlayerEntities& owned = player->GetEntities();
    const int bigShips = owned.ownedCapitalShips.Size() + owned.ownedTitans.Size() + owned.ownedStarBases.Size();
    const bool keepsPlace = HasBoolModifier(*player, kKeepsPlace);
    // No planet of its own (or of a locked team's treaty partner).
    int planets = owned.ownedPlanets.Size();
    // With locked teams the planets of treaty partners count as the player's own: 0 planets and a
    // partner with 3 make 3, and the player stays in. Without locked teams a treaty does not help.
    // The player itself is left out of the loop, as its planets are already in the sum.
    if (gameOptions.areTeamsLocked) {
        for (int j = 0; j < kNormalPlayers; ++j) {
            IPlayer* partner = PlayerAt(galaxy, j);
            if (partner != nullptr && j != i && HasPeaceTreaty(*player, j)) {
                planets += partner->GetEntities().ownedPlanets.Size();
            }
        }
    }
    // At 0 planets, a player with the modifier and one titan stays in the game; without the
    // modifier even ten titans do not save it.
    if ((!keepsPlace || bigShips < 1) && planets < 1 && player->GetVictoryStatus() != VictoryStatus::Lost) {
        SetPlayerDefeated(galaxy, i, VictoryType::Military);
    }
}

// Finds all winners first and names the losers in a second pass, so players who reach the goal in
// the same check all win, whatever their index.
void GalaxySetup::CheckDiplomaticVictory(Galaxy& galaxy) {
    if (!gameOptions.diplomaticVictoryEnabled) return;
    int occupied = 0;
    for (int i = 0; i < kNormalPlayers; ++i) occupied += IsSlotOccupied(galaxy, i) ? 1 : 0;
    // The thresholds cover 2 to 10 occupied slots: fewer have no diplomatic victory.
    if (occupied < 2) return;
    const IDiplomaticVictoryPoints& points = VictoryPoints();
    // A goal of 0 or less would hand every player the game at its first check: such a goal
    // is never reached.
    const float goal = points.GetThreshold(occupied);
    // The negated form also stops at a goal that is not a number, for which every comparison is
    // false.
    if (!(goal > 0.0f)) return;
    bool somebodyWon = false;
    for (int i = 0; i < kNormalPlayers; ++i) {
        IPlayer* player = PlayerAt(galaxy, i);
        if (player == nullptr || !CanPlayerStillWin(galaxy, *player)) continue;
        // Without the test for Won, an earlier winner would set somebodyWon again at each check
        // and start the pass over the losers anew.
        if (points.GetDiplomaticPoints(player->GetEntity()) >= goal &&
            player->GetVictoryStatus() != VictoryStatus::Won) {
            SetPlayerWon(galaxy, i, VictoryType::Diplomatic, true);
            somebodyWon = true;
        }
    }
    // SetPlayerWon has by now marked the winners' treaty partners, so the pass below defeats only
    // players who are neither. It must not move ahead of the loop above. Without allied victory
    // and locked teams the others keep their status.
    if (!somebodyWon || !(gameOptions.alliedVictoryEnabled || gameOptions.areTeamsLocked)) return;
    for (int i = 0; i < kNormalPlayers; ++i) {
        IPlayer* player = PlayerAt(galaxy, i);
        if (player == nullptr || !IsSlotOccupied(galaxy, i)) continue;
        const int status = player->GetVictoryStatus();
        if (status != VictoryStatus::Won && status != VictoryStatus::Lost) {
            SetPlayerDefeated(galaxy, i, VictoryType::Diplomatic);
        }
    }
}

// Looks at every pair of players who can still win and notes whether any lack a treaty and whether
// any have one. With 0 and 1 allied and 2 alone, enemies remain and nothing happens; once 2 is
// lost, only the allied pair is left. A single survivor forms no pair, so both flags stay false
// and it goes on to win.
void GalaxySetup::CheckLastAllianceStanding(Galaxy& galaxy) {
    bool enemiesRemain = false;
    bool alliedPairs = false;
    for (int a = 0; a < kNormalPlayers; ++a) {
        IPlayer* first = PlayerAt(galaxy, a);
        if (first == nullptr || !CanPlayerStillWin(galaxy, *first)) continue;
        for (int b = 0; b < kNormalPlayers; ++b) {
            if (b == a) continue;
            IPlayer* second = PlayerAt(galaxy, b);
            if (second == nullptr || !CanPlayerStillWin(galaxy, *second)) continue;
            if (!HasPeaceTreaty(*first, second->GetIndex())) {
                enemiesRemain = true;
            } else {
                alliedPairs = true;
            }
        }
    }
    if (enemiesRemain) return;
    // Allies who are the last ones left share the victory only under allied victory or locked
    // teams; otherwise nothing is decided while both can still win.
    if (alliedPairs && !gameOptions.alliedVictoryEnabled && !gameOptions.areTeamsLocked) return;
    for (int i = 0; i < kNormalPlayers; ++i) {
        IPlayer* player = PlayerAt(galaxy, i);
        if (player == nullptr) continue;
        if (player->GetIndex() < kNormalPlayers && !IsSlotOccupied(galaxy, i)) continue;
        if (player->GetVictoryStatus() == VictoryStatus::Lost) continue;
        int type = VictoryType::None;
        // The victory takes its kind from the last defeat. Other reasons, such as a diplomatic or
        // occupation defeat, leave the type at None and name no winner here, as those checks name
        // their winners themselves.
        switch (lastDefeatReason) {
            case VictoryType::Military:
                type = VictoryType::Military;
                // Has to come before SetPlayerWon below: once the status is Won, this test keeps
                // the event from being posted again.
                if (IsActivePlayer(galaxy, i) && player->GetVictoryStatus() != VictoryStatus::Won) {
                    PostGameEvent(u"GameWin", u"IDS_ONGAMEWIN");
                }
                break;
            case VictoryType::Flagship: type = VictoryType::Flagship; break;
            case VictoryType::Homeworld: type = VictoryType::Homeworld; break;
            default: break;
        }
        if (type == VictoryType::None) continue;
        SetPlayerWon(galaxy, i, type, false);
    }
}

void GalaxySetup::CheckOccupationVictory(Galaxy& galaxy) {
    if (occupationVictoryPlanet == nullptr || !gameOptions.occupationVictoryEnabled) return;
    const IPlayerOwned* owned = occupationVictoryPlanet->GetIPlayerOwnedPtr();
    const int owner = owned != nullptr ? owned->GetPlayerIndex() : -1;
    // A planet without an owner, or held by a player past the normal ones, ends the check and
    // leaves lastOccupationProgress unchanged.
    if (owner < 0 || owner >= kNormalPlayers) return;
    const IPlanet* planet = occupationVictoryPlanet->GetIPlanetPtr();
    if (planet == nullptr || g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return;
    // A timer not yet started has held nothing.
    const float held = planet->occupationVictoryTimer.IsValid() ? planet->occupationVictoryTimer.GetElapsedTime() : 0.0f;
    // The game's victory speed scales the time: 1200 with a scalar of 0.5 requires 600, so a
    // planet held for 300 stands at a progress of 0.5.
    const float required = g_GameplayConstants->victoryData.occupationVictoryTime *
                           g_GameplayConstants->GetVictorySpeedData(galaxy).occupyVictoryTimeScalar;
    // A required time of 0 or less would divide by nothing and hand the planet's holder the
    // game at once: such an occupation never completes.
    if (!(required > 0.0f)) return;
    const float progress = held / required;
    // True only at the check in which progress passes one half: a step from 0.48 to 0.52 gives the
    // notice, the next from 0.52 to 0.55 does not. This needs the old progress, so it is replaced
    // only afterwards. If progress falls back to a half or less, the notice can come again.
    if (lastOccupationProgress <= 0.5f && progress > 0.5f) {
        IPlayer* ownerPlayer = PlayerAt(galaxy, owner);
        PlayerSystem* players = galaxy.GetPlayerSystem();
        const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
        if (active == owner) {
            PostGameEvent(u"OccupationVictoryHalfway", u"IDS_GAMEMESSAGE_OCCUPATIONVICTORYHALFWAY");
        } else {
            // The active index may be -1 or lie past the normal players; it is tested first
            // because PlayerAt would assert on it.
            const IPlayer* local = active >= 0 && active < kNormalPlayers ? PlayerAt(galaxy, active) : nullptr;
            const bool allied = local != nullptr && local->GetAlliance().HasOfferedAlliance(owner, kPeaceTreaty);
            PostGameEvent(allied ? u"AllyOccupationVictoryHalfway" : u"EnemyOccupationVictoryHalfway",
                          u"IDS_GAMEMESSAGE_ALLYOCCUPATIONVICTORYHALFWAY",
                          ownerPlayer != nullptr ? ownerPlayer->name.CStr() : u"");
        }
    }
    lastOccupationProgress = progress;
    // The time must be exceeded, not just reached: 600 held of 600 required still waits for a
    // later check.
    if (!(held > required)) return;
    SetPlayerWon(galaxy, owner, VictoryType::Occupation, false);
    const bool teamed = gameOptions.alliedVictoryEnabled || gameOptions.areTeamsLocked;
    // The loop meets the owner as well. Its status is already Won, so neither branch changes it,
    // and the same holds for a partner who won before.
    for (int j = 0; j < kNormalPlayers; ++j) {
        IPlayer* player = PlayerAt(galaxy, j);
        if (player == nullptr) continue;
        // A player who offered the owner a peace treaty shares the win if teams count and it can
        // still win; the rest are defeated.
        if (teamed && CanPlayerStillWin(galaxy, *player) && player->GetAlliance().HasOfferedAlliance(owner, kPeaceTreaty)) {
            SetPlayerWon(galaxy, j, VictoryType::Occupation, false);
        } else {
            SetPlayerDefeated(galaxy, j, VictoryType::Occupation);
        }
    }
}

}  // namespace Zorv
