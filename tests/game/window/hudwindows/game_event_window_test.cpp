// The message strip: the newest event of all categories with its fade, the tie between
// categories, the placement rule and the definition's keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/window/window_painter.h"
#include "game/player/game_event_system.h"
#include "game/window/hudwindows/game_event_window.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// The window reads events through a pointer to the fixture's own system, so a test fills
// categories with Add, moves the game clock by ticks and then asks for the newest event or paints.
// The window painter is global and is therefore flushed before and after each test, which keeps
// text counts from mixing between tests.
class GameEventWindowTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        window.events = &events;
        // With these two times a message is fully gone at an age of 2 + 4 = 6 seconds.
        window.definition.messageVisibleTime = 2.0f;
        window.definition.messageFadeTime = 4.0f;
        g_WindowPainter->Flush();
    }
    void TearDown() override { g_WindowPainter->Flush(); }
    // Appends straight to the category's list with the time given, so the clock does not have to
    // stand at that time.
    void Add(int category, float time, const char16_t* text) {
        GameEvent event;
        event.gameTime = time;
        event.contextString = text;
        events.categories[category].gameEvents.push_back(event);
    }

    GameEventSystem events;
    GameEventWindow window;
};

TEST_F(GameEventWindowTest, TheNewestEventIsOpaqueUntilItsVisibleTimeThenFadesOverTheFadeTime) {
    // Starts out of range so that the 1 expected below proves the call writes alpha even when it
    // returns null.
    float alpha = -1.0f;
    EXPECT_EQ(window.GetNewestEvent(alpha), nullptr);
    EXPECT_FLOAT_EQ(alpha, 1.0f);

    Add(GameEventCategory::Production, 1.0f, u"Built");
    struct Case {
        int tick;
        float alpha;
    };
    // The event is 1 s old at tick 200; visible for 2 s, then 4 s of fading.
    for (const Case& c : {Case{200, 1.0f}, Case{300, 1.0f}, Case{500, 0.5f}, Case{700, 0.0f}, Case{900, 0.0f}}) {
        // A second is 100 ticks. Tick 300 gives age 2, the last opaque moment; tick 500 gives age
        // 4, two of the four fade seconds, hence 0.5; tick 900 gives age 8, where the plain
        // formula would yield -0.5 but the result stays at 0.
        game.SetGameTick(c.tick);
        const GameEvent* event = window.GetNewestEvent(alpha);
        // A fully faded event is still returned, so a caller has to look at alpha and not just at
        // the pointer.
        ASSERT_NE(event, nullptr);
        EXPECT_FLOAT_EQ(alpha, c.alpha) << c.tick;
    }
    // A fade time of 0 ends the message at once, without dividing.
    window.definition.messageFadeTime = 0.0f;
    // An age equal to the visible time still counts as visible; only a greater age reaches the
    // fade.
    EXPECT_FLOAT_EQ(window.GetAlphaForAge(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(window.GetAlphaForAge(2.001f), 0.0f);
}

TEST_F(GameEventWindowTest, AtEqualTimesTheEarlierCategoryWinsAndTheTextIsDrawnWithTheEventsAlpha) {
    // Threat is added before Ping and still loses, so the tie depends on the category and not on
    // the order of adding.
    Add(GameEventCategory::Threat, 5.0f, u"Threat");
    Add(GameEventCategory::Ping, 5.0f, u"Ping");
    Add(GameEventCategory::Production, 4.0f, u"Older");
    game.SetGameTick(500);
    float alpha = 0.0f;
    const GameEvent* event = window.GetNewestEvent(alpha);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::u16string(event->contextString.CStr()), u"Ping");

    // The text over the window's area, white at the event's alpha whatever the window's own.
    window.SetAlpha(0.25f);
    window.definition.floatingAreaDef.size = {200, 20};
    window.definition.floatingAreaDef.offsetFromBottom = 100;
    window.Paint({0, 0});
    // Only the newest event is painted, though three are stored.
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(std::u16string(text.text.CStr()), u"Ping");
    EXPECT_FLOAT_EQ(text.colour.a, 1.0f);
    EXPECT_EQ(text.area.right - text.area.left, 200);
}

TEST_F(GameEventWindowTest, AnAreaIsCentredByItsOffsetAndHangsFromTheParentsBottom) {
    GameEventWindowDef::AreaDef def;
    def.offsetFromLeft = 10;
    def.offsetFromBottom = 15;
    // The odd width shows the rounding: 522 - 50 = 472 and 472 + 101 = 573, one pixel more to the
    // right of the centre than to the left.
    def.size = {101, 30};
    // The centre 512 + 10, half the width 50: 472; the top 768 - 15 leaves part below the edge.
    EXPECT_EQ(GameEventWindow::ComputeArea({0, 0, 1024, 768}, def), (Rectangle{472, 753, 573, 783}));
}

TEST_F(GameEventWindowTest, TheDefinitionReadsItsKeysInOrderAndIsNeverWritten) {
    GameEventWindowDef def;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        def, "fontId \"HudIconNumberOverlay\"\nmessageVisibleTime 3.500000\nmessageFadeTime 1.250000\n"
             "floatingAreaDef\n\toffsetFromLeft -4\n\toffsetFromBottom 120\n\tsize [ 300 , 24 ]\n"
             "embeddedAreaDef\n\toffsetFromLeft 6\n\toffsetFromBottom 40\n\tsize [ 280 , 22 ]\n"));
    // The key holds a font's name and the field a number, so reading has to resolve the name.
    EXPECT_NE(def.fontId, -1);
    EXPECT_FLOAT_EQ(def.messageVisibleTime, 3.5f);
    EXPECT_FLOAT_EQ(def.messageFadeTime, 1.25f);
    EXPECT_EQ(def.floatingAreaDef.offsetFromLeft, -4);
    EXPECT_EQ(def.floatingAreaDef.size.width, 300);
    EXPECT_EQ(def.embeddedAreaDef.offsetFromBottom, 40);
    EXPECT_EQ(def.embeddedAreaDef.size.height, 22);
    // Created after the read, so the two asserts counted below belong to the two write attempts,
    // one for each definition type.
    Testing::ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(Testing::TextOf(def.floatingAreaDef), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv
