// The game options and victory options dialogs: remembered choices on opening, the settings
// written and saved once on acceptance by a remembering owner and never by a lobby, read-only
// owners, stepping the cycled buttons both ways, the options read out and written in, the
// research and occupation rows behind their differing window names, and the definitions'
// version rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "engine/window/button.h"
#include "game/window/dialogwindows/game_options_dialog_window.h"
#include "game/window/dialogwindows/victory_options_dialog_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// An owner whose answers the test sets, counting acceptances.
class Owner : public GameOptionsDialogWindowCallback {
public:
    // The two answers are independent, so all four kinds of owner can be built. Remembering
    // governs loading on opening and saving on acceptance; read-only governs whether the option
    // buttons are enabled.
    Owner(bool remembers_, bool readOnly_) : remembers(remembers_), readOnly(readOnly_) {}
    bool ShouldRememberOptions() override { return remembers; }
    bool AreOptionsReadOnly() override { return readOnly; }
    void OnOptionsAccepted() override { ++accepted; }
    bool remembers;
    bool readOnly;
    int accepted = 0;
};

int SettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The comparison adds 1 for a matching log line and 0 for the rest.
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    return saves;
}

class OptionsDialogTest : public Testing::HeadlessGameTest {
protected:
    // The base fixture is constructed before this initializer runs, so g_Settings can be read
    // here. The old flag has to be kept before it is forced to true, because the settings are
    // global and the destructor puts it back.
    OptionsDialogTest() : wasSetup(g_Settings->IsSetup()) { g_Settings->SetIsSetup(true); }
    ~OptionsDialogTest() override { g_Settings->SetIsSetup(wasSetup); }

    // Calls the button's own press handler with itself as the sender, with no cursor position or
    // hit test involved. The source matters: it picks the direction in which a cycled button
    // steps.
    void Press(ScreenButton& button, int source) { button.OnButtonPressed(&button, source); }

    bool wasSetup;
    // The picker remembers its options and may edit them; the lobby may edit but remembers
    // nothing. Tests that need a read-only owner build their own.
    Owner picker{true, false};
    Owner lobby{false, false};
};

TEST_F(OptionsDialogTest, FreshSettingsOpenThePickersDialogsWithTheDefaults) {
    GameOptionsDialogWindow options(&picker);
    // Built with every state at its first value; opening loads the remembered choices.
    options.Show();
    // Every field the dialog owns is first given a value other than the one expected, so a field
    // that GetGameOptions failed to write would show. For instance, the speeds start at 3 or 0 and
    // must all come back as 1.
    GameOptions read;
    read.areTeamsLocked = true;
    read.arePiratesActive = read.areDriftmarchMilitiaActive = read.areLesserholdsActive = false;
    read.areSuperWeaponsActive = read.isAISurrenderActive = read.useQuickStart = read.areRandomEventsActive = false;
    read.buildSpeed = read.cultureSpeed = read.researchSpeed = read.incomeSpeed = read.shipPhysicsSpeed = 3;
    read.fleetSupplyScalar = read.victorySpeed = 0;
    read.hollowreachDLCEnabled = true;
    options.GetGameOptions(read);
    EXPECT_FALSE(read.areTeamsLocked);
    for (bool on : {read.arePiratesActive, read.areDriftmarchMilitiaActive, read.areLesserholdsActive,
                    read.areSuperWeaponsActive, read.isAISurrenderActive, read.useQuickStart,
                    read.areRandomEventsActive}) {
        EXPECT_TRUE(on);
    }
    for (int value : {read.buildSpeed, read.cultureSpeed, read.researchSpeed, read.incomeSpeed, read.shipPhysicsSpeed,
                      read.fleetSupplyScalar, read.victorySpeed}) {
        EXPECT_EQ(value, 1) << "Normal";
    }
    EXPECT_TRUE(read.hollowreachDLCEnabled) << "fields the dialog does not own are left alone";

    VictoryOptionsDialogWindow victory(&picker);
    // Switching all conditions on beforehand proves that opening overwrites the buttons: the fresh
    // settings hold every victory off, and Show has to bring that back.
    for (int i = 0; i < VictoryOptionsDialogWindow::kConditionCount; ++i) victory.GetConditionButton(i)->value = true;
    victory.Show();
    GameOptions conditions;
    // Two flags start as true so that GetVictoryConditions must write false too, not just set the
    // flags of buttons that are on. The comparison below covers the whole structure.
    conditions.diplomaticVictoryEnabled = conditions.alliedVictoryEnabled = true;
    victory.GetVictoryConditions(conditions);
    EXPECT_EQ(conditions, GameOptions()) << "all six victories off";
}

TEST_F(OptionsDialogTest, CycledButtonsStepForwardAndBackWithWrapping) {
    GameOptionsDialogWindow options(&picker);
    options.fleetSupplyScalarButton.state = FleetSupplyScalar::Small;
    // The second cursor button steps backwards. Small is the first state, so one step back wraps
    // round to Large, the last.
    Press(options.fleetSupplyScalarButton, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(options.fleetSupplyScalarButton.state, FleetSupplyScalar::Large);
    options.buildSpeedButton.state = BuildSpeed::Faster;
    // The first cursor button steps forwards, and from the last state, Faster, it wraps to Slow.
    // Enter and the gamepad's accept also step forwards, so the two presses below go from Slow
    // through Normal to Fast.
    Press(options.buildSpeedButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(options.buildSpeedButton.state, BuildSpeed::Slow);
    Press(options.buildSpeedButton, ButtonPressSource::ENTER_KEY);
    Press(options.buildSpeedButton, ButtonPressSource::GAMEPAD_ACCEPT);
    EXPECT_EQ(options.buildSpeedButton.state, BuildSpeed::Fast);
    Press(options.areTeamsLockedButton, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_TRUE(options.areTeamsLockedButton.value) << "any press flips an on/off option";
}

TEST_F(OptionsDialogTest, AcceptingInThePickerWritesEveryChoiceAndSavesOnce) {
    GameOptionsDialogWindow options(&picker);
    options.Show();
    // From the defaults, these presses lock the teams, turn random events off, move the victory
    // speed from 1 to 2 and step the fleet supply back from 1 to 0. None of it reaches the
    // settings before acceptance.
    Press(options.areTeamsLockedButton, ButtonPressSource::CURSOR_BUTTON_0);
    Press(options.randomEventsEnabledButton, ButtonPressSource::CURSOR_BUTTON_0);
    Press(options.victorySpeedButton, ButtonPressSource::CURSOR_BUTTON_0);
    Press(options.fleetSupplyScalarButton, ButtonPressSource::CURSOR_BUTTON_1);
    // Recording starts after the option presses, so the single save counted below belongs to the
    // acceptance. One save covers all the choices, rather than one for each setting written.
    ReportRecorder reports;
    Press(options.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(picker.accepted, 1);
    EXPECT_FALSE(options.IsVisible());
    EXPECT_EQ(SettingsSaves(reports), 1);
    // The settings are addressed by number: 127 holds the team lock, 150 random events, 137 the
    // victory speed and 124 the fleet supply. The speeds are stored as their state numbers.
    EXPECT_TRUE(g_Settings->GetBool(127));
    EXPECT_FALSE(g_Settings->GetBool(150));
    EXPECT_EQ(g_Settings->GetInt(137), 2);
    EXPECT_EQ(g_Settings->GetInt(124), 0);

    // The next opening shows what was accepted.
    GameOptionsDialogWindow again(&picker);
    // A second dialog shares no button state with the first, so what it shows after opening can
    // only have come through the settings.
    again.Show();
    GameOptions read;
    again.GetGameOptions(read);
    EXPECT_TRUE(read.areTeamsLocked);
    EXPECT_FALSE(read.areRandomEventsActive);
    EXPECT_EQ(read.victorySpeed, VictorySpeed::Fast);
    EXPECT_EQ(read.fleetSupplyScalar, FleetSupplyScalar::Small);
}

TEST_F(OptionsDialogTest, CancellingKeepsTheSettingsAndTheNextOpeningRestoresThem) {
    GameOptionsDialogWindow options(&picker);
    options.Show();
    // Pirates are on by default, so this press turns them off in the dialog alone; setting 128
    // stays true.
    Press(options.arePiratesActiveButton, ButtonPressSource::CURSOR_BUTTON_0);
    ReportRecorder reports;
    KeyboardEvent escape;
    escape.kind = KeyboardEventKind::Escape;
    // Escape takes the cancel path: the dialog closes, the owner is not told of an acceptance and
    // nothing is saved.
    options.OnKeyboardEvent(escape);
    EXPECT_FALSE(options.IsVisible());
    EXPECT_EQ(picker.accepted, 0);
    EXPECT_EQ(SettingsSaves(reports), 0);
    EXPECT_TRUE(g_Settings->GetBool(128));
    EXPECT_FALSE(options.arePiratesActiveButton.value) << "the button keeps its state until the next opening";
    // The discarded edit is still in the button at this point. Opening is what reverts it, by
    // loading the settings again, so code that reads a cancelled dialog before then gets the
    // edited value.
    options.Show();
    EXPECT_TRUE(options.arePiratesActiveButton.value);
}

TEST_F(OptionsDialogTest, ALobbyDialogTakesItsOptionsFromTheOwnerAndWritesNoSetting) {
    GameOptionsDialogWindow options(&lobby);
    VictoryOptionsDialogWindow victory(&lobby);
    GameOptions given;
    given.areTeamsLocked = true;
    given.areSuperWeaponsActive = false;
    given.cultureSpeed = CultureSpeed::Faster;
    given.shipPhysicsSpeed = ShipPhysicsSpeed::Slow;
    given.researchVictoryEnabled = true;
    given.alliedVictoryEnabled = true;
    // The options are handed over before Show. An owner that remembers would have them replaced by
    // the settings on opening; for this one they must survive it.
    options.SetGameOptions(given);
    victory.SetVictoryConditions(given);
    options.Show();
    victory.Show();
    GameOptions read;
    // Each dialog writes only its own fields, so both fill the same structure in turn and neither
    // undoes the other. Only the two together reproduce everything in the given options.
    options.GetGameOptions(read);
    victory.GetVictoryConditions(read);
    EXPECT_EQ(read, given) << "a lobby's opening keeps the states it was given";

    ReportRecorder reports;
    Press(options.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    Press(victory.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    // Both dialogs report to the same owner, hence 2.
    EXPECT_EQ(lobby.accepted, 2);
    EXPECT_EQ(SettingsSaves(reports), 0);
    // Both choices were true in the accepted dialogs, the team lock at 127 and the research
    // victory at 134, so false here means that acceptance left the settings alone.
    EXPECT_FALSE(g_Settings->GetBool(127));
    EXPECT_FALSE(g_Settings->GetBool(134));
}

TEST_F(OptionsDialogTest, ReadOnlyOwnersDisableEveryOptionButtonButNotAccept) {
    Owner readOnly(false, true);
    GameOptionsDialogWindow options(&readOnly);
    VictoryOptionsDialogWindow victory(&readOnly);
    for (int i = 0; i < GameOptionsDialogWindow::kOptionCount; ++i) {
        EXPECT_FALSE(options.GetOptionButton(i)->IsEnabled()) << i;
    }
    for (int i = 0; i < VictoryOptionsDialogWindow::kConditionCount; ++i) {
        EXPECT_FALSE(victory.GetConditionButton(i)->IsEnabled()) << i;
    }
    // Accept stays usable so that a player who may only look can still close the dialog with it.
    // The owner is told of that acceptance as of any other.
    EXPECT_TRUE(options.acceptButton.IsEnabled());
    EXPECT_TRUE(victory.acceptButton.IsEnabled());
    Press(options.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(readOnly.accepted, 1);

    // The contrast case: with an owner that is not read-only the same kind of button is enabled,
    // so the checks above do not pass merely because the buttons start out disabled.
    GameOptionsDialogWindow editable(&lobby);
    EXPECT_TRUE(editable.buildSpeedButton.IsEnabled());
}

TEST_F(OptionsDialogTest, ARememberingReadOnlyOwnerTurnsTheEnabledOnlyOptionsOff) {
    Owner remembersReadOnly(true, true);
    GameOptionsDialogWindow options(&remembersReadOnly);
    // With an editable owner, the same fresh settings turn all five of these options on. Here the
    // buttons are disabled, and three of them come up off whatever their setting says; the other
    // two ignore the disabled state.
    options.Show();
    EXPECT_FALSE(options.areDriftmarchMilitiaActiveButton.value);
    EXPECT_FALSE(options.areLesserholdsActiveButton.value);
    EXPECT_FALSE(options.randomEventsEnabledButton.value);
    EXPECT_TRUE(options.areSuperWeaponsActiveButton.value) << "the others take their settings";
    EXPECT_TRUE(options.arePiratesActiveButton.value);
}

TEST_F(OptionsDialogTest, VictoryRowsSetTheirFlagsAndRememberWhateverTheirWindowNames) {
    VictoryOptionsDialogWindow victory(&picker);
    // Rows 3 and 4 carry window names that speak of territorial and cultural victory, while their
    // flags, settings and definition keys are those of research and occupation. Look these rows up
    // by index, not by window name.
    EXPECT_EQ(std::u16string(victory.GetConditionButton(3)->GetName()), u"territorialVictoryEnabledButton");
    EXPECT_EQ(std::u16string(victory.GetConditionButton(4)->GetName()), u"culturalVictoryEnabledButton");
    // Pointers to members, in row order, let the loop pick a flag by number. The order has to
    // match GetConditionButton and the run of settings from 131 upwards.
    const bool GameOptions::*flags[] = {&GameOptions::diplomaticVictoryEnabled, &GameOptions::flagshipVictoryEnabled,
                                        &GameOptions::homeworldVictoryEnabled,  &GameOptions::researchVictoryEnabled,
                                        &GameOptions::occupationVictoryEnabled, &GameOptions::alliedVictoryEnabled};
    for (int row = 0; row < VictoryOptionsDialogWindow::kConditionCount; ++row) {
        VictoryOptionsDialogWindow dialog(&picker);
        dialog.Show();
        // Opening loaded all six conditions as off, so one press turns on exactly this row. Every
        // flag is then checked, which catches a row that sets a neighbour's flag as well as one
        // that sets none.
        Press(*dialog.GetConditionButton(row), ButtonPressSource::CURSOR_BUTTON_0);
        GameOptions read;
        dialog.GetVictoryConditions(read);
        for (int flag = 0; flag < VictoryOptionsDialogWindow::kConditionCount; ++flag) {
            EXPECT_EQ(read.*flags[flag], flag == row) << "row " << row << " flag " << flag;
        }
        ReportRecorder reports;
        Press(dialog.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
        EXPECT_EQ(SettingsSaves(reports), 1);
        for (int flag = 0; flag < VictoryOptionsDialogWindow::kConditionCount; ++flag) {
            // Setting 131 plus the row: row 3, research, is stored at 134, and the five others
            // must still be false.
            EXPECT_EQ(g_Settings->GetBool(131 + flag), flag == row) << "row " << row << " setting " << flag;
        }
        // The accepted choice is now in the global settings and the next round's Show would load
        // it. Turning it off again lets each row start with all conditions off.
        g_Settings->SetBool(131 + row, false);
    }
}

TEST_F(OptionsDialogTest, TheVictoryDefinitionReadsTheResearchAndOccupationRowsUnderTheirKeys) {
    VictoryOptionsDialogWindow victory(&picker);
    std::string body = "backdropDimPercentage 0.5\nbackdropBrush \"\"\ntitleOverlayBrush \"\"\nsize [ 400 , 300 ]\n"
                       "contentRefArea [ 10 , 20 , 390 , 280 ]\ntitleRefArea [ 0 , 0 , 0 , 0 ]\n"
                       "titleOverlayRefArea [ 0 , 0 , 0 , 0 ]\nacceptButton\n\tarea [ 0 , 0 , 1 , 1 ]\n"
                       "titleStringId \"IDS_VICTORY_TITLE\"\n";
    // Listed in row order. The keys for rows 3 and 4 are the research and occupation ones,
    // although the windows of those buttons are named otherwise.
    const char* keys[] = {"diplomaticVictoryEnabledButton", "flagshipVictoryEnabledButton",
                          "homeworldVictoryEnabledButton",  "researchVictoryEnabledButton",
                          "occupationVictoryEnabledButton", "alliedVictoryEnabledButton"};
    for (int i = 0; i < 6; ++i) {
        // Each row gets a top and a text of its own, so a section read into the wrong button shows
        // up: row 3 has top 90 and the text IDS_ON_3.
        body += std::string(keys[i]) + "\n\tarea [ 0 , " + std::to_string(i * 30) + " , 100 , " +
                std::to_string(i * 30 + 25) + " ]\n\ttrue\n\t\ttext \"IDS_ON_" + std::to_string(i) +
                "\"\n\tfalse\n\t\ttext \"IDS_OFF\"\n";
    }
    ASSERT_TRUE(Testing::ReadRecordFromText(victory, body));
    EXPECT_EQ(std::u16string(victory.titleStringId.CStr()), u"IDS_VICTORY_TITLE");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(victory.GetConditionButton(i)->internals.area.top, i * 30) << i;
        // Adding the row to the character zero gives a single digit, which is enough for rows 0 to
        // 5.
        EXPECT_EQ(std::u16string(victory.GetConditionButton(i)->trueState.text.CStr()),
                  u"IDS_ON_" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    }
}

// The dialog keys and the option buttons before and after the four add-on buttons.
std::string GameOptionsBody(bool fourAddOnButtons) {
    // The top doubles as a marker: it equals the button's index plus one, so the test can tell
    // which section ended up in which button. The remaining numbers of the area merely have to be
    // readable.
    const auto button = [](const std::string& key, int top) {
        return key + "\n\tarea [ 0 , " + std::to_string(top) + " , 100 , " + std::to_string(top + 20) + " ]\n";
    };
    std::string body = "backdropDimPercentage 0\nbackdropBrush \"\"\ntitleOverlayBrush \"\"\nsize [ 400 , 300 ]\n"
                       "contentRefArea [ 10 , 20 , 390 , 280 ]\ntitleRefArea [ 0 , 0 , 0 , 0 ]\n"
                       "titleOverlayRefArea [ 0 , 0 , 0 , 0 ]\nacceptButton\n\tarea [ 0 , 0 , 1 , 1 ]\n"
                       "titleStringId \"IDS_OPTIONS_TITLE\"\n";
    body += button("areTeamsLockedButton", 1) + button("arePiratesActiveButton", 2);
    if (fourAddOnButtons) {
        body += button("areDriftmarchMilitiaActiveButton", 3) + button("areLesserholdsActiveButton", 4) +
                button("areSuperWeaponsActiveButton", 5) + button("isAISurrenderActiveButton", 6);
    } else {
        // The old layout has one section in place of four. Its marker 99 matches no expected top,
        // so it would be noticed if the section were stored in any button.
        body += button("areDriftmarchActiveButton", 99);
    }
    const char* rest[] = {"useQuickStartButton", "randomEventsEnabledButton", "buildSpeedButton",
                          "cultureSpeedButton", "researchSpeedButton", "incomeSpeedButton",
                          "shipPhysicsSpeedButton", "fleetSupplyScalarButton", "victorySpeedButton"};
    // These nine follow the two leading and four add-on buttons, so their markers run from 7 to 15
    // in both layouts. In the old layout, that holds only if the dropped section is consumed whole
    // before reading goes on.
    for (int i = 0; i < 9; ++i) body += button(rest[i], 7 + i);
    body += "fleetSupplyScalarButton\n";  // never read: the definition ends with the victory speed
    return body;
}

TEST_F(OptionsDialogTest, OldOptionFilesCarryOneAddOnButtonThatIsReadAndDropped) {
    struct Case {
        int version;
        bool fourButtons;
    } cases[] = {{192, false}, {193, true}, {194, true}};
    // The layout changes between versions 192 and 193. A new dialog for each case keeps unread
    // buttons at their initial area, which the check below relies on.
    for (const Case& c : cases) {
        GameOptionsDialogWindow options(&picker);
        ASSERT_TRUE(Testing::ReadRecordFromText(options, GameOptionsBody(c.fourButtons), c.version)) << c.version;
        for (int i = 0; i < GameOptionsDialogWindow::kOptionCount; ++i) {
            const int top = options.GetOptionButton(i)->internals.area.top;
            const bool addOn = i >= 2 && i <= 5;
            // Indices 2 to 5 are the add-on buttons; in version 192 nothing is read into them and
            // their top stays 0. Every other button expects its index plus one, so index 6 has top
            // 7 in all three versions.
            EXPECT_EQ(top, addOn && !c.fourButtons ? 0 : i + 1) << "version " << c.version << " button " << i;
        }
    }
}

TEST_F(OptionsDialogTest, HoveringAnOptionShowsItsCardWithTheCurrentIcon) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    game.AddBrushes({"ICON_ON", "ICON_OFF"});
    // These two checks guard the ones further down: if the brushes were missing or the same,
    // comparing the card's brush would prove nothing about which state's icon was chosen.
    ASSERT_NE(game.FindBrush("ICON_ON"), nullptr);
    ASSERT_NE(game.FindBrush("ICON_ON"), game.FindBrush("ICON_OFF"));
    VictoryOptionsDialogWindow victory(&picker);
    victory.researchVictoryButton.trueState.icon.SetName(u"ICON_ON");
    victory.researchVictoryButton.falseState.icon.SetName(u"ICON_OFF");
    EXPECT_TRUE(victory.researchVictoryButton.OnCursorOver({0, 0})) << "the hover counts as handled";
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &victory.infoCard);
    // The button's value is still false, so the card takes the icon of falseState.
    EXPECT_EQ(victory.infoCard.brush, game.FindBrush("ICON_OFF"));
    EXPECT_TRUE(victory.infoCard.isForFullScreen) << "docked";
    victory.researchVictoryButton.value = true;
    // The card is filled when the cursor is over the button, so the changed value reaches it with
    // this second hover.
    victory.researchVictoryButton.OnCursorOver({0, 0});
    EXPECT_EQ(victory.infoCard.brush, game.FindBrush("ICON_ON"));

    GameOptionsDialogWindow options(&picker);
    options.fleetSupplyScalarButton.OnCursorOver({0, 0});
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &options.infoCard);
    // The card window is global and its context points at a card inside a local dialog. An empty
    // context has to replace it before the dialogs go out of scope, or the pointer would outlive
    // its target.
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext());
}

TEST_F(OptionsDialogTest, EachVictoryButtonsCardNamesAndDescribesItsCondition) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    VictoryOptionsDialogWindow victory(&picker);
    const struct {
        StatefulBoolScreenButton* button;
        const Char* name;
        const Char* description;
    } rows[] = {
        {&victory.diplomaticVictoryButton, u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME",
         u"IDS_GAMEOPTION_DIPLOMATICVICTORY_DESCRIPTION"},
        {&victory.flagshipVictoryButton, u"IDS_GAMEOPTION_LASTFLAGSHIPSTANDING_NAME",
         u"IDS_GAMEOPTION_LASTFLAGSHIPSTANDING_DESCRIPTION"},
        {&victory.capitalVictoryButton, u"IDS_GAMEOPTION_LASTCAPITALSTANDING_NAME",
         u"IDS_GAMEOPTION_LASTCAPITALSTANDING_DESCRIPTION"},
        {&victory.researchVictoryButton, u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME",
         u"IDS_GAMEOPTION_RESEARCHVICTORY_DESCRIPTION"},
        {&victory.occupationVictoryButton, u"IDS_GAMEOPTION_OCCUPATIONVICTORY_NAME",
         u"IDS_GAMEOPTION_OCCUPATIONVICTORY_DESCRIPTION"},
        {&victory.alliedVictoryButton, u"IDS_GAMEOPTION_ALLIEDVICTORY_NAME", u"IDS_GAMEOPTION_ALLIEDVICTORY_DESCRIPTION"},
    };
    // Each condition's own texts: the string table of the test names every identifier.
    std::string table = "TXT2\nVyreArchiveVersion 194\nNumStrings 12\n";
    for (const auto& row : rows) {
        for (const Char* id : {row.name, row.description}) {
            const std::string text = StringConvert::ToUtf8(id);
            table += "StringInfo\n\tID \"" + text + "\"\n\tValue \"text of " + text + "\"\n";
        }
    }
    game.WriteDataFile("String/English.str", table);
    // Started only after the file is written, so that the table can be loaded. The dialog already
    // exists by then, which works because the card looks up its texts on hovering.
    g_StringSystem->StartUp();
    for (int i = 0; i < VictoryOptionsDialogWindow::kConditionCount; ++i) {
        EXPECT_EQ(victory.GetConditionButton(i), rows[i].button) << "row " << i;
        // All six buttons share one card. Clearing the context first means that the callback check
        // proves this hover set it, not the one of the row before.
        g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext());
        EXPECT_TRUE(rows[i].button->OnCursorOver({0, 0})) << i;
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &victory.infoCard) << i;
        EXPECT_EQ(std::u16string(victory.infoCard.title), u"text of " + std::u16string(rows[i].name)) << i;
        EXPECT_EQ(std::u16string(victory.infoCard.description), u"text of " + std::u16string(rows[i].description)) << i;
    }
    // The context is emptied while the dialog it points into is still alive, and the string system
    // started by this test is stopped again.
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext());
    g_StringSystem->ShutDown();
}

TEST_F(OptionsDialogTest, OptionButtonsArePlacedFromTheContentArea) {
    GameOptionsDialogWindow options(&picker);
    // The definition also supplies the dialog's size and content area, so it has to be read before
    // the centred position is asked for.
    ASSERT_TRUE(Testing::ReadRecordFromText(options, GameOptionsBody(true)));
    Window screen(u"Screen");
    screen.SetArea({0, 0, 1000, 700});
    screen.AddChild(&options);
    // Centred 400 x 300 in the screen; each button's area (left, top, width, height) is moved
    // by the content area's corner.
    const Point at = options.GetCenteredPosition();
    // The marker of the build speed button is 9, giving the area 0, 9, 100, 29. Its top is 20 + 9
    // = 29 below the dialog's corner and its bottom 29 + 29 = 58, since the fourth number is a
    // height and not a lower edge.
    EXPECT_EQ(options.buildSpeedButton.GetArea(), (Rectangle{at.x + 10, at.y + 29, at.x + 110, at.y + 58}));
    EXPECT_EQ(options.areTeamsLockedButton.GetArea(), (Rectangle{at.x + 10, at.y + 21, at.x + 110, at.y + 42}));
    screen.RemoveChild(&options);
}

}  // namespace
}  // namespace Zorv
