#include <gtest/gtest.h>

#include <string>

#include "game/render/skybox_renderer.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class SkyboxRendererTest : public testing::Test {
protected:
    ~SkyboxRendererTest() override {
        g_SkyboxRenderer.ReleaseBackdropMesh();
        g_SkyboxRenderer.m_backdropMeshName = u"";
        g_SkyboxRenderer.m_backdropProperties = nullptr;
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

TEST_F(SkyboxRendererTest, ANameWithAPathIsNotLoaded) {
    ReportRecorder reports;
    g_SkyboxRenderer.SetSkybox(u"..\\..\\secret");
    EXPECT_EQ(g_SkyboxRenderer.m_backdropMesh, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh name is not a file name: ..\\..\\secret\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Skybox mesh created: ..\\..\\secret\n"), 0);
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
