/*
 * Chooses the rows that suit the sub-selected entity, paints each as an icon with one formatted
 * string, and fills the detailed info card for the row under the pointer. No entity state is kept
 * between calls: painting, hit testing and the card each read the selection again, and the small
 * tests PlanetOf, DamageOf, HasShields and PoolOf keep them in agreement. OnCursorOver leaves its
 * result in hoveredRow and passes the window to the card as context; PaintInfoCard later switches
 * on that field. GetRowArea places the rows for both painting and hit testing, so the two cannot
 * drift apart.
 */
#include "game/window/hudwindows/bottom_entity_info_window.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/archive_io.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_ranking.h"
#include "game/player/player_state_parts.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/infocards/planet_details_card.h"

namespace Zorv {

namespace {

using T = BottomEntityInfoType;
using Value = InfoCardStringInfo;

// Indexed by the enum value, so the order must follow BottomEntityInfoType exactly. The names
// double as definition keys in ReadContents, so changing one also changes which key is read for
// that row's area.
const Char* const kTypeNames[T::Count] = {
    u"ShipHull",       u"ShipShield", u"ShipAntimatter", u"MilitaryPlayerRanking", u"CivilianPlayerRanking",
    u"EconomyPlayerRanking", u"PlanetAllegiance", u"PlanetBonus", u"PlanetHealth",
};

// The one string every row is painted with. Percentages and ranks fill it with a single value,
// current and maximum pairs with two.
constexpr const Char* kRowText = u"IDSBottomEntityInfoWindowInfo";

// Multiplies rather than replaces the alpha, so a colour that is translucent by itself stays so:
// 0.8 in a window at 0.5 becomes 0.4. The colour is taken by value, which leaves the shared
// palette entry untouched.
Color Scaled(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// Falls back to a default palette while no global one exists, so callers can use the reference
// without a null test.
const HUDColor& Colours() {
    static const HUDColor none;
    return g_HUDColor != nullptr ? *g_HUDColor : none;
}

Color Hull(float t, float alpha) { return Colours().GetHullColor(t, alpha); }

// Blends all four channels, alpha included. t is not clamped here, so a caller that must stay
// between the two colours has to pass a clamped fraction, as the shield row does.
Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// The negated comparison sends zero, negative and NaN maximums to 0 before the division. Without
// clamping the result may pass 1: 120 of 100 gives 1.2, with clamping 1.
float Fraction(float current, float maximum, bool clamp) {
    if (!(maximum > 0.0f)) return 0.0f;
    const float f = current / maximum;
    return clamp ? std::clamp(f, 0.0f, 1.0f) : f;
}

// Rounds down, so 99.9 of 100 reads 99 and a value shows as full only when it has really reached
// the maximum.
FixedString<64> Int(float value) {
    FixedString<64> text;
    text.Format(u"%d", static_cast<int>(std::floor(value)));
    return text;
}

// Takes a fraction, not a percentage, and rounds in the format: 0.256 gives "26%" without decimals
// and "25.60%" with them.
FixedString<64> Percent(float fraction, bool decimals) {
    FixedString<64> text;
    text.Format(decimals ? u"%.2f%%" : u"%.0f%%", fraction * 100.0f);
    return text;
}

// Without a string system the ID itself is shown, so the result is usable as text either way.
const Char* Text(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// Null means nothing is sub-selected, which is the one case that brings up the ranking rows.
Entity* SubSelected() { return g_Selection.GetSubSelectedEntity(); }

// The planet rows' test: a colonizable planet that the local player detects now.
IPlanet* PlanetOf(Entity* entity) {
    IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    // The definition is tested before its flag is read, since a planet may not have one.
    if (planet == nullptr || planet->planetDefinition == nullptr || !planet->planetDefinition->isColonizable) {
        return nullptr;
    }
    // Detection is judged for the local player, so without one no planet passes and the planet
    // rows and card details stay away.
    IPlayer* player = UserActionSupport::GetActiveIPlayer();
    if (player == nullptr || !player->GetEntities().IsEntityDetected(entity, player->GetIndex())) return nullptr;
    return planet;
}

const IDamage* DamageOf(Entity* entity) { return entity != nullptr ? entity->GetIDamagePtr() : nullptr; }

// Tests the maximum, not the current points, so the row stays in place while the shields are shot
// down to 0.
bool HasShields(Entity* entity) {
    const IDamage* damage = DamageOf(entity);
    return damage != nullptr && damage->GetMaxShieldPoints() > 0.0f;
}

// The base maximum decides, so a drained pool keeps its row while an entity whose pool has no base
// capacity gets none.
IAntiMatterPool* PoolOf(Entity* entity) {
    IAntiMatterPool* pool = entity != nullptr ? entity->GetIAntiMatterPoolPtr() : nullptr;
    return pool != nullptr && pool->GetBaseMaxAntiMatter() > 0.0f ? pool : nullptr;
}

// Needs a non-null entity; Paint calls it only after PoolOf has returned a pool, which implies
// one. The maximum takes the owner's research into account when a lookup exists and is the base
// value otherwise.
float MaxAntiMatter(Entity* entity, const IAntiMatterPool& pool) {
    const IPlayerResearchLookup* players = entity->GetPlayers();
    return players != nullptr ? pool.GetMaxAntiMatter(players) : pool.GetBaseMaxAntiMatter();
}

// The three component rankings of a group, in the card's order.
void ComponentsOf(int ranking, int (&out)[3]) {
    using R = PlayerRankingType;
    // Any ranking other than Military and Civilian ends in the last branch and gets the economy
    // components, so a new group needs a branch of its own here and in RankingOfRow.
    if (ranking == R::Military) {
        out[0] = R::Fleet, out[1] = R::TacticalModule, out[2] = R::CapitalShip;
    } else if (ranking == R::Civilian) {
        out[0] = R::PlanetsOwned, out[1] = R::Research, out[2] = R::Culture;
    } else {
        out[0] = R::CreditIncome, out[1] = R::MetalIncome, out[2] = R::CrystalIncome;
    }
}

// Maps a row to its ranking group. The two enums are separate, so a row value must not be used
// directly as a ranking.
int RankingOfRow(int row) {
    if (row == T::MilitaryPlayerRanking) return PlayerRankingType::Military;
    if (row == T::CivilianPlayerRanking) return PlayerRankingType::Civilian;
    return PlayerRankingType::Economy;
}

// Without a player the text stays empty in the muted sub-value colour. With one, the ranking
// supplies both text and colour; GetNumberColor already receives the alpha, so the result is not
// scaled again.
Value RankValue(const IPlayer* player, int ranking, float alpha) {
    FixedString<64> text;
    Color colour = Scaled(Colours().subValue, alpha);
    if (player != nullptr) {
        PlayerRanking& ranks = const_cast<IPlayer*>(player)->GetRanking();
        ranks.GetNumberText(text, ranking);
        colour = ranks.GetNumberColor(ranking, alpha);
    }
    return Value(text.CStr(), colour);
}

// All four edges count as inside, so a point on the edge shared by two adjoining rows lies in
// both. OnCursorOver has to settle such ties.
bool Contains(const Rectangle& area, const Point& p) {
    return area.left <= p.x && p.x <= area.right && area.top <= p.y && p.y <= area.bottom;
}

}  // namespace

const Char* BottomEntityInfoType::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    return value >= 0 && value < Count ? kTypeNames[value] : nullptr;
}

BottomEntityInfoWindow::BottomEntityInfoWindow() : ScreenWindow(u"BottomEntityInfoWindow") {
    // Presses fall through to the windows below.
    SetHandlesCursorPresses(false);
}

void BottomEntityInfoWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"textArea", textArea);
    // Each row's area is stored under the row's own name, so this loop needs no key list besides
    // kTypeNames.
    for (int i = 0; i < T::Count; ++i) io.Rect(kTypeNames[i], rowAreas[i]);
    io.SingleLine(u"entityInfoInfoCardIcon", entityInfoInfoCardIcon);
    io.SingleLine(u"planetAllegianceIcon", planetAllegianceIcon);
    io.SingleLine(u"planetBonusIcon", planetBonusIcon);
    io.SingleLine(u"planetHealthIcon", planetHealthIcon);
    io.SingleLine(u"hullIcon", hullIcon);
    io.SingleLine(u"shieldIcon", shieldIcon);
    io.SingleLine(u"antiMatterIcon", antiMatterIcon);
    io.SingleLine(u"militaryPlayerRankingSmallIcon", militaryPlayerRankingSmallIcon);
    io.SingleLine(u"militaryPlayerRankingLargeIcon", militaryPlayerRankingLargeIcon);
    io.SingleLine(u"civilianPlayerRankingSmallIcon", civilianPlayerRankingSmallIcon);
    io.SingleLine(u"civilianPlayerRankingLargeIcon", civilianPlayerRankingLargeIcon);
    io.SingleLine(u"economyPlayerRankingSmallIcon", economyPlayerRankingSmallIcon);
    io.SingleLine(u"economyPlayerRankingLargeIcon", economyPlayerRankingLargeIcon);
}

// Only the row's offsets are scaled; the window's area is already in screen units. At a UI scale
// of 2, a left of 10 in a window starting at 100 becomes 20 + 100 = 120. The right and bottom
// edges are moved by the window's left and top as well, because the whole row is an offset from
// that corner. A type outside the enum gives a default rectangle instead of reading past rowAreas.
Rectangle BottomEntityInfoWindow::GetRowArea(int type) const {
    if (type < 0 || type >= T::Count) return {};
    const Rectangle scaled = ScaleAreaByUIScale(rowAreas[type]);
    const Rectangle& a = GetArea();
    return {scaled.left + a.left, scaled.top + a.top, scaled.right + a.left, scaled.bottom + a.top};
}

// Must name the same rows that Paint draws, in the same order, because OnCursorOver relies on it
// for hit testing. The groups are not exclusive: a detected colonizable planet that can also take
// damage lists its planet rows first and its hull after them.
int BottomEntityInfoWindow::GetShownRows(int* rows, int capacity) const {
    int count = 0;
    // Rows beyond the capacity are dropped and not counted, so the return value is the number
    // actually written. A buffer of T::Count entries is large enough for every combination.
    auto add = [&](int row) {
        if (count < capacity) rows[count++] = row;
    };
    Entity* entity = SubSelected();
    if (PlanetOf(entity) != nullptr) {
        add(T::PlanetAllegiance);
        add(T::PlanetBonus);
        add(T::PlanetHealth);
    }
    if (DamageOf(entity) != nullptr) add(T::ShipHull);
    if (HasShields(entity)) add(T::ShipShield);
    if (PoolOf(entity) != nullptr) add(T::ShipAntimatter);
    // Depends on the entity being null, not on the list being empty: an entity that passes none of
    // the tests shows no rows at all.
    if (entity == nullptr) {
        add(T::MilitaryPlayerRanking);
        add(T::CivilianPlayerRanking);
        add(T::EconomyPlayerRanking);
    }
    return count;
}

// Needs at least one value, because v[0] is read whatever valueCount says; values after the second
// are ignored. A missing icon leaves out only the picture, and the text is still painted.
void BottomEntityInfoWindow::PaintRow(int type, Brush* icon, const Value* values, int valueCount) {
    if (g_WindowPainter == nullptr) return;
    const float alpha = GetAlpha();
    const Rectangle row = GetRowArea(type);
    // iconArea and textArea are shared by all rows. Each is scaled on its own and then moved by
    // the row's top-left corner, which GetRowArea has already put in screen units.
    const Rectangle iconAt = ScaleAreaByUIScale(iconArea);
    if (icon != nullptr) {
        const Rectangle where{iconAt.left + row.left, iconAt.top + row.top, iconAt.right + row.left,
                              iconAt.bottom + row.top};
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(icon, where, Color(1.0f, 1.0f, 1.0f, alpha), 5));
    }
    const Rectangle textAt = ScaleAreaByUIScale(textArea);
    // The context keeps a pointer to this local, so it must live until the PaintStringID call
    // below is done.
    Size size;
    InfoCardPaintContext context;
    context.x = textAt.left + row.left;
    context.y = textAt.top + row.top;
    context.alpha = alpha;
    context.isPainting = true;
    context.size = &size;
    const Value* v = values;
    // A one-element array has no v[1], so the single-value call must remain a separate branch.
    if (valueCount >= 2) {
        InfoCard::PaintStringID(context, kRowText, v[0], v[1]);
    } else {
        InfoCard::PaintStringID(context, kRowText, v[0]);
    }
}

// Draws the rows straight from the entity rather than from GetShownRows. A condition changed here
// must be changed there too, or a row would be drawn that the pointer cannot find, or found where
// nothing is drawn.
void BottomEntityInfoWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const HUDColor& colours = Colours();
    const Color normal = Scaled(colours.normal, alpha);
    Entity* entity = SubSelected();
    if (IPlanet* planet = PlanetOf(entity)) {
        const float allegiance = planet->allegiance;
        const Value a[1] = {Value(Percent(allegiance, false).CStr(), Hull(allegiance, alpha))};
        PaintRow(T::PlanetAllegiance, planetAllegianceIcon.GetBrush(), a, 1);
        // Remains 0 for a planet without upgrades; the row is still painted and reads "0%".
        float bonus = 0.0f;
        if (planet->planetUpgrade != nullptr) {
            const IPlayer* player = UserActionSupport::GetActiveIPlayer();
            // The artifact percentage depends on who is asking, so the local player's index goes
            // along, or -1 when there is none.
            bonus = planet->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel)
                        .GetArtifactLevelPerc(player != nullptr ? player->GetIndex() : -1);
        }
        const Value b[1] = {Value(Percent(bonus, false).CStr(), Hull(bonus, alpha))};
        PaintRow(T::PlanetBonus, planetBonusIcon.GetBrush(), b, 1);
        const float maximum = planet->GetMaxHealth();
        // The text shows whole points while the colour uses the exact ratio: 1500.7 of 2000 reads
        // 1500 and is coloured for about 0.75. This ratio is not clamped, unlike the hull's below.
        const Value h[2] = {Value(Int(planet->health).CStr(), Hull(Fraction(planet->health, maximum, false), alpha)),
                            Value(Int(maximum).CStr(), normal)};
        PaintRow(T::PlanetHealth, planetHealthIcon.GetBrush(), h, 2);
    }
    if (const IDamage* damage = DamageOf(entity)) {
        const float maximum = damage->GetMaxHullPoints();
        const float current = damage->GetHullPoints();
        const Value h[2] = {Value(Int(current).CStr(), Hull(Fraction(current, maximum, true), alpha)),
                            Value(Int(maximum).CStr(), normal)};
        PaintRow(T::ShipHull, hullIcon.GetBrush(), h, 2);
        const float maxShields = damage->GetMaxShieldPoints();
        // The same condition as HasShields, written out because the maximum is needed for the text
        // anyway.
        if (maxShields > 0.0f) {
            const float shields = damage->GetShieldPoints();
            // The blend comes first and the window's alpha second. With 300 of 400 points t is
            // 0.75, three quarters of the way from minShields to maxShields; the clamp keeps
            // shields above their maximum from overshooting the end colour.
            const Color colour =
                Scaled(Lerp(colours.minShields, colours.maxShields, Fraction(shields, maxShields, true)), alpha);
            const Value s[2] = {Value(Int(shields).CStr(), colour), Value(Int(maxShields).CStr(), normal)};
            PaintRow(T::ShipShield, shieldIcon.GetBrush(), s, 2);
        }
    }
    if (IAntiMatterPool* pool = PoolOf(entity)) {
        // Research may make this larger than the base maximum that PoolOf tested, so the row shows
        // the value that applies to the owner now.
        const float maximum = MaxAntiMatter(entity, *pool);
        const float current = pool->GetAntiMatter();
        const Value m[2] = {Value(Int(current).CStr(), colours.GetAntiMatterColor(Fraction(current, maximum, false), alpha)),
                            Value(Int(maximum).CStr(), normal)};
        PaintRow(T::ShipAntimatter, antiMatterIcon.GetBrush(), m, 2);
    }
    if (entity == nullptr) {
        const IPlayer* player = UserActionSupport::GetActiveIPlayer();
        // Pairs each row with its small icon; the large versions are kept for the info card. A
        // null player still gets all three rows, with empty numbers from RankValue.
        const struct {
            int row;
            BrushRef* icon;
        } rankings[] = {{T::MilitaryPlayerRanking, &militaryPlayerRankingSmallIcon},
                        {T::CivilianPlayerRanking, &civilianPlayerRankingSmallIcon},
                        {T::EconomyPlayerRanking, &economyPlayerRankingSmallIcon}};
        for (const auto& ranking : rankings) {
            const Value r[1] = {RankValue(player, RankingOfRow(ranking.row), alpha)};
            PaintRow(ranking.row, ranking.icon->GetBrush(), r, 1);
        }
    }
}

// Clearing the field first makes a move from a row to an empty part of the window forget the old
// row.
bool BottomEntityInfoWindow::OnCursorOver(const Point& point) {
    hoveredRow = T::Invalid;
    int rows[T::Count];
    const int count = GetShownRows(rows, T::Count);
    // A later row overrides an earlier one; among the planet rows and among the rankings the
    // first that holds the point wins.
    bool planetFound = false;
    bool rankingFound = false;
    // If allegiance and bonus share an edge and the point lies on it, allegiance is kept. If the
    // hull row also holds the point, hull wins, since it comes later and belongs to neither group.
    for (int i = 0; i < count; ++i) {
        const int row = rows[i];
        if (!Contains(GetRowArea(row), point)) continue;
        const bool isPlanetRow = row == T::PlanetAllegiance || row == T::PlanetBonus || row == T::PlanetHealth;
        // The range test works only while the three ranking values stay next to each other in the
        // enum.
        const bool isRankingRow = row >= T::MilitaryPlayerRanking && row <= T::EconomyPlayerRanking;
        if (isPlanetRow) {
            // Leaves before hoveredRow is assigned, so the first planet row found is not
            // overwritten by its neighbour.
            if (planetFound) continue;
            planetFound = true;
        }
        if (isRankingRow) {
            if (rankingFound) continue;
            rankingFound = true;
        }
        hoveredRow = row;
    }
    // The window passes itself as the context, which later leads to PaintInfoCard. Between rows no
    // card is requested, yet the cursor still counts as handled.
    if (hoveredRow != T::Invalid && g_DetailedInfoCardWindow != nullptr) {
        g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(this));
    }
    return true;
}

// hoveredRow dates from the last cursor move while the entity is read afresh, so the two may no
// longer match. The branches that read the entity therefore test it again, and an invalid row
// paints nothing.
void BottomEntityInfoWindow::PaintInfoCard(InfoCardPaintContext& context) {
    Entity* entity = SubSelected();
    switch (hoveredRow) {
        case T::ShipHull:
            InfoCard::PaintEntityHeader(context, hullIcon.GetBrush(), Text(u"IDSBottomEntityInfoWindowInfoCardNameShipHull"));
            InfoCard::AddCategoryGap(context);
            break;
        case T::ShipShield:
            InfoCard::PaintEntityHeader(context, shieldIcon.GetBrush(),
                                        Text(u"IDSBottomEntityInfoWindowInfoCardNameShipShield"));
            InfoCard::AddCategoryGap(context);
            break;
        case T::ShipAntimatter:
            PaintAntiMatterCard(context, entity);
            break;
        case T::MilitaryPlayerRanking:
            PaintRankingCard(context, PlayerRankingType::Military, militaryPlayerRankingLargeIcon.GetBrush());
            break;
        case T::CivilianPlayerRanking:
            PaintRankingCard(context, PlayerRankingType::Civilian, civilianPlayerRankingLargeIcon.GetBrush());
            break;
        case T::EconomyPlayerRanking:
            PaintRankingCard(context, PlayerRankingType::Economy, economyPlayerRankingLargeIcon.GetBrush());
            break;
        case T::PlanetAllegiance:
            PaintAllegianceCard(context, entity);
            break;
        case T::PlanetBonus:
            InfoCard::PaintEntityHeader(context, planetBonusIcon.GetBrush(),
                                        Text(u"IDSBottomEntityInfoWindowInfoCardNamePlanetBonus"));
            // The header appears even when the planet has dropped out of detection since the row
            // was hovered; only its bonus lines are left out.
            if (PlanetOf(entity) != nullptr) {
                PlanetDetailsInfoCard details(&context, entity);
                details.PaintPlanetBonuses(false);
            }
            InfoCard::AddCategoryGap(context);
            break;
        case T::PlanetHealth:
            InfoCard::PaintEntityHeader(context, planetHealthIcon.GetBrush(),
                                        Text(u"IDSBottomEntityInfoWindowInfoCardNamePlanetHealth"));
            InfoCard::AddCategoryGap(context);
            break;
        default:
            break;
    }
}

// Below the header, lists only the abilities held back by antimatter, each with the seconds until
// the pool covers its cost.
void BottomEntityInfoWindow::PaintAntiMatterCard(InfoCardPaintContext& context, Entity* entity) {
    InfoCard::PaintEntityHeader(context, antiMatterIcon.GetBrush(),
                                Text(u"IDSBottomEntityInfoWindowInfoCardNameShipAntiMatter"));
    const IAbilityContainer* abilities = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    const IAntiMatterPool* pool = entity != nullptr ? entity->GetIAntiMatterPoolPtr() : nullptr;
    if (abilities != nullptr) {
        const HUDColor& colours = Colours();
        const float current = pool != nullptr ? pool->GetAntiMatter() : 0.0f;
        const float rate = pool != nullptr ? pool->GetAntiMatterRestoreRate() : 0.0f;
        for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
            Entity* abilityEntity = abilities->GetAbility(slot);
            const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
            // Slots may be empty, and an occupied one may hold an entity without the ability
            // interface; both are passed over without ending the loop.
            if (ability == nullptr) continue;
            // An ability that is ready, or that reports some other obstacle, gets no line, because
            // waiting for antimatter is not what it needs.
            if (ability->GetCanUseAbilityStatus(false, false, UISimulationContext::UI) !=
                CanUseAbilityStatus::NOT_ENOUGH_ANTIMATTER) {
                continue;
            }
            // A cost of 100 with 40 in the pool and 2.5 restored per second gives 60 / 2.5 = 24
            // seconds. The test on the rate prevents a division by zero.
            const float shortfall = ability->GetAntiMatterCost(UISimulationContext::UI) - current;
            const float seconds = rate > 0.0f ? shortfall / rate : 0.0f;
            FixedString<64> wait;
            wait.Format(u"%d", static_cast<int>(std::lround(seconds)));
            // Kept in a local so that the pointer from c_str() stays valid throughout the paint
            // call.
            const std::u16string name = GetEntityDisplayName(abilityEntity);
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardAbilityStatus",
                                    Value(name.c_str(), Scaled(colours.normal, context.alpha)),
                                    Value(wait.CStr(), Scaled(colours.negative, context.alpha)));
        }
    }
    InfoCard::AddCategoryGap(context);
}

// Paints the combined rank first and then the group's three components, all through RankValue, so
// the card's top number comes from the same source as the row's.
void BottomEntityInfoWindow::PaintRankingCard(InfoCardPaintContext& context, int ranking, Brush* icon) {
    const IPlayer* player = UserActionSupport::GetActiveIPlayer();
    const Color normal = Scaled(Colours().normal, context.alpha);
    FixedString<256> title;
    // The title is a format string that receives the ranking's localized name as its argument.
    FormatTextSafely(title, Text(u"IDSPlayerRankingNameHeaderFormat"),
                     {Text(PlayerRankingType::GetStringID(ranking))});
    InfoCard::PaintEntityHeader(context, icon, title.CStr());
    InfoCard::PaintStringID(context, u"IDSPlayerRankingString", Value(Text(u"IDSPlayerRankingNameCombined"), normal),
                            RankValue(player, ranking, context.alpha));
    InfoCard::AddCategoryGap(context);
    int components[3];
    ComponentsOf(ranking, components);
    for (int component : components) {
        InfoCard::PaintStringID(context, u"IDSPlayerRankingString",
                                Value(Text(PlayerRankingType::GetStringID(component)), normal),
                                RankValue(player, component, context.alpha));
    }
    InfoCard::AddCategoryGap(context);
}

void BottomEntityInfoWindow::PaintAllegianceCard(InfoCardPaintContext& context, Entity* entity) {
    InfoCard::PaintEntityHeader(context, planetAllegianceIcon.GetBrush(),
                                Text(u"IDSBottomEntityInfoWindowInfoCardNamePlanetAllegiance"));
    IPlayer* player = UserActionSupport::GetActiveIPlayer();
    const IPlanet* planet = PlanetOf(entity);
    // Without a local player, or once the planet no longer passes PlanetOf, the card shrinks to
    // its header and the closing gap.
    if (player != nullptr && planet != nullptr) {
        const HUDColor& colours = Colours();
        const float alpha = context.alpha;
        // The home planet's distance.
        Entity* home = player->GetEntities().homePlanet;
        // A player without a home planet gets a single line in the negative colour, since there is
        // nothing to measure a distance to.
        if (home == nullptr) {
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardNoHomePlanet",
                                    Scaled(colours.negative, alpha));
        } else {
            FixedString<64> distance;
            distance.Format(u"%d", planet->ComputeHomePlanetDistance(home, player->GetIndex()));
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardHomePlanetDistance",
                                    Value(distance.CStr(), Scaled(colours.highlight, alpha)));
        }
        InfoCard::AddCategoryGap(context);
        // The maximum and current allegiance, with decimals unless they are equal.
        const float m = planet->GetMaxAllegiance();
        const float a = planet->allegiance;
        // With a maximum of 1.0 and a current value of 0.996 both lines would round to "100%"; the
        // decimals show "100.00%" and "99.60%" instead. Exact comparison is enough, as equal
        // values print the same text.
        const bool decimals = m != a;
        InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardMaxAllegiance",
                                Value(Percent(m, decimals).CStr(), Scaled(colours.highlight, alpha)));
        InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardCurrentAllegiance",
                                Value(Percent(a, decimals).CStr(), Hull(a, alpha)));
        // The rate.
        const float r = planet->allegianceRate;
        // The sign is carried by the colour alone, because the text below uses the absolute value:
        // -0.0025 reads "0.25%" in the negative colour.
        const Color rateColour = r > 0.0f ? colours.positive : (r < 0.0f ? colours.negative : colours.subValue);
        InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardAllegianceRate",
                                Value(Percent(std::fabs(r), true).CStr(), Scaled(rateColour, alpha)));
        InfoCard::AddCategoryGap(context);
        // The income lost below full allegiance, or gained at and above it.
        if (a < 1.0f) {
            const Value d(Percent(1.0f - a, false).CStr(), Scaled(colours.negative, alpha));
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardTaxIncomeLostToAllegiance", d);
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardExtractorIncomeLostToAllegiance", d);
        } else {
            const Value d(Percent(a - 1.0f, false).CStr(), Scaled(colours.positive, alpha));
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardTaxIncomeGainedFromAllegiance", d);
            InfoCard::PaintStringID(context, u"IDSBottomEntityInfoWindowInfoCardExtractorIncomeGainedFromAllegiance",
                                    d);
        }
        InfoCard::AddCategoryGap(context);
    }
    InfoCard::AddCategoryGap(context);
}

}  // namespace Zorv
