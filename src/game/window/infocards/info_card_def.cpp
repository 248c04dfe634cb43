/*
 * Fills the info card layout from an archive, one named key per field, and maps text position
 * values to the names from which some of those keys are built. ReadContents asks ToString for the
 * name of each textPositions cell, so the enum order, the name table and the keys in the
 * definition have to agree.
 */
#include "game/window/infocards/info_card_def.h"

#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

// The table holds the names in enum order, so a new position needs its name at the matching place;
// a slot left without one would return null with no report.
const Char* InfoCardDef::TextPositionType::ToString(int value) {
    static const Char* const kNames[Count] = {u"Label", u"SubLabel", u"DefaultStatistic"};
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[value];
}

void InfoCardDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    // Fonts are given by name and looked up in the GetFontIDNames list.
    io.Enum(u"fontDefault", fontDefault, GetFontIDNames());
    io.Enum(u"fontEntityName", fontEntityName, GetFontIDNames());
    io.Enum(u"fontPlayerName", fontPlayerName, GetFontIDNames());
    io.Enum(u"fontPlayerRace", fontPlayerRace, GetFontIDNames());
    io.Pt(u"offsetFromBottomBarBottomRight", offsetFromBottomBarBottomRight);
    io.Pt(u"offsetFromTopCenterWhenFullScreenDialogOpen", offsetFromTopCenterWhenFullScreenDialogOpen);
    io.Int(u"categoryGapHeight", categoryGapHeight);
    io.Int(u"minWidth", minWidth);
    io.Int(u"minWidthForMultiLineString", minWidthForMultiLineString);
    io.Int(u"entityIconOffsetFromLeft", entityIconOffsetFromLeft);
    io.Int(u"entityIconOffsetFromTopAndBottom", entityIconOffsetFromTopAndBottom);
    io.Sz(u"entityIconSize", entityIconSize);
    io.Int(u"entityNameOffsetFromIcon", entityNameOffsetFromIcon);
    io.Int(u"entityNameTopTextOffsetFromCenter", entityNameTopTextOffsetFromCenter);
    io.Int(u"entityNameBottomTextOffsetFromCenter", entityNameBottomTextOffsetFromCenter);
    io.Pt(u"bigNumberOffset", bigNumberOffset);
    // One object is read per position, keyed by its name: i = 0 reads "textPosition-Label", i = 1
    // "textPosition-SubLabel" and i = 2 "textPosition-DefaultStatistic". The loop bound keeps
    // ToString in range, so its null result never reaches the format.
    FixedString<64> key;
    for (int i = 0; i < TextPositionType::Count; ++i) {
        key.Format(u"textPosition-%s", TextPositionType::ToString(i));
        io.Object(key.CStr(), textPositions[i]);
    }
    io.Object(u"iconOverlayDef", iconOverlayDef);
    io.Sz(u"stringInfoIconSizeDefault", stringInfoIconSizeDefault);
    io.Sz(u"stringInfoTextSizeCredits", stringInfoTextSizeCredits);
    io.Sz(u"stringInfoTextSizeResource", stringInfoTextSizeResource);
    io.Int(u"maxIndividualPlanetIncomeItems", maxIndividualPlanetIncomeItems);
    io.Int(u"maxIndividualOrderItems", maxIndividualOrderItems);
    io.Int(u"maxIndividualCapitalShips", maxIndividualCapitalShips);
    io.SingleLine(u"nextResearchValueIcon", nextResearchValueIcon);
}

void InfoCardDef::WriteContents(Archive&) { ReportDefinitionWrite(); }

}  // namespace Zorv
