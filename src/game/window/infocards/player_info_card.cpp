/*
 * Paints the bounty card for one player, seen from the active player's side.
 * PaintBountyAgainstPlayer needs an active player, paints the name header and then splits: the
 * active player's own card ends after one description, while another player's card goes on to the
 * amount already placed and what one more press would add. The increment depends on whether the
 * large-step modifier is held at paint time. A player system option decides whether the bonus is
 * broken out.
 */
#include "game/window/infocards/player_info_card.h"

#include "engine/string/string_library.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Negative indices are turned away before the player system is asked, and a missing system, entity
// or player part gives null.
const IPlayer* PlayerAt(int index) {
    const PlayerSystem* players = Players();
    const Entity* entity = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// "%.0f" of an amount, each into a buffer of its own.
struct Amount {
    // The format rounds to a whole number, so 249.6 is painted as 250. The instance must outlive
    // the use of its text pointer, hence the named locals in the code below.
    explicit Amount(float value) { text.Format(u"%.0f", static_cast<double>(value)); }
    FixedString<64> text;
};

}  // namespace

// Takes a pointer to a colour member, so the colour is read at paint time with the card's own
// alpha applied.
Color PlayerInfoCard::Named(Color HUDColor::*member) const { return Hud(member, alpha); }

// Index -1 paints nothing at all, gaps included. For any other index without a player the line is
// still painted with an empty name, so the layout keeps its shape.
void PlayerInfoCard::PaintPlayerNameHeader() {
    if (context == nullptr || playerIndex == -1) return;
    InfoCardPaintContext& paint = *context;
    const IPlayer* player = PlayerAt(playerIndex);
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(playerIndex, alpha) : Color{};
    InfoCard::AddCategoryGap(paint);
    InfoCard::AddCategoryGap(paint);
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYERNAME",
                                                   Value(player != nullptr ? player->name.CStr() : u"", colour)));
    InfoCard::AddCategoryGap(paint);
    InfoCard::AddCategoryGap(paint);
}

void PlayerInfoCard::PaintBountyAgainstPlayer() {
    const PlayerSystem* players = Players();
    const Entity* activeEntity = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* active = activeEntity != nullptr ? activeEntity->GetIPlayerPtr() : nullptr;
    // Every amount is the active player's; without one the card stays empty.
    if (context == nullptr || active == nullptr) return;
    InfoCardPaintContext& paint = *context;
    const Color highlight = Named(&HUDColor::highlight);

    PaintPlayerNameHeader();
    // The header is already painted by now, so the active player's own card consists of the name
    // and this description, with no amounts. Reading through players is valid here because an
    // active player was found through it.
    if (playerIndex == players->GetActivePlayerIndex()) {
        InfoCard::PaintMultiLineText(
            paint, Text(u"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTACTIVEPLAYER_TOTALAMOUNTDESCRIPTION"), highlight);
        return;
    }
    InfoCard::PaintMultiLineText(paint, Text(u"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_TOTALAMOUNTDESCRIPTION"),
                                 highlight);
    // The bounty is looked up only for indices below the normal player limit; for others the
    // amount and its gap are left out and the tip still follows.
    if (playerIndex >= 0 && playerIndex < PlayerSetup::MaxNormalPlayerCount) {
        InfoCard::AddCategoryGap(paint);
        const Amount placed(active->GetEconomy().GetBountyOnPlayer(playerIndex, 1));
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_PERSONALAMOUNT",
                                                       Value(placed.text.CStr(), Named(&HUDColor::normal))));
    }
    InfoCard::AddCategoryGap(paint);
    InfoCard::PaintMultiLineText(paint, Text(u"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_TOTALAMOUNTTIP1"),
                                 highlight);
    InfoCard::AddCategoryGap(paint);

    // The amount one press adds: the large step while its modifier is held.
    const ActionButtonAmounts* amounts = GetActionButtonAmounts();
    // Without button amounts the increment falls to 0, and the lines below are painted with zeros.
    const ButtonPressAmount* press = amounts != nullptr ? &amounts->changeBountyButtonPressAmount : nullptr;
    const float increment =
        press == nullptr ? 0.0f : UserActionSystem::IsLargeStepHeld() ? press->largeAmount : press->smallAmount;
    // The scalar multiplies the whole increment, so the bonus is the difference between the two: a
    // press of 100 with a scalar of 1.25 gives 125 in total and a bonus of 25.
    const float withBonus = increment * players->economyOptions.pirateBountyBonusScalar;
    const Amount incrementText(increment);
    const Amount withBonusText(withBonus);
    const Amount bonusText(withBonus - increment);
    const Color positive = Named(&HUDColor::positive);
    const InfoCardStringInfo icon(GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceInfoCardIconCredits")));
    // With the option on, a notice and a line of total, base and bonus are painted, in the order
    // the format string expects. With it off, only the plain increment appears and the scalar has
    // no visible effect.
    if (players->economyOptions.driftmarchDLCEnabled) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BONUSACTIVE", positive));
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BOUNTYINCAMOUNTWITHBONUS", icon,
                                                       Value(withBonusText.text.CStr(), positive),
                                                       Value(incrementText.text.CStr(), positive),
                                                       Value(bonusText.text.CStr(), positive)));
    } else {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BOUNTYINCAMOUNT", icon,
                                                       Value(incrementText.text.CStr(), positive)));
    }
}

}  // namespace Zorv
