/*
 * Fills the info card shown for the market screen's price window, trade buttons and bucket
 * buttons. A Show call, or Set followed by Show, records the kind, resource, icon and colours in
 * the card's fields and hands the card to the detailed info card window. PaintInfoCard later picks
 * the painter for that kind, which adds title, figures, description and key mappings from top to
 * bottom. Prices, buckets and the active player are looked up afresh through the file's helpers on
 * each paint, so the fields hold only what was hovered, not its values. Missing game objects give
 * zeros rather than an error.
 */
#include "game/window/infocards/market_screen_info_card.h"

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_economy.h"
#include "game/player/player_market_bucket.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_support.h"
#include "game/core/user_input_id.h"
#include "game/window/infocards/info_card_lines.h"
#include "game/window/infocards/user_input_info_card.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace InfoCardLines;
using EntityInfoCardText::OneDecimal;
using EntityInfoCardText::Percent;
using EntityInfoCardText::Text;
using EntityInfoCardText::Value;

namespace {

// Null until a card is installed through SetMarketScreenInfoCard. Nothing here deletes it, so
// whoever installs a card also has to see to its lifetime and clear the pointer.
MarketScreenInfoCard* g_MarketScreenInfoCard = nullptr;

// Null without a game session, so each user below tests the result before going on.
PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// -1 stands for no player system; ActivePlayerEntity relies on that value to skip the lookup.
int ActivePlayerIndex() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The index is tested before GetPlayer, so -1 is never used for a lookup. Callers have to expect
// null.
Entity* ActivePlayerEntity() {
    const PlayerSystem* players = Players();
    const int index = ActivePlayerIndex();
    return players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
}

// Points into the running session's galaxy. Fetch it for each paint and don't store it, as it is
// gone once the session is.
const Market* GetMarket() { return g_Game != nullptr ? &g_Game->GetGalaxy().m_Market : nullptr; }

// The active player's bucket of the resource; null without a player, reported for a resource
// that has none.
PlayerMarketBucket::ResourceBucket* ActiveBucket(int resource) {
    Entity* player = ActivePlayerEntity();
    IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return part != nullptr ? part->GetEconomy().marketBucket.GetBucket(resource) : nullptr;
}

// The research factor of a price adjustment: 1 + a, or 1 / (1 - a) below 0.
float PriceFactor(float adjustment) { return adjustment >= 0.0f ? 1.0f + adjustment : 1.0f / (1.0f - adjustment); }

// Filled field by field instead of from CreditsAmount, because that constructor floors the amount
// and picks its own colour. Here the amount is stored as given, rounding is left to the number
// format, and the caller's colour is used as it is, so it must already carry the card's alpha.
InfoCardStringInfo CreditsPiece(float amount, const Color& colour) {
    InfoCardStringInfo::IconValueInfo value;
    value.iconBrush = GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceInfoCardIconCredits"));
    value.amount = amount;
    value.numberFormat = StringFormat::IntegerRounded;
    value.colour = colour;
    return InfoCardStringInfo(value);
}

// Works on a copy, so the card's stored price colours keep their own alpha from paint to paint. A
// colour of alpha 0.5 on a card at alpha 0.5 comes out at 0.25.
Color TimesAlpha(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// The returned text lives in the caller's buffer, so that buffer has to outlast the use of the
// pointer; both painters keep it as a local beside AddTitle.
const Char* TitleWithResource(FixedString<256>& buffer, const Char* stringId, int resource) {
    FormatTextSafely(buffer, Text(stringId), {MarketScreenInfoCard::GetResourceName(resource)});
    return buffer.CStr();
}

// Borrows the user input card's mapping painter through a temporary card. The context, alpha and
// both ids have to be set before PaintMappings runs; a button with a single action passes -1 as
// second.
void PaintActions(InfoCardPaintContext& context, int first, int second) {
    UserInputInfoCard card;
    card.context = &context;
    card.alpha = context.alpha;
    card.userInputId = first;
    card.secondaryUserInputId = second;
    card.PaintMappings();
}

// Callers treat each resource that is not metal as crystal when they choose an action id.
bool IsMetal(int resource) { return resource == Resource::Metal; }

}  // namespace

MarketScreenInfoCard* GetMarketScreenInfoCard() { return g_MarketScreenInfoCard; }
void SetMarketScreenInfoCard(MarketScreenInfoCard* card) { g_MarketScreenInfoCard = card; }

// Valid resources run from 0 to Count - 1. Anything else is reported and gives an empty name, so a
// title can still be formatted with it.
const Char* MarketScreenInfoCard::GetResourceName(int resource) {
    if (resource < 0 || resource >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return u"";
    }
    return Text(Resource::GetNameStringID(resource));
}

// Set comes first because it zeroes both press amounts; storing them before it would lose them.
// Show comes last, when the card is complete.
void MarketScreenInfoCard::ShowBuy(int resource_, Brush* icon_, const ButtonPressAmount& amount, bool docked_) {
    Set(Kind::BuyButton, resource_, icon_, docked_);
    pressAmount.smallAmount = amount.smallAmount;
    pressAmount.largeAmount = amount.largeAmount;
    Show();
}

void MarketScreenInfoCard::ShowSell(int resource_, Brush* icon_, const ButtonPressAmount& amount, bool docked_) {
    Set(Kind::SellButton, resource_, icon_, docked_);
    pressAmount.smallAmount = amount.smallAmount;
    pressAmount.largeAmount = amount.largeAmount;
    Show();
}

// Overwrites the whole state, so nothing of the previously hovered button remains. The press
// amounts go back to 0 because only the trade buttons have them, and ShowBuy and ShowSell fill
// them in afterwards.
void MarketScreenInfoCard::Set(int kind_, int resource_, Brush* icon_, bool docked_, const Color& buyPriceColour_,
                               const Color& sellPriceColour_) {
    docked = docked_;
    kind = kind_;
    resource = resource_;
    icon = icon_;
    buyPriceColour = buyPriceColour_;
    sellPriceColour = sellPriceColour_;
    pressAmount.smallAmount = 0.0f;
    pressAmount.largeAmount = 0.0f;
}

// Passes a pointer to this card, not a copy of its fields: the card must stay alive while the
// window may use it, and a later Set changes what the next paint shows. Without a window the call
// does nothing.
void MarketScreenInfoCard::Show() {
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(this));
}

void MarketScreenInfoCard::PaintInfoCard(InfoCardPaintContext& context) {
    switch (kind) {
        case Kind::PriceWindow: PaintPrice(context); break;
        case Kind::BuyButton: PaintBuy(context); break;
        case Kind::SellButton: PaintSell(context); break;
        case Kind::BucketPriceButton: PaintBucketPrice(context); break;
        case Kind::BucketQuantityButton: PaintBucketQuantity(context); break;
        default: break;
    }
}

void MarketScreenInfoCard::PaintPrice(InfoCardPaintContext& context) {
    FixedString<256> title;
    AddTitle(context, GetHUDSkinBrush(HUDSkinBrush::ResourceHUDIconCredits),
             TitleWithResource(title, u"IDSMarketScreenInfoCardPriceTitleFormat", resource));
    const Market* market = GetMarket();
    const int player = ActivePlayerIndex();
    // The plain market price for the active player, without the research factor that PaintTrade
    // multiplies in; 0 without a market.
    const float buy = market != nullptr ? market->GetBuyPrice(resource, player).price : 0.0f;
    const float sell = market != nullptr ? market->GetSellPrice(resource, player).price : 0.0f;
    AddFormattedLine(context, u"IDSMarketScreenInfoCardBuyPriceStatus",
                     Value(OneDecimal(buy), TimesAlpha(buyPriceColour, context.alpha)));
    AddFormattedLine(context, u"IDSMarketScreenInfoCardSellPriceStatus",
                     Value(OneDecimal(sell), TimesAlpha(sellPriceColour, context.alpha)));
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSMarketScreenInfoCardPriceDesc"), Faded(&HUDColor::highlight, context));
}

void MarketScreenInfoCard::PaintBuy(InfoCardPaintContext& context) { PaintTrade(context, true); }

void MarketScreenInfoCard::PaintSell(InfoCardPaintContext& context) { PaintTrade(context, false); }

void MarketScreenInfoCard::PaintTrade(InfoCardPaintContext& context, bool isBuy) {
    FixedString<256> title;
    AddTitle(context, icon,
             TitleWithResource(title,
                               isBuy ? u"IDSMarketScreenInfoCardBuyButtonTitleFormat"
                                     : u"IDSMarketScreenInfoCardSellButtonTitleFormat",
                               resource));
    const Market* market = GetMarket();
    const int player = ActivePlayerIndex();
    MarketPrice price;
    if (market != nullptr) price = isBuy ? market->GetBuyPrice(resource, player) : market->GetSellPrice(resource, player);
    // Shift is read at paint time, not when the card was shown, so the amount follows the key from
    // one paint to the next.
    const float amount = UserActionSupport::IsShiftHeld() ? pressAmount.largeAmount : pressAmount.smallAmount;
    const float adjustment = price.adjustment;
    // For 100 units at a price of 3, an adjustment of 0.25 gives 100 * 3 * 1.25 = 375, and one of
    // -0.25 gives 100 * 3 / 1.25 = 240.
    const float total = amount * price.price * PriceFactor(adjustment);
    AddFormattedLine(context,
                     isBuy ? u"IDSMarketScreenInfoCardBuyButtonPriceStatus" : u"IDSMarketScreenInfoCardSellButtonPriceStatus",
                     CreditsPiece(total, Faded(isBuy ? &HUDColor::negative : &HUDColor::positive, context)));
    // The gap sits inside the condition, so that without an adjustment the card doesn't get two
    // gaps in a row. When buying, the sign is turned: an adjustment of -0.25, which lowers the
    // cost, is shown as a positive 0.25.
    if (adjustment != 0.0f) {
        AddCategoryGap(context);
        // The sell card shares the buy card's line and shows the adjustment with its own sign.
        AddFormattedLine(context, u"IDSMarketScreenInfoCardBuyButtonPriceResearchBonus",
                         Value(Percent(isBuy ? -adjustment : adjustment), Faded(&HUDColor::positive, context)));
    }
    AddCategoryGap(context);
    AddWrappedText(context,
                   Text(isBuy ? u"IDSMarketScreenInfoCardBuyButtonDesc" : u"IDSMarketScreenInfoCardSellButtonDesc"),
                   Faded(&HUDColor::highlight, context));
    AddCategoryGap(context);
    const int action = isBuy ? (IsMetal(resource) ? UserInputID::ActionBuyMetal : UserInputID::ActionBuyCrystal)
                             : (IsMetal(resource) ? UserInputID::ActionSellMetal : UserInputID::ActionSellCrystal);
    PaintActions(context, action, -1);
}

void MarketScreenInfoCard::PaintBucketPrice(InfoCardPaintContext& context) {
    AddTitle(context, icon, Text(u"IDSMarketScreenInfoCardBucketPriceButtonTitle"));
    const PlayerMarketBucket::ResourceBucket* bucket = ActiveBucket(resource);
    const float pricePerc = bucket != nullptr ? bucket->pricePerc : 0.0f;
    AddFormattedLine(context, u"IDSMarketScreenInfoCardBucketPriceButtonPricePercStatus",
                     Value(Percent(pricePerc), Faded(&HUDColor::highlight, context)));
    const Market* market = GetMarket();
    const Entity* lowest = market != nullptr ? market->GetCheapestBucketOwner(resource) : nullptr;
    // The owner's null test matters: with neither a cheapest owner nor an active player, two null
    // pointers would otherwise compare equal and read as the lowest price.
    const bool isLowest = lowest != nullptr && lowest == ActivePlayerEntity();
    AddFormattedLine(context, u"IDSMarketScreenInfoCardBucketIsLowestPriceStatus",
                     isLowest ? Value(Text(u"IDSMarketScreenInfoCardBucketIsLowestPriceTrue"), Faded(&HUDColor::positive, context))
                              : Value(Text(u"IDSMarketScreenInfoCardBucketIsLowestPriceFalse"),
                                      Faded(&HUDColor::negative, context)));
    AddCategoryGap(context);
    PaintBucketTotalPrice(context);
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSMarketScreenInfoCardBucketPriceButtonDesc"), Faded(&HUDColor::highlight, context));
    AddCategoryGap(context);
    const bool metal = IsMetal(resource);
    // Increase is passed first and decrease second, as in the quantity card.
    PaintActions(context,
                 metal ? UserInputID::ActionIncreaseMarketBucketPriceMetal : UserInputID::ActionIncreaseMarketBucketPriceCrystal,
                 metal ? UserInputID::ActionDecreaseMarketBucketPriceMetal : UserInputID::ActionDecreaseMarketBucketPriceCrystal);
}

// Shows two different scopes: the quantity is summed over the players, while the total price below
// it covers the active player's bucket alone.
void MarketScreenInfoCard::PaintBucketQuantity(InfoCardPaintContext& context) {
    AddTitle(context, icon, Text(u"IDSMarketScreenInfoCardBucketQuantityButtonTitle"));
    PaintCombinedBucketQuantity(context);
    AddCategoryGap(context);
    PaintBucketTotalPrice(context);
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSMarketScreenInfoCardBucketQuantityButtonDesc"),
                   Faded(&HUDColor::highlight, context));
    AddCategoryGap(context);
    const bool metal = IsMetal(resource);
    PaintActions(context,
                 metal ? UserInputID::ActionIncreaseMarketBucketAmountMetal : UserInputID::ActionIncreaseMarketBucketAmountCrystal,
                 metal ? UserInputID::ActionDecreaseMarketBucketAmountMetal : UserInputID::ActionDecreaseMarketBucketAmountCrystal);
}

void MarketScreenInfoCard::PaintCombinedBucketQuantity(InfoCardPaintContext& context) {
    float sum = 0.0f;
    const PlayerSystem* players = Players();
    if (players != nullptr && (resource == Resource::Metal || resource == Resource::Crystal)) {
        for (Entity* entity : players->normalPlayers) {
            IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            // Players who have lost are left out of the sum: buckets of 400 and 250 beside a lost
            // player's 300 give 650.
            if (player == nullptr || player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
            const PlayerMarketBucket::ResourceBucket* bucket = player->GetEconomy().marketBucket.GetBucket(resource);
            if (bucket != nullptr) sum += bucket->amount;
        }
    } else {
        ZV_ASSERT_MSG(false, u"resource == Resource::Metal || resource == Resource::Crystal");
    }
    // Added even when the sum is 0, in the subdued colour then, so the card keeps its layout.
    AddFormattedLine(context, u"IDSMarketScreenInfoCardCombinedBucketQuantity",
                     Value(StringFormat::FormatNumber(StringFormat::IntegerRounded, sum),
                           Faded(sum > 0.0f ? &HUDColor::highlight : &HUDColor::subValue, context)));
}

void MarketScreenInfoCard::PaintBucketTotalPrice(InfoCardPaintContext& context) {
    const Entity* player = ActivePlayerEntity();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const Market* market = GetMarket();
    float total = 0.0f;
    if (part != nullptr && market != nullptr) {
        const PlayerMarketBucket& buckets = part->GetEconomy().marketBucket;
        // A resource other than metal or crystal selects no bucket and leaves the total at 0.
        const PlayerMarketBucket::ResourceBucket* bucket = resource == Resource::Metal     ? &buckets.metalResourceBucket
                                                           : resource == Resource::Crystal ? &buckets.crystalResourceBucket
                                                                                           : nullptr;
        if (bucket != nullptr) total = bucket->amount * market->GetBucketPrice(buckets, resource);
    }
    AddFormattedLine(context, u"IDSMarketScreenInfoCardBucketTotalPriceStatus",
                     CreditsPiece(total, Faded(&HUDColor::positive, context)));
}

}  // namespace Zorv
