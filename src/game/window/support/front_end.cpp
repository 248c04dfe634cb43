#include "game/window/support/front_end.h"

#include "engine/debug/assert.h"
#include "engine/window/window_services.h"
#include "game/render/camera_system.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/movie_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/core/game.h"
#include "game/core/game_setup.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

FrontEnd* g_FrontEnd = nullptr;

FrontEnd::FrontEnd() : Window(u"FrontEnd") {}

FrontEnd::~FrontEnd() {
    // A front end that was started up and never shut down still frees its screens.
    for (int i = 0; i < kScreenCount; ++i) {
        if (FrontEndScreen* screen = GetScreen(i)) RemoveChild(screen);
    }
    delete publisherLogoScreen;
    delete developerLogoScreen;
    delete openingCinematicScreen;
    delete mainMenuScreen;
    delete singlePlayerGameLobbyScreen;
    delete changeScreenTimeGate;
}

void FrontEnd::AddScreen(FrontEndScreen* screen) {
    screen->SetVisible(false);
    screen->OnVisibilityChanged();
    AddChild(screen);
}

void FrontEnd::RemoveScreen(FrontEndScreen* screen) {
    if (screen != nullptr) RemoveChild(screen);
}

void FrontEnd::Startup(WindowDefs& defs) {
    ZV_ASSERT_MSG(changeScreenTimeGate == nullptr, u"pPtr == NULL");
    if (changeScreenTimeGate != nullptr) return;
    changeScreenTimeGate = new FadeValue();
    changeScreenTimeGate->target = false;
    changeScreenTimeGate->value = 1.0f;
    changeScreenTimeGate->isForcedChanged = true;

    publisherLogoScreen = new PublisherLogoScreen();
    AddScreen(publisherLogoScreen);
    developerLogoScreen = new DeveloperLogoScreen();
    AddScreen(developerLogoScreen);
    openingCinematicScreen = new OpeningCinematicScreen();
    AddScreen(openingCinematicScreen);
    mainMenuScreen = new MainMenuScreen();
    AddScreen(mainMenuScreen);

    defs.AddWindowDef(mainMenuScreen, mainMenuScreen, u"MainMenuScreen");
    mainMenuScreen->addPlayerDialog.RegisterWindowDefs(defs);
    // The single-player lobby shows the game's own setup.
    if (g_Game != nullptr && g_Game->gameSetup != nullptr) {
        auto* lobby = new SinglePlayerGameLobbyScreen(*g_Game->gameSetup);
        singlePlayerGameLobbyScreen = lobby;
        AddScreen(lobby);
        lobby->RegisterWindowDefs(defs);
    }
}

void FrontEnd::Shutdown(WindowDefs& defs) {
    if (mainMenuScreen == nullptr) return;
    if (auto* lobby = static_cast<SinglePlayerGameLobbyScreen*>(singlePlayerGameLobbyScreen)) {
        lobby->UnregisterWindowDefs(defs);
        RemoveScreen(lobby);
        delete lobby;
        singlePlayerGameLobbyScreen = nullptr;
    }
    mainMenuScreen->addPlayerDialog.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(mainMenuScreen);

    RemoveScreen(publisherLogoScreen);
    delete publisherLogoScreen;
    publisherLogoScreen = nullptr;
    RemoveScreen(developerLogoScreen);
    delete developerLogoScreen;
    developerLogoScreen = nullptr;
    RemoveScreen(openingCinematicScreen);
    delete openingCinematicScreen;
    openingCinematicScreen = nullptr;
    RemoveScreen(mainMenuScreen);
    delete mainMenuScreen;
    mainMenuScreen = nullptr;

    delete changeScreenTimeGate;
    changeScreenTimeGate = nullptr;
    currentScreenIndex = -1;
    pendingScreenIndex = -1;
}

namespace {

// Camera 0 looks at the front-end galaxy from a fixed angle while the front end is shown.
void SetCameraFrontEndMode(bool on) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.isFrontEndMode = on;
    if (!on) return;
    controller.horizontalAngle = 0.0f;
    controller.verticalAngle = controller.constants.frontEndVerticalDegreeAngle * 0.017453292f;
}

}  // namespace

void FrontEnd::Enter(bool skipIntro) {
    if (!skipIntro) ChangeScreen(kOpeningCinematicScreen);
    if (g_HUD != nullptr) {
        g_HUD->SetVisible(false);
        g_HUD->OnVisibilityChanged();
    }
    SetCameraFrontEndMode(true);
}

void FrontEnd::HideCurrentScreen() {
    if (FrontEndScreen* screen = currentScreenIndex != -1 ? GetScreen(currentScreenIndex) : nullptr) screen->Hide();
    currentScreenIndex = -1;
}

void FrontEnd::Leave() {
    HideCurrentScreen();
    pendingScreenIndex = -1;
    SetCameraFrontEndMode(false);
}

void FrontEnd::RestartFadeClock() {
    if (changeScreenTimeGate->timer.IsValid()) changeScreenTimeGate->timer.StartAt(WindowServices::Now());
}

void FrontEnd::ChangeScreen(int index) {
    if (index == pendingScreenIndex || index == currentScreenIndex) return;
    if (changeScreenTimeGate == nullptr) {
        pendingScreenIndex = index;
        return;
    }
    if (currentScreenIndex != -1) {
        if (FrontEndScreen* current = GetScreen(currentScreenIndex)) current->OnLeaveRequested();
    }
    pendingScreenIndex = index;
    changeScreenTimeGate->target = false;
    RestartFadeClock();
}

void FrontEnd::Update() {
    ZV_ASSERT_MSG(changeScreenTimeGate != nullptr, u"changeScreenTimeGate != NULL");
    if (changeScreenTimeGate == nullptr) return;
    if (changeScreenTimeGate->Update(kFadeRate, false)) {
        for (int i = 0; i < kScreenCount; ++i) {
            if (FrontEndScreen* screen = GetScreen(i)) screen->SetAlphaInTree(changeScreenTimeGate->value);
        }
    }
    if (pendingScreenIndex == -1) return;
    const bool fadedOut = !changeScreenTimeGate->target && changeScreenTimeGate->value <= 0.0f;
    if (!fadedOut && currentScreenIndex != -1) return;
    HideCurrentScreen();
    if (FrontEndScreen* next = GetScreen(pendingScreenIndex)) next->Show();
    currentScreenIndex = pendingScreenIndex;
    pendingScreenIndex = -1;
    changeScreenTimeGate->target = true;
    RestartFadeClock();
}

FrontEndScreen* FrontEnd::GetScreen(int index) const {
    switch (index) {
        case 0: return publisherLogoScreen;
        case 1: return developerLogoScreen;
        case 2: return openingCinematicScreen;
        case 3: return mainMenuScreen;
        case 4: return singlePlayerSetupScreen;
        case 5: return singlePlayerGameLobbyScreen;
        case 6: return multiPlayerSetupScreen;
        case 7: return multiPlayerGameLobbyScreen;
        case 8: return optionsScreen;
        case 9: return qelLobbyScreen;
        case 10: return qelGameLobbyScreen;
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

bool FrontEnd::IsWindowEnabled(const Window*) const {
    return changeScreenTimeGate != nullptr && changeScreenTimeGate->target;
}

void FrontEnd::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

}  // namespace Zorv
