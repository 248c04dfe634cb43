/*
 * Restores a player setup from a save file and adapts it to one local player. The reader opens the
 * archive, checks the save's info and replaces the caller's setup only when the read has fully
 * succeeded. The single-player path then picks which saved human the local user plays and hands
 * the other human seats to the AI. A failed read is not fatal there, because the slots filled
 * beforehand remain in place.
 */
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/file_system.h"
#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/player/player_setup.h"

namespace Zorv {

bool GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(const Char* name, int type, PlayerSetup& setup) {
    // The path below is built from the non-cloud type, so a cloud type is converted first.
    if (GameSaveType::IsCloud(type)) type = GameSaveType::GetNonCloudType(type);
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, type, false);
    if (path.IsEmpty() || !FileSystem::Exists(path.CStr())) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (archives == nullptr) return false;
    Archive* archive = archives->OpenReadArchive(path.CStr(), true);
    if (archive == nullptr) return false;
    bool read = false;
    {
        GameSaveInfo info;
        archive->ReadObject(u"gameSaveInfo", info);
        if (info.isValid && !archive->HasFailed()) {
            // Reading into a copy means a failure halfway through cannot leave the caller with a
            // half-read setup.
            PlayerSetup stored = setup;
            archive->ReadObject(u"playerSetup", stored);
            read = !archive->HasFailed();
            if (read) setup = stored;
        }
    }
    archives->CloseArchive(archive);
    return read;
}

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
    // Without a name match the last human slot is taken: with humans in slots 1 and 4, slot 4
    // stays Human and slot 1 becomes AI.
    if (localSlot == -1) localSlot = lastHuman;
    // No human at all, as after a failed read over freshly filled slots: slot 0 becomes the local
    // seat.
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
