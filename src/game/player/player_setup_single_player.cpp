// The setups of a single-player game: from a scenario's players, and from a saved game.
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/player/player_setup.h"

namespace Zorv {

namespace {

constexpr int kMaxTeamIndex = PlayerSetup::MaxNormalPlayerCount - 1;

void FillOpenSlots(PlayerSetup& setup) {
    const EntitySystem* registry = GetGameEntitySystem();
    // Without an entity system there is no race list to fill from, and the slots stay as they
    // were.
    if (registry == nullptr) return;
    setup.FillSlots(PlayerSetupSlotStatus::Available, registry->GetAllDefNames().allSelectablePlayerDefNames);
}

// The name cut to the slot's capacity.
void SetSlotName(PlayerSetupSlot& slot, const Char* name) {
    if (name == nullptr) name = u"";
    const int length = StringLibrary::GetLength(name);
    // One character of the buffer is kept for the terminating zero.
    const int room = slot.name.GetBuffer().m_BufferSize - 1;
    StringLibrary::CopySubString(slot.name.GetBuffer(), name, 0, length < room ? length : room);
}

}  // namespace

// Fits already filled slots to a scenario: closes them all, takes over the scenario's teams, then
// reopens as many as it has players. Scenario player i corresponds to slot i.
void PlayerSetup::ApplyGalaxyScenario(const GalaxyScenario& scenario, int availableStatus) {
    scenarioFileChecksum = scenario.fileChecksum;
    for (PlayerSetupSlot& slot : slots) {
        slot.status = PlayerSetupSlotStatus::Closed;
        slot.canBeAvailable = false;
    }
    if (!scenario.useRandomGenerator) {
        const auto players = scenario.GetNormalPlayers();
        for (int i = 0; i < players.Size() && i < MaxNormalPlayerCount; ++i) {
            const int team = players[i].teamIndex;
            // A team of -1 means the scenario sets none, so the slot keeps the team it had, which
            // is its own index after FillSlots.
            if (team == -1) continue;
            if (team < -1 || team > kMaxTeamIndex) {
                ZV_ERROR_AT(u"Scenario teamIndex is out of range. Must be between -1 and %d.\n", kMaxTeamIndex);
                continue;
            }
            slots[i].teamIndex = team;
        }
    }
    int count = scenario.GetNormalPlayerCount();
    // The count is held between 1 and the number of slots, so a scenario that lists no players
    // still leaves slot 0 for the user.
    if (count < 1) count = 1;
    if (count > MaxNormalPlayerCount) count = MaxNormalPlayerCount;
    for (int i = 0; i < count; ++i) {
        slots[i].status = availableStatus;
        slots[i].canBeAvailable = true;
    }
}

void PlayerSetup::SetUpSinglePlayerNewGame(const GalaxyScenario& scenario, const Char* localName, int themeIndex,
                                           int pictureIndex, int colorIndex) {
    // The order matters: filling resets type and checksum, so both are set afterwards, and the
    // seat is chosen once the scenario's teams are known. With teams 0, 1, 1 in the first three
    // slots, team 1 has the most room and the user gets slot 1.
    FillOpenSlots(*this);
    type = PlayerSetupType::SinglePlayerNewGame;
    ApplyGalaxyScenario(scenario, PlayerSetupSlotStatus::Available);
    const int local = FindSlotForNewPlayer(true);
    if (local != -1) {
        PlayerSetupSlot& slot = slots[local];
        slot.networkPlayerID = 0;
        slot.status = PlayerSetupSlotStatus::Human;
        SetSlotName(slot, localName);
        slot.themeIndex = themeIndex;
        slot.pictureIndex = pictureIndex;
        SetSlotColorIndex(local, colorIndex);
    }
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        // The user's slot is Human by now and the slots beyond the scenario's count are Closed, so
        // neither becomes an AI.
        if (!PlayerSetupSlotStatus::IsAvailable(slots[i].status)) continue;
        slots[i].status = PlayerSetupSlotStatus::AI;
        slots[i].themeIndex = ChooseRandomThemeIndex(i);
        slots[i].pictureIndex = ChooseRandomPictureIndex(i);
    }
}

void PlayerSetup::SetUpSinglePlayerLoadSavedGame(const Char* fileName, int saveType, const Char* localName) {
    // Filling first gives ReadForLoadedGame something to fall back on: if the file cannot be read,
    // slot 0 becomes the human and the other slots stay as filled.
    FillOpenSlots(*this);
    ReadForLoadedGame(fileName, saveType, localName);
}

}  // namespace Zorv
