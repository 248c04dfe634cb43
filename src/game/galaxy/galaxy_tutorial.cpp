#include "game/galaxy/galaxy_tutorial.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game.h"
#include "game/core/game_setup.h"
#include "game/window/hudwindows/tutorial_window.h"

namespace Zorv {

GalaxyTutorial::~GalaxyTutorial() {
    ZV_ASSERT_MSG(states.empty(), u"states.Size() == 0");
    UnregisterSettingsCallback();
}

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

void GalaxyTutorial::MarkHappenedWithValue(int kind, int value) {
    MarkHappened(kind);
    if (kind >= 0 && kind < kEventKindCount) events.value = value;
}

void GalaxyTutorial::MarkInputAction(int kind, int inputId) {
    MarkHappened(kind);
    events.actionId = inputId;
}

void GalaxyTutorial::ClearEvents() {
    for (bool& flag : events.happened) flag = false;
    events.value = -1;
    events.defName = EntityDefName();
    events.actionId = -1;
}

void GalaxyTutorial::AddState(std::unique_ptr<GalaxyTutorialState> state) {
    if (state != nullptr) states.push_back(std::move(state));
}

void GalaxyTutorial::Update() {
    const int count = GetStateCount();
    if (currentStateIndex >= 0 && currentStateIndex < count) states[static_cast<size_t>(currentStateIndex)]->Update(events);
    // The script is over once the index has passed the last state.
    if (currentStateIndex >= count && currentStateIndex != -1) return;
    if (currentStateIndex != -1 && !states[static_cast<size_t>(currentStateIndex)]->isDone) return;
    ITutorialWindow* window = GetTutorialWindow();
    if (window != nullptr) window->Close();
    ++currentStateIndex;
    if (currentStateIndex >= count) {
        if (g_Game != nullptr && g_Game->gameSetup != nullptr) g_Game->gameSetup->QuitGame();
        return;
    }
    const GalaxyTutorialState& state = *states[static_cast<size_t>(currentStateIndex)];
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
    currentStateIndex = -1;
    // The player, relationships and minor-faction screens a script made unclosable come with
    // the heads-up display's screens.
}

void GalaxyTutorial::OnSettingChanged(int index) {
    if (index == kSettingCameraZoomToCursor && g_Settings != nullptr && g_Settings->GetBool(index)) {
        events.happened[kEventCameraZoomToCursor] = true;
    }
}

void GalaxyTutorial::RegisterSettingsCallback() {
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
