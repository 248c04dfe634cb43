/*
 * Checks how a player race definition is read from text, held in memory, written back and
 * converted. The usual case takes the Player sample as a string, alters a few lines, loads it with
 * LoadDefinitionAs and then looks at the fields, the recorded reports and the text from
 * WriteDefinitionText. Tests that change the length of a list or drop keys also check a value
 * further down the file, which would come out wrong if the reader had lost its place. Race and
 * faction names become indexes into registries that outlive a single definition, so indexes are
 * compared with registry lookups or with one another. A ReportRecorder has to exist before the
 * step whose reports are checked.
 */
#include "game/entity/types/orders/player_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "game/player/name_registries.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Replaces the one occurrence of a line (with its line feed); the test fails when it is absent.
void ReplaceLine(std::string& text, const std::string& line, const std::string& replacement) {
    // The line feed ties the match to the end of a line, but not to its start: the tail of a
    // longer line would match too. The text passed as the line may itself span several lines.
    const size_t at = text.find(line + "\n");
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on
    // with its text unchanged.
    ASSERT_NE(at, std::string::npos) << line;
    // The old line feed is removed as well, so the replacement has to bring its own or the next
    // key would be joined to it.
    text.replace(at, line.size() + 1, replacement);
}

// Reads the file afresh on each call, so a test can edit its string without affecting the others.
std::string PlayerSample() { return ReadWholeFile(SamplePath("Player")); }

// Event names without their "GameEventSound:" prefix. The old archive test deletes these keys from
// the sample, then expects them back in the written text with empty values.
const Char* const kNewerEventKeys[] = {
    u"UseAbilityUnmetConstraintHasColonizeAbility",    u"UseAbilityUnmetConstraintNotIsExplored",
    u"UseAbilityUnmetConstraintNotIsTech",             u"UseAbilityUnmetConstraintNotIsMinorFactionOwned",
    u"UseAbilityUnmetConstraintNotIsOutlaw",           u"UseAbilityUnmetOwnerUncontrolledMinorFaction",
};

TEST(PlayerDef, SampleRoundTrips) { ExpectSampleRoundTrips("Player"); }

TEST(PlayerDef, SampleReadsEveryRecord) {
    TempFolder folder;
    // Created before the load so that it catches what the reading reports; the sample has to load
    // without a single report.
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", PlayerSample());
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    const IPlayerDef& race = def->player;
    EXPECT_EQ(Str(race.raceNameStringID.CStr()), u"IDS_RACE_TECHLOYALIST");
    // Compared with a lookup, not a fixed number, because the index depends on which names were
    // registered earlier in the process.
    EXPECT_EQ(race.raceNameIndex, GetRaceNameRegistry().Find(u"IDS_RACE_TECHLOYALIST"));
    EXPECT_EQ(race.playerRaceType, PlayerRaceType::Tech);
    EXPECT_EQ(race.selectablePriorty, 1);
    // An ASSERT, because the next line indexes entry 1 and must not run on a shorter list.
    ASSERT_EQ(race.entities.planetModuleInfo.pages[1].Size(), 2);
    EXPECT_EQ(Str(race.entities.planetModuleInfo.pages[1][1].GetName()), u"ModuleTechRepairBay");
    EXPECT_EQ(race.entities.frigateInfo.pages[1].Size(), 0);
    EXPECT_EQ(race.entities.frigateInfo.notOnPage.Size(), 2);
    EXPECT_EQ(race.entities.researchInfo.researchSubjects.Size(), 2);
    EXPECT_EQ(Str(race.entities.flagship.GetName()), u"CapitalShipTechFlagship");
    EXPECT_EQ(race.debrisData.randomMeshNamesLarge.Size(), 2);
    EXPECT_EQ(Str(race.hyperspaceData.titanEffects.exitEffectSoundID.GetName()), u"Hyperspace_TechTitanExitEffectSoundID");
    EXPECT_EQ(Str(race.hyperspaceData.frigateEffects.chargeUpEffectName.GetName()),
              u"Hyperspace_TechFrigateChargeUpEffectName");
    EXPECT_EQ(race.hyperspaceData.baseHyperspaceChargeUpTime, 8.0f);
    EXPECT_EQ(race.shieldData.shieldColor, Color::FromARGB(0xff3399ff));
    EXPECT_EQ(Str(race.gameEventData.gameEventSounds[0].GetName()), u"GameEvent_Tech_AllianceCeaseFireBroken");
    // There are 227 sounds, so the last id is 226. Checking ids 0 and 225 covers both ends of the
    // array, where a shifted read would show.
    EXPECT_EQ(Str(race.gameEventData.gameEventSounds[225].GetName()), u"GameEvent_Tech_OffensiveMissionDiscovered");
    EXPECT_EQ(Str(race.planetElevatorData.elevatorMeshNames[6].CStr()), u"Elevator_TechProductionCenter");
    EXPECT_EQ(race.musicThemeData.neutralMusicThemes.Size(), 2);
    EXPECT_EQ(race.musicThemeData.scareThemes.Size(), 0);
    // The misspelt key of the metal and crystal pact icon.
    EXPECT_EQ(Str(PlayerHUDSkinData::GetSkinBrushName(67)), u"AllianceHUDIconMetalCrystlPact");
    // Brush 66 stands just before the misspelt key and 186 far behind it, so a slip at that key
    // would show in the second check.
    EXPECT_EQ(Str(race.hudSkinData.skinBrushes[66].GetName()), u"HUDSkinTech_AllianceHUDIconCulturePact");
    EXPECT_EQ(Str(race.hudSkinData.skinBrushes[186].GetName()), u"HUDSkinTech_UserActionIconDecreaseGameSpeed");
    EXPECT_EQ(race.hudSkinData.fleetIcons.Size(), 3);
    EXPECT_EQ(race.researchScreenData.fieldInfos[ResearchField::Combat].blocks.Size(), 2);
    // The rectangle below needs its outer parentheses: without them the preprocessor would split
    // the braces at their commas into extra macro arguments.
    EXPECT_EQ(race.researchScreenData.fieldInfos[ResearchField::Combat].blocks[1].area,
              (Rectangle{320, 40, 620, 240}));
    EXPECT_EQ(race.researchScreenData.fieldInfos[ResearchField::PactBonus].blocks.Size(), 0);
    EXPECT_TRUE(race.researchScreenData.shouldRefreshResearchScreen);
    EXPECT_EQ(Str(race.gameOverWindowData.victoryTexts[PlayerGameOverWindowData::Occupation].hasLostPhraseStringId.CStr()),
              u"IDS_GAMEOVER_LOST_OCCUPATION_PHRASE");
    EXPECT_EQ(race.aiNameData.names.Size(), 2);
    EXPECT_EQ(Str(race.raceNameParsePrefixFallback.CStr()), u"HUMAN");
    EXPECT_EQ(race.fields.Size(), 4);
    ASSERT_EQ(race.raceRelationsModifiers.Size(), 2);
    // The entry names its race by string in the file. Both strings go through the same registry,
    // so the entry about the own race gets the same index.
    EXPECT_EQ(race.raceRelationsModifiers[0].raceNameIndex, race.raceNameIndex);
    ASSERT_EQ(race.raceRelationsModifiers[0].factionRelationsModifiers.Size(), 1);
    EXPECT_EQ(race.raceRelationsModifiers[0].factionRelationsModifiers[0].modifierMin, -15.0f);
    EXPECT_EQ(race.raceRelationsModifiers[1].factionRelationsModifiers.Size(), 0);
    EXPECT_EQ(race.defaultFactionNameIndex, GetFactionNameRegistry().Find(u"FactionTechLoyalist"));
    EXPECT_EQ(race.raceRelationsModifiers[0].factionRelationsModifiers[0].factionNameIndex,
              race.defaultFactionNameIndex);
}

// The ten presentation records stand between "entities" and "raceNameParsePrefix", the
// game-over window before the AI names.
TEST(PlayerDef, WritesThePresentationRecordsInFileOrder) {
    TempFolder folder;
    auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", PlayerSample());
    ASSERT_NE(def, nullptr);
    const std::string text = WriteDefinitionText(folder, *def);
    // The line feeds around a key make it match only a whole unindented line, not a nested key or
    // part of a longer name. The last key ends in a space instead, since its value follows on the
    // same line.
    const char* const order[] = {"\nentities\n",          "\ndebrisData\n",        "\nhyperspaceData\n",
                                 "\nshieldData\n",        "\ngameEventData\n",     "\nplanetElevatorData\n",
                                 "\nmusicThemeData\n",    "\nhudSkinData\n",       "\nresearchScreenData\n",
                                 "\ngameOverWindowData\n", "\naiNameData\n",       "\nraceNameParsePrefix "};
    size_t previous = 0;
    for (const char* key : order) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        // Each search starts at the beginning of the text, so a record written too early gives a
        // smaller position than its predecessor and fails here.
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    // This brush is empty in the sample. It has to be written under its misspelt key with an empty
    // value, not with a name made up from the key as its neighbours have.
    EXPECT_EQ(CountLines(text, "\tAllianceHUDIconMetalCrystlPact \"HUDSkinTech_AllianceHUDIconMetalCrystlPact\""), 0);
    EXPECT_EQ(CountLines(text, "\tAllianceHUDIconMetalCrystlPact \"\""), 1);
}

// Entries beyond the limit of ten still have to be consumed from the file. If the reader stopped
// after ten, it would meet FleetIcon10 where it expects the next key.
TEST(PlayerDef, TwelveFleetIconsKeepTenAndTheSkinBrushesAfterThemReadInStep) {
    TempFolder folder;
    std::string text = PlayerSample();
    std::string icons = "\tfleetIconCount 12\n";
    for (int i = 0; i < 12; ++i) icons += "\tfleetIcon \"FleetIcon" + std::to_string(i) + "\"\n";
    // The count and its three icons are replaced as one block, so the new count of 12 matches the
    // twelve entries that follow it.
    ReplaceLine(text,
                "\tfleetIconCount 3\n\tfleetIcon \"FleetIconTech0\"\n\tfleetIcon \"FleetIconTech1\"\n\tfleetIcon "
                "\"FleetIconTech2\"",
                icons);
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
    ASSERT_NE(def, nullptr);
    // Comparing the whole list means exactly this one error: the surplus icons must not cause
    // further reports.
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"fleetIconCount exceeds the maximum allowed. 12 requested but "
                                                            u"only 10 allowed. If a larger number is needed bug a "
                                                            u"programmer!\n"});
    const PlayerHUDSkinData& skin = def->player.hudSkinData;
    ASSERT_EQ(skin.fleetIcons.Size(), 10);
    EXPECT_EQ(Str(skin.fleetIcons[9].GetName()), u"FleetIcon9");
    EXPECT_EQ(Str(skin.skinBrushes[0].GetName()), u"HUDSkinTech_Bandbox");
    EXPECT_EQ(Str(skin.skinBrushes[186].GetName()), u"HUDSkinTech_UserActionIconDecreaseGameSpeed");
    // The default faction stands near the end of the file, behind the relations. An index other
    // than -1 shows that the reading was still in step there.
    EXPECT_GE(def->player.defaultFactionNameIndex, 0);
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_EQ(CountLines(written, "\tfleetIconCount 10"), 1);
    // FleetIcon10 is the eleventh icon, the first one dropped. The written count is 10, so writing
    // it would make count and entries disagree.
    EXPECT_EQ(CountLines(written, "\tfleetIcon \"FleetIcon10\""), 0);
}

// An archive of version 192, or one without a version line, stores the race type as "isPsi"
// and lacks the six newer game event sounds; a write has "playerRaceType" and all 227.
TEST(PlayerDef, OldArchivesReadIsPsiAndSkipTheSixNewerEventSounds) {
    // One old archive: the header that replaces the sample's own, the flag it stores, and the race
    // type expected in memory and in the written text.
    struct Case {
        std::string header;
        bool isPsi;
        int expectedRaceType;
        std::string expectedLine;
    };
    const Case cases[] = {
        {"TXT2\nVyreArchiveVersion 192\n", true, PlayerRaceType::Psi, "playerRaceType \"Psi\""},
        {"TXT2\nVyreArchiveVersion 192\n", false, PlayerRaceType::Other, "playerRaceType \"Other\""},
        {"TXT\n", true, PlayerRaceType::Psi, "playerRaceType \"Psi\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header + (c.isPsi ? "isPsi TRUE" : "isPsi FALSE"));
        TempFolder folder;
        std::string text = PlayerSample();
        // The position of "entityType" serves as the length to replace, so everything before that
        // key goes, including the sample's own version line.
        text.replace(0, text.find("entityType"), c.header);
        // The old flag knows two values only: TRUE becomes Psi and FALSE becomes Other. The
        // sample's Tech cannot be expressed by it.
        ReplaceLine(text, "playerRaceType \"Tech\"", c.isPsi ? "isPsi TRUE\n" : "isPsi FALSE\n");
        for (const Char* key : kNewerEventKeys) {
            const std::string name = StringConvert::ToUtf8(key);
            // The space after the name keeps a longer key that begins with the same name from
            // matching.
            const size_t at = text.find("\tGameEventSound:" + name + " ");
            ASSERT_NE(at, std::string::npos) << name;
            // The length includes the line feed. With the key at 100 and the line feed at 150, 150
            // + 1 - 100 = 51 characters go and no blank line stays behind.
            text.erase(at, text.find('\n', at) + 1 - at);
        }
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_TRUE(reports.IsEmpty());
        const IPlayerDef& race = def->player;
        EXPECT_EQ(race.playerRaceType, c.expectedRaceType);
        for (int id = 0; id < GameEventId::Count; ++id) {
            // The newer ids keep their place in the array but stay empty. Of the others, only ids
            // divisible by three are compared; the expected name is built from the event's own
            // name, so a sound stored under the wrong id fails.
            if (PlayerGameEventData::IsNewerEvent(id)) {
                EXPECT_TRUE(race.gameEventData.gameEventSounds[id].IsEmpty()) << id;
            } else if (id % 3 == 0) {
                EXPECT_EQ(Str(race.gameEventData.gameEventSounds[id].GetName()),
                          u"GameEvent_Tech_" + Str(GameEventId::ToString(id)));
            }
        }
        // The keys after the sounds are still in step.
        EXPECT_EQ(Str(race.planetElevatorData.elevatorMeshNames[0].CStr()), u"Elevator_TechTaxCenter");
        const std::string written = WriteDefinitionText(folder, *def);
        EXPECT_EQ(CountLines(written, c.expectedLine), 1);
        EXPECT_FALSE(HasKey(written, "isPsi"));
        int soundLines = 0;
        // Searching on from at + 1 steps past the current match; starting again at the same
        // position would loop forever.
        for (size_t at = written.find("\tGameEventSound:"); at != std::string::npos;
             at = written.find("\tGameEventSound:", at + 1)) {
            ++soundLines;
        }
        // The old archive supplied 227 - 6 = 221 sounds. The write adds the six it lacked, with
        // empty values.
        EXPECT_EQ(soundLines, 227);
        for (const Char* key : kNewerEventKeys) {
            EXPECT_EQ(CountLines(written, "\tGameEventSound:" + StringConvert::ToUtf8(key) + " \"\""), 1);
        }
    }
}

TEST(PlayerDef, TenResearchFieldsKeepEightAndTheArchiveStaysInStep) {
    TempFolder folder;
    std::string text = PlayerSample();
    std::string fields = "numResearchFields 10\n";
    for (int i = 0; i < 10; ++i) fields += "field \"Field" + std::to_string(i) + "\"\n";
    // Cuts from the count up to the next key, so the four old field lines go without being spelt
    // out here.
    const size_t from = text.find("numResearchFields 4\n");
    const size_t to = text.find("playerThemeGroupName");
    // Needed before the replace: std::string::replace throws when its start position is npos.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    text.replace(from, to - from, fields);
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"numResearchFields exceeds the maximum allowed. 10 requested "
                                                            u"but only 8 allowed. If a larger number is needed bug a "
                                                            u"programmer!\n"});
    ASSERT_EQ(def->player.fields.Size(), 8);
    // Field7 is the eighth and last name kept. Field8 and Field9 are read past, which the theme
    // group name, the very next key, confirms.
    EXPECT_EQ(Str(def->player.fields[7].CStr()), u"Field7");
    EXPECT_EQ(Str(def->player.playerThemeGroupName.CStr()), u"TechThemes");
    EXPECT_EQ(def->player.raceRelationsModifiers.Size(), 2);
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "numResearchFields 8"), 1);
}

TEST(PlayerDef, AnEmptyDefaultFactionReadsAsNoneAndIsWrittenBackEmptyWithTheReport) {
    TempFolder folder;
    std::string text = PlayerSample();
    ReplaceLine(text, "defaultFactionNameID \"FactionTechLoyalist\"", "defaultFactionNameID \"\"\n");
    auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->player.defaultFactionNameIndex, -1);
    // Created after the load, so the list below holds only what the write reports.
    ReportRecorder reports;
    const std::string written = WriteDefinitionText(folder, *def);
    // The index -1 fails the range check on writing. The check only reports: the write goes on and
    // gives an empty name, as the next line shows.
    EXPECT_EQ(reports.Asserts(),
              std::vector<std::u16string>{u"factionNameIndex > -1 && factionNameIndex < factions.Size()"});
    EXPECT_EQ(CountLines(written, "defaultFactionNameID \"\""), 1);
}

TEST(PlayerDef, DefinitionsNamingTheSameRaceOrFactionShareItsIndex) {
    TempFolder folder;
    auto first = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", PlayerSample());
    auto second = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", PlayerSample());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->player.raceNameIndex, second->player.raceNameIndex);
    EXPECT_EQ(first->player.defaultFactionNameIndex, second->player.defaultFactionNameIndex);

    // A new name is appended, so the registry's size before the load is the index it will get. The
    // two loads above have already registered the sample's other races, which leaves the newcomer
    // as the only addition. Its name must not have been registered earlier in the process.
    const int racesBefore = GetRaceNameRegistry().Size();
    std::string text = PlayerSample();
    ReplaceLine(text, "raceNameStringID \"IDS_RACE_TECHLOYALIST\"", "raceNameStringID \"IDS_RACE_NEWCOMERS_H9\"\n");
    auto third = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->player.raceNameIndex, racesBefore);
    EXPECT_EQ(Str(GetRaceNameRegistry().Get(racesBefore)), u"IDS_RACE_NEWCOMERS_H9");
    // The relations entry still names the loyalists, now by their old index.
    EXPECT_EQ(third->player.raceRelationsModifiers[0].raceNameIndex, first->player.raceNameIndex);
    // Writing turns the index back into the name, so the entry does not follow the changed name of
    // its owner.
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *third), "\traceNameID \"IDS_RACE_TECHLOYALIST\""), 1);
}

// The match is case-sensitive. "Invalid" is itself a known name and "psi" is not, yet both give
// the same value; only the recorded error tells them apart.
TEST(PlayerDef, RaceTypeNamesConvertByNameOnly) {
    struct Case {
        const char* name;
        int expected;
        bool reported;
    };
    const Case cases[] = {{"Phase", PlayerRaceType::Phase, false},
                          {"Invalid", PlayerRaceType::Invalid, false},
                          {"psi", PlayerRaceType::Invalid, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string text = PlayerSample();
        ReplaceLine(text, "playerRaceType \"Tech\"", std::string("playerRaceType \"") + c.name + "\"\n");
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->player.playerRaceType, c.expected);
        EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert"), c.reported ? 1 : 0);
        // The key after the race type is still read properly, so a name that fails to convert does
        // not stop the load.
        EXPECT_EQ(Str(def->player.playerThemeGroupName.CStr()), u"TechThemes");
    }
}

TEST(PlayerDef, EmptyListsWriteTheirCountsAndNoEntries) {
    TempFolder folder;
    PlayerDef def;
    // Built by hand instead of loaded, so the names have to be registered here. A faction index
    // left at -1 would be reported on writing.
    def.player.defaultFactionNameIndex = GetFactionNameRegistry().Register(u"FactionTechLoyalist");
    def.player.raceNameIndex = GetRaceNameRegistry().Register(u"IDS_RACE_TECHLOYALIST");
    // One entry without faction modifiers, so that the nested count of 0 is written too.
    def.player.raceRelationsModifiers.Resize(1);
    def.player.raceRelationsModifiers[0].raceNameIndex = def.player.raceNameIndex;
    const std::string text = WriteDefinitionText(folder, def);
    EXPECT_EQ(CountLines(text, "raceRelationsModCount 1"), 1);
    EXPECT_EQ(CountLines(text, "\tfactionRelationsModCount 0"), 1);
    EXPECT_FALSE(HasKey(text, "factionRelationsModifier"));
    // Six research fields write their block count, even when it is 0. PactBonus has a place in
    // fieldInfos as well, but its key does not appear in the text.
    EXPECT_EQ(CountLines(text, "\t\tblockCount 0"), 6);
    EXPECT_FALSE(HasKey(text, "block"));
    EXPECT_EQ(CountLines(text, "\tnameCount 0"), 1);
    EXPECT_EQ(CountLines(text, "\tstartupMusicThemeCount 0"), 1);
    EXPECT_FALSE(HasKey(text, "PactBonus"));
    EXPECT_EQ(CountLines(text, "\tflagship \"\""), 1);

    RaceFactionRelationsModifier drawn;
    const std::string drawnText = WriteSectionText(folder, drawn);
    // The section text has no file header, which is why TextHeader is put in front of it before it
    // is read back below.
    EXPECT_EQ(drawnText, "raceMod 0.000000\nfactionModCount 0\n");
    drawn.factionMod.Resize(2);
    // Only the second value is set, so a read that swapped or shifted the entries would be
    // noticed.
    drawn.factionMod[1] = 0.5f;
    RaceFactionRelationsModifier back;
    // ReadSection gives false for a good read: the values checked below have arrived.
    EXPECT_FALSE(ReadSection(folder, TextHeader() + WriteSectionText(folder, drawn), back));
    ASSERT_EQ(back.factionMod.Size(), 2);
    EXPECT_EQ(back.factionMod[1], 0.5f);
}

// A negative list count reads as an empty list and the reading goes on with the next key; the
// relations arrays report their size first. The converter refuses such a file.
TEST(PlayerDef, NegativeCountsReadAsEmptyListsInTheGameAndAreRefusedByTheConverter) {
    TempFolder folder;
    std::string text = PlayerSample();
    // Replaces the text from one key up to another, which stays in place. The begin < end check
    // matters because the unsigned difference would otherwise wrap round to a huge length and cut
    // away the rest of the file.
    const auto cut = [&](const std::string& from, const std::string& to, const std::string& replacement) {
        const size_t begin = text.find(from);
        const size_t end = text.find(to);
        ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << from;
        text.replace(begin, end - begin, replacement);
    };
    cut("numResearchFields 4\n", "playerThemeGroupName", "numResearchFields -3\n");
    cut("raceRelationsModCount 2\n", "defaultFactionNameID", "raceRelationsModCount -1\n");
    {
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlayerDef>(folder, "Player.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->player.fields.Size(), 0);
        EXPECT_EQ(Str(def->player.playerThemeGroupName.CStr()), u"TechThemes");
        EXPECT_EQ(def->player.raceRelationsModifiers.Size(), 0);
        EXPECT_EQ(def->player.defaultFactionNameIndex, GetFactionNameRegistry().Find(u"FactionTechLoyalist"));
        // Rules out that the comparison above passed merely because both sides were -1.
        EXPECT_NE(def->player.defaultFactionNameIndex, -1);
        // Two counts were negative, but only the relations array reports its size. The -3 research
        // fields become an empty list without a report.
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"newSize >= 0"});
        EXPECT_TRUE(reports.Errors().empty());
    }
    {
        ReportRecorder reports;
        RaceFactionRelationsModifier drawn;
        // Starts with three entries, so the read has to empty the list and not merely leave it
        // alone.
        drawn.factionMod.Resize(3);
        EXPECT_FALSE(ReadSection(folder, TextHeader() + "raceMod 0.5\nfactionModCount -2\n", drawn)) << "failed";
        EXPECT_EQ(drawn.factionMod.Size(), 0);
        EXPECT_EQ(drawn.raceMod, 0.5f);
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"newSize >= 0"});
    }
    // The text that the game's reader accepted above is now given to the converter, which has to
    // end with something other than kExitConverted.
    folder.WriteBytes("negative/Player.entity", text);
    folder.MakeFolder("out");
    ReportRecorder reports;
    EXPECT_NE(ConvertInFolder(folder, "negative/Player.entity", "out/Player.entity", true), kExitConverted);
}

// A binary race file cut short anywhere fails cleanly; a hostile count fails without
// allocating for it.
TEST(PlayerDef, TruncatedAndHostileFilesFailWithoutOutput) {
    TempFolder folder;
    folder.WriteBytes("Player.entity", PlayerSample());
    for (const char* name : {"bin", "out", "out2"}) folder.MakeFolder(name);
    // The uncut sample has to convert first. Otherwise the failures below could have causes other
    // than the cuts.
    ASSERT_EQ(ConvertInFolder(folder, "Player.entity", "bin/Player.entity", true), kExitConverted);
    const std::string binary = folder.ReadBytes("bin/Player.entity");
    ASSERT_GT(binary.size(), 1000u);
    ReportRecorder reports;
    // The step is just over a 97th of the size, which limits the loop to 97 cuts at most. With
    // 9700 bytes the step is 101 and the lengths run 16, 117, 218 up to 9611, 96 cuts in all. The
    // full length is not reached, so each file really is cut short.
    for (size_t length = 16; length < binary.size(); length += binary.size() / 97 + 1) {
        folder.WriteBytes("cut/Player.entity", binary.substr(0, length));
        EXPECT_NE(ConvertInFolder(folder, "cut/Player.entity", "out/Player.entity", false), kExitConverted) << length;
    }
    std::string text = PlayerSample();
    // The two entries of the sample stay in place, so the file ends long before the count it
    // claims.
    ReplaceLine(text, "raceRelationsModCount 2", "raceRelationsModCount 2000000000\n");
    folder.WriteBytes("hostile/Player.entity", text);
    EXPECT_NE(ConvertInFolder(folder, "hostile/Player.entity", "out2/Player.entity", true), kExitConverted);
}

}  // namespace
}  // namespace Zorv::Testing
