/*
 * Carries out the commands that concern the session itself: connection data, pausing, chat,
 * leaving, saving and handing a player to the computer. They work on state shared through g_Game,
 * the galaxy and the network system, and return early when a part they need is absent. Pausing
 * takes two commands: TogglePausedCommand decides on the machine that runs the game server, then
 * sends TogglePausedMessageCommand, which carries the resulting state and announces it in the chat
 * window. Player indices are checked before they are used to reach a player or a setup slot.
 */
#include "game/command/types/session_commands.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/network/network_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/command/checksum_system.h"
#include "game/command/command_sender_check.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {

// Raw positions: the first two are passed to g_Settings as ids and the third indexes
// playerMiscStats.values directly. They have to follow when those tables are renumbered.
constexpr int kSettingIsCloudSaveOn = 48;
constexpr int kSettingMultiPlayerMaxPauseCount = 109;
constexpr int kMiscStatUserActions = 47;
constexpr int kAIDifficultyImpossible = 5;

// The index test comes first, so a non-null result also proves that the galaxy and its player
// system exist and that the index is a valid slot number.
IPlayer* FindNormalPlayer(Galaxy* galaxy, int playerIndex) {
    if (galaxy == nullptr || !CommandSender::IsNormalPlayerIndex(playerIndex)) return nullptr;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Without a player system the result is -1, which matches no normal player, so comparisons with a
// valid index simply fail.
int ActivePlayerIndex(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// Without a string system the id itself is shown in place of the text.
const Char* LocalizedText(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// A string-table text with its values in place of its placeholders, into the chat window.
void ShowChatText(const Char* id, std::initializer_list<TextValue> values) {
    FixedString<512> line;
    FormatTextSafely(line, LocalizedText(id), values);
    AddChatTextLine(line.CStr());
}

int CurrentTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

}  // namespace

// UpdateGameServerMigrationCommand

void UpdateGameServerMigrationCommand::Execute(Galaxy*) {
    NetworkSystem* network = GetGameNetworkSystem();
    if (network == nullptr) return;
    GameServerMigration& record = network->GetMigration();
    // Copied field by field into the network system's own record, which outlives this command.
    record.oldServerPlayerNetworkId = migration.oldServerPlayerNetworkId;
    record.newServerPlayerNetworkId = migration.newServerPlayerNetworkId;
    record.ipAddress = migration.ipAddress;
    record.port = migration.port;
    FixedString<32> address;
    // The address is packed into one integer with its first part in the highest byte, hence the
    // shifts by 24, 16 and 8.
    address.Format(u"%u.%u.%u.%u:%u", (migration.ipAddress >> 24) & 0xFFu, (migration.ipAddress >> 16) & 0xFFu,
                   (migration.ipAddress >> 8) & 0xFFu, migration.ipAddress & 0xFFu, migration.port);
    ZV_LOG(u"GameServerMigration Refreshed - OldPlayerId:%d NewPlayerId:%d NewAddress:%s\n",
           static_cast<int>(migration.oldServerPlayerNetworkId), static_cast<int>(migration.newServerPlayerNetworkId),
           address.CStr());
}

// UpdatePlayerClientInfoCommand

void UpdatePlayerClientInfoCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"playerIndex", playerIndex);
    archive.ReadObject(u"clientInfo", clientInfo);
}

void UpdatePlayerClientInfoCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerIndex", playerIndex);
    archive.WriteObject(u"clientInfo", clientInfo);
}

void UpdatePlayerClientInfoCommand::Execute(Galaxy* galaxy) {
    ZV_ASSERT_MSG(playerIndex != -1, u"playerIndex != -1");
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    if (player == nullptr) return;
    player->GetSimulation().clientInfo = clientInfo;
    const NetworkSystem* network = GetGameNetworkSystem();
    const bool hostsServer = network != nullptr && network->GetGameServer().IsSetup();
    // The count is taken over only for another player and only on a machine without the game
    // server. The local player's own count, and those on the host, are left as they are.
    if (playerIndex != ActivePlayerIndex(galaxy) && !hostsServer) {
        player->GetStats().playerMiscStats.values[kMiscStatUserActions] = clientInfo.userActionCount;
    }
}

// TogglePausedMessageCommand

void TogglePausedMessageCommand::ReadContents(Archive& archive) {
    archive.ReadBool(u"isPaused", isPaused);
    archive.ReadInt(u"playerIndex", playerIndex);
    archive.ReadInt(u"remainingPauseCount", remainingPauseCount);
}

void TogglePausedMessageCommand::WriteContents(Archive& archive) {
    archive.WriteBool(u"isPaused", isPaused);
    archive.WriteInt(u"playerIndex", playerIndex);
    archive.WriteInt(u"remainingPauseCount", remainingPauseCount);
}

void TogglePausedMessageCommand::Execute(Galaxy* galaxy) {
    ZV_ASSERT_MSG(playerIndex != -1, u"playerIndex != -1");
    const IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    const Char* name = player != nullptr ? player->name.CStr() : u"";
    // The state is set and not toggled, so the host, which has already set it in
    // TogglePausedCommand, just sets the same value again. This happens even if the player is not
    // found.
    if (g_Game != nullptr) g_Game->SetMultiPlayerPaused(isPaused);
    if (isPaused) {
        ShowChatText(u"IDSNotifyIsMultiplayerPausedTrue", {name, IntToString(remainingPauseCount)});
    } else {
        ShowChatText(u"IDSNotifyIsMultiplayerPausedFalse", {name});
    }
}

// TogglePausedCommand

void TogglePausedCommand::ReadContents(Archive& archive) { archive.ReadInt(u"playerIndex", playerIndex); }
void TogglePausedCommand::WriteContents(Archive& archive) { archive.WriteInt(u"playerIndex", playerIndex); }

void TogglePausedCommand::Execute(Galaxy*) {
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    if (File* log = CheckSumSystem::GetSyncLog()) {
        File::WriteText(log, u"ToggleIsMultiPlayerPaused: GameTimeTick:%d\n", CurrentTick());
    }
    const NetworkSystem* network = GetGameNetworkSystem();
    const bool hasServer = network != nullptr && network->GetGameServer().IsSetup();
    // Counting and deciding belong to the machine with the game server; elsewhere the command
    // asserts and changes nothing.
    ZV_ASSERT_MSG(hasServer, u"g_Game.networkSystem->GetGameServer().IsSetup()");
    if (!hasServer || g_Game == nullptr) return;
    TogglePausedMessageCommand message;
    message.playerIndex = playerIndex;
    if (!g_Game->IsMultiPlayerPaused()) {
        const int maxPauses = g_Settings != nullptr ? g_Settings->GetInt(kSettingMultiPlayerMaxPauseCount) : 0;
        // Taken before this pause is counted. With a limit of 3 and 2 pauses used, 1 remains, the
        // pause is granted and the message carries 1; the next attempt finds 0 and is dropped
        // without a message.
        const int remaining = maxPauses - g_Game->GetMultiPlayerPauseCount();
        if (remaining <= 0) return;
        g_Game->CountMultiPlayerPause();
        g_Game->SetMultiPlayerPaused(true);
        message.isPaused = true;
        message.remainingPauseCount = remaining;
    } else {
        // Resuming is not limited and uses up nothing. The count stays 0 because the text for
        // resuming has no place for it.
        g_Game->SetMultiPlayerPaused(false);
        message.isPaused = false;
        message.remainingPauseCount = 0;
    }
    // Sent only after the state has changed; the refused pause above has already returned.
    g_Game->GetCommandSystem()->SendCommand(message);
}

// LobbyChatMessageCommand

void LobbyChatMessageCommand::ReadContents(Archive& archive) {
    archive.ReadString(u"", message.GetBuffer().m_Buffer, kMessageSize);
    archive.ReadPackedInt(u"", fromPlayerIndex, 4);
}

void LobbyChatMessageCommand::WriteContents(Archive& archive) {
    archive.WriteString(u"", message.CStr(), kMessageSize);
    archive.WritePackedInt(u"", fromPlayerIndex, 4);
}

void LobbyChatMessageCommand::Execute(Galaxy*) {
    ILobbyChatList* list = GetLobbyChatList();
    if (list == nullptr || g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return;
    // The index came from a peer: it names a slot only in 0..9.
    if (!CommandSender::IsNormalPlayerIndex(fromPlayerIndex)) return;
    FixedString<400> line;
    // The message is passed as a value and not as the format, so a percent sign typed by a player
    // is shown as it is.
    line.Format(u"%s: %s", g_Game->GetGameSetup()->playerSetup.slots[fromPlayerIndex].name.CStr(), message.CStr());
    list->AddLobbyChatLine(line.CStr());
}

// Compares the slot that the sender's network id occupies with the slot the message claims. A
// sender sitting in slot 2 who gives index 5 yields false.
bool LobbyChatMessageCommand::IsFromSenderConnection() const {
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return false;
    if (!CommandSender::IsNormalPlayerIndex(fromPlayerIndex)) return false;
    return g_Game->GetGameSetup()->playerSetup.FindSlotIndexByNetworkPlayerID(senderNetworkPlayerID) == fromPlayerIndex;
}

// InGamePlayerDisconnectedCommand

void InGamePlayerDisconnectedCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"playerIndex", playerIndex);
    archive.ReadBool(u"isForSurrender", isForSurrender);
}

void InGamePlayerDisconnectedCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerIndex", playerIndex);
    archive.WriteBool(u"isForSurrender", isForSurrender);
}

void InGamePlayerDisconnectedCommand::Execute(Galaxy* galaxy) {
    if (galaxy == nullptr) return;
    // Surrendering is one's own decision; leaving is one's own too, and a dropped player is
    // announced by the host; either hands the player to the computer.
    if (isForSurrender ? !CommandSender::CheckActingPlayer(*this, playerIndex)
                       : !CommandSender::CheckActingPlayerOrHost(*this, playerIndex, galaxy)) {
        return;
    }
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    PlayerSystem* players = galaxy->GetPlayerSystem();
    // Also ensures that playerIndex is a valid slot number before the slots are indexed below.
    if (player == nullptr || players == nullptr) return;
    if (isForSurrender) {
        // A player who surrenders is only marked as defeated: the slot keeps its network id, and
        // the computer does not take over.
        player->SetDefeated(1);
        return;
    }
    PlayerSetupSlot& slot = players->playerSetup.slots[playerIndex];
    // The slot must no longer count as connected once the computer plays it. Its name stays, and
    // the log and chat lines below still use it.
    slot.networkPlayerID = kInvalidNetworkPlayerID;
    player->GetPlayerAI().TakeOverDisconnectedPlayer();
    ZV_LOG(u"PlayerDisconnected - %s - tick:%d\n", slot.name.CStr(), CurrentTick());
    ShowChatText(u"IDS_PLAYERQUITGAME_MESSAGE", {slot.name.CStr()});
}

// SaveGameCommand

void SaveGameCommand::ReadContents(Archive& archive) {
    archive.ReadString(u"FileName", fileName.GetBuffer().m_Buffer, kFileNameSize);
}

void SaveGameCommand::WriteContents(Archive& archive) { archive.WriteString(u"FileName", fileName.CStr(), kFileNameSize); }

void SaveGameCommand::Execute(Galaxy* galaxy) {
    // A recording contains the save commands of the original game; carrying them out during
    // playback would write save files again.
    if (galaxy == nullptr || IsPlayingBackRecordedGame()) return;
    if (!CommandSender::CheckAnyPlayer(*this)) return;
    // The name came from another machine: only a plain file name may reach the save folder.
    if (!GameSaveSystem::IsSafeSaveName(fileName.CStr())) {
        ZV_LOG(u"SaveGameCommand: the name '%s' is not a plain file name; nothing saved.\n", fileName.CStr());
        return;
    }
    const bool networked = g_Game != nullptr && g_Game->IsNetworked();
    const bool cloud = g_Settings != nullptr && g_Settings->GetBool(kSettingIsCloudSaveOn);
    // The type depends on two choices: networked or not, and cloud saving on or off. A networked
    // game with cloud saving starts as MultiPlayer here and becomes CloudMultiPlayer in the next
    // line.
    int type = networked ? GameSaveType::MultiPlayer : GameSaveType::SinglePlayer;
    if (cloud) type = networked ? GameSaveType::CloudMultiPlayer : GameSaveType::CloudSinglePlayer;
    if (g_Game != nullptr) g_Game->SaveGame(fileName.CStr(), type, *galaxy, true);
}

// InGameChatMessageCommand

void InGameChatMessageCommand::ReadContents(Archive& archive) {
    archive.ReadString(u"Message", message.GetBuffer().m_Buffer, kMessageSize);
    archive.ReadPackedInt(u"FromPlayer", fromPlayerIndex, 4);
    // One flag per normal player slot, 0..9, each under a numbered key from SendToPlayer0 to
    // SendToPlayer9. WriteContents must use the same count and key format.
    for (int i = 0; i < 10; ++i) {
        FixedString<32> key;
        key.Format(u"SendToPlayer%d", i);
        archive.ReadBool(key.CStr(), sendToPlayers[i]);
    }
    archive.ReadInt(u"MessageType", messageType);
}

void InGameChatMessageCommand::WriteContents(Archive& archive) {
    archive.WriteString(u"Message", message.CStr(), kMessageSize);
    archive.WritePackedInt(u"FromPlayer", fromPlayerIndex, 4);
    for (int i = 0; i < 10; ++i) {
        FixedString<32> key;
        key.Format(u"SendToPlayer%d", i);
        archive.WriteBool(key.CStr(), sendToPlayers[i]);
    }
    archive.WriteInt(u"MessageType", messageType);
}

void InGameChatMessageCommand::Execute(Galaxy* galaxy) {
    // The claimed author must be the sender, as the chat window shows the message under
    // fromPlayerIndex.
    if (!CommandSender::CheckActingPlayer(*this, fromPlayerIndex)) return;
    // While a recording plays with everything revealed, messages are shown even if they were not
    // addressed to the active player.
    const bool revealing = IsPlayingBackRecordedGame() && g_GameRecordSystem->isRevealingEverything;
    const int active = ActivePlayerIndex(galaxy);
    // The index test has to come first: without a player system active is -1, which must not reach
    // the array.
    const bool addressed = CommandSender::IsNormalPlayerIndex(active) && sendToPlayers[active];
    if (!revealing && !addressed) return;
    if (IHUDChatWindow* window = GetHUDChatWindow()) window->AddPlayerMessage(message.CStr(), fromPlayerIndex, messageType);
}

// ChangePlayerIsAICommand

void ChangePlayerIsAICommand::ReadContents(Archive& archive) { archive.ReadInt(u"playerIndex", playerIndex); }
void ChangePlayerIsAICommand::WriteContents(Archive& archive) { archive.WriteInt(u"playerIndex", playerIndex); }

void ChangePlayerIsAICommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    if (player == nullptr) return;
    // Each switch is inverted on its own, so the two keep their difference: player control on and
    // unit control off becomes off and on.
    player->SetPlayerAIControlActive(!player->IsPlayerAIControlActive());
    player->SetUnitAIControlActive(!player->IsUnitAIControlActive());
    // The player system needs no null test here, because FindNormalPlayer has just found the
    // player through it.
    galaxy->GetPlayerSystem()->playerSetup.slots[playerIndex].aiDifficulty = kAIDifficultyImpossible;
    // Only the machine of the player who sent the command shows the line, and it reports the state
    // after the switch.
    if (senderPlayerIndex == ActivePlayerIndex(galaxy)) {
        FixedString<400> line;
        line.Format(u"%s changed to %s", player->name.CStr(), player->IsPlayerAIControlActive() ? u"AI" : u"NotAI");
        AddChatTextLine(line.CStr());
    }
}

}  // namespace Zorv
