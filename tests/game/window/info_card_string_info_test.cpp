// Info-card segments and string templates: a template split into literal pieces and tokens,
// tokens that are none reported and left out, the cached line refilled by later calls, the
// pool's fallback reported once, a reload clearing the cache; segment sizes with the spacer's
// column, the price's cells and its rounding, and the size cached by UI scale.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_string_info.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using S = InfoCardStringInfo;

// Identifiers by address: each test's identifiers are literals of its own.
constexpr const Char* kHull = u"IDS_TEST_HULL";
constexpr const Char* kCredits = u"IDS_TEST_CREDITS";
constexpr const Char* kBad = u"IDS_TEST_BAD";
constexpr const Char* kSpaced = u"IDS_TEST_SPACED";
constexpr const Char* kLong = u"IDS_TEST_LONG";
constexpr const Char* kWordy = u"IDS_TEST_WORDY";

class InfoCardTemplates : public testing::Test {
protected:
    void SetUp() override {
        S::ClearCache();
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 6\n"
                           "StringInfo\n\tID \"IDS_TEST_WORDY\"\n\tValue \"" + std::string(300, 'w') + "*VALUE0*\"\n"
                           "StringInfo\n\tID \"IDS_TEST_LONG\"\n\tValue \"p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*p*VALUE0*\"\n"
                           "StringInfo\n\tID \"IDS_TEST_HULL\"\n\tValue \"Hull: *VALUE0* / *VALUE1*\"\n"
                           "StringInfo\n\tID \"IDS_TEST_CREDITS\"\n\tValue \"*VALUE0* credits\"\n"
                           "StringInfo\n\tID \"IDS_TEST_BAD\"\n\tValue \"a*VALUE5*b*value0*c*SPACING-1*d\"\n"
                           "StringInfo\n\tID \"IDS_TEST_SPACED\"\n\tValue \"x**SPACING120*y*SPACING*\"\n");
        g_StringSystem->StartUp();
        layout.stringInfoIconSizeDefault = {16, 16};
        layout.stringInfoTextSizeCredits = {40, 14};
        layout.stringInfoTextSizeResource = {25, 16};
        SetInfoCardLayout(&layout);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        S::ClearCache();
        SetInfoCardLayout(nullptr);
        g_StringSystem->ShutDown();
        g_WindowPainter->Flush();
    }
    HeadlessGame game;
    InfoCardDef layout;
};

TEST_F(InfoCardTemplates, ATemplateSplitsIntoLiteralsAndValuesAndIsRefilledByLaterCalls) {
    ReportRecorder reports;
    const S::LineRef line = S::FormatStringID(kHull, S(u"10", Color{1, 0, 0, 1}), S(u"20", Color{0, 1, 0, 1}));
    ASSERT_EQ(line->Size(), 4);
    EXPECT_EQ((*line)[0].tokenKind, -1);
    EXPECT_EQ(std::u16string((*line)[0].segment.text.CStr()), u"Hull: ");
    EXPECT_EQ((*line)[1].tokenKind, 0);
    EXPECT_EQ(std::u16string((*line)[1].segment.text.CStr()), u"10");
    EXPECT_EQ(std::u16string((*line)[2].segment.text.CStr()), u" / ");
    EXPECT_EQ((*line)[3].tokenArgument, 1);

    // The same identifier: the same line, with the second values and the literals recoloured.
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const S::LineRef again = S::FormatStringID(kHull, grey, S(u"11", Color{}), S(u"21", Color{}));
    EXPECT_EQ(again, line);
    EXPECT_EQ(std::u16string((*line)[1].segment.text.CStr()), u"11");
    EXPECT_EQ(std::u16string((*line)[3].segment.text.CStr()), u"21");
    EXPECT_EQ((*line)[2].segment.colour, grey);
    EXPECT_EQ(S::GetCacheCount(), 1);

    const S::LineRef credits = S::FormatStringID(kCredits, S(u"5", Color{}));
    ASSERT_EQ(credits->Size(), 2);
    EXPECT_EQ((*credits)[0].tokenKind, 0) << "a leading separator: the first piece is a token";
    EXPECT_TRUE(reports.Asserts().empty());

    // A null identifier is an empty line of its own.
    EXPECT_EQ(S::FormatStringID(nullptr)->Size(), 0);
    EXPECT_EQ(S::GetCacheCount(), 3);
}

TEST_F(InfoCardTemplates, PiecesThatAreNoTokensAreReportedAndLeftOut) {
    ReportRecorder reports;
    const S::LineRef line = S::FormatStringID(kBad);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3) << "VALUE5, value0 and SPACING-1";
    reports.Clear();
    // The four literals remain.
    ASSERT_EQ(line->Size(), 4);
    for (const S::Token& token : *line) EXPECT_EQ(token.tokenKind, -1);
    Size size;
    for (S::Token& token : *line) token.segment.GetSize(size, FontID::ListItem, 0);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(InfoCardTemplates, PiecesPastTheTwentiethAreReportedAndDropped) {
    ReportRecorder reports;
    const S::LineRef line = S::FormatStringID(kLong, S(u"v", Color{}));
    EXPECT_EQ(line->Size(), S::kMaxLineTokens);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    reports.Clear();
}

TEST_F(InfoCardTemplates, LongTextsRaiseNoReportAndALiteralKeepsAllItsText) {
    ReportRecorder reports;
    // A segment holds 255 characters: a longer text is cut there, never inside a surrogate pair.
    const std::u16string name(300, u'n');
    EXPECT_EQ(std::u16string(S(name.c_str(), Color{}).text.CStr()), name.substr(0, 255));
    const std::u16string astral = std::u16string(254, u'a') + u"\U0001F680" + u"tail";
    EXPECT_EQ(std::u16string(S(astral.c_str(), Color{}).text.CStr()), astral.substr(0, 254));

    // A template's literal longer than a segment takes as many segments as its text needs.
    const S::LineRef line = S::FormatStringID(kWordy, S(u"7", Color{}));
    std::u16string literal;
    int values = 0;
    for (const S::Token& token : *line) {
        if (token.tokenKind == -1) literal += token.segment.text.CStr();
        if (token.tokenKind == 0) ++values;
    }
    EXPECT_EQ(literal, std::u16string(300, u'w'));
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(InfoCardTemplates, SpacersPadToTheirColumnAndRunsOfSeparatorsCountOnce) {
    const S::LineRef line = S::FormatStringID(kSpaced);
    ASSERT_EQ(line->Size(), 4);
    EXPECT_EQ((*line)[1].tokenKind, 1);
    EXPECT_EQ((*line)[1].tokenArgument, 120);
    EXPECT_EQ((*line)[3].tokenArgument, 0) << "SPACING without a number is column 0";
    const struct {
        int x, width;
    } cases[] = {{150, 0}, {100, 20}, {120, 0}, {0, 120}};
    for (const auto& c : cases) {
        S spacer = (*line)[1].segment;
        Size size;
        spacer.GetSize(size, FontID::ListItem, c.x);
        EXPECT_EQ(size.width, c.width) << c.x;
        EXPECT_EQ(size.height, 0);
    }
}

TEST_F(InfoCardTemplates, ThePoolsFallbackIsReportedOnceAndAReloadClearsTheCache) {
    ReportRecorder reports;
    static Char ids[160][4];
    const std::u16string warning =
        u"*** Pool's Allocated Space has been used up.  new / delete is being used as a fallback. ***\n";
    for (int i = 0; i < 160; ++i) {
        ids[i][0] = u'I';
        ids[i][1] = static_cast<Char>(u'0' + i % 10);
        ids[i][2] = 0;
        S::FormatStringID(ids[i]);
        // The pool holds 150 entries and the list's root: the 151st entry is the first from
        // the heap, and the warning comes once.
        if (i == 149) {
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, warning.c_str()), 0);
        }
        if (i == 150) {
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, warning.c_str()), 1);
        }
    }
    EXPECT_EQ(S::GetCacheCount(), 160);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, warning.c_str()), 1);
    reports.Clear();
    S::ClearCache();
    EXPECT_EQ(S::GetCacheCount(), 0);
}

TEST_F(InfoCardTemplates, SegmentsMeasureTheirCellsAndCacheTheSizeByUIScale) {
    DrawRecord record;
    // A price: three icon cells, the credits cell and two resource cells; its height the
    // tallest cell.
    S price(Price(99.7f, 99.7f, 0.0f), true);
    Size size;
    price.GetSize(size, FontID::ListItem, 0);
    EXPECT_EQ(size, (Size{3 * 16 + 40 + 2 * 25, 16}));
    // The credits print their floor, the metal rounds.
    g_WindowPainter->Flush();
    price.Paint(FontID::ListItem, Rectangle{10, 20, 300, 36}, 1.0f);
    std::vector<std::u16string> texts;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        texts.push_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], u"99");
    EXPECT_EQ(texts[1], u"100");
    EXPECT_EQ(texts[2], u"0");
    g_WindowPainter->Flush();

    // Text measures with the font, and blank text too; the size stays until the scale moves.
    S text(u"abc", Color{});
    text.GetSize(size, FontID::ListItem, 0);
    EXPECT_EQ(size, (Size{3 * DrawRecord::kCharacterWidth, DrawRecord::kLineHeight}));
    S blank(u" \t", Color{});
    EXPECT_EQ(blank.kind, S::Blank);
    S empty(u"", Color{});
    empty.GetSize(size, FontID::ListItem, 0);
    EXPECT_EQ(size, (Size{0, DrawRecord::kLineHeight}));
    text.text = u"abcdef";
    text.GetSize(size, FontID::ListItem, 0);
    EXPECT_EQ(size.width, 3 * DrawRecord::kCharacterWidth) << "cached";
    const bool wasSetUp = g_Settings->IsSetup();
    const float scale = g_Settings->GetFloat(Window::kUIScaleSetting);
    g_Settings->SetIsSetup(true);
    g_Settings->SetFloat(Window::kUIScaleSetting, 1.25f);
    text.GetSize(size, FontID::ListItem, 0);
    EXPECT_EQ(size.width, 6 * DrawRecord::kCharacterWidth) << "measured again at the new scale";
    g_Settings->SetFloat(Window::kUIScaleSetting, scale);
    g_Settings->SetIsSetup(wasSetUp);
}

}  // namespace
}  // namespace Zorv::Testing
