// The front end: the window that owns the front-end screens (the three movie screens, the
// main menu and, as their parts land, the setup, lobby and options screens), registers their
// window definitions, and switches between them by index with a fade of 1/6 s out and 1/6 s
// in. While its fade's target is off (a screen fading out) no control below it gets input.
// The game owns the one front end: Startup, Enter, Update once per rendered frame, Leave
// when a game starts and Shutdown at exit.
#pragma once

#include "game/core/front_end_state.h"

#include "engine/window/window.h"

namespace Zorv {

class FrontEndScreen;
class Galaxy;
class GalaxySetup;
class MainMenuScreen;
class MovieScreen;
class WindowDefs;

class FrontEnd : public Window {
public:
    static constexpr int kScreenCount = 11;
    static constexpr int kPublisherLogoScreen = 0;
    static constexpr int kDeveloperLogoScreen = 1;
    static constexpr int kOpeningCinematicScreen = 2;
    static constexpr int kMainMenuScreen = 3;
    static constexpr int kOptionsScreen = 8;
    // Value units per second of the change fade: 1/6 s each way.
    static constexpr float kFadeRate = 6.0f;

    FrontEnd();
    ~FrontEnd() override;

    // Creates the fade and the screens (each hidden, then a child) and registers the screens'
    // window definitions.
    void Startup(WindowDefs& defs);
    // Unregisters the definitions, deletes the screens and the fade; both indices -1.
    void Shutdown(WindowDefs& defs);
    // Unless skipIntro, the opening cinematic is requested; the HUD window is hidden, every
    // playing sound but the music stops, the music is locked on the front end's track and
    // camera 0 looks at the front-end galaxy from its fixed angle.
    void Enter(bool skipIntro);
    // Hides the current screen, forgets the pending one, ends the front-end galaxy and takes
    // the music and camera 0 out of their front-end mode.
    void Leave();
    // Requests a change to the screen of the index: the current screen fades out and the new
    // one fades in. Requesting the current or the pending screen does nothing. Before Startup
    // only the pending index is noted (no fade, no screen is asked).
    void ChangeScreen(int index);
    // The frame's fade step, then the change once the old screen has faded out.
    void Update();
    // The screen of an index 0..10 (null for a screen not built); any other index is
    // reported and gives null.
    FrontEndScreen* GetScreen(int index) const;

    // The small live galaxy behind the menus (with the setting "KV_CREATE_GALAXY_FOR_FRONTEND"
    // on and none yet): made from the "FrontEnd" scenario, with two Cosmetic entities drawn
    // from the presentation stream around every planet.
    void CreateFrontEndGalaxy();
    Galaxy* GetFrontEndGalaxy() const { return frontEndGalaxy; }

    // Network lobby events, handed to the lobby screens that exist.
    void OnGalaxySetupReceived(const GalaxySetup& setup);
    // Kind 6 is a received whisper.
    static constexpr int kReceivedWhisperKind = 6;
    void AddLobbyChatMessage(const Char* senderName, const Char* text, int messageKind);
    void RefreshLobbyChannelList();

    bool IsScreenOpenOrPending() const { return currentScreenIndex != -1 || pendingScreenIndex != -1; }
    bool IsStartedUp() const { return changeScreenTimeGate != nullptr; }
    const FadeValue* GetChangeScreenTimeGate() const { return changeScreenTimeGate; }

    // Enabled exactly while the fade's target is on.
    bool IsWindowEnabled(const Window* window) const override;
    // The parent's whole area, then the children's layout.
    void OnParentAreaChanged() override;

    MainMenuScreen* mainMenuScreen = nullptr;
    FrontEndScreen* singlePlayerSetupScreen = nullptr;
    FrontEndScreen* singlePlayerGameLobbyScreen = nullptr;
    FrontEndScreen* multiPlayerSetupScreen = nullptr;
    FrontEndScreen* multiPlayerGameLobbyScreen = nullptr;
    FrontEndScreen* optionsScreen = nullptr;
    FrontEndScreen* qelLobbyScreen = nullptr;
    FrontEndScreen* qelGameLobbyScreen = nullptr;
    MovieScreen* publisherLogoScreen = nullptr;
    MovieScreen* developerLogoScreen = nullptr;
    MovieScreen* openingCinematicScreen = nullptr;
    Galaxy* frontEndGalaxy = nullptr;
    int currentScreenIndex = -1;
    int pendingScreenIndex = -1;
    FadeValue* changeScreenTimeGate = nullptr;
    // The main menu's first show after construction acts on it and clears it.
    bool isFirstMainMenuShow = true;

private:
    void AddScreen(FrontEndScreen* screen);
    void RemoveScreen(FrontEndScreen* screen);
    void HideCurrentScreen();
    void RestartFadeClock();
    void PopulateFrontEndGalaxy();
    void DestroyFrontEndGalaxy();
    void AimCameraAtCosmetic(int index);
};

// Set while the front end exists; null means no front-end screen is open.
extern FrontEnd* g_FrontEnd;



}  // namespace Zorv
