// The setups a local-network host prepares: the slots a scenario opens, the slots of a saved
// game offered to the joining players, and the announcement of the setup to every machine.
#include "engine/debug/assert.h"
#include "game/command/command_system.h"
#include "game/command/types/setup_commands.h"
#include "game/command/types/start_game_commands.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/player/player_setup.h"

namespace Zorv {


// Reads the saved slots over freshly filled ones, then reopens the seats people held. The slot
// names stay as saved, which is how FindSlotForJoiningPlayer gives a returning player the old seat
// when AddNetworkPlayer runs.
void PlayerSetup::SetUpHostLoadSavedGame(const Char* fileName, int saveType, int setupType, int defaultAvailableStatus,
                                         const DynamicVector<EntityDefName>& selectableRaces) {
    ZV_ASSERT_MSG(setupType == PlayerSetupType::MultiPlayerLANHostLoadSavedGame ||
                      setupType == PlayerSetupType::MultiPlayerQELHostLoadSavedGame,
                  u"type == MultiPlayerLANHostLoadSavedGame || type == MultiPlayerQELHostLoadSavedGame");
    // FillSlots asserts on an empty race list, so without races the slots keep what they held
    // before the read.
    if (selectableRaces.Size() > 0) FillSlots(defaultAvailableStatus, selectableRaces);
    GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(fileName, saveType, *this);
    // A successful read replaces the whole setup, including its type, so the host's type is
    // written afterwards.
    type = setupType;
    for (PlayerSetupSlot& slot : slots) {
        // Network ids belong to the session that was saved; clearing them keeps an old id from
        // matching a machine in this one.
        slot.networkPlayerID = kInvalidNetworkPlayerID;
        slot.isReadyToStart = false;
        if (slot.status == PlayerSetupSlotStatus::Human) slot.status = defaultAvailableStatus;
    }
}

namespace {

// The setups of a saved game, whose slots keep the players' stored looks.
bool IsLoadedGameType(int type) {
    switch (type) {
        case PlayerSetupType::SinglePlayerLoadSavedGame:
        case PlayerSetupType::Playback:
        case PlayerSetupType::MultiPlayerLANHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerLANClientLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELClientLoadSavedGame:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Seats a joining machine and then announces the result: first the galaxy and setup type through
// SendSetupToClients, then the slots one by one. When no open slot is found nothing is changed or
// sent.
void PlayerSetup::AddNetworkPlayer(NetworkPlayerID id, const Char* name, bool includeFriendSlots, int themeIndex,
                                   int pictureIndex, int colorIndex) {
    const int slotIndex = FindSlotForJoiningPlayer(name, includeFriendSlots);
    ZV_ASSERT_MSG(slotIndex != -1, u"slotIndex != -1");
    if (slotIndex < 0 || slotIndex >= MaxNormalPlayerCount) return;
    PlayerSetupSlot& slot = slots[slotIndex];
    FixedString<256> unique;
    // The slot still counts as open here, so its own stored name is not a clash: a returning
    // player keeps the saved name unless a seated human already uses it.
    MakeUniquePlayerName(unique, name != nullptr ? name : u"");
    slot.name = unique.CStr();
    slot.networkPlayerID = id;
    slot.status = PlayerSetupSlotStatus::Human;
    if (IsLoadedGameType(type)) {
        // A saved game's player comes back with the theme, picture and colour saved with it.
        const GameSetup* setup = g_Game != nullptr ? g_Game->GetGameSetup() : nullptr;
        // SendSetupToClients below announces this checksum, so it has to be set before that call.
        if (setup != nullptr) scenarioFileChecksum = setup->galaxySetup.hostScenarioCheckSum;
    } else {
        slot.themeIndex = themeIndex;
        slot.pictureIndex = pictureIndex;
        // If another human holds the wanted colour, the slot keeps the one it has; otherwise the
        // two slots swap colours.
        SetSlotColorIndex(slotIndex, colorIndex);
    }
    ZV_ASSERT_MSG(IsHost(), u"IsHost()");
    SendSetupToClients();
    CommandSystem* commands = g_Game != nullptr ? g_Game->GetCommandSystem() : nullptr;
    if (commands == nullptr) return;
    // The whole set of slots goes out, not just the new one, because the colour swap may have
    // changed a second slot, and the new machine needs the others too.
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        ChangePlayerSetupSlotCommand change;
        change.playerIndex = i;
        change.slot = slots[i];
        commands->SendCommand(change);
    }
}

void PlayerSetup::SendSetupToClients() const {
    // Only odd types announce anything: type 5 goes on, while type 6, the client form of the same
    // setup, returns here.
    if (type < 0 || type % 2 == 0) return;
    if (g_Game == nullptr || g_Game->GetCommandSystem() == nullptr || g_Game->GetGameSetup() == nullptr) return;
    const GameSetup& setup = *g_Game->GetGameSetup();
    SetGalaxyCreationInfoCommand galaxy(setup.galaxySetup, scenarioFileChecksum);
    g_Game->GetCommandSystem()->SendCommand(galaxy);
    ChangeClientPlayerSetupTypeCommand announcement;
    announcement.hostPlayerSetupType = type;
    announcement.gameOptions = setup.galaxySetup.gameOptions;
    g_Game->GetCommandSystem()->SendCommand(announcement);
    // The online lobby service is absent: there is no custom-game status to report.
}

}  // namespace Zorv
