/*
 * Checks the host's fingerprint and the announcement built from it, from construction through the
 * stored text and back. The announcement takes its settings from the shared g_Settings object, so
 * the test changes those settings, builds the announcement and restores them before it checks
 * anything. The text is then searched for its keys in order and read into a second announcement,
 * whose values have to match the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/core/exe_stats.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(HostFingerprintForm, ANewFingerprintIsEmpty) {
    const ExeStats stats;
    EXPECT_EQ(std::u16string(stats.gameVersionString.CStr()), u"");
    EXPECT_EQ(std::u16string(stats.modName.CStr()), u"");
    EXPECT_EQ(stats.exeCheckSum, 0);
    EXPECT_EQ(stats.meshCheckSum, 0);
    EXPECT_EQ(stats.gameInfoCheckSum, 0);
    EXPECT_EQ(stats.modCheckSum, 0);
}

// The host's announcement copies its fingerprint and the saved game's name, and the seven
// synchronisation, autosave and server-move settings as they stand, then stores them under
// their keys in that order, the fingerprint as a nested object of its own six keys.
TEST(HostFingerprintForm, TheAnnouncementCarriesTheFingerprintAndTheSevenSettingsInOrder) {
    ReportRecorder reports;
    // The flag is remembered like the settings themselves, since g_Settings outlives this test.
    const bool wasSetUp = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    struct IntSetting {
        int id;
        int value;
        int saved;
    };
    std::vector<IntSetting> ints = {{kSettingCalculateCheckSumTickFrequency, 25, 0},
                                    {kSettingCalculateCheckSumDetail, 1, 0},
                                    {kSettingSaveCheckSumSnapShotsInGameTickFrequency, 300, 0},
                                    {kSettingAutoSaveTickFrequency, 90, 0}};
    struct BoolSetting {
        int id;
        bool value;
        bool saved;
    };
    std::vector<BoolSetting> bools = {{kSettingIsCheckSumLoggingOn, true, false},
                                      {kSettingIsAutoSaveOn, false, false},
                                      {kSettingIsGameServerMigrationEnabled, false, false}};
    // The loop goes by reference so that the old value stays in the list. With copies, the
    // restoring loop further down would write the zeros the list began with.
    for (IntSetting& s : ints) {
        s.saved = g_Settings->GetInt(s.id);
        g_Settings->SetInt(s.id, s.value);
    }
    for (BoolSetting& s : bools) {
        s.saved = g_Settings->GetBool(s.id);
        g_Settings->SetBool(s.id, s.value);
    }

    ExeStats stats;
    stats.gameVersionString = u"Mutinance v1.94 Dev";
    stats.exeCheckSum = 4096;
    stats.meshCheckSum = 12;
    // A negative checksum shows that the sign survives the copy.
    stats.gameInfoCheckSum = -5;
    stats.modName = u"Dawn";
    stats.modCheckSum = 77;
    // The constructor copies the settings at this moment, which is why they can be restored before
    // the values are checked.
    HostExeInfo info(stats, u"Evening");

    // Restoring comes before the checks because a failed ASSERT leaves the test at once and would
    // otherwise skip it. The setup flag goes back last, after the values have been written.
    for (IntSetting& s : ints) g_Settings->SetInt(s.id, s.saved);
    for (BoolSetting& s : bools) g_Settings->SetBool(s.id, s.saved);
    g_Settings->SetIsSetup(wasSetUp);

    EXPECT_EQ(std::u16string(info.exeStats.gameVersionString.CStr()), u"Mutinance v1.94 Dev");
    EXPECT_EQ(info.exeStats.exeCheckSum, 4096);
    EXPECT_EQ(info.exeStats.gameInfoCheckSum, -5);
    EXPECT_EQ(std::u16string(info.exeStats.modName.CStr()), u"Dawn");
    EXPECT_EQ(std::u16string(info.savedGameFileName.CStr()), u"Evening");
    EXPECT_EQ(info.calculateCheckSumTickFrequency, 25);
    EXPECT_EQ(info.calculateCheckSumDetail, 1);
    EXPECT_EQ(info.saveCheckSumSnapShotsInGameTickFrequency, 300);
    EXPECT_TRUE(info.isCheckSumLoggingOn);
    EXPECT_FALSE(info.isAutoSaveOn);
    EXPECT_EQ(info.autoSaveTickFrequency, 90);
    EXPECT_FALSE(info.isGameServerMigrationEnabled);

    const std::string text = TextOf(info);
    const char* keys[] = {"exeStats",          "gameVersionString",
                          "exeCheckSum",       "meshCheckSum",
                          "gameInfoCheckSum",  "modName",
                          "modCheckSum",       "savedGameFileName",
                          "calculateCheckSumTickFrequency", "calculateCheckSumDetail",
                          "saveCheckSumSnapShotsInGameTickFrequency", "isCheckSumLoggingOn",
                          "isAutoSaveOn",      "autoSaveTickFrequency",
                          "isGameServerMigrationEnabled"};
    // The search position only moves forward, so a key counts only if it stands behind the one
    // before it. This is what checks the order.
    size_t at = 0;
    for (const char* key : keys) {
        // The key as a whole word at the start of a line.
        size_t found = text.find(key, at);
        // A hit counts only with the start of the text, a tab or a line break before it, and a
        // space or a line break after it. The space comes before a value; the line break ends a
        // key that opens a nested object, such as exeStats. Other hits, inside a longer word or a
        // value, are passed over.
        while (found != std::string::npos &&
               !((found == 0 || text[found - 1] == '\t' || text[found - 1] == '\n') &&
                 (text[found + std::string(key).size()] == ' ' || text[found + std::string(key).size()] == '\n'))) {
            found = text.find(key, found + 1);
        }
        ASSERT_NE(found, std::string::npos) << key << " after position " << at << " in\n" << text;
        at = found + 1;
    }
    HostExeInfo back;
    // The second announcement starts without the fingerprint and name given above, so these can
    // only have come from the text.
    ASSERT_TRUE(ReadRecordFromText(back, text));
    EXPECT_EQ(std::u16string(back.exeStats.modName.CStr()), u"Dawn");
    EXPECT_EQ(back.exeStats.modCheckSum, 77);
    EXPECT_EQ(std::u16string(back.savedGameFileName.CStr()), u"Evening");
    EXPECT_EQ(back.saveCheckSumSnapShotsInGameTickFrequency, 300);
    EXPECT_FALSE(back.isGameServerMigrationEnabled);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
