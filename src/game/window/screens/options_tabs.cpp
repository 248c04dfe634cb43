/*
 * Builds the sound, video, effects and interface tabs of the options screen and carries their
 * choices into g_Settings, the Direct3D layer, the shadow renderer and the Core. Controls are
 * members of their tab, hang below a shared anchor window and must be detached again in the tab's
 * destructor. Check boxes and scroll bars are bound to a setting by index, while list choices wait
 * for an apply button. A video apply asks the device for the new mode first and stores the list
 * choices only once the confirm dialog is accepted; cancel or timeout queues the stored mode
 * again. Settings, device and shadow callbacks refill the lists, so they are registered in the
 * constructors and removed in the destructors.
 */
#include "game/window/screens/options_tabs.h"

#include "game/render/shadow_scene.h"

#include <utility>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

// Setting indexes.
constexpr int kVideoIsWindowed = 11;
// These numbers are handed to g_Settings and to the bound controls as they are, so a changed value
// ties a control to a different setting without a compile error.
constexpr int kVideoRefreshRate = 12;
constexpr int kVideoFullScreenWidth = 13;
constexpr int kVideoFullScreenHeight = 14;
constexpr int kVideoMultiSampleType = 17;
constexpr int kGamma = 26;
constexpr int kSoundMusicVolume = 27;
constexpr int kSoundEffectVolume = 28;
constexpr int kSoundDialogueVolume = 29;
constexpr int kSoundUIVolume = 30;
constexpr int kVoiceChatVolume = 31;
constexpr int kSoundStopWhenWindowLosesFocus = 33;
constexpr int kChangeMusicVolumeInBattle = 34;
constexpr int kExhaustTrailDetail = 67;
constexpr int kZoomSensitivity = 140;
constexpr int kUseSystemCursor = 145;
constexpr int kFilteringType = 146;
constexpr int kShadowQuality = 147;

// The setting groups of the resets.
constexpr int kVideoGroup = 1;
// A reset passes one of these to SetDefaults, which covers the whole group and not just the
// controls shown on the tab that was reset.
constexpr int kSoundGroup = 2;
constexpr int kEffectGroup = 3;
constexpr int kInterfaceGroup = 4;

// The lists name their entries from the string table: they are filled only once it is
// loaded (or when there is none, as in tools that show the ids).
bool CanFillLists() { return g_StringSystem == nullptr || g_StringSystem->HasStartedUp(); }

// Missing settings read as false, so callers need no null check of their own.
bool GetBoolSetting(int index) { return g_Settings != nullptr && g_Settings->GetBool(index); }
// Missing settings and settings that are not set up yet both read as 0. A comparison with a list
// choice then sees a difference unless the choice is 0 too.
int GetIntSetting(int index) { return g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetInt(index) : 0; }

// A definition area scaled and moved by the anchor window's corner, then the window's own
// layout and its children's.
void PlaceAtDefinitionArea(Window& window, const Rectangle& area, const Window& anchor) {
    // The rectangle holds edges, not a size, so the corner is added to all four values. A scaled
    // area of 10, 20, 110, 220 with the anchor's corner at 300, 100 becomes 310, 120, 410, 320 and
    // keeps its 100 by 200 size.
    const Rectangle scaled = ScaleAreaByUIScale(area);
    const Rectangle& origin = anchor.GetArea();
    window.SetArea({scaled.left + origin.left, scaled.top + origin.top, scaled.right + origin.left,
                    scaled.bottom + origin.top});
    // The window lays itself out before its children are told, so a child that asks its parent for
    // a position finds the new one.
    window.OnAreaChanged();
    for (Window* child : window.GetChildren()) child->OnParentAreaChanged();
}

}  // namespace

// ----- common -----------------------------------------------------------------------------

OptionsTabContentWindow::OptionsTabContentWindow(const Char* name, OptionsScreenSharedDef* sharedDef_)
    : FixedIconAndTextTabContentWindow(name), AnchorWindowContainer(sharedDef_), sharedDef(sharedDef_), definition(this) {
    // The tab has the anchor window as a child, and the derived tabs add their controls to that
    // window instead of to the tab itself.
    AddChild(&anchorWindow);
}

// Detached here because the bases and members are destroyed after this body; the window tree must
// not keep a pointer to the anchor window by then. The controls below it have already been taken
// out by the derived destructor.
OptionsTabContentWindow::~OptionsTabContentWindow() { RemoveChild(&anchorWindow); }

// Hands the tab's own area to the anchor layout. The video and effects tabs extend this and must
// call it first, since they place their lists from the anchor window's corner.
void OptionsTabContentWindow::OnAreaChanged() { LayOutAnchorWindow(GetArea()); }

// Empties the anchor window without deleting anything, as the controls are members of the derived
// tabs. It has to be called from the derived destructor's body: once that body ends the controls
// are destroyed, and the base destructor would find dangling children.
void OptionsTabContentWindow::RemoveAnchoredControls() {
    // The size is read again on each round and the last child goes first, so no remaining child
    // has to move. The loop ends only because RemoveChild shortens this same list.
    while (anchorWindow.GetChildren().Size() > 0) {
        anchorWindow.RemoveChild(anchorWindow.GetChildren()[anchorWindow.GetChildren().Size() - 1]);
    }
}

// ----- sound ------------------------------------------------------------------------------

SoundOptionsTabContentWindow::SoundOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef_)
    : OptionsTabContentWindow(u"SoundOptionsTabContentWindow", sharedDef_),
      resetButton(u"resetButton", this),
      stopSoundsWhenWindowLosesFocusCheckBox(u"stopSoundsWhenWindowLosesFocusCheckBox", &sharedDef_->screenCheckBoxDef,
                                             kSoundStopWhenWindowLosesFocus),
      changeMusicVolumeInBattleCheckBox(u"changeMusicVolumeInBattleCheckBox", &sharedDef_->screenCheckBoxDef,
                                        kChangeMusicVolumeInBattle),
      musicVolumeScrollBar(u"musicVolumeScrollBar", &sharedDef_->screenScrollBarDef, kSoundMusicVolume),
      effectVolumeScrollBar(u"effectVolumeScrollBar", &sharedDef_->screenScrollBarDef, kSoundEffectVolume),
      dialogueVolumeScrollBar(u"dialogueVolumeScrollBar", &sharedDef_->screenScrollBarDef, kSoundDialogueVolume),
      uiVolumeScrollBar(u"uiVolumeScrollBar", &sharedDef_->screenScrollBarDef, kSoundUIVolume),
      voiceChatScrollBar(u"voiceChatScrollBar", &sharedDef_->screenScrollBarDef, kVoiceChatVolume) {
    // A control missing from this array is still constructed and read from the layout, but never
    // becomes part of the window tree. The order here is the order in which the children are
    // added.
    Window* controls[] = {&resetButton,          &stopSoundsWhenWindowLosesFocusCheckBox,
                          &changeMusicVolumeInBattleCheckBox, &musicVolumeScrollBar,
                          &effectVolumeScrollBar, &dialogueVolumeScrollBar,
                          &uiVolumeScrollBar,    &voiceChatScrollBar};
    for (Window* control : controls) anchorWindow.AddChild(control);
}

SoundOptionsTabContentWindow::~SoundOptionsTabContentWindow() {
    RemoveAnchoredControls();
}

// Handles the reset button alone; a press from another button, or a press without settings, does
// nothing. The defaults are saved at once, and the bound controls are not touched from here.
void SoundOptionsTabContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button != &resetButton || g_Settings == nullptr) return;
    g_Settings->SetDefaults(kSoundGroup);
    g_Settings->Save();
}

// Reads the base window's part first and then the controls, each under its own key. The keys have
// to match the layout data, so renaming one here means renaming it there too.
void SoundOptionsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"resetButton", resetButton);
    archive.ReadObject(u"stopSoundsWhenWindowLosesFocusCheckBox", stopSoundsWhenWindowLosesFocusCheckBox);
    archive.ReadObject(u"changeMusicVolumeInBattleCheckBox", changeMusicVolumeInBattleCheckBox);
    archive.ReadObject(u"musicVolumeScrollBar", musicVolumeScrollBar);
    archive.ReadObject(u"effectVolumeScrollBar", effectVolumeScrollBar);
    archive.ReadObject(u"dialogueVolumeScrollBar", dialogueVolumeScrollBar);
    archive.ReadObject(u"uiVolumeScrollBar", uiVolumeScrollBar);
    archive.ReadObject(u"voiceChatScrollBar", voiceChatScrollBar);
}

// ----- video ------------------------------------------------------------------------------

VideoOptionsTabContentWindow::VideoOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef_)
    : OptionsTabContentWindow(u"VideoOptionsTabContentWindow", sharedDef_),
      resetButton(u"resetButton", this),
      applyChangesButton(u"applyChangesButton", this),
      resolutionListLabel(u"resolutionListLabel"),
      refreshRateListLabel(u"refreshRateListLabel"),
      multiSampleTypeListLabel(u"multiSampleTypeListLabel"),
      anisotropyLevelListLabel(u"anisotropyLevelListLabel"),
      isWindowedCheckBox(u"isWindowedCheckBox", &sharedDef_->screenCheckBoxDef, kVideoIsWindowed),
      gammaScrollBar(u"gammaScrollBar", &sharedDef_->screenScrollBarDef, kGamma),
      useSystemCursorCheckBox(u"useSystemCursorCheckBox", &sharedDef_->screenCheckBoxDef, kUseSystemCursor),
      confirmDialog(this) {
    // The apply button asks IsWindowEnabled of this tab whether it can be pressed, so no code has
    // to switch it on or off when a choice changes.
    applyChangesButton.SetEnabledCallback(this);
    Window* controls[] = {&resetButton,
                          &applyChangesButton,
                          &resolutionList,
                          &refreshRateList,
                          &multiSampleTypeList,
                          &anisotropyLevelList,
                          &resolutionListLabel,
                          &refreshRateListLabel,
                          &multiSampleTypeListLabel,
                          &anisotropyLevelListLabel,
                          &isWindowedCheckBox,
                          &gammaScrollBar,
                          &useSystemCursorCheckBox};
    for (Window* control : controls) anchorWindow.AddChild(control);
    // Lists fill themselves once a device exists (at once when one does).
    deviceLayer = GetD3D9();
    // The layer is kept in a member so that the destructor can tell whether it is still the one
    // these lists were registered with. Without a layer nothing is registered.
    if (deviceLayer != nullptr) {
        deviceLayer->AddDeviceChangeCallback(&resolutionList);
        deviceLayer->AddDeviceChangeCallback(&refreshRateList);
        deviceLayer->AddDeviceChangeCallback(&multiSampleTypeList);
        deviceLayer->AddDeviceChangeCallback(&anisotropyLevelList);
    }
    // Registered last, because OnSettingChanged works on the lists and a report may already arrive
    // during this call.
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
}

VideoOptionsTabContentWindow::~VideoOptionsTabContentWindow() {
    // Taken out first, so that no settings report can reach the lists while the tab is being torn
    // down.
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    // Only the layer they were given to, and only while it is still the Core's.
    if (deviceLayer != nullptr && deviceLayer == GetD3D9()) {
        // The lists are members of this tab and die with it, so the layer must forget them before
        // this body ends. A layer that is no longer the current one is compared but not
        // dereferenced.
        deviceLayer->RemoveDeviceChangeCallback(&anisotropyLevelList);
        deviceLayer->RemoveDeviceChangeCallback(&multiSampleTypeList);
        deviceLayer->RemoveDeviceChangeCallback(&refreshRateList);
        deviceLayer->RemoveDeviceChangeCallback(&resolutionList);
    }
    RemoveAnchoredControls();
}

void VideoOptionsTabContentWindow::OnAreaChanged() {
    OptionsTabContentWindow::OnAreaChanged();
    // The lists take their place from rectangles read in ReadContents, not from an area of their
    // own, so they are placed again whenever the tab's area changes. The anchor window has to be
    // laid out before this point.
    PlaceAtDefinitionArea(resolutionList, resolutionListArea, anchorWindow);
    PlaceAtDefinitionArea(refreshRateList, refreshRateListArea, anchorWindow);
    PlaceAtDefinitionArea(multiSampleTypeList, multiSampleTypeListArea, anchorWindow);
    PlaceAtDefinitionArea(anisotropyLevelList, anisotropyLevelListArea, anchorWindow);
}

// Tells whether an apply would make a difference. Windowed mode, multisampling and the cursor are
// compared with what the device uses now; size, refresh rate and filtering are compared with the
// stored settings. The first difference decides: a stored width of 1920 against a selected 1280
// returns true before the height is looked at.
bool VideoOptionsTabContentWindow::HasChanges() const {
    const D3D9* layer = GetD3D9();
    // No layer counts as full screen here, and further down as multisample type 0 and no system
    // cursor, so the comparison also works without a device.
    const bool isWindowed = layer != nullptr && layer->IsWindowed();
    // The check box is bound to the setting, so the setting holds the wish and the device holds
    // the present state. The two differ from the tick until the change is applied.
    if (isWindowed != GetBoolSetting(kVideoIsWindowed)) return true;
    if (GetIntSetting(kVideoFullScreenWidth) != resolutionList.GetSelectedWidth()) return true;
    if (GetIntSetting(kVideoFullScreenHeight) != resolutionList.GetSelectedHeight()) return true;
    if (refreshRateList.GetSelectedRefreshRate() != GetIntSetting(kVideoRefreshRate)) return true;
    const int multiSampleType = layer != nullptr ? layer->GetCurrentSettings().presentParameters.MultiSampleType : 0;
    if (multiSampleTypeList.GetSelectedMultiSampleType() != multiSampleType) return true;
    // The layer reports the opposite of the setting, hence the negation. While the device draws
    // its own cursor this is false, so a ticked system cursor box counts as a change.
    const bool usesSystemCursor = layer != nullptr && !layer->IsUsingDeviceCursor();
    if (GetBoolSetting(kUseSystemCursor) != usesSystemCursor) return true;
    return anisotropyLevelList.GetSelectedFilteringType() != GetIntSetting(kFilteringType);
}

// Answers for the apply button and leaves other windows enabled. The four selection checks stand
// before HasChanges, which would otherwise compare values from lists that have nothing selected.
bool VideoOptionsTabContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &applyChangesButton) return true;
    return resolutionList.HasSelectedResolution() && refreshRateList.HasSelectedRefreshRate() &&
           multiSampleTypeList.HasSelectedMultiSampleType() && anisotropyLevelList.HasSelectedFilteringType() &&
           HasChanges();
}

// Fills the request from the Core's version and then overwrites seven fields with what the tab
// shows. The caller must have checked that all four lists have a selection, because no check is
// made here.
void VideoOptionsTabContentWindow::MakeDeviceSettings(VideoModeRequest& request) const {
    // The adapter and the windowed size come with the Core's request of the settings.
    if (g_Core != nullptr) {
        g_Core->GetVideoModeRequest(request);
    } else {
        // Without a Core the caller's object is cleared, so no old value survives in the fields
        // that are not overwritten below.
        request = VideoModeRequest();
    }
    // Windowed mode and the cursor come from the settings because their check boxes are bound to
    // them. The other five values come from the lists, whose choices are not stored yet at this
    // time.
    request.isWindowed = GetBoolSetting(kVideoIsWindowed);
    request.fullScreenWidth = resolutionList.GetSelectedWidth();
    request.fullScreenHeight = resolutionList.GetSelectedHeight();
    request.refreshRate = refreshRateList.GetSelectedRefreshRate();
    request.multiSampleType = multiSampleTypeList.GetSelectedMultiSampleType();
    request.useSystemCursor = GetBoolSetting(kUseSystemCursor);
    request.filteringType = anisotropyLevelList.GetSelectedFilteringType();
}

// Tries the chosen mode and leaves storing the list choices to the dialog's OnAccept. The
// conditions of IsWindowEnabled are repeated, so a call made while the button is disabled neither
// changes the device nor opens the dialog.
void VideoOptionsTabContentWindow::ApplyChanges() {
    if (!resolutionList.HasSelectedResolution() || !refreshRateList.HasSelectedRefreshRate() ||
        !multiSampleTypeList.HasSelectedMultiSampleType() || !anisotropyLevelList.HasSelectedFilteringType() ||
        !HasChanges()) {
        return;
    }
    D3D9* layer = GetD3D9();
    // Must be read before the device change is requested, as the layer may report the new mode
    // afterwards. OnCancel uses it to put the windowed check box back.
    confirmDialog.wasWindowed = layer != nullptr && layer->IsWindowed();
    // Done before the request is built, because the request takes its windowed size from the Core
    // and would otherwise carry an outdated one.
    if (confirmDialog.wasWindowed && g_Core != nullptr) g_Core->UpdateClientSize();
    VideoModeRequest request;
    MakeDeviceSettings(request);
    if (layer != nullptr) layer->RequestDeviceChange(request);
    // Showing the dialog starts its countdown, so this comes after the request. The stored sizes,
    // refresh rate, multisample type and filtering still describe the previous choice while the
    // dialog is open.
    confirmDialog.Show();
}

// A reset changes the settings alone. A default that differs from the running mode or from a
// list's selection then makes HasChanges true, which lets the user apply it.
void VideoOptionsTabContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &resetButton) {
        // The display follows only through apply; the file is written when the screen hides.
        if (g_Settings != nullptr) g_Settings->SetDefaults(kVideoGroup);
    } else if (button == &applyChangesButton) {
        ApplyChanges();
    }
}

// Refills just the list that shows the changed setting. Reports that arrive before the string
// table is loaded are dropped, as the entries could not be named yet.
void VideoOptionsTabContentWindow::OnSettingChanged(int index) {
    if (!CanFillLists()) return;
    switch (index) {
        case kVideoRefreshRate: refreshRateList.FillList(); break;
        case kVideoFullScreenWidth:
        // Width and height share one list, so storing a new size refills it twice. Going from 1920
        // by 1080 to 1280 by 720 passes through 1280 by 1080, and the list may lose the user's
        // selection at that moment.
        case kVideoFullScreenHeight: resolutionList.FillList(); break;
        case kVideoMultiSampleType: multiSampleTypeList.FillList(); break;
        case kFilteringType: anisotropyLevelList.FillList(); break;
        default: break;
    }
}

// The four lists are not read as objects: just their rectangles are, and OnAreaChanged turns those
// into positions. Rectangles read after the tab was laid out have no effect until the next area
// change.
void VideoOptionsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadRectangle(u"resolutionListArea", resolutionListArea);
    archive.ReadRectangle(u"refreshRateListArea", refreshRateListArea);
    archive.ReadRectangle(u"multiSampleTypeListArea", multiSampleTypeListArea);
    archive.ReadRectangle(u"anisotropyLevelListArea", anisotropyLevelListArea);
    archive.ReadObject(u"resetButton", resetButton);
    archive.ReadObject(u"applyChangesButton", applyChangesButton);
    archive.ReadObject(u"resolutionListLabel", resolutionListLabel);
    archive.ReadObject(u"refreshRateListLabel", refreshRateListLabel);
    archive.ReadObject(u"multiSampleTypeListLabel", multiSampleTypeListLabel);
    archive.ReadObject(u"anisotropyLevelListLabel", anisotropyLevelListLabel);
    archive.ReadObject(u"isWindowedCheckBox", isWindowedCheckBox);
    archive.ReadObject(u"gammaScrollBar", gammaScrollBar);
    archive.ReadObject(u"useSystemCursorCheckBox", useSystemCursorCheckBox);
}

// The dialog lives inside the tab it points to, so the owner pointer stays valid as long as the
// dialog does. The qualified AddChild calls Window's own version, even if a class in between has
// another; the destructor removes the label by the same route.
VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::ConfirmVideoChangesDialogWindow(
    VideoOptionsTabContentWindow* owner_)
    : FixedTitleDialogWindow(u"ConfirmVideoChangesDialogWindow"), owner(owner_), label(u"label") {
    Window::AddChild(&label);
}

VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::~ConfirmVideoChangesDialogWindow() {
    Window::RemoveChild(&label);
}

// Stores the mode that the device was already asked to use, so no further device change is
// requested here.
bool VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::OnAccept() {
    // Every choice is read before the first write: a write refills the lists it concerns.
    const bool isWindowed = GetBoolSetting(kVideoIsWindowed);
    // Reading these one by one between the writes would be wrong: storing the width alone refills
    // the resolution list, and the height read after that could belong to a different entry.
    const int width = owner->resolutionList.GetSelectedWidth();
    const int height = owner->resolutionList.GetSelectedHeight();
    const int refreshRate = owner->refreshRateList.GetSelectedRefreshRate();
    const int multiSampleType = owner->multiSampleTypeList.GetSelectedMultiSampleType();
    const bool useSystemCursor = GetBoolSetting(kUseSystemCursor);
    const int filteringType = owner->anisotropyLevelList.GetSelectedFilteringType();
    if (g_Settings == nullptr) return true;
    // The windowed and cursor values are the ones just read from the settings, written back along
    // with the five list choices so that the whole mode is stored together.
    g_Settings->SetBool(kVideoIsWindowed, isWindowed);
    g_Settings->SetInt(kVideoFullScreenWidth, width);
    g_Settings->SetInt(kVideoFullScreenHeight, height);
    g_Settings->SetInt(kVideoRefreshRate, refreshRate);
    g_Settings->SetInt(kVideoMultiSampleType, multiSampleType);
    g_Settings->SetBool(kUseSystemCursor, useSystemCursor);
    g_Settings->SetInt(kFilteringType, filteringType);
    // Saved once, after the seven writes, so the file does not receive a half-changed mode from
    // here.
    g_Settings->Save();
    return true;
}

// Returns to the stored mode. The sizes, refresh rate, multisample type and filtering need no
// undoing in the settings, because OnAccept is what stores them. This also runs on timeout, called
// from Paint.
bool VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::OnCancel() {
    BoolSettingCheckBox& windowed = owner->isWindowedCheckBox;
    // The box is put back by a simulated press, as if the user had clicked it, and just when it
    // differs, since a press toggles. If the display was windowed and the box was cleared, false
    // differs from true and one press ticks it again.
    if (windowed.GetIsChecked(&windowed) != wasWindowed) windowed.OnCheckBoxPressed(&windowed);
    // Queued for the device's next frame: the mode is not switched while the dialog paints.
    if (D3D9* layer = GetD3D9()) {
        VideoModeRequest request;
        // Must follow the check box correction: the Core builds this request from the settings, so
        // building it earlier would ask for the windowed state that was just refused.
        if (g_Core != nullptr) g_Core->GetVideoModeRequest(request);
        layer->SetPendingDeviceChange(request);
    }
    return true;
}

// Starts the countdown anew at each showing; Paint measures against this time.
void VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::OnShown() { shownTime = WindowServices::Now(); }

// The label is placed from the dialog's centered position, not from an anchor window as on the
// tabs. The scaled reference area is moved by that point on all four edges.
void VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::OnAreaChanged() {
    const Rectangle scaled = ScaleAreaByUIScale(contentRefArea);
    const Point at = GetCenteredPosition();
    label.SetArea({scaled.left + at.x, scaled.top + at.y, scaled.right + at.x, scaled.bottom + at.y});
}

// Doubles as the timer of the dialog: the time is checked after each paint, so the countdown is
// acted on only while the dialog is being painted. A user who cannot see the new mode gets the old
// one back without pressing anything.
void VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::Paint(const Point& cursor) {
    FixedTitleDialogWindow::Paint(cursor);
    // An elapsed time of exactly kConfirmSeconds still waits; the next paint after it cancels.
    if (!(WindowServices::Now() - shownTime > kConfirmSeconds)) return;
    // The dialog's own buttons are not involved on this path, so the cancel work and the closing
    // are both called here.
    OnCancel();
    Close();
}

void VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    archive.ReadObject(u"label", label);
}

// ----- effects ----------------------------------------------------------------------------

namespace {

// These share one number range with the constants at the top and are passed on in the same way, as
// the setting index of a bound check box.
constexpr int kShowAsteroids = 62;
constexpr int kShowElevators = 63;
constexpr int kShowDustClouds = 64;
constexpr int kShowPlanetRings = 65;
constexpr int kShowDebris = 66;
constexpr int kShowMeshTeamColor = 75;
constexpr int kShakeCamera = 97;
constexpr int kUseColoredSkybox = 103;
constexpr int kUseDeepSpaceSkybox = 104;
constexpr int kIsPostProcessSceneEnabled = 113;
constexpr int kIsShipBrighteningEnabled = 114;

}  // namespace

EffectOptionsTabContentWindow::EffectOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef_)
    : OptionsTabContentWindow(u"EffectOptionsTabContentWindow", sharedDef_),
      resetButton(u"resetButton", this),
      applyChangesButton(u"applyChangesButton", this),
      showAsteroidsCheckBox(u"showAsteroidsCheckBox", &sharedDef_->screenCheckBoxDef, kShowAsteroids),
      showDustCloudsCheckBox(u"showDustCloudsCheckBox", &sharedDef_->screenCheckBoxDef, kShowDustClouds),
      showElevatorsCheckBox(u"showElevatorsCheckBox", &sharedDef_->screenCheckBoxDef, kShowElevators),
      showPlanetRingsCheckBox(u"showPlanetRingsCheckBox", &sharedDef_->screenCheckBoxDef, kShowPlanetRings),
      showDebrisCheckBox(u"showDebrisCheckBox", &sharedDef_->screenCheckBoxDef, kShowDebris),
      useColoredSkyboxesCheckBox(u"useColoredSkyboxesCheckBox", &sharedDef_->screenCheckBoxDef, kUseColoredSkybox),
      useDeepSpaceSkyboxesCheckBox(u"useDeepSpaceSkyboxesCheckBox", &sharedDef_->screenCheckBoxDef,
                                   kUseDeepSpaceSkybox),
      shakeCameraCheckBox(u"shakeCameraCheckBox", &sharedDef_->screenCheckBoxDef, kShakeCamera),
      isPostProcessSceneEnabledCheckBox(u"isPostProcessSceneEnabledCheckBox", &sharedDef_->screenCheckBoxDef,
                                        kIsPostProcessSceneEnabled),
      isShipBrighteningEnabledCheckBox(u"isShipBrighteningEnabledCheckBox", &sharedDef_->screenCheckBoxDef,
                                       kIsShipBrighteningEnabled),
      showMeshTeamColorCheckBox(u"showMeshTeamColorCheckBox", &sharedDef_->screenCheckBoxDef, kShowMeshTeamColor),
      exhaustTrailDetailScrollBar(u"exhaustTrailDetailScrollBar", &sharedDef_->screenScrollBarDef,
                                  kExhaustTrailDetail),
      planetColorTextureQualityButton(25),
      shipColorTextureQualityButton(19),
      shipDataTextureQualityButton(20),
      shipBumpTextureQualityButton(21),
      moduleColorTextureQualityButton(22),
      moduleDataTextureQualityButton(23),
      moduleBumpTextureQualityButton(24),
      shadowQualityListLabel(u"shadowQualityListLabel"),
      shadowQualityList(g_Shadows) {
    // Without this the button would not consult IsWindowEnabled below, which looks at the texture
    // buttons and the shadow list.
    applyChangesButton.SetEnabledCallback(this);
    Window* controls[] = {&resetButton,
                          &applyChangesButton,
                          &showAsteroidsCheckBox,
                          &showDustCloudsCheckBox,
                          &showElevatorsCheckBox,
                          &showPlanetRingsCheckBox,
                          &showDebrisCheckBox,
                          &useColoredSkyboxesCheckBox,
                          &useDeepSpaceSkyboxesCheckBox,
                          &shakeCameraCheckBox,
                          &isPostProcessSceneEnabledCheckBox,
                          &isShipBrighteningEnabledCheckBox,
                          &showMeshTeamColorCheckBox,
                          &exhaustTrailDetailScrollBar,
                          &planetColorTextureQualityButton,
                          &shipColorTextureQualityButton,
                          &shipDataTextureQualityButton,
                          &shipBumpTextureQualityButton,
                          &moduleColorTextureQualityButton,
                          &moduleDataTextureQualityButton,
                          &moduleBumpTextureQualityButton,
                          &shadowQualityListLabel,
                          &shadowQualityList};
    // The children are attached before the callbacks are registered, so a report that arrives
    // during registration finds a complete tab.
    for (Window* control : controls) anchorWindow.AddChild(control);
    // The registration tells of every setting: the shadow list fills itself then.
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
    // The list refills when the shadow renderer has made or dropped its maps.
    if (g_Shadows != nullptr) {
        // The renderer is remembered beside the global pointer, because g_Shadows may point to
        // another renderer by the time the tab is destroyed.
        g_Shadows->AddCallback(&shadowQualityList);
        shadowRenderer = g_Shadows;
    }
}

EffectOptionsTabContentWindow::~EffectOptionsTabContentWindow() {
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    // The remembered pointer is used only if it is still the current renderer. One that has been
    // replaced may no longer exist, so it is compared and then left alone.
    if (shadowRenderer != nullptr && shadowRenderer == g_Shadows) shadowRenderer->RemoveCallback(&shadowQualityList);
    RemoveAnchoredControls();
}

// Shares the lookup of the const version below. Casting the const away is allowed because this
// object is not const here.
TextureQualitySettingButton* EffectOptionsTabContentWindow::GetTextureButton(int index) {
    return const_cast<TextureQualitySettingButton*>(std::as_const(*this).GetTextureButton(index));
}

// Gives the seven button members an index so the loops below can treat them alike: 0 is the planet
// color button and 3 the ship bump button, while -1 or kTextureButtonCount gives null.
const TextureQualitySettingButton* EffectOptionsTabContentWindow::GetTextureButton(int index) const {
    // The callers that loop up to kTextureButtonCount do not test for null, so each slot needs a
    // button. Raising the count without adding an entry would leave a null at the end.
    const TextureQualitySettingButton* buttons[kTextureButtonCount] = {
        &planetColorTextureQualityButton, &shipColorTextureQualityButton,   &shipDataTextureQualityButton,
        &shipBumpTextureQualityButton,    &moduleColorTextureQualityButton, &moduleDataTextureQualityButton,
        &moduleBumpTextureQualityButton};
    return index >= 0 && index < kTextureButtonCount ? buttons[index] : nullptr;
}

void EffectOptionsTabContentWindow::OnAreaChanged() {
    OptionsTabContentWindow::OnAreaChanged();
    PlaceAtDefinitionArea(shadowQualityList, shadowQualityListArea, anchorWindow);
}

// One changed texture button is enough to enable apply. Otherwise the shadow list decides, and it
// must have a selection that differs from the stored quality.
bool EffectOptionsTabContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &applyChangesButton) return true;
    for (int i = 0; i < kTextureButtonCount; ++i) {
        if (GetTextureButton(i)->hasChanged) return true;
    }
    return shadowQualityList.HasSelectedQuality() && shadowQualityList.GetSelectedQuality() != GetIntSetting(kShadowQuality);
}

// Carries out both kinds of change that wait for the button. The texture levels themselves are not
// written here; hasChanged just tells that a reload is due.
void EffectOptionsTabContentWindow::ApplyChanges() {
    for (int i = 0; i < kTextureButtonCount; ++i) {
        TextureQualitySettingButton* button = GetTextureButton(i);
        if (!button->hasChanged) continue;
        // Cleared before the request, which also lets the apply button go back to disabled. Each
        // changed button makes its own request: with ship color and ship bump changed,
        // RequestTextureReload is called twice.
        button->hasChanged = false;
        if (g_Core != nullptr) g_Core->RequestTextureReload();
    }
    // The file is written when the screen hides.
    if (g_Settings != nullptr && shadowQualityList.HasSelectedQuality()) {
        // Written even if just a texture button had changed, in which case the same quality is
        // stored again. A report of this write comes back through OnSettingChanged and refills the
        // list.
        g_Settings->SetInt(kShadowQuality, shadowQualityList.GetSelectedQuality());
    }
}

// Sets and saves the defaults at once, but leaves the texture reload to apply. Since all texture
// buttons are marked as changed, the apply button is enabled right after a reset, even if the
// values were already the defaults.
void EffectOptionsTabContentWindow::Reset() {
    if (g_Settings != nullptr) {
        g_Settings->SetDefaults(kEffectGroup);
        g_Settings->Save();
    }
    // The next apply reloads the textures, whatever their levels were.
    for (int i = 0; i < kTextureButtonCount; ++i) GetTextureButton(i)->hasChanged = true;
    // Refilled directly, so the selection matches the default without relying on a settings
    // report.
    if (CanFillLists()) shadowQualityList.FillList();
}

void EffectOptionsTabContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &resetButton) {
        Reset();
    } else if (button == &applyChangesButton) {
        ApplyChanges();
    }
}

void EffectOptionsTabContentWindow::OnSettingChanged(int index) {
    // The shadow list is the one control here that needs help from the tab. A report that comes
    // before the string table is loaded is skipped, and OnTabActivated makes up for it.
    if (index == kShadowQuality && CanFillLists()) shadowQualityList.FillList();
}

// An empty list is the sign that it was never filled. A list that stays empty after filling is
// simply tried again at the next activation.
void EffectOptionsTabContentWindow::OnTabActivated() {
    // A tab built before the string table was loaded fills its list on its first showing.
    if (shadowQualityList.GetTextList().GetItemCount() == 0 && CanFillLists()) shadowQualityList.FillList();
}

// The shadow list has no object entry; its rectangle is read last and used by OnAreaChanged, as
// with the lists of the video tab.
void EffectOptionsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"resetButton", resetButton);
    archive.ReadObject(u"applyChangesButton", applyChangesButton);
    archive.ReadObject(u"showAsteroidsCheckBox", showAsteroidsCheckBox);
    archive.ReadObject(u"showDustCloudsCheckBox", showDustCloudsCheckBox);
    archive.ReadObject(u"showElevatorsCheckBox", showElevatorsCheckBox);
    archive.ReadObject(u"showPlanetRingsCheckBox", showPlanetRingsCheckBox);
    archive.ReadObject(u"showDebrisCheckBox", showDebrisCheckBox);
    archive.ReadObject(u"useColoredSkyboxesCheckBox", useColoredSkyboxesCheckBox);
    archive.ReadObject(u"useDeepSpaceSkyboxesCheckBox", useDeepSpaceSkyboxesCheckBox);
    archive.ReadObject(u"shakeCameraCheckBox", shakeCameraCheckBox);
    archive.ReadObject(u"isPostProcessSceneEnabledCheckBox", isPostProcessSceneEnabledCheckBox);
    archive.ReadObject(u"isShipBrighteningEnabledCheckBox", isShipBrighteningEnabledCheckBox);
    archive.ReadObject(u"showMeshTeamColorCheckBox", showMeshTeamColorCheckBox);
    archive.ReadObject(u"exhaustTrailDetailScrollBar", exhaustTrailDetailScrollBar);
    archive.ReadObject(u"planetColorTextureQualityButton", planetColorTextureQualityButton);
    archive.ReadObject(u"shipColorTextureQualityButton", shipColorTextureQualityButton);
    archive.ReadObject(u"shipDataTextureQualityButton", shipDataTextureQualityButton);
    archive.ReadObject(u"shipBumpTextureQualityButton", shipBumpTextureQualityButton);
    archive.ReadObject(u"moduleColorTextureQualityButton", moduleColorTextureQualityButton);
    archive.ReadObject(u"moduleDataTextureQualityButton", moduleDataTextureQualityButton);
    archive.ReadObject(u"moduleBumpTextureQualityButton", moduleBumpTextureQualityButton);
    archive.ReadObject(u"shadowQualityListLabel", shadowQualityListLabel);
    archive.ReadRectangle(u"shadowQualityListArea", shadowQualityListArea);
}

// ----- user interface ---------------------------------------------------------------------

namespace {

// Ties one check box to its window name, its key in the layout data and its setting index. Name
// and key are separate fields because they differ in two rows, the hyperspace one and the quick
// NPC one.
struct BoundCheckBox {
    const Char* name;
    const Char* layoutKey;
    int setting;
};

// The row number is also the index into checkBoxes, and both the constructor and ReadContents
// depend on that. Row 3, for example, makes checkBoxes[3] the names box bound to setting 71. Rows
// can be reordered together, but this also changes the order of the children.
constexpr BoundCheckBox kInterfaceCheckBoxes[UserInterfaceOptionsTabContentWindow::kCheckBoxCount] = {
    {u"showInfoCardsCheckBox", u"showInfoCardsCheckBox", 69},
    {u"showGavWellCheckBox", u"showGavWellCheckBox", 70},
    {u"showConnectionsCheckBox", u"showConnectionsCheckBox", 68},
    {u"showNamesCheckBox", u"showNamesCheckBox", 71},
    {u"showTeamColorsCheckBox", u"showTeamColorsCheckBox", 72},
    {u"showMainViewIconsCheckBox", u"showMainViewIconsCheckBox", 73},
    {u"showMeshPlayerOwnerIconAlwaysCheckBox", u"showMeshPlayerOwnerIconAlwaysCheckBox", 74},
    {u"showEmpireWindowAlliesCheckBox", u"showEmpireWindowAlliesCheckBox", 82},
    {u"showEmpireWindowBackdropCheckBox", u"showEmpireWindowBackdropCheckBox", 81},
    {u"showEmpireWindowFleetsCheckBox", u"showEmpireWindowFleetsCheckBox", 80},
    {u"showEmpireWindowHyperspacesCheckBox", u"showEmpireWindowHyperspacersCheckBox", 79},
    {u"alwaysShowEmpireWindowFleetsCheckBox", u"alwaysShowEmpireWindowFleetsCheckBox", 78},
    {u"autoPinPlanetsCheckBox", u"autoPinPlanetsCheckBox", 84},
    {u"autoPinCapitalShipsCheckBox", u"autoPinCapitalShipsCheckBox", 85},
    {u"autoPinFrigatesCheckBox", u"autoPinFrigatesCheckBox", 86},
    {u"showCargoShipMainViewIconsCheckBox", u"showCargoShipMainViewIconsCheckBox", 93},
    {u"showTacticalGridCheckBox", u"showTacticalGridCheckBox", 92},
    {u"alwaysAutoPlaceExtractorsCheckBox", u"alwaysAutoPlaceExtractorsCheckBox", 94},
    {u"invertCameraHorizontalRotationCheckBox", u"invertCameraHorizontalRotationCheckBox", 95},
    {u"invertCameraVerticalRotationCheckBox", u"invertCameraVerticalRotationCheckBox", 96},
    {u"isCameraZoomToCursorCheckBox", u"isCameraZoomToCursorCheckBox", 88},
    {u"isCameraFreeRotateEnabledCheckBox", u"isCameraFreeRotateEnabledCheckBox", 89},
    {u"enableAutoStrafeCheckBox", u"enableAutoStrafeCheckBox", 105},
    {u"showQuickNPCWindow", u"showQuickNPCWindowCheckBox", 106},
};

}  // namespace

// Builds one array element from its table row. It uses the constructor's parameter sharedDef_ by
// name, so it works only there and is undefined again right after. A new row needs a higher
// kCheckBoxCount and one more use in the initializer list.
#define ZV_INTERFACE_CHECK_BOX(i) \
    BoolSettingCheckBox(kInterfaceCheckBoxes[i].name, &sharedDef_->screenCheckBoxDef, kInterfaceCheckBoxes[i].setting)

UserInterfaceOptionsTabContentWindow::UserInterfaceOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef_)
    : OptionsTabContentWindow(u"UserInterfaceOptionsTabContentWindow", sharedDef_),
      resetButton(u"resetButton", this),
      checkBoxes{ZV_INTERFACE_CHECK_BOX(0),  ZV_INTERFACE_CHECK_BOX(1),  ZV_INTERFACE_CHECK_BOX(2),
                 ZV_INTERFACE_CHECK_BOX(3),  ZV_INTERFACE_CHECK_BOX(4),  ZV_INTERFACE_CHECK_BOX(5),
                 ZV_INTERFACE_CHECK_BOX(6),  ZV_INTERFACE_CHECK_BOX(7),  ZV_INTERFACE_CHECK_BOX(8),
                 ZV_INTERFACE_CHECK_BOX(9),  ZV_INTERFACE_CHECK_BOX(10), ZV_INTERFACE_CHECK_BOX(11),
                 ZV_INTERFACE_CHECK_BOX(12), ZV_INTERFACE_CHECK_BOX(13), ZV_INTERFACE_CHECK_BOX(14),
                 ZV_INTERFACE_CHECK_BOX(15), ZV_INTERFACE_CHECK_BOX(16), ZV_INTERFACE_CHECK_BOX(17),
                 ZV_INTERFACE_CHECK_BOX(18), ZV_INTERFACE_CHECK_BOX(19), ZV_INTERFACE_CHECK_BOX(20),
                 ZV_INTERFACE_CHECK_BOX(21), ZV_INTERFACE_CHECK_BOX(22), ZV_INTERFACE_CHECK_BOX(23)},
      zoomSensitivityScrollBar(u"zoomSensitivityScrollBar", &sharedDef_->screenScrollBarDef, kZoomSensitivity),
      uiScaleTextEntry(&sharedDef_->textEntryDef) {
    anchorWindow.AddChild(&resetButton);
    // This button is given no listener here, unlike the reset button, so its presses are not
    // handled by this tab's OnScreenButtonPressed.
    anchorWindow.AddChild(&toggleScreenShotModeButton);
    // The loop variable has to be a reference: the anchor window keeps the address, which must be
    // that of the array element and not of a copy that ends with each round.
    for (BoolSettingCheckBox& checkBox : checkBoxes) anchorWindow.AddChild(&checkBox);
    anchorWindow.AddChild(&zoomSensitivityScrollBar);
    anchorWindow.AddChild(&uiScaleTextEntry);
}

#undef ZV_INTERFACE_CHECK_BOX

UserInterfaceOptionsTabContentWindow::~UserInterfaceOptionsTabContentWindow() {
    RemoveAnchoredControls();
}

// Restores and saves the interface defaults; without settings the press is ignored, and the text
// entry then keeps its content too.
void UserInterfaceOptionsTabContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button != &resetButton || g_Settings == nullptr) return;
    g_Settings->SetDefaults(kInterfaceGroup);
    g_Settings->Save();
    // This tab does not register for settings reports, so the scale entry is told to read its
    // value again, and only after the defaults are in place.
    uiScaleTextEntry.RefreshFromSetting();
}

void UserInterfaceOptionsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"resetButton", resetButton);
    archive.ReadObject(u"toggleScreenShotModeButton", toggleScreenShotModeButton);
    // Uses the layout key and not the window name. At i = 10 the box named
    // showEmpireWindowHyperspacesCheckBox is read under showEmpireWindowHyperspacersCheckBox, so
    // replacing one field by the other would look up the wrong key.
    for (int i = 0; i < kCheckBoxCount; ++i) archive.ReadObject(kInterfaceCheckBoxes[i].layoutKey, checkBoxes[i]);
    archive.ReadObject(u"zoomSensitivityScrollBar", zoomSensitivityScrollBar);
    archive.ReadObject(u"uiScaleTextEntry", uiScaleTextEntry);
}

}  // namespace Zorv
