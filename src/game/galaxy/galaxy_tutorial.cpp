/*
 * Runs a tutorial as a list of states worked through one at a time. Starting one prepares the
 * galaxy and settings, lets the chosen script append its states, then calls the update once to
 * show the first step. Game events are gathered in one shared record, which the update hands to
 * the current state; when that state is done, the next one's text goes to the tutorial window.
 * Passing the last state quits the game. The states must be emptied through the reset before
 * another start and before destruction, as both assert.
 */
#include "game/galaxy/galaxy_tutorial.h"

#include "engine/debug/assert.h"
#include "engine/platform/store_user_statistics.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"
#include "game/player/player_system.h"
#include "game/render/skybox_renderer.h"
#include "game/core/tutorial_screens.h"
#include "game/core/tutorial_window_face.h"

namespace Zorv {

namespace {

// The normal players, whose AI control a tutorial switches off.
constexpr int kTutorialNormalPlayerCount = 10;
constexpr int kSettingIsEmpireWindowStacked = 76;
constexpr int kSettingShowNames = 71;
constexpr int kSettingAlwaysAutoPlaceExtractors = 94;

void SetSkybox(const Char* name) { g_SkyboxRenderer.SetSkybox(name); }

// Does nothing while there are no settings, so the start can call it unguarded.
void SetSetting(int index, bool value) {
    if (g_Settings != nullptr) g_Settings->SetBool(index, value);
}

}  // namespace

GalaxyTutorial::~GalaxyTutorial() {
    ZV_ASSERT_MSG(states.empty(), u"states.Size() == 0");
    // The settings hold a pointer to this object from its registration, so it has to be withdrawn
    // before the object goes.
    UnregisterSettingsCallback();
}

void GalaxyTutorial::StartTutorial(int tutorialType) {
    if (tutorialType == GalaxyTutorialType::None) return;
    // The scripts change the simulation directly from this machine's interface, which only
    // a game of one machine allows.
    if (g_Game != nullptr && g_Game->IsNetworked()) {
        ZV_LOG(u"A tutorial cannot be played in a networked game; it is not started.\n");
        // With the type back at None, the setup no longer announces a tutorial that was refused.
        if (galaxy != nullptr) galaxy->GetGalaxySetup().tutorialType = GalaxyTutorialType::None;
        return;
    }
    ZV_ASSERT_MSG(states.empty(), u"states.Size() == 0");
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players != nullptr) {
        for (int i = 0; i < kTutorialNormalPlayerCount; ++i) {
            Entity* player = players->GetPlayer(i);
            IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
            if (part != nullptr) part->GetPlayerAI().isPlayerAIControlActive = false;
        }
    }
    if (galaxy != nullptr) {
        // The flags go off before the script is added, so whatever the script sets while it is
        // added is not overwritten here.
        for (Entity* entity : galaxy->m_OrbitSystem.m_orbitBodies) {
            IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
            if (body != nullptr) body->isAvailableHyperspaceNode = false;
        }
    }
    const int activePlayer = players != nullptr ? players->GetActivePlayerIndex() : -1;
    switch (tutorialType) {
        case GalaxyTutorialType::BasicGameplay:
            SetSkybox(u"SkyboxBackdrop5");
            AddBasicGameplayTutorialScript(*this, activePlayer);
            break;
        case GalaxyTutorialType::Resourcing:
            SetSetting(kSettingIsEmpireWindowStacked, false);
            SetSetting(kSettingAlwaysAutoPlaceExtractors, true);
            AddResourcingTutorialScript(*this, activePlayer);
            break;
        case GalaxyTutorialType::AdvancedResourcing:
            SetSetting(kSettingIsEmpireWindowStacked, false);
            SetSkybox(u"SkyboxBackdrop2");
            AddAdvancedResourcingTutorialScript(*this, activePlayer);
            break;
        case GalaxyTutorialType::AdvancedInterface:
            SetSetting(kSettingIsEmpireWindowStacked, false);
            SetSetting(kSettingShowNames, false);
            SetSkybox(u"SkyboxBackdrop2");
            AddAdvancedInterfaceTutorialScript(*this, activePlayer);
            break;
        case GalaxyTutorialType::AdvancedDefense:
            SetSkybox(u"SkyboxBackdrop2");
            AddAdvancedDefenseTutorialScript(*this, activePlayer);
            break;
        case GalaxyTutorialType::Diplomacy:
            SetSkybox(u"SkyboxBackdrop2");
            AddDiplomacyTutorialScript(*this, activePlayer);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    // The index is still -1 after a reset, so this call shows state 0 without feeding it events.
    // Clearing afterwards keeps what happened during the set-up from counting towards that first
    // state.
    Update();
    ClearEvents();
}

// Returns the first planet whose design name compares equal, or null when the galaxy or name is
// null or no planet matches.
Entity* GalaxyTutorial::FindPlanetByName(const Char* name) const {
    if (galaxy == nullptr || name == nullptr) return nullptr;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part != nullptr && StringLibrary::Compare(part->designName.CStr(), name) == 0) return planet;
    }
    return nullptr;
}

// The miss is logged but null is still returned, so callers have to check the result.
Entity* GalaxyTutorial::FindPlanetByNameOrLog(const Char* name) const {
    Entity* planet = FindPlanetByName(name);
    if (planet == nullptr) ZV_ERROR_AT(u"Galaxy Tutorial Scenario has no entity with the name: %s\n", name != nullptr ? name : u"");
    return planet;
}

// Indexes decide only when both names have one: 4 against 7 is a mismatch without looking at the
// text, while 4 against -1 falls back to comparing the names.
bool GalaxyTutorial::MatchesDefName(const EntityDefName& a, const EntityDefName& b) {
    if (a.GetIndex() != -1 && b.GetIndex() != -1) return a.GetIndex() == b.GetIndex();
    return StringLibrary::Compare(a.GetName(), b.GetName()) == 0;
}

int GalaxyTutorial::GetOwnerIndex(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->GetPlayerIndex() : -1;
}

// Flags add up until the record is cleared, but there is one name and one value: after two events
// both flags are set and only the second's name and value remain. A kind out of range changes
// nothing, even where the asserts let execution continue.
void GalaxyTutorial::NotifyEvent(int kind, const EntityDefName& defName, int value) {
    ZV_ASSERT_MSG(kind >= 0, u"i >= 0");
    ZV_ASSERT_MSG(kind < kEventKindCount, u"i < MAX_SIZE");
    if (kind < 0 || kind >= kEventKindCount) return;
    events.happened[kind] = true;
    events.defName = defName;
    events.value = value;
}

void GalaxyTutorial::MarkHappened(int kind) {
    ZV_ASSERT_MSG(kind >= 0, u"i >= 0");
    ZV_ASSERT_MSG(kind < kEventKindCount, u"i < MAX_SIZE");
    if (kind >= 0 && kind < kEventKindCount) events.happened[kind] = true;
}

// Leaves the definition name as the last event set it.
void GalaxyTutorial::MarkHappenedWithValue(int kind, int value) {
    MarkHappened(kind);
    if (kind >= 0 && kind < kEventKindCount) events.value = value;
}

void GalaxyTutorial::MarkInputAction(int kind, int inputId) {
    MarkHappened(kind);
    events.actionId = inputId;
}

// Uses -1 for the value and action, so that a real 0 can be told from nothing.
void GalaxyTutorial::ClearEvents() {
    for (bool& flag : events.happened) flag = false;
    events.value = -1;
    events.defName = EntityDefName();
    events.actionId = -1;
}

void GalaxyTutorial::AddState(std::unique_ptr<GalaxyTutorialState> state) {
    // Null states are dropped here, which lets the update dereference its entries unchecked.
    if (state != nullptr) states.push_back(std::move(state));
}

// Advances by at most one state per call. With two states the index runs -1, 0, 1, 2; reaching 2
// quits the game, and later calls return early.
void GalaxyTutorial::Update() {
    const int count = GetStateCount();
    // The state sees the events before its done flag is read, so one they complete is left in this
    // same call.
    if (currentStateIndex >= 0 && currentStateIndex < count) states[static_cast<size_t>(currentStateIndex)]->Update(events);
    // The script is over once the index has passed the last state.
    if (currentStateIndex >= count && currentStateIndex != -1) return;
    if (currentStateIndex != -1 && !states[static_cast<size_t>(currentStateIndex)]->isDone) return;
    ITutorialWindow* window = GetTutorialWindow();
    if (window != nullptr) window->Close();
    ++currentStateIndex;
    if (currentStateIndex >= count) {
        if (g_Game != nullptr && g_Game->GetGameSetup() != nullptr) g_Game->GetGameSetup()->QuitGame();
        return;
    }
    const GalaxyTutorialState& state = *states[static_cast<size_t>(currentStateIndex)];
    // Without a window the index has still moved on, so the script progresses unseen.
    if (window == nullptr) return;
    TutorialWindowStep step;
    step.textId = state.textId != nullptr ? state.textId : u"";
    step.blocksInput = state.blocksInput;
    step.showOkButton = state.showOkButton;
    step.highlightArea = state.highlightArea;
    step.openTime = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    step.windowValues = state.windowValues;
    window->ShowStep(step);
}

void GalaxyTutorial::Reset() {
    states.clear();
    // Back at -1, the next update begins with the first state.
    currentStateIndex = -1;
    // A script may have locked these screens open.
    if (ITutorialScreens* screens = GetTutorialScreens()) {
        for (int screen = 0; screen < ITutorialScreens::ScreenCount; ++screen) screens->SetScreenClosable(screen, true);
    }
}

void GalaxyTutorial::OnSettingChanged(int index) {
    // Only switching the setting on counts as the event; switching it off leaves the flag as it
    // was.
    if (index == kSettingCameraZoomToCursor && g_Settings != nullptr && g_Settings->GetBool(index)) {
        events.happened[kEventCameraZoomToCursor] = true;
    }
}

void GalaxyTutorial::RegisterSettingsCallback() {
    // A repeated call does not register twice, and without settings the flag stays false so that a
    // later call can still register.
    if (isSettingsCallback || g_Settings == nullptr) return;
    g_Settings->AddCallback(this);
    isSettingsCallback = true;
}

void GalaxyTutorial::UnregisterSettingsCallback() {
    if (!isSettingsCallback) return;
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    isSettingsCallback = false;
}

}  // namespace Zorv
