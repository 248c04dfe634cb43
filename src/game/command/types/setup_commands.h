// The commands of a multiplayer lobby: a slot's new contents, a client's request for such a
// change, and the host's announcement of its setup type, build and options. They run before
// a game exists, on the game setup.
#pragma once

#include "game/command/command.h"
#include "game/core/exe_stats.h"
#include "game/core/game_options.h"
#include "game/player/player_setup.h"

namespace Zorv {

class GameSetup;

// From the host to every machine: slot playerIndex takes the carried slot.
class ChangePlayerSetupSlotCommand : public Command {
public:
    ChangePlayerSetupSlotCommand() : Command(CommandId::ChangePlayerSetupSlot) {}

    // "playerIndex", "slot" (nested).
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // An index outside 0..9 is reported and changes nothing.
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
    PlayerSetupSlot slot;

protected:
    explicit ChangePlayerSetupSlotCommand(int id) : Command(id) {}
};

// From a client to the host, which sends the change on to every machine as a
// ChangePlayerSetupSlotCommand. A request from a client connection is made only when that
// connection may change the slot: its own slot or an open one it takes, only in the fields
// the slot's permissions allow, with every value in range; any other is reported and dropped.
class RequestChangePlayerSetupSlotCommand : public ChangePlayerSetupSlotCommand {
public:
    RequestChangePlayerSetupSlotCommand() : ChangePlayerSetupSlotCommand(CommandId::RequestChangePlayerSetupSlot) {}
    void Execute(Galaxy* galaxy) override;
};

// From the host to every machine: its setup type, build and settings, and the game options.
class ChangeClientPlayerSetupTypeCommand : public Command {
public:
    // The host's identity comes from the running build and the current settings.
    ChangeClientPlayerSetupTypeCommand();

    // "hostPlayerSetupType", "hostExeInfo" (nested), "gameOptions" (nested).
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int hostPlayerSetupType = -1;
    HostExeInfo hostExeInfo;
    GameOptions gameOptions;
};

// What a client does with the host's announcement, on the given game setup: the host itself
// (same type) changes nothing; a client takes the client type of the host's type (5, 7, 9,
// 11, 13 give 6, 8, 10, 12, 14; another is reported and the type stays), compares the
// host's build with its own and notes the first difference's message, or, when they match,
// "IDS_NETWORKERROR_SAVEDGAMENOTFOUND" and the leave flag for a continued saved game it
// does not have (looked up only by a plain file name; any other name counts as not found).
// The host's settings are then taken for this game only, each within its range.
void OnChangeClientPlayerSetupType(GameSetup& setup, int hostType, const HostExeInfo& hostExeInfo,
                                   const ExeStats& mine);

}  // namespace Zorv
