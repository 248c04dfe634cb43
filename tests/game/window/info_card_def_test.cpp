// The info-card layout: its key groups read in their fixed order (a key out of its place is
// not found and the field keeps its value), never written, and its lengths scaled where used.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/window/infocards/info_card_def.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A complete layout with the keys in the order the reader asks for them; moving a line makes its
// key count as missing. Neighbouring numbers differ, so a field filled from the key beside it is
// noticed. In the overlay group the first and the last key carry names and the ones between are
// empty, which shows that the group is read through to its end.
const std::string kBody =
    "fontDefault \"ListItem\"\nfontEntityName \"WindowTitle\"\nfontPlayerName \"ButtonLabel\"\n"
    "fontPlayerRace \"ListItemSmall\"\n"
    "offsetFromBottomBarBottomRight [ 1 , 2 ]\noffsetFromTopCenterWhenFullScreenDialogOpen [ 3 , 4 ]\n"
    "categoryGapHeight 5\nminWidth 200\nminWidthForMultiLineString 150\nentityIconOffsetFromLeft 6\n"
    "entityIconOffsetFromTopAndBottom 7\nentityIconSize [ 32 , 33 ]\nentityNameOffsetFromIcon 8\n"
    "entityNameTopTextOffsetFromCenter -9\nentityNameBottomTextOffsetFromCenter 10\nbigNumberOffset [ 11 , 12 ]\n"
    "textPosition-Label\n\toffset 13\n\twidth 14\n"
    "textPosition-SubLabel\n\toffset 15\n\twidth 16\n"
    "textPosition-DefaultStatistic\n\toffset 17\n\twidth 18\n"
    "iconOverlayDef\n\thomePlanet \"Home\"\n\tartifactPlanet \"\"\n\tresourceAsteroidMetal \"\"\n"
    "\tresourceAsteroidCrystal \"\"\n\tunspentAbilityPointsAndUnassignedSquads \"\"\n\tunspentAbilityPoints \"\"\n"
    "\tunassignedSquads \"\"\n\tpartiallyStacked \"\"\n\talmostFullyStacked \"\"\n\tfullyStacked \"\"\n"
    "\tfleetLeader \"Leader\"\n"
    "stringInfoIconSizeDefault [ 16 , 17 ]\nstringInfoTextSizeCredits [ 40 , 14 ]\nstringInfoTextSizeResource [ 25 , 15 ]\n"
    "maxIndividualPlanetIncomeItems 19\nmaxIndividualOrderItems 20\nmaxIndividualCapitalShips 21\n"
    "nextResearchValueIcon \"NextArrow\"\n";

TEST(InfoCardDef, ReadsItsElevenKeyGroupsInOrderAndIsNeverWritten) {
    ReportRecorder reports;
    InfoCardDef def;
    ASSERT_TRUE(ReadRecordFromText(def, kBody));
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(def.fontDefault, FontID::ListItem);
    EXPECT_EQ(def.fontPlayerRace, FontID::ListItemSmall);
    EXPECT_EQ(def.offsetFromTopCenterWhenFullScreenDialogOpen, (Point{3, 4}));
    EXPECT_EQ(def.minWidth, 200);
    EXPECT_EQ(def.entityIconSize, (Size{32, 33}));
    EXPECT_EQ(def.entityNameTopTextOffsetFromCenter, -9);
    EXPECT_EQ(def.bigNumberOffset, (Point{11, 12}));
    // The blocks are stored by type: SubLabel holds 15 and 16, DefaultStatistic 17 and 18. One
    // check takes an offset and the other a width, so a shift by one block or a swap of the two
    // fields shows.
    EXPECT_EQ(def.textPositions[InfoCardDef::TextPositionType::SubLabel].offset, 15);
    EXPECT_EQ(def.textPositions[InfoCardDef::TextPositionType::DefaultStatistic].width, 18);
    EXPECT_EQ(std::u16string(def.iconOverlayDef.homePlanet.GetName()), u"Home");
    EXPECT_EQ(std::u16string(def.iconOverlayDef.fleetLeader.GetName()), u"Leader");
    EXPECT_EQ(def.stringInfoTextSizeCredits, (Size{40, 14}));
    EXPECT_EQ(def.stringInfoTextSizeResource, (Size{25, 15}));
    EXPECT_EQ(def.maxIndividualCapitalShips, 21);
    // This is the text's last key, so finding it shows that no earlier group lost its place.
    EXPECT_EQ(std::u16string(def.nextResearchValueIcon.GetName()), u"NextArrow");

    // The layout is only read: a write reports and gives no keys; the overlay write is silent.
    EXPECT_EQ(TextOf(def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // The layout's write has just left one assert; it is dropped so that the check below speaks
    // for the overlay alone.
    reports.Clear();
    EXPECT_EQ(TextOf(def.iconOverlayDef), "");
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(InfoCardDef, AMissingKeyKeepsTheFieldAndLengthsScaleWhereUsed) {
    ReportRecorder reports;
    InfoCardDef def;
    // Both fields are given values before reading, so that keeping them can be told apart from
    // being reset to a default.
    def.minWidth = 77;
    def.fontDefault = FontID::ListItem;
    // What the archive makes of the missing keys is its own rule; the fields keep their values,
    // the fonts as well.
    ReadRecordFromText(def, "categoryGapHeight 5\n");
    EXPECT_EQ(def.minWidth, 77);
    // The one key present is still found although the keys asked for before it are missing.
    EXPECT_EQ(def.categoryGapHeight, 5);
    EXPECT_EQ(def.fontDefault, FontID::ListItem);
    // This font was not set beforehand and stays at its initial 0.
    EXPECT_EQ(def.fontEntityName, 0);
    // A missing font key must not be handed on as text to convert; that would leave a conversion
    // error here.
    for (const std::u16string& error : reports.Errors()) EXPECT_EQ(error.find(u"Failed to convert"), std::u16string::npos);
    reports.Clear();

    // The settings are global, so the set-up flag and the scale are remembered here and put back
    // at the end for the tests that follow.
    const bool wasSetUp = g_Settings->IsSetup();
    const float scale = g_Settings->GetFloat(Window::kUIScaleSetting);
    g_Settings->SetIsSetup(true);
    g_Settings->SetFloat(Window::kUIScaleSetting, 1.5f);
    // The field itself stays 5 and is scaled on use: 5 x 1.5 = 7.5, which is cut to 7.
    EXPECT_EQ(ScaleByUIScale(def.categoryGapHeight), 7) << "7.5 truncated";
    g_Settings->SetFloat(Window::kUIScaleSetting, scale);
    g_Settings->SetIsSetup(wasSetUp);
}

}  // namespace
}  // namespace Zorv::Testing
