#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/player/player_setup.h"

namespace Zorv {

void PlayerSetup::ReadForLoadedGame(const Char* fileName, int saveType, const Char* localName) {
    GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(fileName, saveType, *this);
    type = PlayerSetupType::SinglePlayerLoadSavedGame;
    const Char* name = localName != nullptr ? localName : u"";
    int localSlot = -1;
    int lastHuman = -1;
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        if (slots[i].status != PlayerSetupSlotStatus::Human) continue;
        lastHuman = i;
        if (localSlot == -1 && StringLibrary::Compare(slots[i].name.CStr(), name) == 0) localSlot = i;
    }
    if (localSlot == -1) localSlot = lastHuman;
    if (localSlot == -1) {
        slots[0].status = PlayerSetupSlotStatus::Human;
        return;
    }
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        PlayerSetupSlot& slot = slots[i];
        if (i != localSlot && slot.status == PlayerSetupSlotStatus::Human) slot.status = PlayerSetupSlotStatus::AI;
        if (slot.status == PlayerSetupSlotStatus::Closed) slot.canBeAvailable = false;
    }
}

}  // namespace Zorv
