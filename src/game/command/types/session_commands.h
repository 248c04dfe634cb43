// The commands that control a running or starting multiplayer game: pausing, the players'
// network figures, chat in the lobby and in the game, a player's departure, saving and the
// hand-over of a player to or from the computer.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/network/game_server_migration.h"
#include "game/command/command.h"
#include "game/player/player_client_info.h"

namespace Zorv {

// From the host to every machine: the game server moves to another machine.
class UpdateGameServerMigrationCommand : public Command {
public:
    UpdateGameServerMigrationCommand() : Command(CommandId::UpdateGameServerMigration) {}
    // "migration" (nested).
    void ReadContents(Archive& archive) override { archive.ReadObject(u"migration", migration); }
    void WriteContents(Archive& archive) override { archive.WriteObject(u"migration", migration); }
    // The network system's record takes the identifiers and the address; logged.
    void Execute(Galaxy* galaxy) override;

    GameServerMigration migration;
};

// From the host to every machine: a player's network figures.
class UpdatePlayerClientInfoCommand : public Command {
public:
    UpdatePlayerClientInfoCommand() : Command(CommandId::UpdatePlayerClientInfo) {}
    // "playerIndex", "clientInfo" (nested).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The player's client figures become the carried ones; for a player other than the
    // active one on a machine that does not host, also its user-action figure.
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
    PlayerClientInfo clientInfo;
};

// From the host to every machine: the game pauses or resumes.
class TogglePausedMessageCommand : public Command {
public:
    TogglePausedMessageCommand() : Command(CommandId::TogglePausedMessage) {}
    // "isPaused", "playerIndex", "remainingPauseCount".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    bool isPaused = false;
    int playerIndex = -1;
    int remainingPauseCount = -1;
};

// To the host: a player asks to pause or resume. The host counts pauses against
// "MultiPlayerMaxPauseCount"; resuming is never limited.
class TogglePausedCommand : public Command {
public:
    TogglePausedCommand() : Command(CommandId::TogglePaused) {}
    // "playerIndex".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
};

// Relayed by the host to every machine in the lobby.
class LobbyChatMessageCommand : public Command {
public:
    static constexpr int kMessageSize = 200;
    LobbyChatMessageCommand() : Command(CommandId::LobbyChatMessage) {}
    // Two unlabelled values: the message and the 4-bit player index.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // "%s: %s" with the slot's name into the lobby's chat list; an index outside 0..9 is
    // ignored.
    void Execute(Galaxy* galaxy) override;
    // The line's slot holds the network player identifier of the connection it came by.
    bool IsFromSenderConnection() const override;

    FixedString<kMessageSize> message;
    int fromPlayerIndex = -1;
};

// A player left, dropped or surrendered.
class InGamePlayerDisconnectedCommand : public Command {
public:
    InGamePlayerDisconnectedCommand() : Command(CommandId::InGamePlayerDisconnected) {}
    // "playerIndex", "isForSurrender".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
    bool isForSurrender = false;
};

// Every machine saves the same state at the same tick.
class SaveGameCommand : public Command {
public:
    static constexpr int kFileNameSize = 260;
    SaveGameCommand() : Command(CommandId::SaveGame) {}
    // "FileName".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Nothing during playback or for a name that is not a plain file name of 1 to 63
    // characters.
    void Execute(Galaxy* galaxy) override;

    FixedString<kFileNameSize> fileName;
};

class InGameChatMessageCommand : public Command {
public:
    static constexpr int kMessageSize = 200;
    using SendToPlayersArray = FixedArray<bool, 10>;
    InGameChatMessageCommand() : Command(CommandId::InGameChatMessage) {
        for (bool& b : sendToPlayers) b = false;
    }
    // "Message", "FromPlayer" (4 bits), "SendToPlayer0" .. "SendToPlayer9", "MessageType".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Shown on the machines whose active player is addressed, or everywhere in a revealing
    // playback.
    void Execute(Galaxy* galaxy) override;

    FixedString<kMessageSize> message;
    int fromPlayerIndex = -1;
    SendToPlayersArray sendToPlayers;
    int messageType = -1;
};

// The computer takes over a player's decisions, or gives them back.
class ChangePlayerIsAICommand : public Command {
public:
    ChangePlayerIsAICommand() : Command(CommandId::ChangePlayerIsAI) {}
    // "playerIndex".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
};

}  // namespace Zorv
