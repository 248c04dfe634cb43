/*
 * Keeps the user settings in an array of typed values driven by one constant table, whose position
 * for a setting is also its index in the array and its place in the settings file. The constructor
 * fills the array from the table, and changes then go through typed setters that store first and
 * notify the registered callbacks afterwards, on the calling thread. Restoring defaults and
 * toggling the overlays use those same setters, so listeners hear of them in the usual way. The
 * nested archive class is the exception: it reads straight into the array and sends the
 * notifications itself, and its rules for skipping an index must agree between reading and
 * writing.
 */
#include "engine/core/settings.h"

#include "engine/core/core.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"

namespace Zorv {

Settings* g_Settings = nullptr;

namespace {

// The lobby server that the online lobby client connects to by default; a deployment value.
constexpr const Char* kDefaultLobbyServerHost = u"localhost";

// This platform has no system setting for swapped mouse buttons.
bool AreMouseButtonsSwappedBySystem() { return false; }

// One row of the defaults table. Only the value field that matches type has a meaning; SetDefault
// picks it by type, and the helpers below fill the others with zero or null.
struct SettingInfo {
    const Char* key;
    DataType::Enum type;
    int intValue;  // INT and BOOL
    float floatValue;
    const Char* stringValue;
};

constexpr SettingInfo S(const Char* key, const Char* value) { return {key, DataType::STRING, 0, 0.0f, value}; }
constexpr SettingInfo I(const Char* key, int value) { return {key, DataType::INT, value, 0.0f, nullptr}; }
constexpr SettingInfo F(const Char* key, float value) { return {key, DataType::FLOAT, 0, value, nullptr}; }
// A bool is kept in intValue as 1 or 0, and SetDefault turns it back with a comparison against 0.
constexpr SettingInfo B(const Char* key, bool value) { return {key, DataType::BOOL, value ? 1 : 0, 0.0f, nullptr}; }

// Index 36's default is the lobby host above and index 90's the system's swapped-buttons state.
constexpr SettingInfo kSettings[Settings::MAX_SIZE] = {
    S(u"SignatureChecksum", u""),
    S(u"PlayerName", u"NewPlayer"),
    I(u"PlayerThemeIndex", -1),
    I(u"PlayerPictureIndex", -1),
    I(u"PlayerColorIndex", -1),
    S(u"LastGameAddressConnectedTo", u""),
    I(u"LastGameHostPortConnectedTo", 6112),
    I(u"GameHostPort", 6112),
    I(u"GameBroadcastPort", 6000),
    B(u"EnableUPnPPortForwarding", true),
    I(u"VideoAdapterOrdinal", 0),  // 10
    B(u"VideoIsWindowed", true),
    I(u"VideoRefreshRate", 60),
    I(u"VideoFullScreenWidth", 1024),
    I(u"VideoFullScreenHeight", 768),
    I(u"VideoWindowedWidth", 1024),
    I(u"VideoWindowedHeight", 768),
    I(u"VideoMultiSampleType", 2),
    B(u"TextureCompressionEnabled", true),
    I(u"TextureQualityForShipColor", 3),
    I(u"TextureQualityForShipData", 3),  // 20
    I(u"TextureQualityForShipBump", 3),
    I(u"TextureQualityForModuleColor", 3),
    I(u"TextureQualityForModuleData", 3),
    I(u"TextureQualityForModuleBump", 3),
    I(u"TextureQualityForPlanetColor", 3),
    F(u"Gamma", 0.5f),
    F(u"SoundMusicVolume", 0.3f),
    F(u"SoundEffectVolume", 0.7f),
    F(u"SoundDialogueVolume", 0.5f),
    F(u"SoundUIVolume", 0.3f),  // 30
    F(u"VoiceChatVolume", 1.0f),
    B(u"SoundUseHardware", false),
    B(u"SoundStopWhenWindowLosesFocus", true),
    B(u"ChangeMusicVolumeInBattle", true),
    I(u"SoundStreamBufferSize", 2000),
    S(u"QelServerAddress", kDefaultLobbyServerHost),
    I(u"QelServerPort", 8000),
    B(u"QelShowChannelPlayerChanges", true),
    B(u"QelShowFriendChanges", true),
    B(u"QelHostGameOnProxyServer", true),  // 40
    I(u"CalculateCheckSumTickFrequency", 50),
    I(u"CalculateCheckSumDetail", 2),
    I(u"SaveCheckSumSnapShotsInGameTickFrequency", 0),
    B(u"SaveCheckSumSnapShotsOnSave", false),
    B(u"IsCheckSumLoggingOn", false),
    B(u"IsAutoRecordOn", false),
    B(u"IsAutoSaveOn", true),
    B(u"IsCloudSaveOn", false),
    I(u"AutoSaveTickFrequency", 150),
    B(u"KV_CREATE_GALAXY_FOR_FRONTEND", true),  // 50
    I(u"KV_MAX_NUM_DIFFERENT_PLANET_MESHES", 5),
    I(u"KV_NUM_WEAPON_FIRE_TARGET_VERTEX_PICK_ATTEMPTS", 3),
    B(u"KV_EXHAUSTTRAILUPDATEINREALTIME", true),
    I(u"KV_HIGHESTSCENARIOCOMPLETED", -1),
    S(u"ModName", u""),
    S(u"PrimaryPath", u".\\"),
    S(u"SecondaryPath", u"..\\..\\DataSource\\"),
    B(u"ShowIntroMovies", true),
    B(u"ShowOpeningCinematic", true),
    B(u"NVPerfHUDEnabled", false),  // 60
    B(u"MeshMock", false),
    B(u"ShowAsteroids", true),
    B(u"ShowElevators", true),
    B(u"ShowDustClouds", true),
    B(u"ShowPlanetRings", true),
    B(u"ShowDebris", true),
    F(u"ExhaustTrailDetail", 1.0f),
    B(u"ShowConnections", true),
    B(u"ShowInfoCards", true),
    B(u"ShowGravWell", true),  // 70
    B(u"ShowNames", false),
    B(u"ShowTeamColors", false),
    B(u"ShowMainViewIcons", true),
    B(u"ShowMeshPlayerOwnerIconAlways", true),
    B(u"ShowMeshTeamColor", true),
    B(u"IsEmpireWindowStacked", false),
    I(u"MaxEmpireWindowStackSize", 10),
    B(u"AlwaysShowEmpireWindowFleets", true),
    B(u"ShowEmpireWindowHyperspacers", false),
    B(u"ShowEmpireWindowFleets", true),  // 80
    B(u"ShowEmpireWindowBackdrop", false),
    B(u"ShowEmpireWindowAllies", false),
    B(u"ShowEmpireWindowEnemies", true),
    B(u"AutoPinPlanets", true),
    B(u"AutoPinCapitalShips", true),
    B(u"AutoPinFrigates", false),
    B(u"IsAutoPlaceModuleActive", false),
    B(u"IsCameraZoomToCursor", true),
    B(u"IsCameraFreeRotateEnabled", false),
    B(u"AreMouseButtonsSwapped", false),  // 90
    B(u"ShowUserInputOnInfoCards", true),
    B(u"ShowTacticalGrid", false),
    B(u"ShowCargoShipMainViewIcons", true),
    B(u"AlwaysAutoPlaceExtractors", true),
    B(u"InvertCameraHorizontalRotation", false),
    B(u"InvertCameraVerticalRotation", false),
    B(u"ShakeCamera", true),
    S(u"LastUsedPlayerDefName", u"PlayerTech"),
    B(u"SaveStats", true),
    B(u"SavePlayerStats", false),  // 100
    B(u"SavePlayerEconomyDetails", false),
    B(u"IsGameServerMigrationEnabled", true),
    B(u"UseColoredSkybox", true),
    B(u"UseDeepSpaceSkybox", true),
    B(u"EnableAutoStrafe", true),
    B(u"ShowQuickNPCWindow", true),
    I(u"AutoStrafeAreaSize", 2),
    B(u"AutoStartGame", false),
    I(u"MultiPlayerMaxPauseCount", 10),
    I(u"LaggingPlayersToleranceForDropping", 500),  // 110
    B(u"IsTextureBackgroundLoadingOn", true),
    B(u"IsWatchedFilesOn", true),
    B(u"IsPostProcessSceneEnabled", false),
    B(u"IsShipBrighteningEnabled", true),
    I(u"MaxParticleCount", 7200),
    I(u"MaxParticleSimulationsCount", 2400),
    I(u"MaxAsteroidCount", 10000),
    I(u"MaxDustCloudParticleCount", 5000),
    I(u"LastSinglePlayerSetupTab", 0),
    S(u"LastSelectedScenarioName", u""),  // 120
    I(u"LastSelectedBuildSpeed", 1),
    I(u"LastSelectedCultureSpeed", 1),
    I(u"LastSelectedIncomeSpeed", 1),
    I(u"LastSelectedFleetSupply", 1),
    I(u"LastSelectedResearchSpeed", 1),
    I(u"LastSelectedShipPhysicsSpeed", 1),
    B(u"LastSelectedAreTeamsLocked", false),
    B(u"LastSelectedArePiratesActive", true),
    B(u"LastSelectedAreDriftmarchActive", true),
    B(u"LastSelectedUseQuickStart", true),  // 130
    B(u"LastSelectedDiplomaticVictoryEnabled", false),
    B(u"LastSelectedFlagshipVictoryEnabled", false),
    B(u"LastSelectedHomeworldVictoryEnabled", false),
    B(u"LastSelectedResearchVictoryEnabled", false),
    B(u"LastSelectedOccupationVictoryEnabled", false),
    B(u"LastSelectedAlliedVictoryEnabled", false),
    I(u"LastSelectedVictorySpeed", 1),
    B(u"LogOutput", true),
    B(u"ShowErrors", true),
    F(u"ZoomSensitivity", 0.4f),  // 140
    I(u"SavedGameFileFormat", 0),
    I(u"RecordedGameFileFormat", 0),
    I(u"TiledScreenShotSize", 5),
    B(u"LastSelectedIsBlackMarketEnabled", true),
    B(u"UseSystemCursor", false),
    I(u"FilteringType", 0),
    I(u"ShadowQuality", 3),
    I(u"PlayCount", 0),
    B(u"IsPlayerNameSet", false),
    B(u"LastSelectedAreRandomEventsEnabled", true),  // 150
    F(u"UIScale", 1.0f),
    B(u"LastSelectedAreDriftmarchMilitiaActive", true),
    B(u"LastSelectedAreLesserholdsActive", true),
    B(u"LastSelectedAreSuperWeaponsActive", true),
    B(u"LastSelectedIsAISurrenderActive", true),
};

// These three numbers are positions in kSettings and have to move with their rows. For example, 37
// is the row "QelServerPort", directly after the host at 36.
constexpr int kMouseButtonsSwappedIndex = 90;
constexpr int kLastSelectedAreDriftmarchActive = 129;
constexpr int kQelServerPort = 37;

// The order in which each group restores its defaults.
constexpr int kGroup0[] = {0,   1,   2,   3,   4,   5,   6,   7,   8,   36,  37,  38,  39,  40,  9,   143, 42,
                           41,  43,  44,  45,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,
                           76,  87,  77,  88,  89,  90,  98,  99,  100, 101, 102, 108, 109, 110, 111, 112, 113,
                           114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 152,
                           153, 154, 155, 130, 150, 131, 132, 133, 134, 135, 136, 137, 144, 138, 139, 141, 142,
                           148, 149};
// Together the five group lists hold each index from 0 to 155 exactly once (87 + 12 + 9 + 18 + 30
// = 156), which is why SetDefaults(0) leaves no value unset. A new setting needs a place in
// exactly one of them, or the constructor will not give it a value.
constexpr int kGroup1[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 26, 145, 146};
constexpr int kGroup2[] = {27, 28, 29, 30, 31, 32, 33, 34, 35};
constexpr int kGroup3[] = {62, 63, 64, 65, 66, 67, 103, 104, 97, 75, 147, 19, 20, 21, 22, 23, 24, 25};
constexpr int kGroup4[] = {68, 69, 91, 70, 71, 72, 73, 74, 92, 78, 80, 79, 81, 82, 83,
                           84, 85, 86, 93, 94, 95, 96, 46, 47, 48, 105, 106, 107, 140, 151};

// The interface overlays that ToggleInterfaceOverlays hides, and the order of restoring them.
constexpr int kOverlays[8] = {92, 69, 68, 70, 93, 73, 74, 71};
// The entries are positions in kOverlays, not setting indices: the 5 stands for setting 73.
// Position 4 (setting 93) comes last, so its listeners are notified after the other seven overlays
// are back.
constexpr int kOverlayRestoreOrder[8] = {0, 1, 2, 3, 5, 6, 7, 4};  // 92, 69, 68, 70, 73, 74, 71, 93

constexpr const Char* kFileName = u"mutinance.user.dev.setting";
constexpr const Char* kSecondInstanceFileName = u"mutinance2.user.dev.setting";

// Release 184 becomes 1184, the lowest file version that the legacy path accepts.
constexpr int ConvertToReleaseSpecificVersionNumber(int release) { return 1000 + release; }

bool IsValidIndex(int i) { return i >= 0 && i < Settings::MAX_SIZE; }

// Type checks of the setters: a value of another type is reported and then replaced.
void CheckSetterType(const Settings::Value& value, DataType::Enum type, const Char* assertion) {
    // An unset value passes without a report, because it takes its type from the first store.
    if (value.GetDataType() != DataType::UNSET && value.GetDataType() != type) {
        ZV_ASSERT_MSG(false, assertion);
    }
}

}  // namespace

// Goes through the setters, which work before the setup flag is set; GetInt and GetFloat would
// report at this point. The flag stays false until SetIsSetup is called.
Settings::Settings() { SetDefaults(0); }

const Settings::Value& Settings::At(int i) const { return values[i]; }
Settings::Value& Settings::At(int i) { return values[i]; }

bool Settings::GetBool(int i) const { return At(i).GetBool(); }

int Settings::GetInt(int i) const {
    // Only the int and float getters check for setup. Bools and strings can be read earlier, and
    // ToggleInterfaceOverlays relies on GetBool alone.
    ZV_ASSERT_MSG(isSetup, u"isSetup");
    return At(i).GetInt();
}

float Settings::GetFloat(int i) const {
    ZV_ASSERT_MSG(isSetup, u"isSetup");
    return At(i).GetFloat();
}

const Char* Settings::GetString(int i) const { return At(i).GetString(); }

// The 256 has to equal the size parameter of Value. Text edited through this buffer bypasses
// SetString, so listeners hear of it only if the caller then calls NotifyCallbacks.
StringLibrary::Buffer Settings::GetStringBuffer(int i) { return {At(i).GetStringBuffer(), 256}; }

DataType::Enum Settings::GetDataType(int i) const { return At(i).GetDataType(); }

void Settings::SetBool(int i, bool value) {
    Value& v = At(i);
    // An unset value has nothing to compare with, so the first store always goes through, even for
    // false. After that an equal value returns early without a notification, which also ends the
    // recursion when a callback sets the same value again.
    if (v.GetDataType() != DataType::UNSET) {
        CheckSetterType(v, DataType::BOOL, u"m_DataType == DataType::BOOL");
        if (v.GetBoolBits() == value) return;
    }
    v.SetBool(value);
    // Notifies after the store, so a callback that reads the setting sees the new value.
    if (IsValidIndex(i)) NotifyCallbacks(i);
}

void Settings::SetInt(int i, int value) {
    Value& v = At(i);
    if (v.GetDataType() != DataType::UNSET) {
        CheckSetterType(v, DataType::INT, u"m_DataType == DataType::INT");
        if (v.GetIntBits() == value) return;
    }
    v.SetInt(value);
    if (IsValidIndex(i)) NotifyCallbacks(i);
}

void Settings::SetFloat(int i, float value) {
    Value& v = At(i);
    if (v.GetDataType() != DataType::UNSET) {
        CheckSetterType(v, DataType::FLOAT, u"m_DataType == DataType::FLOAT");
        if (v.GetFloatBits() == value) return;
    }
    v.SetFloat(value);
    if (IsValidIndex(i)) NotifyCallbacks(i);
}

// There is no comparison with the old text, so a callback that answers a change of a string by
// setting that same string unconditionally would recurse without end.
void Settings::SetString(int i, const Char* text) {
    At(i).SetString(text);
    if (IsValidIndex(i)) NotifyCallbacks(i);
}

// Because the typed setters skip equal values, restoring defaults that are already in place is
// silent except for strings. On untouched settings SetDefaults(0) notifies only for the nine
// string settings, and groups 1 to 4, which contain no strings, notify for nothing.
void Settings::SetDefault(int i) {
    const SettingInfo& info = kSettings[i];
    switch (info.type) {
        case DataType::STRING:
            SetString(i, info.stringValue);
            break;
        case DataType::INT:
            SetInt(i, info.intValue);
            break;
        case DataType::FLOAT:
            SetFloat(i, info.floatValue);
            break;
        case DataType::BOOL:
            // The bool stored in the table for index 90 is not used; its default comes from the
            // function instead.
            SetBool(i, i == kMouseButtonsSwappedIndex ? AreMouseButtonsSwappedBySystem() : info.intValue != 0);
            break;
        default:
            break;
    }
}

// The indices in kGroup0 are restored only by group 0, as no other number selects them alone. A
// number outside 0 to 4 changes nothing.
void Settings::SetDefaults(int group) {
    if (group == 0) {
        for (int i : kGroup0) SetDefault(i);
    }
    if (group == 0 || group == 1) {
        for (int i : kGroup1) SetDefault(i);
    }
    if (group == 0 || group == 2) {
        for (int i : kGroup2) SetDefault(i);
    }
    if (group == 0 || group == 3) {
        for (int i : kGroup3) SetDefault(i);
    }
    if (group == 0 || group == 4) {
        // Group 4 contains the eight overlays, so restoring it also ends the hidden state. Without
        // this the next toggle would write the old saved values over the defaults instead of
        // hiding the overlays.
        overlaysHidden = false;
        for (int i : kGroup4) SetDefault(i);
    }
}

// A new listener is brought up to date at once with one call for each of the 156 indices, so it
// must be ready to handle OnSettingChanged before it registers. If it reads ints or floats there,
// the setup flag should already be set.
void Settings::AddCallback(SettingsCallback* callback) {
    const bool isNew = callbacks.Find(callback) == callbacks.End();
    ZV_ASSERT_MSG(isNew, u"callbacks.Find(callback) == callbacks.End()");
    // A second registration would notify twice and outlive one RemoveCallback.
    if (!isNew || callback == nullptr) return;
    callbacks.Add(callback);
    for (int i = 0; i < MAX_SIZE; ++i) callback->OnSettingChanged(i);
}

// The list holds plain pointers and does not own them, so a listener has to be removed before it
// is destroyed.
void Settings::RemoveCallback(SettingsCallback* callback) { callbacks.Remove(callback); }

// A callback may set another setting; that starts a nested round, which finishes before this one
// goes on.
void Settings::NotifyCallbacks(int i) {
    // By position, re-reading the count, so a callback may unregister while it is notified.
    for (int k = 0; k < callbacks.Size(); ++k) callbacks[k]->OnSettingChanged(i);
}

void Settings::ToggleInterfaceOverlays() {
    if (!overlaysHidden) {
        // The flag changes before the setters run, so a callback that asks AreOverlaysHidden gets
        // the new state.
        overlaysHidden = true;
        // The eight values are saved before the first is cleared, so callbacks run by the clearing
        // cannot affect what is saved. With the defaults, 92 and 71 are already false and stay
        // silent, and the other six notify.
        for (int k = 0; k < 8; ++k) savedOverlays[k] = GetBool(kOverlays[k]);
        for (int index : kOverlays) SetBool(index, false);
    } else {
        overlaysHidden = false;
        // Writes back the saved values, so a change made to one of these overlays while they were
        // hidden is lost.
        for (int k : kOverlayRestoreOrder) SetBool(kOverlays[k], savedOverlays[k]);
    }
}

const Char* Settings::GetKeyName(int i) {
    if (!IsValidIndex(i)) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kSettings[i].key;
}

const Char* Settings::GetFileName(StringLibrary::Buffer destination) const {
    // Without a core object the program counts as the first instance. A second instance gets its
    // own file name, so the two do not write over each other's settings.
    const bool second = g_Core != nullptr && g_Core->IsSecondInstance();
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Setting);
    FileSystem::MakePath(destination, u"", folder.CStr(), second ? kSecondInstanceFileName : kFileName, u"");
    return destination.m_Buffer;
}

void Settings::Save() {
    FixedString<260> fileName;
    GetFileName(fileName.GetBuffer());
    // The archive works on this object through a plain pointer and lives only for this call. The
    // false turns off the legacy rules.
    CustomVersionedFileArchive archive(fileName.CStr(), kCurrentVersion, this, false);
    archive.Save();
    ZV_LOG(u"Settings Saved: %s\n", fileName.CStr());
}

Settings::CustomVersionedFileArchive::CustomVersionedFileArchive(const Char* fileName, int versionNumber,
                                                                 Settings* settings_,
                                                                 bool attemptToReadLegacySettings_)
    : VersionedFileArchive(fileName, versionNumber),
      settings(settings_),
      attemptToReadLegacySettings(attemptToReadLegacySettings_) {}

// Without the legacy rules every version but 11193 counts as old, newer ones included. With them,
// versions below 1184 and those from 1241 to 1244 do: 1240 and 1245 are not old, 1243 is.
bool Settings::CustomVersionedFileArchive::IsOldVersion(int version) {
    if (!attemptToReadLegacySettings) return version != kCurrentVersion;
    return version < ConvertToReleaseSpecificVersionNumber(184) || (version >= 1241 && version <= 1244);
}

// A skipped index keeps its present value and sends no notification. Under the legacy rules a file
// of version 1243 skips 152 to 155 but still reads 129, and one of version 1245 skips nothing.
// From 11193 on only 129 is skipped, which matches what WriteContents leaves out.
bool Settings::CustomVersionedFileArchive::IsSkipped(int index, int version) const {
    if (attemptToReadLegacySettings) {
        if (version >= 1184 && version <= 1244) return index >= 152 && index <= 155;
        if (version >= 1245 && version <= 11192) return false;
    }
    return version >= kCurrentVersion && index == kLastSelectedAreDriftmarchActive;
}

void Settings::CustomVersionedFileArchive::ReadContents(Archive& archive, int versionNumberFromFile) {
    if (settings == nullptr) return;
    // A legacy file below version 1184 is reported and left unread, so the settings stay as they
    // were.
    if (attemptToReadLegacySettings && versionNumberFromFile < ConvertToReleaseSpecificVersionNumber(184)) {
        ZV_ASSERT_MSG(false,
                      u"!attemptToReadLegacySettings || (attemptToReadLegacySettings && versionNumberFromFile >= "
                      u"ConvertToReleaseSpecificVersionNumber(184))");
        return;
    }
    for (int i = 0; i < MAX_SIZE; ++i) {
        if (IsSkipped(i, versionNumberFromFile)) continue;
        // Reads directly into the stored value, past the setters and their comparison. That is why
        // the notification below is explicit and is sent even when the value has not changed.
        archive.ReadSingleLine(kSettings[i].key, settings->values[i]);
        // A port read from a version 1241 file is replaced by 8000, which must come after the read
        // or the file's value would win. If the file held another port, listeners are notified
        // twice, by SetInt and by the call below; if it held 8000, once.
        if (attemptToReadLegacySettings && versionNumberFromFile == 1241 && i == kQelServerPort) {
            settings->SetInt(kQelServerPort, 8000);
        }
        settings->NotifyCallbacks(i);
    }
}

void Settings::CustomVersionedFileArchive::WriteContents(Archive& archive) {
    if (settings == nullptr) return;
    for (int i = 0; i < MAX_SIZE; ++i) {
        // Must agree with IsSkipped for the current version. The file gets 155 of the 156
        // settings, and changing which ones are written means changing the reading rule and the
        // version number as well.
        if (i == kLastSelectedAreDriftmarchActive) continue;
        archive.WriteSingleLine(kSettings[i].key, settings->values[i]);
    }
}

}  // namespace Zorv
