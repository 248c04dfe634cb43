/*
 * Turns an entity group into card lines: the header reduces the whole group to one owner and one
 * content, while the item painter prints the lines one by one with values picked by the mode. The
 * two walk the same items independently, so either can be used alone. A line's definition is
 * looked up as a dummy entity in the registry, which tells its kind and supplies its icon. The
 * group is only read, and it is held by reference together with the context, so both must outlive
 * the card. The free functions at the end build a card for a single call.
 */
#include "game/window/infocards/entity_group_info_card.h"

#include <string>

#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// Null when no game is running. The helpers below turn that into -1 or a null player, so the
// painters need no test of their own.
const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

int ActivePlayerIndex() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// An index of -1 marks a line without an owner and gives null, as do a missing player and an
// entity without a player part.
const IPlayer* PlayerPart(int index) {
    const PlayerSystem* players = Players();
    const Entity* player = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Asks the registry for the entity that stands for a definition. PaintHeader asks on behalf of the
// active player, PaintItems with -1 for no player.
Entity* DummyOf(const EntityDefName& name, int playerIndex) {
    const EntitySystem* registry = GetRegistry();
    return registry != nullptr ? registry->GetDummyEntity(name, playerIndex) : nullptr;
}

Color PlayerColour(int playerIndex, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerIndex, alpha) : Color{};
}

// The colour with its alpha replaced by the card's.
Color WithAlpha(Color HUDColor::*member, float alpha) {
    // The stored alpha is discarded, not multiplied: a colour stored with alpha 0.8 on a card at
    // 0.5 comes out at 0.5, not 0.4.
    Color colour = g_HUDColor != nullptr ? g_HUDColor->*member : Color{};
    colour.a = alpha;
    return colour;
}

Color ShieldColour(float fraction, float alpha) {
    if (g_HUDColor == nullptr) return Color{};
    const Color& low = g_HUDColor->minShields;
    const Color& high = g_HUDColor->maxShields;
    // Each channel is blended linearly: with red at 0.2 for low and 0.6 for high, a fraction of
    // 0.25 gives 0.3. The fraction is not clamped here, so a shield above its maximum runs past
    // the high colour.
    Color colour{low.r + (high.r - low.r) * fraction, low.g + (high.g - low.g) * fraction,
                 low.b + (high.b - low.b) * fraction, low.a + (high.a - low.a) * fraction};
    // Here the blended alpha is scaled by the card's, so a translucent palette colour stays
    // translucent.
    colour.a *= alpha;
    return colour;
}

void Gap(InfoCardPaintContext& context) { InfoCard::AddCategoryGap(context); }

}  // namespace

void EntityGroupInfoCard::PaintHeader() {
    // The flags below start true and are only ever cleared, so an empty group would be announced
    // as allied planet modules. The return prevents that.
    if (group.GetItemCount() == 0) return;
    const int active = ActivePlayerIndex();
    const IPlayer* activePlayer = PlayerPart(active);
    bool allModules = true;
    bool allPlanets = true;
    bool oneOwner = true;
    int owner = -1;
    bool allAllied = true;
    bool allEnemy = true;
    for (const EntityGroupItem& item : group.items) {
        const Entity* dummy = DummyOf(item.defType, active);
        // A definition without a dummy counts as neither module nor planet, so a single such line
        // turns the content into ships.
        if (dummy == nullptr || dummy->GetIPlanetModulePtr() == nullptr) allModules = false;
        if (dummy == nullptr || dummy->GetIPlanetPtr() == nullptr) allPlanets = false;
        const int index = item.playerIndex;
        // Lines before the first owned one are passed over; every later one must match it.
        if (owner == -1) {
            // The order of the lines matters: owners -1, 2, 2 give the single owner 2, while 2,
            // -1, 2 do not, because the -1 is then compared with 2.
            owner = index;
        } else if (owner != index) {
            oneOwner = false;
        }
        // Without an active player no owner is friendly, so a group of owned lines then counts as
        // enemy unless it has a single owner.
        const bool friendly = index != -1 && activePlayer != nullptr && activePlayer->GetAlliance().IsFriendlyToPlayer(index);
        // The active player's own lines do not count as allied, so a group mixing ours with an
        // ally's is not headed "allied".
        if (index == -1 || index == active || !friendly) allAllied = false;
        if (index == -1 || friendly) allEnemy = false;
    }

    // Stays empty for a mixed group, and the header is then formatted without an owner. A single
    // known owner is tried first because a name says more than "allied" or "enemy".
    InfoCardStringInfo ownership;
    if (oneOwner && owner != -1) {
        const IPlayer* player = PlayerPart(owner);
        ownership = Value(player != nullptr ? player->name.CStr() : u"", PlayerColour(owner, alpha));
    } else if (allAllied) {
        ownership = Value(Text(u"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ALLIED"), WithAlpha(&HUDColor::maxAllianceFriendly, alpha));
    } else if (allEnemy) {
        ownership = Value(Text(u"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ENEMY"), WithAlpha(&HUDColor::maxAllianceEnemy, alpha));
    }
    // Ships are the fallback: a group mixing modules and planets also ends here, since both flags
    // have been cleared.
    const Char* contentId = allModules   ? u"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETMODULES"
                            : allPlanets ? u"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETS"
                                         : u"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_SHIPS";
    const InfoCardStringInfo content = Value(Text(contentId), Hud(&HUDColor::normal, alpha));
    Gap(context);
    Gap(context);
    InfoCard::PaintLine(context, InfoCardStringInfo::FormatStringID(u"IDS_ENTITYGROUPINFOCARD_HEADER", ownership, content),
                        FontID::EntityGroupHeader);
    Gap(context);
    Gap(context);
}

void EntityGroupInfoCard::PaintItems(int mode, bool usePlayerColors, bool includeLocalPlayer) {
    const int local = ActivePlayerIndex();
    bool painted = false;
    for (const EntityGroupItem& item : group.items) {
        // Only the ship-slot mode drops lines with a zero value; the other modes keep them and
        // print the zero.
        if (mode == EntityGroupInfoCardColumn::ShipSlots && item.shipSlots == 0.0f) continue;
        if (!includeLocalPlayer && item.playerIndex == local) continue;
        // A line bound to an actual entity uses that entity's own display name; a line that stands
        // for several of a kind uses the definition's.
        const std::u16string name = item.entity != nullptr ? GetEntityDisplayName(item.entity)
                                                           : GetEntityDefDisplayName(item.defType);
        const InfoCardStringInfo namePiece = Value(name.c_str(), GetItemColor(item, usePlayerColors));
        InfoCardStringInfo first;
        InfoCardStringInfo second;
        const Color negative = Hud(&HUDColor::negative, alpha);
        switch (mode) {
            case EntityGroupInfoCardColumn::ShipSlots: first = Value(NoDecimals(item.shipSlots), negative); break;
            case EntityGroupInfoCardColumn::Count: first = Value(IntToString(item.count), negative); break;
            case EntityGroupInfoCardColumn::CivilianModuleSlots:
                first = Value(NoDecimals(item.civilianModuleSlots), negative);
                break;
            case EntityGroupInfoCardColumn::TacticalModuleSlots:
                first = Value(NoDecimals(item.tacticalModuleSlots), negative);
                break;
            case EntityGroupInfoCardColumn::HullAndShields:
                // The shield test is nested, so a line without a maximum hull shows neither
                // percentage. The tests also keep the divisions from a zero maximum: 450 of 600
                // hull gives 0.75, and a maximum of 0 is not divided at all.
                if (item.maxHull > 0.0f) {
                    const float hull = item.hull / item.maxHull;
                    first = Value(Percent(hull), g_HUDColor != nullptr ? g_HUDColor->GetHullColor(hull, alpha) : Color{});
                    if (item.maxShield > 0.0f) {
                        const float shield = item.shield / item.maxShield;
                        second = Value(Percent(shield), ShieldColour(shield, alpha));
                    }
                }
                break;
            default: break;
        }
        // The icon comes from the definition's dummy even when the line has an entity, so it does
        // not depend on that entity's state.
        const Entity* dummy = DummyOf(item.defType, -1);
        const IHUD* hud = dummy != nullptr ? dummy->GetIHUDPtr() : nullptr;
        Brush* icon = hud != nullptr ? hud->GetInfoCardIcon() : nullptr;
        // A line with an entity stands for that one alone and takes the format without a count.
        if (item.entity != nullptr) {
            Line(context, InfoCardStringInfo::FormatStringID(u"IDS_ENTITYGROUPINFOCARD_ITEMWITHOUTCOUNT",
                                                             InfoCardStringInfo(icon), namePiece, first, second));
        } else {
            PaintItemWithCount(icon, namePiece, first, second, item.count, alpha);
        }
        painted = true;
    }
    // The notice depends on the group's flag alone, so it appears even when the filters above left
    // out all lines; in that case no gap follows it.
    if (group.exceededMaxItemCount) {
        Line(context, InfoCardStringInfo::FormatStringID(u"IDS_ENTITYGROUPINFOCARD_EXCEEDEDMAXITEMCOUNT",
                                                         Hud(&HUDColor::normal, alpha)));
    }
    if (painted) Gap(context);
}

// Takes all it prints from its arguments and the context and never reads the group, which is what
// lets PaintEntityGroupItemLine use it with an empty one.
void EntityGroupInfoCard::PaintItemWithCount(Brush* icon, const InfoCardStringInfo& name,
                                             const InfoCardStringInfo& firstValue,
                                             const InfoCardStringInfo& secondValue, int count, float lineAlpha) {
    const InfoCardStringInfo countPiece = Value(IntToString(count), Hud(&HUDColor::highlight, lineAlpha));
    Line(context, InfoCardStringInfo::FormatStringID(u"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", InfoCardStringInfo(icon),
                                                     name, countPiece, firstValue, secondValue));
}

Color EntityGroupInfoCard::GetItemColor(const EntityGroupItem& item, bool usePlayerColors) const {
    // A selected line falls back to "normal" even with player colours on, which sets it apart from
    // its owner's other lines.
    if (usePlayerColors && !item.isSelected) return PlayerColour(item.playerIndex, alpha);
    return Hud(&HUDColor::normal, alpha);
}

void PaintEntityGroupLines(InfoCardPaintContext& context, const EntityGroup& group, float alpha, int mode,
                           bool usePlayerColors, bool includeLocalPlayer) {
    EntityGroupInfoCard(context, group, alpha).PaintItems(mode, usePlayerColors, includeLocalPlayer);
}

void PaintEntityGroupItemLine(InfoCardPaintContext& context, Brush* icon, const InfoCardStringInfo& name,
                              const InfoCardStringInfo& firstValue, const InfoCardStringInfo& secondValue, int count,
                              float alpha) {
    // The card's constructor needs a group to refer to. A named local outlives the call below, and
    // its being empty has no effect on a counted line.
    const EntityGroup empty;
    EntityGroupInfoCard(context, empty, alpha).PaintItemWithCount(icon, name, firstValue, secondValue, count, alpha);
}

}  // namespace Zorv
