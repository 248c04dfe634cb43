#include <cerrno>
#include <cstring>
#include <string>

#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/platform/file_operations.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/core/game_save_system.h"
#include "game/window/support/dialog_window.h"

namespace Zorv::GameSaveSystem {

namespace {

// The message window's font for file errors.
constexpr int kFileErrorFont = 17;

const Char* Text(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// Deletes the file; 0 when it is gone now, else the system's reason (a missing file counts as
// a failure, as the system's delete reports it).
int RemoveExisting(const Char* path) {
    if (!FileSystem::Exists(path)) return ENOENT;
    errno = 0;
    if (Platform::RemoveFile(path)) return 0;
    return errno != 0 ? errno : EACCES;
}

// The system's text for a reason, without its line ends.
std::u16string ErrorText(int error) {
    std::u16string text = StringConvert::FromUtf8(std::strerror(error));
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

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
    if (const int error = RemoveExisting(path.CStr()); error != 0) {
        ZV_LOG(u"Failed to DeleteFile: %s\n", ErrorText(error).c_str());
        if (g_MessageWindow != nullptr) {
            FixedString<MessageWindow::kTextSize + 1> text;
            FormatTextSafely(text, Text(u"IDS_NOTIFY_FAILED_TO_ERASE_FILE"), {path.CStr()});
            g_MessageWindow->Show(Text(u"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR"), text.CStr(), kFileErrorFont);
        }
        return false;
    }
    FixedString<264> statsPath;
    GetStatsFileName(statsPath, path.CStr());
    if (FileSystem::Exists(statsPath.CStr())) {
        if (const int error = RemoveExisting(statsPath.CStr()); error != 0) {
            ZV_LOG(u"Failed to DeleteFile: %s\n", ErrorText(error).c_str());
        }
    }
    return true;
}

}  // namespace Zorv::GameSaveSystem
