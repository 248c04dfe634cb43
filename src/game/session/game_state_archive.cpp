#include "game/session/game_state_archive.h"

#include "game/command/game_record_system.h"

#include <ctime>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/platform/file_operations.h"
#include "engine/platform/file_system.h"
#include "engine/time/time_system.h"
#include "game/command/checksum_system.h"
#include "game/session/game.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/player/game_stats.h"
#include "game/core/game_save_system.h"
#include "game/userinput/user_interface.h"
#include "game/render/camera_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/dialog_window.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"

namespace Zorv {

namespace {

constexpr int kSettingSaveStats = 99;
constexpr int kSettingSavedGameFileFormat = 141;
// The message window's font for file errors.
constexpr int kFileErrorFont = 17;

// A section of the local views (camera, heads-up display) whose
// saved state joins with its owner; its key keeps its place.
// The "hud" section without a heads-up display: an empty empire window is written, and the
// saved pins are read past.
class EmptyHUDSection : public Archivable {
public:
    void ReadContents(Archive& archive) override { HUD::ReadPastContents(archive); }
    void WriteContents(Archive& archive) override {
        EmpireWindow none;
        archive.WriteObject(u"empireWindow", none);
    }
};

Archivable& HUDSection(EmptyHUDSection& empty) {
    if (g_HUD != nullptr) return *g_HUD;
    return empty;
}

// The hot-key groups of the game's user interface; without one, ten empty groups are written
// and what is read is dropped.
void WriteUserInterfaceSection(Archive& archive) {
    UserInterface none;
    UserInterface* userInterface = GetUserInterface();
    archive.WriteObject(u"userInterface", userInterface != nullptr ? *userInterface : none);
}
// Without a user interface the groups are read past: no reference may point into scratch
// lists once they are gone.
class SkippedHotKeyGroups : public Archivable {
public:
    void ReadContents(Archive& archive) override {
        struct Group : Archivable {
            void ReadContents(Archive& a) override {
                const int count = ReadReferenceCount(a, u"numEntities");
                for (int i = 0; i < count && !a.HasFailed(); ++i) {
                    int id = -1;
                    a.ReadInt(u"id", id);
                }
            }
            void WriteContents(Archive&) override {}
        } group;
        for (int i = 0; i < UserInterface::kHotKeyGroupCount; ++i) archive.ReadObject(u"HotKeyGroup", group);
    }
    void WriteContents(Archive&) override {}
};
void ReadUserInterfaceSection(Archive& archive) {
    if (UserInterface* userInterface = GetUserInterface()) {
        archive.ReadObject(u"userInterface", *userInterface);
    } else {
        SkippedHotKeyGroups skipped;
        archive.ReadObject(u"userInterface", skipped);
    }
}
// The local views' sections of the running session, at their place in every saved game.
class SessionLocalSections : public GameSaveSystem::ILocalSections {
public:
    void WriteLocalSections(Archive& archive) override {
        EmptyHUDSection noHUD;
        archive.WriteObject(u"cameraSystem", g_CameraSystem);
        archive.WriteObject(u"selection", g_Selection);
        WriteUserInterfaceSection(archive);
        archive.WriteObject(u"hud", HUDSection(noHUD));
    }
    void ReadLocalSections(Archive& archive) override {
        EmptyHUDSection noHUD;
        archive.ReadObject(u"cameraSystem", g_CameraSystem);
        archive.ReadObject(u"selection", g_Selection);
        ReadUserInterfaceSection(archive);
        archive.ReadObject(u"hud", HUDSection(noHUD));
    }
    void OnReferencesResolved() override {
        if (UserInterface* userInterface = GetUserInterface()) userInterface->DropMissingEntities();
    }
};

SessionLocalSections g_SessionLocalSections;

// The chat window's line after a successful save.
void PostSavedGameMessage(const Char* name) {
    if (IGameEndNotices* chat = GetGameEndNotices()) chat->AddChatMessage(u"IDS_NOTIFY_SAVED_GAME", name);
}

// The statistics file beside a saved game: the save's path with ".statsvyx" in place of its
// extension.
void GetStatsFileName(FixedString<264>& statsPath, const Char* savePath) {
    statsPath = savePath;
    const int length = StringLibrary::GetLength(savePath);
    int dot = -1;
    for (int i = length - 1; i >= 0; --i) {
        if (savePath[i] == u'.') {
            dot = i;
            break;
        }
        if (savePath[i] == u'/' || savePath[i] == u'\\') break;
    }
    if (dot >= 0 && dot < FixedString<264>::Capacity()) statsPath.Data()[dot] = 0;
    statsPath.Append(u".statsvyx");
}

}  // namespace

void InstallLocalGameStateSections(bool install) {
    GameSaveSystem::SetLocalSections(install ? &g_SessionLocalSections : nullptr);
}

bool GameSaveSystem::Save(const Char* name, int type, Galaxy& galaxy, bool showMessage) {
    if (!IsSafeSaveName(name)) {
        Error(u"A saved game cannot be named '%s'.\n", name != nullptr ? name : u"");
        return false;
    }
    // There is no cloud storage here: the cloud kinds are saved as their local kinds.
    if (GameSaveType::IsCloud(type)) type = GameSaveType::GetNonCloudType(type);
    if (GameSaveType::IsRecorded(type)) {
        // A recorded type saves the running recording (its start, checksums and clumps).
        FixedString<260> recordPath;
        GetFullFileName(recordPath.GetBuffer(), name, type, true);
        const bool written = !recordPath.IsEmpty() && g_GameRecordSystem != nullptr &&
                             g_GameRecordSystem->GetMode() == GameRecordMode::Recording &&
                             g_GameRecordSystem->WriteRecordFile(recordPath.CStr());
        if (written && showMessage) PostSavedGameMessage(name);
        return written;
    }
    if (type < 0 || type >= GameSaveType::Count) {
        ZV_ASSERT_MSG(false, u"gameSaveType != GameSaveType::Invalid");
        return false;
    }
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, type, true);
    if (path.IsEmpty()) return false;
    FixedString<260> folder;
    GameSaveType::GetDirectory(folder.GetBuffer(), type);
    if (!folder.IsEmpty() && !Platform::IsDirectory(folder.CStr())) Platform::CreateDirectory(folder.CStr());
    // The game is written beside its destination and replaces it only once complete, so a
    // failed save leaves the previous file as it was.
    FixedString<264> temporary;
    temporary = path.CStr();
    temporary.Append(u".tmp");
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    const ArchiveType form = g_Settings != nullptr && g_Settings->GetInt(kSettingSavedGameFileFormat) == 1
                                 ? ArchiveType::Binary
                                 : ArchiveType::Text;
    Archive* archive = archives != nullptr ? archives->CreateWriteArchive(temporary.CStr(), true, form) : nullptr;
    bool written = false;
    if (archive != nullptr) {
        WriteGameState(*archive, galaxy);
        written = !archive->HasFailed();
        archives->CloseArchive(archive);
    }
    if (written) written = Platform::ReplaceFile(temporary.CStr(), path.CStr());
    if (!written) {
        Platform::RemoveFile(temporary.CStr());
        Error(u"The game could not be saved to '%s'.\n", path.CStr());
        // The user reads it in the file-error message window.
        if (g_MessageWindow != nullptr) {
            const auto text = [](const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; };
            FixedString<MessageWindow::kTextSize + 1> message;
            FormatTextSafely(message, text(u"IDS_NOTIFY_FAILED_TO_OPEN_FILE_FOR_SAVE"), {path.CStr()});
            g_MessageWindow->Show(text(u"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR"), message.CStr(), kFileErrorFont);
        }
        return false;
    }
    // With "SaveStats" on the whole history goes into its own file beside the save.
    if (g_Settings != nullptr && g_Settings->GetBool(kSettingSaveStats)) {
        FixedString<264> statsPath;
        GetStatsFileName(statsPath, path.CStr());
        const GameStats* stats = GetCreatedGameStats();
        GameStats none;
        if (!(stats != nullptr ? *stats : none).WriteSavedStatsFile(statsPath.CStr())) {
            ZV_LOG(u"The statistics could not be saved to '%s'.\n", statsPath.CStr());
        }
    }
    if (showMessage) PostSavedGameMessage(name);
    CheckSumSystem::SaveSnapShot(galaxy, name, u"Save");
    return true;
}

bool GameSaveSystem::Load(const Char* name, int type, Galaxy& galaxy) {
    if (!IsSafeSaveName(name)) {
        Error(u"A saved game cannot be named '%s'.\n", name != nullptr ? name : u"");
        return false;
    }
    if (GameSaveType::IsCloud(type)) type = GameSaveType::GetNonCloudType(type);
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, type, false);
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    const bool exists = !path.IsEmpty() && FileSystem::Exists(path.CStr());
    Archive* archive = exists && archives != nullptr ? archives->OpenReadArchive(path.CStr(), true) : nullptr;
    if (archive == nullptr) {
        Error(u"The saved game '%s' could not be opened.\n", path.CStr());
        return false;
    }
    const bool read = ReadGameState(*archive, galaxy);
    archives->CloseArchive(archive);
    if (!read) Error(u"The saved game '%s' could not be read.\n", path.CStr());
    // A statistics file beside the save brings back the whole history, whatever the setting.
    if (read) {
        FixedString<264> statsPath;
        GetStatsFileName(statsPath, path.CStr());
        GameStats* stats = GetCreatedGameStats();
        if (stats != nullptr && FileSystem::Exists(statsPath.CStr())) stats->ReadSavedStatsFile(statsPath.CStr());
    }
    if (read) CheckSumSystem::SaveSnapShot(galaxy, name, u"Load");
    return read;
}

}  // namespace Zorv
