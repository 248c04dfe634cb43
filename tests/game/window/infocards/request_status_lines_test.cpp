// The request status lines of a build button's card: every ship request status by its own
// text, in "positive" only when the request can be made, each line followed by a gap, and a
// status outside the table as an empty text in "negative".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The position in this array is the status value, so the order must follow the status numbering
// and a new status needs its entry at the matching place. The 13 entries cover the values 0 to 12.
const char* const kShipStatusTexts[] = {
    "IDS_CANREQUESTSHIPSTATUS_CANREQUEST",
    "IDS_CANREQUESTSHIPSTATUS_NOFRIGATEFACTORIES",
    "IDS_CANREQUESTSHIPSTATUS_NOCAPITALSHIPFACTORIES",
    "IDS_CANREQUESTSHIPSTATUS_NOTITANFACTORIES",
    "IDS_CANREQUESTSHIPSTATUS_RESEARCHNEEDED",
    "IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCREDITS",
    "IDS_CANREQUESTSHIPSTATUS_NOTENOUGHMETAL",
    "IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCRYSTAL",
    "IDS_CANREQUESTSHIPSTATUS_NOTENOUGHSHIPSLOTS",
    "IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCAPITALSHIPSLOTS",
    "IDS_CANREQUESTSHIPSTATUS_ALREADYHASTITAN",
    "IDS_CANREQUESTSHIPSTATUS_CANONLYQUEUEONETITAN",
    "IDS_CANREQUESTSHIPSTATUS_NOPLAYEROWNER",
};

// Both tests paint a single status line for a frigate; the frigate only supplies the entity the
// card is built on.
class RequestStatusLines : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("StatusFrigate", "Frigate.entity"); }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        std::vector<std::pair<std::string, std::string>> strings = {
            {"IDS_INFOCARD_STRINGINFO_CANREQUESTSHIPSTATUS", "Ship:*VALUE0*"}};
        // Each id is its own text, so a painted row names the string that was looked up and two
        // statuses mixed up cannot pass unnoticed.
        for (const char* id : kShipStatusTexts) strings.push_back({id, id});
        return strings;
    }
};

TEST_F(RequestStatusLines, EveryShipStatusHasItsTextAndOnlyZeroIsPositive) {
    Entity* frigate = Make("StatusFrigate", 0);
    ASSERT_NE(frigate, nullptr);
    for (int status = 0; status < static_cast<int>(std::size(kShipStatusTexts)); ++status) {
        // A new card is built for each pass, and the line is painted by itself, without the rest
        // of the build button's card.
        const CardPasses passes = Run<EntityInfoCard>(
            [status](EntityInfoCard& card) { card.PaintCanRequestShipStatusLine(status); },
            [frigate](InfoCardPaintContext* paint) { return EntityInfoCard(paint, frigate, nullptr, false, -1, -1); });
        const std::u16string text = StringConvert::FromUtf8(kShipStatusTexts[status]);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Ship:" + text})) << status;
        // The label and the status are coloured separately, so the colour is looked up for the
        // status part of the row alone.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(text), status == 0 ? g_HUDColor->positive : g_HUDColor->negative))
            << status;
        // One text row of 16 and the gap after it, the same for every status, so the next line of
        // a card starts at the right place.
        EXPECT_EQ(passes.paintedHeight, 16 + kGap) << status;
    }
}

// 13 is the first value past the table. The line must still take its usual place, with the label
// and the gap, although there is no text to show.
TEST_F(RequestStatusLines, AStatusOutsideTheTableIsReportedAndShowsNothingAfterTheLabel) {
    Entity* frigate = Make("StatusFrigate", 0);
    ASSERT_NE(frigate, nullptr);
    ReportRecorder reports;
    const CardPasses passes = Run<EntityInfoCard>(
        [](EntityInfoCard& card) { card.PaintCanRequestShipStatusLine(13); },
        [frigate](InfoCardPaintContext* paint) { return EntityInfoCard(paint, frigate, nullptr, false, -1, -1); });
    // A lower bound is enough here, since the line is painted in more than one pass and each may
    // report.
    EXPECT_GE(reports.CountAsserts(u"false"), 1) << "the text function reports the value";
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Ship:"}));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    // The other two status kinds' text functions report a value outside their tables alike.
    reports.Clear();
    // The recorder was cleared just before, so from here the counts are exact. This function
    // answers an unknown value with null.
    EXPECT_EQ(CanBuildPlanetModuleStatus::GetStringId(CanBuildPlanetModuleStatus::Count), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // This one answers with an empty text instead of null, so a string can be built from it
    // directly.
    EXPECT_EQ(std::u16string(CanAddSquadRequest::GetStringID(CanAddSquadRequest::Count)), u"");
    // The count runs on from the check above: one report from each of the two functions.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv::Testing
