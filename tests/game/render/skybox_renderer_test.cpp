/*
 * Drives the one global g_SkyboxRenderer and checks the fields, log reports, saved text and
 * recorded draws it leaves behind. Since that object outlives each test, the fixtures' destructors
 * put back what the tests change. Tests on the base fixture use the skybox records the harness
 * provides; those on the derived one drop these and, where they need records, build their own,
 * turn them into text, write that as a data file and let the renderer load it. Report recorders
 * are created just before the step under test, so that their counts cover that step and not the
 * preparation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh.h"
#include "game/render/skybox_renderer.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// googletest builds a new fixture for each test, so the game is new every time while the renderer
// is the same object throughout.
class SkyboxRendererTest : public testing::Test {
protected:
    // The body runs before the game member is destroyed, so the renderer is cleared while the
    // harness still exists. It also runs when an ASSERT ends a test early.
    ~SkyboxRendererTest() override {
        g_SkyboxRenderer.ReleaseBackdropMesh();
        g_SkyboxRenderer.m_backdropMeshName = u"";
        // Needs its own line: ReleaseBackdropMesh leaves this pointer alone when there is no
        // forced mesh, as a test below shows.
        g_SkyboxRenderer.m_backdropProperties = nullptr;
        // Names left over from one test would shift the indices that the next one expects.
        g_SkyboxRenderer.m_cachedBackdropMeshNames.clear();
    }
    HeadlessGame game;
};

// Goes from SetSkybox through the text form and back. The writer and the reader are the same
// global object, so each read overwrites the state that was just written.
TEST_F(SkyboxRendererTest, TheForcedBackdropIsSavedAndFoundAgain) {
    g_SkyboxRenderer.SetSkybox(u"Skybox_Yellow1");
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    // The conversion to std::u16string makes the check compare the characters; two raw pointers
    // would be compared by address.
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropProperties->meshName.CStr()), u"Skybox_Yellow1");
    const std::string text = game.RecordText([](Archive& a) { g_SkyboxRenderer.WriteContents(a); });
    EXPECT_NE(text.find("meshName \"Skybox_Yellow1\""), std::string::npos) << text;
    EXPECT_TRUE(game.RecordRoundTrips([](Archive& a) { g_SkyboxRenderer.WriteContents(a); },
                                      [](Archive& a) { g_SkyboxRenderer.ReadContents(a); },
                                      [](Archive& a) { g_SkyboxRenderer.WriteContents(a); },
                                      [](Archive& a) { g_SkyboxRenderer.ReadContents(a); },
                                      [](Archive& a) { g_SkyboxRenderer.WriteContents(a); }));
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"Skybox_Yellow1");
}

TEST_F(SkyboxRendererTest, AnEmptyNameLeavesTheBackdropToTheStarsWithOneWarning) {
    // Starts from a name that is not empty, so the check below proves that the read replaced it.
    g_SkyboxRenderer.m_backdropMeshName = u"Skybox_Yellow0";
    // The record is written by hand with the key and the length limit of 260, which gives a
    // meshName entry without going through SetSkybox.
    const std::string bytes = game.RecordText([](Archive& a) {
        FixedString<260> empty;
        a.WriteString(u"meshName", empty.CStr(), 260);
    });
    ReportRecorder reports;
    // RecordText returns the body alone. The "TXT" line has to be put in front before the text can
    // be read as a record, here and in the data files below.
    game.ReadRecord("TXT\n" + bytes, [](Archive& a) { g_SkyboxRenderer.ReadContents(a); });
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"");
    EXPECT_EQ(g_SkyboxRenderer.m_backdropMesh, nullptr);
    EXPECT_EQ(g_SkyboxRenderer.m_backdropProperties, nullptr);
    // The message has nothing between "for" and the full stop because the name is empty. A count
    // of 1 also rules out a second lookup that warns again.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Warning: No skybox properties found for .\n"), 1);
}

// The boundary case: 259 characters and the terminating null make 260, the limit used for meshName
// above. A reader that stopped one unit earlier would return 258 characters and fail the last
// check.
TEST_F(SkyboxRendererTest, ANameOfTheFullWrittenLengthIsReadWhole) {
    const std::u16string longName(259, u'k');
    g_SkyboxRenderer.m_backdropMeshName = longName.c_str();
    const std::string bytes = game.RecordText([](Archive& a) { g_SkyboxRenderer.WriteContents(a); });
    // Cleared so that the long name can only come back from the record.
    g_SkyboxRenderer.m_backdropMeshName = u"";
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + bytes, [](Archive& a) { g_SkyboxRenderer.ReadContents(a); });
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), longName);
}

TEST_F(SkyboxRendererTest, ANameWithAPathIsNotLoaded) {
    ReportRecorder reports;
    // The doubled backslashes are C++ escapes; the name itself holds single ones.
    g_SkyboxRenderer.SetSkybox(u"..\\..\\secret");
    EXPECT_EQ(g_SkyboxRenderer.m_backdropMesh, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh name is not a file name: ..\\..\\secret\n"), 1);
    // The zero count shows that the name is turned down before the step that reports a created
    // mesh.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh created: ..\\..\\secret\n"), 0);
}

TEST_F(SkyboxRendererTest, NextSkyboxWrapsAndTellsTheChat) {
    RecordingChatWindow chat;
    g_SkyboxRenderer.ChangeToNextSkybox();  // an empty list changes nothing
    EXPECT_TRUE(chat.lines.empty());
    for (const Char* name : {u"Skybox_Yellow0", u"Skybox_Yellow1", u"Skybox_DeepSpace0"}) {
        g_SkyboxRenderer.m_cachedBackdropMeshNames.push_back(FixedString<260>(name));
    }
    // A listed name gives its position, here 1 for the second of three.
    EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(u"Skybox_Yellow1"), 1);
    // An unlisted name gives 0, the same answer as for the first entry, so a caller cannot tell
    // the two apart from the result.
    EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(u"Unknown"), 0);
    // No forced mesh and no skybox star: the search starts after position 0.
    EXPECT_EQ(g_SkyboxRenderer.GetSkyboxStar(0), nullptr);
    // With position 0 as the start, the next entry is 0 + 1 = 1, which is Skybox_Yellow1.
    g_SkyboxRenderer.ChangeToNextSkybox();
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"Skybox_Yellow1");
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    // Comparing the whole list proves there was exactly one line, so the earlier call on the empty
    // list added nothing.
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Skybox changed to 'Skybox_Yellow1'"}));
}

// Names are compared unit by unit: a name that differs only in case names another skybox.
TEST_F(SkyboxRendererTest, LookUpsCompareNamesExactly) {
    // Skybox_Yellow1 is placed second on purpose of the index checks: a match gives 1, while a
    // name that is not found gives 0.
    for (const Char* name : {u"Skybox_Yellow0", u"Skybox_Yellow1"}) {
        g_SkyboxRenderer.m_cachedBackdropMeshNames.push_back(FixedString<260>(name));
    }
    ReportRecorder reports;
    const SkyboxProperties* exact = g_SkyboxRenderer.FindProperties(u"Skybox_Yellow1");
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(std::u16string(exact->meshName.CStr()), u"Skybox_Yellow1");
    // A successful lookup must log nothing; only a miss warns.
    EXPECT_TRUE(reports.IsEmpty());
    struct Case {
        const Char* name;
        const char16_t* warning;
    };
    // Two names differ in case and the third in a trailing space, which shows up in its warning
    // just before the full stop. A lookup that folded case or trimmed blanks would find a record
    // and fail here.
    for (const Case& c : {Case{u"skybox_yellow1", u"Warning: No skybox properties found for skybox_yellow1.\n"},
                          Case{u"SKYBOX_YELLOW1", u"Warning: No skybox properties found for SKYBOX_YELLOW1.\n"},
                          Case{u"Skybox_Yellow1 ", u"Warning: No skybox properties found for Skybox_Yellow1 .\n"}}) {
        EXPECT_EQ(g_SkyboxRenderer.FindProperties(c.name), nullptr);
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, c.warning), 1);
        EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(c.name), 0);
    }
    EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(u"Skybox_Yellow1"), 1);
}

// The record pointer is set by hand with no mesh behind it, so the release has nothing to free and
// must not touch the pointer.
TEST_F(SkyboxRendererTest, ReleasingWithoutAForcedMeshKeepsTheProperties) {
    const SkyboxProperties* properties = g_SkyboxRenderer.FindProperties(u"Skybox_DeepSpace0");
    ASSERT_NE(properties, nullptr);
    g_SkyboxRenderer.m_backdropProperties = properties;
    g_SkyboxRenderer.ReleaseBackdropMesh();
    EXPECT_EQ(g_SkyboxRenderer.m_backdropProperties, properties);
}

// The skybox files of a test's own: the harness's records are dropped first.
class SkyboxDataTest : public SkyboxRendererTest {
protected:
    // The base fixture and its game are constructed before this body runs, so the harness's
    // records are already in place and can be dropped.
    SkyboxDataTest() { g_SkyboxRenderer.ReleaseProperties(); }
    // Runs before the base destructor, so the records and the stars layer are cleared first, then
    // the backdrop, and the game goes last.
    ~SkyboxDataTest() override {
        g_SkyboxRenderer.ReleaseProperties();
        g_SkyboxRenderer.m_starsMesh = nullptr;
        g_SkyboxRenderer.m_starsMeshName = u"";
    }
    // Texture slot 1 stays empty between two filled slots, so a reader or writer that closed the
    // gap would be noticed. The dust colour has a different value in each channel, which would
    // reveal swapped channels.
    static SkyboxProperties Record(const Char* meshName, const Color& diffuse) {
        SkyboxProperties record;
        record.meshName = meshName;
        record.diffuseLiteColor = diffuse;
        record.dustCloudColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
        record.farStarIconCloudTextureNames[0] = u"CloudA";
        record.farStarIconCloudTextureNames[2] = u"CloudC";
        return record;
    }
    // The properties file's text holding the records.
    std::string PropertiesText(std::vector<SkyboxProperties>& records) {
        // The count comes first, followed by one "properties" object for each record, all under
        // the same key. The order of the vector becomes the order in the file, which later decides
        // index and which of two equal names is found.
        return "TXT\n" + game.RecordText([&](Archive& a) {
                   a.WriteInt(u"numProperties", static_cast<int>(records.size()));
                   for (SkyboxProperties& record : records) a.WriteObject(u"properties", record);
               });
    }
    void WriteProperties(const std::string& text) {
        // The path is the one LoadProperties searches, so each later load sees the text written
        // last.
        game.WriteDataFile("GameInfo/SkyBoxProperties.skyboxbackdropdata", text);
    }
    // Changes the first occurrence only. If the pattern is missing, the test is marked as failed
    // and the text comes back unchanged, since std::string::replace would throw for npos. EXPECT
    // is used because ASSERT needs a function that returns void.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
};

TEST_F(SkyboxDataTest, ARecordRoundTripsWithThreeTextureNamesAlways) {
    SkyboxProperties first = Record(u"Skybox_Red", Color{1.0f, 0.0f, 0.0f, 1.0f});
    first.environmentMapName = u"EnvMap";
    first.environmentIlluminationMapName = u"EnvLight";
    SkyboxProperties second, third;
    // The data passes from first to second to third, with a write after each read. What third
    // holds has therefore been through two full trips, so a loss in either direction shows up.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    // Only two names are set, yet the count is 3: the empty slot is written too, which keeps
    // CloudC at position 2.
    EXPECT_NE(text.find("numFarStarIconCloudTextureNames 3"), std::string::npos) << text;
    const char* order[] = {"meshName", "diffuseLiteColor", "diffuseDarkColor", "ambientLiteColor", "ambientDarkColor",
                           "specularColor", "dustCloudColor", "numFarStarIconCloudTextureNames", "textureName",
                           "environmentMapName", "environmentIlluminationMapName"};
    size_t at = 0;
    // Each search starts where the previous key was found, so a key that appears only earlier in
    // the text fails. For example, environmentMapName must come after the first textureName. The
    // match is case-sensitive, so "textureName" does not match inside
    // numFarStarIconCloudTextureNames.
    for (const char* key : order) {
        const size_t next = text.find(key, at);
        ASSERT_NE(next, std::string::npos) << key;
        at = next;
    }
    // The text form keeps eight bits per channel.
    EXPECT_NEAR(third.dustCloudColor.g, 0.5f, 1.0f / 255.0f);
    // 0.75 * 255 is 191.25, so the stored step is 191 or 192. Both lie within 1/255 of 0.75,
    // whichever way the value is rounded.
    EXPECT_NEAR(third.dustCloudColor.b, 0.75f, 1.0f / 255.0f);
    EXPECT_EQ(std::u16string(third.farStarIconCloudTextureNames[2].CStr()), u"CloudC");
    EXPECT_EQ(std::u16string(third.environmentIlluminationMapName.CStr()), u"EnvLight");
}

TEST_F(SkyboxDataTest, TheThreeFilesLoadAndTheFirstOfEqualNamesWins) {
    // The twins share a name and differ in colour, red and then green, so the colour tells which
    // one a lookup returned.
    std::vector<SkyboxProperties> records = {Record(u"Skybox_Twin", Color{1.0f, 0.0f, 0.0f, 1.0f}),
                                             Record(u"Skybox_Twin", Color{0.0f, 1.0f, 0.0f, 1.0f}),
                                             Record(u"Skybox_Other", Color{0.0f, 0.0f, 1.0f, 1.0f})};
    WriteProperties(PropertiesText(records));
    game.WriteDataFile("GameInfo/SkyBoxProperties.skyboxstarsdata", "TXT\nstarsMesh \"StarsLayer\"\n");
    game.WriteDataFile("skybox.manifest",
                       "TXT\nmeshFileCount 2\nmeshFileName \"Skybox_Twin\"\nmeshFileName \"Skybox_Other\"\n");
    g_SkyboxRenderer.Load();

    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_starsMeshName.CStr()), u"StarsLayer");
    ASSERT_EQ(g_SkyboxRenderer.m_cachedBackdropMeshNames.size(), 2u);
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_cachedBackdropMeshNames[1].CStr()), u"Skybox_Other");
    ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 3u);
    // index is the record's position in the file, counted from 0, so the third record has 2.
    EXPECT_EQ(g_SkyboxRenderer.m_propertiesVector[2].index, 2);
    const SkyboxProperties* twin = g_SkyboxRenderer.FindProperties(u"Skybox_Twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->index, 0);
    // An exact comparison works here because 0 and 1 survive the eight-bit text form unchanged.
    // The grey of 0.5 further down needs a tolerance.
    EXPECT_EQ(twin->diffuseLiteColor, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // Never set: white.
    EXPECT_EQ(twin->ambientDarkColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));

    // A reload takes the new file's records in its order; the forced backdrop's is found again.
    g_SkyboxRenderer.m_backdropMeshName = u"Skybox_Other";
    std::vector<SkyboxProperties> reloaded = {Record(u"Skybox_Other", Color{0.5f, 0.5f, 0.5f, 1.0f})};
    WriteProperties(PropertiesText(reloaded));
    g_SkyboxRenderer.Reload();
    // One record and not four: a reload replaces the old records and does not append to them.
    ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 1u);
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    EXPECT_NEAR(g_SkyboxRenderer.m_backdropProperties->diffuseLiteColor.r, 0.5f, 1.0f / 255.0f);
    ReportRecorder reports;
    // The twins were only in the replaced file, so the lookup now misses and warns.
    EXPECT_EQ(g_SkyboxRenderer.FindProperties(u"Skybox_Twin"), nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Warning: No skybox properties found for Skybox_Twin.\n"), 1);
    g_SkyboxRenderer.m_cachedBackdropMeshNames.clear();
}

TEST_F(SkyboxDataTest, TextureCountsOtherThanThreeAreReportedAndTheKeysAfterThemStillRead) {
    std::vector<SkyboxProperties> records = {Record(u"Skybox_Red", Color{1.0f, 0.0f, 0.0f, 1.0f})};
    const std::string text = PropertiesText(records);
    // names holds the expected content of the three slots, reports the number of failed count
    // checks during the load.
    struct Case {
        std::string text;
        int reports;
        std::vector<std::u16string> names;
    };
    // With a count of 2 the file gives CloudA and an empty name, and the third slot stays empty.
    // With a count of 4 the first three names fill the slots and CloudD is dropped. Each edit
    // changes the count and the entries together, so the file agrees with itself and differs only
    // from the fixed size of three.
    const Case cases[] = {
        {Replace(Replace(text, "numFarStarIconCloudTextureNames 3", "numFarStarIconCloudTextureNames 2"),
                 "textureName \"CloudC\"\n", ""),
         1, {u"CloudA", u"", u""}},
        {Replace(Replace(text, "numFarStarIconCloudTextureNames 3", "numFarStarIconCloudTextureNames 4"),
                 "textureName \"CloudC\"\n", "textureName \"CloudC\"\n\ttextureName \"CloudD\"\n"),
         1, {u"CloudA", u"", u"CloudC"}},
    };
    for (const Case& c : cases) {
        // Drops the record of the previous case, so the size checked below belongs to this load
        // alone.
        g_SkyboxRenderer.ReleaseProperties();
        WriteProperties(c.text);
        ReportRecorder reports;
        g_SkyboxRenderer.LoadProperties();
        // The assert is identified by the text of its condition, so rewording that condition in
        // the reader means changing this string too.
        EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), c.reports) << c.text;
        ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 1u) << c.text;
        const SkyboxProperties& record = g_SkyboxRenderer.m_propertiesVector[0];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::u16string(record.farStarIconCloudTextureNames[i].CStr()), c.names[static_cast<size_t>(i)]);
        }
        EXPECT_NEAR(record.dustCloudColor.b, 0.75f, 1.0f / 255.0f) << c.text;
        EXPECT_EQ(std::u16string(record.environmentIlluminationMapName.CStr()), u"") << c.text;
    }
}

TEST_F(SkyboxDataTest, HostileFilesAreBounded) {
    // A count far beyond what the file could hold reads nothing more than is there.
    WriteProperties("TXT\nnumProperties 2000000000\n");
    // The count is below 2147483647, the top of a 32-bit int, so it is large without overflowing.
    // No record follows it, and the vector must stay empty.
    g_SkyboxRenderer.LoadProperties();
    EXPECT_TRUE(g_SkyboxRenderer.m_propertiesVector.empty());

    // Texture names that are not bare file names are reported and not loaded.
    SkyboxProperties record = Record(u"Skybox_Red", Color{1.0f, 0.0f, 0.0f, 1.0f});
    // One name uses backslashes and the other a drive with a forward slash, so both kinds of
    // separator are covered, in a cloud texture and in an environment map.
    record.farStarIconCloudTextureNames[0] = u"..\\..\\secret";
    record.environmentMapName = u"C:/elsewhere";
    std::vector<SkyboxProperties> records = {record};
    WriteProperties(PropertiesText(records));
    ReportRecorder reports;
    g_SkyboxRenderer.LoadProperties();
    // The record itself is kept; only its two texture pointers stay null.
    ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 1u);
    EXPECT_EQ(g_SkyboxRenderer.m_propertiesVector[0].farStarIconCloudTextures[0], nullptr);
    EXPECT_EQ(g_SkyboxRenderer.m_propertiesVector[0].environmentMapTexture, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox texture name is not a file name: ..\\..\\secret\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox texture name is not a file name: C:/elsewhere\n"), 1);
}

TEST_F(SkyboxDataTest, MissingFilesLeaveTheDataAsItWasAndReleaseForgetsTheBackdropRecord) {
    // Set beforehand to show that a missing stars file does not clear the name.
    g_SkyboxRenderer.m_starsMeshName = u"Kept";
    {
        ReportRecorder reports;
        g_SkyboxRenderer.Load();
        // Each file's search reports it missing (and the kept stars name finds no mesh).
        for (const char16_t* error : {u"Failed to find data file 'SkyBoxProperties.skyboxstarsdata'. (SubPath = GameInfo)\n",
                                      u"Failed to find data file 'skybox.manifest'. (SubPath = .\\)\n",
                                      u"Failed to find data file 'SkyBoxProperties.skyboxbackdropdata'. (SubPath = GameInfo)\n"}) {
            // Count goes by the exact message, so the further report about the stars mesh does not
            // disturb these counts.
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, error), 1);
        }
    }
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_starsMeshName.CStr()), u"Kept");
    EXPECT_TRUE(g_SkyboxRenderer.m_cachedBackdropMeshNames.empty());
    EXPECT_TRUE(g_SkyboxRenderer.m_propertiesVector.empty());

    std::vector<SkyboxProperties> records = {Record(u"Skybox_Red", Color{1.0f, 0.0f, 0.0f, 1.0f})};
    WriteProperties(PropertiesText(records));
    g_SkyboxRenderer.LoadProperties();
    g_SkyboxRenderer.m_backdropProperties = g_SkyboxRenderer.FindProperties(u"Skybox_Red");
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    // The pointer set above refers to one of the records being released, so the release has to
    // clear it as well, or it would outlive its record.
    g_SkyboxRenderer.ReleaseProperties();
    EXPECT_EQ(g_SkyboxRenderer.m_backdropProperties, nullptr);
}

TEST_F(SkyboxDataTest, TheLayersDrawWithTheSkyboxEffectsUnlessHidden) {
    PipelineEffectRecord effects;
    // The braces matter: with round brackets this line would declare a function and not a Mesh.
    Mesh stars{MeshCreationParams()};
    Mesh backdrop{MeshCreationParams()};
    // Both layers are locals of this test, so the pointers are set to null again below. The
    // fixture's destructor calls ReleaseBackdropMesh after these meshes are gone.
    g_SkyboxRenderer.m_starsMesh = &stars;
    g_SkyboxRenderer.m_backdropMesh = &backdrop;
    g_SkyboxRenderer.Render(false);
    // Only the plain effect may appear in the list; the bloom variant belongs to Render(true).
    EXPECT_EQ(effects.Started(), (std::vector<int>{PipelineEffectID::KV_Skybox}));
    // One begin and one pass for each of the two layers.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Skybox), 2);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_Skybox), 2);
    // No star: the identity orientation, centred at the eye.
    const auto worlds = effects.Values(PipelineEffectID::KV_Skybox, "g_World");
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0], (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    g_SkyboxRenderer.Render(true);
    // Counted under its own ID, so these two begins do not add to those of the plain effect.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_SkyboxBloom), 2);

    // No forced backdrop and no star: the stars layer alone.
    g_SkyboxRenderer.m_backdropMesh = nullptr;
    g_SkyboxRenderer.Render(false);
    // The counts run on through the test: 2 from the first call and 1 for the stars layer make 3.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Skybox), 3);
    g_SkyboxRenderer.m_starsMesh = nullptr;
    // Checked last, so it covers the effects begun in all three Render calls.
    EXPECT_TRUE(effects.AreAllEnded());
}

}  // namespace
}  // namespace Zorv::Testing
