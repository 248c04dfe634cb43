/*
 * Tests the sound pool, which reads music, effect and dialogue files into one table of records,
 * and the loading and release of the samples behind those records. Most tests write their own data
 * files into the fixture's folder, load the pool and inspect the records or the recorded reports.
 * Loading the pool reads descriptions only; a record holds device data after LoadSample succeeds
 * with a running audio device. Tests that count reports create the recorder just before the calls
 * they check. Two short tests at the end cover the sound type names and the rotation through a
 * list of sound names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_id.h"
#include "sound_fixture.h"
#include "engine/debug/debug_text.h"
#include "support/debug_lines.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Dialogue;
using Testing::Effect;
using Testing::FakeAudioDevice;
using Testing::Music;
using Testing::ReportRecorder;

// The archive type is the parameter, so the same expectations have to hold for files written as
// text and as binary.
class SoundDataTest : public Testing::SoundTest, public testing::WithParamInterface<ArchiveType> {};

// The three files load in the order music, effects, dialogue, each item converted by its kind.
TEST_P(SoundDataTest, LoadsTheThreeFilesInOrderWithTheirKindsValues) {
    // The fields set here are given distinct values, so that one lost or swapped during conversion
    // shows up in the record.
    SoundDataPool::EffectData boom = Effect(u"BOOM");
    boom.is3D = true;
    boom.isLooping = true;
    boom.fadeInTime = 0.25f;
    boom.fadeOutTime = 1.5f;
    boom.alternateGroup = u"Booms";
    WriteEffects({boom, Effect(u"CLICK", SoundType::UI)}, GetParam());
    WriteMusic({Music(u"CALM", 0.2f, 0.3f, -0.5f, 0.25f)}, GetParam());
    WriteDialogue({Dialogue(u"HELLO")}, GetParam());
    ReportRecorder reports;
    ASSERT_TRUE(Pool().Load());
    EXPECT_TRUE(reports.IsEmpty());

    ASSERT_EQ(Pool().GetCount(), 4);
    // The files were written effects first, so this order comes from the loader and not from the
    // order of writing.
    const std::vector<std::u16string> order = {u"CALM", u"BOOM", u"CLICK", u"HELLO"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::u16string(Pool().GetSoundData(i)->GetName()), order[i]);

    const SoundData& music = *Pool().GetSoundData(0);
    // A music item carries action and emotion values but no streaming, looping, priority or play
    // limit; those come from its kind: streamed, looping, priority 0, at most three at once.
    EXPECT_TRUE(music.isStreaming);
    EXPECT_TRUE(music.isLooping);
    EXPECT_FALSE(music.is3D);
    EXPECT_EQ(music.priority, 0);
    EXPECT_EQ(music.maxNumPlayingSimultaneously, 3);
    EXPECT_EQ(music.type, SoundType::Music);
    EXPECT_EQ(music.actionLevel, 0.2f);
    EXPECT_EQ(music.actionRange, 0.3f);
    EXPECT_EQ(music.emotionLevel, -0.5f);
    EXPECT_EQ(music.emotionRange, 0.25f);
    EXPECT_EQ(std::u16string(music.fileName.CStr()), u"CALM.ogg");

    const SoundData& effect = *Pool().GetSoundData(1);
    EXPECT_FALSE(effect.isStreaming);
    EXPECT_TRUE(effect.is3D);
    EXPECT_TRUE(effect.isLooping);
    EXPECT_EQ(effect.priority, 128);
    EXPECT_EQ(effect.threshold, 800.0f);
    EXPECT_EQ(effect.minAttenuationDist, 100.0f);
    EXPECT_EQ(effect.maxNumPlayingSimultaneously, 4);
    EXPECT_EQ(effect.fadeInTime, 0.25f);
    EXPECT_EQ(effect.fadeOutTime, 1.5f);
    EXPECT_EQ(effect.type, SoundType::Effect);
    EXPECT_EQ(std::u16string(effect.alternateGroup.CStr()), u"Booms");
    // Effect items have no action level, so the record holds -1 in its place.
    EXPECT_EQ(effect.actionLevel, -1.0f);
    EXPECT_EQ(Pool().GetSoundData(2)->type, SoundType::UI);

    const SoundData& dialogue = *Pool().GetSoundData(3);
    EXPECT_EQ(dialogue.type, SoundType::Dialogue);
    // Dialogue gets the highest priority of the three kinds, 255 against 128 for the effect and 0
    // for music, and one record may play just once at a time.
    EXPECT_EQ(dialogue.priority, 255);
    EXPECT_EQ(dialogue.maxNumPlayingSimultaneously, 1);
    EXPECT_EQ(dialogue.minRespawnTime, 0.1f);
    EXPECT_FALSE(dialogue.isStreaming);

    for (int i = 0; i < 4; ++i) {
        const SoundData& data = *Pool().GetSoundData(i);
        // The starting state of a record: not played yet, length unknown, nothing playing and no
        // device data.
        EXPECT_EQ(data.lastPlayTime, -1.0f);
        EXPECT_EQ(data.totalTime, -1);
        EXPECT_EQ(data.m_SoundPlayingCount, 0);
        EXPECT_FALSE(data.HoldsDeviceData());
        // The sorted table starts in load order. It is reordered later by play time, while
        // GetSoundData keeps the load order.
        EXPECT_EQ(Pool().GetSortedSoundData(i), Pool().GetSoundData(i));
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, SoundDataTest, testing::Values(ArchiveType::Text, ArchiveType::Binary));

using SoundDataPoolTest = Testing::SoundTest;

// The effect item's keys in their order, "type" by name and "isResident" always false.
TEST_F(SoundDataPoolTest, EffectItemWritesItsKeysInOrder) {
    // An effect item may carry another type. Using Dialogue here shows that the type is written by
    // name, and from the item instead of from the file it is in.
    SoundDataPool::EffectData item = Effect(u"BOOM", SoundType::Dialogue);
    WriteEffects({item});
    const std::string text = folder.ReadBytes("GameInfo/SoundEffects.sounddata");
    const std::vector<std::string> keys = {"numEffects", "effect", "name", "fileName", "type \"Dialogue\"", "is3D",
                                           "priority", "threshold", "minAttenuationDist",
                                           "maxNumPlayingSimultaneously", "isLooping", "isResident FALSE",
                                           "minRespawnTime", "fadeInTime", "fadeOutTime", "alternateGroup"};
    size_t at = 0;
    for (const std::string& key : keys) {
        // Each search starts where the last match ended, so a key that is present but too early in
        // the file is not found and fails the test.
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << text;
        at = found + key.size();
    }
    // The music item's keys differ from its field order.
    WriteMusic({Music(u"M", 0.5f, 0.1f, 0.0f, 0.2f)});
    const std::string music = folder.ReadBytes("GameInfo/SoundMusic.sounddata");
    EXPECT_LT(music.find("actionLevel"), music.find("actionRange"));
    EXPECT_LT(music.find("actionRange"), music.find("emotionLevel"));
    EXPECT_LT(music.find("emotionLevel"), music.find("emotionRange"));
}

TEST_F(SoundDataPoolTest, UnknownTypeNameReadsAsInvalidAndTheRecordStays) {
    // Written by hand, since an item's type is written by its name and so could not produce an
    // unknown one such as Boom.
    folder.WriteBytes("GameInfo/SoundEffects.sounddata",
                      "TXT2\nnumEffects 1\neffect\n\tname \"ODD\"\n\tfileName \"odd.wav\"\n\ttype \"Boom\"\n"
                      "\tis3D FALSE\n\tpriority 1\n\tthreshold 0\n\tminAttenuationDist 0\n"
                      "\tmaxNumPlayingSimultaneously 1\n\tisLooping FALSE\n\tisResident TRUE\n\tminRespawnTime 0\n"
                      "\tfadeInTime 0\n\tfadeOutTime 0\n\talternateGroup \"\"\n");
    ReportRecorder reports;
    Pool().Load();
    ASSERT_EQ(Pool().GetCount(), 1);
    // The bad type costs the record its type but not its place: it can still be found by name.
    EXPECT_EQ(Find(u"ODD")->type, SoundType::Invalid);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Failed to convert 'Boom' to a SoundType::enum value.\n"),
              1);
}

// Five members of one group: each record takes at most three alternates, in load order.
TEST_F(SoundDataPoolTest, AlternatesLinkAtMostThreePerRecord) {
    std::vector<SoundDataPool::EffectData> items;
    for (int i = 0; i < 5; ++i) {
        // The names run from SHOT0 to SHOT4, the digit being built from the loop index.
        SoundDataPool::EffectData item = Effect(u"SHOT" + std::u16string(1, u'0' + i));
        item.alternateGroup = u"Shots";
        items.push_back(item);
    }
    items.push_back(Effect(u"LONER"));
    WriteEffects(items);
    ReportRecorder reports;
    Pool().Load();
    // A record is never its own alternate, so record 0 starts at 1 while record 4 gets 0, 1 and 2.
    // Five members with four others each make 20 links, of which 15 fit and 5 are refused.
    const std::vector<std::vector<int>> expected = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}, {0, 1, 2}};
    for (int i = 0; i < 5; ++i) {
        const SoundData& data = *Pool().GetSoundData(i);
        ASSERT_EQ(data.alternates.Size(), 3) << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(data.alternates[k], Pool().GetSoundData(expected[i][k])) << i;
    }
    // LONER names no group and gets no alternates, so an empty group name does not tie records
    // together.
    EXPECT_EQ(Pool().GetSoundData(5)->alternates.Size(), 0);
    // Record 0 refuses 4, record 1 refuses 4, record 2 refuses 4, and 3 and 4 refuse each other.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 5);
}

TEST_F(SoundDataPoolTest, OnlyTheFirstMissingSoundIsReported) {
    WriteEffects({Effect(u"BOOM")});
    Pool().Load();
    ReportRecorder reports;
    // An empty name is no sound: nothing is reported and the one report is kept for a real name.
    EXPECT_EQ(Pool().FindSoundData(u"", true), nullptr);
    EXPECT_EQ(Pool().FindSoundData(nullptr, true), nullptr);
    EXPECT_EQ(Pool().FindSoundData(u"NOPE", true), nullptr);
    EXPECT_EQ(Pool().FindSoundData(u"NOPE", true), nullptr);
    // A different missing name stays silent too: there is one report for the pool, not one per
    // name.
    EXPECT_EQ(Pool().FindSoundData(u"OTHER", true), nullptr);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Sound not found: NOPE"});
    // Names compare exactly.
    EXPECT_EQ(Pool().FindSoundData(u"boom", false), nullptr);
    EXPECT_NE(Pool().FindSoundData(u"BOOM", false), nullptr);
}

TEST_F(SoundDataPoolTest, LongNamesAreCutTo63Characters) {
    const std::u16string longName(80, u'N');
    SoundDataPool::EffectData item = Effect(longName);
    WriteEffects({item});
    ReportRecorder reports;
    Pool().Load();
    EXPECT_EQ(Pool().GetSoundData(0)->name.GetLength(), 63);
    // Names are cut when stored but not when looked up. The full 80 characters therefore find
    // nothing, and two names that share their first 63 characters would be stored alike.
    EXPECT_EQ(Find(longName.c_str()), nullptr);
    EXPECT_NE(Find(longName.substr(0, 63).c_str()), nullptr);
    EXPECT_FALSE(reports.Asserts().empty());  // the cut is reported
}

TEST_F(SoundDataPoolTest, MissingFilesAreSkippedAndReported) {
    WriteDialogue({Dialogue(u"HELLO")});
    ReportRecorder reports;
    // Load succeeds although two of the three files are missing; the record from the remaining
    // file is still usable.
    EXPECT_TRUE(Pool().Load());
    EXPECT_EQ(Pool().GetCount(), 1);
    const std::vector<std::u16string> errors = reports.Errors();
    // The errors follow the load order, music before effects.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(u"SoundMusic.sounddata"), std::u16string::npos);
    EXPECT_NE(errors[1].find(u"SoundEffects.sounddata"), std::u16string::npos);
    // Unloading empties the table, and a second load reads the files again.
    Pool().Unload();
    EXPECT_EQ(Pool().GetCount(), 0);
    // An index beyond the current count gives null, which is the case for index 0 once the pool is
    // empty.
    EXPECT_EQ(Pool().GetSortedSoundData(0), nullptr);
    Pool().Load();
    EXPECT_EQ(Pool().GetCount(), 1);
}

// Counts the file cannot hold, truncated files and garbage load nothing harmful.
TEST_F(SoundDataPoolTest, HostileFilesLoadSafely) {
    // The binary bodies pass their length explicitly because they contain zero bytes, at which a
    // plain string literal would be cut short.
    const std::vector<std::string> bodies = {
        std::string("BIN2\n\xC2\x00\x00\x00\xFF\xFF\xFF\xFF", 13),    // count -1
        std::string("BIN2\n\xC2\x00\x00\x00\xFF\xFF\xFF\x7F", 13),    // count 2^31 - 1
        std::string("BIN2\n\xC2\x00\x00\x00\x02\x00\x00\x00\x10\x00", 15),  // truncated item
        "TXT2\nnumEffects -5\n",
        "TXT2\nnumEffects 3\neffect\n\tname \"A\"\n",
        "garbage",
        "",
    };
    for (const std::string& body : bodies) {
        folder.WriteBytes("GameInfo/SoundEffects.sounddata", body);
        ReportRecorder reports;
        Pool().Load();
        // Three is the largest count here that is small enough to be honoured, so a partly read
        // file may leave up to three records. The exact number is left open on purpose by the
        // comparison.
        EXPECT_LE(Pool().GetCount(), 3);
        Pool().Unload();
        // The archive has to be closed after a failed read as well; a reader that returned early
        // without closing it would be caught here.
        EXPECT_EQ(g_Core->GetFileArchiveSystem()->GetOpenArchiveCount(), 0);
    }
}

// The table holds 4000 records; the rest is dropped with one report.
TEST_F(SoundDataPoolTest, RecordsBeyondTheTableAreDroppedWithOneReport) {
    std::vector<SoundDataPool::EffectData> items;
    // 3999 effects leave a single free slot. Dialogue loads last, so D1 takes it and D2 and D3 are
    // dropped.
    for (int i = 0; i < 3999; ++i) items.push_back(Effect(u"E" + std::u16string(StringConvert::FromUtf8(std::to_string(i)))));
    WriteEffects(items, ArchiveType::Binary);
    WriteDialogue({Dialogue(u"D1"), Dialogue(u"D2"), Dialogue(u"D3")}, ArchiveType::Binary);
    ReportRecorder reports;
    Pool().Load();
    EXPECT_EQ(Pool().GetCount(), 4000);
    EXPECT_NE(Find(u"D1"), nullptr);
    EXPECT_EQ(Find(u"D2"), nullptr);
    // Two records are dropped but the assert fires once, so the overflow is not reported again for
    // D3.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    EXPECT_EQ(Pool().GetSortedSoundData(3999), Find(u"D1"));
}

// Without a started audio system the sound file is still located, but nothing is loaded.
TEST_F(SoundDataPoolTest, SamplesLoadOnlyWithARunningDevice) {
    WriteEffects({Effect(u"BOOM"), Effect(u"GONE")});
    WriteSoundFiles({"BOOM.wav"});
    Pool().Load();
    {
        ReportRecorder reports;
        Find(u"BOOM")->LoadSample();
        Find(u"GONE")->LoadSample();
        EXPECT_FALSE(Find(u"BOOM")->HoldsDeviceData());
        ASSERT_EQ(reports.Errors().size(), 1u);  // only the missing file
        EXPECT_NE(reports.Errors()[0].find(u"GONE.wav"), std::u16string::npos);
        // The assert about a null sample accepts an audio system that is not started, so it stays
        // quiet here and fires in the last part of this test.
        EXPECT_TRUE(reports.Asserts().empty());
    }
    // Created only now, because the block above needs the audio system not to be running.
    FakeAudioDevice device;
    Find(u"BOOM")->LoadSample();
    ASSERT_TRUE(Find(u"BOOM")->HoldsDeviceData());
    EXPECT_EQ(device.lastPriority, 128);
    Find(u"BOOM")->LoadSample();  // already loaded
    // The second call finds the sample present and returns without asking the device again.
    EXPECT_EQ(device.loadedSamples.size(), 1u);

    device.failLoads = true;
    // The sample has to be released first; a record that still holds one would return early and
    // never reach the failing load.
    Find(u"BOOM")->Release();
    ReportRecorder reports;
    Find(u"BOOM")->LoadSample();
    ASSERT_EQ(reports.Errors().size(), 1u);
    // A result of 0 from rfind with start 0 means that the message begins with this text. What
    // follows the prefix is not checked.
    EXPECT_EQ(reports.Errors()[0].rfind(u"AudioSystem: LoadSample Failure: Unknown error : ", 0), 0u);
    EXPECT_EQ(reports.CountAsserts(u"m_pSample != NULL || !g_AudioSystem.IsStarted()"), 1);
}

TEST_F(SoundDataPoolTest, ReleaseLeastRecentlyPlayedFreesTheIdleRecordPlayedLongestAgo) {
    WriteEffects({Effect(u"A"), Effect(u"B"), Effect(u"C")});
    WriteSoundFiles({"A.wav", "B.wav", "C.wav"});
    Pool().Load();
    FakeAudioDevice device;
    for (const char16_t* name : {u"A", u"B", u"C"}) Find(name)->LoadSample();
    Find(u"A")->lastPlayTime = 30.0f;
    Find(u"B")->lastPlayTime = 10.0f;
    Find(u"C")->lastPlayTime = 20.0f;
    // B has the oldest play time, 10, but a record with sounds playing must keep its sample. Of
    // the idle ones, C at 20 is older than A at 30.
    Find(u"B")->m_SoundPlayingCount = 1;  // B plays: C is the idle one played longest ago
    Pool().ReleaseLeastRecentlyPlayed();
    EXPECT_TRUE(Find(u"A")->HoldsDeviceData());
    EXPECT_TRUE(Find(u"B")->HoldsDeviceData());
    EXPECT_FALSE(Find(u"C")->HoldsDeviceData());
    // The release sorts the table by play time, oldest first, so B leads it even though it was
    // passed over.
    EXPECT_EQ(Pool().GetSortedSoundData(0), Find(u"B"));
    // The count was set by hand and no sound will lower it, so it is returned to 0 before the pool
    // is torn down.
    Find(u"B")->m_SoundPlayingCount = 0;
}

TEST_F(SoundDataPoolTest, StatisticsPageListsRecordsHoldingDeviceData) {
    WriteEffects({Effect(u"A"), Effect(u"B"), Effect(u"C")});
    WriteSoundFiles({"A.wav", "B.wav"});
    Pool().Load();
    FakeAudioDevice device;
    device.statistics.cpuUsage = 1.5f;
    // Bytes are shown in units of 1048576: 2097152 becomes 2.00mb and 3145728 becomes 3.00mb.
    device.statistics.currentMemoryBytes = 2097152.0;
    device.statistics.maxMemoryBytes = 3145728.0;
    Find(u"A")->LoadSample();
    Find(u"B")->LoadSample();
    Find(u"B")->lastPlayTime = 4.0f;
    Find(u"B")->m_SoundPlayingCount = 2;
    DebugTextRender::StringInfoVector lines;
    Pool().BuildStatistics(lines, sounds.object);
    Pool().RenderStatistics(sounds.object);
    Find(u"B")->m_SoundPlayingCount = 0;
    const std::vector<std::u16string> texts = Testing::LineTexts(lines);
    // Ten lines come before the records, then one each for A and B. C was not loaded, so it gets
    // no line.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], u"CPUUsage: 1.500000");
    EXPECT_EQ(texts[1], u"Memory Usage - Current: 2.00mb Max: 3.00mb");
    EXPECT_EQ(texts[7], u"Sounds Playing: 0");
    EXPECT_EQ(texts[8], u"");
    EXPECT_EQ(texts[9], std::u16string(30, u' ') + u" Channel Volume");
    // The name is padded to 60 columns, one letter and 59 spaces, so the values line up. A has not
    // been played and shows the starting time of -1.
    EXPECT_EQ(texts[10], u"A" + std::u16string(59, u' ') + u" PlayCount: 0 LastPlayTime:-1.000000");
    EXPECT_EQ(lines[10].textColor, DebugColors::White());
    EXPECT_EQ(texts[11], u"B" + std::u16string(59, u' ') + u" PlayCount: 2 LastPlayTime:4.000000");
    // B counts two playing sounds and is drawn in red, while the idle A is white.
    EXPECT_EQ(lines[11].textColor, DebugColors::Red());
}

TEST(SoundTypeTest, NamesAndOutOfRangeValues) {
    EXPECT_EQ(std::u16string(SoundType::ToString(-1)), u"Invalid");
    EXPECT_EQ(std::u16string(SoundType::ToString(0)), u"Music");
    EXPECT_EQ(std::u16string(SoundType::ToString(3)), u"UI");
    ReportRecorder reports;
    // Values run from -1 for Invalid to 3. Anything above gives null and one assert, so a caller
    // must not use the result without checking it.
    EXPECT_EQ(SoundType::ToString(4), nullptr);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

TEST(SoundIDVectorTest, EmptyListGivesAnEmptySoundAndPicksGoRoundFromTheSecond) {
    SoundIDVector empty;
    // An empty list has nothing to step to and returns an empty name, so callers need no size
    // check first.
    EXPECT_TRUE(empty.GetNext().IsEmpty());
    SoundIDVector list;
    for (const char16_t* name : {u"A", u"B", u"C"}) list.Add(SoundID(name));
    std::u16string picks;
    for (int i = 0; i < 4; ++i) picks += list.GetNext().GetName();
    // GetNext steps forward before it reads, so the first pick is B. After C it wraps round to A
    // and then reaches B again.
    EXPECT_EQ(picks, u"BCAB");
}

}  // namespace
}  // namespace Zorv
