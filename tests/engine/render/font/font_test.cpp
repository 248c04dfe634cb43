#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/debug/data_problems.h"
#include "engine/render/font/font_system.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DataFolder;
using Testing::FakeDevice;
using Testing::ReportRecorder;

std::string FontFile(int height, const std::string& face) {
    return "TXT2\nVyreArchiveVersion 194\nFont\n\tHeight " + std::to_string(height) + "\n\tTypeFaceName \"" + face +
           "\"\n";
}

// Every font 14 pixels high in the face "Plain" (whose file exists), the list items without
// a face, and a device made after the fonts are read.
class FontTest : public testing::Test {
protected:
    void SetUp() override {
        Direct3D::ClearRegisteredFontFiles();
        for (int id = 0; id < FontID::Count; ++id) {
            const std::string name = StringConvert::ToUtf8(FontID::ToString(id));
            data.Folder().WriteBytes("Font/" + name + ".font", FontFile(14, id == FontID::ListItem ? "" : "Plain"));
        }
        data.Folder().WriteBytes("Font/Plain.ttf", "face");
        ASSERT_TRUE(g_FontSystem->Startup());
        ASSERT_TRUE(device.Create());
    }
    void TearDown() override {
        if (g_FontSystem->IsRenderingStarted()) g_FontSystem->EndRendering();
        device.Layer().RemoveDeviceChangeCallback(g_FontSystem);
        device.Shutdown();
        EXPECT_EQ(Direct3D::GetLiveCount(), 0);
    }
    const Font& Debugger() { return g_FontSystem->GetFont(FontID::Debugger); }
    std::vector<Direct3D::Font::TextDraw>& Draws() { return Debugger().GetD3DXFont()->draws; }
    std::vector<std::u16string> DrawnTexts() {
        std::vector<std::u16string> texts;
        for (const auto& draw : Draws()) texts.push_back(draw.text);
        return texts;
    }
    // The lines a wrapped draw of the text gives in an area of that width.
    std::vector<std::u16string> Wrap(const Char* text, int width) {
        Draws().clear();
        g_FontSystem->BeginRendering();
        Debugger().DrawText(text, {0, 0, width, 100}, Color(NamedColor::White), {{0, 0, 0}, 1, 1});
        g_FontSystem->EndRendering();
        return DrawnTexts();
    }

    DataFolder data;
    FakeDevice device;
};

TEST_F(FontTest, EachFontReadsItsFileAndRegistersItsFace) {
    const Font& last = g_FontSystem->GetFont(FontID::GameOverTitle);
    EXPECT_NE(std::u16string(last.GetFileName()).find(u"Font\\GameOverTitle.font"), std::u16string::npos);
    EXPECT_EQ(last.GetHeight(), 14);
    EXPECT_EQ(std::u16string(last.GetTypeFaceName()), u"Plain");
    // One registration per font with a face; the empty face registers nothing.
    EXPECT_EQ(Direct3D::GetRegisteredFontFiles().size(), static_cast<size_t>(FontID::Count - 1));
    EXPECT_NE(Direct3D::GetRegisteredFontFiles()[0].find(u"Plain.ttf"), std::u16string::npos);
    // Device fonts of the negative height, measured once.
    EXPECT_EQ(last.GetD3DXFont()->height, -14);
    EXPECT_EQ(std::u16string(last.GetD3DXFont()->faceName.CStr()), u"Plain");
    EXPECT_EQ(last.GetCachedMaxCharHeight(), 14);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Font), FontID::Count);
    EXPECT_NE(g_FontSystem->GetSprite(), nullptr);

    // Without the device the fonts keep their files and lose their sizes.
    device.Layer().RemoveDeviceChangeCallback(g_FontSystem);
    EXPECT_EQ(last.GetD3DXFont(), nullptr);
    EXPECT_EQ(last.GetCachedMaxCharHeight(), -1);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Font), 0);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Sprite), 0);
}

TEST_F(FontTest, TheDeviceFontHeightFollowsTheInterfaceScale) {
    device.Layer().RemoveDeviceChangeCallback(g_FontSystem);
    g_Settings->SetIsSetup(true);
    g_Settings->SetFloat(151, 1.5f);
    device.Layer().AddDeviceChangeCallback(g_FontSystem);
    EXPECT_EQ(Debugger().GetD3DXFont()->height, -21);
    EXPECT_EQ(Debugger().GetCachedMaxCharHeight(), 21);
    g_Settings->SetFloat(151, 1.0f);
    g_Settings->SetIsSetup(false);
}

TEST_F(FontTest, AMissingFontFileIsReportedWhenTheDeviceFontIsMade) {
    device.Layer().RemoveDeviceChangeCallback(g_FontSystem);
    Font orphan;
    ReportRecorder reports;
    g_FontSystem->LoadFont(orphan, u"Nowhere.font", u"Font");
    EXPECT_EQ(orphan.GetHeight(), -1);
    EXPECT_EQ(reports.Errors().size(), 1u) << "the data-file search reports the missing file";
    device.Layer().AddDeviceChangeCallback(g_FontSystem);
}

// A font file is a modder's data: its first mistake is said as a data problem naming the file
// from the data folder down, the line and the key expected.
TEST_F(FontTest, AMistakeInAFontFileIsSaidWithItsFileAndLine) {
    data.Folder().WriteBytes("Font/Misspelt.font", "TXT2\nVyreArchiveVersion 194\nFont\n\tHeigth 14\n\tTypeFaceName \"Plain\"\n");
    Font misspelt;
    DataProblems::Clear();
    {
        ReportRecorder reports;
        g_FontSystem->LoadFont(misspelt, u"Misspelt.font", u"Font");
    }
    const std::vector<std::u16string> lines = DataProblems::Lines();
    DataProblems::Clear();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(StringConvert::ToUtf8(lines[0]), "Font/Misspelt.font:4: expected the key \"Height\", found \"Heigth 14\"");
    EXPECT_EQ(misspelt.GetHeight(), -1);
}

TEST_F(FontTest, RenderingIsBracketedOnce) {
    ReportRecorder reports;
    g_FontSystem->BeginRendering();
    g_FontSystem->BeginRendering();
    EXPECT_EQ(reports.CountAsserts(u"! m_IsRenderingStarted"), 1);
    g_FontSystem->EndRendering();
    g_FontSystem->EndRendering();
    EXPECT_EQ(reports.CountAsserts(u"m_IsRenderingStarted"), 1);
}

TEST(FontID, Names) {
    EXPECT_EQ(std::u16string(FontID::ToString(0)), u"Debugger");
    EXPECT_EQ(std::u16string(FontID::ToString(33)), u"GameOverTitle");
    EXPECT_EQ(std::u16string(FontID::ToString(-1)), u"Invalid");
    ReportRecorder reports;
    EXPECT_EQ(FontID::ToString(34), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// The stand-in font advances 7 pixels per character at a height of 14.
TEST_F(FontTest, TrailingBlanksCountInAWidth) {
    EXPECT_EQ(Debugger().GetTextWidth(u"abc"), 21);
    EXPECT_EQ(Debugger().GetTextWidth(u"abc "), 28);
    EXPECT_EQ(Debugger().GetTextWidth(u"abc  "), 35);
    EXPECT_EQ(Debugger().GetTextWidth(u""), 0);
    // A text of 255 characters is measured as the device measures it: without its blank.
    const std::u16string long255 = std::u16string(254, u'w') + u" ";
    EXPECT_EQ(Debugger().GetTextWidth(long255.c_str()), 254 * 7);
    const std::u16string long254 = std::u16string(253, u'w') + u" ";
    EXPECT_EQ(Debugger().GetTextWidth(long254.c_str()), 254 * 7);
}

TEST_F(FontTest, WordWrapBreaksAtBlanksAndInsideWordsThatFitNowhere) {
    using Lines = std::vector<std::u16string>;
    // A word without breaks is cut after the longest prefix that fits, plus one character.
    EXPECT_EQ(Wrap(u"abcdefgh", 20), (Lines{u"abc", u"def", u"gh"}));
    // Narrower than one character: a character per line.
    EXPECT_EQ(Wrap(u"abc", 5), (Lines{u"a", u"b", u"c"}));
    // The first blank is taken unmeasured, so a first word wider than the area stays whole.
    EXPECT_EQ(Wrap(u"abcdefgh ij", 20), (Lines{u"abcdefgh ", u"ij"}));
    // Lines end with their blank; the next starts after it.
    EXPECT_EQ(Wrap(u"aa bb cc dd", 40), (Lines{u"aa bb ", u"cc dd"}));
    // A text that fits is one line, line feeds and all; a line feed is only a break.
    EXPECT_EQ(Wrap(u"ab\ncd", 1000), (Lines{u"ab\ncd"}));
    EXPECT_EQ(Wrap(u"aaaa\nbbbb cc", 40), (Lines{u"aaaa\nbbbb ", u"cc"}));
    EXPECT_EQ(Wrap(u"", 10), (Lines{u""}));
}

TEST_F(FontTest, WrappedLinesAreOneLineHeightApartAndMeasuredWithTheShadowPixel) {
    const TextDrawFormat wrapped = {{0, 0, 0}, 1, 0};
    EXPECT_EQ(Debugger().GetTextHeight(u"aa bb cc dd", 40, wrapped), 1 + 2 * 14);
    EXPECT_EQ(Debugger().GetTextHeight(u"aa bb cc dd", 40, {{0, 0, 0}, 1, 1}), 2 * 14);
    EXPECT_EQ(Debugger().GetTextHeight(u"aa bb cc dd", 40, {{0, 0, 0}, 0, 1}), 14);

    Draws().clear();
    ReportRecorder reports;
    g_FontSystem->BeginRendering();
    Debugger().DrawText(u"aa bb cc dd", {10, 20, 50, 40}, Color(NamedColor::Red), wrapped);
    g_FontSystem->EndRendering();
    EXPECT_TRUE(reports.IsEmpty());
    // Two shadow layers (each wrapped without shadow), then the text.
    ASSERT_EQ(Draws().size(), 6u);
    EXPECT_EQ(Draws()[0].rect, (Direct3D::Rect{12, 22, 52, 42}));
    EXPECT_EQ(Draws()[1].rect, (Direct3D::Rect{12, 22 + 14, 52, 42 + 14}));
    EXPECT_EQ(Draws()[0].color, Color(0.0f, 0.0f, 0.0f, 0.4f).ToARGB());
    EXPECT_EQ(Draws()[2].rect, (Direct3D::Rect{11, 21, 51, 41}));
    EXPECT_EQ(Draws()[2].color, Color(0.0f, 0.0f, 0.0f, 0.8f).ToARGB());
    EXPECT_EQ(Draws()[4].rect, (Direct3D::Rect{10, 20, 50, 40}));
    EXPECT_EQ(Draws()[5].rect, (Direct3D::Rect{10, 20 + 15, 50, 40 + 15}));
    EXPECT_EQ(Draws()[5].text, u"cc dd");
    EXPECT_EQ(Draws()[5].color, Color(NamedColor::Red).ToARGB());
}

TEST_F(FontTest, MeasuringNeedsNoRenderingButDrawingDoes) {
    ReportRecorder reports;
    int32_t height = 0;
    Debugger().DrawText(&height, u"text", {0, 0, 100, 0}, Color(), {{0, 2, 1}, 0, 0});
    EXPECT_EQ(height, 15);
    EXPECT_TRUE(reports.IsEmpty());
    Debugger().DrawText(u"text", {0, 0, 100, 20}, Color(), {{0, 2, 1}, 0, 1});
    EXPECT_EQ(reports.CountAsserts(u"m_IsRenderingStarted"), 1);
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws().back().alignment, (Direct3D::TextAlignment{{0, 2, 1}}));
}

TEST(DropShadow, TheStandardLayersAreBlackAtTwoAlphas) {
    Font::DropShadow_Standard shadow;
    shadow.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shadow.layers[0].color, Color(0.0f, 0.0f, 0.0f, 0.4f));
    EXPECT_EQ(shadow.layers[1].color, Color(0.0f, 0.0f, 0.0f, 0.8f));
    EXPECT_EQ(shadow.layers[0].xOffset, 2);
    EXPECT_EQ(shadow.layers[1].yOffset, 1);
    EXPECT_EQ(shadow.GetBaseColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    Font::DropShadowLayer fresh;
    EXPECT_EQ(fresh.colorScale, -1.0f);
    EXPECT_EQ(fresh.alphaScale, -1.0f);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// A headless program has fonts but no device: its windows' texts are laid out and painted
// (drawing nothing) without a report. With a device, a font that lost its device font is
// still reported.
TEST(FontWithoutDevice, TextIsLaidOutAndPaintedWithoutAReport) {
    Testing::DataFolder data;
    for (int id = 0; id < FontID::Count; ++id) {
        const std::string name = StringConvert::ToUtf8(FontID::ToString(id));
        data.Folder().WriteBytes("Font/" + name + ".font", FontFile(14, ""));
    }
    ASSERT_TRUE(g_FontSystem->Startup());
    ASSERT_EQ(GetD3DDevice(), nullptr);
    const Font& font = g_FontSystem->GetFont(FontID::Debugger);
    ASSERT_EQ(font.GetD3DXFont(), nullptr);
    Testing::ReportRecorder reports;
    g_FontSystem->BeginRendering();
    font.DrawText(u"a line that wraps", {0, 0, 40, 100}, Color(NamedColor::White), {{0, 0, 0}, 0, 1});
    font.DrawText(u"one line", {0, 0, 100, 20}, Color(NamedColor::White), {{0, 0, 0}, 0, 0});
    g_FontSystem->EndRendering();
    int32_t height = 0;
    font.DrawText(&height, u"text", {0, 0, 100, 0}, Color(), {{0, 2, 1}, 0, 0});
    EXPECT_EQ(height, font.GetCachedMaxCharHeight() + 1);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(FontTest, AFontWithoutItsDeviceFontIsReportedWhileADeviceExists) {
    ReportRecorder reports;
    Font lost;
    lost.DrawText(u"text", {0, 0, 100, 20}, Color(), {{0, 0, 0}, 0, 1});
    // The text without its shadows (they are drawn the same way).
    EXPECT_EQ(reports.CountAsserts(u"m_pD3DXFont != NULL"), 1);
}

}  // namespace
}  // namespace Zorv
