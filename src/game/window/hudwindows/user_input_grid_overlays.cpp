// The action grid's overlays: the counts, progress bars and status brushes painted over a
// slot after its icon and indicators, read live from the game each frame.
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/window/support/hud_bar.h"
#include "game/entity/support/queued_values.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_action_support.h"
#include "game/core/user_input_id.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

using U = UserInputID;
using Placement = HUDIconNumberPlacement;

// This is also the fallback of Normal and Highlight, so overlay text still shows in plain white
// when no HUD colours exist.
Color White(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

// The fade is multiplied into the skin colour's own alpha instead of replacing it: a normal colour
// with alpha 0.8 painted at alpha 0.5 comes out at 0.4, so a translucent skin colour stays
// translucent at full fade.
Color Normal(float alpha) {
    if (g_HUDColor == nullptr) return White(alpha);
    Color c = g_HUDColor->normal;
    c.a *= alpha;
    return c;
}

// The count as "%d" at the placement, or an empty layer below 1.
void AddCount(WindowPainter::LayeredItem& item, int count, const Rectangle& area, const Color& colour,
              int placement) {
    // Zero and negative counts draw no digits but still add a layer to the item, so callers pass a
    // raw count, often 0 from a null part, without testing it first.
    if (count < 1) {
        item.AddEmptyLayer();
        return;
    }
    // The largest int, 2147483647, needs ten digits, so 32 characters hold every count that gets
    // this far.
    FixedString<32> text;
    text.Format(u"%d", count);
    HUDIcon::RenderNumber(item, text.CStr(), area, colour, placement);
}

// The skin brush of the role over the area, or an empty layer for none.
void AddStatus(WindowPainter::LayeredItem& item, const Char* role, const Rectangle& area, float alpha) {
    // A null role means there is nothing to mark, and the brush lookup is skipped for it. A role
    // for which no brush comes back ends in the same empty layer, so a skin without that mark
    // costs only the mark.
    Brush* brush = role != nullptr ? GetHUDSkinBrush(FindHUDSkinBrush(role)) : nullptr;
    if (brush == nullptr) {
        item.AddEmptyLayer();
        return;
    }
    item.AddBrush(WindowPainter::BrushInfo(brush, area, White(alpha), 5));
}

// Maps the result of CanBuildModule to the role of a skin brush. Statuses without a case, CanBuild
// among them, give null, which AddStatus turns into an empty layer. A new status therefore stays
// unmarked until it gets a case here.
const Char* ModuleStatusRole(int status) {
    using S = CanBuildPlanetModuleStatus;
    switch (status) {
        case S::NotEnoughCredits: return u"HUDIconOverlayNotEnoughCredits";
        case S::NotEnoughMetal: return u"HUDIconOverlayNotEnoughMetal";
        case S::NotEnoughCrystal: return u"HUDIconOverlayNotEnoughCrystal";
        case S::NotResearched: return u"HUDIconOverlayNotResearched";
        case S::NoAvailableResourceAsteroids: return u"HUDIconOverlayPlanetModuleNoAvailableResourceAsteroids";
        case S::NoTacticalSlotAvailable: return u"HUDIconOverlayPlanetModuleNoTacticalSlotsAvailable";
        case S::NoCivilianSlotAvailable: return u"HUDIconOverlayPlanetModuleNoCivilianSlotsAvailable";
        default: return nullptr;
    }
}

// The planet path counterpart of ModuleStatusRole. A path whose last stage is only queued gets the
// same mark as one whose last stage is done, so the mark appears as soon as that stage is queued.
const Char* UpgradePathStatusRole(int status) {
    using S = PlanetUpgradePath::CanQueueNextStageStatus;
    switch (status) {
        case S::NotEnoughCredits: return u"HUDIconOverlayNotEnoughCredits";
        case S::NotEnoughMetal: return u"HUDIconOverlayNotEnoughMetal";
        case S::NotEnoughCrystal: return u"HUDIconOverlayNotEnoughCrystal";
        case S::LastStageUpgraded:
        case S::LastStageQueued: return u"HUDIconOverlayPlanetUpgradePathLastStageUpgraded";
        default: return nullptr;
    }
}

// Works like UpgradePathStatusRole, with two more reasons of refusal: too few upgrade points, and
// missing research, which shares its brush role with planet modules that are not researched.
const Char* StarBaseUpgradeStatusRole(int status) {
    using S = IStarBaseUpgrade::CanQueueNextStageStatus;
    switch (status) {
        case S::NotEnoughCredits: return u"HUDIconOverlayNotEnoughCredits";
        case S::NotEnoughMetal: return u"HUDIconOverlayNotEnoughMetal";
        case S::NotEnoughCrystal: return u"HUDIconOverlayNotEnoughCrystal";
        case S::NotEnoughUpgradePoints: return u"HUDIconOverlayStarBaseUpgradeNotEnoughUpgradePoints";
        case S::LastStageUpgraded:
        case S::LastStageQueued: return u"HUDIconOverlayStarBaseUpgradePathLastStageUpgraded";
        case S::ResearchNeeded: return u"HUDIconOverlayNotResearched";
        default: return nullptr;
    }
}

// Scales alpha the same way as Normal, so swapping one for the other changes the colour but not
// the fade.
Color Highlight(float alpha) {
    if (g_HUDColor == nullptr) return White(alpha);
    Color c = g_HUDColor->highlight;
    c.a *= alpha;
    return c;
}

// Gives null for a null entity, for an entity without a planet part and for a planet without an
// upgrade object, so callers need to test only this one result.
const PlanetUpgrade* UpgradeOf(const Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr ? part->planetUpgrade : nullptr;
}

// The result is a reference, so the fallback has to outlive the call; that is why the empty name
// is a function static and not a local. A null entity and an entity without a definition both give
// that shared name.
const EntityDefName& DefinitionName(const Entity* entity) {
    static const EntityDefName none;
    return entity != nullptr && entity->GetDef() != nullptr ? entity->GetDef()->name : none;
}

}  // namespace

// Paints at most one item for the slot's main content, then separate items for a planet upgrade
// path and a star base upgrade. A slot without an icon is judged by which content pointer is set,
// a slot with an icon by its button action. Each item is filled layer by layer and painted only at
// the end of its branch, so a branch that lacks its game object draws nothing.
void UserInputGrid::PaintOverlays(const SlotInfo& slot, float alpha) {
    if (g_WindowPainter == nullptr) return;
    // A default-built definition stands in while none is set, which keeps the bar arithmetic below
    // free of null tests.
    const UserInputGridDef empty;
    const UserInputGridDef& def = definition != nullptr ? *definition : empty;
    const Rectangle& area = slot.area;
    // The bar's origin is the horizontal middle of the slot, measured down from its top edge: a
    // slot from 100 to 148 gives x = 124. Only the definition's offsets go through the UI scale;
    // the slot area is used as it is.
    const Point barOrigin{area.left + (area.right - area.left) / 2, area.top + ScaleByUIScale(def.barOffsetFromTop)};
    // The modifier is added to the full slot width, so a negative one makes the bar narrower than
    // the slot: 48 with a scaled modifier of -8 gives 40.
    const int barWidth = (area.right - area.left) + ScaleByUIScale(def.barWidthModifier);
    const int player = UserActionSupport::GetActivePlayerIndex();
    // Needs no capture because the painter is a global, and the null test at the top of the method
    // covers every call.
    const auto paint = [](WindowPainter::LayeredItem& item) { g_WindowPainter->PaintLayeredItem(item); };

    // The first pointer that is set decides the overlay and the rest of the chain is skipped. A
    // slot that holds only a star base upgrade matches none of these tests and is painted at the
    // end of the method.
    if (slot.icon == nullptr) {
        WindowPainter::LayeredItem item;
        if (slot.abilityToUse != nullptr) {
            HUDIcon::RenderAbilityCooldownBar(item, slot.abilityToUse, barOrigin, barWidth, alpha);
            paint(item);
        } else if (slot.capitalShipAbilityToUpgrade != nullptr) {
            // The next level of the ability the slot buys.
            const IAbility* ability = slot.capitalShipAbilityToUpgrade->GetIAbilityPtr();
            if (ability != nullptr) {
                // An ability at level 0 shows 1 and one at level 2 shows 3. Adding one also lifts
                // level 0 over the threshold below which AddCount draws nothing.
                AddCount(item, ability->GetLevel(UISimulationContext::UI) + 1, area, White(alpha), Placement::BottomRight);
                paint(item);
            }
        } else if (slot.titanToBuild != nullptr || slot.capitalShipToBuild != nullptr || slot.frigateToBuild != nullptr) {
            // Titans, capital ships and frigates share this branch because all three ask the same
            // builder and add their layers in the same order: request count, build bar, status.
            // Without a builder nothing is painted.
            const IShipBuilder* builder = slot.planetToBuildFrom != nullptr ? slot.planetToBuildFrom->GetIShipBuilderPtr()
                                                                            : nullptr;
            if (builder != nullptr) {
                const auto ui = UISimulationContext::UI;
                int count = 0;
                int status = CanRequestShipStatus::Ok;
                if (slot.titanToBuild != nullptr) {
                    // The entity in the slot serves only to name the type; the requests are looked
                    // up by that definition name and, for the count and status, by the active
                    // player.
                    const EntityDefName& type = DefinitionName(slot.titanToBuild);
                    count = builder->GetNumTitanRequests(type, player, ui);
                    AddCount(item, count, area, White(alpha), Placement::BottomRight);
                    HUDIcon::RenderTitanBuildBar(item, slot.planetToBuildFrom, type, barOrigin, barWidth, alpha);
                    status = builder->GetCanRequestShipStatusForTitan(type, player, false, false, false, ui);
                } else if (slot.capitalShipToBuild != nullptr) {
                    const EntityDefName& type = DefinitionName(slot.capitalShipToBuild);
                    count = builder->GetNumCapitalShipRequests(type, player, ui);
                    AddCount(item, count, area, White(alpha), Placement::BottomRight);
                    HUDIcon::RenderCapitalShipBuildBar(item, slot.planetToBuildFrom, type, barOrigin, barWidth, alpha);
                    status = builder->GetCanRequestShipStatusForCapitalShip(type, player, false, false, false, ui);
                } else {
                    const EntityDefName& type = DefinitionName(slot.frigateToBuild);
                    count = builder->GetNumFrigateRequests(type, player, ui);
                    AddCount(item, count, area, White(alpha), Placement::BottomRight);
                    HUDIcon::RenderFrigateBuildBar(item, slot.planetToBuildFrom, type, barOrigin, barWidth, alpha);
                    status = builder->GetCanRequestShipStatusForFrigate(type, player, false, false, false, ui);
                }
                // The status comes after the count and bar for all three ship kinds, so a change
                // to one kind's branch should keep that layer order.
                HUDIcon::RenderCanRequestShipStatusOverlay(item, area, status, alpha);
                paint(item);
            }
        } else if (slot.IsSquadSlot()) {
            // Squad slots of any other manage type get no overlay: the item stays empty and is
            // never painted.
            if (slot.squadManageType == SquadManageType::BuildOrRemove) {
                // Several selected ships can own squads, and the slot stands for all of them: two
                // owners with 2 and 1 requests of this squad type show 3. The same list goes to
                // the build bar, so number and bar describe the same ships.
                const auto owners = g_Selection.GetEntitiesForAction(UserActionType::ManageSquads);
                int queued = 0;
                for (const Entity* ownerEntity : owners) {
                    const ISquadOwner* owner = ownerEntity != nullptr ? ownerEntity->GetISquadOwnerPtr() : nullptr;
                    if (owner != nullptr) queued += owner->GetNumRequested(slot.squadTypeIndexToManage, UISimulationContext::UI);
                }
                if (queued >= 1) {
                    // The formatted text is a temporary that lives until the end of this full
                    // statement. Keeping its CStr pointer in a variable for later use would leave
                    // it dangling.
                    HUDIcon::RenderNumber(item, HUDIcon::FormatCount(queued).CStr(), area, White(alpha),
                                          Placement::BottomRight);
                } else {
                    item.AddEmptyLayer();
                }
                HUDIcon::RenderSquadBuildBar(item, owners, slot.squadTypeIndexToManage, barOrigin, barWidth, alpha);
                paint(item);
            }
        } else if (slot.titanUpgradeToChange != nullptr) {
            // The stages bought so far, and the mark of a track at its last stage.
            if (const ITitanUpgrade* upgrade = slot.titanUpgradeToChange->GetITitanUpgradePtr()) {
                AddCount(item, upgrade->currentStage, area, White(alpha), Placement::TopRight);
                // Only the finished track is marked here. Any other reason why the next stage
                // cannot be bought leaves an empty layer, and the mark itself is the one star base
                // upgrades use.
                const bool last = upgrade->GetCanUpgradeToNextStageStatus(false, false) ==
                                  ITitanUpgrade::CanUpgradeToNextStageStatus::LastStageUpgraded;
                AddStatus(item, last ? u"HUDIconOverlayStarBaseUpgradePathLastStageUpgraded" : nullptr, area, alpha);
                paint(item);
            }
        } else if (slot.planetModuleToBuild != nullptr) {
            // A module slot is expected to come with its planet. The null test that follows still
            // covers a missing one where execution continues past the assert, and then nothing is
            // painted.
            ZV_ASSERT_MSG(slot.planetToBuildFrom != nullptr, u"planet != NULL");
            const IPlanet* planet = slot.planetToBuildFrom != nullptr ? slot.planetToBuildFrom->GetIPlanetPtr() : nullptr;
            if (planet != nullptr) {
                const EntityDefName& type = DefinitionName(slot.planetModuleToBuild);
                HUDIcon::RenderPlanetModuleCounts(item, area, slot.planetToBuildFrom, type, alpha);
                HUDIcon::RenderPlanetModuleBuildBar(item, slot.planetToBuildFrom, type, barOrigin, barWidth, alpha);
                // A planet without a module list counts as CanBuild. That status has no role, so
                // the slot keeps its counts and bar and simply gets no mark.
                const int status = planet->modules != nullptr ? planet->modules->CanBuildModule(type, false, nullptr)
                                                              : CanBuildPlanetModuleStatus::CanBuild;
                AddStatus(item, ModuleStatusRole(status), area, alpha);
                paint(item);
            }
        }
    } else {
        WindowPainter::LayeredItem item;
        // A break inside a case leaves only the switch, so this flag tells the code after it
        // whether there is an item to paint. Cases start out as painted and clear the flag when
        // their entity is missing.
        bool painted = true;
        switch (slot.button0Action) {
            case U::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS: {
                const Entity* entity = g_Selection.GetActionEntity(UserActionType::CapitalShip);
                const ICapitalShip* ship = entity != nullptr ? entity->GetICapitalShipPtr() : nullptr;
                ZV_ASSERT_MSG(ship != nullptr, u"capitalShip != NULL");
                if (ship == nullptr) {
                    painted = false;
                    break;
                }
                // With no points left the count is 0 and AddCount adds its empty layer, so the
                // number disappears once everything is spent.
                AddCount(item, ship->GetUnspentAbilityPoints(UISimulationContext::UI), area, White(alpha),
                         Placement::BottomRight);
                break;
            }
            case U::ACTION_TITAN_OPENMANAGEINTERNALS: {
                const Entity* entity = g_Selection.GetActionEntity(UserActionType::Titan);
                const ITitan* titan = entity != nullptr ? entity->GetITitanPtr() : nullptr;
                ZV_ASSERT_MSG(titan != nullptr, u"titan != NULL");
                if (titan == nullptr) {
                    painted = false;
                    break;
                }
                // The stored points are read together with the queued changes for the UI context.
                // Reading m_UnspentUpgradePoints alone would leave those queued changes out of the
                // number.
                AddCount(item,
                         GetValueWithQueuedInts(titan->queuedPointChanges, titan->m_UnspentUpgradePoints,
                                                UISimulationContext::UI),
                         area, White(alpha), Placement::BottomRight);
                break;
            }
            case U::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS: {
                // Both totals run over all selected squad owners. One ship with 3 of 4 squads and
                // another with 2 of 2 give 5 and 6, shown as 5/6 with the fallback format.
                int squadrons = 0;
                int most = 0;
                for (const Entity* ownerEntity : g_Selection.GetEntitiesForAction(UserActionType::ManageSquads)) {
                    const ISquadOwner* owner = ownerEntity != nullptr ? ownerEntity->GetISquadOwnerPtr() : nullptr;
                    if (owner == nullptr) continue;
                    squadrons += owner->GetTotalNumRequested(UISimulationContext::UI);
                    most += owner->GetMaxNumSquads();
                }
                // Without any squad capacity the slot shows no number instead of 0/0. The item is
                // still painted, since the flag stays set.
                if (most < 1) {
                    item.AddEmptyLayer();
                    break;
                }
                const FixedString<32> have(IntToString(squadrons));
                const FixedString<32> max(IntToString(most));
                // The pattern comes from the string table so that a translation can change how the
                // pair is written. It takes two strings, not integers, which is why both totals
                // are turned into text first.
                const Char* format = g_StringSystem != nullptr
                                         ? g_StringSystem->GetString(u"IDS_HUDICON_NUMENTITIESWITHMAX_FORMAT")
                                         : u"%s/%s";
                FixedString<HUDIcon::kCountSize> text;
                FormatTextSafely(text, format, {have.CStr(), max.CStr()});
                // Full capacity is highlighted, so 6/6 stands out while 5/6 keeps the normal
                // colour. The comparison is for equality, and without HUD colours both cases end
                // in the white of Normal.
                const Color colour = squadrons == most && g_HUDColor != nullptr
                                         ? Color(g_HUDColor->highlight.r, g_HUDColor->highlight.g, g_HUDColor->highlight.b,
                                                 g_HUDColor->highlight.a * alpha)
                                         : Normal(alpha);
                HUDIcon::RenderNumber(item, text.CStr(), area, colour, Placement::BottomRight);
                break;
            }
            case U::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT:
            case U::ACTION_PLANET_OPENFRIGATEMANAGEMENT0:
            case U::ACTION_PLANET_OPENFRIGATEMANAGEMENT1: {
                // The three buttons differ in two values only: whether capital ships are meant,
                // which picks both the selected builder and the kind of request, and the page,
                // which is 1 for the second frigate button and 0 for the other two.
                const bool capital = slot.button0Action == U::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT;
                const Entity* entity = g_Selection.GetActionEntity(capital ? UserActionType::BuildCapitalShip
                                                                           : UserActionType::BuildFrigate);
                const IShipBuilder* builder = entity != nullptr ? entity->GetIShipBuilderPtr() : nullptr;
                const int page = slot.button0Action == U::ACTION_PLANET_OPENFRIGATEMANAGEMENT1 ? 1 : 0;
                // A selection without a builder counts as 0 requests and is not asserted on, so
                // the button stays without a number.
                const int count = builder != nullptr
                                      ? builder->GetNumRequestsOfKind(false, capital, player, page, UISimulationContext::UI)
                                      : 0;
                AddCount(item, count, area, White(alpha), Placement::BottomRight);
                break;
            }
            case U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0:
            case U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1:
                // The orbit is derived from the action, 1 for the ORBIT1 button and 0 for the
                // other, so the two buttons show separate construction counts.
                HUDIcon::RenderModuleOrbitConstructionCount(
                    item, area, g_Selection.GetActionEntity(UserActionType::BuildPlanetModule),
                    slot.button0Action == U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1 ? 1 : 0, alpha);
                break;
            case U::ActionPlanetOpenUpgradeManagement: {
                const PlanetUpgrade* upgrade = UpgradeOf(g_Selection.GetActionEntity(UserActionType::PlanetUpgrade));
                int queued = 0;
                // The null test sits in the loop condition, so without an upgrade object the loop
                // ends before its first pass and the sum stays 0. Otherwise the queued stages of
                // all paths are added: 2 on one path and 1 on another show 3.
                for (int path = 0; upgrade != nullptr && path < PlanetUpgradePathType::Count; ++path) {
                    queued += upgrade->GetPath(path).GetQueuedStageCount(UISimulationContext::UI);
                }
                AddCount(item, queued, area, Normal(alpha), Placement::BottomRight);
                break;
            }
            case U::ActionStarBaseOpenUpgradeManagement: {
                const Entity* entity = g_Selection.GetActionEntity(UserActionType::StarBase);
                const IStarBase* base = entity != nullptr ? entity->GetIStarBasePtr() : nullptr;
                int queued = 0;
                // Adds up the queued stages in the same way as the planet case, but each entry is
                // an entity of its own that may be null or lack the upgrade part. Such entries are
                // passed over without ending the sum.
                for (int i = 0; base != nullptr && i < base->upgrades.Size(); ++i) {
                    const Entity* upgradeEntity = base->GetUpgrade(i);
                    const IStarBaseUpgrade* upgrade =
                        upgradeEntity != nullptr ? upgradeEntity->GetIStarBaseUpgradePtr() : nullptr;
                    if (upgrade != nullptr) queued += upgrade->GetQueuedStageCount(UISimulationContext::UI);
                }
                AddCount(item, queued, area, Normal(alpha), Placement::BottomRight);
                break;
            }
            case U::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE: {
                // Marked while the ship follows another fleet member's lead.
                const Entity* entity = g_Selection.GetActionEntity(UserActionType::CombatShip);
                const IFleetMember* member = entity != nullptr ? entity->GetIFleetMemberPtr() : nullptr;
                // The leader is asked for only after the fleet is known to exist. A ship that
                // leads its own fleet gets itself back, compares equal below and is not marked.
                const Entity* leader = member != nullptr && member->GetFleet() != nullptr ? member->GetFleetLeader() : nullptr;
                AddStatus(item, leader != nullptr && leader != entity ? u"HUDIconOverlayInFleet" : nullptr, area, alpha);
                break;
            }
            case U::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL: {
                const Entity* entity = g_Selection.GetActionEntity(UserActionType::CapitalShip);
                const ICapitalShip* ship = entity != nullptr ? entity->GetICapitalShipPtr() : nullptr;
                const int queued = ship != nullptr ? ship->GetQueuedPurchasedLevels(UISimulationContext::UI) : 0;
                // Progress is read only while a purchase is running. Otherwise the fraction is 0,
                // and the bar is still added with that fraction.
                const float t = ship != nullptr && ship->GetIsPurchasingNextLevel(UISimulationContext::UI)
                                    ? ship->GetPurchaseNextLevelProgress()
                                    : 0.0f;
                HUDBar::List bars;
                HUDBar::Segment segment;
                segment.fraction = t;
                if (g_HUDColor != nullptr) {
                    // The colour moves in a straight line from the low to the high construction
                    // colour as the purchase advances: red 0.2 and 1.0 give 0.6 at half progress.
                    // Alpha is blended likewise and then multiplied by the fade. Without HUD
                    // colours the segment keeps its default colour.
                    const Color& low = g_HUDColor->minConstruction;
                    const Color& high = g_HUDColor->maxConstruction;
                    segment.colour = Color(low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t,
                                           low.b + (high.b - low.b) * t, (low.a + (high.a - low.a) * t) * alpha);
                }
                HUDBar::AddSingleBar(bars, segment);
                HUDBar::PaintBars(item, bars, barOrigin, barWidth);
                // Level 6 with 3 purchases queued adds up to 9 and is highlighted; with 2 queued
                // it is not. With nothing queued the colour has no effect, because AddCount then
                // draws no number.
                const bool toTheTop = ship != nullptr && ship->GetExperienceLevel() + queued == 9;
                AddCount(item, queued, area, toTheTop ? Highlight(alpha) : Normal(alpha), Placement::BottomRight);
                break;
            }
            default:
                // Every other action with an icon has no overlay of its own, so the empty item is
                // dropped.
                painted = false;
                break;
        }
        if (painted) paint(item);
    }

    // Then, whatever the slot holds: a planet upgrade path's bar, counts and status.
    if (slot.planetUpgradePathType != -1) {
        // The slot stores just the path index, so the planet is taken from the current selection
        // at each paint. If that no longer yields a planet with upgrades, the block draws nothing.
        Entity* planet = g_Selection.GetActionEntity(UserActionType::PlanetUpgrade);
        ZV_ASSERT_MSG(UpgradeOf(planet) != nullptr, u"planet != NULL");
        if (const PlanetUpgrade* upgrade = UpgradeOf(planet)) {
            WindowPainter::LayeredItem item;
            HUDIcon::RenderPlanetUpgradePathBar(item, planet, slot.planetUpgradePathType, barOrigin, barWidth, alpha);
            HUDIcon::RenderPlanetUpgradePathCounts(item, area, planet, slot.planetUpgradePathType, alpha);
            // The range test protects GetPath from an index outside the path types. Such an index
            // falls back to CanQueue, which has no role and so gives no mark.
            const int status = slot.planetUpgradePathType >= 0 && slot.planetUpgradePathType < PlanetUpgradePathType::Count
                                   ? upgrade->GetPath(slot.planetUpgradePathType)
                                         .GetCanQueueNextStageStatus(false, UISimulationContext::UI)
                                   : PlanetUpgradePath::CanQueueNextStageStatus::CanQueue;
            AddStatus(item, UpgradePathStatusRole(status), area, alpha);
            paint(item);
        }
    }
    // This is a separate test, not part of the chain above, so the upgrade overlay is added
    // whether or not the slot has an icon.
    if (slot.starBaseUpgradeToChange != nullptr) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderStarBaseUpgradeBar(item, slot.starBaseUpgradeToChange, barOrigin, barWidth, alpha);
        const IStarBaseUpgrade* upgrade = slot.starBaseUpgradeToChange->GetIStarBaseUpgradePtr();
        // Queued stages go to the bottom right and finished ones to the top right: a track at
        // stage 2 with one more queued shows 2 above and 1 below. If the entity lacks the upgrade
        // part, both counts are 0 and only the bar helper can add something visible.
        AddCount(item, upgrade != nullptr ? upgrade->GetQueuedStageCount(UISimulationContext::UI) : 0, area, White(alpha),
                 Placement::BottomRight);
        AddCount(item, upgrade != nullptr ? upgrade->currentStage : 0, area, White(alpha), Placement::TopRight);
        AddStatus(item,
                  upgrade != nullptr ? StarBaseUpgradeStatusRole(
                                           upgrade->GetCanQueueNextStageStatus(false, false, UISimulationContext::UI))
                                     : nullptr,
                  area, alpha);
        paint(item);
    }
}

}  // namespace Zorv
