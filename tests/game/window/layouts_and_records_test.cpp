// Icon-and-text areas, button grids, the action grid's slot lookup, the info card's text
// colour and the screen definition records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/font/font_id.h"
#include "engine/window/window_test_scopes.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/screens/player_create_mission_window.h"
#include "game/window/screens/player_tab_diplomacy.h"
#include "game/window/support/button_grid.h"
#include "game/window/support/player_setup_content_window.h"
#include "game/window/support/screen_records.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The second argument of the getters is a position that moves the result. With area {10, 20, 110,
// 40}, offset 30 and position {5, 5}, the split falls at 10 + 30 + 5 = 45: the icon part ends
// there and the text part starts there, so the two parts share an edge with no gap.
TEST(IconAndTextAreas, SplitTheScaledAreaAtTheScaledOffset) {
    IconAndTextAreas areas;
    areas.area = {10, 20, 110, 40};
    areas.textOffsetFromLeft = 30;
    Rectangle icon, text;
    EXPECT_EQ(areas.GetIconArea(icon, {5, 5}), (Rectangle{15, 25, 45, 45}));
    EXPECT_EQ(areas.GetTextArea(text, {5, 5}), (Rectangle{45, 25, 115, 45}));
    {
        // The offset scales together with the area: at 1.5 the left edge moves to 15 and the split
        // to (10 + 30) * 1.5 = 60. The inner block limits the scale, so the checks after it see
        // unscaled numbers again.
        Testing::ScopedUIScale scale(1.5f);
        EXPECT_EQ(areas.GetIconArea(icon, {0, 0}), (Rectangle{15, 30, 60, 60}));
        EXPECT_EQ(areas.GetTextArea(text, {0, 0}), (Rectangle{60, 30, 165, 60}));
    }
    areas.textOffsetFromLeft = 0;
    EXPECT_EQ(areas.GetIconArea(icon, {0, 0}), (Rectangle{10, 20, 10, 40})) << "an empty icon part";
    EXPECT_EQ(areas.GetTextArea(text, {0, 0}), (Rectangle{10, 20, 110, 40}));
    // The text form holds left, top, width and height, not the right and bottom edges kept in
    // memory: 110 - 10 = 100 and 40 - 20 = 20.
    EXPECT_EQ(Testing::TextOf(areas), "area [ 10 , 20 , 100 , 20 ]\ntextOffsetFromLeft 0\n");
}

class GridOwner;

// SetupButtonGrid fills in owner and index on the buttons it makes. The starting values nullptr
// and -1 cannot be mistaken for its work, since 0 is a real index.
class GridButton : public Window {
public:
    GridButton() : Window(u"GridButton") {}
    GridOwner* owner = nullptr;
    int index = -1;
};

// The new buttons become children of the window that GetContentWindow returns, which is why the
// test can count them there.
class GridOwner {
public:
    Window* GetContentWindow() { return &content; }
    Window content{u"Content"};
};

TEST(ButtonGrid, PlacesButtonsInRowsWithScaledSizesStridesAndOffset) {
    Testing::ScopedUIScale scale(1.5f);
    // The owner is declared before the buttons, so the buttons are destroyed first and their
    // parent window still exists at that moment.
    GridOwner owner;
    DynamicArray<GridButton> buttons;
    SetupButtonGrid(buttons, &owner, 7, {100, 200}, {20, 10}, {30, 14}, {4, 6}, 3);
    ASSERT_EQ(buttons.Size(), 7);
    EXPECT_EQ(owner.content.GetChildren().Size(), 7);
    // The start {100, 200} is taken as it is, while offset, stride and size are scaled by 1.5. The
    // first button sits at 100 + 4 * 1.5 = 106 and 200 + 6 * 1.5 = 209; columns are 30 * 1.5 = 45
    // apart, rows 14 * 1.5 = 21, and a button measures 30 by 15. With three columns, the seventh
    // button starts the third row at y = 209 + 2 * 21 = 251.
    const Point expected[7] = {{106, 209}, {151, 209}, {196, 209}, {106, 230}, {151, 230}, {196, 230}, {106, 251}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i].GetArea(), (Rectangle{expected[i].x, expected[i].y, expected[i].x + 30, expected[i].y + 15}))
            << i;
        EXPECT_EQ(buttons[i].index, i);
        EXPECT_EQ(buttons[i].owner, &owner);
    }
    // A new set-up destroys the old buttons (they leave the content window); none for 0 or less.
    SetupButtonGrid(buttons, &owner, 0, {0, 0}, {1, 1}, {1, 1}, {0, 0}, 3);
    EXPECT_EQ(buttons.Size(), 0);
    EXPECT_EQ(owner.content.GetChildren().Size(), 0);
    // A negative count is accepted input: besides leaving the array empty, it must raise no
    // report.
    ReportRecorder reports;
    SetupButtonGrid(buttons, &owner, -4, {0, 0}, {1, 1}, {1, 1}, {0, 0}, 3);
    EXPECT_EQ(buttons.Size(), 0);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(ActionGrid, TheSlotOfAnActionIsFoundInTheLastColumnThatHoldsItAndItsFirstRow) {
    BottomUserInputGridWindow window;
    UserInputGrid& grid = window.userInputGrid;
    for (int x = 0; x < 5; ++x) {
        // Only rows 0 and 1 get an area. Row 2 keeps its zero rectangle, so an action found there
        // gives the same result as one found nowhere.
        for (int y = 0; y < 2; ++y) grid.GetSlot({x, y}).area = {x * 10, y * 10, x * 10 + 9, y * 10 + 9};
    }
    grid.GetSlot({1, 2}).button0Action = 7;
    grid.GetSlot({3, 0}).button1Action = 7;
    grid.GetSlot({2, 0}).button0Action = 8;
    grid.GetSlot({2, 1}).button0Action = 8;
    grid.GetSlot({4, 2}).button1Action = 9;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Unset actions hold -1, so a lookup of -1 would match many slots. The free ones get
            // distinct numbers, 100 to 114 for the first action and 200 to 214 for the second,
            // leaving the second action of (4, 1) as the single -1. The numbers also stay clear of
            // 7, 8, 9 and 55.
            if (grid.GetSlot({x, y}).button0Action == -1) grid.GetSlot({x, y}).button0Action = 100 + x * 3 + y;
            if (grid.GetSlot({x, y}).button1Action == -1 && !(x == 4 && y == 1)) {
                grid.GetSlot({x, y}).button1Action = 200 + x * 3 + y;
            }
        }
    }
    struct Case {
        int action;
        Rectangle area;
    };
    const Case cases[] = {
        {7, {30, 0, 39, 9}},     // (1, 2) and (3, 0): the later column
        {8, {20, 0, 29, 9}},     // (2, 0) and (2, 1): the first row
        {9, {0, 0, 0, 0}},       // only in the third row, which keeps a zero area
        {55, {0, 0, 0, 0}},      // nowhere
        {-1, {40, 10, 49, 19}},  // the slot (4, 1) lacks its second action
        {200 + 0 * 3 + 1, {0, 10, 9, 19}},
    };
    // The last case looks up 201, the filler given to the second action of slot (0, 1), which
    // shows that second actions are searched as well as first ones.
    for (const Case& c : cases) EXPECT_EQ(window.GetSlotArea(c.action), c.area) << c.action;

    ReportRecorder reports;
    // Valid columns run from 0 to 4, so x = 5 is the first one past the end. The recorder is
    // created after the lookups above and therefore holds just this assertion.
    grid.GetSlot({5, 0});
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsPointValid( point )"}));
}

// The card's alpha goes unchanged into the fourth component while the other three stay at 1, so a
// fully faded card still yields white, merely transparent.
TEST(InfoCardPaintContext, TheDefaultTextIsWhiteFadedWithTheCard) {
    InfoCardPaintContext context;
    Color colour;
    context.alpha = 0.5f;
    EXPECT_EQ(context.GetDefaultTextColor(colour), Color(1.0f, 1.0f, 1.0f, 0.5f));
    context.alpha = 0.0f;
    EXPECT_EQ(context.GetDefaultTextColor(colour), Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST(ScreenRecords, EachReadsItsKeysInOrderAndWritesNoKey) {
    ReportRecorder reports;
    QuantityButtonWindow::ButtonLabelDef label;
    ASSERT_TRUE(Testing::ReadRecordFromText(label, "label \"IDS_TIME\"\nbrush \"Clock\"\n"));
    EXPECT_EQ(std::u16string(label.label.CStr()), u"IDS_TIME");
    EXPECT_EQ(std::u16string(label.brush.GetName()), u"Clock");

    PlayerAllianceWindow::AllianceStatusSharedDef status;
    ASSERT_TRUE(Testing::ReadRecordFromText(status, "statusIcon \"Ally\"\nbuttonText \"IDS_%s\"\n"));
    EXPECT_EQ(std::u16string(status.buttonText.CStr()), u"IDS_%s") << "stored as it is, never formatted here";
    PlayerAllianceWindow::AllianceTypeSharedDef type;
    ASSERT_TRUE(Testing::ReadRecordFromText(type, "buttonIcon \"Trade\"\n"));
    EXPECT_EQ(std::u16string(type.buttonIcon.GetName()), u"Trade");

    TextureQualitySettingButton::TextureQualityInfo quality;
    ASSERT_TRUE(Testing::ReadRecordFromText(quality, "text \"IDS_LOW\"\nicon \"Low\"\n"));
    EXPECT_EQ(std::u16string(quality.icon.GetName()), u"Low");

    PlayerSetupContentWindow::BigNameAndIconWindow::IconBackdropDef backdrop;
    // The index starts at -1 before anything is read; the record's text then replaces it.
    EXPECT_EQ(backdrop.themeIndexStart, -1);
    ASSERT_TRUE(Testing::ReadRecordFromText(backdrop, "backdropBrush \"B\"\nthemeIndexStart 2\nthemeIndexStop 5\n"));
    EXPECT_EQ(backdrop.themeIndexStop, 5);

    OtherPlayerRelationshipFrameDef frame;
    EXPECT_EQ(frame.relationshipFont, -1);
    ASSERT_TRUE(Testing::ReadRecordFromText(
        frame, "hoverArea [ 1 , 1 , 1 , 1 ]\nportraitFrameArea [ 2 , 2 , 2 , 2 ]\nportraitPictureArea [ 3 , 3 , 3 , 3 ]\n"
               "portraitDeadOverlayArea [ 4 , 4 , 4 , 4 ]\nportraitUnderlay \"U\"\nportraitOverlay \"O\"\n"
               "portraitOverlayWhenDead \"D\"\niconArea [ 5 , 5 , 5 , 5 ]\nrelationshipArea [ 6 , 6 , 6 , 6 ]\n"
               "relationshipFont \"Label\"\n"));
    // Rectangles in record text are left, top, width and height, so [ 6 , 6 , 6 , 6 ] becomes
    // right and bottom edges of 6 + 6 = 12.
    EXPECT_EQ(frame.relationshipArea, (Rectangle{6, 6, 12, 12}));
    EXPECT_EQ(frame.relationshipFont, FontID::Label);
    EXPECT_EQ(std::u16string(frame.portraitOverlayWhenDead.GetName()), u"D");
    // This check has to come before the writes below, because writing these records raises
    // assertions of its own.
    EXPECT_TRUE(reports.IsEmpty());

    EXPECT_EQ(Testing::TextOf(label), "");
    EXPECT_EQ(Testing::TextOf(status), "");
    EXPECT_EQ(Testing::TextOf(type), "");
    EXPECT_EQ(Testing::TextOf(quality), "");
    EXPECT_EQ(Testing::TextOf(backdrop), "");
    EXPECT_EQ(Testing::TextOf(frame), "");
    // Six records are written but five assertions are counted: the other five each assert, while
    // the texture quality record produces empty text without one.
    EXPECT_EQ(reports.CountAsserts(u"false"), 5) << "the texture quality record writes nothing silently";
}

// The "TextureQualityForShipBump" setting.
constexpr int kShipBumpSetting = 21;

// rfind with a start position of 0 can match only at the beginning of the line, so this counts
// lines that start with the prefix and not lines that merely contain it. Each comparison adds 0 or
// 1.
int CountSettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    return saves;
}

TEST(TextureQualitySettingButton, EachPressStepsTheLevelWithWrappingAndSavesTheSettings) {
    Testing::HeadlessGame game;
    TextureQualitySettingButton button(kShipBumpSetting);
    struct Case {
        int value;
        int source;
        int expected;
    };
    // Sources: 0 Enter, 1 cursor button 0, 2 cursor button 1, 3 gamepad accept; 0, 1 and 3 step
    // forward, 2 and any source outside the four step back.
    const Case cases[] = {
        {4, 1, 0}, {0, 2, 4}, {2, 0, 3}, {2, 3, 3}, {3, 2, 2}, {7, 1, 3}, {-6, 2, 3},
        {-1, 1, 0}, {9, 7, 3}, {1, -1, 0}, {0, 4, 4}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        g_Settings->SetInt(kShipBumpSetting, c.value);
        // The recorder is created after SetInt and anew for each case, so the count covers this
        // press alone.
        ReportRecorder reports;
        button.OnScreenButtonPressed(&button, c.source);
        EXPECT_EQ(g_Settings->GetInt(kShipBumpSetting), c.expected) << c.value << " source " << c.source;
        EXPECT_EQ(CountSettingsSaves(reports), 1) << "every press writes the settings file";
    }
    // Adding 1 to the largest int would overflow, which is undefined in C++. The mathematical
    // result 2147483648 leaves 3 when divided by 5, and that is what the step must return.
    EXPECT_EQ(TextureQualitySettingButton::NextLevel(2147483647, 1), 3) << "no overflow on the step";
    g_Settings->SetInt(kShipBumpSetting, 3);
}

TEST(TextureQualitySettingButton, ShowsTheLookOfTheCurrentLevelAndNothingOutsideTheLevels) {
    Testing::HeadlessGame game;
    // Only these two brushes are registered, matching the two levels whose icons are checked; the
    // levels between them have empty icon names.
    game.AddBrushes({"Low", "Extreme"});
    TextureQualitySettingButton button(kShipBumpSetting);
    ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        button, "area [ 0 , 0 , 10 , 10 ]\nfontId \"Label\"\niconOffsetFromLeft 0\ntextOffsetFromLeft 0\n"
                "underlay \"\"\noverlay \"\"\n"
                "textureQualityInfo-Low\n\ttext \"IDS_LOW\"\n\ticon \"Low\"\n"
                "textureQualityInfo-Medium\n\ttext \"IDS_MEDIUM\"\n\ticon \"\"\n"
                "textureQualityInfo-High\n\ttext \"IDS_HIGH\"\n\ticon \"\"\n"
                "textureQualityInfo-Highest\n\ttext \"IDS_HIGHEST\"\n\ticon \"\"\n"
                "textureQualityInfo-Extreme\n\ttext \"IDS_EXTREME\"\n\ticon \"Extreme\"\n"));
    // The sections fill levels in the order they are read, from Low at 0 to Extreme at 4, the same
    // numbers the setting stores.
    EXPECT_EQ(std::u16string(button.levels[4].text.CStr()), u"IDS_EXTREME");
    g_Settings->SetInt(kShipBumpSetting, 4);
    ASSERT_NE(button.GetText(), nullptr);
    EXPECT_EQ(std::u16string(button.GetText()), std::u16string(LookUpButtonText(u"IDS_EXTREME")));
    EXPECT_EQ(button.GetIconBrush(), game.FindBrush("Extreme"));
    g_Settings->SetInt(kShipBumpSetting, 0);
    EXPECT_EQ(button.GetIconBrush(), game.FindBrush("Low"));
    // Showing a level does not wrap as pressing does: 7 and -1 give no text and no brush, so a
    // caller must expect null from both getters.
    for (int outside : {7, -1}) {
        g_Settings->SetInt(kShipBumpSetting, outside);
        EXPECT_EQ(button.GetText(), nullptr) << outside;
        EXPECT_EQ(button.GetIconBrush(), nullptr) << outside;
    }
    EXPECT_EQ(Testing::TextOf(button), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1) << "the look is only read";
    g_Settings->SetInt(kShipBumpSetting, 3);
}

}  // namespace
}  // namespace Zorv
