// The enumeration buttons of the option dialogs, the scenario picker and the lobby: the
// press steps with wrapping, the owner told, and one definition section per value name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/support/enum_screen_buttons.h"
#include "support/draw_record.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Counts calls without looking at the button it is handed, so a test compares one total with the
// number of notifications it expects.
class StateLog : public StatefulScreenButtonCallback {
public:
    void OnStateChanged(ScreenButton*) override { ++changes; }
    int changes = 0;
};

// The definition of an enumeration button with icon "I<n>" and text "T<n>" per value.
template <class T>
std::string Definition() {
    // The keys shared by the whole button come first, then one section per value, headed by the
    // bare value name with its icon and text indented by a tab. For BuildSpeed, i = 2 gives the
    // section Fast with icon "I2" and text "T2".
    std::string body = "area [ 0 , 0 , 10 , 10 ]\nfontId \"Label\"\niconOffsetFromLeft 0\ntextOffsetFromLeft 0\n"
                       "underlay \"\"\noverlay \"\"\n";
    for (int i = 0; i < T::Count; ++i) {
        body += StringConvert::ToUtf8(T::ToString(i)) + "\n\ticon \"I" + std::to_string(i) + "\"\n\ttext \"T" +
                std::to_string(i) + "\"\n";
    }
    return body;
}

// From the last value the first cursor button gives the first value; from the first the
// second cursor button gives the last; the owner hears of construction and of both presses.
template <class T>
void CheckWrapping(const std::vector<std::u16string>& names) {
    SCOPED_TRACE(StringConvert::ToUtf8(T::ToString(0)));
    // This has to stop the helper before the loop below, which indexes names by value and would
    // read past its end if T had more values than names.
    ASSERT_EQ(static_cast<int>(T::Count), static_cast<int>(names.size()));
    for (int i = 0; i < T::Count; ++i) EXPECT_EQ(std::u16string(T::ToString(i)), names[i]);
    StateLog log;
    StatefulEnumScreenButton<T> button(u"Option", &log);
    button.SetPlaysPressSound(false);
    ASSERT_TRUE(Testing::ReadRecordFromText(button, Definition<T>()));
    // Writing the field directly tells the owner nothing, so this line adds nothing to the count
    // checked at the end.
    button.state = T::Count - 1;
    button.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_EQ(button.state, 0);
    // The states are indexed by value, so finding "T0" here shows that the section of the first
    // name was read into slot 0.
    EXPECT_EQ(std::u16string(button.states[button.state].text.CStr()), u"T0");
    button.OnCursorButtonClicked({0, 0}, 1);
    EXPECT_EQ(button.state, T::Count - 1);
    EXPECT_EQ(std::u16string(button.states[button.state].icon.GetName()),
              u"I" + StringConvert::FromUtf8(std::to_string(T::Count - 1)));
    // One call from construction and one from each of the two presses; reading the definition adds
    // none.
    EXPECT_EQ(log.changes, 3);
}

// One recorder spans all nine calls, so the check at the end fails if reading any definition or
// pressing any button raised an assertion.
TEST(EnumScreenButtons, EachOptionWrapsBothWaysUnderItsValueNames) {
    Testing::DrawRecord record;
    ReportRecorder reports;
    const std::vector<std::u16string> speeds = {u"Slow", u"Normal", u"Fast", u"Faster"};
    CheckWrapping<BuildSpeed>(speeds);
    CheckWrapping<CultureSpeed>(speeds);
    CheckWrapping<ResearchSpeed>(speeds);
    CheckWrapping<IncomeSpeed>(speeds);
    CheckWrapping<ShipPhysicsSpeed>(speeds);
    CheckWrapping<VictorySpeed>(speeds);
    CheckWrapping<FleetSupplyScalar>({u"Small", u"Normal", u"Large"});
    CheckWrapping<GalaxyScenarioFileLocation>(
        {u"BuiltInSmall", u"BuiltInMedium", u"BuiltInLarge", u"UserGenerated", u"Starloom"});
    CheckWrapping<QELFriendsOnlyState>({u"FriendsOnly", u"Anyone"});
    EXPECT_TRUE(reports.Asserts().empty());
}

// Runs without an owner: a null callback must not keep a press from changing the state. The step
// forward from Faster, the last value, lands on Slow, and the step back from there returns to
// Faster.
TEST(EnumScreenButtons, ASpeedAtFasterShowsSlowAndBack) {
    Testing::DrawRecord record;
    StatefulEnumScreenButton<BuildSpeed> button(u"BuildSpeed", nullptr);
    button.SetPlaysPressSound(false);
    ASSERT_TRUE(Testing::ReadRecordFromText(button, Definition<BuildSpeed>()));
    button.state = BuildSpeed::Faster;
    button.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_EQ(button.state, BuildSpeed::Slow);
    EXPECT_EQ(std::u16string(BuildSpeed::ToString(button.state)), u"Slow");
    button.OnCursorButtonClicked({0, 0}, 1);
    EXPECT_EQ(std::u16string(BuildSpeed::ToString(button.state)), u"Faster");
}

TEST(EnumScreenButtons, TheFriendsFilterTogglesWithAnyPress) {
    Testing::DrawRecord record;
    StateLog log;
    StatefulEnumScreenButton<QELFriendsOnlyState> button(u"FriendsOnly", &log);
    button.SetPlaysPressSound(false);
    const int sources[] = {ButtonPressSource::ENTER_KEY, ButtonPressSource::CURSOR_BUTTON_0,
                           ButtonPressSource::CURSOR_BUTTON_1, ButtonPressSource::GAMEPAD_ACCEPT};
    // The state is never set here, so this relies on a new button starting at FriendsOnly. 1 -
    // expected swaps 0 and 1, so the four presses give Anyone, FriendsOnly, Anyone, FriendsOnly.
    int expected = QELFriendsOnlyState::FriendsOnly;
    for (int source : sources) {
        // With two values a step forward and a step back reach the same one, so the source makes
        // no difference to the result. No definition was read either: changing state needs no
        // sections.
        button.ChangeState(source);
        expected = 1 - expected;
        EXPECT_EQ(button.state, expected) << source;
    }
    // Construction counts once and the four presses once each.
    EXPECT_EQ(log.changes, 5);
}

TEST(EnumScreenButtons, AValueWithoutASectionShowsNothing) {
    Testing::DrawRecord record;
    ReportRecorder reports;
    StatefulEnumScreenButton<FleetSupplyScalar> button(u"FleetSupply", nullptr);
    // Only "Small" is given; the missing sections are reported by the archive and left empty.
    Testing::ReadRecordFromText(button, "area [ 0 , 0 , 10 , 10 ]\nfontId \"Label\"\niconOffsetFromLeft 0\n"
                                        "textOffsetFromLeft 0\nunderlay \"\"\noverlay \"\"\nSmall\n\ticon \"I\"\n"
                                        "\ttext \"T\"\n");
    // Large has a slot in the states although its section is missing; the slot is merely empty, so
    // selecting it yields no text and a null brush.
    button.state = FleetSupplyScalar::Large;
    EXPECT_TRUE(button.states[FleetSupplyScalar::Large].text.IsEmpty());
    EXPECT_EQ(button.GetIconBrush(), nullptr);
    // The missing sections do not discard the one that was read.
    EXPECT_EQ(std::u16string(button.states[FleetSupplyScalar::Small].text.CStr()), u"T");
}

}  // namespace
}  // namespace Zorv
