#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/platform/file_operations.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_save_system.h"
#include "game/window/support/dialog_window.h"

namespace Zorv::GameSaveSystem {

namespace {

// The message window's font for file errors.
constexpr int kFileErrorFont = 17;

const Char* Text(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// Whether the file is gone now; a missing file counts as a failure, as the system's delete
// reports it.
bool RemoveExisting(const Char* path) { return FileSystem::Exists(path) && Platform::RemoveFile(path); }

// The statistics file beside a stored game: its path with ".statsvyx" in place of the
// extension.
void GetStatsFileName(FixedString<264>& statsPath, const Char* path) {
    statsPath = path;
    int dot = -1;
    for (int i = StringLibrary::GetLength(path) - 1; i >= 0; --i) {
        if (path[i] == u'.') {
            dot = i;
            break;
        }
        if (path[i] == u'/' || path[i] == u'\\') break;
    }
    if (dot >= 0 && dot < FixedString<264>::Capacity()) statsPath.Data()[dot] = 0;
    statsPath.Append(u".statsvyx");
}

}  // namespace

bool DeleteGameSave(const Char* name, int type) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, type, false);
    if (path.IsEmpty()) return false;
    if (!RemoveExisting(path.CStr())) {
        ZV_LOG(u"Failed to DeleteFile: %s\n", path.CStr());
        if (g_MessageWindow != nullptr) {
            FixedString<MessageWindow::kTextSize + 1> text;
            FormatTextSafely(text, Text(u"IDS_NOTIFY_FAILED_TO_ERASE_FILE"), {path.CStr()});
            g_MessageWindow->Show(Text(u"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR"), text.CStr(), kFileErrorFont);
        }
        return false;
    }
    FixedString<264> statsPath;
    GetStatsFileName(statsPath, path.CStr());
    if (FileSystem::Exists(statsPath.CStr()) && !Platform::RemoveFile(statsPath.CStr())) {
        ZV_LOG(u"Failed to DeleteFile: %s\n", statsPath.CStr());
    }
    return true;
}

}  // namespace Zorv::GameSaveSystem
