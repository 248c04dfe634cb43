// The bottom bar's text block: which rows a sub-selected entity shows, the rankings without
// one, the row under the pointer and the cards that explain the rows, and the definition.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/window/window_painter.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_ranking.h"
#include "game/player/player_state_parts.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/bottom_entity_info_window.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using T = BottomEntityInfoType;
using Testing::CardPasses;

// Drives one BottomEntityInfoWindow through its public calls and fields and checks which rows it
// shows, what it paints, which row it hovers and what its info card says. Most tests create an
// entity, put it in the global selection and read the results back through the helpers: Rows for
// the shown kinds, PaintedRows and ColourOfPiece for text caught by the global painter, Card for
// the info card. SetUp gives the window a fixed layout, and the pixel arithmetic in the helpers
// and the cursor test depends on it. The last test leaves that window alone and reads a second one
// from definition text.
class BottomEntityInfoWindowTest : public Testing::EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        // The replaced text includes the line break and tab between the key and its level, so it
        // has to follow the sample's layout exactly. The untouched FrigateA keeps the 30 shield
        // points that the painted "15;30" relies on.
        game.AddSampleDefinition("FrigateNoShields", "Frigate.entity",
                                 {{"MaxShieldPoints\n\tLevel:0 30.000000", "MaxShieldPoints\n\tLevel:0 0.000000"}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("PlanetBarren", "Planet.entity", {{"isColonizable TRUE", "isColonizable FALSE"}});
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // Short templates keep the expected texts readable and make the place of each value
        // visible. A changed separator or label here changes the literals the tests compare
        // against.
        return {
            {"IDSBottomEntityInfoWindowInfo", "*VALUE0*;*VALUE1*"},
            {"IDSPlayerRankingNumberInvalid", "Alone"},
            {"IDSPlayerRankingString", "*VALUE0*=*VALUE1*"},
            {"IDSPlayerRankingNameHeaderFormat", "Rank of %s"},
            {"IDSPlayerRankingNameMilitary", "Military"},
            {"IDSPlayerRankingNameCombined", "Combined"},
            {"IDSPlayerRankingNameFleet", "Fleet"},
            {"IDSPlayerRankingNameTacticalModule", "Tactical"},
            {"IDSPlayerRankingNameCapitalShip", "Capital"},
            {"IDSBottomEntityInfoWindowInfoCardNamePlanetAllegiance", "AllegianceCard"},
            {"IDSBottomEntityInfoWindowInfoCardNoHomePlanet", "NoHome"},
            {"IDSBottomEntityInfoWindowInfoCardMaxAllegiance", "Max=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardCurrentAllegiance", "Now=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardAllegianceRate", "Rate=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardTaxIncomeLostToAllegiance", "TaxLost=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardExtractorIncomeLostToAllegiance", "ExtractLost=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardTaxIncomeGainedFromAllegiance", "TaxGained=*VALUE0*"},
            {"IDSBottomEntityInfoWindowInfoCardExtractorIncomeGainedFromAllegiance", "ExtractGained=*VALUE0*"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // Nine rows of 100 by 20, one under the other, from (0, 600).
        window.SetArea({0, 600, 200, 800});
        // Row areas are relative to the window, so row 1 spans 20 to 40 here and 620 to 640 on
        // screen. Neighbouring rows share an edge, which the hover test uses.
        for (int i = 0; i < T::Count; ++i) window.rowAreas[i] = {0, 20 * i, 100, 20 * i + 20};
        // One text area serves the rows as an offset inside them. Its top of 0 keeps painted text
        // at the top of its row, so PaintedRows can work out the row from the position.
        window.textArea = {20, 0, 100, 20};
    }
    void TearDown() override {
        // The selection is global and outlives the test, so it is emptied before the base fixture
        // takes its world down.
        g_Selection.SelectOnly(nullptr);
        EntityCardFixture::TearDown();
    }

    std::vector<int> Rows() {
        int rows[T::Count];
        const int count = window.GetShownRows(rows, T::Count);
        return std::vector<int>(rows, rows + count);
    }
    // The painted lines by row.
    std::map<int, std::u16string> PaintedRows() {
        // Text left in the painter by earlier painting would be counted as this window's, so the
        // queue is emptied before painting and again after reading.
        g_WindowPainter->Flush();
        window.Paint({0, 0});
        std::map<int, std::u16string> rows;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(i);
            // A row can be painted in several pieces, which are joined in paint order. A top of
            // 620 gives (620 - 600) / 20 = row 1.
            rows[(text.area.top - 600) / 20] += text.text.CStr();
        }
        g_WindowPainter->Flush();
        return rows;
    }
    // A colour of a painted piece with exactly this text.
    Color ColourOfPiece(const std::u16string& piece) {
        g_WindowPainter->Flush();
        window.Paint({0, 0});
        Color colour;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            // The comparison is with the whole piece, so "Alone" matches although its row reads
            // "Alone;". The last match wins, and without a match the default colour is returned,
            // so check the text first.
            if (piece == g_WindowPainter->GetFontTextInfo(i).text.CStr()) colour = g_WindowPainter->GetFontTextInfo(i).colour;
        }
        g_WindowPainter->Flush();
        return colour;
    }
    static std::u16string Joined(const CardPasses& card) {
        std::u16string all;
        // The bar after each row lets a search such as "Now=25.00%|" also prove that nothing
        // follows the value in that row.
        for (const std::u16string& row : card.Texts()) all += row + u"|";
        return all;
    }
    CardPasses Card() {
        // Run builds a Runner from the context it supplies and calls it to paint the card. The
        // result carries a measured and a painted height, which tests compare to catch a row
        // counted in one pass but not in the other.
        struct Runner {
            BottomEntityInfoWindow* window;
            InfoCardPaintContext* context;
        };
        return Run<Runner>([](Runner& r) { r.window->PaintInfoCard(*r.context); },
                           [this](InfoCardPaintContext* context) { return Runner{&window, context}; });
    }
    // Detection is a comparison of frames: a record stamped 7 matches the sensor system's last
    // update, while 6 is one update old and counts as not detected.
    void Detect(Entity* planet, bool detected) {
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        g_Game->GetGalaxy().m_SensorSystem.lastUpdateFrame = 7;
        PlayerOrbitBodyInfo* record =
            planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
        // A failed ASSERT leaves just this helper, not the calling test, which would run on
        // without the stamp.
        ASSERT_NE(record, nullptr);
        record->sensorSystemLastDetectedFrame = detected ? 7 : 6;
    }

    BottomEntityInfoWindow window;
};

TEST_F(BottomEntityInfoWindowTest, PlanetRowsNeedAColonizablePlanetTheLocalPlayerDetectsNow) {
    Entity* planet = Make("PlanetA", 1);
    Entity* barren = Make("PlanetBarren", 1);
    Detect(planet, true);
    Detect(barren, true);
    g_Selection.SelectOnly(planet);
    EXPECT_EQ(Rows(), (std::vector<int>{T::PlanetAllegiance, T::PlanetBonus, T::PlanetHealth}));
    // The selection stays the same and only the stamp changes, so the rows must be worked out anew
    // on each call.
    Detect(planet, false);
    EXPECT_TRUE(Rows().empty());
    // The barren planet is still stamped as detected, so being uncolonizable is the sole reason
    // its rows are missing.
    g_Selection.SelectOnly(barren);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BottomEntityInfoWindowTest, AShipShowsHullAndShieldsAndAShipWithoutShieldsOnlyHull) {
    Entity* frigate = Make("FrigateA", 0);
    Entity* bare = Make("FrigateNoShields", 0);
    ASSERT_NE(frigate, nullptr);
    IDamage* damage = frigate->GetIDamagePtr();
    // The fractions tell rounding down from rounding to nearest: 10.7 must show as 10, not 11, and
    // 12.9 antimatter as 12, not 13.
    damage->hullPoints = 10.7f;
    damage->shieldPoints = 15.0f;
    frigate->GetIAntiMatterPoolPtr()->SetAntiMatter(12.9f);
    g_Selection.SelectOnly(frigate);
    EXPECT_EQ(Rows(), (std::vector<int>{T::ShipHull, T::ShipShield, T::ShipAntimatter}));
    const std::map<int, std::u16string> rows = PaintedRows();
    ASSERT_EQ(rows.size(), 3u);
    // Values rounded down, each over its maximum.
    EXPECT_EQ(rows.at(T::ShipHull), u"10;20");
    EXPECT_EQ(rows.at(T::ShipShield), u"15;30");
    // A search limited to position 0 tests the start of the text, so the antimatter maximum is
    // left open.
    EXPECT_EQ(rows.at(T::ShipAntimatter).rfind(u"12;", 0), 0u);

    g_Selection.SelectOnly(bare);
    EXPECT_EQ(Rows(), (std::vector<int>{T::ShipHull, T::ShipAntimatter}));
}

TEST_F(BottomEntityInfoWindowTest, WithNothingSubSelectedTheRanksShowAndAPlayerRankedAloneIsGreyed) {
    g_Selection.SelectOnly(nullptr);
    EXPECT_EQ(Rows(), (std::vector<int>{T::MilitaryPlayerRanking, T::CivilianPlayerRanking, T::EconomyPlayerRanking}));
    PlayerRanking& ranks = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetRanking();
    // A lowest rank of 1 means there is nobody to be compared with. It is set throughout first,
    // then the civilian ranking is changed to second of three.
    for (auto& info : ranks.rankingInfo) info.lowestNumber = 1;
    ranks.rankingInfo[PlayerRankingType::Civilian].number = 2;
    ranks.rankingInfo[PlayerRankingType::Civilian].lowestNumber = 3;
    const std::map<int, std::u16string> rows = PaintedRows();
    // The row template has two values and a ranking fills just the first, so the text ends with
    // the semicolon.
    EXPECT_EQ(rows.at(T::MilitaryPlayerRanking), u"Alone;");
    EXPECT_EQ(rows.at(T::CivilianPlayerRanking), u"2;");
    const Color alone = ColourOfPiece(u"Alone");
    EXPECT_TRUE(Testing::SameColour(&alone, g_HUDColor->subValue));
    // Second of three: halfway along the hull ramp.
    const Color second = ColourOfPiece(u"2");
    EXPECT_TRUE(Testing::SameColour(&second, g_HUDColor->GetHullColor(0.5f, 1.0f)));

    // The ranking card: the safe header, the combined rank, then the components.
    window.hoveredRow = T::MilitaryPlayerRanking;
    const CardPasses card = Card();
    // The header and the combined rank come back as one row of text, hence no bar between
    // "Military" and "Combined".
    EXPECT_EQ(Joined(card), u"Rank of MilitaryCombined=Alone|Fleet=Alone|Tactical=Alone|Capital=Alone|");
    EXPECT_EQ(card.measuredHeight, card.paintedHeight);
}

TEST_F(BottomEntityInfoWindowTest, TheHoveredRowIsTheLastMatchingKindAndItsEdgesCount) {
    Entity* frigate = Make("FrigateA", 0);
    g_Selection.SelectOnly(frigate);
    // The hull row is row 0: from 600 to 620, edges included; the rows of the shields (1) and
    // antimatter (2) follow.
    for (const auto& [y, expected] : std::vector<std::pair<int, int>>{
             {600, T::ShipHull}, {620, T::ShipShield}, {625, T::ShipShield}, {641, T::ShipAntimatter},
             {661, T::Invalid}}) {
        // The call returns true even where no row is hit, so the hovered row has to be read from
        // the field.
        EXPECT_TRUE(window.OnCursorOver({50, y}));
        EXPECT_EQ(window.hoveredRow, expected) << "y " << y;
    }
    // A row the entity does not show is never hovered.
    EXPECT_TRUE(window.OnCursorOver({50, 665}));
    EXPECT_EQ(window.hoveredRow, T::Invalid);
}

TEST_F(BottomEntityInfoWindowTest, TheAllegianceCardShowsGainsAtFullAllegianceAndDecimalsOnlyWhenBelowTheMaximum) {
    Entity* planet = Make("PlanetA", 0);
    Detect(planet, true);
    g_Selection.SelectOnly(planet);
    IPlanet* part = planet->GetIPlanetPtr();
    window.hoveredRow = T::PlanetAllegiance;
    const float maximum = part->GetMaxAllegiance();

    // Current equal to the maximum: both without decimals.
    part->allegiance = maximum;
    part->allegianceRate = 0.0f;
    std::u16string card = Joined(Card());
    EXPECT_NE(card.find(u"NoHome|"), std::u16string::npos) << "no home planet";
    FixedString<32> whole;
    // With percentages of three digits this comes to 29 characters, which fits the 32 of the
    // buffer. A longer template would need a larger one.
    whole.Format(u"Max=%.0f%%|Now=%.0f%%|Rate=0.00%%|", maximum * 100.0f, maximum * 100.0f);
    EXPECT_NE(card.find(whole.CStr()), std::u16string::npos);

    // Exactly full allegiance: the income gained, by 0%.
    part->allegiance = 1.0f;
    card = Joined(Card());
    // Decimals appear because the current value differs from the maximum, so this line needs a
    // sample planet whose maximum is not exactly 1.
    EXPECT_NE(card.find(u"Now=100.00%|"), std::u16string::npos);
    EXPECT_NE(card.find(u"TaxGained=0%|ExtractGained=0%|"), std::u16string::npos);
    EXPECT_EQ(card.find(u"Lost"), std::u16string::npos);

    // Below: the income lost, and the rate's size in the colour of its sign.
    part->allegiance = 0.25f;
    // The rate of -0.005 is shown as 0.50% without a minus sign; the colour alone tells that it is
    // falling. An allegiance of 0.25 loses 1 - 0.25 = 75% of both incomes.
    part->allegianceRate = -0.005f;
    const CardPasses passes = Card();
    card = Joined(passes);
    EXPECT_NE(card.find(u"Now=25.00%|"), std::u16string::npos);
    EXPECT_NE(card.find(u"Rate=0.50%|"), std::u16string::npos);
    EXPECT_NE(card.find(u"TaxLost=75%|ExtractLost=75%|"), std::u16string::npos);
    const Testing::CardRow* rate = passes.Find(u"Rate=");
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(Testing::SameColour(rate->ColourOf(u"0.50%"), g_HUDColor->negative));
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(BottomEntityInfoWindowTest, TheDefinitionReadsItsRowsAndBrushesInOrderAndIsNeverWritten) {
    std::string body = "area [ 1 , 2 , 3 , 4 ]\niconArea [ 0 , 0 , 16 , 16 ]\ntextArea [ 20 , 0 , 90 , 16 ]\n";
    for (int i = 0; i < T::Count; ++i) {
        const std::u16string name = T::ToString(i);
        // The row's index becomes its top, so a row read into the wrong slot shows up as a wrong
        // number. Copying the name character by character works because the names are plain ASCII.
        body += std::string(name.begin(), name.end()) + " [ 0 , " + std::to_string(i) + " , 10 , 10 ]\n";
    }
    for (const char* brush : {"entityInfoInfoCardIcon", "planetAllegianceIcon", "planetBonusIcon", "planetHealthIcon",
                              "hullIcon", "shieldIcon", "antiMatterIcon", "militaryPlayerRankingSmallIcon",
                              "militaryPlayerRankingLargeIcon", "civilianPlayerRankingSmallIcon",
                              "civilianPlayerRankingLargeIcon", "economyPlayerRankingSmallIcon",
                              "economyPlayerRankingLargeIcon"}) {
        body += std::string(brush) + " \"" + brush + "Brush\"\n";
    }
    BottomEntityInfoWindow read;
    // The recorder has to exist before the read, or errors reported while reading would be missed.
    Testing::ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, body));
    // The text gives left, top, width and height, while Rectangle holds edges: 1 + 3 = 4 on the
    // right and 2 + 4 = 6 at the bottom.
    EXPECT_EQ(read.area, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(read.textArea.left, 20);
    EXPECT_EQ(read.rowAreas[T::PlanetHealth].top, 8);
    EXPECT_EQ(std::u16string(read.entityInfoInfoCardIcon.GetName()), u"entityInfoInfoCardIconBrush");
    EXPECT_EQ(std::u16string(read.economyPlayerRankingLargeIcon.GetName()), u"economyPlayerRankingLargeIconBrush");
    EXPECT_TRUE(reports.Errors().empty());
    // Writing the record yields no text and raises one assert, counted on the next line.
    EXPECT_EQ(Testing::TextOf(read), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(std::u16string(T::ToString(-1)), u"Invalid");
    // Past the last kind the name is a null pointer, not "Invalid", so callers must stay below
    // Count before building a string from it.
    EXPECT_EQ(T::ToString(T::Count), nullptr);
}

}  // namespace
}  // namespace Zorv
