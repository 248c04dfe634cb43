/*
 * Connects the lobby's widgets to one shared GameSetup. User actions go out from here: buttons
 * call the setup directly, Enter sends a chat command, and accepted dialogs are written into the
 * setup and sent to the clients. News comes in through OnGalaxySetupReceived, which refreshes the
 * description and both dialogs, and through AddLobbyChatLine. Paint and IsWindowEnabled read the
 * live setup at each call, so the GameSetup must outlive the screen. The constructor and the
 * destructor mirror each other, as do the registering and unregistering of window definitions.
 */
#include "game/window/screens/multi_player_game_lobby_screen.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// Until the string system has started, the id itself is returned, so a text such as a condition's
// name shows as its id instead of being missing.
const Char* LookUp(const Char* id) {
    return g_StringSystem != nullptr && g_StringSystem->HasStartedUp() ? g_StringSystem->GetString(id) : id;
}

}  // namespace

MultiPlayerGameLobbyScreen::MultiPlayerGameLobbyScreen(GameSetup& gameSetup_)
    : FrontEndScreen(u"MultiPlayerGameLobbyScreen"), gameSetup(gameSetup_), playerSetupWindow(gameSetup_.playerSetup) {
    AddChild(&backButton);
    AddChild(&openGameOptionsDialogButton);
    AddChild(&openVictoryOptionsDialogButton);
    AddChild(&startGameButton);
    AddChild(&playerSetupWindow);
    AddChild(&chatReceivedTextList);
    AddChild(&chatEntry);
    AddChild(&galaxyInfoWindow);
    // The dialogs come last among the children, after the widgets they open over.
    playerSetupWindow.AddDialogsTo(*this);
    AddChild(&gameOptionsDialog);
    AddChild(&victoryOptionsDialog);
    SetLobbyChatList(this);
}

MultiPlayerGameLobbyScreen::~MultiPlayerGameLobbyScreen() {
    // A later screen may have taken over the chat lines, so the registration is withdrawn only if
    // it still points here.
    if (GetLobbyChatList() == this) SetLobbyChatList(nullptr);
    // The children are members of this object. They are detached here, in reverse order of adding,
    // because the members are destroyed as soon as this body ends.
    RemoveChild(&victoryOptionsDialog);
    RemoveChild(&gameOptionsDialog);
    playerSetupWindow.RemoveDialogsFrom(*this);
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&chatEntry);
    RemoveChild(&chatReceivedTextList);
    RemoveChild(&playerSetupWindow);
    RemoveChild(&startGameButton);
    RemoveChild(&openVictoryOptionsDialogButton);
    RemoveChild(&openGameOptionsDialogButton);
    RemoveChild(&backButton);
}

void MultiPlayerGameLobbyScreen::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(this, this, u"MultiPlayerGameLobbyScreen");
    playerSetupWindow.RegisterWindowDefs(defs);
    defs.AddWindowDef(&galaxyInfoWindow.def, &galaxyInfoWindow, u"GalaxyInfo");
    defs.AddWindowDef(&gameOptionsDialog, &gameOptionsDialog, u"GameOptionsDialog");
    gameOptionsDialog.LoadRememberedOptions();
    defs.AddWindowDef(&victoryOptionsDialog, &victoryOptionsDialog, u"VictoryOptionsDialog");
    victoryOptionsDialog.LoadRememberedVictoryConditions();
}

void MultiPlayerGameLobbyScreen::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&victoryOptionsDialog);
    defs.RemoveWindowDef(&gameOptionsDialog);
    defs.RemoveWindowDef(&galaxyInfoWindow.def);
    playerSetupWindow.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(this);
}

void MultiPlayerGameLobbyScreen::OnGalaxySetupReceived(const GalaxySetup& setup) {
    // The old options are copied before the next line overwrites them; without the copy the
    // comparison below could never find a change.
    const GameOptions previous = receivedOptions;
    receivedOptions = setup.gameOptions;
    galaxyInfoWindow.ShowGalaxySetup(setup);
    gameOptionsDialog.SetGameOptions(setup.gameOptions);
    victoryOptionsDialog.SetVictoryConditions(setup.gameOptions);
    // After a show, the first setup is taken silently. A second one with equal options posts
    // nothing either, and a third that switches one victory condition posts a single line.
    if (!isWaitingForFirstSetup && !(previous == setup.gameOptions)) {
        FixedString<256> line;
        FormatTextSafely(line, LookUp(u"IDSChatFormatGameSetupChanged"), {});
        AddLobbyChatLine(line.CStr());
    }
    // An Invalid save type means that no saved game lies behind the setup. With a saved game both
    // option buttons are disabled.
    const bool isNewGame = setup.savedGameType == GameSaveType::Invalid;
    openGameOptionsDialogButton.SetEnabledByOwner(isNewGame);
    openVictoryOptionsDialogButton.SetEnabledByOwner(isNewGame);
    isWaitingForFirstSetup = false;
}

void MultiPlayerGameLobbyScreen::AddLobbyChatLine(const Char* text) {
    // A null text is added as an empty line, so the item count has grown by one in either case and
    // the index below is valid.
    chatReceivedTextList.AddItem(TextListItem(0, text != nullptr ? text : u""));
    chatReceivedTextList.MakeItemVisible(chatReceivedTextList.GetItemCount() - 1);
}

void MultiPlayerGameLobbyScreen::OnHide() {
    chatEntry.textEntry.SetText(u"");
    chatReceivedTextList.RemoveAllItems();
    chatReceivedTextList.ClearSelection();
    isWaitingForFirstSetup = true;
}

bool MultiPlayerGameLobbyScreen::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind != KeyboardEventKind::Enter || !chatEntry.textEntry.IsFocused()) return false;
    const int slotIndex = gameSetup.playerSetup.GetLocalPlayerSlotIndex();
    ZV_ASSERT_MSG(slotIndex != -1, u"activeSlotIndex != -1");
    // Without a slot, a game or a command system nothing is sent, yet the entry is still emptied
    // below.
    if (slotIndex != -1 && g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) {
        LobbyChatMessageCommand message;
        // The entry holds at most 200 characters; an empty text is sent too.
        message.message = chatEntry.textEntry.GetText();
        message.fromPlayerIndex = slotIndex;
        g_Game->GetCommandSystem()->SendCommand(message);
    }
    chatEntry.textEntry.SetText(u"");
    return false;
}

void MultiPlayerGameLobbyScreen::Paint(const Point&) {
    PaintBrushInArea(backdrop.GetBrush(), GetArea());
    // The backdrop does not go through this pointer and is painted before the test; the condition
    // lines need the painter.
    if (g_WindowPainter == nullptr) return;
    const GameOptions& options = gameSetup.galaxySetup.gameOptions;
    const struct {
        bool enabled;
        const Char* id;
    } lines[] = {
        {options.alliedVictoryEnabled, u"IDS_GAMEOPTION_ALLIEDVICTORY_NAME"},
        {options.flagshipVictoryEnabled, u"IDS_GAMEOPTION_LASTFLAGSHIPSTANDING_NAME"},
        {options.homeworldVictoryEnabled, u"IDS_GAMEOPTION_LASTCAPITALSTANDING_NAME"},
        {options.occupationVictoryEnabled, u"IDS_GAMEOPTION_OCCUPATIONVICTORY_NAME"},
        {options.researchVictoryEnabled, u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME"},
        {options.diplomaticVictoryEnabled, u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME"},
    };
    const Rectangle& area = GetArea();
    // The offset grows only for lines that are painted, so a disabled condition leaves no gap:
    // with a spacing of 20 and just the first and third enabled, they stand at 0 and 20.
    int y = 0;
    for (const auto& line : lines) {
        if (!line.enabled) continue;
        WindowPainter::FontTextInfo info;
        info.SetText(LookUp(line.id));
        const int left = area.left + victoryInfoPosition.x;
        const int top = area.top + victoryInfoPosition.y + y;
        // The area runs on to the screen's right and bottom edges, so the spacing alone separates
        // the lines, not the height of their areas.
        info.area = {left, top, area.right, area.bottom};
        info.colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
        info.fontIndex = victoryInfoFont;
        g_WindowPainter->PaintFontText(info);
        y += spaceBetweenVictoryInfo;
    }
}

bool MultiPlayerGameLobbyScreen::IsWindowEnabled(const Window* window) const {
    // A player who has declared himself ready must take that back before the button works again.
    if (window == &backButton) return !gameSetup.playerSetup.IsLocalPlayerReadyToStart();
    if (window == &startGameButton) return gameSetup.playerSetup.CanStartGame();
    return true;
}

void MultiPlayerGameLobbyScreen::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &backButton) {
        gameSetup.LeaveGameLobby();
    } else if (button == &startGameButton) {
        gameSetup.StartGame();
    } else if (button == &openGameOptionsDialogButton) {
        gameOptionsDialog.Show();
    } else if (button == &openVictoryOptionsDialogButton) {
        victoryOptionsDialog.Show();
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

bool MultiPlayerGameLobbyScreen::AreOptionsReadOnly() {
    const int type = gameSetup.playerSetup.type;
    // The sign needs its own test: in C++ -1 % 2 is -1, not 0, so -1 would otherwise count as
    // editable. Types 0 and 2 are read-only, 1 and 3 are not.
    return type < 0 || type % 2 == 0;
}

// Accepting either dialog writes the states of both into the same options. This keeps the other
// dialog's values because OnGalaxySetupReceived loads both from each setup that arrives.
void MultiPlayerGameLobbyScreen::OnOptionsAccepted() {
    GameOptions& options = gameSetup.galaxySetup.gameOptions;
    gameOptionsDialog.GetGameOptions(options);
    victoryOptionsDialog.GetVictoryConditions(options);
    gameSetup.playerSetup.SendSetupToClients();
}

void MultiPlayerGameLobbyScreen::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"backdrop", backdrop);
    // The chat entry was constructed with a pointer to this definition, which is read ahead of the
    // entry itself.
    archive.ReadObject(u"textEntryDef", textEntryDef);
    archive.ReadObject(u"backButton", backButton);
    archive.ReadObject(u"startGameButton", startGameButton);
    archive.ReadObject(u"openGameOptionsDialogButton", openGameOptionsDialogButton);
    archive.ReadObject(u"openVictoryOptionsDialogButton", openVictoryOptionsDialogButton);
    archive.ReadObject(u"chatReceivedTextList", chatReceivedTextList);
    archive.ReadObject(u"chatEntry", chatEntry);
    archive.ReadObject(u"playerSetupWindow", playerSetupWindow);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
    ArchiveReader reader(archive);
    // The archive names the font, and the reader turns the name into the index that Paint uses.
    reader.Enum(u"victoryInfoFont", victoryInfoFont, GetFontIDNames());
    archive.ReadPoint(u"victoryInfoPosition", victoryInfoPosition);
    archive.ReadInt(u"spaceBetweenVictoryInfo", spaceBetweenVictoryInfo);
}

}  // namespace Zorv
