/*
 * Runs the main menu and its two dialogs: the privacy notice and the prompt for a character name.
 * Button presses arrive in one handler, which changes the front-end screen, opens a web address,
 * closes the game or starts the way to the online lobby. That way goes through the privacy notice,
 * and only accepting it creates the lobby client and connects. The name dialog then works with the
 * existing client, either sending the name or disconnecting. The layout is read from an archive
 * whose version decides which keys are expected.
 */
#include "game/window/screens/main_menu_screen.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/directx/d3d9.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "engine/platform/desktop_services.h"
#include "engine/platform/sockets.h"
#include "engine/render/color.h"
#include "engine/sound/music_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// Indexes into the settings, read when the privacy notice is accepted: the host name as a string
// and the port as an integer.
constexpr int kQelServerAddressSetting = 36;
constexpr int kQelServerPortSetting = 37;
// Files of this version and later carry the privacy notice and its keys.
constexpr int kPrivacyNoticeVersion = 192;
constexpr int kPink = 108;
constexpr int kYellowGreen = 138;

const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// With create set, a client is made available for a new connection; otherwise only an existing one
// is handed out, so sending a name or cancelling never creates one. The result can be null, and
// callers test it.
QELClient* LobbyClient(bool create) {
    NetworkSystem* network = GetGameNetworkSystem();
    if (network == nullptr) return nullptr;
    return create ? &network->CreateLobbyClient() : network->GetLobbyClient();
}

// Changing the flag is followed by an explicit notification, so that the window can react to its
// new state.
void HideWindow(Window& window) {
    window.SetVisible(false);
    window.OnVisibilityChanged();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GDPRDialog

GDPRDialog::GDPRDialog() : TextListDialogWindow(u"GDPRDialog"), privacyPolicyButton(u"privacyPolicyButton", this) {
    AddChild(&privacyPolicyButton);
}

// The button is a member and is destroyed after this body, so it leaves the child list first.
GDPRDialog::~GDPRDialog() { RemoveChild(&privacyPolicyButton); }

bool GDPRDialog::OnAccept() {
    // Without settings there is no server to contact, yet the dialog still reports the accept as
    // handled.
    if (g_Settings == nullptr) return true;
    uint32_t address = 0;
    // A failed lookup does not stop the attempt: Connect is then called with address 0. The
    // assignment makes that value certain, whatever the lookup left in the variable.
    if (!SocketSystem::ResolveHostAddress(g_Settings->GetString(kQelServerAddressSetting), address)) address = 0;
    if (QELClient* client = LobbyClient(true)) {
        // The cast keeps the low 16 bits of the setting, so 65537 would become port 1.
        client->Connect(address, static_cast<uint16_t>(g_Settings->GetInt(kQelServerPortSetting)));
    }
    return true;
}

void GDPRDialog::OnShown() {
    // The list is rebuilt at each showing, so the old rows must go first or the text would appear
    // twice. Three paragraphs give five rows: text, blank, text, blank, text. The stored
    // paragraphs are string ids, looked up here rather than when the layout is read.
    textList.RemoveAllItems();
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) textList.AddItem(TextListItem(1, u""));
        textList.AddItem(TextListItem(1, LookUp(paragraphs[i].CStr())));
    }
}

void GDPRDialog::OnParentAreaChanged() {
    // The base class goes first, so the dialog has dealt with the new parent area before the
    // button is placed.
    TextListDialogWindow::OnParentAreaChanged();
    privacyPolicyButton.SetPosition(GetCenteredPosition());
}

void GDPRDialog::OnScreenButtonPressed(ScreenButton* button, int source) {
    if (button == &privacyPolicyButton) {
        Platform::OpenWebAddress(privacyPolicyCommandLine.CStr());
        // The press is finished here and does not reach the base class, so reading the policy
        // neither accepts nor cancels the notice. Other buttons are passed on below.
        return;
    }
    TextListDialogWindow::OnScreenButtonPressed(button, source);
}

void GDPRDialog::ReadContents(Archive& archive) {
    TextListDialogWindow::ReadContents(archive);
    ArchiveReader io(archive);
    io.Object(u"privacyPolicyButton", privacyPolicyButton);
    io.String(u"privacyPolicyCommandLine", privacyPolicyCommandLine);
    io.FixedList(u"paragraphs", paragraphs, kMaxParagraphs,
                 [](ArchiveReader& reader, FixedString<256>& paragraph) { reader.String(u"paragraph", paragraph); });
}

// ---------------------------------------------------------------------------------------------
// AddPlayerDialogWindow

AddPlayerDialogWindow::AddPlayerDialogWindow(ScreenTextEntryDef* entryDef)
    : FixedTitleDialogWindow(u"AddPlayerDialogWindow"), nameTextEntry(u"nameTextEntry", entryDef, kMaxNameLength) {
    AddChild(&nameTextEntry);
}

AddPlayerDialogWindow::~AddPlayerDialogWindow() { RemoveChild(&nameTextEntry); }

void AddPlayerDialogWindow::RegisterWindowDefs(WindowDefs& defs) { defs.AddWindowDef(this, this, u"QELAddPlayerDialog"); }

void AddPlayerDialogWindow::UnregisterWindowDefs(WindowDefs& defs) { defs.RemoveWindowDef(this); }

// Any single character is enough, a space included, since only the length is tested.
bool AddPlayerDialogWindow::GetIsAcceptButtonEnabled() { return nameTextEntry.textEntry.GetLength() > 0; }

bool AddPlayerDialogWindow::OnAccept() {
    // The name has to be handed over before the entry is emptied on the next line. If there is no
    // client the name is dropped, and the dialog still reports success.
    if (QELClient* client = LobbyClient(false)) client->AddCharacter(nameTextEntry.textEntry.GetText());
    nameTextEntry.textEntry.SetText(u"");
    return true;
}

bool AddPlayerDialogWindow::OnCancel() {
    // Refusing to give a name ends the lobby connection. Both steps are independent, so the return
    // to the main menu happens even if no client exists.
    if (QELClient* client = LobbyClient(false)) client->Disconnect();
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(GameSetup::kScreenMainMenu);
    return true;
}

void AddPlayerDialogWindow::OnShown() {
    // Cancelling leaves the typed text in the entry, so it is cleared here before the next use.
    nameTextEntry.textEntry.SetText(u"");
    SetFocusedWindow(&nameTextEntry.textEntry);
}

void AddPlayerDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    archive.ReadObject(u"nameTextEntry", nameTextEntry);
}

// ---------------------------------------------------------------------------------------------
// MainMenuScreen

MainMenuScreen::MainMenuScreen()
    : FrontEndScreen(u"MainMenuScreen"),
      singlePlayerButton(u"singlePlayerButton", this),
      qelButton(u"qelButton", this),
      multiPlayerButton(u"multiPlayerButton", this),
      optionsButton(u"optionsButton", this),
      privacyPolicyButton(u"privacyPolicyButton", this),
      quitButton(u"quitButton", this),
      dlc1Button(u"dlc1Button", this),
      dlc2Button(u"dlc2Button", this),
      addPlayerDialog(&textEntryDef) {
    // The casts give the list one element type, which the differing button and dialog classes
    // would not allow by themselves. The name dialog was given the address of textEntryDef, which
    // is declared before it and therefore outlives it; its contents are filled in later by
    // ReadContents.
    for (Window* child : {static_cast<Window*>(&singlePlayerButton), static_cast<Window*>(&qelButton),
                          static_cast<Window*>(&multiPlayerButton), static_cast<Window*>(&optionsButton),
                          static_cast<Window*>(&privacyPolicyButton), static_cast<Window*>(&quitButton),
                          static_cast<Window*>(&dlc1Button), static_cast<Window*>(&dlc2Button),
                          static_cast<Window*>(&gdprDialog), static_cast<Window*>(&addPlayerDialog)}) {
        AddChild(child);
    }
}

// Children are detached from the back until none is left, while the member windows they point to
// still exist. The loop ends only because each RemoveChild call shortens the list.
MainMenuScreen::~MainMenuScreen() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void MainMenuScreen::OnShow() {
    if (g_Core != nullptr && g_Core->GetD3D9() != nullptr) g_Core->GetD3D9()->SetShowCursor(true);
    if (g_MusicSystem != nullptr) g_MusicSystem->allowMusic = true;
    // A device whose settings record does not start with 1 is made again from the video
    // settings.
    if (g_Core != nullptr && g_Core->GetD3D9() != nullptr && g_Core->GetD3D9()->GetCurrentSettings().adapterOrdinal != 1) {
        VideoModeRequest request;
        g_Core->GetVideoModeRequest(request);
        g_Core->GetD3D9()->RequestDeviceChange(request);
    }
    // The first show after the front end was made starts the HUD's overlay fade full.
    if (g_FrontEnd != nullptr && g_FrontEnd->isFirstMainMenuShow) {
        // The flag is cleared below even when there is no HUD, so the fade is not set on a later
        // showing either.
        if (g_HUD != nullptr) {
            g_HUD->GetFogOfWarFade().value = 1.0f;
            g_HUD->GetFogOfWarFade().isForcedChanged = true;
        }
        g_FrontEnd->isFirstMainMenuShow = false;
    }
    // Repeated at each showing, so the promotion buttons stay hidden even if something made them
    // visible in between.
    HideWindow(dlc1Button);
    HideWindow(dlc2Button);
}

void MainMenuScreen::OnAreaChanged() { gdprDialog.OnAreaChanged(); }

// Turns a layout rectangle into screen coordinates by scaling it and then adding the screen's top
// left corner. A scaled {10, 20, 110, 60} on a screen starting at (100, 50) becomes {110, 70, 210,
// 110}. The offset is added after scaling, since the screen's area must not be scaled again.
Rectangle MainMenuScreen::Placed(const Rectangle& refArea) const {
    const Rectangle scaled = ScaleAreaByUIScale(refArea);
    const Rectangle& area = GetArea();
    return {scaled.left + area.left, scaled.top + area.top, scaled.right + area.left, scaled.bottom + area.top};
}

void MainMenuScreen::Paint(const Point&) {
    // The order is back to front: backdrop, logo, title text, then the overlay, which lies over
    // the title where they meet.
    PaintBrushInArea(backdrop.GetBrush(), GetArea());
    PaintBrushInArea(logoIcon.GetBrush(), Placed(logoIconRefArea));
    const Rectangle title = Placed(titleRefArea);
    if (g_WindowPainter != nullptr) {
        Color white(NamedColor::White);
        // The title text takes on the screen's alpha, so it fades together with the window.
        white.a *= GetAlpha();
        g_WindowPainter->PaintText(LookUp(titleStringId.CStr()), title, titleFont, 2, 2, white);
    }
    const Rectangle overlay = Placed(titleOverlayRefArea);
    PaintBrushInArea(titleOverlay.GetBrush(), overlay);
    // A layout aid, drawn last so that nothing painted here covers it: the title area is outlined
    // in pink and the overlay area in yellow-green.
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(title, Color(kPink), 1);
        g_WindowPainter->PaintRectangleBorder(overlay, Color(kYellowGreen), 1);
    }
}

void MainMenuScreen::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &singlePlayerButton) {
        if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(GameSetup::kScreenSinglePlayerSetup);
    } else if (button == &multiPlayerButton) {
        if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(GameSetup::kScreenMultiPlayerSetup);
    } else if (button == &optionsButton) {
        if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(FrontEnd::kOptionsScreen);
    } else if (button == &qelButton) {
        // The lobby needs the store platform, so without it the player gets an error message
        // instead of the notice. Otherwise only the notice opens here; connecting waits for
        // GDPRDialog::OnAccept.
        if (!Platform::IsStorePlatformLoaded()) {
            if (g_MessageWindow != nullptr) {
                g_MessageWindow->Show(LookUp(u"IDS_MESSAGEWINDOW_TITLETEXT_QELLOGINERROR"),
                                      LookUp(u"IDS_QELLOGINERROR_GOGGALAXYNOTLOADED"), 17);
            }
        } else {
            gdprDialog.Show();
        }
    } else if (button == &privacyPolicyButton) {
        Platform::OpenWebAddress(privacyPolicyCommandLine.CStr());
    } else if (button == &quitButton) {
        Platform::PostMainWindowClose();
    } else if (button == &dlc1Button || button == &dlc2Button) {
        // The promotion buttons do nothing.
    } else {
        // A button created with this screen as its callback needs a branch above, or its press
        // ends in this assertion. The dialogs' own buttons report to the dialogs.
        ZV_ASSERT_MSG(false, u"false");
    }
}

void MainMenuScreen::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    const bool hasPrivacyNotice = archive.GetVersion() >= kPrivacyNoticeVersion;
    io.SingleLine(u"backdrop", backdrop);
    io.Rect(u"logoIconRefArea", logoIconRefArea);
    io.SingleLine(u"logoIcon", logoIcon);
    io.Rect(u"titleRefArea", titleRefArea);
    io.String(u"titleStringId", titleStringId);
    io.Enum(u"titleFont", titleFont, GetFontIDNames());
    io.Rect(u"titleOverlayRefArea", titleOverlayRefArea);
    io.SingleLine(u"titleOverlay", titleOverlay);
    if (!hasPrivacyNotice) {
        // Files older than version 192 still carry this key. It is read so that it is consumed,
        // and the value is dropped. A version 191 file takes this branch, while 192 skips it and
        // reads the privacy keys instead.
        bool hasUpdateButton = false;
        io.Bool(u"hasUpdateButton", hasUpdateButton);
    }
    io.Object(u"singlePlayerButton", singlePlayerButton);
    io.Object(u"multiPlayerButton", multiPlayerButton);
    io.Object(u"qelButton", qelButton);
    io.Object(u"optionsButton", optionsButton);
    if (hasPrivacyNotice) io.Object(u"privacyPolicyButton", privacyPolicyButton);
    io.Object(u"quitButton", quitButton);
    io.Object(u"dlc1Button", dlc1Button);
    io.Object(u"dlc2Button", dlc2Button);
    io.SingleLine(u"dlcHollowreachBack", dlcHollowreachBack);
    io.SingleLine(u"dlcGlimmerfallBack", dlcGlimmerfallBack);
    io.SingleLine(u"dlcDriftmarchBack", dlcDriftmarchBack);
    io.SingleLine(u"dlcChimesetBack", dlcChimesetBack);
    io.SingleLine(u"dlcEmberwickBack", dlcEmberwickBack);
    io.Rect(u"dlc1BackFrameRefArea", dlc1BackFrameRefArea);
    io.Rect(u"dlc1BackNoFrameRefArea", dlc1BackNoFrameRefArea);
    io.Rect(u"dlc2BackFrameRefArea", dlc2BackFrameRefArea);
    io.Rect(u"dlc2BackNoFrameRefArea", dlc2BackNoFrameRefArea);
    if (hasPrivacyNotice) {
        io.String(u"privacyPolicyCommandLine", privacyPolicyCommandLine);
        io.Object(u"gdprDialog", gdprDialog);
        // Fills the definition that the name dialog's entry already points to. With an older file
        // it keeps its default state, as do the notice and the policy address.
        io.Object(u"textEntryDef", textEntryDef);
    }
}

}  // namespace Zorv
