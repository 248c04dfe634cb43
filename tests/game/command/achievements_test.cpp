// The achievements: the names of the ids, the definition file's texts, descriptions with the
// threshold text in place of their placeholder (never used as a format), and unlocking once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/platform/achievement_service.h"
#include "engine/string/string_system.h"
#include "game/command/achievements.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Registers itself as the achievement service for its lifetime and records each reported id in
// order, duplicates included. The destructor sets the service to null instead of restoring an
// earlier one, so two of these must not overlap.
class CountingAchievementService : public IAchievementService {
public:
    CountingAchievementService() { SetAchievementService(this); }
    ~CountingAchievementService() { SetAchievementService(nullptr); }
    void ReportUnlocked(int id) override { reported.push_back(id); }
    std::vector<int> reported;
};

class AchievementsTest : public HeadlessGameTest {
protected:
    // Loads three texts and a definition file with only three records, so that tests can look at
    // filled records as well as ones the file lacks. The string system has to be running before a
    // test asks for a name or description, because the records hold only text ids.
    void SetUp() override {
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 3\n"
                           "StringInfo\n\tID \"IDS_CULTURE_DESC\"\n\tValue \"Use %s of the culture %n %s\"\n"
                           "StringInfo\n\tID \"IDS_CREDITS_DESC\"\n\tValue \"Give %d credits\"\n"
                           "StringInfo\n\tID \"IDS_CULTURE_NAME\"\n\tValue \"Cultured\"\n");
        g_StringSystem->StartUp();
        game.WriteDataFile("AchievementsDef.AchievementsDef",
                           "TXT\nuiInfo\n\tHasWonAsTech\n\t\tname \"IDS_CULTURE_NAME\"\n\t\tdesc \"\"\n\t\ticon \"\"\n"
                           "\tHasGivenCredits\n\t\tname \"\"\n\t\tdesc \"IDS_CREDITS_DESC\"\n\t\ticon \"\"\n"
                           "\tHasUsedCulture\n\t\tname \"IDS_CULTURE_NAME\"\n\t\tdesc \"IDS_CULTURE_DESC\"\n\t\ticon \"\"\n");
        Archive* archive = g_Core->GetFileArchiveSystem()->OpenReadArchive(
            game.DataPath("AchievementsDef.AchievementsDef").c_str(), true);
        // If this fails, the test body is skipped but TearDown still runs, so the string system is
        // shut down either way.
        ASSERT_NE(archive, nullptr);
        achievements.def.ReadContents(*archive);
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
        // The records the file lacks are reported by the reader only.
        EXPECT_TRUE(reports.Asserts().empty());
        for (const std::u16string& e : reports.Errors()) {
            // rfind with position 0 can match only at the start, which makes this a test for the
            // prefix: errors from the text reader are accepted, others fail.
            EXPECT_EQ(e.rfind(u"Text FileArchive", 0), 0u) << std::string(e.begin(), e.end());
        }
        // Drops the reader's errors, so that the check in TearDown sees only what came after the
        // setup.
        reports.Clear();
    }
    // A test that provokes a report on purpose has to count it and then clear the recorder, or the
    // check here fails.
    void TearDown() override {
        g_StringSystem->ShutDown();
        EXPECT_TRUE(reports.IsEmpty());
    }
    ReportRecorder reports;
    Achievements achievements;
};

// The culture text holds "%s", "%n" and a second "%s". The first becomes "75%" and the other two
// vanish, which leaves the two spaces at the end of the expected text.
TEST_F(AchievementsTest, DescriptionsGetTheThresholdTextInPlaceOfTheirPlaceholder) {
    FixedString<512> text;
    achievements.GetDescription(text, AchievementId::HasUsedCulture);
    // The threshold goes into the first placeholder only; "%n" writes nothing anywhere.
    EXPECT_EQ(std::u16string(text.CStr()), u"Use 75% of the culture  ");
    // The threshold is inserted as ready-made text, so a "%d" takes it just as a "%s" does.
    achievements.GetDescription(text, 29);
    EXPECT_EQ(std::u16string(text.CStr()), u"Give 25000 credits");
    FixedString<64> threshold;
    Achievements::GetThresholdText(threshold, 0);
    EXPECT_EQ(std::u16string(threshold.CStr()), u"");
    Achievements::GetThresholdText(threshold, 23);
    EXPECT_EQ(std::u16string(threshold.CStr()), u"100");
    FixedString<256> name;
    achievements.GetName(name, AchievementId::HasUsedCulture);
    EXPECT_EQ(std::u16string(name.CStr()), u"Cultured");
    // Records the file lacks keep empty texts.
    EXPECT_TRUE(achievements.def.uiInfo.entries[5].desc.IsEmpty());
}

TEST_F(AchievementsTest, AnIdIsUnlockedAndReportedOnce) {
    CountingAchievementService service;
    EXPECT_FALSE(achievements.IsUnlocked(12));
    achievements.Unlock(12);
    achievements.Unlock(12);
    EXPECT_TRUE(achievements.IsUnlocked(12));
    EXPECT_EQ(service.reported, (std::vector<int>{12}));
    // The ids run from 0 to 67, so 68 is the first one past the end and -1 the last one before the
    // start. Each fails its own bounds assert, and the list of reported ids must not grow.
    achievements.Unlock(68);
    EXPECT_FALSE(achievements.IsUnlocked(-1));
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    reports.Clear();
    EXPECT_EQ(service.reported.size(), 1u);
}

TEST(AchievementsLoad, TheStartUpReadTakesTheGameInfoFileAndResolvesOnlyThePlayerDefinitions) {
    HeadlessGame game;
    // Two definitions are registered: the player definition is found at index 2 of
    // definitionNames, while the pirate base at index 6 must stay unresolved even though the game
    // has it.
    game.AddTestPlayerDefinition("PlayerPsiRebel");
    game.AddSampleDefinition("PlanetPirateBase", "Planet.entity");
    game.LoadRegistry();
    // Created after the registry is loaded, so that reports from that step do not count against
    // LoadDef.
    ReportRecorder reports;
    Achievements achievements;
    // No file: nothing read, nothing reported, the present definition still resolved.
    EXPECT_FALSE(achievements.LoadDef());
    EXPECT_TRUE(achievements.def.uiInfo.entries[2].name.IsEmpty());
    EXPECT_NE(achievements.def.definitionNames[2].GetIndex(), -1);
    EXPECT_TRUE(reports.IsEmpty());

    game.WriteDataFile("GameInfo/AchievementsDef.AchievementsDef",
                       "TXT\nuiInfo\n\tHasWonAsPsi\n\t\tname \"IDS_PSI_NAME\"\n\t\tdesc \"IDS_PSI_DESC\"\n"
                       "\t\ticon \"\"\n");
    // The file was written after the first lookup, so the index has to be rebuilt before LoadDef
    // can find it.
    g_Core->GetDataFileSystem()->RefreshIndex();
    EXPECT_TRUE(achievements.LoadDef());
    // The record keeps the text id itself; turning it into words is left to GetName and
    // GetDescription.
    EXPECT_EQ(std::u16string(achievements.def.uiInfo.entries[1].name.CStr()), u"IDS_PSI_NAME");
    EXPECT_EQ(std::u16string(achievements.def.uiInfo.entries[1].desc.CStr()), u"IDS_PSI_DESC");
    EXPECT_EQ(achievements.def.definitionNames[0].GetIndex(), -1) << "a definition the game lacks";
    EXPECT_EQ(achievements.def.definitionNames[6].GetIndex(), -1) << "the pirate base is not looked up here";
    for (const std::u16string& e : reports.Errors()) {
        EXPECT_EQ(e.rfind(u"Text FileArchive", 0), 0u) << std::string(e.begin(), e.end());
    }
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST(AchievementNames, EveryIdHasItsNameAndOthersNone) {
    // The first and last ids and one in between are checked; 68, just past the end, gives null and
    // one failed assert.
    EXPECT_EQ(std::u16string(Achievements::ToString(0)), u"HasWonAsTech");
    EXPECT_EQ(std::u16string(Achievements::ToString(43)), u"HasUsedCulture");
    EXPECT_EQ(std::u16string(Achievements::ToString(67)), u"HasDifferentPlanetBonuses");
    ReportRecorder reports;
    EXPECT_EQ(Achievements::ToString(68), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    AchievementsDef def;
    EXPECT_EQ(std::u16string(def.definitionNames[6].GetName()), u"PlanetPirateBase");
}

// The threshold text of every id: the counted achievements show their built-in threshold
// (integers as they are, floats rounded to whole numbers, the culture share as a percentage),
// every other achievement shows nothing.
TEST(AchievementThresholds, EachCountedAchievementShowsItsThresholdAndTheOthersNothing) {
    const std::map<int, std::u16string> thresholds = {
        {23, u"100"},    {26, u"30"},     {29, u"25000"}, {30, u"20000"}, {31, u"20000"}, {37, u"6000"},
        {38, u"200000"}, {39, u"20000"},  {40, u"35000"}, {41, u"35000"}, {42, u"20000"}, {43, u"75%"},
        {44, u"15750"},  {45, u"1000"},   {46, u"30"},    {47, u"200"},   {48, u"2500"},  {49, u"1000"},
        {56, u"10000"},  {57, u"10000"},  {58, u"10000"}, {59, u"10000"}, {60, u"15000"}, {61, u"66000"},
        {55, u"30"},     {50, u"100"},    {51, u"50"},    {52, u"50"}};
    // A map silently drops a repeated key, so the size check catches an id listed twice above.
    ASSERT_EQ(thresholds.size(), 28u);
    // Goes through all 68 ids, not just those in the table, so an id that wrongly gained a
    // threshold text fails as well. The buffer is new in each round and cannot carry over the
    // previous text.
    for (int id = 0; id < 68; ++id) {
        FixedString<64> text;
        Achievements::GetThresholdText(text, id);
        const auto found = thresholds.find(id);
        EXPECT_EQ(std::u16string(text.CStr()), found != thresholds.end() ? found->second : u"") << id;
    }
}

}  // namespace
}  // namespace Zorv::Testing
