// The economy card of the sample game's top bar as a player reads it: the cursor resting on a
// summary shows the card, and the lines drawn on the screen carry the player's own numbers, the
// income of each resource with its planets and its fleet upkeep, and the free and used fleet
// supply and capital-ship slots, rounded as the card rounds them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/game_setup.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/session/game.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/card_rows.h"
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

Point Middle(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

// The cursor rests on the summary for a few frames; the last one is read. The record is the
// drawing target from before the first card, so every line is measured as it is drawn.
std::vector<std::u16string> RestOn(WholeGame& whole, DrawRecord& record, Window& summary) {
    whole.MoveCursorTo(Middle(WholeGame::ScreenArea(summary)));
    whole.Frames(2);
    record.Clear();
    whole.Frame();
    // 320 pixels wide at the right edge, its bottom above the game-event strip.
    return CardRows(record, Rectangle{1024 - 320, 0, 1024, 544});
}

std::u16string OneDecimal(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return StringConvert::FromUtf8(text);
}

std::u16string Whole(int value) { return StringConvert::FromUtf8(std::to_string(value)); }

bool Has(const std::vector<std::u16string>& rows, const std::u16string& row) {
    for (const std::u16string& r : rows) {
        if (r == row) return true;
    }
    return false;
}

bool HasStart(const std::vector<std::u16string>& rows, const std::u16string& start) {
    for (const std::u16string& r : rows) {
        if (r.rfind(start, 0) == 0) return true;
    }
    return false;
}

TEST(WholeGameEconomyCardTest, TheCardsOverTheTopBarShowThePlayersOwnIncomeAndSlots) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 30));
    TopWindow* bar = g_HUD->GetTopWindow();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    IPlayer& player = *active->GetIPlayerPtr();
    const PlayerEconomyRates& rates = player.GetRates();
    DrawRecord record;

    // Credits: the planets' tax less their upkeep, a line for each planet that yields or costs
    // something, the upkeep the fleet takes at its percentage, and the total.
    std::vector<std::u16string> rows = RestOn(whole, record, bar->creditsSummary);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), u"Credits") << DumpRows(rows);
    EXPECT_TRUE(Has(rows, u"Planet income: " +
                              OneDecimal(std::fabs(rates.planetTaxIncomeRate - rates.planetUpkeepRate))))
        << DumpRows(rows);
    int planets = 0;
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const std::u16string name(planet->GetINamePtr()->name.CStr());
        planets += HasStart(rows, name + u": ");
    }
    EXPECT_GE(planets, 1) << "the player's home planet pays its tax" << DumpRows(rows);
    const float lost = player.GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::IncomePercLost);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f%%", lost * 100.0f);
    EXPECT_TRUE(HasStart(rows, u"Fleet upkeep " + StringConvert::FromUtf8(percent) + u": ")) << DumpRows(rows);
    EXPECT_TRUE(HasStart(rows, u"Total income: ")) << DumpRows(rows);
    EXPECT_EQ(rows.back().rfind(u"Total income: ", 0), 0u) << "the total closes the card" << DumpRows(rows);

    // Metal: the extraction income, shown even while nothing extracts.
    rows = RestOn(whole, record, bar->metalSummary);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), u"Metal") << DumpRows(rows);
    EXPECT_TRUE(Has(rows, u"Extraction income: " + OneDecimal(std::fabs(rates.metalExtractionRate)))) << DumpRows(rows);
    EXPECT_TRUE(HasStart(rows, u"Fleet upkeep ")) << DumpRows(rows);
    EXPECT_FALSE(HasStart(rows, u"Planet income: ")) << "the planets' tax is credits" << DumpRows(rows);

    // Fleet supply: what is free of the budget and what the fleet uses, rounded down.
    const PlayerEconomyShipSlots& slots = player.GetEconomy().shipSlots;
    const float used = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips +
                       slots.supplySlotsUsedByTitans;
    rows = RestOn(whole, record, bar->shipSlotSummary);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), u"Fleet Supply") << DumpRows(rows);
    const int free = std::max(0, static_cast<int>(std::floor(slots.maxSupplySlots - used)));
    EXPECT_TRUE(Has(rows, u"Free fleet supply: " + Whole(free))) << DumpRows(rows);
    EXPECT_EQ(HasStart(rows, u"Used fleet supply: "), used > 0.0f) << DumpRows(rows);
    if (used > 0.0f) {
        EXPECT_TRUE(Has(rows, u"Used fleet supply: " + Whole(static_cast<int>(std::floor(used))))) << DumpRows(rows);
    }

    // Capital-ship slots: the free ones.
    rows = RestOn(whole, record, bar->capitalShipSlotSummary);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), u"Capital Ship Slots") << DumpRows(rows);
    const int freeCapital = std::max(0, slots.maxCapitalShipSlots - slots.usedCapitalShipSlots);
    EXPECT_TRUE(Has(rows, u"Free capital ship slots: " + Whole(freeCapital))) << DumpRows(rows);
    whole.ExpectNoFaults("reading the economy cards");
}

}  // namespace
}  // namespace Zorv::Testing
