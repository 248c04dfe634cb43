// The market, the pirates' bounties and the diplomacy of the sample game as a player uses them:
// in a whole game on the sample data, driven by the mouse and the keyboard, the quick market's
// buttons trade, the market tab's bucket buttons fill and empty the bucket, a bounty button
// raises the bounty, and the player screen's alliance, gift and mission buttons take clicks.
// Every control of these screens lies on the screen inside the window it belongs to.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "engine/window/window.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_market_actions.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_manager.h"
#include "game/player/player_alliance.h"
#include "game/research/research_vocabulary.h"
#include "game/player/game_setup.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/window/hudwindows/quick_market_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/screens/player_create_mission_window.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/research_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Ticks enough for a sent command to reach its clump and execute.
constexpr int kCommandTicks = 30;
// The keyboard's scan codes the key bindings name.
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF2 = 0x3C;
constexpr int kKeyF3 = 0x3D;
constexpr int kKeyLeftBracket = 0x1A;

IPlayer& PlayerPart(int index) { return *g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }

int LocalPlayer() { return g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(); }

int SentCommands(CommandId::Enum id) { return TheGame()->commandSystem->GetSentCommandCount(id); }

// The tab window's button of the page.
Window* TabButtonOf(TabWindow& tabs, const TabContentWindow& page) {
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &page) return tabs.GetTabButton(i);
    }
    return nullptr;
}

// A right click on the middle of a window, as the mouse reports it.
bool RightClick(WholeGame& whole, Window& window) {
    if (!window.IsVisibleInTree()) return false;
    const Rectangle area = WholeGame::ScreenArea(window);
    return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2}, 1);
}

// The first computer player of the game.
int FirstComputerPlayer() {
    const PlayerSetup& setup = g_Game->GetGalaxy().GetPlayerSystem()->playerSetup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (setup.slots[i].status == PlayerSetupSlotStatus::AI) return i;
    }
    return -1;
}

std::string NameOf(const Window& window) {
    return window.GetName() != nullptr ? StringConvert::ToUtf8(window.GetName()) : std::string("?");
}

std::string Describe(const Rectangle& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

bool Inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Every shown window under the root lies on the screen and inside its parent (a click reaches a
// child only inside its parent's area); a window that is not placed is left out.
void ExpectLaidOut(const Window& window, const std::string& path, int& checked) {
    for (const Window* child : window.GetChildren()) {
        if (child == nullptr || !child->IsVisible()) continue;
        const Rectangle& area = child->GetArea();
        if (area.left == INT_MIN) continue;
        const std::string where = path + "/" + NameOf(*child);
        ++checked;
        EXPECT_TRUE(Inside(area, {0, 0, kScreenWidth, kScreenHeight})) << where << " " << Describe(area) << " is off the screen";
        EXPECT_TRUE(Inside(area, window.GetArea()))
            << where << " " << Describe(area) << " lies outside its window " << Describe(window.GetArea());
        ExpectLaidOut(*child, where, checked);
    }
}

void ExpectLaidOut(const Window& root) {
    int checked = 0;
    ExpectLaidOut(root, NameOf(root), checked);
    EXPECT_GT(checked, 3) << NameOf(root);
}

// From the main menu to a new game on the four-player random galaxy: the scenario's row
// clicked, the three other slots made computer players by their menus, the lobby's start.
void StartAFourPlayerGame(WholeGame& whole) {
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    GameSetup& setup = *g_Game->GetGameSetup();
    SinglePlayerGameLobbyScreen& lobby = *setup.singlePlayerLobby;
    PlayerSetup& players = setup.playerSetup;
    const int local = players.FindLocalSlotIndex();
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(lobby.playerSetupWindow.rows[i].statusButton));
        }
    }
    // Every player of the local player's race, chosen by the race buttons: a race the others
    // share is liked, so gifts can win a computer player over to an alliance.
    const auto sameRace = [&players, local](int i) {
        const PlayerSetupSlot& slot = players.slots[i];
        return !slot.isRaceRandom && (i == local || StringLibrary::IsEqualNoCase(slot.actualRace.GetName(),
                                                                                 players.slots[local].actualRace.GetName()));
    };
    for (int i = -1; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const int slot = i == -1 ? local : i;
        if ((i != -1 && slot == local) || players.slots[slot].status == PlayerSetupSlotStatus::Closed) continue;
        for (int step = 0; step < 8 && !sameRace(slot); ++step) {
            ASSERT_TRUE(whole.Click(lobby.playerSetupWindow.rows[slot].raceButton)) << "slot " << slot;
        }
        ASSERT_TRUE(sameRace(slot)) << "slot " << slot;
    }
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.ExpectNoFaults("game start");
}

float Booked(int player, int resource, int context) {
    return PlayerPart(player).GetResourceChangeTotals().GetValue(resource, context);
}

// The quick market: its panel and rows on the screen; a buy and a sell of metal by clicks book
// the press amounts at a unit price inside the market's band.
void TradeFromTheQuickMarket(WholeGame& whole) {
    auto* quick = static_cast<QuickMarketWindow*>(g_HUD->GetChild(HUD::ChildQuickMarket));
    ASSERT_NE(quick, nullptr);
    ASSERT_TRUE(quick->IsVisibleInTree());
    ExpectLaidOut(*quick);
    const int local = LocalPlayer();
    const ActionButtonAmounts& amounts = g_HUD->GetNPCScreen()->GetPressAmounts();
    const float buyAmount = amounts.buyButtonPressAmount.smallAmount;
    const float sellAmount = amounts.sellButtonPressAmount.smallAmount;
    ASSERT_GT(buyAmount, 0.0f);
    ASSERT_GT(sellAmount, 0.0f);
    const MarketDef& def = g_Game->GetGalaxy().m_Market.GetDef();
    ASSERT_GT(def.buyPrice, 0.0f);

    const float boughtBefore = Booked(local, Resource::Metal, ResourceChangeContext::GainedFromStockMarketPurchase);
    const float paidBefore = Booked(local, Resource::Credits, ResourceChangeContext::LostToStockMarketPurchase);
    ASSERT_GT(PlayerPart(local).credits, (def.buyPrice + def.priceIncreaseAtMaxShift) * buyAmount);
    ASSERT_TRUE(whole.Click(quick->metalWindow.buyButton));
    whole.Ticks(kCommandTicks);
    const float bought = Booked(local, Resource::Metal, ResourceChangeContext::GainedFromStockMarketPurchase) - boughtBefore;
    const float paid = Booked(local, Resource::Credits, ResourceChangeContext::LostToStockMarketPurchase) - paidBefore;
    EXPECT_FLOAT_EQ(bought, buyAmount) << "a buy press buys its amount";
    EXPECT_GE(paid / bought, def.buyPrice * 0.999f);
    EXPECT_LE(paid / bought, (def.buyPrice + def.priceIncreaseAtMaxShift) * 1.001f);

    const float soldBefore = Booked(local, Resource::Metal, ResourceChangeContext::LostToStockMarketPurchase);
    const float earnedBefore = Booked(local, Resource::Credits, ResourceChangeContext::GainedFromStockMarketPurchase);
    ASSERT_GT(PlayerPart(local).metal, sellAmount);
    ASSERT_TRUE(whole.Click(quick->metalWindow.sellButton));
    whole.Ticks(kCommandTicks);
    const float sold = Booked(local, Resource::Metal, ResourceChangeContext::LostToStockMarketPurchase) - soldBefore;
    const float earned = Booked(local, Resource::Credits, ResourceChangeContext::GainedFromStockMarketPurchase) - earnedBefore;
    EXPECT_FLOAT_EQ(sold, sellAmount) << "a sell press sells its amount";
    const float sellRatio = def.sellPrice / def.buyPrice;
    EXPECT_GE(earned / sold, def.sellPrice * 0.999f);
    EXPECT_LE(earned / sold, (def.sellPrice + sellRatio * def.priceIncreaseAtMaxShift) * 1.001f);
    // The key that sells metal sells the same amount.
    ASSERT_GT(PlayerPart(local).metal, sellAmount);
    whole.Tap(kKeyLeftBracket);
    whole.Ticks(kCommandTicks);
    EXPECT_FLOAT_EQ(Booked(local, Resource::Metal, ResourceChangeContext::LostToStockMarketPurchase) - soldBefore, 2 * sellAmount)
        << "the sell key sells its amount";
    whole.ExpectNoFaults("quick market");
}

// The market tab: on the screen; a left click on the crystal bucket's quantity button puts the
// press amount in the bucket, a right click takes it out again.
void FillAndEmptyTheBucket(WholeGame& whole) {
    NPCScreen& screen = *g_HUD->GetNPCScreen();
    whole.Tap(kKeyF3);
    whole.Frames(3);
    ASSERT_TRUE(screen.IsVisible());
    ASSERT_TRUE(screen.GetMarketTab().IsVisibleInTree());
    ExpectLaidOut(screen);
    const int local = LocalPlayer();
    IPlayer& player = PlayerPart(local);
    const float step = screen.GetPressAmounts().bucketQuantityButtonPressAmount.smallAmount;
    ASSERT_GT(step, 0.0f);
    ASSERT_GT(player.crystal, step);
    MarketResourceWindow& crystal = screen.GetMarketTab().crystalWindow;
    const float stockBefore = player.crystal;
    ASSERT_TRUE(whole.Click(crystal.bucketQuantityButton));
    whole.Ticks(kCommandTicks);
    EXPECT_FLOAT_EQ(player.marketBucket.crystalResourceBucket.amount, step) << "a left click fills the bucket";
    ASSERT_TRUE(RightClick(whole, crystal.bucketQuantityButton));
    whole.Ticks(kCommandTicks);
    EXPECT_FLOAT_EQ(player.marketBucket.crystalResourceBucket.amount, 0.0f) << "a right click takes the units out";
    // The stock lost nothing to the bucket (income may have come in meanwhile).
    EXPECT_GE(player.crystal, stockBefore - 0.01f);
    whole.Tap(kKeyF3);
    whole.Frames(3);
    EXPECT_FALSE(screen.IsVisible());
    whole.ExpectNoFaults("market tab");
}

// The pirate tab, by the top bar's button and the tab's button: on the screen; a click on a bounty row's button raises the
// bounty on the row's player by the press amount, paid by the player.
void RaiseABounty(WholeGame& whole) {
    NPCScreen& screen = *g_HUD->GetNPCScreen();
    TopWindow& bar = *g_HUD->GetTopWindow();
    ASSERT_TRUE(whole.Click(bar.npcButton));
    whole.Frames(3);
    ASSERT_TRUE(screen.IsVisible()) << "the top bar's button opens the screen";
    PirateContentWindow& pirates = screen.GetPirateTab();
    Window* tabButton = TabButtonOf(screen.GetTabWindow(), pirates);
    ASSERT_NE(tabButton, nullptr);
    ASSERT_TRUE(whole.Click(*tabButton));
    ASSERT_TRUE(pirates.IsVisibleInTree()) << "the tab button shows the pirates";
    ExpectLaidOut(screen);
    PirateChangeBountyWindow& row = pirates.bountyWindow.GetRow(0);
    ASSERT_TRUE(row.IsVisible());
    ASSERT_NE(row.playerIndex, -1);
    ASSERT_TRUE(row.button.IsEnabledInTree());
    PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
    const float amount = screen.GetPressAmounts().changeBountyButtonPressAmount.smallAmount;
    ASSERT_GT(amount, 0.0f);
    const float before = players.GetTotalBountyOnPlayer(row.playerIndex, false);
    const int sent = SentCommands(CommandId::ChangePlayerBounty);
    ASSERT_TRUE(whole.Click(row.button));
    whole.Ticks(kCommandTicks);
    EXPECT_EQ(SentCommands(CommandId::ChangePlayerBounty), sent + 1);
    // Without a bounty research the bounty grows by what was paid.
    EXPECT_NEAR(players.GetTotalBountyOnPlayer(row.playerIndex, false) - before, amount, 0.01f);
    // A right click on the button does nothing.
    ASSERT_TRUE(RightClick(whole, row.button));
    whole.Ticks(kCommandTicks);
    EXPECT_EQ(SentCommands(CommandId::ChangePlayerBounty), sent + 1);
    ASSERT_TRUE(whole.Click(screen.GetTabWindow().closeButton));
    whole.Frames(3);
    EXPECT_FALSE(screen.IsVisible()) << "the close button closes the screen";
    whole.ExpectNoFaults("pirate tab");
}

// The research that lets the player send resources to others, queued by a click in the
// research screen, and the game played until it is done.
void ResearchTheGifts(WholeGame& whole) {
    auto* screen = static_cast<ResearchScreen*>(g_HUD->GetChild(HUD::ChildResearchScreen));
    whole.Tap(kKeyF2);
    whole.Frames(3);
    ASSERT_TRUE(screen->IsVisible());
    TabWindow& tabs = screen->GetTabWindow();
    ResearchSubjectButton* gifts = nullptr;
    for (int t = 0; t < tabs.GetTabCount() && gifts == nullptr; ++t) {
        ASSERT_TRUE(whole.Click(*tabs.GetTabButton(t)));
        ResearchTreeContentWindow* tree = screen->GetTree(screen->GetActiveField());
        if (tree == nullptr) continue;
        for (int b = 0; b < tree->GetBlockCount() && gifts == nullptr; ++b) {
            auto& block = tree->GetBlock(b);
            for (int y = 0; y < ResearchTreeContentWindow::ResearchSubjectBlockWindow::kRows && gifts == nullptr; ++y) {
                for (int x = 0; x < ResearchTreeContentWindow::ResearchSubjectBlockWindow::kColumns; ++x) {
                    ResearchSubjectButton& cell = block.GetCell({x, y});
                    if (cell.subject == nullptr) continue;
                    const std::string name = StringConvert::ToUtf8(cell.subject->GetDef()->name.GetName());
                    if (name.size() > 5 && name.compare(name.size() - 5, 5, "Gifts") == 0) gifts = &cell;
                }
            }
        }
    }
    ASSERT_NE(gifts, nullptr) << "the race's research holds the gifts";
    ASSERT_TRUE(whole.Click(*gifts));
    whole.Tap(kKeyF2);
    whole.Frames(3);
    IResearchSubject* part = gifts->subject->GetIResearchSubjectPtr();
    for (int i = 0; i < 100 && part->GetEffectiveLevel(false) < 1; ++i) whole.Ticks(100);
    ASSERT_GE(part->GetEffectiveLevel(false), 1) << "the gifts are researched";
    const int local = LocalPlayer();
    EXPECT_TRUE(PlayerPart(local).GetResearch().GetModifiers(false).boolModifiers
                    [ResearchBoolModifierType::AllowResourceDemandAndGifts]);
    whole.ExpectNoFaults("research");
}

// The player screen, by its key, on a computer player's tab: on the screen; each alliance
// gift button sends its amount, and gifts win the other's favour; each alliance button that
// may then be pressed offers its alliance; the mission offer button opens the mission page,
// whose submit button sends the mission.
void UseThePlayerScreen(WholeGame& whole) {
    PlayerScreen& screen = *g_HUD->GetPlayerScreen();
    whole.Tap(kKeyF1);
    whole.Frames(3);
    ASSERT_TRUE(screen.IsVisible());
    const int local = LocalPlayer();
    const int other = FirstComputerPlayer();
    ASSERT_NE(other, -1);
    PlayerTabContentWindow* tab = screen.FindTab(other);
    ASSERT_NE(tab, nullptr);
    Window* tabButton = TabButtonOf(screen.GetTabWindow(), *tab);
    ASSERT_NE(tabButton, nullptr);
    ASSERT_TRUE(whole.Click(*tabButton));
    ASSERT_TRUE(tab->IsVisibleInTree());
    ExpectLaidOut(screen);

    // A gift of credits.
    PlayerTradeResourceButton& gift = tab->tradeResourcesWindow.tradeCreditsButton;
    ASSERT_TRUE(gift.IsEnabledInTree());
    const float amount = gift.GetCurrentAmount();
    ASSERT_GT(amount, 0.0f);
    ASSERT_GT(PlayerPart(local).credits, amount);
    const float given = PlayerPart(local).GetResourceChangeTotals().GetValue(Resource::Credits, ResourceChangeContext::LostToPlayerTransfer);
    ASSERT_TRUE(whole.Click(gift));
    whole.Ticks(kCommandTicks);
    EXPECT_FLOAT_EQ(PlayerPart(local).GetResourceChangeTotals().GetValue(Resource::Credits, ResourceChangeContext::LostToPlayerTransfer) -
                        given,
                    amount)
        << "a gift gives its amount";
    whole.ExpectNoFaults("gift");

    // Gifts win the computer player's favour: a few more, until it would take an alliance.
    const PlayerDiplomacyAIDef* def = PlayerPart(local).GetDiplomacyAI().GetDefinition();
    ASSERT_NE(def, nullptr);
    const float required = def->relationshipRequirement[AllianceType::CeaseFire];
    for (int i = 0; i < 20 && PlayerPart(other).GetDiplomacyAI().GetRelationship(local, false) < required; ++i) {
        ASSERT_TRUE(whole.Click(gift));
        whole.Ticks(kCommandTicks);
    }
    EXPECT_GE(PlayerPart(other).GetDiplomacyAI().GetRelationship(local, false), required) << "gifts win favour";

    // The alliances.
    PlayerAlliance& alliance = PlayerPart(local).GetAlliance();
    int offered = 0;
    for (PlayerAllianceWindow* window : {&tab->ceaseFireAllianceWindow, &tab->peaceTreatyAllianceWindow, &tab->tradeAllianceWindow,
                                         &tab->externalVisionAllianceWindow, &tab->internalVisionAllianceWindow}) {
        ASSERT_TRUE(window->changeAllianceButton.IsVisibleInTree()) << NameOf(*window);
        if (!window->changeAllianceButton.IsEnabledInTree()) continue;
        const bool before = alliance.HasOfferedAlliance(other, window->allianceType);
        ASSERT_TRUE(whole.Click(window->changeAllianceButton));
        whole.Ticks(kCommandTicks);
        EXPECT_NE(alliance.HasOfferedAlliance(other, window->allianceType), before) << NameOf(*window);
        ++offered;
    }
    EXPECT_GE(offered, 1) << "an alliance can be offered";
    whole.ExpectNoFaults("alliances");

    // A mission offered: the offer button opens the page, the submit button sends it.
    PlayerOfferMissionWindow& offer = tab->offerMissionWindow;
    ASSERT_TRUE(offer.IsVisibleInTree());
    ASSERT_TRUE(offer.offerMissionButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(offer.offerMissionButton));
    whole.Frames(2);
    ASSERT_TRUE(tab->createMissionWindow.IsVisibleInTree()) << "the offer button opens the mission page";
    ExpectLaidOut(screen);
    PlayerCreateMissionButtonWindow& submit = tab->createMissionWindow.submitRow;
    ASSERT_TRUE(submit.button.IsVisibleInTree());
    ASSERT_TRUE(submit.button.IsEnabledInTree());
    const int sent = SentCommands(CommandId::SendQuest);
    ASSERT_TRUE(whole.Click(submit.button));
    whole.Ticks(kCommandTicks);
    EXPECT_EQ(SentCommands(CommandId::SendQuest), sent + 1) << "the submit button sends the mission";
    Entity* quest = PlayerPart(local).GetDiplomacyAI().questManager.GetSentQuest(other);
    EXPECT_NE(quest, nullptr) << "the mission is sent to the player";
    whole.Tap(kKeyF1);
    whole.Frames(3);
    EXPECT_FALSE(screen.IsVisible());
    whole.ExpectNoFaults("missions");
}

TEST(WholeGameNPCAndPlayerScreensTest, TheMarketBountiesAndDiplomacyTakeTheirClicks) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    EXPECT_EQ(GetGalaxyMarketActions(), &GalaxyMarketActions::Get()) << "the market's actions are installed";
    // The sounds a sale, a gift, a rally point and its marker play are in the sample's sound table.
    ASSERT_NE(g_SoundSystem, nullptr);
    for (const Char* sound : {u"EFFECT_COINDROP", u"UI_COMMON_SETRALLY", u"UI_COMMON_SHOWRALLY"}) {
        EXPECT_NE(g_SoundSystem->GetSoundDataPool().FindSoundData(sound, false), nullptr) << StringConvert::ToUtf8(sound);
    }
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole));
    whole.Ticks(100);

    // The top bar's controls lie on the screen inside the bar (its caps hang beside it).
    TopWindow& bar = *g_HUD->GetTopWindow();
    for (const Window* child : bar.GetChildren()) {
        if (child == &bar.leftCap || child == &bar.rightCap || !child->IsVisible()) continue;
        EXPECT_TRUE(Inside(child->GetArea(), bar.GetArea())) << NameOf(*child) << " " << Describe(child->GetArea());
    }
    EXPECT_TRUE(Inside(bar.GetArea(), {0, 0, kScreenWidth, kScreenHeight})) << Describe(bar.GetArea());
    ASSERT_NO_FATAL_FAILURE(TradeFromTheQuickMarket(whole));
    ASSERT_NO_FATAL_FAILURE(FillAndEmptyTheBucket(whole));
    ASSERT_NO_FATAL_FAILURE(RaiseABounty(whole));
    ASSERT_NO_FATAL_FAILURE(ResearchTheGifts(whole));
    ASSERT_NO_FATAL_FAILURE(UseThePlayerScreen(whole));

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
}

}  // namespace
}  // namespace Zorv::Testing
