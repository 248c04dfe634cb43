/*
 * Builds a shell entity around its definition, saves and restores its flight, and decides what a
 * camera shows of it. The constructor takes the mesh first, because both the radius and the flair
 * setup depend on it, and the destructor takes these down in reverse. Visibility forks on whether
 * a random event holds the shell: mesh and icon then both follow detection by the local player,
 * otherwise the shared helpers decide. Read and Write list the same keys in the same order, and
 * the checksum covers the same state.
 */
#include "game/entity/types/ships/cannon_shell.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_system.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/render/main_view_overlay_def.h"
#include "engine/debug/assert.h"

namespace Zorv {
namespace {

constexpr int kMinorFactionSaveVersion = 193;

}  // namespace

CannonShell::CannonShell(const CannonShellDef* def)
    : Entity(def),
      ICannonShell(this, def),
      IChild(this),
      IEmpireWindow(this),
      IHUD(&def->hud),
      IMinorFactionOwned(this),
      IPlayerOwned(this),
      IRender(this, &def->render),
      ISpatialModification(this) {
    // An empty mesh name or an absent mesh system is accepted: the shell then keeps no mesh, its
    // radius becomes 0 and the flair is not set up.
    if (def->meshName[0] != 0 && g_MeshSystem != nullptr) {
        IMesh::SetMesh(GetEntityMesh(def->meshName.CStr(), EntityMeshKind::Ship));
    }
    // Without a mesh the shell has no size.
    ISpatial::radius = IMesh::GetMesh() != nullptr ? IMesh::GetMesh()->GetData().GetBoundingRadius() : 0.0f;
    // The flair of the mesh; the definition's flair points are searched by its first shell.
    if (IMesh::GetMesh() != nullptr) m_Flair.Setup(&def->flairEffectsDef, this);
}

CannonShell::~CannonShell() {
    // The flair goes, and gives the definition's flair points up, before the mesh does.
    m_Flair.Release();
    // The mesh can only be handed back while the mesh system exists; the pointer is cleared in
    // either case, so the mesh part keeps nothing stale.
    if (IMesh::GetMesh() != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(IMesh::GetMesh());
    IMesh::SetMesh(nullptr);
}

// Only the reason reaches the minor-faction part; the previous owner's index is not used.
void CannonShell::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

void CannonShell::Read(Archive& archive) {
    archive.ReadObject(u"basis", ISpatial::basis);
    archive.ReadFloat(u"speed", speed);
    ArchivableEntityPtr targetRef(u"targetPlanet", &target);
    targetRef.ReadContents(archive);
    IChild::ReadParent(archive);
    // The key is read only where the save has it: version 192 skips it and leaves the member as it
    // was, while 193 and the special value -1 read it. Write puts it out without a condition.
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
}

void CannonShell::Write(Archive& archive) {
    archive.WriteObject(u"basis", ISpatial::basis);
    archive.WriteFloat(u"speed", speed);
    // The reference wrapper takes the address of a pointer to a const entity, so the target is
    // copied to a local of that type first.
    const Entity* targetEntity = target;
    ArchivableEntityPtr targetRef(u"targetPlanet", &targetEntity);
    targetRef.WriteContents(archive);
    IChild::WriteParent(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
}

// Entities enter the sum by ID and not by address, since addresses differ from run to run; a null
// target or parent adds 0. The additions are unsigned and wrap, so an index of -1 becomes
// 4294967295 and lowers the sum by one. Because the terms are simply added, two integer fields
// that swap values give the same sum.
uint32_t CannonShell::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(ISpatial::basis);
    sum += CheckSum::Fletcher32(speed);
    sum += target != nullptr ? static_cast<uint32_t>(target->GetEntityID()) : 0u;
    const Entity* parent = IChild::GetParent();
    sum += parent != nullptr ? static_cast<uint32_t>(parent->GetEntityID()) : 0u;
    sum += static_cast<uint32_t>(createrEntityId) + static_cast<uint32_t>(creatorPlayerIndex) +
           static_cast<uint32_t>(playerOwnerIndex) + static_cast<uint32_t>(minorFactionPlayerIndex);
    return sum;
}

void CannonShell::PrintCheckSum(File* file) const {
    // The cast prints the sum as a signed number, so 4294967295 appears as -1.
    File::WriteText(file, u"CannonShell:%d\n", static_cast<int>(ComputeCheckSum()));
}

bool CannonShell::IsRandomEventShell() const {
    const Galaxy* galaxy = GetGalaxy();
    // An ID of -1 is turned away before the search, or it would match an event record whose
    // entityID is also -1.
    if (galaxy == nullptr || GetEntityID() == -1) return false;
    for (const RandomEvent& event : const_cast<Galaxy*>(galaxy)->GetRandomEventSystem().randomEvents) {
        if (event.entityID == GetEntityID()) return true;
    }
    return false;
}

// Each link from the galaxy to the active player's IPlayer part may be missing, and any gap counts
// as not detected.
bool CannonShell::IsDetectedByLocalPlayer() const {
    const Galaxy* galaxy = GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = active != nullptr ? active->GetIPlayerPtr() : nullptr;
    return player != nullptr && player->GetEntities().IsEntityDetected(this, players->GetActivePlayerIndex());
}

bool CannonShell::IsIconVisible(int camera) {
    if (IsRandomEventShell()) return IsDetectedByLocalPlayer();
    return IsIconVisibleHelper(this, camera, true, true);
}

bool CannonShell::IsMeshShown(int camera) const {
    if (IsRandomEventShell()) return IsDetectedByLocalPlayer();
    // Without the distance table the multiplier falls to 0. The helper also receives this shell's
    // own visibility state, which is mutable so that a const query can update it.
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    return UpdateIsMeshShownByDistance(this, m_MeshVisibility, camera,
                                       distances != nullptr ? distances->m_cannonShellRadiusMultiplier : 0.0f);
}

Mesh* CannonShell::GetMeshForRender(int camera) const {
    // A shell with no definition is treated like one that renders its mesh; only an explicit false
    // in renderMesh holds the mesh back.
    return ICannonShell::def != nullptr && !ICannonShell::def->renderMesh ? nullptr : IMesh::GetMeshForRender(camera);
}

void CannonShell::UpdateMeshEffects(int /*camera*/) { m_Flair.KeepAlive(); }

void CannonShell::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.cannonShell, false);
}

void CannonShell::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha,
                            int pass) {
    // The icon is painted in a single pass, numbered 0; any other pass asserts and leaves the item
    // untouched.
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kMainViewIconKind;
    const CannonShellDef* shellDef = static_cast<const CannonShellDef*>(GetDef());
    Brush* brush = shellDef != nullptr ? const_cast<BrushRef&>(shellDef->mainViewIcon).GetBrush() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, IMainViewIcon::GetIconColor(this, alpha), 5));
}

float CannonShell::GetMinZoomDistance() const {
    const CannonShellDef* shellDef = static_cast<const CannonShellDef*>(GetDef());
    // The closest zoom grows with the shell's size: a radius of 20 and a multiplier of 3 give 60.
    // A shell without a mesh has radius 0 and so gets 0.
    return shellDef != nullptr ? ISpatial::radius * shellDef->userInterface.minZoomDistanceMult : ISpatial::radius;
}

const Brush* CannonShell::GetPicture() const {
    const CannonShellDef* shellDef = static_cast<const CannonShellDef*>(GetDef());
    return shellDef != nullptr ? const_cast<BrushRef&>(shellDef->picture).GetBrush() : nullptr;
}

}  // namespace Zorv
