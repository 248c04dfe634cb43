/*
 * Applies the lobby's slot changes and the host's setup announcement to the game setup held by
 * g_Game. A slot request is judged first and then sent on as a separate change command, and it is
 * the execution of that second command that writes the slot. The announcement stores the game
 * options and then passes to OnChangeClientPlayerSetupType, which settles the client's type,
 * compares builds, looks for the saved game and takes the host's settings before it shows an
 * error. Without a game or a game setup, executing these commands does nothing.
 */
#include "game/command/types/setup_commands.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"

namespace Zorv {

// Reading and writing share this one field list, so a field added here enters both directions in
// the same order. The request command inherits it and carries the same contents.
template <class Io>
void ChangePlayerSetupSlotCommand::Transfer(Io& io) {
    io.Int(u"playerIndex", playerIndex);
    io.Object(u"slot", slot);
}

void ChangePlayerSetupSlotCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void ChangePlayerSetupSlotCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void ChangePlayerSetupSlotCommand::Execute(Galaxy*) {
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return;
    // The slot assignment reports an index outside the slots and changes nothing.
    g_Game->GetGameSetup()->playerSetup.OnChangePlayerSetupSlotCommand(playerIndex, slot);
}

void RequestChangePlayerSetupSlotCommand::Execute(Galaxy*) {
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr || g_Game->GetCommandSystem() == nullptr) return;
    const PlayerSetup& setup = g_Game->GetGameSetup()->playerSetup;
    // The range is tested before the permission check, so that IsSlotChangeAllowed is not asked
    // about a slot that does not exist.
    if (playerIndex < 0 || playerIndex >= PlayerSetup::MaxNormalPlayerCount) {
        ZV_LOG(u"Refused a slot change request for slot %d: no such slot.\n", playerIndex);
        return;
    }
    // The host's own requests come from its setup window; a connection's are judged against
    // the slot it names.
    if (isFromClientConnection && !setup.IsSlotChangeAllowed(senderNetworkPlayerID, playerIndex, slot)) return;
    // A new command is built because this object carries the request's identifier; sending it on
    // as it stands would repeat the request instead of changing the slot.
    ChangePlayerSetupSlotCommand change;
    change.playerIndex = playerIndex;
    change.slot = slot;
    g_Game->GetCommandSystem()->SendCommand(change);
}

// The initial host identity is this machine's own, which is right for the sender; on a receiver,
// ReadContents replaces it. The null tests let the command be created before a game or setup
// exists.
ChangeClientPlayerSetupTypeCommand::ChangeClientPlayerSetupTypeCommand()
    : Command(CommandId::ChangeClientPlayerSetupType),
      hostExeInfo(g_Game != nullptr ? g_Game->GetExeStats() : ExeStats(),
                  g_Game != nullptr && g_Game->GetGameSetup() != nullptr
                      ? g_Game->GetGameSetup()->galaxySetup.savedGameFileName.CStr()
                      : u"") {}

template <class Io>
void ChangeClientPlayerSetupTypeCommand::Transfer(Io& io) {
    io.Int(u"hostPlayerSetupType", hostPlayerSetupType);
    io.Object(u"hostExeInfo", hostExeInfo);
    io.Object(u"gameOptions", gameOptions);
}

void ChangeClientPlayerSetupTypeCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void ChangeClientPlayerSetupTypeCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void ChangeClientPlayerSetupTypeCommand::Execute(Galaxy*) {
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return;
    // The options are stored ahead of the call, so they are taken even where it returns early
    // because the types already match.
    g_Game->GetGameSetup()->galaxySetup.gameOptions = gameOptions;
    OnChangeClientPlayerSetupType(*g_Game->GetGameSetup(), hostPlayerSetupType, hostExeInfo, g_Game->GetExeStats());
}

namespace {

// The sum relies on each client type standing directly after its host type: 5 gives 6, 13 gives
// 14. A new host type needs its own case here as well as that position; a client type passed in
// gives Invalid.
int ClientTypeOfHostType(int hostType) {
    switch (hostType) {
        case PlayerSetupType::MultiPlayerLANHostSkirmish:
        case PlayerSetupType::MultiPlayerLANHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELHostSkirmish:
        case PlayerSetupType::MultiPlayerQELHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELHostMatchedGame:
            return hostType + 1;
        default:
            return PlayerSetupType::Invalid;
    }
}

// A saved multiplayer game or multiplayer autosave of that plain name on this machine.
bool HasMultiPlayerSave(const Char* name) {
    if (!GameSaveSystem::IsBareFileName(name)) return false;
    for (int type : {static_cast<int>(GameSaveType::MultiPlayer), static_cast<int>(GameSaveType::AutoSaveMultiPlayer)}) {
        FixedString<260> path;
        GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
        if (path.GetLength() > 0 && FileSystem::Exists(path.CStr())) return true;
    }
    return false;
}

}  // namespace

void OnChangeClientPlayerSetupType(GameSetup& setup, int hostType, const HostExeInfo& hostExeInfo,
                                   const ExeStats& mine) {
    PlayerSetup& players = setup.playerSetup;
    // Only an equal type ends here. A client that already took 6 still differs from the host's 5,
    // so a repeated announcement runs the whole comparison again.
    if (players.type == hostType) return;
    const int clientType = ClientTypeOfHostType(hostType);
    if (clientType == PlayerSetupType::Invalid) {
        // An unknown host type does not end the function: the type stays, while the build
        // comparison and the host's settings below still follow.
        ZV_ASSERT_MSG(false, u"false");
    } else {
        players.type = clientType;
    }
    // Results of an earlier announcement are cleared first, because the null identifier is what
    // the end of the function reads as "no error".
    setup.networkErrorStringID = nullptr;
    setup.networkErrorValue = u"";
    setup.networkErrorSecondValue = u"";
    const Char* difference = FindExeStatsDifference(mine, hostExeInfo.exeStats);
    bool leave = false;
    if (difference == nullptr) {
        const Char* savedName = hostExeInfo.savedGameFileName.CStr();
        // The save is looked up only once the builds match, so a build difference takes precedence
        // over a missing save. An empty name skips the lookup.
        if (savedName[0] != 0 && !HasMultiPlayerSave(savedName)) {
            setup.networkErrorStringID = u"IDS_NETWORKERROR_SAVEDGAMENOTFOUND";
            setup.networkErrorValue = savedName;
            setup.mustLeaveNetworkGame = true;
            leave = true;
        }
    } else {
        setup.networkErrorStringID = difference;
        // The mod messages name the mods: the client's when the host runs none, the host's
        // when only it runs one, and both (the client's first) when they differ.
        const Char* hostMod = hostExeInfo.exeStats.modName.CStr();
        // The identifiers are compared by their text. A difference that matches none of the three
        // keeps the empty values set above.
        if (StringLibrary::Compare(difference, u"IDS_NETWORKERROR_HOSTISNOTRUNNINGMOD") == 0) {
            setup.networkErrorValue = mine.modName.CStr();
        } else if (StringLibrary::Compare(difference, u"IDS_NETWORKERROR_HOSTISRUNNINGMOD") == 0) {
            setup.networkErrorValue = hostMod;
        } else if (StringLibrary::Compare(difference, u"IDS_NETWORKERROR_MODNAMEDIFFERSFROMHOST") == 0) {
            setup.networkErrorValue = mine.modName.CStr();
            setup.networkErrorSecondValue = hostMod;
        }
    }
    // The settings are taken before the early return below, so a client with no error gets them as
    // well as one with a difference.
    setup.hostSettings.Take(hostExeInfo);
    if (setup.networkErrorStringID == nullptr) return;
    // A client without the host's saved game cannot take part: it leaves the setup first, so
    // that the message stands over the screen it goes back to.
    if (leave) setup.LeaveNetworkGameSetup();
    setup.ShowNetworkError(setup.networkErrorStringID, setup.networkErrorValue.CStr(),
                           setup.networkErrorSecondValue.CStr());
}

}  // namespace Zorv
