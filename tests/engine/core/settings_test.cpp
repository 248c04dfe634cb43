/*
 * Checks a table of 156 settings addressed by index: defaults, typed reads and writes, change
 * notices, and the text file they are saved in. The plain tests work on an object in memory,
 * several of them comparing the exact sequence of indices a recording callback receives. The file
 * tests point REMAKER_DOCUMENTS_DIR at a temporary folder, so that saving and loading meet in one
 * known file whose lines a test can read or write directly. Index and version numbers are literals
 * here, so moving a setting or raising the version changes the expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

// Keeps the indices in the order the notices arrive, repeats included, so a test can compare both
// which settings were announced and in what sequence. Registration itself sends one notice per
// index, so tests that measure a later step clear the list after AddCallback.
class RecordingCallback : public SettingsCallback {
public:
    void OnSettingChanged(int index) override { indices.push_back(index); }
    std::vector<int> indices;
};

// The user folders of these tests lie in a temporary documents folder.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        const char* value = std::getenv("REMAKER_DOCUMENTS_DIR");
        // Copied into a string before setenv runs, because setenv may invalidate the pointer that
        // getenv returned.
        if (value != nullptr) saved = value;
        ::setenv("REMAKER_DOCUMENTS_DIR", folder.Path().c_str(), 1);
    }
    // The variable belongs to the whole process, so leaving it changed would send later tests to
    // this test's folder. One that was unset before is removed again, not left as an empty string.
    void TearDown() override {
        if (saved) ::setenv("REMAKER_DOCUMENTS_DIR", saved->c_str(), 1);
        else ::unsetenv("REMAKER_DOCUMENTS_DIR");
    }
    // Lines and WriteSettingsFile spell the same path out again relative to the folder, so a
    // change of name or subfolder has to be made in all three.
    std::filesystem::path SettingsPath() const {
        return folder.Path() / "My Games" / "Zorvanth" / "Vyre Mutinance" / "Setting" / "mutinance.user.dev.setting";
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(folder.ReadBytes("My Games/Zorvanth/Vyre Mutinance/Setting/mutinance.user.dev.setting"));
        // getline drops the line ends, and a final newline adds no empty entry, so the size is the
        // number of real lines.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void WriteSettingsFile(const std::string& text) const {
        folder.WriteBytes("My Games/Zorvanth/Vyre Mutinance/Setting/mutinance.user.dev.setting", text);
    }
    std::u16string WidePath() const { return StringConvert::FromUtf8(SettingsPath().string()); }

    // Built with the fixture, so its path is ready for SetUp, and destroyed only after TearDown
    // has restored the variable.
    TempFolder folder;
    // Empty means the variable was not set at all, which differs from set to an empty string.
    std::optional<std::string> saved;
};

// The order of the checks matters: strings, bools and data types are read first and must leave the
// recorder empty, then the four number reads add one isSetup report each.
TEST(Settings, DefaultsKeysAndTypes) {
    Settings settings;
    ReportRecorder reports;
    EXPECT_EQ(std::u16string(settings.GetString(1)), u"NewPlayer");
    EXPECT_EQ(std::u16string(settings.GetString(56)), u".\\");
    EXPECT_EQ(std::u16string(settings.GetString(57)), u"..\\..\\DataSource\\");
    EXPECT_EQ(std::u16string(settings.GetString(98)), u"PlayerTech");
    EXPECT_TRUE(settings.GetBool(9));
    EXPECT_FALSE(settings.GetBool(90));
    EXPECT_TRUE(settings.GetBool(155));
    EXPECT_EQ(settings.GetDataType(2), DataType::INT);
    EXPECT_EQ(settings.GetDataType(151), DataType::FLOAT);
    EXPECT_EQ(settings.GetDataType(36), DataType::STRING);
    EXPECT_TRUE(reports.IsEmpty());
    // Numbers before the settings are set up still give their defaults, after the report.
    EXPECT_EQ(settings.GetInt(115), 7200);
    EXPECT_EQ(settings.GetInt(2), -1);
    EXPECT_EQ(settings.GetFloat(26), 0.5f);
    EXPECT_EQ(settings.GetFloat(140), 0.4f);
    EXPECT_EQ(reports.CountAsserts(u"isSetup"), 4);
    for (int i = 0; i < Settings::MAX_SIZE; ++i) EXPECT_NE(settings.GetDataType(i), DataType::UNSET) << i;

    EXPECT_EQ(std::u16string(Settings::GetKeyName(0)), u"SignatureChecksum");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(129)), u"LastSelectedAreDriftmarchActive");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(155)), u"LastSelectedIsAISurrenderActive");
    // Drops the four earlier reports, so the two counted below come from the two indices just
    // outside 0 to 155.
    reports.Clear();
    EXPECT_EQ(Settings::GetKeyName(156), nullptr);
    EXPECT_EQ(Settings::GetKeyName(-1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

// The first three calls store the values already held and stay silent. SetString announces index 1
// although its text is also unchanged, while 37 and 9 are announced because 8000 becomes 8001 and
// true becomes false.
TEST(Settings, SettersNotifyOnlyChangesStringsAlways) {
    Settings settings;
    RecordingCallback callback;
    settings.AddCallback(&callback);
    ASSERT_EQ(callback.indices.size(), 156U);
    for (int i = 0; i < 156; ++i) ASSERT_EQ(callback.indices[i], i);
    callback.indices.clear();

    settings.SetInt(37, 8000);
    settings.SetBool(9, true);
    settings.SetFloat(26, 0.5f);
    EXPECT_TRUE(callback.indices.empty());
    settings.SetString(1, u"NewPlayer");
    settings.SetInt(37, 8001);
    settings.ToggleBool(9);
    EXPECT_EQ(callback.indices, (std::vector<int>{1, 37, 9}));

    callback.indices.clear();
    settings.SetDefaults(0);  // the strings always, the rest where they changed
    // Nine strings plus the two changed values, 37 and 9. The list follows the order in which the
    // defaults are applied, not the index order, which is why 37 stands before 9.
    EXPECT_EQ(callback.indices, (std::vector<int>{0, 1, 5, 36, 37, 9, 55, 56, 57, 98, 120}));

    settings.RemoveCallback(&callback);
    callback.indices.clear();
    settings.SetInt(37, 1);
    EXPECT_TRUE(callback.indices.empty());
    settings.RemoveCallback(&callback);  // not registered: ignored
}

// Since an unchanged number or bool sends no notice, each one is first moved off its default; the
// restore then has to announce it.
TEST(Settings, EveryIndexHasADefaultInExactlyOneGroup) {
    Settings settings;
    RecordingCallback callback;
    settings.AddCallback(&callback);
    // Make every non-string value differ from its default, then restore all.
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        switch (settings.GetDataType(i)) {
            case DataType::BOOL: settings.ToggleBool(i); break;
            case DataType::INT: settings.SetInt(i, 123456); break;
            case DataType::FLOAT: settings.SetFloat(i, 123.5f); break;
            // Strings need no change, as restoring them sends a notice in any case.
            default: break;
        }
    }
    callback.indices.clear();
    settings.SetDefaults(0);
    // Sorted but not stripped of repeats: an index without a default leaves the list short and a
    // string restored twice makes it too long, so both fail against 0 to 155.
    std::vector<int> sorted = callback.indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(156);
    for (int i = 0; i < 156; ++i) all[i] = i;
    EXPECT_EQ(sorted, all);
}

// One value in each of two groups is changed, then the groups are restored in turn. After group 2
// the bool at 62 must still be false, and only group 3 brings it back.
TEST(Settings, GroupDefaultsTouchOnlyTheirGroup) {
    Settings settings;
    settings.SetFloat(27, 0.9f);  // sound
    settings.SetBool(62, false);  // effects
    RecordingCallback callback;
    settings.AddCallback(&callback);
    callback.indices.clear();
    settings.SetDefaults(2);
    // A single entry also shows that group 2 holds no string, because a string would have been
    // announced even when unchanged.
    EXPECT_EQ(callback.indices, (std::vector<int>{27}));
    EXPECT_FALSE(settings.GetBool(62));
    settings.SetDefaults(3);
    EXPECT_TRUE(settings.GetBool(62));
    settings.RemoveCallback(&callback);

    settings.ToggleInterfaceOverlays();
    EXPECT_TRUE(settings.AreOverlaysHidden());
    // Restoring group 4 also ends the hidden state, without a second toggle.
    settings.SetDefaults(4);
    EXPECT_FALSE(settings.AreOverlaysHidden());
}

TEST(Settings, ToggleInterfaceOverlaysHidesAndRestores) {
    Settings settings;
    // Listed in the order in which hiding announces them. All eight have to be on beforehand,
    // since a bool that is already false would send no notice.
    const int overlays[] = {92, 69, 68, 70, 93, 73, 74, 71};
    settings.SetBool(92, true);
    settings.SetBool(71, true);
    std::vector<bool> before;
    for (int i : overlays) before.push_back(settings.GetBool(i));
    RecordingCallback callback;
    settings.AddCallback(&callback);
    callback.indices.clear();
    settings.ToggleInterfaceOverlays();
    for (int i : overlays) EXPECT_FALSE(settings.GetBool(i)) << i;
    EXPECT_EQ(callback.indices, (std::vector<int>{92, 69, 68, 70, 93, 73, 74, 71}));
    settings.SetBool(69, true);  // a change in between is overwritten by the restore
    callback.indices.clear();
    settings.ToggleInterfaceOverlays();
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(settings.GetBool(overlays[k]), before[k]) << overlays[k];
    // Index 69 is missing because it was set to true by hand and already holds its remembered
    // value. Index 93 comes last here, though it is fifth when hiding.
    EXPECT_EQ(callback.indices, (std::vector<int>{92, 68, 70, 73, 74, 71, 93}));
    settings.RemoveCallback(&callback);
}

// Each call breaks one bound, 156 the upper and -1 the lower, so each condition is reported once.
// No notice goes out for either.
TEST(Settings, IndexOutsideTheTableIsBounded) {
    Settings settings;
    RecordingCallback callback;
    settings.AddCallback(&callback);
    callback.indices.clear();
    ReportRecorder reports;
    settings.SetInt(156, 4);
    settings.SetString(-1, u"x");
    EXPECT_TRUE(callback.indices.empty());
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    settings.RemoveCallback(&callback);
}

TEST(Settings, SecondRegistrationIsReportedAndIgnored) {
    Settings settings;
    RecordingCallback callback;
    settings.AddCallback(&callback);
    // Started after the first registration, so the single report belongs to the second. One
    // removal then brings the count to zero, which shows the callback was held once.
    ReportRecorder reports;
    settings.AddCallback(&callback);
    EXPECT_EQ(reports.CountAsserts(u"callbacks.Find(callback) == callbacks.End()"), 1);
    EXPECT_EQ(settings.GetCallbackCount(), 1);
    settings.RemoveCallback(&callback);
    EXPECT_EQ(settings.GetCallbackCount(), 0);
}

TEST_F(SettingsFile, SaveWritesEveryKeyButOne) {
    Settings settings;
    settings.SetString(1, u"Zed");
    ReportRecorder reports;
    settings.Save();
    ASSERT_TRUE(std::filesystem::exists(SettingsPath()));
    FixedString<260> name;
    settings.GetFileName(name.GetBuffer());
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Settings Saved: " + std::u16string(name.CStr()) + u"\n"});
    const std::vector<std::string> lines = Lines();
    // Key 129 is the one left out: 156 settings less one, plus three leading lines, give 158. Key
    // 0 therefore lands on lines[3] and key 155 on the last line.
    ASSERT_EQ(lines.size(), 158U);  // header, archive version, "Version" and 155 keys
    EXPECT_EQ(lines[2], "Version 11193");
    EXPECT_EQ(lines[3], "SignatureChecksum \"\"");
    EXPECT_EQ(lines[4], "PlayerName \"Zed\"");
    for (const std::string& line : lines) EXPECT_EQ(line.find("LastSelectedAreDriftmarchActive"), std::string::npos);
    EXPECT_EQ(lines.back(), "LastSelectedIsAISurrenderActive TRUE");
}

TEST_F(SettingsFile, SavedValuesLoadBackAndNotify) {
    Settings settings;
    settings.SetString(1, u"Zed");
    settings.SetInt(115, 321);
    settings.SetFloat(27, 0.125f);
    settings.SetBool(58, false);
    settings.SetBool(129, false);  // never stored
    settings.Save();

    Settings loaded;
    RecordingCallback callback;
    loaded.AddCallback(&callback);
    callback.indices.clear();
    ReportRecorder reports;
    Settings::CustomVersionedFileArchive file(WidePath().c_str(), Settings::kCurrentVersion, &loaded, false);
    file.Load();
    EXPECT_TRUE(reports.Errors().empty());
    // Loading announces each key it reads, even where the value equals the default, unlike the
    // number and bool setters. Key 129 has no line in the file and so accounts for 155 instead of
    // 156.
    EXPECT_EQ(callback.indices.size(), 155U);
    EXPECT_EQ(std::u16string(loaded.GetString(1)), u"Zed");
    EXPECT_EQ(loaded.GetInt(115), 321);
    EXPECT_EQ(loaded.GetFloat(27), 0.125f);
    EXPECT_FALSE(loaded.GetBool(58));
    // The false set before saving never reached the file, so the new object keeps its default of
    // true.
    EXPECT_TRUE(loaded.GetBool(129));
    loaded.RemoveCallback(&callback);
}

TEST_F(SettingsFile, OldVersionsAreReadThenRewritten) {
    // A file of an earlier release read with the legacy rules: the lobby port is reset and
    // the four keys that release lacked are not read.
    WriteSettingsFile(
        "TXT2\nVyreArchiveVersion 194\nVersion 1241\nPlayerName \"Old\"\nQelServerPort 1234\n"
        "LastSelectedAreSuperWeaponsActive FALSE\n");
    Settings settings;
    ReportRecorder reports;
    Settings::CustomVersionedFileArchive file(WidePath().c_str(), Settings::kCurrentVersion, &settings, true);
    EXPECT_TRUE(file.IsOldVersion(1241));
    EXPECT_FALSE(file.IsOldVersion(1300));
    EXPECT_TRUE(file.IsOldVersion(1183));
    file.Load();
    EXPECT_EQ(std::u16string(settings.GetString(1)), u"Old");
    EXPECT_EQ(settings.GetInt(37), 8000);
    EXPECT_TRUE(settings.GetBool(154));
    // Nothing here calls Save: Load itself has rewritten the old file under the current version.
    EXPECT_EQ(Lines()[2], "Version 11193");

    // Without the legacy flag the limit is the current version itself, so 11192 is old and 11193
    // is not, whereas the legacy archive above already accepts 1300 as not old.
    Settings::CustomVersionedFileArchive current(WidePath().c_str(), Settings::kCurrentVersion, &settings, false);
    EXPECT_TRUE(current.IsOldVersion(11192));
    EXPECT_FALSE(current.IsOldVersion(11193));
}

// Version 1100 lies below the lowest one the legacy rules accept. The load reports that once and
// leaves the name at its default instead of taking "Ancient".
TEST_F(SettingsFile, TooOldLegacyFileIsReportedAndNotRead) {
    WriteSettingsFile("TXT2\nVyreArchiveVersion 194\nVersion 1100\nPlayerName \"Ancient\"\n");
    Settings settings;
    ReportRecorder reports;
    Settings::CustomVersionedFileArchive file(WidePath().c_str(), Settings::kCurrentVersion, &settings, true);
    file.Load();
    EXPECT_EQ(reports.CountAsserts(
                  u"!attemptToReadLegacySettings || (attemptToReadLegacySettings && versionNumberFromFile >= "
                  u"ConvertToReleaseSpecificVersionNumber(184))"),
              1);
    EXPECT_EQ(std::u16string(settings.GetString(1)), u"NewPlayer");
}

}  // namespace
}  // namespace Zorv
