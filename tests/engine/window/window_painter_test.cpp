// The window painter: queueing into fixed tables, layered runs drawn layer by layer, the
// brush state chosen at draw time, batching, overflow and the debug lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "support/draw_record.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DrawRecord;
using Testing::ReportRecorder;
using Kind = DrawRecord::Kind;

// Gives each state the same 4 by 4 box, so choosing another state does not change the texture part
// of a debug line. The painter's records point at the brush, so a test keeps its brushes alive
// until it has flushed.
Brush Named(const Char* name) {
    Brush brush;
    brush.name = name;
    for (int s = 0; s < BrushState::Count; ++s) brush.states[s].pixelBox = {0, 0, 4, 4};
    return brush;
}

// A text record that differs only in its text and font, for tests in which the place of the text
// does not matter.
WindowPainter::FontTextInfo Text(const Char* text, int font = 3) {
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.fontIndex = font;
    info.area = {0, 0, 50, 10};
    return info;
}

class WindowPainterTest : public testing::Test {
protected:
    // The painter is a global one shared by the tests. It is flushed before the record is cleared,
    // because flushing draws whatever is still queued and those calls must not count for the new
    // test. The warning is given once per run, so its memory is reset as well.
    void SetUp() override {
        painter.Flush();
        record.Clear();
        WindowPainter::ResetRunWarnings();
    }
    void TearDown() override {
        painter.SetPickPoint({0, 0});
        painter.SetPickButtonDown(false);
        // The debug lists are locals of the test body and are gone by now, so the painter must
        // drop its pointers before the flush below could write to them.
        painter.SetDebugBrushLists(nullptr, nullptr);
        painter.Flush();
        WindowPainter::ResetRunWarnings();
    }

    // What was drawn, as "brush:<name>" and "text:<text>" in order.
    std::vector<std::string> Drawn() const {
        // Collects just the text calls. Rectangles are checked by their kind in the record, and
        // brush names through the painter's debug list.
        std::vector<std::string> drawn;
        for (const DrawRecord::Call& c : record.Calls()) {
            if (c.kind == Kind::Text) drawn.push_back("text:" + StringConvert::ToUtf8(c.text.c_str()));
        }
        return drawn;
    }

    DrawRecord record;
    WindowPainter& painter = *g_WindowPainter;
};

TEST_F(WindowPainterTest, ConsecutiveLayeredItemsWithOneKeyAreDrawnLayerByLayer) {
    Brush b1 = Named(u"b1"), b2 = Named(u"b2"), b3 = Named(u"b3"), lone = Named(u"lone");
    DebugTextRender::StringInfoVector drawnBrushes;
    // The second list receives a line for each brush drawn, in drawing order, which gives the
    // names that the drawing record's rectangles are not asked for here.
    painter.SetDebugBrushLists(nullptr, &drawnBrushes);
    Brush* brushes[3] = {&b1, &b2, &b3};
    const Char* texts[3] = {u"t1", u"t2", u"t3"};
    for (int i = 0; i < 3; ++i) {
        // The number is the key: neighbouring items that share it form one run. Three items with
        // 61 are drawn as one run, their first layers together and then their second layers.
        WindowPainter::LayeredItem item(61);
        item.AddBrush(WindowPainter::BrushInfo(brushes[i], {0, 0, 4, 4}, Color(), 5));
        item.AddFontText(Text(texts[i]));
        // An empty layer takes a place in the item but draws nothing, so neither expected list has
        // an entry for it.
        item.AddEmptyLayer();
        painter.PaintLayeredItem(item);
    }
    // Another key splits the run.
    WindowPainter::LayeredItem other(7);
    // Here the text is the lower layer and the brush the upper one, the reverse of the items
    // above, so the order shows that layers follow the order of adding and not the kind of record.
    other.AddFontText(Text(u"x"));
    other.AddBrush(WindowPainter::BrushInfo(&lone, {0, 0, 4, 4}, Color(), 5));
    painter.PaintLayeredItem(other);
    painter.Flush();

    std::vector<std::u16string> order;
    for (int i = 0; i < drawnBrushes.Size(); ++i) {
        const std::u16string line = drawnBrushes[i].text.CStr();
        // A debug line begins with the brush's name and its state in brackets; cutting at the
        // bracket leaves the name.
        order.push_back(line.substr(0, line.find(u'(')));
    }
    EXPECT_EQ(order, (std::vector<std::u16string>{u"b1", u"b2", u"b3", u"lone"}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"text:t1", "text:t2", "text:t3", "text:x"}));
    // Brushes 1-3 come before the texts 1-3; text x before the lone brush.
    std::vector<Kind> kinds;
    for (const DrawRecord::Call& c : record.Calls()) {
        // Batch starts, font brackets and the like are skipped, so just the order of quads and
        // texts is compared.
        if (c.kind == Kind::Rectangle || c.kind == Kind::Text) kinds.push_back(c.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Rectangle, Kind::Rectangle, Kind::Rectangle, Kind::Text, Kind::Text,
                                        Kind::Text, Kind::Text, Kind::Rectangle}));
}

TEST_F(WindowPainterTest, TheBrushStateFollowsFlagsPickPointAndButton) {
    Brush brush = Named(u"B");
    DebugTextRender::StringInfoVector underCursor, all;
    // The first list takes the brushes under the pick point, the second the brushes drawn; both
    // are filled while flushing.
    painter.SetDebugBrushLists(&underCursor, &all);
    struct Case {
        Point pick;
        bool buttonDown;
        bool enabled, focused, forcedOver, forcedNormal;
        const char16_t* state;
    };
    const Case cases[] = {
        {{5, 5}, true, true, false, false, false, u"Pressed"},
        {{5, 5}, false, true, false, false, false, u"CursorOver"},
        {{10, 5}, false, true, false, false, false, u"Normal"},   // on the right edge: outside
        {{10, 5}, false, true, true, false, false, u"Focused"},
        {{5, 5}, true, false, true, false, false, u"Disabled"},  // disabled wins over the cursor
        {{50, 50}, true, true, false, true, false, u"Pressed"},   // forced cursor-over, button held
        {{5, 5}, true, false, true, true, true, u"Normal"},       // forced normal wins over everything
    };
    for (const Case& c : cases) {
        painter.SetPickPoint(c.pick);
        painter.SetPickButtonDown(c.buttonDown);
        painter.PaintBrush(WindowPainter::BrushInfo(&brush, {0, 0, 10, 10}, Color(), 5, c.enabled, c.focused,
                                                    c.forcedOver, c.forcedNormal));
        // Emptied between queueing and flushing, so the single entry expected below can only come
        // from this case's flush.
        all.Clear();
        underCursor.Clear();
        painter.Flush();
        ASSERT_EQ(all.Size(), 1);
        const std::u16string line = all[0].text.CStr();
        // Keeps the line up to and including the closing bracket, for example B(Pressed), and
        // leaves the areas to the check after the loop.
        EXPECT_EQ(line.substr(0, line.find(u')') + 1), std::u16string(u"B(") + c.state + u")")
            << StringConvert::ToUtf8(c.state);
        // Both edges count as outside, so x = 10 on a brush from 0 to 10 misses. The list goes by
        // the real pick point and not by the forced flags: the case at 50,50 is drawn as Pressed
        // but is not listed, while the forced normal one at 5,5 is.
        const bool inside = c.pick.x > 0 && c.pick.x < 10 && c.pick.y > 0 && c.pick.y < 10;
        EXPECT_EQ(underCursor.Size(), inside ? 1 : 0);
    }
    // The lists still hold the last case, so its whole line can be checked, with the texture box
    // that Named sets.
    EXPECT_EQ(std::u16string(all[0].text.CStr()), u"B(Normal) Area[0,0,10,10] Tex[0,0,4,4]");
}

TEST_F(WindowPainterTest, TablesDropWhatDoesNotFitAndWarnOnceForAllTables) {
    ReportRecorder reports;
    Brush brush = Named(u"Add");
    for (int i = 0; i < WindowPainter::kMaxAdditiveBrushes; ++i) {
        // A call returns the record's index in its table, counting from 0 after a flush; -1 means
        // that the table was full.
        EXPECT_EQ(painter.PaintAdditiveBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5)), i);
    }
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(painter.PaintAdditiveBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5)), -1);
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{u"*** Warning: WindowPainter has run out of space for BrushAdditiveInfo ***\n"}));
    painter.Flush();
    // The ten that fitted are still drawn; the refused one has no effect on them.
    EXPECT_EQ(record.Of(Kind::Rectangle).size(), 10u);
    // Another table in a later frame: no second warning.
    for (int i = 0; i <= WindowPainter::kMaxLines; ++i) painter.PaintLine(nullptr, 0, Color());
    // The loop queues one line more than its table holds. The flag behind the warning is shared by
    // the tables, so the count stays at the one from the additive brushes.
    EXPECT_EQ(reports.Logs().size(), 1u);
    painter.Flush();
}

// A drawing needs two places: its record in the table of its kind, and a paint item that puts it
// in the drawing order. This test fills the second while the first still has room.
TEST_F(WindowPainterTest, TheItemAfterTheLastPaintItemIsStoredButNeverDrawnAndNotWarned) {
    ReportRecorder reports;
    Brush brush = Named(u"B");
    for (int i = 0; i < WindowPainter::kMaxPaintItems; ++i) {
        painter.PaintBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5));
    }
    EXPECT_EQ(painter.GetPaintItemCount(), WindowPainter::kMaxPaintItems);
    // The text table has room: the record is stored, but there is no paint item left for it.
    EXPECT_EQ(painter.PaintFontText(Text(u"late")), 0);
    // The call returned a valid index and the count went up, so neither of them tells that the
    // text will be drawn.
    EXPECT_EQ(painter.GetFontTextCount(), 1);
    EXPECT_TRUE(reports.IsEmpty());
    painter.Flush();
    EXPECT_EQ(record.Of(Kind::Rectangle).size(), 4000u);
    // Flush walks the paint items, and none of them refers to the late text.
    EXPECT_TRUE(record.Texts().empty());
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(WindowPainterTest, EmptyTextsLongTextsLongLinesAndTooManyLayersAreCutSafely) {
    ReportRecorder reports;
    // An empty text is refused with the same -1 as a full table, but takes no place and gives no
    // warning.
    EXPECT_EQ(painter.PaintFontText(Text(u"")), -1);
    EXPECT_EQ(painter.GetFontTextCount(), 0);

    const std::u16string longText(600, u'x');
    ASSERT_EQ(painter.PaintFontText(Text(longText.c_str())), 0);
    // The stored text ends after 511 of the 600 characters; the call still succeeds.
    EXPECT_EQ(painter.GetFontTextInfo(0).text.GetLength(), 511);

    std::vector<Point> points(150);
    for (int i = 0; i < 150; ++i) points[i] = {i, i};
    ASSERT_EQ(painter.PaintLine(points.data(), 150, Color()), 0);
    // A line keeps its first 100 points out of 150 in the same silent way.
    EXPECT_EQ(painter.GetLine(0).count, 100);

    WindowPainter::LayeredItem item(1);
    for (int i = 0; i < WindowPainter::kMaxLayers; ++i) item.AddEmptyLayer();
    // Filling the item exactly to its limit is allowed; just the layer after that raises the
    // assert.
    EXPECT_TRUE(reports.IsEmpty());
    item.AddEmptyLayer();
    // The assert is recorded and the call returns, so the test goes on and finds the number of
    // entries unchanged.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    EXPECT_EQ(item.entries.Size(), WindowPainter::kMaxLayers);
    // Removes the expected assert, so the empty check at the end speaks for the flush alone. The
    // layered item was never queued and is not drawn.
    reports.Clear();
    painter.Flush();
    ASSERT_EQ(record.Of(Kind::Lines).size(), 1u);
    EXPECT_EQ(record.Of(Kind::Lines)[0].points.size(), 100u);
    EXPECT_EQ(record.Texts()[0].size(), 511u);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(WindowPainterTest, BatchesRestartOnlyWhenTheKindOfDrawingChanges) {
    // The kinds below are queued in an order that makes the batch change at nearly each step,
    // except between the two plain brushes.
    Brush brush = Named(u"B");
    painter.PaintBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5));
    painter.PaintBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5));
    painter.PaintAdditiveBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5));
    painter.PaintFontText(Text(u"a"));
    painter.PaintRectangle({1, 1, 2, 2}, Color(), 0);
    painter.PaintRectangle({1, 1, 2, 2}, Color(), 7);
    painter.PaintRectangleBorder({1, 1, 2, 2}, Color(), 3);
    const Point line[2] = {{0, 0}, {5, 5}};
    painter.PaintLine(line, 2, Color());
    EXPECT_EQ(painter.GetBatchMode(), 0) << "nothing is drawn while queueing";
    painter.Flush();
    std::vector<std::string> steps;
    // Turns the calls into short words: a start shows its mode and blend values, and a fill shows
    // its mode.
    for (const DrawRecord::Call& c : record.Calls()) {
        switch (c.kind) {
            case Kind::StartPrimitives: steps.push_back("start " + std::to_string(c.modeValue) + "," + std::to_string(c.blend)); break;
            case Kind::StopPrimitives: steps.push_back("stop"); break;
            case Kind::Rectangle: steps.push_back("quad"); break;
            case Kind::FilledRectangle: steps.push_back("fill " + std::to_string(c.modeValue)); break;
            case Kind::RectangleBorder: steps.push_back("border"); break;
            case Kind::StartLines: steps.push_back("lines{"); break;
            case Kind::Lines: steps.push_back("line"); break;
            case Kind::StopLines: steps.push_back("}lines"); break;
            case Kind::BeginFonts: steps.push_back("fonts{"); break;
            case Kind::EndFonts: steps.push_back("}fonts"); break;
            case Kind::Text: steps.push_back("text"); break;
            // Calls of other kinds are left out, which keeps the expected list to batching and
            // drawing.
            default: break;
        }
    }
    // The two brushes share one start. The additive brush needs blend 3, the second rectangle mode
    // 7, and texts and lines have brackets of their own, so the open batch is stopped before each
    // of these. After the lines a plain batch is started again, and the end of the flush stops it
    // although nothing was drawn in it.
    EXPECT_EQ(steps, (std::vector<std::string>{"start 0,1", "quad", "quad", "stop", "start 0,3", "quad", "stop",
                                               "fonts{", "text", "}fonts", "start 0,1", "fill 0", "stop",
                                               "start 7,1", "fill 7", "stop", "start 0,1", "border", "stop",
                                               "lines{", "line", "}lines", "start 0,1", "stop"}));
    // A flush leaves the queue and the batch mode as they were at the start, so the next frame
    // counts from 0.
    EXPECT_EQ(painter.GetPaintItemCount(), 0);
    EXPECT_EQ(painter.GetBrushCount(), 0);
    EXPECT_EQ(painter.GetBatchMode(), 0);
}

TEST_F(WindowPainterTest, ButtonBrushesQueueUnderlayIconAndOverlayWithThePressedOffset) {
    // Stands in for the real cursor during this test; its button starts up, which the first call
    // relies on.
    Testing::TestCursor cursor;
    Brush under = Named(u"under"), underPressed = Named(u"underPressed"), over = Named(u"over"),
          overPressed = Named(u"overPressed"), icon = Named(u"icon");
    const Rectangle area{10, 10, 50, 30};
    const Color iconColour(0.5f, 0.5f, 0.5f, 1.0f);
    // The first flag picks the pressed or the normal brushes, the second is whether the button is
    // enabled, the third whether it has the focus.
    PaintButtonBrushes(false, false, true, area, 0.5f, {20, 20}, &underPressed, &under, &overPressed, &over, &icon,
                       iconColour, {1, 2}, {3, 4});
    ASSERT_EQ(painter.GetBrushCount(), 3);
    EXPECT_EQ(painter.GetBrushInfo(0).brush, &under);
    EXPECT_FALSE(painter.GetBrushInfo(0).isEnabled);
    EXPECT_TRUE(painter.GetBrushInfo(0).isFocused);
    // The 0.5 goes into the alpha of the underlay's white; the icon keeps the colour it was given.
    EXPECT_EQ(painter.GetBrushInfo(0).colour, Color(1.0f, 1.0f, 1.0f, 0.5f));
    // The icon's area is the button's moved by the first offset: 10 + 1 and 10 + 2 at the top
    // left.
    EXPECT_EQ(painter.GetBrushInfo(1).area, (Rectangle{11, 12, 51, 32})) << "the button is up";
    EXPECT_EQ(painter.GetBrushInfo(1).colour, iconColour);
    EXPECT_TRUE(painter.GetBrushInfo(2).isEnabled) << "the overlay is always enabled";
    EXPECT_EQ(painter.GetBrushInfo(2).brush, &over);
    painter.Flush();

    // Held down over the item: the icon also moves by the pressed offset.
    cursor.button0Down = true;
    PaintButtonBrushes(false, true, false, area, 1.0f, {20, 20}, &underPressed, &under, &overPressed, &over, &icon,
                       iconColour, {1, 2}, {3, 4});
    // Both offsets add up to 4 and 6, so 10,10 becomes 14,16. Index 1 is the icon again because
    // the flush before emptied the table.
    EXPECT_EQ(painter.GetBrushInfo(1).area, (Rectangle{14, 16, 54, 36}));
    painter.Flush();
    PaintButtonBrushes(true, true, false, area, 1.0f, {0, 0}, &underPressed, &under, &overPressed, &over, nullptr,
                       iconColour, {1, 2}, {3, 4});
    // Without an icon brush nothing is queued for it, so the overlay moves up to index 1.
    ASSERT_EQ(painter.GetBrushCount(), 2);
    EXPECT_EQ(painter.GetBrushInfo(0).brush, &underPressed);
    EXPECT_EQ(painter.GetBrushInfo(1).brush, &overPressed);
    painter.Flush();
}

}  // namespace
}  // namespace Zorv

#include "engine/file/file.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

TEST_F(WindowPainterTest, TheLogFileListsTheCountsAndEveryDrawnRecord) {
    Testing::TempFolder folder;
    File* file = File::Open(folder.Wide("flush.txt").c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    painter.SetLogFile(file);
    Brush brush = Named(u"Logged");
    painter.PaintBrush(WindowPainter::BrushInfo(&brush, {0, 0, 4, 4}, Color(), 5));
    painter.PaintFontText(Text(u"words"));
    painter.PaintRectangle({0, 0, 1, 1}, Color(), 0);
    painter.Flush();
    // The painter lets go of the file before it is closed, so that no later flush writes to it.
    // Closing comes before reading, so that buffered text has reached the disk.
    painter.SetLogFile(nullptr);
    File::Close(file);
    // The counts come first, with the paint items as the sum of one brush, one text and one
    // rectangle; then each record has a line in the order of drawing.
    EXPECT_EQ(folder.ReadBytes("flush.txt"),
              "\nWindowPainter -> Flush\nPaintItems      : 3\nLayeredItems    : 0\nBrushes         : 1\n"
              "BrushesAdditive : 0\nFontText        : 1\nRectangle       : 1\nRectangleBorder : 0\n"
              "Line            : 0\n\nBrush: (Logged)\nFontText:words\nRectangle\n");
}

}  // namespace
}  // namespace Zorv
