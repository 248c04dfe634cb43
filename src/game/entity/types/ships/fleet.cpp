/*
 * Gives the fleet entity its behaviour: it shows one icon at its leader's place in the main view,
 * hears of a new owner, and saves and loads its record. AddIconToCamera works out the icon's area
 * and hands it to the scene together with the fleet, and PaintIcon fills a layered item with the
 * brush from GetIcon. Read and Write go through the same keys in the same order, so a change to
 * one needs its match in the other.
 */
#include "game/entity/types/ships/fleet.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/window/brush_ref.h"
#include "game/core/game_save_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/types/ships/fleet_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/hud_color.h"
#include "game/player/player_system.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/render_scene.h"

namespace Zorv {
namespace {

constexpr int kMinorFactionSaveVersion = 193;
constexpr int kFleetIconLayer = 29;
constexpr int kFleetIconDrawMode = 5;

// Whether the ship's owner is the local player; a ship of no player counts as the local
// player's when there is no local player either.
bool IsLedByActivePlayer(const Entity* ship) {
    const Galaxy* galaxy = ship->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // A missing galaxy or player system gives -1, the same index as that of a ship without an
    // owner.
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    return IPlayerOwned::GetEntityPlayerOwnerIndex(ship) == active;
}

}  // namespace

Fleet::Fleet(const FleetDef* def)
    : Entity(def), IEmpireWindow(this), IFleet(this, &def->fleet), IMinorFactionOwned(this), IPlayerOwned(this) {}

Brush* Fleet::GetIcon() const {
    const BrushRef* icon = GetFleetIcon();
    return icon != nullptr ? const_cast<BrushRef*>(icon)->GetBrush() : nullptr;
}

bool Fleet::IsIconVisible(int) {
    ZV_ASSERT_MSG(false, u"false");
    return true;
}

void Fleet::AddIconToCamera(int camera, const Point&, float value) {
    ZV_ASSERT_MSG(camera == 0, u"cameraIndex == 0");
    Entity* leaderShip = GetLeader();
    ZV_ASSERT_MSG(leaderShip != nullptr, u"leader != 0");
    if (leaderShip == nullptr) return;
    if (!GetAllEntitiesVisibleToggle().value && !IsLedByActivePlayer(leaderShip)) return;
    const IRender* render = leaderShip->GetIRenderPtr();
    if (render == nullptr) return;
    const RenderVisibility& seen = render->GetVisibility(camera);
    // A position left from an earlier frame would put the icon in the wrong place, so the leader's
    // values count only with a current stamp and valid screen data.
    if (!seen.IsCameraStampCurrent() || !seen.IsScreenSpaceInfoValid()) return;
    const Point& offset = g_MainViewOverlaySystemDef.fleetLeaderIconOffset;
    // A leader at (400, 300) with an offset of (10, -20) gives (410, 280); the position passed in
    // is not used.
    const Point at{seen.screenX + offset.x, seen.screenY + offset.y};
    // Shown as long as its leader is: a fleet icon does not fade.
    const Rectangle area = MakeCenteredIconRect(at, g_MainViewOverlaySystemDef.iconSizes.fleet);
    if (g_RenderScene != nullptr) g_RenderScene->AddMainViewIcon(camera, this, area, value, 0.0f, 1.0f, 0);
}

void Fleet::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kFleetIconLayer;
    Color colour = g_HUDColor != nullptr ? g_HUDColor->normal : Color(1.0f, 1.0f, 1.0f, 1.0f);
    // The HUD's own alpha is scaled, not replaced: 0.8 with a passed alpha of 0.5 gives 0.4. The
    // colour is a copy, so the HUD's stays unchanged.
    colour.a *= alpha;
    item.AddBrush(WindowPainter::BrushInfo(GetIcon(), area, colour, kFleetIconDrawMode));
}

void Fleet::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

void Fleet::Read(Archive& archive) {
    IEmpireWindow::ReadContents(archive);
    ReadMembers(archive);
    archive.ReadObject(u"pipCloudContainer", pipCloudContainer);
    ReadSettings(archive);
    // A save of version 192 skips the key and the member keeps the value it had before the read;
    // -1 is the current form and has it.
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
}

void Fleet::Write(Archive& archive) {
    IEmpireWindow::WriteContents(archive);
    WriteMembers(archive);
    archive.WriteObject(u"pipCloudContainer", pipCloudContainer);
    WriteSettings(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
}

}  // namespace Zorv
