// The layout the player tab's one-button windows share: read first, in its order, by the
// toggle, go-to-war and mission-offer windows' definitions and the composition's rows, and
// never written.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "game/window/screens/player_offer_mission_window.h"
#include "game/window/screens/player_tab_button_def.h"
#include "game/window/screens/player_tab_diplomacy.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Areas are written as position and size but held as edges, so [ 10 , 20 , 30 , 40 ] reads back as
// left 10, top 20, right 10+30=40, bottom 20+40=60. Each definition below is read from text that
// contains this block.
const std::string kButton =
    "area [ 10 , 20 , 30 , 40 ]\nbuttonInternals\n\tarea [ 1 , 2 , 3 , 4 ]\n\tfontId \"ButtonLabel\"\n"
    "\ticonOffsetFromLeft 1\n\ttextOffsetFromLeft 2\n\tunderlay \"\"\n\toverlay \"\"\n";

template <class Def>
void ExpectSharedPart(const Def& def) {
    EXPECT_EQ(def.area, (Rectangle{10, 20, 40, 60}));
    EXPECT_EQ(def.buttonInternals.area, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(def.buttonInternals.textOffsetFromLeft, 2);
    // The row definition has no icon or text id of its own, so these members may only be named for
    // types derived from PlayerTabButtonDef; a plain if would not compile for the row.
    if constexpr (std::is_base_of_v<PlayerTabButtonDef, Def>) {
        EXPECT_EQ(std::u16string(def.buttonIcon.GetName()), u"Icon");
        EXPECT_EQ(std::u16string(def.buttonTextId.CStr()), u"IDS_TEXT");
    }
}

TEST(PlayerTabButtonDef, TheWindowsReadTheSharedLayoutFirstAndNeverWriteIt) {
    const std::string labels = "buttonIcon \"Icon\"\nbuttonTextId \"IDS_TEXT\"\n";
    ReportRecorder reports;

    PlayerTabButtonRowDef row;
    ASSERT_TRUE(ReadRecordFromText(row, kButton));
    ExpectSharedPart(row);

    PlayerToggleBoolWindow::Def toggle;
    ASSERT_TRUE(ReadRecordFromText(toggle, kButton + labels + "statusArea [ 5 , 5 , 10 , 10 ]\nstatusIcon \"On\"\n"));
    ExpectSharedPart(toggle);
    EXPECT_EQ(toggle.statusArea, (Rectangle{5, 5, 15, 15}));
    EXPECT_EQ(std::u16string(toggle.statusIcon.GetName()), u"On");

    PlayerOfferMissionWindow::Def offer;
    ASSERT_TRUE(ReadRecordFromText(offer, kButton + labels +
                                              "statusArea [ 0 , 0 , 8 , 8 ]\nnoMissionStatusIcon \"None\"\n"
                                              "missionOfferedStatusIcon \"Offered\"\n"));
    ExpectSharedPart(offer);
    EXPECT_EQ(std::u16string(offer.missionOfferedStatusIcon.GetName()), u"Offered");
    // Checked before the misordered text below is read, because that read is meant to add errors
    // to the same recorder.
    EXPECT_TRUE(reports.Errors().empty());

    // The shared part comes first: a window key before it is reported as out of place.
    PlayerGoToWarWindow::Def war;
    // The keys are the window's own, only in the wrong order. The result is ignored and the
    // recorded errors decide.
    ReadRecordFromText(war, "cooldownTimeFontId \"ButtonLabel\"\n" + kButton + labels);
    EXPECT_FALSE(reports.Errors().empty());

    // Counted as a difference, so asserts from the reads above do not matter: each of the two
    // write attempts must add exactly one.
    const int before = reports.CountAsserts(u"false");
    EXPECT_EQ(TextOf(row), "");
    EXPECT_EQ(TextOf(toggle), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), before + 2);
}

}  // namespace
}  // namespace Zorv::Testing
