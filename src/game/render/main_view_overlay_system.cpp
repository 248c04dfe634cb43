/*
 * Paints the overlays of one camera's view: owner emblems, bars and level badges over meshes, and
 * bars, badges and planet names over icons. Render goes through the visible meshes and then the
 * icons, builds one layered item for each and hands it to the window painter. The builders add
 * their parts in a fixed order and put empty layers where a part is not shown. Static tests decide
 * what is shown from the cursor, held inputs, settings and the entity's state. The frame's icons
 * must have been added first, because the icon pass relies on the records stamped then.
 */
#include "game/render/main_view_overlay_system.h"

#include "game/window/support/hud_icon.h"

#include <algorithm>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/window.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/visibility_system.h"
#include "game/userinput/user_input_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/entity_owner_icon.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud_bar.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/support/npc_icon.h"

namespace Zorv {

namespace {

// While no query is set, the HUD counts as shown.
bool (*g_HUDShownQuery)() = nullptr;

// The emblem and badge brushes are drawn in this brush state.
constexpr int kBrushState = 5;

// Before the settings exist every setting reads as off.
bool SettingOn(int index) { return g_Settings != nullptr && g_Settings->GetBool(index); }

bool IsInputDown(int input) { return g_UserInputSystem.m_UserInputs[input].GetIsDown(); }

Entity* EntityUnderCursor() {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr ? ui->GetEntityUnderCursor() : nullptr;
}

// Measured on state 0, although the emblem and badge are drawn in kBrushState. A null brush gives
// 0 x 0.
Size BrushPixelSize(const Brush* brush) {
    if (brush == nullptr) return Size{0, 0};
    const Rectangle& box = brush->states[0].pixelBox;
    return Size{box.right - box.left, box.bottom - box.top};
}

// Takes up a layer without drawing, so a part that is not shown still has its place in the item.
void AddEnd(WindowPainter::LayeredItem& item) { item.AddEmptyLayer(); }

}  // namespace

void SetHUDShownQuery(bool (*query)()) { g_HUDShownQuery = query; }
HUDShownQuery GetHUDShownQuery() { return g_HUDShownQuery; }
bool IsHUDShownForOverlays() { return g_HUDShownQuery == nullptr || g_HUDShownQuery(); }

// Without a mesh system this does nothing and remembers nothing, so it has to be called once that
// system exists.
void SetUpTrackedMeshPoints() {
    if (g_MeshSystem == nullptr) return;
    TrackedMeshPoints points;
    points.value = 100.0f;
    for (const Char* name : {u"Hangar", u"Weapon:0", u"Weapon:1", u"Weapon:2"}) points.names.Add(FixedString<256>(name));
    g_MeshSystem->SetTrackedMeshPoints(points);
}

void MainViewOverlaySystem::Render(const VisibilitySystem& visibility) {
    if (!IsHUDShownForOverlays() || g_WindowPainter == nullptr) return;
    const int c = m_CameraID;
    for (const Entity* entity : visibility.m_MeshList) {
        const IRender* render = entity->GetIRenderPtr();
        if (render == nullptr) continue;
        const RenderVisibility& record = render->GetVisibility(c);
        // A record that is not from the camera's current frame, or has no screen data, offers no
        // usable rectangle for the overlay.
        if (!record.IsCameraStampCurrent() || !record.IsScreenSpaceInfoValid()) continue;
        WindowPainter::LayeredItem item(kMeshOverlayId);
        BuildMeshOverlay(item, entity, record.screenArea);
        g_WindowPainter->PaintLayeredItem(item);
    }
    for (Entity* entity : visibility.m_IconList) {
        IMainViewIcon* icon = entity->GetIMainViewIconPtr();
        if (icon == nullptr) continue;
        const IMainViewIcon::Visibility& record = icon->GetVisibility(c);
        // Skips icons that were not added this frame, such as those off the screen, and the small
        // planet icons inside a far star's system, which get no bars or name.
        if (!record.IsCacheValid() || record.isSolarSystemIcon != 0) continue;
        WindowPainter::LayeredItem item(kIconOverlayId);
        // The overlay follows the icon's fade value; the focus dimming of GetIconAlpha is not part
        // of what is passed.
        BuildIconOverlay(item, entity, record.area, record.fade.value);
        g_WindowPainter->PaintLayeredItem(item);
    }
}

void MainViewOverlaySystem::BuildMeshOverlay(WindowPainter::LayeredItem& item, const Entity* entity,
                                             const Rectangle& screenArea) const {
    Point bars{0, 0};
    // Comes first because it also sets the bar position, which the bars and the badge below need
    // even when no emblem is drawn.
    RenderMeshOwnerIcon(item, bars, entity, screenArea);
    const int width = m_Def->ClampMeshBarsWidth(screenArea.right - screenArea.left);
    if (AreBarsShown(entity)) {
        RenderBars(item, entity, bars, width, 1.0f);
    } else {
        // Hidden bars still go through RenderBars, with a null entity and no width, instead of
        // being left out of the item.
        RenderBars(item, nullptr, Point{0, 0}, 0, 0.0f);
    }
    // The badge is anchored at the left end of the bars: with the bars centred on x = 400 and 80
    // wide, it starts from 360 before its offset.
    RenderLevelBadge(item, entity, Point{bars.x - width / 2, bars.y}, 1.0f);
}

void MainViewOverlaySystem::BuildIconOverlay(WindowPainter::LayeredItem& item, const Entity* entity,
                                             const Rectangle& iconArea, float alpha) const {
    // The bars take the icon's own width; the clamp used for meshes does not apply here.
    const int width = iconArea.right - iconArea.left;
    const Point bars{iconArea.left + width / 2, iconArea.bottom};
    if (AreBarsShown(entity)) {
        RenderBars(item, entity, bars, width, alpha);
    } else {
        RenderBars(item, nullptr, Point{0, 0}, 0, 0.0f);
    }
    RenderLevelBadge(item, entity, Point{bars.x - width / 2, bars.y}, alpha);
    // The name is the item's last layer, so an empty one takes its place when there is no name to
    // show.
    if (entity->GetIPlanetPtr() == nullptr || !IsPlanetNameShown(entity)) {
        AddEnd(item);
        return;
    }
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    // A planet the local player has not explored gets a generic name, which keeps its real one
    // hidden. An entity without an orbit body part counts as explored.
    const bool explored = body == nullptr || body->IsExploredByLocalPlayer();
    WindowPainter::FontTextInfo text;
    if (explored) {
        text.SetText(GetEntityDisplayName(entity).c_str());
    } else {
        const Char* undetected =
            g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDS_UNDETECTED_ENTITY_NAME") : nullptr;
        // With no string system, or no such string, the key itself is displayed.
        text.SetText(undetected != nullptr ? undetected : u"IDS_UNDETECTED_ENTITY_NAME");
    }
    // The text area below is a single point, and the alignment places the text around it. An icon
    // from x = 100 to 140 with its top at 50 and an offset of -12 puts the point at (120, 38).
    const Point anchor{iconArea.left + width / 2, iconArea.top + m_Def->planetNameOffsetFromTop};
    text.area = Rectangle{anchor.x, anchor.y, anchor.x, anchor.y};
    text.colour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(entity, alpha) : Color{1.0f, 1.0f, 1.0f, alpha};
    text.fontIndex = m_Def->planetNameFontId;
    text.format.alignment[0] = 2;
    text.format.alignment[1] = 2;
    text.format.alignment[2] = 1;
    text.format.isWordWrapped = 0;
    text.format.hasNoShadow = 0;
    item.AddFontText(text);
}

void MainViewOverlaySystem::RenderMeshOwnerIcon(WindowPainter::LayeredItem& item, Point& barPosition,
                                                const Entity* entity, const Rectangle& r) const {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The bars sit a quarter of the mesh's width below its middle. A rectangle from (100, 50) to
    // (300, 150) gives x = 200 and y = 50 + 50 + 50 = 150.
    barPosition = Point{r.left + width / 2, r.top + height / 2 + width / 4};
    Brush* emblem = nullptr;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    if (GetEntityOwnerIcon(emblem, colour, entity, 3, 1.0f) && emblem != nullptr) {
        const Size size = ScaleSizeByUIScale(BrushPixelSize(emblem));
        // This is the emblem's bottom edge. For the same rectangle and an emblem 40 high it is 50
        // + (50 - 10) = 90, so the emblem covers y from 50 to 90.
        const int t = r.top + (height / 2 - size.height / 4);
        // Keeps the bars from starting above the emblem's bottom edge. It is done before the test
        // for showing the emblem, so the bars do not jump when the emblem appears or goes.
        barPosition.y = std::max(barPosition.y, t);
        if (IsMeshOwnerIconShown(entity)) {
            // The selection-state highlight and marker come with the HUD's icons; their two
            // slots stay empty until then.
            AddEnd(item);
            AddEnd(item);
            item.AddBrush(WindowPainter::BrushInfo(emblem, Rectangle{r.left, t - size.height, r.right, t}, colour,
                                                   kBrushState));
            const Point centre{r.left + width / 2, r.top + height / 2};
            // The far edges are the near edges plus the full size, so odd sizes lose no pixel: a
            // width of 25 around x = 100 runs from 88 to 113, where adding half again would end at
            // 112.
            const Rectangle badge{centre.x - size.width / 2, centre.y - size.height / 2,
                                  centre.x - size.width / 2 + size.width, centre.y - size.height / 2 + size.height};
            NPCIcon::Render(item, badge, entity, 3, 0, colour.a);
            return;
        }
    }
    // Empty layers in place of the two reserved slots, the emblem and the NPC badge.
    for (int i = 0; i < 5; ++i) AddEnd(item);
}

// Adds exactly one layer on every path, the badge or an empty one. The badge follows the same rule
// as the bars, so it does not appear without them.
void MainViewOverlaySystem::RenderLevelBadge(WindowPainter::LayeredItem& item, const Entity* entity,
                                             const Point& position, float alpha) const {
    const ICapitalShip* capital = entity->GetICapitalShipPtr();
    const ITitan* titan = entity->GetITitanPtr();
    if ((capital == nullptr && titan == nullptr) || !AreBarsShown(entity)) {
        AddEnd(item);
        return;
    }
    int level = capital != nullptr ? capital->GetExperienceLevel() : 0;
    // For an entity with both parts the titan's level wins.
    if (titan != nullptr) level = titan->GetExperienceLevel();
    // The brushes are consecutive from level 0, so level 3 takes the first brush's index plus 3. A
    // level outside the range gives no brush and ends in an empty layer.
    Brush* brush = level >= 0 && level < kLevelCount ? GetHUDSkinBrush(kFirstCapitalShipLevelBrush + level) : nullptr;
    if (brush == nullptr) {
        AddEnd(item);
        return;
    }
    // The offset and the brush size are scaled by the UI scale, while the position is already in
    // screen pixels and is not.
    const Point offset{ScaleByUIScale(m_Def->capitalShipLevelOffset.x), ScaleByUIScale(m_Def->capitalShipLevelOffset.y)};
    const Size size = ScaleSizeByUIScale(BrushPixelSize(brush));
    const Point corner{position.x + offset.x, position.y + offset.y};
    Color colour = g_HUDColor != nullptr ? g_HUDColor->normal : Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Multiplies the HUD colour's own alpha, so a translucent colour stays translucent at full
    // fade.
    colour.a *= alpha;
    item.AddBrush(WindowPainter::BrushInfo(brush, Rectangle{corner.x, corner.y, corner.x + size.width, corner.y + size.height},
                                           colour, kBrushState));
}

void MainViewOverlaySystem::RenderBars(WindowPainter::LayeredItem& item, const Entity* entity, const Point& bottomCentre,
                                       int width, float alpha) {
    // The bars each kind of entity has, as its HUD icon shows them: a planet its health and
    // allegiance, a ship its hull, shields and antimatter.
    HUDIcon::RenderBars(item, entity, bottomCentre, width, alpha);
}

// The rules run from weak to strong: setting, cursor, selection or held modifier first, then the
// kind of entity, and last death, which overrides them all.
bool MainViewOverlaySystem::IsMeshOwnerIconShown(const Entity* entity) {
    if (entity == nullptr) return false;
    const IUserInterface* ui = entity->GetIUserInterfacePtr();
    const bool hot = entity == EntityUnderCursor() || (ui != nullptr && (ui->m_IsSelected || ui->m_IsBandBoxed));
    bool shown = hot;
    if (SettingOn(kShowMeshPlayerOwnerIconAlwaysSetting) || hot || WindowServices::IsModifierHeld()) {
        shown = true;
        // In this branch an entity with a mesh part also needs an actual mesh; one without that
        // part passes.
        if (const IMesh* mesh = entity->GetIMeshPtr()) shown = mesh->GetMesh() != nullptr;
    }
    bool result = shown;
    if (entity->GetIDebrisPtr() != nullptr) {
        result = false;
    } else if (entity->GetIResourceAsteroidPtr() != nullptr || entity->GetIFighterPtr() != nullptr) {
        // These kinds ignore the setting and the modifier and show the emblem just while hovered,
        // selected or band-boxed; the mesh test above does not count for them either.
        result = hot;
    } else if (const IFleetMember* member = entity->GetIFleetMemberPtr(); member != nullptr && member->IsFleetLeader()) {
        // A fleet leader owned by the active player shows no emblem, even under the cursor.
        // Leaders of other owners keep the result from above.
        const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
        const Entity* owner = owned != nullptr ? owned->GetPlayerOwner() : nullptr;
        const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
        if (player != nullptr && player->IsActivePlayer()) result = false;
    }
    const IDamage* damage = entity->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) result = false;
    return result;
}

bool MainViewOverlaySystem::AreBarsShown(const Entity* entity) {
    if (entity == nullptr) return false;
    const IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
    // An entity still under construction is a candidate without any input; others need the
    // show-all input or the cursor.
    const bool candidate = IsInputDown(UserInputID::ShowAllBars) || entity == EntityUnderCursor() ||
                           (construction != nullptr && !construction->IsConstructionFinished());
    if (!candidate) return false;
    bool shown = true;
    // An entity with a mesh part needs a mesh to render, which applies to the icon overlay as
    // well, since both builders ask this method.
    if (const IMesh* mesh = entity->GetIMeshPtr()) shown = mesh->GetMeshForRender(0) != nullptr;
    const IPlanet* planet = entity->GetIPlanetPtr();
    // A planet that cannot be colonized gets no bars, even under the cursor. One without a
    // definition is not held back here.
    if (planet != nullptr && planet->planetDefinition != nullptr && !planet->planetDefinition->isColonizable) {
        shown = false;
    }
    return shown;
}

// The entity is known to be non-null by the final comparison, so having no hovered event focus
// cannot match by accident.
bool MainViewOverlaySystem::IsPlanetNameShown(const Entity* entity) {
    if (entity == nullptr || entity->GetIPlanetPtr() == nullptr) return false;
    // Also the planet that the bottom bar's hovered game-event button focuses on.
    return IsInputDown(UserInputID::ShowAllNames) || SettingOn(kShowNamesSetting) ||
           GetHoveredGameEventFocus() == entity;
}

}  // namespace Zorv
