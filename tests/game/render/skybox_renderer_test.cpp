#include <gtest/gtest.h>

#include <string>

#include "game/render/skybox_renderer.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class SkyboxRendererTest : public testing::Test {
protected:
    ~SkyboxRendererTest() override {
        g_SkyboxRenderer.ReleaseBackdropMesh();
        g_SkyboxRenderer.m_backdropMeshName = u"";
        g_SkyboxRenderer.m_backdropProperties = nullptr;
        g_SkyboxRenderer.m_cachedBackdropMeshNames.clear();
    }
    HeadlessGame game;
};

TEST_F(SkyboxRendererTest, TheForcedBackdropIsSavedAndFoundAgain) {
    g_SkyboxRenderer.SetSkybox(u"Skybox_Yellow1");
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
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
    g_SkyboxRenderer.m_backdropMeshName = u"Skybox_Yellow0";
    const std::string bytes = game.RecordText([](Archive& a) {
        FixedString<260> empty;
        a.WriteString(u"meshName", empty.CStr(), 260);
    });
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + bytes, [](Archive& a) { g_SkyboxRenderer.ReadContents(a); });
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"");
    EXPECT_EQ(g_SkyboxRenderer.m_backdropMesh, nullptr);
    EXPECT_EQ(g_SkyboxRenderer.m_backdropProperties, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Warning: No skybox properties found for .\n"), 1);
}

TEST_F(SkyboxRendererTest, ANameOfTheFullWrittenLengthIsReadWhole) {
    const std::u16string longName(259, u'k');
    g_SkyboxRenderer.m_backdropMeshName = longName.c_str();
    const std::string bytes = game.RecordText([](Archive& a) { g_SkyboxRenderer.WriteContents(a); });
    g_SkyboxRenderer.m_backdropMeshName = u"";
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + bytes, [](Archive& a) { g_SkyboxRenderer.ReadContents(a); });
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), longName);
}

TEST_F(SkyboxRendererTest, ANameWithAPathIsNotLoaded) {
    ReportRecorder reports;
    g_SkyboxRenderer.SetSkybox(u"..\\..\\secret");
    EXPECT_EQ(g_SkyboxRenderer.m_backdropMesh, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh name is not a file name: ..\\..\\secret\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh created: ..\\..\\secret\n"), 0);
}

TEST_F(SkyboxRendererTest, NextSkyboxWrapsAndTellsTheChat) {
    RecordingChatWindow chat;
    g_SkyboxRenderer.ChangeToNextSkybox();  // an empty list changes nothing
    EXPECT_TRUE(chat.lines.empty());
    for (const Char* name : {u"Skybox_Yellow0", u"Skybox_Yellow1", u"Skybox_DeepSpace0"}) {
        g_SkyboxRenderer.m_cachedBackdropMeshNames.push_back(FixedString<260>(name));
    }
    EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(u"skybox_yellow1"), 1);
    EXPECT_EQ(g_SkyboxRenderer.FindCachedBackdropMeshIndex(u"Unknown"), 0);
    // No forced mesh and no skybox star: the search starts after position 0.
    EXPECT_EQ(g_SkyboxRenderer.GetSkyboxStar(0), nullptr);
    g_SkyboxRenderer.ChangeToNextSkybox();
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"Skybox_Yellow1");
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Skybox changed to 'Skybox_Yellow1'"}));
}

TEST_F(SkyboxRendererTest, ReleasingWithoutAForcedMeshKeepsTheProperties) {
    const SkyboxProperties* properties = g_SkyboxRenderer.FindProperties(u"skybox_deepspace0");
    ASSERT_NE(properties, nullptr);
    g_SkyboxRenderer.m_backdropProperties = properties;
    g_SkyboxRenderer.ReleaseBackdropMesh();
    EXPECT_EQ(g_SkyboxRenderer.m_backdropProperties, properties);
}

}  // namespace
}  // namespace Zorv::Testing
