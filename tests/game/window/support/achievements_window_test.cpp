// The achievements page: the list's colours and the completed share, a selection kept across
// a rebuild (none stays none), the labels and the icon of the selected achievement by its
// completion, the layout definition that is never written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/command/achievements.h"
#include "game/player/hud_color.h"
#include "game/window/support/achievements_window.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks the achievements window against strings, unlock flags and HUD colours that the fixture
// puts into the game's globals and takes out again afterwards. The flags reach the screen by two
// routes: labels and icons read them whenever asked, while the list copies their colours at a
// Refresh. Tests therefore change a flag and look both with and without a rebuild. Painting is
// checked by opening a DrawRecord, painting, flushing the painter and then reading what was
// recorded.
const Color kPositive{0.0f, 1.0f, 0.0f, 1.0f};
const Color kNegative{1.0f, 0.0f, 0.0f, 1.0f};
const Color kSubValue{0.5f, 0.5f, 0.5f, 1.0f};
const Color kHighlight{1.0f, 1.0f, 0.0f, 1.0f};

// Comparing centres keeps the expected positions independent of the size of the brush that is
// drawn.
Point Centre(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

class AchievementsWindowTest : public HeadlessGameTest {
protected:
    // The initialisers copy the flags and colours before the body overwrites them. The colours are
    // stored as positive, negative, subValue, highlight, and the destructor relies on that order.
    AchievementsWindowTest() : savedUnlocked(g_Achievements->unlocked), savedColors{g_HUDColor->positive, g_HUDColor->negative, g_HUDColor->subValue, g_HUDColor->highlight} {
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 4\n"
                           "StringInfo\n\tID \"IDS_ACH_NAME\"\n\tValue \"Taken\"\n"
                           "StringInfo\n\tID \"IDS_ACH_DESC\"\n\tValue \"Took %s of it\"\n"
                           "StringInfo\n\tID \"IDS_DONE\"\n\tValue \"Completed\"\n"
                           "StringInfo\n\tID \"IDS_NOT_DONE\"\n\tValue \"Not completed\"\n");
        // The index is refreshed after the file is written and before the string system starts, so
        // that the start can find the new strings.
        g_Core->GetDataFileSystem()->RefreshIndex();
        g_StringSystem->StartUp();
        // All achievements share one name and description, so tests tell them apart by index and
        // never by text.
        for (auto& entry : g_Achievements->def.uiInfo.entries) {
            entry.name = u"IDS_ACH_NAME";
            entry.desc = u"IDS_ACH_DESC";
        }
        g_Achievements->unlocked = {};
        g_HUDColor->positive = kPositive;
        g_HUDColor->negative = kNegative;
        g_HUDColor->subValue = kSubValue;
        g_HUDColor->highlight = kHighlight;
        game.AddBrushes({"Backdrop", "NotDone", "Done"});
        window.def.isCompletedString = u"IDS_DONE";
        window.def.isNotCompletedString = u"IDS_NOT_DONE";
        window.def.iconBackdrop = BrushRef(u"Backdrop");
        window.def.notCompletedIcon = BrushRef(u"NotDone");
        window.def.iconBackdropArea = {0, 0, 64, 64};
        window.def.iconArea = {40, 40, 56, 56};
        window.def.selectedDesc.area = {70, 0, 300, 100};
        window.def.selectedDesc.font = FontID::Label;
        // The corner (100, 200) is the offset to add to each layout area when working out where
        // something is painted.
        window.SetArea({100, 200, 500, 600});
        // Empties the painter's queue, so that a later DrawRecord sees only what its own test
        // paints.
        g_WindowPainter->Flush();
    }
    ~AchievementsWindowTest() override {
        // Entries go back to their default state and not to a saved copy, which also removes an
        // icon a test has put on one of them.
        for (auto& entry : g_Achievements->def.uiInfo.entries) entry = AchievementsDef::AchievementsUIInfo();
        g_Achievements->unlocked = savedUnlocked;
        g_HUDColor->positive = savedColors[0];
        g_HUDColor->negative = savedColors[1];
        g_HUDColor->subValue = savedColors[2];
        g_HUDColor->highlight = savedColors[3];
        g_StringSystem->ShutDown();
        g_WindowPainter->Flush();
    }
    AchievementsList& list() { return window.def.achievementsList; }
    // A null text becomes a visible marker: a string cannot be built from null, and "no text"
    // stays distinct from an empty one.
    std::u16string Text(ScreenLabel& label) {
        const Char* text = window.GetText(&label);
        return text != nullptr ? text : u"<none>";
    }
    Color ColourOf(ScreenLabel& label) {
        Color colour;
        return window.GetTextColor(colour, &label);
    }
    // The record has to be open before the flush, and the quads are counted while it still exists.
    int PaintedQuads() {
        DrawRecord record;
        window.Paint({0, 0});
        g_WindowPainter->Flush();
        return static_cast<int>(record.QuadAreas().size());
    }

    FixedArray<bool, AchievementId::Count> savedUnlocked;
    Color savedColors[4];
    AchievementsWindow window;
};

TEST_F(AchievementsWindowTest, TheListIsColouredByCompletionAndTheShareCountsTheCompleted) {
    list().Refresh();
    // This total is also the divisor of the completed share.
    ASSERT_EQ(list().GetItemCount(), 68);
    EXPECT_EQ(Text(window.def.percCompleteValue), u"0%");
    for (int i = 0; i < 68; ++i) EXPECT_EQ(list().GetItem(i).colour, kSubValue) << i;
    EXPECT_EQ(std::u16string(list().GetItem(5).text.CStr()), u"Taken");
    EXPECT_EQ(ColourOf(window.def.percCompleteValue), kHighlight);

    // Only the flags change here. The label computes its share from them on the spot, whereas the
    // list keeps its colours until Refresh.
    for (bool& done : g_Achievements->unlocked) done = true;
    EXPECT_EQ(Text(window.def.percCompleteValue), u"100%") << "the share follows the records at once";
    EXPECT_EQ(list().GetItem(5).colour, kSubValue) << "the list only at its next rebuild";
    list().Refresh();
    EXPECT_EQ(list().GetItem(5).colour, kPositive);

    // Shares are rounded to the nearest whole percent: 1 of 68 is 1.47 and gives 1, 67 of 68 is
    // 98.53 and gives 99, and 17 of 68 is exactly 25.
    struct Case {
        int completed;
        const char16_t* text;
    } cases[] = {{0, u"0%"}, {1, u"1%"}, {17, u"25%"}, {34, u"50%"}, {67, u"99%"}, {68, u"100%"}};
    for (const Case& c : cases) {
        FixedString<32> text;
        // Takes the count as an argument, so no flags need setting for these cases.
        AchievementsWindow::FormatCompletedShare(text, c.completed);
        EXPECT_EQ(std::u16string(text.CStr()), c.text) << c.completed;
    }
}

TEST_F(AchievementsWindowTest, NothingSelectedStaysSoAndShowsNothing) {
    list().Refresh();
    // The tab holds a window and list of its own, so activating it and refreshing the fixture's
    // list test two separate rebuilds without a selection.
    AchievementsTabContentWindow tab;
    tab.OnTabActivated();
    list().Refresh();
    EXPECT_EQ(list().GetFirstSelectedIndex(), -1);
    EXPECT_EQ(Text(window.def.selectedName), u"<none>");
    EXPECT_EQ(Text(window.def.selectedIsCompletedLabel), u"<none>");
    EXPECT_EQ(Text(window.def.selectedIsCompletedValue), u"<none>");
    // White is the fallback; neither the positive nor the negative colour applies while nothing is
    // selected.
    EXPECT_EQ(ColourOf(window.def.selectedIsCompletedValue), Color(1.0f, 1.0f, 1.0f, 1.0f));
    DrawRecord record;
    // The fixture did set a backdrop brush, so an empty record shows that the backdrop depends on
    // a selection as well.
    window.Paint({0, 0});
    g_WindowPainter->Flush();
    EXPECT_TRUE(record.Calls().empty()) << "no icon, no description";
}

TEST_F(AchievementsWindowTest, ReshowingTheTabSelectsTheSameAchievementAgain) {
    AchievementsTabContentWindow tab;
    AchievementsList& tabList = tab.achievementsWindow.def.achievementsList;
    tab.OnTabActivated();
    tabList.SelectItem(12, true);
    // Changed between the two activations, so that the new colour proves a real rebuild while the
    // selection survives it.
    g_Achievements->unlocked[12] = true;
    tab.OnTabActivated();
    // Exactly one entry: restoring the selection must not add the same item twice.
    EXPECT_EQ(tabList.GetSelection().Size(), 1);
    EXPECT_EQ(tabList.GetFirstSelectedIndex(), 12);
    EXPECT_EQ(tabList.GetItem(12).colour, kPositive) << "rebuilt";
    EXPECT_EQ(std::u16string(tab.GetName()), u"AchievementsTabContentWindow");
    ASSERT_EQ(tab.GetChildren().Size(), 1);
    EXPECT_EQ(tab.GetChildren()[0], &tab.achievementsWindow);
}

TEST_F(AchievementsWindowTest, TheSelectionShowsItsStateIconAndDescription) {
    list().Refresh();
    list().SelectItem(12, true);
    EXPECT_EQ(Text(window.def.selectedName), u"Taken");
    EXPECT_EQ(Text(window.def.selectedIsCompletedValue), u"Not completed");
    EXPECT_EQ(ColourOf(window.def.selectedIsCompletedValue), kNegative);
    {
        DrawRecord record;
        window.Paint({0, 0});
        g_WindowPainter->Flush();
        const std::vector<Rectangle> quads = record.QuadAreas();
        // The backdrop has to come first, or it would cover the icon; the indices below rely on
        // that order.
        ASSERT_EQ(quads.size(), 2u) << "the backdrop and the not-completed icon";
        // Each brush centred in its area from the window's corner.
        EXPECT_EQ(Centre(quads[0]), (Point{132, 232}));
        // The icon area runs from 40 to 56, centre 48, and the window's corner adds (100, 200).
        // The backdrop's centre of 32 gives (132, 232) in the same way.
        EXPECT_EQ(Centre(quads[1]), (Point{148, 248}));
        const std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // The %s is replaced by empty text, which leaves the two spaces around it side by side.
        EXPECT_EQ(texts[0].text, u"Took  of it") << "an achievement without a threshold puts in nothing";
        EXPECT_EQ(texts[0].colour, kHighlight);
        EXPECT_TRUE(texts[0].format.isWordWrapped);
    }
    // Completed: its own icon, which this achievement lacks; the state in "positive".
    g_Achievements->unlocked[12] = true;
    // No Refresh in between: the state text and its colour follow the flag directly.
    EXPECT_EQ(Text(window.def.selectedIsCompletedValue), u"Completed");
    EXPECT_EQ(ColourOf(window.def.selectedIsCompletedValue), kPositive);
    // Only the backdrop is left. A completed achievement with no icon does not fall back to the
    // not-completed one.
    EXPECT_EQ(PaintedQuads(), 1);
    g_Achievements->def.uiInfo.entries[12].icon = BrushRef(u"Done");
    EXPECT_EQ(PaintedQuads(), 2);
}

TEST_F(AchievementsWindowTest, TheLayoutIsReadInOrderAndNeverWritten) {
    // A fresh window, because the fixture's own definition has already been filled by hand.
    AchievementsWindow read;
    ReportRecorder reports;
    ASSERT_TRUE(ReadRecordFromText(read.def,
                                   "achievementsList\n\tarea [ 1 , 2 , 3 , 4 ]\n"
                                   "percCompleteLabel\n\ttext \"IDS_PERC\"\n"
                                   "selectedDesc\n\tarea [ 5 , 6 , 7 , 8 ]\n\tfont \"Label\"\n"
                                   "selectedIsCompletedLabelString \"IDS_LABEL\"\n"
                                   "isCompletedString \"IDS_YES\"\n"
                                   "isNotCompletedString \"IDS_NO\"\n"
                                   "iconBackdrop \"Backdrop\"\n"
                                   "notCompletedIcon \"NotDone\"\n"
                                   "iconArea [ 9 , 9 , 1 , 1 ]\n"
                                   "iconBackdropArea [ 10 , 10 , 2 , 2 ]\n"));
    EXPECT_EQ(read.def.achievementsList.area, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(std::u16string(read.def.percCompleteLabel.textId.CStr()), u"IDS_PERC");
    // Width and height become edges: 5 + 7 = 12 and 6 + 8 = 14.
    EXPECT_EQ(read.def.selectedDesc.area, (Rectangle{5, 6, 12, 14}));
    EXPECT_EQ(read.def.selectedDesc.font, FontID::Label);
    EXPECT_EQ(std::u16string(read.def.isNotCompletedString.CStr()), u"IDS_NO");
    EXPECT_EQ(std::u16string(read.def.notCompletedIcon.GetName()), u"NotDone");
    EXPECT_EQ(read.def.iconBackdropArea, (Rectangle{10, 10, 12, 12}));
    // Checked before TextOf, since the attempt to write raises an assert of its own.
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(TextOf(read.def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
