// Screen buttons: the four-layer paint item, the press offset, disabled and inert looks,
// placement, press forwarding, the two-state button and the definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/font/font_id.h"
#include "engine/window/brush_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/window/support/hovered_item.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_impl_for_kv.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Brushes the buttons of these tests find by name: "ScreenButtonTest.Under" and ".Over".
void AddTestBrushes() {
    // The flag lasts as long as the process, while this function runs for each fixture that is
    // built. The first call adds the set and later calls return at once, so the two names are not
    // added a second time.
    static bool added = false;
    if (added) return;
    added = true;
    BrushSystem::BrushSet* set = g_Core->GetBrushSystem()->AddBrushSet(u"ScreenButtonTest.brushes");
    set->brushes.Reserve(2, false);
    Brush brush;
    brush.name = u"ScreenButtonTest.Under";
    set->brushes.Add(brush);
    brush.name = u"ScreenButtonTest.Over";
    set->brushes.Add(brush);
    g_Core->GetBrushSystem()->OnBrushSetReloaded();
}

// A button whose icon and text the test sets.
class TestButton : public ScreenButton {
public:
    // The press sound is off from construction on, so a test can click the button without one. The
    // callback may stay null for tests that only paint.
    explicit TestButton(ScreenButtonCallback* callback = nullptr) : ScreenButton(u"TestButton", callback) {
        SetPlaysPressSound(false);
    }
    // Both getters hand out whatever the test stored last, so a look can be changed between two
    // paints. A null text or a null icon leaves its layer empty.
    const Char* GetText() override { return text; }
    Brush* GetIconBrush() override { return icon; }

    const Char* text = nullptr;
    Brush* icon = nullptr;
};

// Rectangles here are left, top, right, bottom. The parent's corner is at {100, 200}, so the
// button's own {10, 20, 110, 50} lands at {110, 220, 210, 250}, which the expected numbers of the
// paint tests start from.
class ScreenButtonTest : public testing::Test {
protected:
    // Install returns the implementation that was active before, and the destructor puts it back.
    // The member impl is declared ahead of previous, so it is already constructed when its address
    // is handed over here.
    ScreenButtonTest() : previous(WindowImpl::Install(&impl)) {
        AddTestBrushes();
        impl.implDef.screenButtonDef.offsetWhenPressed = {3, 4};
        impl.implDef.screenButtonDef.textColorWhenDisabled = Color(0.5f, 0.5f, 0.5f, 0.8f);
        // The painter is shared between tests. Emptying its queue here keeps items of an earlier
        // test from taking index 0, which Item() reads.
        g_WindowPainter->Flush();
        button.internals.area = {10, 20, 110, 50};
        button.internals.fontId = FontID::ButtonLabel;
        button.internals.underlay.SetName(u"ScreenButtonTest.Under");
        button.internals.overlay.SetName(u"ScreenButtonTest.Over");
        // Both offsets count from the button's left edge: the icon starts at 110 + 2 = 112 and the
        // text at 110 + 40 = 150, which is also where the icon ends.
        button.internals.textOffsetFromLeft = 40;
        button.internals.iconOffsetFromLeft = 2;
        button.text = u"Go";
        button.icon = &icon;
        parent.SetArea({100, 200, 600, 500});
        parent.AddChild(&button);
    }
    ~ScreenButtonTest() override {
        // The button is declared after the parent and so is destroyed first. Taking it out here
        // keeps the parent from holding a pointer to a dead child.
        parent.RemoveChild(&button);
        g_WindowPainter->Flush();
        // This must happen while impl still exists. Otherwise the installed implementation would
        // be a destroyed member of this fixture.
        WindowImpl::Install(previous);
    }

    // The layered item of the last paint and the brush and text records of its layers.
    const WindowPainter::LayeredItem& Item() const { return g_WindowPainter->GetLayeredItem(0); }
    // Layers count in paint order: 0 underlay, 1 icon, 2 text, 3 overlay. The entry's index points
    // into the painter's brush records, so call this only for a layer whose kind is Brush.
    const WindowPainter::BrushInfo& BrushLayer(int layer) const {
        return g_WindowPainter->GetBrushInfo(Item().entries[layer].index);
    }
    // The text is layer 2, and its index points into the font text records rather than the brush
    // records. It holds a record only when the button had a text to paint.
    const WindowPainter::FontTextInfo& TextLayer() const {
        return g_WindowPainter->GetFontTextInfo(Item().entries[2].index);
    }
    // Flushing before the paint, not after it, makes the new item number 0 and leaves its records
    // in the queue for the accessors above.
    void PaintOnce() {
        g_WindowPainter->Flush();
        button.Paint({0, 0});
    }

    Testing::DrawRecord record;
    Testing::TestCursor cursor;
    WindowImplForKV impl;
    WindowImpl* previous;
    Brush icon;
    Window parent{u"Parent"};
    TestButton button;
};

TEST_F(ScreenButtonTest, FollowsItsParentUntilPlacedOnce) {
    EXPECT_EQ(button.GetArea(), (Rectangle{110, 220, 210, 250}));
    // Until SetPosition is called the area is worked out from the parent's corner, so with the
    // parent at {0, 0} the button's own rectangle comes back unchanged.
    parent.SetArea({0, 0, 500, 300});
    EXPECT_EQ(button.GetArea(), (Rectangle{10, 20, 110, 50}));
    {
        Testing::ScopedUIScale scale(2.0f);
        // The scale applies to the button's own rectangle and the position is then added unscaled:
        // left 10 * 2 + 5 = 25, top 20 * 2 + 5 = 45, width 100 * 2 = 200 and height 30 * 2 = 60.
        button.SetPosition({5, 5});
        // Checked inside the block because the scale ends with it. The same rectangle is expected
        // again further down, so the end of the scale does not resize a placed button.
        EXPECT_EQ(button.GetArea(), (Rectangle{25, 45, 225, 105}));
    }
    parent.SetArea({100, 100, 500, 300});
    EXPECT_EQ(button.GetArea(), (Rectangle{25, 45, 225, 105})) << "placed once, it stays";
}

TEST_F(ScreenButtonTest, PaintsOneItemOfFourLayersWithTheIconEndingWhereTheTextStarts) {
    PaintOnce();
    ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
    EXPECT_EQ(Item().key, 61);
    // The size is asserted rather than expected, since the lines below index the entries and would
    // read past the end of a shorter list.
    ASSERT_EQ(Item().entries.Size(), 4);
    const int kinds[4] = {LayerEntryKind::Brush, LayerEntryKind::Brush, LayerEntryKind::FontText, LayerEntryKind::Brush};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Item().entries[i].kind, kinds[i]) << i;
    EXPECT_EQ(BrushLayer(0).area, (Rectangle{110, 220, 210, 250}));
    EXPECT_EQ(BrushLayer(1).area, (Rectangle{112, 220, 150, 250})) << "the icon ends 40 pixels right of the left edge";
    EXPECT_EQ(TextLayer().area, (Rectangle{150, 220, 210, 250}));
    EXPECT_EQ(TextLayer().format, (TextDrawFormat{{0, 2, 1}, 0, 1})) << "left-aligned beside an icon, no shadow";
    EXPECT_EQ(TextLayer().fontIndex, FontID::ButtonLabel);
    EXPECT_EQ(BrushLayer(3).area, (Rectangle{110, 220, 210, 250}));

    // Without a text offset the icon reaches the right edge; without an icon the text is centred.
    button.internals.textOffsetFromLeft = 0;
    PaintOnce();
    EXPECT_EQ(BrushLayer(1).area, (Rectangle{112, 220, 210, 250}));
    button.icon = nullptr;
    PaintOnce();
    EXPECT_EQ(Item().entries[1].kind, LayerEntryKind::Empty);
    EXPECT_EQ(TextLayer().format.alignment[0], 2);

    // Nothing at all: still one item of four empty layers.
    TestButton bare;
    // This button has no parent, no brush names, no text and no icon. Its layers are still entered
    // as Empty, so a layer keeps its index whatever else is missing.
    g_WindowPainter->Flush();
    bare.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
    ASSERT_EQ(Item().entries.Size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Item().entries[i].kind, LayerEntryKind::Empty);
}

TEST_F(ScreenButtonTest, HoldingTheFirstButtonInsideShiftsOnlyIconAndText) {
    // The point lies inside {110, 220, 210, 250}. With the first button down, the press offset {3,
    // 4} from the fixture applies: the icon's left edge goes from 112 to 115 and its top from 220
    // to 224.
    cursor.position = {150, 230};
    cursor.button0Down = true;
    PaintOnce();
    EXPECT_EQ(BrushLayer(0).area, (Rectangle{110, 220, 210, 250}));
    EXPECT_EQ(BrushLayer(1).area, (Rectangle{115, 224, 153, 254}));
    EXPECT_EQ(TextLayer().area, (Rectangle{153, 224, 213, 254}));
    EXPECT_EQ(BrushLayer(3).area, (Rectangle{110, 220, 210, 250}));
    // While the button is held, its underlay is also marked as having the cursor over it.
    EXPECT_TRUE(BrushLayer(0).isForcedCursorOver);

    struct Case {
        const char* what;
        bool down, inert, enabled;
        Point at;
    };
    // Each row breaks one condition of the press look and keeps the others: the mouse button is
    // up, the cursor is at x = 300 beyond the right edge 210, the button is inert, or it is
    // disabled. One broken condition is enough to leave the icon at 112.
    for (const Case& c : {Case{"released", false, false, true, {150, 230}}, Case{"outside", true, false, true, {300, 230}},
                          Case{"inert", true, true, true, {150, 230}}, Case{"disabled", true, false, false, {150, 230}}}) {
        // Cursor, inert flag and enabled flag are set anew for each row, so no row inherits the
        // state of the one before.
        cursor.button0Down = c.down;
        cursor.position = c.at;
        button.isInert = c.inert;
        button.SetEnabledByOwner(c.enabled);
        PaintOnce();
        EXPECT_EQ(BrushLayer(1).area, (Rectangle{112, 220, 150, 250})) << c.what;
    }
    button.SetEnabledByOwner(true);
    button.isInert = false;
}

TEST_F(ScreenButtonTest, ADisabledButtonUsesTheDisabledTextColourAndAnInertOneStaysNormal) {
    button.SetAlpha(0.5f);
    button.SetEnabledByOwner(false);
    PaintOnce();
    EXPECT_FALSE(BrushLayer(0).isEnabled);
    // The disabled colour replaces the normal one, and the window's alpha still multiplies in: 0.8
    // * 0.5 = 0.4. The brush layers stay white with alpha 0.5, so only the text changes colour.
    EXPECT_EQ(TextLayer().colour, Color(0.5f, 0.5f, 0.5f, 0.4f));
    EXPECT_EQ(BrushLayer(0).colour, Color(1.0f, 1.0f, 1.0f, 0.5f));

    // A parent that refuses its children disables the button as well.
    button.SetEnabledByOwner(true);
    struct Refuses : IsWindowEnabledCallback {
        bool IsWindowEnabled(const Window*) const override { return false; }
    } refuses;
    parent.SetEnabledCallback(&refuses);
    PaintOnce();
    EXPECT_FALSE(BrushLayer(0).isEnabled);
    // The callback object is local to this test, while the parent lives on until the fixture is
    // destroyed, so the pointer is taken back here.
    parent.SetEnabledCallback(nullptr);

    // Inert and hovered: drawn Normal.
    g_WindowPainter->Flush();
    DebugTextRender::StringInfoVector drawn;
    // The painter writes a description of the brushes it draws into this list during Flush. The
    // list therefore has to be set before the flush and removed after it, before the local goes
    // out of scope.
    g_WindowPainter->SetDebugBrushLists(nullptr, &drawn);
    button.isInert = true;
    cursor.position = {150, 230};
    // The pick point is put on the button so that it would count as hovered. Without that, a
    // Normal result would prove nothing about the inert flag.
    g_WindowPainter->SetPickPoint(cursor.position);
    button.Paint({0, 0});
    g_WindowPainter->Flush();
    g_WindowPainter->SetDebugBrushLists(nullptr, nullptr);
    g_WindowPainter->SetPickPoint({0, 0});
    // Three strings for four layers: underlay, icon and overlay are brushes, and the text layer
    // adds none.
    ASSERT_EQ(drawn.Size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::u16string(drawn[i].text.CStr()).find(u"(Normal)"), std::u16string::npos);
}

// Keeps each press in call order, with the button and its source at the same index of the two
// vectors. The pointers are not owned.
class PressLog : public ScreenButtonCallback {
public:
    void OnScreenButtonPressed(ScreenButton* button, int source) override {
        buttons.push_back(button);
        sources.push_back(source);
    }
    std::vector<ScreenButton*> buttons;
    std::vector<int> sources;
};

TEST_F(ScreenButtonTest, PressesReachTheScreenButtonCallbackAndHoverIsRecorded) {
    ReportRecorder reports;
    PressLog presses;
    TestButton pressed(&presses);
    pressed.SetPlaysPressSound(false);
    // The second argument is the number of the cursor button. It arrives at the callback as the
    // matching press source, here CURSOR_BUTTON_1, and names the source in the log line.
    EXPECT_TRUE(pressed.OnCursorButtonClicked({0, 0}, 1));
    EXPECT_EQ(presses.buttons, (std::vector<ScreenButton*>{&pressed}));
    EXPECT_EQ(presses.sources, (std::vector<int>{ButtonPressSource::CURSOR_BUTTON_1}));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Window(TestButton) Button Press from CURSOR_BUTTON_1.\n"}));

    // The token is global state, so it is cleared first to show that OnCursorOver sets it. It is
    // cleared again afterwards because it holds the address of a button that dies with this test.
    SetHUDHoveredToken(0);
    EXPECT_TRUE(pressed.OnCursorOver({0, 0}));
    EXPECT_EQ(GetHUDHoveredToken(), reinterpret_cast<intptr_t>(&pressed));
    SetHUDHoveredToken(0);
}

class StateLog : public StatefulScreenButtonCallback {
public:
    // The cast holds because this log is only given to a StatefulBoolScreenButton. The value is
    // read during the call, so the log shows that it has already changed when the callback runs.
    void OnStateChanged(ScreenButton* button) override { values.push_back(static_cast<StatefulBoolScreenButton*>(button)->value); }
    std::vector<bool> values;
};

TEST(StatefulBoolScreenButton, TwoPressesRestoreTheValueWithAChangeCallEach) {
    ReportRecorder reports;
    StateLog log;
    StatefulBoolScreenButton toggle(u"Toggle", &log);
    toggle.SetPlaysPressSound(false);
    EXPECT_EQ(log.values, (std::vector<bool>{false})) << "told once at construction";
    // Cursor buttons 0 and 1 both flip the value. The first click gives true and the second gives
    // false again, with one log entry for each.
    toggle.OnCursorButtonClicked({0, 0}, 0);
    toggle.OnCursorButtonClicked({0, 0}, 1);
    EXPECT_EQ(log.values, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(toggle.value);

    // A press reported for another button is reported and still toggles.
    reports.Clear();
    StatefulBoolScreenButton other(u"Other", nullptr);
    // The assertion records the wrong sender but does not stop the method, so the value, false
    // after the two clicks, becomes true.
    toggle.OnScreenButtonPressed(&other, 0);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"screenButton == this"}));
    EXPECT_TRUE(toggle.value);
}

TEST(ScreenButtonDefinitions, ReadTheirKeysInOrderWithFontsByNameAndWriteNothing) {
    Testing::DataFolder data;
    data.StartStrings({{"IDS_GO", "Go!"}});
    ReportRecorder reports;
    FixedIconAndTextScreenButton button(u"Fixed", nullptr);
    ASSERT_TRUE(Testing::ReadRecordFromText(
        button, "area [ 1 , 2 , 3 , 4 ]\nfontId \"ButtonLabel\"\niconOffsetFromLeft 5\ntextOffsetFromLeft 6\n"
                "underlay \"U\"\noverlay \"O\"\nicon \"I\"\ntext \"IDS_GO\"\n"));
    // Right and bottom come from adding the size to the corner: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(button.internals.area, (Rectangle{1, 2, 4, 6})) << "text areas are stored as left, top, width, height";
    EXPECT_EQ(button.internals.fontId, FontID::ButtonLabel);
    EXPECT_EQ(button.internals.iconOffsetFromLeft, 5);
    EXPECT_EQ(button.internals.textOffsetFromLeft, 6);
    EXPECT_EQ(std::u16string(button.internals.overlay.GetName()), u"O");
    EXPECT_EQ(std::u16string(button.icon.GetName()), u"I");
    // The definition holds the id IDS_GO, and GetText gives the string loaded for it above.
    EXPECT_EQ(std::u16string(button.GetText()), u"Go!");
    EXPECT_TRUE(reports.IsEmpty());

    // Internals without an area read from "fontId" on.
    ScreenButtonInternals noArea(false);
    ASSERT_TRUE(Testing::ReadRecordFromText(noArea, "fontId \"Label\"\niconOffsetFromLeft 9\ntextOffsetFromLeft 0\n"
                                                    "underlay \"\"\noverlay \"\"\n"));
    EXPECT_EQ(noArea.fontId, FontID::Label);
    EXPECT_EQ(noArea.area, (Rectangle{0, 0, 0, 0}));

    StatefulBoolScreenButton toggle(u"Toggle", nullptr);
    ASSERT_TRUE(Testing::ReadRecordFromText(toggle, "area [ 0 , 0 , 1 , 1 ]\nfontId \"Label\"\niconOffsetFromLeft 0\n"
                                                    "textOffsetFromLeft 0\nunderlay \"\"\noverlay \"\"\ntrue\n\ticon \"On\"\n\ttext \"IDS_GO\"\n"
                                                    "false\n\ticon \"Off\"\n\ttext \"IDS_NO\"\n"));
    // Reading an icon name does not require a brush to exist. The toggle is in its false state and
    // gives no brush, while that state still holds the name "Off".
    EXPECT_EQ(std::u16string(toggle.GetIconBrush() == nullptr ? u"none" : u"some"), u"none");
    EXPECT_EQ(std::u16string(toggle.falseState.icon.GetName()), u"Off");
    EXPECT_EQ(std::u16string(toggle.trueState.text.CStr()), u"IDS_GO");
    reports.Clear();

    EXPECT_EQ(Testing::TextOf(button), "");
    EXPECT_EQ(Testing::TextOf(noArea), "");
    // One assertion for each of the two writes above. An empty result alone would not show that
    // the refusal was reported.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    reports.Clear();
    // The two-state button reports, then writes its two (empty) state sections.
    EXPECT_EQ(Testing::TextOf(toggle), "true\nfalse\n");
    // One report comes from the shared internals and one from each of the two state sections, so 1
    // + 2 = 3.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv

#include "game/entity/interfaces/orders/quest_definition.h"

namespace Zorv {
namespace {

class EnumStateLog : public StatefulScreenButtonCallback {
public:
    void OnStateChanged(ScreenButton*) override { ++changes; }
    int changes = 0;
};

TEST(StatefulEnumScreenButton, StepsForwardAndBackWithWrappingAndReadsOneSectionPerValue) {
    ReportRecorder reports;
    EnumStateLog log;
    StatefulEnumScreenButton<QuestType> button(u"Quest", &log);
    button.SetPlaysPressSound(false);
    EXPECT_EQ(log.changes, 1) << "told at construction";
    // The field is set directly, which makes no change call. The total of 5 checked below is one
    // call at construction plus four presses.
    button.state = QuestType::SendEnvoy;
    button.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_EQ(button.state, QuestType::BombAnyPlanet) << "past the last comes the first";
    button.OnCursorButtonClicked({0, 0}, 1);
    EXPECT_EQ(button.state, QuestType::SendEnvoy) << "before the first comes the last";
    // The Enter key and the gamepad's accept button both step forward, as cursor button 0 does:
    // from SendEnvoy to BombAnyPlanet and then to GiveResources.
    button.ChangeState(ButtonPressSource::ENTER_KEY);
    button.ChangeState(ButtonPressSource::GAMEPAD_ACCEPT);
    EXPECT_EQ(button.state, QuestType::GiveResources);
    EXPECT_EQ(log.changes, 5);
    EXPECT_TRUE(reports.Asserts().empty());

    std::string body = "area [ 0 , 0 , 1 , 1 ]\nfontId \"Label\"\niconOffsetFromLeft 0\ntextOffsetFromLeft 0\n"
                       "underlay \"\"\noverlay \"\"\n";
    // The sections follow the shared internals in value order, each headed by the value's name.
    // The index goes into the icon and text names, so a section stored under the wrong value shows
    // up as a wrong number.
    for (int i = 0; i < QuestType::Count; ++i) {
        body += StringConvert::ToUtf8(QuestType::ToString(i)) + "\n\ticon \"Icon" + std::to_string(i) +
                "\"\n\ttext \"IDS_" + std::to_string(i) + "\"\n";
    }
    ASSERT_TRUE(Testing::ReadRecordFromText(button, body));
    EXPECT_EQ(std::u16string(button.states[QuestType::KillShips].icon.GetName()), u"Icon2");
    EXPECT_EQ(std::u16string(button.states[QuestType::SendEnvoy].text.CStr()), u"IDS_6");
    reports.Clear();
    const std::string written = Testing::TextOf(button);
    EXPECT_EQ(written.rfind("BombAnyPlanet\nGiveResources\n", 0), 0u) << written;
    // The same count as for the two-state button: one report for the internals and one for each
    // value's section.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1 + QuestType::Count);
}

}  // namespace
}  // namespace Zorv
