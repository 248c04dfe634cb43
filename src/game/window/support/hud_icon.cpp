/*
 * Turns the state of an entity into the entries of a layered paint item: frame and fill behind its
 * icon, bars, owner badge, overlays and counts, plus the progress bars of builds, upgrades and
 * cooldowns. The painters add the same number of entries whatever the state, with empty layers
 * where nothing shows, so a later entry keeps its position. Underlays put a busy state ahead of
 * the selection, and bars go through a list that is painted even when empty. Definitions, colours,
 * clock and selection are read from globals at each call. The source of the hovered game event is
 * a borrowed pointer that has to be set before its highlight can appear.
 */
#include "game/window/support/hud_icon.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/draw_target.h"
#include "engine/window/window.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/userinput/selection.h"
#include "game/player/entity_owner_icon.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/support/hud_bar.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

constexpr int kRed = 102;
// Both order values are compared with what GetCurrentOrderTypeOfEntity returns, so they have to
// follow that numbering.
constexpr int kOrderDock = 11;
constexpr int kOrderAutoDock = 12;
constexpr int kHyperspaceTravelling = 2;
constexpr int kBrushStateNormal = 5;

// Null without a running game. Callers test for it and then paint empty layers or use zero
// offsets, so the entry count holds.
const HUDIconDef* Def() { return g_Game != nullptr ? g_Game->GetHUDIconDef() : nullptr; }

Color White(float alpha) {
    Color white(NamedColor::White);
    white.a *= alpha;
    return white;
}

Color Lerp(const Color& a, const Color& b, float t) {
    // t is not clamped here: 0 gives a, 1 gives b, and a value outside that range runs past the
    // ends. From 0.2 to 0.8 at 0.25 a channel becomes 0.35.
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The two-point colour range at t with the paint alpha.
Color RangeColour(const Color& low, const Color& high, float t, float alpha) {
    Color c = Lerp(low, high, t);
    // The paint alpha multiplies the blended alpha, so a range that is half transparent by itself
    // stays so in proportion: 0.5 at a paint alpha of 0.5 gives 0.25.
    c.a *= alpha;
    return c;
}

void AddBrushOrEmpty(WindowPainter::LayeredItem& item, Brush* brush, const Rectangle& area, const Color& colour) {
    // A missing brush still takes up its entry. Returning without one would move the entries that
    // follow to an earlier position.
    if (brush == nullptr) {
        item.AddEmptyLayer();
        return;
    }
    item.AddBrush(WindowPainter::BrushInfo(brush, area, colour, kBrushStateNormal));
}

// GetBrush is called through a non-const reference, so the const of the definition is cast away
// here. The definitions must not be objects declared const themselves, since a write to such an
// object would be undefined.
Brush* Resolve(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }
Entity* LocalPlayer() {
    PlayerSystem* players = Players();
    return players != nullptr ? players->GetActivePlayer() : nullptr;
}
int LocalPlayerIndex() {
    PlayerSystem* players = Players();
    // Without a player system the index is -1, the same value that stands for no owner. Code that
    // compares an owner with it has to rule out -1 first where that difference matters.
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

bool IsVisibleToLocalPlayer(const Entity* entity) {
    const Galaxy* galaxy = entity->GetGalaxy();
    // An entity outside a galaxy counts as not visible. The entity itself is dereferenced without
    // a test, so callers must pass one that is not null.
    return galaxy != nullptr && galaxy->m_SensorSystem.IsVisibleToLocalPlayer(entity);
}

bool IsEverythingVisible(const Entity* entity) {
    const Galaxy* galaxy = entity->GetGalaxy();
    return galaxy != nullptr && galaxy->m_SensorSystem.IsEverythingVisible();
}

// The null test matters because a null entity would otherwise equal a null sub-selection and be
// drawn as sub-selected.
bool IsSubSelected(const Entity* entity) { return entity != nullptr && g_Selection.GetSubSelectedEntity() == entity; }
bool IsSelected(const Entity* entity) {
    const IUserInterface* part = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return part != nullptr && part->m_IsSelected;
}

// Picks the frame brush of a frame definition for the icon kind.
Brush* FrameBrush(const HUDIconDef::FrameDef& frame, const Entity* entity, bool isHUDIcon) {
    // A HUD icon uses one frame shape for whatever entity it shows. Main view icons differ by
    // kind, with stars tested before star bases and the rest sharing one brush.
    if (isHUDIcon) return Resolve(frame.hudIconUnderlay);
    if (entity->GetIStarPtr() != nullptr) return Resolve(frame.mainViewIconUnderlayStar);
    if (entity->GetIStarBasePtr() != nullptr) return Resolve(frame.mainViewIconUnderlayStarBase);
    return Resolve(frame.mainViewIconUnderlayOther);
}

Brush* FillBrushOf(const HUDIconDef::FillDef& fill, const Entity* entity, bool isHUDIcon) {
    if (isHUDIcon) {
        // On a HUD icon the fill follows the bars above it: a star takes the variant without bars,
        // other entities the one with or without room for antimatter.
        if (entity->GetIStarPtr() != nullptr) return Resolve(fill.hudIconUnderlayNoBars);
        const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
        const IPlayerResearchLookup* players = entity->GetPlayers();
        // The maximum is found as for the antimatter bar: with the owner's research when a player
        // lookup exists, else the base value, and 0 without a pool.
        const float maximum =
            pool == nullptr ? 0.0f : (players != nullptr ? pool->GetMaxAntiMatter(players) : pool->GetBaseMaxAntiMatter());
        if (maximum > 0.0f) {
            return Resolve(fill.hudIconUnderlayWithAntiMatter);
        }
        return Resolve(fill.hudIconUnderlayWithoutAntiMatter);
    }
    if (entity->GetIStarPtr() != nullptr) return Resolve(fill.mainViewIconUnderlayStar);
    if (entity->GetIStarBasePtr() != nullptr) return Resolve(fill.mainViewIconUnderlayStarBase);
    return Resolve(fill.mainViewIconUnderlayOther);
}

// The queued progress of a stage track: 0 without a queued stage or a time span.
float QueuedProgress(int queued, float prevPerc, float nextPerc, float prevTime, float nextTime) {
    // The span is tested before the division, so equal or reversed times give 0 rather than a
    // division by zero.
    if (queued < 1 || nextTime - prevTime <= 0.0f) return 0.0f;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    // Moves in a straight line between two known points and stops at the second. From 0.2 at
    // second 10 to 0.6 at second 20, second 15 gives 0.4, and second 25 still gives 0.6.
    return prevPerc + (nextPerc - prevPerc) * std::min(1.0f, (now - prevTime) / (nextTime - prevTime));
}

void PaintConstructionBar(WindowPainter::LayeredItem& item, float t, const Point& bottomCentre, int width, float alpha) {
    HUDBar::List bars;
    HUDBar::Segment segment;
    segment.fraction = t;
    if (g_HUDColor != nullptr) segment.colour = RangeColour(g_HUDColor->minConstruction, g_HUDColor->maxConstruction, t, alpha);
    // The bar is added even at t = 0, where its rectangle has no width. PaintOptionalBar instead
    // leaves the list empty when there is nothing to show.
    HUDBar::AddSingleBar(bars, segment);
    HUDBar::PaintBars(item, bars, bottomCentre, width);
}

// A bar list of one bar when shown, else the empty list, painted either way.
void PaintOptionalBar(WindowPainter::LayeredItem& item, bool shown, float t, const Color& colour,
                      const Point& bottomCentre, int width) {
    HUDBar::List bars;
    if (shown) {
        HUDBar::Segment segment;
        segment.fraction = t;
        segment.colour = colour;
        HUDBar::AddSingleBar(bars, segment);
    }
    HUDBar::PaintBars(item, bars, bottomCentre, width);
}

Color ConstructionColour(float t, float alpha) {
    return g_HUDColor != nullptr ? RangeColour(g_HUDColor->minConstruction, g_HUDColor->maxConstruction, t, alpha)
                                 : Color{};
}

Color NormalColour(float alpha) {
    if (g_HUDColor == nullptr) return Color{};
    Color c = g_HUDColor->normal;
    c.a *= alpha;
    return c;
}

bool IsOfDefinition(const Entity* entity, const EntityDefName& name) {
    // Entities are matched by the name of their definition; a null entity or one without a
    // definition matches nothing.
    return entity != nullptr && entity->GetDef() != nullptr && entity->GetDef()->name == name;
}

const IShipBuilder* ShipBuilderOf(const Entity* builder) {
    return builder != nullptr ? builder->GetIShipBuilderPtr() : nullptr;
}

// A ship build bar: the kind's request count in both views and the first request's progress.
void PaintShipBuildBar(WindowPainter::LayeredItem& item, const Entity* builder, int kind, const EntityDefName& type,
                       const Point& bottomCentre, int width, float alpha) {
    const IShipBuilder* ships = ShipBuilderOf(builder);
    const int local = LocalPlayerIndex();
    const auto count = [&](UISimulationContext::Enum context) {
        // Without a ship builder the count is 0. That also keeps the bar hidden, which is what
        // makes the later use of ships without a null test valid.
        if (ships == nullptr) return 0;
        switch (kind) {
            case 0: return ships->GetNumTitanRequests(type, local, context);
            case 1: return ships->GetNumCapitalShipRequests(type, local, context);
            default: return ships->GetNumFrigateRequests(type, local, context);
        }
    };
    // The simulation and the UI must both count a request. If the UI counts 0 while the simulation
    // still holds 1, there is no bar, and the same goes for the reverse.
    const bool shown = count(UISimulationContext::Simulation) >= 1 && count(UISimulationContext::UI) >= 1;
    float t = 0.0f;
    if (shown) {
        const EntityDefName none;
        // The call takes one name per kind, so the two kinds not asked for get a default name. For
        // kind 1 the arguments are none, type, none.
        t = ships->GetRequestConstructionPercentage(kind == 0 ? type : none, kind == 1 ? type : none,
                                                    kind == 2 ? type : none, local);
    }
    PaintOptionalBar(item, shown, t, ConstructionColour(t, alpha), bottomCentre, width);
}

// The planet's upgrade path of the type; null (reported) for a type outside 0..8.
const PlanetUpgradePath* UpgradePath(const Entity* planet, int pathType) {
    if (pathType < 0 || pathType >= PlanetUpgradePathType::Count) {
        ZV_ASSERT_MSG(false, u"pathType >= 0 && pathType < PlanetUpgradePathType::Count");
        return nullptr;
    }
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // Returns a borrowed pointer into the planet's upgrade data. A planet without that data gives
    // null without a report, and callers then show 0 or empty layers.
    return part != nullptr && part->planetUpgrade != nullptr ? &part->planetUpgrade->GetPath(pathType) : nullptr;
}

bool IsRalliedTo(const Entity* entity) {
    const IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    if (icon == nullptr || g_TimeSystem == nullptr) return false;
    // The rally mark is timed in game seconds, unlike the ping in BusyPair, which uses real
    // seconds. The two time values must not be mixed.
    return g_TimeSystem->GetGameSeconds() - icon->ralliedToTime < HUDIcon::kRalliedToSeconds;
}

bool HasEnemyFleetWarning(const Entity* entity, const Entity* localPlayer) {
    if (localPlayer == nullptr || entity->GetIPlanetPtr() == nullptr) return false;
    // The warning is limited to the local player's own planets. It relies on what that player last
    // detected there, and a fleet with a total damage rate of 0 raises none.
    if (GetPlayerOwnerIndex(entity) != GetPlayerIndex(localPlayer)) return false;
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* info = body != nullptr ? body->GetPlayerOrbitBodyInfo(localPlayer) : nullptr;
    return info != nullptr && info->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() > 0.0f;
}

// The busy pair of the entity, or -1 for none.
const IHoveredGameEventEntity* g_HoveredGameEventSource = nullptr;

bool IsPlanetBeingLostToCulture(const Entity* entity) {
    const IPlanet* planet = entity->GetIPlanetPtr();
    return planet != nullptr && planet->IsBeingLostToCulture();
}

// The first match decides, so the order of the tests is the priority: ping, attack, enemy fleet,
// docking, culture, rally, hovered event. The result is the index of the low colour, and the
// caller takes the index after it as the high one.
int BusyPair(const Entity* entity) {
    const IPing* ping = entity->GetIPingPtr();
    // A ping time of 0 means none. Without that test, an entity never pinged would look pinged
    // while the clock is still below pingTime: at second 2 with a pingTime of 3, 2 - 0 is less
    // than 3.
    if (ping != nullptr && ping->lastPingTime > 0.0f && g_TimeSystem != nullptr && g_GameplayConstants != nullptr &&
        g_TimeSystem->GetRealSeconds() - ping->lastPingTime < g_GameplayConstants->pingTime) {
        return HUDColor::IsBusyType::PingMin;
    }
    const int owner = GetPlayerOwnerIndex(entity);
    if (owner != -1) {
        const Entity* local = LocalPlayer();
        // Attack, warning, docking and culture are shown for the local player's entities alone. A
        // rally mark appears on those and on unowned ones; another player's entity goes straight
        // on to the hovered event test.
        if (owner == LocalPlayerIndex()) {
            if (HUDIcon::IsUnderAttack(entity)) return HUDColor::IsBusyType::AttackingMin;
            if (HasEnemyFleetWarning(entity, local)) return HUDColor::IsBusyType::WarningMin;
            const int order = GetCurrentOrderTypeOfEntity(entity);
            if (order == kOrderDock || order == kOrderAutoDock) return HUDColor::IsBusyType::DockingMin;
            if (IsPlanetBeingLostToCulture(entity)) return HUDColor::IsBusyType::PlanetCultureTakeOverWarningMin;
            if (IsRalliedTo(entity)) return HUDColor::IsBusyType::RalliedToMin;
        }
    } else if (IsRalliedTo(entity)) {
        return HUDColor::IsBusyType::RalliedToMin;
    }
    // Whoever owns it: the focus of the game-event button under the pointer.
    if (g_HoveredGameEventSource != nullptr && g_HoveredGameEventSource->GetHoveredGameEventEntity() == entity) {
        return HUDColor::IsBusyType::CursorOverGameEventMin;
    }
    return -1;
}

bool HasUnspentPoints(const Entity* entity) {
    const ICapitalShip* capital = entity->GetICapitalShipPtr();
    // Points are counted in the UI's view. For a titan, that means its stored points combined with
    // the changes still queued.
    if (capital != nullptr && capital->GetUnspentAbilityPoints(UISimulationContext::UI) > 0) return true;
    const ITitan* titan = entity->GetITitanPtr();
    return titan != nullptr &&
           GetValueWithQueuedInts(titan->queuedPointChanges, titan->m_UnspentUpgradePoints, UISimulationContext::UI) > 0;
}

bool HasRoomForSquads(const Entity* entity) {
    const ISquadOwner* owner = entity->GetISquadOwnerPtr();
    return owner != nullptr && owner->CanHaveSquads() &&
           owner->GetTotalNumRequested(UISimulationContext::UI) < owner->GetMaxNumSquads();
}

// Rule 1 of the overlays: unspent points and room for squads of the local player's ship.
Brush* OwnStatusBrush(const Entity* entity, const HUDIconOverlayDef& overlay) {
    const bool p = HasUnspentPoints(entity);
    const bool q = HasRoomForSquads(entity);
    if (!p && !q) return nullptr;
    // The hints are for the owner to act on, so they need the local player's index and an entity
    // that is in a galaxy. An icon dummy outside one gets none.
    if (GetPlayerOwnerIndex(entity) != LocalPlayerIndex() || entity->GetGalaxy() == nullptr) return nullptr;
    if (p && q) return Resolve(overlay.unspentAbilityPointsAndUnassignedSquads);
    return p ? Resolve(overlay.unspentAbilityPoints) : Resolve(overlay.unassignedSquads);
}

Brush* FleetOrStackBrush(const Entity* entity, int stackLevel, const HUDIconOverlayDef& overlay) {
    // A level of 1 to 3 settles the choice, even if its brush resolves to null. Other levels fall
    // through to the fleet leader test.
    switch (stackLevel) {
        case 3:
            return Resolve(overlay.fullyStacked);
        case 2:
            return Resolve(overlay.almostFullyStacked);
        case 1:
            return Resolve(overlay.partiallyStacked);
        default:
            break;
    }
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    if (member == nullptr || !member->IsFleetLeader()) return nullptr;
    const PlayerSystem* players = Players();
    const Entity* owner = players != nullptr ? players->GetPlayer(GetPlayerOwnerIndex(entity)) : nullptr;
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    // The leader mark is drawn just for a leader whose owner is the active player.
    return player != nullptr && player->IsActivePlayer() ? Resolve(overlay.fleetLeader) : nullptr;
}

}  // namespace

bool GetEntityShowsOwnerName(const Entity* entity) {
    // Research subjects, abilities and entities outside a galaxy show no owner. Other entities
    // that are not planets show one without a further test; planets go on to the check of what is
    // known.
    if (entity == nullptr || entity->GetIResearchSubjectPtr() != nullptr || entity->GetIAbilityPtr() != nullptr ||
        entity->GetGalaxy() == nullptr) {
        return false;
    }
    if (entity->GetIPlanetPtr() == nullptr) return true;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    if (owned == nullptr) return false;
    // While not everything is visible, a planet counts as owned by whom the local player knows to
    // own it, not by its true owner. This keeps an unseen change of owner from showing. With
    // everything visible the true owner index decides.
    if (!IsEverythingVisible(entity)) {
        const int local = LocalPlayerIndex();
        ZV_ASSERT_MSG(local != -1, u"localPlayerIndex != -1");
        return local != -1 && owned->GetPlayerOwnerIndexKnownTo(local) != -1;
    }
    return owned->playerOwnerIndex != -1;
}

namespace HUDIcon {

Brush* GetFillBrush(const HUDIconDef::FillDef& fill, const Entity* entity, bool isHUDIcon) {
    return entity != nullptr ? FillBrushOf(fill, entity, isHUDIcon) : nullptr;
}

Color GetIsBusyColor(int minType, int maxType, float alpha) {
    // One static value serves all busy icons, so they share a single pulse instead of each keeping
    // a phase of its own. It keeps its state between calls and is updated at each of them.
    static FadeValue pulse;
    pulse.Update(2.0f, true);
    const float f = pulse.value;
    Color low{0.0f, 0.0f, 0.0f, 0.0f};
    Color high{0.0f, 0.0f, 0.0f, 0.0f};
    // Both indices must be valid before either colour is read. If one is out of range, both ends
    // stay transparent, so the pulse never runs between a real colour and nothing.
    if (g_HUDColor != nullptr && minType >= 0 && minType < HUDColor::kNumIsBusyTypes && maxType >= 0 &&
        maxType < HUDColor::kNumIsBusyTypes) {
        low = g_HUDColor->isBusyEntityUnderlayColors[minType];
        high = g_HUDColor->isBusyEntityUnderlayColors[maxType];
    }
    return RangeColour(low, high, f, alpha);
}

bool IsUnderAttack(const Entity* entity) {
    if (entity == nullptr) return false;
    const IDamage* damage = entity->GetIDamagePtr();
    if (damage != nullptr && damage->WasRecentlyDamaged()) return true;
    const IPlanet* planet = entity->GetIPlanetPtr();
    // Bombardment counts for a limited time after the last hit. hasBeenBombed is tested first, so
    // the timer of a planet never bombed is not read.
    if (planet != nullptr && planet->hasBeenBombed && g_GameplayConstants != nullptr &&
        planet->hasBeenBombedTimer.GetElapsedTime() <
            g_GameplayConstants->planetData.considerBeingBombedTimeForHealthRegen) {
        return true;
    }
    const IBuffContainer* buffs = entity->GetIBuffContainerPtr();
    // The buff modifier by itself is not enough: the entity must also be travelling through
    // hyperspace at that moment.
    return buffs != nullptr &&
           buffs->GetBoolModifier(BuffEntityBoolModifierType::ForceIsDamagedOverlayInHyperspace) &&
           IHyperspace::GetState(entity) == kHyperspaceTravelling;
}

Brush* GetIsBusyUnderlay(Color& outColour, const Entity* entity, bool isHUDIcon, bool usePlanetShape, float alpha) {
    outColour = Color(NamedColor::White);
    const HUDIconDef* def = Def();
    if (entity == nullptr) return nullptr;
    const int pair = BusyPair(entity);
    if (pair < 0) return nullptr;
    // The colour is set before the brush is known, so it can hold a busy colour although the
    // function returns null. Callers have to go by the brush and not by the colour.
    outColour = GetIsBusyColor(pair, pair + 1, alpha);
    if (def == nullptr) return nullptr;
    const HUDIconDef::IsBusyDef& busy = def->isBusyDef;
    if (isHUDIcon) return Resolve(busy.hudIconUnderlay);
    // The planet shape needs both an orbit body and the caller's wish for it. Otherwise the choice
    // goes on to star base or the common shape.
    if (entity->GetIOrbitBodyPtr() != nullptr && usePlanetShape) return Resolve(busy.mainViewIconUnderlayPlanet);
    if (entity->GetIStarBasePtr() != nullptr) return Resolve(busy.mainViewIconUnderlayStarBase);
    return Resolve(busy.mainViewIconUnderlayOther);
}

void RenderUnderlays(WindowPainter::LayeredItem& item, Entity* entity, const Rectangle& area, bool isHUDIcon,
                     bool usePlanetShape, float alpha) {
    const HUDIconDef* def = Def();
    Entity* shown = entity;
    if (entity != nullptr) {
        // A fleet is shown through its leader, so selection and busy state are those of the
        // leader. A fleet without a leader leaves shown null, which the fill step handles.
        if (const IFleet* fleet = entity->GetIFleetPtr()) shown = fleet->GetLeader();
    }

    // Frame: the cursor test on the entity, the selection tests on its stand-in.
    Brush* frame = nullptr;
    // Pip clouds get no frame, though their fill below is worked out as usual.
    if (def != nullptr && entity != nullptr && entity->GetIPipCloudPtr() == nullptr) {
        const UserInterface* ui = GetUserInterface();
        const IUserInterface* part = entity->GetIUserInterfacePtr();
        const bool underCursor =
            (ui != nullptr && ui->GetEntityUnderCursor() == entity) || (part != nullptr && part->m_IsBandBoxed);
        // One frame is picked, with the cursor or a band box first, then the sub-selection, then
        // the selection. An entity that is selected and under the cursor thus shows the cursor
        // frame.
        if (underCursor) {
            frame = FrameBrush(def->frameDefUnderCursor, entity, isHUDIcon);
        } else if (IsSubSelected(shown)) {
            frame = FrameBrush(def->frameDefSubSelected, entity, isHUDIcon);
        } else if (IsSelected(shown)) {
            frame = FrameBrush(def->frameDefSelected, entity, isHUDIcon);
        }
    }
    AddBrushOrEmpty(item, frame, area, White(alpha));

    // Fill: busy first, then the selection.
    if (shown == nullptr) {
        // The frame entry has been added by now, so this one empty layer completes the pair.
        item.AddEmptyLayer();
        return;
    }
    Color busyColour;
    // A busy state hides the selection fill, but the frame still tells that the entity is
    // selected. If the busy brush is null, the selection fill gets its turn.
    if (Brush* busy = GetIsBusyUnderlay(busyColour, shown, isHUDIcon, usePlanetShape, alpha)) {
        item.AddBrush(WindowPainter::BrushInfo(busy, area, busyColour, kBrushStateNormal));
        return;
    }
    Brush* fill = nullptr;
    if (def != nullptr) {
        if (IsSubSelected(shown)) {
            fill = GetFillBrush(def->fillDefSubSelected, shown, isHUDIcon);
        } else if (IsSelected(shown)) {
            fill = GetFillBrush(def->fillDefSelected, shown, isHUDIcon);
        }
    }
    AddBrushOrEmpty(item, fill, area, White(alpha));
}

void RenderBars(WindowPainter::LayeredItem& item, const Entity* entity, const Point& bottomCentre, int width,
                float alpha) {
    HUDBar::List bars;
    const HUDColor* colours = g_HUDColor;
    // Bars stack in the order of these calls, the first one lowest. The list is captured by
    // reference, so the scuttle helper below adds to the same one.
    auto single = [&bars](float fraction, const Color& colour) {
        HUDBar::Segment segment;
        segment.fraction = fraction;
        segment.colour = colour;
        HUDBar::AddSingleBar(bars, segment);
    };
    auto deconstruction = [&](float t) {
        return colours != nullptr ? RangeColour(colours->minDeconstruction, colours->maxDeconstruction, t, alpha)
                                  : Color{};
    };
    // Returns whether a bar was added. The branch for structures uses this to choose between
    // scuttle and construction progress.
    auto scuttle = [&](const Entity* e) {
        const IScuttle* part = e->GetIScuttlePtr();
        if (part == nullptr || !part->IsScuttled()) return false;
        const float s = part->GetScuttleProgress();
        single(s, deconstruction(s));
        return true;
    };
    if (entity == nullptr) {
        // nothing to show
    } else if (entity->GetICapitalShipPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
               entity->GetITitanPtr() != nullptr) {
        HUDBar::AddHullAndShieldBar(bars, entity, alpha);
        HUDBar::AddAntiMatterBar(bars, entity, alpha);
        // Hull, antimatter and scuttle are the most a ship can add, which is just what the list
        // holds. A further bar here would be dropped when all three are present.
        scuttle(entity);
    } else if (entity->GetIStarPtr() != nullptr) {
        // A star has nothing to measure, so its one bar has a fraction of 0 and therefore no
        // width.
        single(0.0f, Color(NamedColor::Black, 1.0f));
    } else if (const IPlanet* planet = entity->GetIPlanetPtr()) {
        // Health needs sight of the planet, while allegiance below needs ownership. With ownership
        // but no sight, the allegiance bar moves down to the lowest slot.
        if (IsVisibleToLocalPlayer(entity)) {
            const float maximum = planet->GetMaxHealth();
            const float fraction = maximum > 0.0f ? planet->health / maximum : 0.0f;
            single(fraction, colours != nullptr ? colours->GetHullColor(fraction, alpha) : Color{});
        }
        // An unowned planet and a missing local player both give -1, so the first test keeps the
        // two from matching each other.
        if (GetPlayerOwnerIndex(entity) != -1 && GetPlayerOwnerIndex(entity) == LocalPlayerIndex()) {
            const float a = planet->allegiance;
            single(a, colours != nullptr ? RangeColour(colours->minAntiMatter, colours->maxAntiMatter, a, alpha)
                                         : Color{});
        }
    } else if (const IBuildOverTime* build = entity->GetIBuildOverTimePtr()) {
        HUDBar::AddHullAndShieldBar(bars, entity, alpha);
        HUDBar::AddAntiMatterBar(bars, entity, alpha);
        // Scuttle progress takes the place of construction progress. Together with hull and
        // antimatter this keeps a structure at three bars, even when it is scuttled before it is
        // finished.
        if (!scuttle(entity) && !build->IsConstructionFinished()) {
            const float c = build->GetConstructionPerc();
            single(c, colours != nullptr ? RangeColour(colours->minConstruction, colours->maxConstruction, c, alpha)
                                         : Color{});
        }
    } else if (entity->GetIFighterPtr() != nullptr) {
        HUDBar::AddHullAndShieldBar(bars, entity, alpha);
    } else if (const IResearchSubject* subject = entity->GetIResearchSubjectPtr()) {
        // Progress is shown just while the UI counts a queued level, so a subject that is not
        // being researched has an empty list.
        if (subject->GetQueuedLevels(UISimulationContext::UI) >= 1) {
            Color c = colours != nullptr ? colours->researchUpgradePercentage : Color{};
            c.a *= alpha;
            single(subject->GetUpgradePerc(), c);
        }
    } else if (const ISquad* squad = entity->GetISquadPtr()) {
        // A squad that a card shows before it is built (the registry's dummy) is in no galaxy:
        // its owner's research is read from the running game's.
        const Galaxy* galaxy = entity->GetGalaxy();
        if (galaxy == nullptr && g_Game != nullptr) galaxy = &g_Game->GetGalaxy();
        const float fraction = squad->GetHullPointsFraction(galaxy);
        single(fraction, colours != nullptr ? colours->GetHullColor(fraction, alpha) : Color{});
    }
    // Painted on every path, also with an empty list or a null entity, so that the six entries are
    // there.
    HUDBar::PaintBars(item, bars, bottomCentre, width);
}

bool ShouldShowOwnerBadge(const Entity* entity) { return GetEntityShowsOwnerName(entity); }

void RenderBarsAndOwnerBadge(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity,
                             bool showOwnerBadge, float alpha) {
    const HUDIconDef* def = Def();
    const int cx = area.left + (area.right - area.left) / 2;
    const int cy = area.top + (area.bottom - area.top) / 2;
    const int fromBottom = def != nullptr ? def->barsOffsetFromIconBottom : 0;
    const int fromEdge = def != nullptr ? def->barsOffsetFromIconEdge : 0;
    // fromEdge is taken off the width once, not once per side. An icon 64 wide with an offset of 8
    // gets bars 56 wide, and as they are centred, 4 stay free at either end.
    RenderBars(item, entity, Point{cx, area.bottom - fromBottom}, (area.right - area.left) - fromEdge, alpha);
    if (!showOwnerBadge || def == nullptr || !ShouldShowOwnerBadge(entity)) {
        item.AddEmptyLayer();
        return;
    }
    // The offset leads from the icon's centre to the badge's top left corner, not to its middle.
    // With the centre at 32 and an offset of 10, the badge starts at 42.
    const Point corner{cx + def->playerThemeIconOffsetFromIconCenter.x, cy + def->playerThemeIconOffsetFromIconCenter.y};
    const Rectangle badge{corner.x, corner.y, corner.x + def->playerThemeIconSize.width,
                          corner.y + def->playerThemeIconSize.height};
    Brush* brush = nullptr;
    Color colour;
    GetEntityOwnerIcon(brush, colour, entity, OwnerIconType::IconOverlay, alpha);
    // The owner lookup may leave the brush null; the badge then becomes an empty layer and the
    // total stays at seven entries.
    AddBrushOrEmpty(item, brush, badge, colour);
}

bool HasKnownArtifact(const Entity* entity) {
    if (entity == nullptr || LocalPlayer() == nullptr) return false;
    const IPlanet* planet = entity->GetIPlanetPtr();
    if (planet == nullptr || planet->artifacts == nullptr) return false;
    const bool hasArtifact = planet->artifacts->artifactDefName.IsValid();
    // With everything visible the artifact is known at once. Otherwise the local player must have
    // explored the planet, so an artifact is not given away before that.
    if (IsEverythingVisible(entity)) return hasArtifact;
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* info = body != nullptr ? body->GetPlayerOrbitBodyInfo(LocalPlayer()) : nullptr;
    return hasArtifact && info != nullptr && info->isExplored;
}

void RenderOverlay(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity, bool showOwnStatus,
                   int stackLevel, const HUDIconOverlayDef& overlay, float alpha) {
    if (entity == nullptr) {
        item.AddEmptyLayer();
        item.AddEmptyLayer();
        return;
    }
    Brush* first = nullptr;
    Brush* second = nullptr;
    const IPlanet* planet = entity->GetIPlanetPtr();
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    // The kinds are tried in this order and one branch runs. With showOwnStatus off, ships and
    // planets skip their own marks but can still get a stack or fleet mark further down.
    if ((entity->GetICapitalShipPtr() != nullptr || entity->GetISquadOwnerPtr() != nullptr) && showOwnStatus) {
        first = OwnStatusBrush(entity, overlay);
    } else if (planet != nullptr && showOwnStatus) {
        const bool isHome = planet->planetUpgrade != nullptr && planet->planetUpgrade->IsHomePlanet() &&
                            IsVisibleToLocalPlayer(entity);
        // The home mark takes the first layer, so a known artifact moves to the second and both
        // show. On other planets the artifact uses the first layer.
        if (isHome) {
            first = Resolve(overlay.homePlanet);
            if (HasKnownArtifact(entity)) second = Resolve(overlay.artifactPlanet);
        } else if (HasKnownArtifact(entity)) {
            first = Resolve(overlay.artifactPlanet);
        }
    } else if (module != nullptr && module->GetDefinition() != nullptr) {
        const int kind = module->GetDefinition()->resourceExtractionType;
        if (kind == Resource::Metal) first = Resolve(overlay.resourceAsteroidMetal);
        if (kind == Resource::Crystal) first = Resolve(overlay.resourceAsteroidCrystal);
    }
    // Stack and fleet marks are a fallback: a ship with unspent points shows those instead of its
    // leader mark. The second layer is not affected.
    if (first == nullptr) first = FleetOrStackBrush(entity, stackLevel, overlay);
    AddBrushOrEmpty(item, first, area, White(alpha));
    AddBrushOrEmpty(item, second, area, White(alpha));
}

void RenderCanRequestShipStatusOverlay(WindowPainter::LayeredItem& item, const Rectangle& area, int status,
                                       float alpha) {
    // Starts as Invalid so that a status without a picture ends as an empty layer. A new status
    // needs a case below to become visible.
    int skin = HUDSkinBrush::Invalid;
    switch (status) {
        case CanRequestShipStatus::NoFrigateFactories:
            skin = HUDSkinBrush::HUDIconOverlayPlanetBuildShipNoFrigateFactories;
            break;
        case CanRequestShipStatus::NoCapitalShipFactories:
        // Titans share the pictures of capital ships, here for missing factories and further down
        // for missing slots.
        case CanRequestShipStatus::NoTitanFactories:
            skin = HUDSkinBrush::HUDIconOverlayPlanetBuildShipNoCapitalShipFactories;
            break;
        case CanRequestShipStatus::ResearchNeeded:
            skin = HUDSkinBrush::HUDIconOverlayNotResearched;
            break;
        case CanRequestShipStatus::NotEnoughCredits:
            skin = HUDSkinBrush::HUDIconOverlayNotEnoughCredits;
            break;
        case CanRequestShipStatus::NotEnoughMetal:
            skin = HUDSkinBrush::HUDIconOverlayNotEnoughMetal;
            break;
        case CanRequestShipStatus::NotEnoughCrystal:
            skin = HUDSkinBrush::HUDIconOverlayNotEnoughCrystal;
            break;
        case CanRequestShipStatus::NotEnoughShipSlots:
            skin = HUDSkinBrush::HUDIconOverlayPlanetBuildShipNotEnoughShipSlots;
            break;
        case CanRequestShipStatus::NotEnoughCapitalShipSlots:
        case CanRequestShipStatus::CanOnlyQueueOneTitan:
            skin = HUDSkinBrush::HUDIconOverlayPlanetBuildShipNotEnoughCapitalShipSlots;
            break;
        case CanRequestShipStatus::AlreadyHasTitan:
            skin = HUDSkinBrush::HUDIconOverlayPlanetUpgradePathLastStageUpgraded;
            break;
        default:
            break;
    }
    AddBrushOrEmpty(item, skin != HUDSkinBrush::Invalid ? GetHUDSkinBrush(skin) : nullptr, area, White(alpha));
}

void RenderNumber(WindowPainter::LayeredItem& item, const Char* text, const Rectangle& area, const Color& colour,
                  int placement) {
    const HUDIconDef* def = Def();
    const Char* shown = text != nullptr ? text : u"";
    const int font = FontID::HudIconNumberOverlay;
    const int w = GetDrawTarget().GetTextWidth(font, shown);
    const int h = GetDrawTarget().GetLineHeight(font) + 1;
    const int L = area.left, T = area.top, R = area.right, B = area.bottom;
    Point inset{0, 0};
    // The icon's width picks the inset: at or below smallIconWidth the smaller icon's offset
    // applies. Without a definition the text sits right in the corner.
    if (def != nullptr) inset = R - L <= def->smallIconWidth ? def->numberOffsetFromSmallIconCorner : def->numberOffsetFromIconCorner;
    // Horizontal: 0 left, 1 right, 2 centre; vertical: 0 top, 1 bottom, 2 centre.
    int left = 0, top = 0, horizontal = 0, vertical = 0;
    bool placed = true;
    switch (placement) {
        case HUDIconNumberPlacement::BottomRight:
            // The inset moves the text inwards from its corner, so it is subtracted at the right
            // and bottom and added at the left and top. With R = 100, a text 12 wide and an inset
            // of 3, the box runs from 85 to 97.
            left = R - w - inset.x, top = B - h - inset.y, horizontal = 1, vertical = 1;
            break;
        case HUDIconNumberPlacement::BottomLeft:
            left = L + inset.x, top = B - h - inset.y, horizontal = 0, vertical = 1;
            break;
        case HUDIconNumberPlacement::TopLeft:
            left = L + inset.x, top = T + inset.y, horizontal = 0, vertical = 0;
            break;
        case HUDIconNumberPlacement::TopRight:
            left = R - w - inset.x, top = T + inset.y, horizontal = 1, vertical = 0;
            break;
        case HUDIconNumberPlacement::Center:
            // Centred text ignores the inset. Both halves are whole numbers: for an area from 0 to
            // 64 and a text 13 wide, the left edge is 32 - 6 = 26.
            left = (L + (R - L) / 2) - w / 2, top = (T + (B - T) / 2) - h / 2, horizontal = 2, vertical = 2;
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            placed = false;
            break;
    }
    WindowPainter::FontTextInfo info;
    info.SetText(shown);
    // An unknown placement gets an empty area, but its text entry is still added, so the number of
    // entries does not depend on the placement.
    info.area = placed ? Rectangle{left, top, left + w, top + h} : Rectangle{};
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = horizontal;
    info.format.alignment[1] = vertical;
    info.format.alignment[2] = 1;
    item.AddFontText(info);
    // The border is painted at once through the global painter and not added to the item, so it
    // does not change the item's entries.
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(info.area, Color(kRed, 1.0f), 1);
    }
}

FixedString<kCountSize> FormatCount(int count) {
    FixedString<kCountSize> text;
    // Zero becomes an empty text, so callers can pass a count straight on and have nothing drawn
    // for it.
    if (count == 0) return text;
    const FixedString<32> number(IntToString(count));
    // The number is inserted as text, so a format in the string table needs a text placeholder
    // like the one in the fallback.
    const Char* format = g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDS_HUDICON_NUMENTITIES_FORMAT") : u"%s";
    FormatTextSafely(text, format, {number.CStr()});
    return text;
}

void RenderPlanetUpgradePathBar(WindowPainter::LayeredItem& item, const Entity* planet, int pathType,
                                const Point& bottomCentre, int width, float alpha) {
    const PlanetUpgradePath* path = UpgradePath(planet, pathType);
    const float t = path != nullptr ? QueuedProgress(path->GetQueuedStageCount(UISimulationContext::UI),
                                                     path->prevQueuedPerc, path->nextQueuedPerc,
                                                     path->prevQueuedTime, path->nextQueuedTime)
                                    : 0.0f;
    // A missing path gives 0, and the bar is still painted with no width. The caller gets the same
    // six entries either way.
    PaintConstructionBar(item, t, bottomCentre, width, alpha);
}

void RenderStarBaseUpgradeBar(WindowPainter::LayeredItem& item, const Entity* upgrade, const Point& bottomCentre,
                              int width, float alpha) {
    const IStarBaseUpgrade* part = upgrade != nullptr ? upgrade->GetIStarBaseUpgradePtr() : nullptr;
    // Star base upgrades hold the same queue values as a planet's path, so they share the
    // calculation. Without the part the progress is 0.
    const float t = part != nullptr ? QueuedProgress(part->GetQueuedStageCount(UISimulationContext::UI),
                                                     part->prevQueuedPerc, part->nextQueuedPerc,
                                                     part->prevQueuedTime, part->nextQueuedTime)
                                    : 0.0f;
    PaintConstructionBar(item, t, bottomCentre, width, alpha);
}

void RenderPlanetUpgradePathCounts(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* planet,
                                   int pathType, float alpha) {
    // The planet is tested first, so a null planet returns quietly, without the report that a bad
    // path type would cause.
    const PlanetUpgradePath* path = planet != nullptr ? UpgradePath(planet, pathType) : nullptr;
    if (path == nullptr) {
        item.AddEmptyLayer();
        item.AddEmptyLayer();
        return;
    }
    const Color white = White(alpha);
    // The text from FormatCount is a temporary that lives until the end of this statement, so its
    // pointer is valid during the call but must not be kept for later. A count of 0 adds an entry
    // with empty text.
    RenderNumber(item, FormatCount(path->GetQueuedStageCount(UISimulationContext::UI)).CStr(), area, white,
                 HUDIconNumberPlacement::BottomRight);
    RenderNumber(item, FormatCount(path->currentStage).CStr(), area, white, HUDIconNumberPlacement::TopRight);
}

void RenderAbilityCooldownBar(WindowPainter::LayeredItem& item, const Entity* ability, const Point& bottomCentre,
                              int width, float alpha) {
    const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    const IAbilityDef* def = part != nullptr ? part->GetAbilityDef() : nullptr;
    float r = 0.0f;
    // Passive abilities have no cooldown to show, and a level below 0 is skipped too. A definition
    // that is not null implies a part that is not null, so the part needs no further test.
    if (def != nullptr && def->useCostType != UseCostType::Passive && part->GetLevel(UISimulationContext::UI) >= 0) {
        // The bar shows what is left of the cooldown and shrinks as it recovers: a recovery of
        // 0.25 gives 0.75. At full recovery the rest is 0 and the bar disappears.
        r = 1.0f - part->GetCurrentCooldownRecoveryPerc(UISimulationContext::UI);
    }
    const bool shown = r > 0.0f;
    const Color colour = shown && g_HUDColor != nullptr
                             ? RangeColour(g_HUDColor->minDeconstruction, g_HUDColor->maxDeconstruction, r, alpha)
                             : Color{};
    PaintOptionalBar(item, shown, r, colour, bottomCentre, width);
}

void RenderTitanBuildBar(WindowPainter::LayeredItem& item, const Entity* builder, const EntityDefName& shipType,
                         const Point& bottomCentre, int width, float alpha) {
    // The number picks both the request count and the name slot in PaintShipBuildBar: 0 is a
    // titan, 1 a capital ship and 2 a frigate. These three wrappers are the places that pass it.
    PaintShipBuildBar(item, builder, 0, shipType, bottomCentre, width, alpha);
}

void RenderCapitalShipBuildBar(WindowPainter::LayeredItem& item, const Entity* builder,
                               const EntityDefName& shipType, const Point& bottomCentre, int width, float alpha) {
    PaintShipBuildBar(item, builder, 1, shipType, bottomCentre, width, alpha);
}

void RenderFrigateBuildBar(WindowPainter::LayeredItem& item, const Entity* builder, const EntityDefName& shipType,
                           const Point& bottomCentre, int width, float alpha) {
    PaintShipBuildBar(item, builder, 2, shipType, bottomCentre, width, alpha);
}

void RenderPlanetModuleBuildBar(WindowPainter::LayeredItem& item, const Entity* planet,
                                const EntityDefName& moduleType, const Point& bottomCentre, int width, float alpha) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    bool shown = false;
    float t = 0.0f;
    if (part != nullptr && part->modules != nullptr) {
        for (const Entity* module : part->modules->allModules) {
            const IBuildOverTime* build = module != nullptr ? module->GetIBuildOverTimePtr() : nullptr;
            if (build == nullptr || build->IsConstructionFinished() || !IsOfDefinition(module, moduleType)) continue;
            const float c = build->GetConstructionPerc();
            // With several unfinished modules of the type, the one furthest along is shown: 0.2
            // and 0.7 give 0.7. Their order in the list does not matter.
            t = shown ? std::max(t, c) : c;
            shown = true;
        }
    }
    PaintOptionalBar(item, shown, t, ConstructionColour(t, alpha), bottomCentre, width);
}

void RenderSquadBuildBar(WindowPainter::LayeredItem& item, const List<Entity*>& squadOwners, int squadTypeIndex,
                         const Point& bottomCentre, int width, float alpha) {
    // The first squad short of fighters decides, whether or not a fighter is under way.
    const ISquad* building = nullptr;
    // A slot out of range must not reach GetSquadTypeInfo. The loop then skips the owners, and the
    // empty bar set is still painted.
    const bool validSlot = squadTypeIndex >= 0 && squadTypeIndex < ISquadOwner::kNumSquadTypes;
    for (const Entity* ownerEntity : squadOwners) {
        const ISquadOwner* owner = ownerEntity != nullptr ? ownerEntity->GetISquadOwnerPtr() : nullptr;
        if (owner == nullptr || !validSlot) continue;
        for (const Entity* squadEntity : owner->GetSquadTypeInfo(squadTypeIndex).squads) {
            const ISquad* squad = squadEntity != nullptr ? squadEntity->GetISquadPtr() : nullptr;
            if (squad != nullptr && !squad->IsFull()) {
                building = squad;
                break;
            }
        }
        // The inner break leaves just the squads of one owner. Without this second one, a later
        // owner would replace the squad already found.
        if (building != nullptr) break;
    }
    const float t = building != nullptr ? building->fighterConstructionPerc : 0.0f;
    PaintOptionalBar(item, t > 0.0f, t, ConstructionColour(t, alpha), bottomCentre, width);
}

void RenderPlanetModuleCounts(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* planet,
                              const EntityDefName& moduleType, float alpha) {
    ZV_ASSERT_MSG(moduleType.IsValid(), u"planetModuleType.IsValid()");
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    int building = 0;
    int built = 0;
    if (part != nullptr && part->modules != nullptr) {
        for (const Entity* module : part->modules->allModules) {
            // This test also rejects a null module, so the module can be dereferenced on the next
            // line.
            if (!IsOfDefinition(module, moduleType)) continue;
            const IBuildOverTime* build = module->GetIBuildOverTimePtr();
            // A module that has no construction part counts as built, the same as one whose
            // construction is finished.
            if (build != nullptr && !build->IsConstructionFinished()) {
                ++building;
            } else {
                ++built;
            }
        }
        // A module that lays mines counts the owner's mines in place of its finished ones.
        const EntitySystem* registry = GetGameEntitySystem();
        // The definition is read from the registry's dummy of the type, so it can be found even
        // when no such module stands at the planet.
        const Entity* dummy = registry != nullptr && moduleType.IsValid() ? registry->GetDummyEntity(moduleType, -1) : nullptr;
        const IPlanetModule* dummyModule = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = dummyModule != nullptr ? dummyModule->GetDefinition() : nullptr;
        const int owner = part->GetOwnerIndex();
        const IOrbitBody* body = planet->GetIOrbitBodyPtr();
        if (def != nullptr && def->swapMineType.IsValid() && owner != -1 && body != nullptr &&
            body->GetPlayerOrbitBodyInfos().IsIndexValid(owner)) {
            built += body->GetPlayerOrbitBodyInfos().Get(owner)->spaceMineCount - building;
        }
    }
    const Color white = White(alpha);
    // The two numbers are independent, and each has its own entry: unfinished ones at the bottom
    // right, built ones at the top right. With 2 and 0, the first is a text and the second an
    // empty layer.
    if (building >= 1) {
        RenderNumber(item, FormatCount(building).CStr(), area, white, HUDIconNumberPlacement::BottomRight);
    } else {
        item.AddEmptyLayer();
    }
    if (built >= 1) {
        RenderNumber(item, FormatCount(built).CStr(), area, white, HUDIconNumberPlacement::TopRight);
    } else {
        item.AddEmptyLayer();
    }
}

void RenderModuleOrbitConstructionCount(WindowPainter::LayeredItem& item, const Rectangle& area,
                                        const Entity* planet, int page, float alpha) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    int building = 0;
    // The page indexes an array of lists, so it is checked against both ends first. A page out of
    // range counts nothing and gives the empty layer.
    if (part != nullptr && part->modules != nullptr && page >= 0 && page < PlanetModules::kPageCount) {
        for (const Entity* module : part->modules->modulesOwnedByPlanetOnPage[page]) {
            const IBuildOverTime* build = module != nullptr ? module->GetIBuildOverTimePtr() : nullptr;
            if (build != nullptr && !build->IsConstructionFinished()) ++building;
        }
    }
    if (building < 1) {
        item.AddEmptyLayer();
        return;
    }
    // The plain number is shown here in the HUD's normal colour, without the count format that the
    // other counts go through.
    RenderNumber(item, IntToString(building), area, NormalColour(alpha), HUDIconNumberPlacement::BottomRight);
}

void RenderResearchSubjectLevels(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* subject,
                                 float alpha) {
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) {
        item.AddEmptyLayer();
        item.AddEmptyLayer();
        return;
    }
    using Status = IResearchSubject::UpgradeStatus;
    const int status = part->GetUpgradeStatus(false, false, UISimulationContext::UI);
    const int queued = part->GetQueuedLevels(UISimulationContext::UI);
    const int maximum = def->m_MaxNumResearchLevels;
    int held = 0;
    // Artifacts have no steps: owning at least one copy counts as the full level, owning none as
    // 0. With a maximum of 1 and two copies held, the result is still 1.
    if (def->m_ResearchField == ResearchField::Artifact) {
        held = part->artifactOwnershipCount > 0 ? maximum : 0;
    } else {
        held = part->m_CurrentLevel;
        // A level that depends on tier labs counts as 0 while that tier is not reached, although
        // m_CurrentLevel itself stays unchanged.
        if (def->onlyWorksIfTierLabsExist && held >= 1 && !part->IsTierReached(false)) held = 0;
    }
    // A queued level must be counted by both the simulation and the UI. Apart from that the status
    // decides, and a subject the player cannot afford shows its numbers just when a level is
    // already held.
    const bool shows = (part->GetQueuedLevels(UISimulationContext::Simulation) >= 1 && queued >= 1) ||
                       status == Status::CAN_BE_UPGRADED || status == Status::AtMaxLevel ||
                       status == Status::MaxLevelQueued || (status == Status::CannotAfford && held > 0);
    if (!shows) {
        item.AddEmptyLayer();
        item.AddEmptyLayer();
        return;
    }
    const Color normal = NormalColour(alpha);
    RenderNumber(item, FormatCount(queued).CStr(), area, normal, HUDIconNumberPlacement::BottomRight);
    // The held level is left out once the effective level reaches the maximum. With a maximum of
    // 3, an effective level of 2 shows the held number and 3 leaves an empty layer.
    if (held != 0 && part->GetEffectiveLevel(true) < maximum) {
        RenderNumber(item, FormatCount(held).CStr(), area, normal, HUDIconNumberPlacement::TopRight);
    } else {
        item.AddEmptyLayer();
    }
}

}  // namespace HUDIcon

// The pointer is stored and not owned. The source must outlive its use here, or null has to be set
// before it is destroyed, since BusyPair calls through the pointer while icons are drawn.
void SetHoveredGameEventEntitySource(const IHoveredGameEventEntity* source) { g_HoveredGameEventSource = source; }

const Entity* GetHoveredGameEventFocus() {
    // Reads the same source as the busy highlight, so both agree on the entity in focus. Null
    // without a source.
    return g_HoveredGameEventSource != nullptr ? g_HoveredGameEventSource->GetHoveredGameEventEntity() : nullptr;
}

}  // namespace Zorv
