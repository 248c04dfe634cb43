// The game name and password entries of a game about to be hosted.
#pragma once

#include "game/window/support/screen_widgets.h"

namespace Zorv {

class GameNameAndPasswordEntryWindow : public ScreenWindow {
public:
    // The longest game name: what the local-network answer carries.
    static constexpr int kMaxGameNameLength = 15;
    static constexpr int kMaxPasswordLength = 255;

    GameNameAndPasswordEntryWindow();
    ~GameNameAndPasswordEntryWindow() override;

    // At least one character that is not a space.
    static bool IsGameNameValid(const Char* name);
    bool IsGameNameValid() const { return IsGameNameValid(gameNameEntry.textEntry.GetText()); }
    // The first time only, with a "gameNameFormat" given: the name entry gets that string
    // filled with the local player's name, cut to the entry's maximum length.
    void Refresh();

    const Char* GetGameName() const { return gameNameEntry.textEntry.GetText(); }
    const Char* GetPassword() const { return passwordEntry.textEntry.GetText(); }

    // "area", "gameNameFormat" (a string id), "gameNameEntry" and "passwordEntry".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    FixedString<256> gameNameFormat;
    ScreenTextEntryDef entryDef;
    ScreenTextEntry gameNameEntry;
    ScreenTextEntry passwordEntry;

private:
    bool isRefreshed = false;
};

// The online lobby's chat entry: a screen text entry with the same definition keys.
class QELChatTextEntry : public ScreenTextEntry {
public:
    static constexpr int kMaxChatLength = 200;
    explicit QELChatTextEntry(ScreenTextEntryDef* def) : ScreenTextEntry(u"QELChatTextEntry", def, kMaxChatLength) {}
};

}  // namespace Zorv
