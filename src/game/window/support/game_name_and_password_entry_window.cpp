/*
 * Owns a name entry and a masked password entry, and proposes a name built from the local player's
 * name. Refresh does so on its first call only, so ReadContents has to supply gameNameFormat
 * before it.
 */
#include "game/window/support/game_name_and_password_entry_window.h"

#include <string>

#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/player/game_setup.h"

namespace Zorv {

GameNameAndPasswordEntryWindow::GameNameAndPasswordEntryWindow()
    : ScreenWindow(u"GameNameAndPasswordEntry"),
      gameNameEntry(u"gameNameEntry", &entryDef, kMaxGameNameLength),
      passwordEntry(u"passwordEntry", &entryDef, kMaxPasswordLength) {
    passwordEntry.textEntry.isMasked = true;
    AddChild(&gameNameEntry);
    AddChild(&passwordEntry);
}

GameNameAndPasswordEntryWindow::~GameNameAndPasswordEntryWindow() {
    RemoveChild(&passwordEntry);
    RemoveChild(&gameNameEntry);
}

bool GameNameAndPasswordEntryWindow::IsGameNameValid(const Char* name) {
    if (name == nullptr) return false;
    // One character other than a space is enough: " a" passes, while an empty name or three spaces
    // fail.
    for (const Char* c = name; *c != 0; ++c) {
        if (*c != u' ') return true;
    }
    return false;
}

void GameNameAndPasswordEntryWindow::Refresh() {
    if (isRefreshed) return;
    // Set before the format test, so a first call with an empty format uses up the one proposal; a
    // later call leaves what the player typed.
    isRefreshed = true;
    if (gameNameFormat.IsEmpty()) return;
    // The player's name fills the format; it never acts as one.
    const Char* format = g_StringSystem != nullptr && g_StringSystem->HasStartedUp()
                             ? g_StringSystem->GetString(gameNameFormat.CStr())
                             : gameNameFormat.CStr();
    FixedString<512> name;
    FormatTextSafely(name, format, {GameSetup::GetLocalPlayerName()});
    std::u16string cut = name.CStr();
    const int maximum = gameNameEntry.textEntry.GetMaximumLength();
    // With a maximum of 15, a filled text of 20 characters keeps its first 15.
    if (static_cast<int>(cut.size()) > maximum) cut.resize(static_cast<size_t>(maximum));
    gameNameEntry.textEntry.SetText(cut.c_str());
}

void GameNameAndPasswordEntryWindow::ReadContents(Archive& archive) {
    ScreenWindow::ReadContents(archive);
    archive.ReadString(u"gameNameFormat", gameNameFormat.Data(), 256);
    archive.ReadObject(u"gameNameEntry", gameNameEntry);
    archive.ReadObject(u"passwordEntry", passwordEntry);
}

}  // namespace Zorv
