// The 156 user settings: each a Variant addressed by a fixed index and named by a fixed key
// (the key serves only the settings file). Typed setters notify every registered callback of
// the changed index. The user settings file is a versioned text archive with one line per
// key; this program writes it through Save but never loads it at start-up, so every setting
// keeps its default unless changed while the program runs.
#pragma once

#include "engine/archive/versioned_file_archive.h"
#include "engine/core/variant.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"

namespace Zorv {

class SettingsCallback {
public:
    virtual void OnSettingChanged(int index) = 0;

protected:
    ~SettingsCallback() = default;
};

class Settings {
public:
    static constexpr int MAX_SIZE = 156;
    static constexpr int kCurrentVersion = 11193;
    using Value = Variant<256>;

    // The user settings file: every key but "LastSelectedAreDriftmarchActive" (index 129) in
    // index order after the "Version" line.
    class CustomVersionedFileArchive : public VersionedFileArchive {
    public:
        CustomVersionedFileArchive(const Char* fileName, int versionNumber, Settings* settings,
                                   bool attemptToReadLegacySettings);
        bool IsOldVersion(int versionNumberFromFile) override;
        void ReadContents(Archive& archive, int versionNumberFromFile) override;
        void WriteContents(Archive& archive) override;

    private:
        bool IsSkipped(int index, int versionNumberFromFile) const;

        Settings* settings;
        bool attemptToReadLegacySettings;
    };

    // 156 unset values, no callbacks, then the defaults of every group (notifying nobody).
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool GetBool(int i) const;
    int GetInt(int i) const;
    float GetFloat(int i) const;
    const Char* GetString(int i) const;
    // The string setting's own storage, for callers that edit it in place (then notify).
    StringLibrary::Buffer GetStringBuffer(int i);
    DataType::Enum GetDataType(int i) const;

    // Store and notify, unless the stored value already equals the new one.
    void SetBool(int i, bool value);
    void SetInt(int i, int value);
    void SetFloat(int i, float value);
    // Stores the text (bounded to 256 characters) and notifies, always.
    void SetString(int i, const Char* text);
    void ToggleBool(int i) { SetBool(i, !GetBool(i)); }

    // Group 0 restores every group; 1 video, 2 sound, 3 effects and detail, 4 interface.
    void SetDefaults(int group);

    void AddCallback(SettingsCallback* callback);
    void RemoveCallback(SettingsCallback* callback);
    void NotifyCallbacks(int i);

    // Hides the eight interface overlays, or brings back the values they had.
    void ToggleInterfaceOverlays();

    // The key of an index; null (after a report) outside the table.
    static const Char* GetKeyName(int i);

    // The user settings file in the "Setting" user folder; returns the destination's text.
    const Char* GetFileName(StringLibrary::Buffer destination) const;
    void Save();

    bool IsSetup() const { return isSetup; }
    // Set by the step that loads the user settings file (and by tests that stand in for it).
    void SetIsSetup(bool setup) { isSetup = setup; }
    bool AreOverlaysHidden() const { return overlaysHidden; }
    int GetCallbackCount() const { return callbacks.Size(); }

private:
    const Value& At(int i) const;
    Value& At(int i);
    void SetDefault(int i);

    bool isSetup = false;
    FixedArray<Value, MAX_SIZE> values;
    DynamicVector<SettingsCallback*> callbacks;
    bool overlaysHidden = false;
    bool savedOverlays[8] = {};
};

// Built third by the program's start-up (src/remaker/startup.cpp).
extern Settings* g_Settings;

}  // namespace Zorv
