// The race selection dialog and its faction panels: cycling, the panel chosen on opening,
// the slot change a choice sends, the reader's bound on panels, and the technology rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/window/dialogwindows/race_select_dialog_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/lobby_fixture.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The layout keys of one panel with its two factions and every technology naming the given
// definition.
std::string PanelText(const std::string& left, const std::string& right, const std::string& tech, int gap = 8) {
    std::string t;
    // Adds one tab-indented key and value. The value goes in as given, so a caller puts quotes
    // around names and leaves areas, points and numbers bare.
    auto line = [&](const std::string& key, const std::string& value) { t += "\t" + key + " " + value + "\n"; };
    const std::string area = "[ 0 , 0 , 10 , 10 ]";
    const std::string point = "[ 0 , 0 ]";
    line("backdropBrush", "\"\"");
    line("backdropArea", area);
    line("smallFactionPortraitOverlay", "\"\"");
    line("smallFactionPortraitOffset", point);
    line("previousFactionPortraitBrush", "\"\"");
    line("previousFactionPortraitArea", area);
    line("nextFactionPortraitBrush", "\"\"");
    line("nextFactionPortraitArea", area);
    line("leftPlayer", "\"" + left + "\"");
    line("rightPlayer", "\"" + right + "\"");
    line("raceNameFont", "\"ButtonLabel\"");
    line("raceNameID", "\"IDS_RACE\"");
    line("raceNameArea", area);
    line("raceDescriptionFont", "\"ButtonLabel\"");
    line("raceDescriptionID", "\"IDS_RACE_DESC\"");
    line("raceDescriptionArea", area);
    line("leftPlayerNameArea", area);
    line("rightPlayerNameArea", area);
    line("playerDescriptionFont", "\"ButtonLabel\"");
    line("leftPlayerDescriptionID", "\"IDS_LEFT\"");
    line("leftPlayerDescriptionArea", area);
    line("rightPlayerDescriptionID", "\"IDS_RIGHT\"");
    line("rightPlayerDescriptionArea", area);
    line("portraitOverlayBrush", "\"\"");
    line("portraitUnderlayBrush", "\"\"");
    line("portraitBackdropBrush", "\"\"");
    line("frameOffset", point);
    line("backdropOffset", point);
    line("leftPlayerPortraitBrush", "\"\"");
    line("leftPlayerPortraitArea", area);
    line("rightPlayerPortraitBrush", "\"\"");
    line("rightPlayerPortraitArea", area);
    // The button definition is a nested block whose members sit one tab deeper, so it is written
    // by hand rather than through line, which indents by a single tab.
    t += "\ttechButtonDef\n\t\tbackdrop \"\"\n\t\toverlay \"\"\n";
    // The start and gap feed the numbers in TechnologyRowsFollowTheIconWidthAndTheGap: with an
    // icon 40 wide and the default gap of 8, the buttons stand 48 apart.
    line("sharedTechsStartPosition", "[ 100 , 50 ]");
    line("spaceBetweenSharedTechs", std::to_string(gap));
    for (const char* n : {"One", "Two", "Three", "Four"}) line(std::string("sharedTech") + n, "\"" + tech + "\"");
    // With a 40 by 30 icon and a gap of 4, ship columns are 44 apart and rows 34 apart.
    line("sharedCapitalShipsStartPosition", "[ 20 , 200 ]");
    line("spaceBetweenSharedCapitalShips", "4");
    for (const char* n : {"One", "Two", "Three", "Four", "Five", "Six"}) {
        line(std::string("sharedCapitalShip") + n, "\"" + tech + "\"");
    }
    // One gap serves both factions. With the same icon it gives columns 42 apart and rows 32
    // apart.
    line("spaceBetweenFactionTechs", "2");
    line("leftFactionTechsStartPosition", "[ 0 , 400 ]");
    for (const char* n : {"One", "Two", "Three", "Four", "Five", "Six"}) {
        line(std::string("leftFactionTech") + n, "\"" + tech + "\"");
    }
    line("rightFactionTechsStartPosition", "[ 500 , 400 ]");
    for (const char* n : {"One", "Two", "Three", "Four", "Five", "Six"}) {
        // The sixth right technology has a name with no definition whatever tech is, so a panel
        // read with a valid tech also holds one button that must hide. The layout and hover tests
        // both look at rightFactionTechs[5] for it.
        line(std::string("rightFactionTech") + n, "\"" + (std::string(n) == "Six" ? std::string("NoSuchTech") : tech) + "\"");
    }
    for (const char* b : {"selectLeftButton", "selectRightButton", "selectRandomButton", "previousRaceButton",
                          "nextRaceButton"}) {
        t += std::string("\t") + b +
             "\n\t\tarea [ 0 , 0 , 10 , 10 ]\n\t\tunderlayBrush \"\"\n\t\tbuttonTextFont \"ButtonLabel\"\n"
             "\t\tbuttonTextID \"\"\n\t\tbuttonTextArea [ 0 , 0 , 10 , 10 ]\n";
    }
    return t;
}

// The count is written as passed and not taken from panels, so a caller has to keep the two in
// step, as the test with 17 panels does.
std::string DialogText(int count, const std::vector<std::string>& panels) {
    std::string t =
        "backdropDimPercentage 0.5\nbackdropBrush \"\"\ntitleOverlayBrush \"\"\nsize [ 800 , 600 ]\n"
        "contentRefArea [ 0 , 0 , 800 , 600 ]\ntitleRefArea [ 0 , 0 , 0 , 0 ]\ntitleOverlayRefArea [ 0 , 0 , 0 , 0 ]\n";
    t += "numFactionWindows " + std::to_string(count) + "\n";
    // The header line has no tab while the lines of PanelText do, which places them inside the
    // panel's block.
    for (const std::string& p : panels) t += "factionSelectWindowDef\n" + p;
    return t;
}

class RaceSelectDialog : public LobbyFixture {
protected:
    RaceSelectDialog() {
        dialog.InitFactionWindows();
        screen.SetArea({0, 0, 1024, 768});
        screen.AddChild(&dialog);
    }
    // The dialog is a member of the fixture, and members are destroyed in reverse order, dialog
    // before screen. Taking it out here keeps screen from holding a child that is already gone.
    ~RaceSelectDialog() override { screen.RemoveChild(&dialog); }
    // Panels 0..count-1 offer the given left and right races.
    void SetPanels(const std::vector<std::pair<const Char*, const Char*>>& races) {
        // Sets the count and the two race names and nothing else. That is enough for cycling,
        // opening and choosing, which need no layout; tests that look at buttons or painted text
        // read a full PanelText instead. The list must fit in factionWindows, as entries are
        // written straight by index.
        dialog.m_numberOfFactionWindows = static_cast<int>(races.size());
        for (size_t k = 0; k < races.size(); ++k) {
            dialog.factionWindows[k].leftPlayer = EntityDefName(races[k].first);
            dialog.factionWindows[k].rightPlayer = EntityDefName(races[k].second);
        }
    }
    // Walks the whole array and not just the first m_numberOfFactionWindows panels, so a panel
    // shown beyond the count is found too. The indices come out in ascending order, and comparing
    // with a list of one therefore also proves that the other panels are hidden.
    std::vector<int> VisiblePanels() const {
        std::vector<int> shown;
        for (int k = 0; k < RaceSelectDialogWindow::MAX_NUMBER_FACTION_SELECT_WINDOWS; ++k) {
            if (dialog.factionWindows[k].IsVisible()) shown.push_back(k);
        }
        return shown;
    }

    Window screen{u"Screen"};
    RaceSelectDialogWindow dialog{nullptr};
};

TEST_F(RaceSelectDialog, CyclingWrapsBothWaysAndShowsOnePanel) {
    SetPanels({{u"A", u"B"}, {u"C", u"D"}, {u"E", u"F"}});
    EXPECT_TRUE(VisiblePanels().empty()) << "panels start hidden";
    dialog.SelectFactionWindow(2);
    // Direction 1 steps forward: from panel 2 of three the next index is 3, which equals the count
    // and wraps to 0.
    dialog.CycleFactionWindow(1);
    EXPECT_EQ(dialog.currentFactionWindowIndex, 0);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{0});
    // Direction 0 steps back: from panel 0 it wraps to the last, 3 - 1 = 2, and the step after
    // that goes plainly from 2 to 1.
    dialog.CycleFactionWindow(0);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{2});
    dialog.CycleFactionWindow(0);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{1});
    // Starting from panel 1, a forward step would have given 2, so 5 is not taken as another way
    // of saying forward.
    dialog.CycleFactionWindow(5);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{0}) << "any other direction selects the first panel";
}

TEST_F(RaceSelectDialog, OpeningShowsThePanelOfTheSlotsRace) {
    // SecondRace is the left race of panel 1 and the right race of panel 2, so the search has to
    // look at both sides and go on after its first match.
    SetPanels({{u"A", u"B"}, {u"SecondRace", u"C"}, {u"D", u"SecondRace"}});
    PlayerSetupSlot& slot = setup.slots[4];
    // With the random flag off, Open picks the panel by actualRace.
    slot.isRaceRandom = false;
    slot.actualRace = EntityDefName(u"SecondRace");
    dialog.Open(slot, 4);
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(VisiblePanels(), std::vector<int>{2}) << "a race on two panels opens on the later one";
    // Panel 2 is showing at this point, so a search that fell back to the first panel when nothing
    // matched would be seen here.
    slot.actualRace = EntityDefName(u"Nobody");
    dialog.Open(slot, 4);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{2}) << "a race no panel offers keeps the panel shown";
    // The slot still names the race no panel offers, which alone would have left panel 2 up. The
    // move to panel 0 comes from the random flag.
    slot.isRaceRandom = true;
    dialog.Open(slot, 4);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{0});
}

TEST_F(RaceSelectDialog, AChoiceSendsTheSlotChangeAndClosesWithoutTouchingTheSlot) {
    SetPanels({{u"HeadlessPlayer", u"SecondRace"}});
    PlayerSetupSlot& slot = setup.slots[3];
    // A value unrelated to the race. Finding it in the message shows that the whole slot is sent,
    // with just the race fields replaced.
    slot.teamIndex = 6;
    dialog.Open(slot, 3);
    // The handler is called directly and tells its buttons apart by address, so the pointer must
    // be to the button of this same panel. The panel passes the choice on to the dialog, which
    // sends the change and closes.
    dialog.factionWindows[0].OnButtonPressed(&dialog.factionWindows[0].selectRandomButton, 1);
    EXPECT_FALSE(dialog.IsVisible());
    auto sent = SentSlotChanges();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->playerIndex, 3);
    EXPECT_TRUE(sent[0]->slot.isRaceRandom);
    // A random choice leaves raceIfNotRandom empty but still fills actualRace, so the two fields
    // differ here, while a named choice below puts the same race in both.
    EXPECT_FALSE(sent[0]->slot.raceIfNotRandom.IsValid());
    EXPECT_TRUE(sent[0]->slot.actualRace.IsValid()) << "a concrete race is drawn at once";
    EXPECT_EQ(sent[0]->slot.teamIndex, 6);
    // slot is a reference into setup.slots, so a write by the dialog to the setup itself would
    // show here.
    EXPECT_FALSE(slot.isRaceRandom) << "the host answers; the dialog does not write";
    // Without this the first message would still be counted, and the check for exactly one after
    // the second press would fail.
    network->ClearSent();

    dialog.Open(slot, 3);
    // The right button stands for the panel's rightPlayer, set to SecondRace above.
    dialog.factionWindows[0].OnButtonPressed(&dialog.factionWindows[0].selectRightButton, 1);
    sent = SentSlotChanges();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0]->slot.isRaceRandom);
    EXPECT_EQ(std::u16string(sent[0]->slot.raceIfNotRandom.GetName()), u"SecondRace");
    EXPECT_EQ(std::u16string(sent[0]->slot.actualRace.GetName()), u"SecondRace");
}

TEST_F(RaceSelectDialog, SelectingAPanelBeyondTheCountIsReportedAndStillShowsIt) {
    SetPanels({{u"A", u"B"}, {u"C", u"D"}, {u"E", u"F"}});
    // The recorder has to exist before the call it watches. It counts reports by the text of the
    // failed condition, so the string below must match the asserted expression character for
    // character, and renaming either variable in the dialog means changing it here.
    ReportRecorder reports;
    // Index 5 is past the count of 3 but still inside the array. The report does not stop the
    // call: the index is stored and the panel shown, which gives the next step a start of 5, and 5
    // + 1 = 6 is again not below 3.
    dialog.SelectFactionWindow(5);
    EXPECT_EQ(reports.CountAsserts(u"index < m_numberOfFactionWindows"), 1);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{5}) << "the panels are shown or hidden as asked";
    EXPECT_EQ(dialog.currentFactionWindowIndex, 5);
    // Stepping on from there: past the count wraps to the first panel.
    dialog.CycleFactionWindow(1);
    EXPECT_EQ(VisiblePanels(), std::vector<int>{0});
}

TEST_F(RaceSelectDialog, CancelClosesAndSendsNothing) {
    SetPanels({{u"A", u"B"}});
    dialog.Open(setup.slots[0], 0);
    // The key goes straight to the dialog's own handler and not through screen, so the result says
    // that the dialog itself took it.
    KeyboardEvent escape;
    escape.kind = KeyboardEventKind::Escape;
    EXPECT_TRUE(dialog.OnKeyboardEvent(escape));
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(SentSlotChanges().empty());
    // Choices are made with the buttons of the panels and Escape leaves the dialog, so the general
    // accept and cancel buttons stay hidden.
    EXPECT_FALSE(dialog.acceptButton.IsVisible());
    EXPECT_FALSE(dialog.cancelButton.IsVisible());
}

TEST_F(RaceSelectDialog, PanelsBeyondFifteenAreReadPastAndDropped) {
    std::vector<std::string> panels;
    // The left name carries the panel's number, L0 to L16, so that the checks can tell which text
    // ended up at which index.
    for (int k = 0; k < 17; ++k) panels.push_back(PanelText("L" + std::to_string(k), "R", "NoSuchTech"));
    // A dialog of its own rather than the fixture's, so that every panel definition seen below
    // comes from this read or was never filled.
    RaceSelectDialogWindow read(nullptr);
    ReportRecorder reports;
    // The read must succeed although L15 and L16 are not kept: their text has to be consumed as
    // well, or the reader would stop in the middle of the record.
    ASSERT_TRUE(ReadRecordFromText(read, DialogText(17, panels)));
    // Two panels are dropped but the condition is reported once. The count stops at 15, giving
    // indices 0 to 14, and index 15 exists in the array yet stays unused.
    EXPECT_EQ(reports.CountAsserts(u"m_numberOfFactionWindows < MAX_NUMBER_FACTION_SELECT_WINDOWS"), 1);
    EXPECT_EQ(read.m_numberOfFactionWindows, 15);
    EXPECT_EQ(std::u16string(read.factionWindows[14].leftPlayer.GetName()), u"L14");
    EXPECT_FALSE(read.factionWindows[15].leftPlayer.IsValid()) << "the sixteenth panel keeps an empty definition";
}

TEST_F(RaceSelectDialog, TechnologyRowsFollowTheIconWidthAndTheGap) {
    Brush* icon = game.FindBrush("ResearchSubjectArmorHudIcon");
    ASSERT_NE(icon, nullptr);
    // The size has to be set before the panel is read, because reading also lays out the buttons
    // from the icon's pixel size, here 40 wide and 30 high.
    icon->states[BrushState::Normal].pixelBox = {0, 0, 40, 30};
    FactionSelectWindow& panel = dialog.factionWindows[0];
    panel.SetArea({0, 0, 1024, 768});
    ASSERT_TRUE(ReadRecordFromText(panel, PanelText("HeadlessPlayer", "SecondRace", "LobbyTech")));
    // Reading does more than store the text: it also looks up the faction definitions and builds
    // the rows, with no further call.
    EXPECT_TRUE(panel.isBuilt);
    EXPECT_NE(panel.leftPlayerDef, nullptr);
    std::vector<int> lefts;
    for (const RaceSelectTechButton& button : panel.sharedTechs) lefts.push_back(button.GetArea().left);
    // The first button is at 100 + 40 = 140, and the following ones are 40 + 8 = 48 apart: 188,
    // 236, 284.
    EXPECT_EQ(lefts, (std::vector<int>{140, 188, 236, 284})) << "the row starts one icon width right of its start";
    EXPECT_EQ(panel.sharedTechs[0].GetArea(), (Rectangle{140, 50, 180, 80}));
    EXPECT_EQ(panel.sharedTechs[0].icon, icon);
    // Ships stand three to a row and, unlike the shared technologies, begin at the start position
    // itself. Index 3 is row 1, column 0: left 20, top 200 + 30 + 4 = 234.
    EXPECT_EQ(panel.sharedCapitalShips[3].GetArea().left, 20) << "the fourth ship starts the second row";
    EXPECT_EQ(panel.sharedCapitalShips[3].GetArea().top, 234);
    EXPECT_EQ(panel.sharedCapitalShips[2].GetArea().left, 20 + 2 * 44);
    // Faction technologies stand two to a row, so index 4 is row 2, column 0, at 400 + 2 * (30 +
    // 2) = 464.
    EXPECT_EQ(panel.leftFactionTechs[4].GetArea().left, 0) << "the fifth technology starts the third row";
    EXPECT_EQ(panel.leftFactionTechs[4].GetArea().top, 400 + 2 * 32);
    // Index 1 is the second column of the first row: 500 + 40 + 2 = 542.
    EXPECT_EQ(panel.rightFactionTechs[1].GetArea().left, 542);
    EXPECT_TRUE(panel.rightFactionTechs[4].IsVisible());
    EXPECT_FALSE(panel.rightFactionTechs[5].IsVisible()) << "a name without a definition hides its button";

    // The scale must be in force before the second read, since positions are worked out while
    // reading. The same panel is read again, so the new layout has to replace the old one.
    ScopedUIScale scale(1.5f);
    ASSERT_TRUE(ReadRecordFromText(panel, PanelText("HeadlessPlayer", "SecondRace", "LobbyTech", 7)));
    // Start and icon width both scale: 100 * 1.5 = 150 and 40 * 1.5 = 60.
    EXPECT_EQ(panel.sharedTechs[0].GetArea().left, 150 + 60);
    // The gap is 7 * 1.5 = 10.5 and loses its half, so the second button is at 210 + 60 + 10 =
    // 280. An odd gap is used because the default of 8 would scale to an even 12 and show no
    // rounding.
    EXPECT_EQ(panel.sharedTechs[1].GetArea().left, 150 + 10 + 120) << "a gap of 7 becomes 10";
}

TEST_F(RaceSelectDialog, ATechnologyButtonsHoverShowsTheDialogsCardOnTheDefinitionsDummy) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    FactionSelectWindow& panel = dialog.factionWindows[0];
    panel.SetArea({0, 0, 1024, 768});
    ASSERT_TRUE(ReadRecordFromText(panel, PanelText("HeadlessPlayer", "SecondRace", "LobbyTech")));
    // The checks below compare pointers, so they rely on the entity system handing out the same
    // dummy for this definition here and when a button is hovered.
    const Entity* dummy = GetGameEntitySystem()->GetDummyEntity(EntityDefName(u"LobbyTech"), -1);
    ASSERT_NE(dummy, nullptr);
    // One button from each of the four groups, at differing indices, since each group is an array
    // of its own and must be connected to the dialog separately.
    for (RaceSelectTechButton* button : {&panel.sharedTechs[0], &panel.sharedCapitalShips[5], &panel.leftFactionTechs[2],
                                         &panel.rightFactionTechs[0]}) {
        // Both the card's context and the dialog's entity are reset before each hover, so that
        // what the previous button left behind cannot satisfy the checks.
        g_DetailedInfoCardWindow->ClearContext();
        dialog.raceSelectInfocard.entity = nullptr;
        EXPECT_TRUE(button->OnCursorOver({0, 0}));
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &dialog.raceSelectInfocard);
        EXPECT_EQ(dialog.raceSelectInfocard.entity, dummy);
    }
    // The hidden button of a name without a definition shows no card.
    g_DetailedInfoCardWindow->ClearContext();
    dialog.raceSelectInfocard.entity = nullptr;
    // The hover is still taken, returning true, but neither the context nor the entity changes
    // from the state just cleared.
    EXPECT_TRUE(panel.rightFactionTechs[5].OnCursorOver({0, 0}));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    EXPECT_EQ(dialog.raceSelectInfocard.entity, nullptr);
}

TEST_F(RaceSelectDialog, APanelPaintsItsRaceAndFactionNamesAndItsButtonsReport) {
    FactionSelectWindow& panel = dialog.factionWindows[0];
    ASSERT_TRUE(ReadRecordFromText(panel, PanelText("HeadlessPlayer", "SecondRace", "LobbyTech")));
    // Empties the painter's list of texts, so that the count below covers this one call of Paint.
    g_WindowPainter->Flush();
    panel.Paint({0, 0});
    std::vector<std::u16string> texts;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        // Each text is copied into a string of its own, so the list does not depend on the painter
        // after the next Flush.
        texts.push_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
    }
    // Two texts for the race and two for each of the two factions: 2 + 2 * 2 = 6.
    EXPECT_EQ(texts.size(), 6u) << "race name and description, each faction's name and description";
    g_WindowPainter->Flush();
    // Reading a panel on its own does not set the dialog's count, so it is set by hand; cycling
    // needs it to know where to wrap.
    dialog.m_numberOfFactionWindows = 2;
    dialog.SelectFactionWindow(0);
    panel.OnButtonPressed(&panel.nextRaceButton, 1);
    EXPECT_EQ(dialog.currentFactionWindowIndex, 1);
    // The press comes from panel 1, now the one showing, which proves that a panel other than the
    // first reports to the same dialog.
    dialog.factionWindows[1].OnButtonPressed(&dialog.factionWindows[1].previousRaceButton, 1);
    EXPECT_EQ(dialog.currentFactionWindowIndex, 0);
}

}  // namespace
}  // namespace Zorv::Testing
