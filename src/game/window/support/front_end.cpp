/*
 * Swaps the menu screens in two steps: ChangeScreen notes a pending index and turns the fade's
 * target off, and Update, once the fade value is down to zero, hides the old screen, shows the new
 * one and turns the target on again. That target also decides whether the windows get input.
 * Startup has to come first, because the fade it creates marks the front end as started. Index -1
 * means no screen. The scenery galaxy is separate: a screen change creates it when needed and aims
 * camera 0 into it, and Leave or the destructor ends it.
 */
#include "game/window/support/front_end.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "engine/network/chat.h"
#include "game/render/camera_system.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/movie_screen.h"
#include "game/window/screens/multi_player_game_lobby_screen.h"
#include "game/window/screens/multi_player_setup_screen.h"
#include "game/window/screens/qel_lobby_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

// Neither the constructor nor the destructor touches this pointer; it has to be set and cleared
// apart from them.
FrontEnd* g_FrontEnd = nullptr;

FrontEnd::FrontEnd() : Window(u"FrontEnd") {
    // The front end only holds its screens: while none is shown (a game runs) a press falls
    // through to the main view.
    SetHandlesCursorPresses(false);
}

FrontEnd::~FrontEnd() {
    // A front end that was started up and never shut down still frees its screens.
    for (int i = 0; i < kScreenCount; ++i) {
        // Each screen leaves the child list before it is deleted below, so the window tree keeps
        // no pointer to a freed screen. After a Shutdown every slot is null and both the loop and
        // the deletes do nothing.
        if (FrontEndScreen* screen = GetScreen(i)) RemoveChild(screen);
    }
    delete publisherLogoScreen;
    delete developerLogoScreen;
    delete openingCinematicScreen;
    delete mainMenuScreen;
    delete singlePlayerSetupScreen;
    delete singlePlayerGameLobbyScreen;
    delete static_cast<MultiPlayerSetupScreen*>(multiPlayerSetupScreen);
    delete static_cast<MultiPlayerGameLobbyScreen*>(multiPlayerGameLobbyScreen);
    delete qelLobbyScreen;
    delete qelGameLobbyScreen;
    delete static_cast<OptionsScreen*>(optionsScreen);
    delete changeScreenTimeGate;
    DestroyFrontEndGalaxy();
}

void FrontEnd::AddScreen(FrontEndScreen* screen) {
    // Hidden before it joins the tree: Show returns at once for a visible screen, so one added
    // visible would never get its OnShow.
    screen->SetVisible(false);
    screen->OnVisibilityChanged();
    AddChild(screen);
}

void FrontEnd::RemoveScreen(FrontEndScreen* screen) {
    if (screen != nullptr) RemoveChild(screen);
}

void FrontEnd::Startup(WindowDefs& defs) {
    // The fade doubles as the started mark. A second Startup stops here, before it could overwrite
    // the screen pointers and lose the first set.
    ZV_ASSERT_MSG(changeScreenTimeGate == nullptr, u"pPtr == NULL");
    if (changeScreenTimeGate != nullptr) return;
    changeScreenTimeGate = new FadeValue();
    // The target starts off, so no control is enabled until Update has shown a first screen. That
    // first change does not wait for the value of 1 to fall, because there is no current screen to
    // fade out.
    changeScreenTimeGate->target = false;
    changeScreenTimeGate->value = 1.0f;
    changeScreenTimeGate->isForcedChanged = true;

    // The screens, made and added in the order of their creation table.
    publisherLogoScreen = new PublisherLogoScreen();
    AddScreen(publisherLogoScreen);
    developerLogoScreen = new DeveloperLogoScreen();
    AddScreen(developerLogoScreen);
    openingCinematicScreen = new OpeningCinematicScreen();
    AddScreen(openingCinematicScreen);
    mainMenuScreen = new MainMenuScreen();
    AddScreen(mainMenuScreen);
    // Screen 4, the single-player setup screen.
    auto* setupScreen = new SinglePlayerSetupScreen();
    singlePlayerSetupScreen = setupScreen;
    AddScreen(setupScreen);
    // The single-player lobby and the local-network screens show the game's own setup.
    GameSetup* gameSetup = g_Game != nullptr ? g_Game->GetGameSetup() : nullptr;
    // The members hold these screens as plain FrontEndScreen pointers; the locals keep the
    // concrete types, whose RegisterWindowDefs is called at the end. They stay null without a game
    // setup, and GetScreen then gives null for indices 5, 6 and 7.
    SinglePlayerGameLobbyScreen* singleLobby = nullptr;
    MultiPlayerSetupScreen* networkSetup = nullptr;
    MultiPlayerGameLobbyScreen* networkLobby = nullptr;
    if (gameSetup != nullptr) {
        singleLobby = new SinglePlayerGameLobbyScreen(*gameSetup);
        singlePlayerGameLobbyScreen = singleLobby;
        AddScreen(singleLobby);
        networkSetup = new MultiPlayerSetupScreen(*gameSetup);
        multiPlayerSetupScreen = networkSetup;
        AddScreen(networkSetup);
    }
    // The options screen (8) stands before the local-network lobby.
    auto* options = new OptionsScreen();
    optionsScreen = options;
    AddScreen(options);
    if (gameSetup != nullptr) {
        networkLobby = new MultiPlayerGameLobbyScreen(*gameSetup);
        multiPlayerGameLobbyScreen = networkLobby;
        AddScreen(networkLobby);
    }
    // The online lobby service's lobby and game lobby come last.
    qelLobbyScreen = new QELLobbyScreen();
    AddScreen(qelLobbyScreen);
    qelGameLobbyScreen = new QELGameLobbyScreen();
    AddScreen(qelGameLobbyScreen);

    // Then the definitions, screen by screen.
    defs.AddWindowDef(mainMenuScreen, mainMenuScreen, u"MainMenuScreen");
    mainMenuScreen->addPlayerDialog.RegisterWindowDefs(defs);
    setupScreen->RegisterWindowDefs(defs);
    if (singleLobby != nullptr) singleLobby->RegisterWindowDefs(defs);
    if (networkSetup != nullptr) networkSetup->RegisterWindowDefs(defs);
    if (networkLobby != nullptr) networkLobby->RegisterWindowDefs(defs);
    options->RegisterWindowDefs(defs);
}

void FrontEnd::Shutdown(WindowDefs& defs) {
    // The main menu is the last screen deleted below, so its pointer tells whether there is
    // anything to shut down; a second call returns here.
    if (mainMenuScreen == nullptr) return;
    // Walks the addresses of the members rather than their values, so that the null is written
    // back to the front end itself.
    for (FrontEndScreen** qel : {&qelLobbyScreen, &qelGameLobbyScreen}) {
        RemoveScreen(*qel);
        delete *qel;
        *qel = nullptr;
    }
    // The options screen (8).
    if (auto* options = static_cast<OptionsScreen*>(optionsScreen)) {
        // The order holds for each screen with definitions: unregister while the object still
        // exists, then detach it from the tree, then delete it.
        options->UnregisterWindowDefs(defs);
        RemoveScreen(options);
        delete options;
        optionsScreen = nullptr;
    }
    if (auto* lobby = static_cast<SinglePlayerGameLobbyScreen*>(singlePlayerGameLobbyScreen)) {
        lobby->UnregisterWindowDefs(defs);
        RemoveScreen(lobby);
        delete lobby;
        singlePlayerGameLobbyScreen = nullptr;
    }
    if (auto* lobby = static_cast<MultiPlayerGameLobbyScreen*>(multiPlayerGameLobbyScreen)) {
        lobby->UnregisterWindowDefs(defs);
        RemoveScreen(lobby);
        delete lobby;
        multiPlayerGameLobbyScreen = nullptr;
    }
    if (auto* setupScreen = static_cast<MultiPlayerSetupScreen*>(multiPlayerSetupScreen)) {
        setupScreen->UnregisterWindowDefs(defs);
        RemoveScreen(setupScreen);
        delete setupScreen;
        multiPlayerSetupScreen = nullptr;
    }
    if (auto* setupScreen = static_cast<SinglePlayerSetupScreen*>(singlePlayerSetupScreen)) {
        setupScreen->UnregisterWindowDefs(defs);
        RemoveScreen(setupScreen);
        delete setupScreen;
        singlePlayerSetupScreen = nullptr;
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
    // With both indices at -1 IsScreenOpenOrPending gives false again, and a later Startup begins
    // without a current screen.
    currentScreenIndex = -1;
    pendingScreenIndex = -1;
}

namespace {

// Camera 0 looks at the front-end galaxy from a fixed angle while the front end is shown.
void SetCameraFrontEndMode(bool on) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.isFrontEndMode = on;
    // Switching the mode off clears only the flag; the angles stay as they were last set.
    if (!on) return;
    controller.horizontalAngle = 0.0f;
    // The constant is given in degrees and the angle kept in radians: 45 degrees would become
    // about 0.785.
    controller.verticalAngle = controller.constants.frontEndVerticalDegreeAngle * 0.017453292f;
}

}  // namespace

void FrontEnd::Enter(bool skipIntro) {
    // With skipIntro no change is requested here, so a first screen then needs its own
    // ChangeScreen call.
    if (!skipIntro) ChangeScreen(kOpeningCinematicScreen);
    if (g_HUD != nullptr) {
        g_HUD->SetVisible(false);
        g_HUD->OnVisibilityChanged();
    }
    if (g_MusicSystem != nullptr) g_MusicSystem->ClearContexts();
    if (g_SoundSystem != nullptr) {
        // Effects, dialogue and interface sounds stop; the music plays on.
        for (int i = 0; i < g_SoundSystem->GetNumSoundsPlaying();) {
            Sound* sound = g_SoundSystem->GetPlayingSound(i);
            if (sound->GetType() != SoundType::Music) {
                i = g_SoundSystem->StopSound(sound);
            } else {
                ++i;
            }
        }
        g_SoundSystem->GetSoundDataPool().ReleaseLeastRecentlyPlayed();
    }
    // Locked only after the contexts have been cleared; Leave takes the lock off again.
    if (g_MusicSystem != nullptr) g_MusicSystem->isCurrentTrackLocked = true;
    SetCameraFrontEndMode(true);
}

void FrontEnd::HideCurrentScreen() {
    // The test for -1 has to come before GetScreen, which reports any index outside 0 to 10.
    if (FrontEndScreen* screen = currentScreenIndex != -1 ? GetScreen(currentScreenIndex) : nullptr) screen->Hide();
    currentScreenIndex = -1;
}

void FrontEnd::Leave() {
    // The fade is left as it stands. Since the current index is now -1, the next requested screen
    // is shown at the following Update without a fade-out.
    HideCurrentScreen();
    pendingScreenIndex = -1;
    DestroyFrontEndGalaxy();
    if (g_MusicSystem != nullptr) {
        g_MusicSystem->isCurrentTrackLocked = false;
        if (MusicSystem::MusicContext* context = g_MusicSystem->GetCurrentContext()) context->trackName.Clear();
    }
    SetCameraFrontEndMode(false);
}

void FrontEnd::RestartFadeClock() {
    // Called whenever the target flips, so that the new fade direction counts from now; a timer
    // that is not valid is left alone.
    if (changeScreenTimeGate->timer.IsValid()) changeScreenTimeGate->timer.StartAt(WindowServices::Now());
}

void FrontEnd::ChangeScreen(int index) {
    // Before the start-up and after the shut-down there are no screens to change to.
    if (changeScreenTimeGate == nullptr) return;
    // A repeated request must not restart the fade or send OnLeaveRequested again. With screen 3
    // current and 4 pending, asking for 3 also ends here and the change to 4 goes on.
    if (index == pendingScreenIndex || index == currentScreenIndex) return;
    // The test inside looks at the screen being left, not the one requested. Going from 1 to 2
    // creates no galaxy, going from 2 to 3 does, and with no current screen any request except 0
    // does.
    if (currentScreenIndex != -1 || index != kPublisherLogoScreen) {
        // The logos play over an empty scene; every other screen has the galaxy behind it.
        if (currentScreenIndex != kPublisherLogoScreen && currentScreenIndex != kDeveloperLogoScreen) {
            CreateFrontEndGalaxy();
        }
        if (currentScreenIndex != -1) {
            // Sent when the fade-out begins, while the screen is still visible; its OnHide follows
            // later from Update. A different request during the same fade sends it once more.
            if (FrontEndScreen* current = GetScreen(currentScreenIndex)) current->OnLeaveRequested();
        }
    }
    // A newer request simply replaces the pending one, so the last index asked for before the swap
    // is the one shown.
    pendingScreenIndex = index;
    changeScreenTimeGate->target = false;
    RestartFadeClock();
    // The camera turns at the request, not at the swap, so currentScreenIndex still names the old
    // screen when the aim decides whether to animate.
    AimCameraAtCosmetic(index);
}

void FrontEnd::Update() {
    ZV_ASSERT_MSG(changeScreenTimeGate != nullptr, u"changeScreenTimeGate != NULL");
    if (changeScreenTimeGate == nullptr) return;
    if (changeScreenTimeGate->Update(kFadeRate, false)) {
        for (int i = 0; i < kScreenCount; ++i) {
            // Hidden screens get the alpha too, so the next screen already carries the faded-out
            // value when it is shown.
            if (FrontEndScreen* screen = GetScreen(i)) screen->SetAlphaInTree(changeScreenTimeGate->value);
        }
    }
    if (pendingScreenIndex == -1) return;
    const bool fadedOut = !changeScreenTimeGate->target && changeScreenTimeGate->value <= 0.0f;
    // At 6 units per second a full fade-out takes about ten frames at 60 frames per second, and
    // the change waits here for it. Without a current screen there is nothing to fade and the swap
    // happens at once.
    if (!fadedOut && currentScreenIndex != -1) return;
    // The old screen's OnHide runs before the new one's OnShow. During that OnShow the current
    // index is -1 and the pending index still names the screen being shown.
    HideCurrentScreen();
    if (FrontEndScreen* next = GetScreen(pendingScreenIndex)) next->Show();
    currentScreenIndex = pendingScreenIndex;
    pendingScreenIndex = -1;
    // Turning the target on starts the fade-in and enables the controls at once, before the new
    // screen is fully opaque.
    changeScreenTimeGate->target = true;
    RestartFadeClock();
}

namespace {

constexpr int kCreateGalaxyForFrontEndSetting = 50;
// Bounds the index into the slots of the player setup.
constexpr int kFrontEndPlayerSlots = 10;
// A second Cosmetic at a planet changes its mesh only when it lies this far from the first.
constexpr float kSecondCosmeticMeshDistance = 10000.0f;

// An index below n drawn from the presentation stream (never the simulation stream, so the
// menus' scenery leaves no trace in a game's replay).
int DrawPresentationIndex(int n) {
    // Without a core the draw is 0 and the first name is taken.
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(1).GetRandomFloat() : 0.0f;
    const int a = static_cast<int>(r * static_cast<float>(n));
    // The clamp covers a draw of exactly 1. With n = 5, 0.5 gives index 2, while 1.0 gives 5 and
    // is brought back to 4.
    return a < n - 1 ? a : n - 1;
}

// Somewhere in the planet's gravity well, between its surface and its hyperspace exit,
// drawn from the presentation stream.
void PlaceAroundPlanet(Entity* planet, Entity* entity) {
    const ISpatial* from = planet->GetISpatialPtr();
    ISpatial* to = entity->GetISpatialPtr();
    if (from == nullptr || to == nullptr || g_Core == nullptr) return;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const float minDistance = from->radius;
    // Without an orbit body both limits are the planet's radius, which puts the entity right at
    // the surface.
    const float maxDistance = body != nullptr ? body->GetHyperspaceExitRadius() : minDistance;
    RandomStream& random = g_Core->GetRandomStream(1);
    const float distance = random.GetRandomFloat(minDistance, maxDistance);
    const float angle = random.GetRandomFloat() * 6.2831855f;
    const Vector3 up = from->basis.Rot.GetUp().GetNormalized();
    Matrix33 turn;
    // Turning the planet's forward axis about its up axis keeps the entity in the plane through
    // the planet's centre at right angles to up. A draw of 0.25 is a quarter turn from forward.
    turn.SetRotationAxisAngle(up, angle);
    GalaxyPosition position = from->basis.Pos;
    position += (from->basis.Rot.GetForward() * turn) * distance;
    to->basis.Rot = from->basis.Rot;
    to->basis.SetPosition(position);
}

void RefreshChangeMesh(Entity* entity) {
    if (auto* mesh = entity->GetITitanChangeMeshPtr()) mesh->UpdateMesh(entity);
}

// Moves the entity under the planet, out of any parent it had.
void MakeChildOf(Entity* entity, Entity* parent) {
    IChild* child = entity->GetIChildPtr();
    // Entities that cannot be children, or already belong to this parent, are left alone.
    // Otherwise the old parent drops the entity before the new one takes it, so it is never listed
    // under both.
    if (child == nullptr || child->GetParent() == parent) return;
    if (Entity* present = child->GetParent()) {
        if (IParent* old = present->GetIParentPtr()) old->RemoveChild(entity);
    }
    if (IParent* next = parent->GetIParentPtr()) next->AddChild(entity);
}

}  // namespace

void FrontEnd::CreateFrontEndGalaxy() {
    if (frontEndGalaxy != nullptr) return;
    // With the setting off the galaxy stays null, which the camera aim and DestroyFrontEndGalaxy
    // both accept.
    if (g_Settings == nullptr || !g_Settings->IsSetup() || !g_Settings->GetBool(kCreateGalaxyForFrontEndSetting)) return;
    frontEndGalaxy = new Galaxy();
    GalaxySetup setup;
    setup.scenarioFileName = u"FrontEnd";
    setup.scenarioFileLocation = GalaxyScenarioFileLocation::BuiltInSmall;
    PlayerSetup players;
    const EntitySystem* entities = GetGameEntitySystem();
    if (entities != nullptr && entities->GetAllDefNames().allSelectablePlayerDefNames.Size() > 0) {
        players.FillSlots(PlayerSetupSlotStatus::Available, entities->GetAllDefNames().allSelectablePlayerDefNames);
    }
    if (PlayerSystem* system = frontEndGalaxy->GetPlayerSystem()) {
        // The player setups are in place before StartUpFromSetup runs.
        system->playerSetup = players;
        system->startPlayerSetup = players;
        const NetworkSystem* network = g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr;
        for (int i = 0; i < kFrontEndPlayerSlots; ++i) {
            const PlayerSetupSlot& slot = players.slots[i];
            if (slot.status != PlayerSetupSlotStatus::Human || !slot.IsLocalPlayer(network)) continue;
            system->SetActivePlayerIndex(i);
            ZV_LOG(u"SetActivePlayerIndex:%d\n", i);
            if (g_HUD != nullptr) g_HUD->RebuildPlayerScreens();
        }
    }
    frontEndGalaxy->StartUpFromSetup(setup);
    // Has to follow the start-up, since it goes through the planets of the started galaxy; the
    // sensors are updated after it, with the scenery added.
    PopulateFrontEndGalaxy();
    frontEndGalaxy->m_SensorSystem.Update();
    // One frame for the new galaxy, whose lists are dropped again before the next frame.
    g_CameraSystem.UpdateFrame(frontEndGalaxy);
    if (UserInterface* userInterface = GetUserInterface()) userInterface->Update();
    g_CameraSystem.EndFrame();
}

void FrontEnd::PopulateFrontEndGalaxy() {
    const EntitySystem* entities = GetGameEntitySystem();
    if (entities == nullptr) return;
    const auto& cosmetics = entities->GetAllDefNames().allCosmeticDefNames;
    const int n = static_cast<int>(cosmetics.Size());
    // Without a Cosmetic definition there is nothing to draw from (the draw would give -1).
    if (n <= 0) return;
    // Held by value, so the loop does not walk the galaxy's own list while CreateEntity adds to
    // the galaxy.
    Galaxy::EntityList planets = frontEndGalaxy->GetEntityListOfType(EntityType::Planet);
    for (Entity* planet : planets) {
        Entity* first = frontEndGalaxy->CreateEntity(cosmetics[DrawPresentationIndex(n)]);
        if (first != nullptr) {
            PlaceAroundPlanet(planet, first);
            RefreshChangeMesh(first);
            MakeChildOf(first, planet);
        }
        Entity* second = frontEndGalaxy->CreateEntity(cosmetics[DrawPresentationIndex(n)]);
        if (second != nullptr) {
            PlaceAroundPlanet(planet, second);
            // Both entities must be placed before this distance means anything. At exactly 10000
            // the second keeps its mesh; without a first one it always refreshes.
            if (first == nullptr || GetDistanceBetweenEntities(first, second, false) > kSecondCosmeticMeshDistance) {
                RefreshChangeMesh(second);
            }
            MakeChildOf(second, planet);
        }
    }
    frontEndGalaxy->ProcessCreatedEntities();
}

void FrontEnd::DestroyFrontEndGalaxy() {
    if (frontEndGalaxy == nullptr) return;
    frontEndGalaxy->ShutDown(false);
    delete frontEndGalaxy;
    // Cleared so that a later ChangeScreen can build a new galaxy.
    frontEndGalaxy = nullptr;
}

void FrontEnd::AimCameraAtCosmetic(int index) {
    if (frontEndGalaxy == nullptr) return;
    const Galaxy::EntityList& cosmetics = frontEndGalaxy->GetEntityListOfType(EntityType::Cosmetic);
    const int n = static_cast<int>(cosmetics.Size());
    if (n == 0) return;
    // Ties each screen to a fixed Cosmetic, wrapping when there are fewer of them than screens:
    // with three, screen 3 gets number 0 and screen 8 number 2. A negative index is caught first,
    // as its remainder could be negative.
    const int k = index < 0 ? 0 : index % n;
    Entity* target = nullptr;
    int position = 0;
    for (Entity* entity : cosmetics) {
        if (position++ == k) {
            target = entity;
            break;
        }
    }
    if (target == nullptr) return;
    const IUserInterface* part = target->GetIUserInterfacePtr();
    const float radius = part != nullptr ? part->GetMinZoomDistance() : 0.0f;
    // The camera jumps for the first screen and when the opening cinematic is left, and moves over
    // gradually between the other screens.
    const bool animate = currentScreenIndex != -1 && currentScreenIndex != kOpeningCinematicScreen;
    UserInterface::FocusCameraOnEntity(0, target, animate, true, 2.0f * radius);
}

// The local-network lobby takes the host's galaxy setups, then the lobby service's game lobby.
void FrontEnd::OnGalaxySetupReceived(const GalaxySetup& setup) {
    // The lobby is missing when Startup found no game setup, hence the null test.
    if (auto* lobby = static_cast<MultiPlayerGameLobbyScreen*>(multiPlayerGameLobbyScreen)) lobby->OnGalaxySetupReceived(setup);
    if (auto* gameLobby = static_cast<QELGameLobbyScreen*>(qelGameLobbyScreen)) gameLobby->OnGalaxySetupReceived(setup);
}

void FrontEnd::AddLobbyChatMessage(const Char* senderName, const Char* text, int kind) {
    // The line in the kind's colour to each lobby-service lobby that exists, the last line
    // shown; a received whisper's sender joins the names a reply offers.
    // The lobby's kinds are 0 to 7; any other makes no line.
    if (kind < 0 || kind > 7) return;
    // Formatted once, so both lobbies show the same text and colour.
    const ChatLine line = ChatFormatter::FormatLobbyMessage(senderName, text, kind);
    const auto add = [&](TextList& chatList, RecentWhisperNames& whisperers) {
        chatList.AddItem(TextListItem(0, line.text.c_str(), line.color));
        // The item just added is the last one, at count minus one, so the list follows the newest
        // message.
        chatList.MakeItemVisible(chatList.GetItemCount() - 1);
        if (kind == kReceivedWhisperKind) whisperers.Add(senderName);
    };
    if (auto* lobby = static_cast<QELLobbyScreen*>(qelLobbyScreen)) add(lobby->chatList, lobby->recentWhisperNames);
    if (auto* gameLobby = static_cast<QELGameLobbyScreen*>(qelGameLobbyScreen)) {
        add(gameLobby->chatList, gameLobby->recentWhisperNames);
    }
}

// The lobby-service client of this build keeps no channel records (no service is configured),
// so the channel list has nothing to show.
void FrontEnd::RefreshLobbyChannelList() {}

// The cases must agree with the screen constants in the header, and the loops over kScreenCount
// need a case for each index from 0 to 10. Null is a normal answer for a screen that has not been
// created, so callers test for it.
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
    // The window asked about is ignored: the answer is the same for the whole front end.
    return changeScreenTimeGate != nullptr && changeScreenTimeGate->target;
}

void FrontEnd::OnParentAreaChanged() {
    // Without a parent the last area is kept.
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

// A requested screen counts as well, so this is true from the request on, before Update has shown
// anything.
bool IsFrontEndScreenOpenOrPending() { return g_FrontEnd != nullptr && g_FrontEnd->IsScreenOpenOrPending(); }

}  // namespace Zorv
