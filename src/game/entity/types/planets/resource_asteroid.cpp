/*
 * Implements an asteroid whose look is settled in two steps: the constructor only draws an index
 * into the definition's mesh names, and ReapplyMesh later turns that index into a loaded mesh and
 * a radius. Until then every size taken from the mesh is 0. The saved record holds the index and
 * not the mesh, so Read has to come before ReapplyMesh for the saved choice to count. The
 * extractor pointer steers the display: once it is set the icon goes, and the list entry goes as
 * construction becomes visible.
 */
#include "game/entity/types/planets/resource_asteroid.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/brush.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/planets/resource_asteroid_def.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {

namespace {

// Shared by all asteroids. It scales only the radius that IsMeshShown hands to the visibility
// helper, not the asteroid's own radius.
float g_ResourceAsteroidRadiusMultiplier = 1.0f;

// The main views draw icons in this brush mode.
constexpr int kMainViewDrawMode = 5;

// The definition is reached through a const pointer while GetBrush is called on a non-const
// reference, so the cast is kept in this one place.
Brush* BrushOf(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

// One draw from the simulation stream picks each listed mesh with equal chance; -1 (after
// the reports) when the definition lists none, so that no mesh is loaded for it.
int ChooseMeshNameIndex(int count) {
    ZV_ASSERT_MSG(count > 0, u"rangeSize > 0");
    ZV_ASSERT_MSG(count - 1 >= 0, u"maxV >= minV");
    // The number is drawn even for a list of one or none, so building an asteroid moves the
    // simulation stream on by one whatever its definition holds. Skipping the draw would shift all
    // later results of that stream.
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    // With 4 meshes a draw of 0.3 gives 1.2 and so index 1. The cap covers a draw that reaches
    // 1.0, where 4 becomes 3; with a count of 0 it turns 0 into -1.
    return std::min(count - 1, Math::FloatToInt(r * static_cast<float>(count)));
}

}  // namespace

void ResourceAsteroid::SetRadiusMultiplier(float resourceAsteroidRadiusMultiplier) {
    g_ResourceAsteroidRadiusMultiplier = resourceAsteroidRadiusMultiplier;
}
float ResourceAsteroid::GetRadiusMultiplier() { return g_ResourceAsteroidRadiusMultiplier; }

// The HUD part gets no definition data because ResourceAsteroidDef holds none; the icons come from
// the overrides below instead. A null definition leaves the render and resource parts without data
// and the mesh index at -1.
ResourceAsteroid::ResourceAsteroid(const ResourceAsteroidDef* def)
    : Entity(def),
      IChild(this),
      ICollidable(this),
      IEmpireWindow(this),
      IHUD(nullptr),
      IMinorFactionOwned(this),
      IPlayerOwned(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IResourceAsteroid(this, def != nullptr ? &def->resourceAsteroid : nullptr),
      ISpatialModification(this),
      m_pAsteroidDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
    for (EmpireWindowRowState& row : rows) row.areChildrenVisible = false;
    meshNameIndex = ChooseMeshNameIndex(def != nullptr ? static_cast<int>(def->resourceAsteroid.meshNames.size()) : 0);
}

ResourceAsteroid::~ResourceAsteroid() {
    // The mesh is handed back only while the mesh system exists; after its end the pointer is just
    // dropped.
    if (m_pMesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_pMesh);
    m_pMesh = nullptr;
}

// The result points into the definition's own string, so it is good only as long as the definition
// lives. The index may come from a saved game, hence the check at both ends: with 3 names only 0
// to 2 are looked up.
const Char* ResourceAsteroid::GetChosenMeshName() const {
    if (m_pAsteroidDef == nullptr) return u"";
    const auto& names = m_pAsteroidDef->resourceAsteroid.meshNames;
    if (meshNameIndex < 0 || meshNameIndex >= static_cast<int>(names.size())) return u"";
    return names[static_cast<size_t>(meshNameIndex)].CStr();
}

void ResourceAsteroid::ReapplyMesh() {
    const Char* name = GetChosenMeshName();
    // A definition without mesh names, or a saved index outside its list, loads nothing.
    if (name[0] == 0) {
        ZV_ASSERT_MSG(false, u"i >= 0 && i < m_CurrentSize");
        return;
    }
    // A mesh name from the definition file names a mesh in the data folders: a name that
    // could reach another folder is reported and loads nothing.
    if (!GameSaveSystem::IsBareFileName(name)) {
        Error(u"meshName is not a bare mesh name: %s\n", name);
        return;
    }
    // A second call is reported and keeps the mesh it finds. Loading again would overwrite the
    // pointer, and the destructor, which releases one mesh, could no longer give the first one
    // back.
    ZV_ASSERT_MSG(m_pMesh == nullptr, u"mesh == NULL");
    if (m_pMesh != nullptr || g_MeshSystem == nullptr) return;
    MeshCreationParams params;
    params.textureLoadOption = true;
    params.secondFlag = true;
    params.diffuseQualitySettingIndex = 22;
    params.selfIlluminationQualitySettingIndex = 24;
    params.normalQualitySettingIndex = 23;
    m_pMesh = g_MeshSystem->GetMesh(name, params);
    // Has to follow the load, because the bounding radius is read from the mesh; if none was
    // obtained the radius becomes 0.
    radius = GetMeshBoundingRadius();
    if (GetExtractorMeshPoint() == nullptr) ZV_LOG(u"*** Resource Asteroid has no extractor mesh point: %s\n", name);
}

float ResourceAsteroid::GetMeshBoundingRadius() const {
    return m_pMesh != nullptr ? m_pMesh->GetData().GetBoundingRadius() : 0.0f;
}

bool ResourceAsteroid::IsShown() const {
    const Entity* planet = GetParent();
    // This is the free function asked about the planet, so the listing follows the planet's owner
    // and not the owner index stored in the asteroid.
    const bool owned = planet != nullptr && Zorv::GetPlayerOwner(planet) != nullptr;
    if (extractor == nullptr) return owned;
    const IBuildOverTime* build = extractor->GetIBuildOverTimePtr();
    // An extractor whose construction has visibly begun, or that the active player sees
    // placed, takes the asteroid's place in the list.
    if (build == nullptr || build->prevConstructionPerc > 0.0f) return false;
    // Reached only with construction progress at 0 or below. A placed extractor that the active
    // player can't see yet leaves the asteroid listed, so the list does not give it away.
    if (build->IsPendingVisibleToActivePlayer()) return false;
    return owned;
}

// Const for callers, yet it updates the helper's record for the camera, which is why that member
// is mutable. A bounding radius of 100 with a multiplier of 2 is passed on as 200.
bool ResourceAsteroid::IsMeshShown(int camera) const {
    return m_MeshVisibility.UpdateIsMeshShown(camera, GetDistanceToCamera(camera),
                                          GetMeshBoundingRadius() * g_ResourceAsteroidRadiusMultiplier);
}

Brush* ResourceAsteroid::GetHudIcon() const {
    return m_pAsteroidDef != nullptr ? BrushOf(m_pAsteroidDef->resourceAsteroid.hudIcon) : nullptr;
}
Brush* ResourceAsteroid::GetSmallHudIcon() const {
    return m_pAsteroidDef != nullptr ? BrushOf(m_pAsteroidDef->resourceAsteroid.smallHudIcon) : nullptr;
}
Brush* ResourceAsteroid::GetInfoCardIcon() const {
    return m_pAsteroidDef != nullptr ? BrushOf(m_pAsteroidDef->resourceAsteroid.infoCardIcon) : nullptr;
}
const Brush* ResourceAsteroid::GetPicture() const {
    return m_pAsteroidDef != nullptr ? BrushOf(m_pAsteroidDef->resourceAsteroid.picture) : nullptr;
}

// A mesh radius of 50 and a multiplier of 1.5 give 75; before the mesh is loaded the result is 0
// whatever the multiplier.
float ResourceAsteroid::GetMinZoomDistance() const {
    const float mult = m_pAsteroidDef != nullptr ? m_pAsteroidDef->userInterface.minZoomDistanceMult : 1.0f;
    return GetMeshBoundingRadius() * mult;
}

bool ResourceAsteroid::IsIconVisible(int camera) {
    // Looks at the pointer alone, unlike IsShown, so an extractor still waiting to be built
    // already removes the icon while the list may keep its entry.
    if (extractor != nullptr) return false;
    return IsIconVisibleHelper(this, camera, true, false);
}

void ResourceAsteroid::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.resourceAsteroid,
                          false);
}

void ResourceAsteroid::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha,
                                 int pass) {
    // Everything is painted in pass 0; other passes leave the item untouched.
    if (pass != 0) return;
    item.key = kMainViewIconKind;
    Color white;
    white.SetNamedColor(135);
    white.a *= alpha;
    Brush* brush = m_pAsteroidDef != nullptr ? BrushOf(m_pAsteroidDef->resourceAsteroid.mainViewIcon) : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, white, kMainViewDrawMode));
}

void ResourceAsteroid::Read(Archive& archive) { Read(archive, g_SaveGameVersion); }

void ResourceAsteroid::Read(Archive& archive, int saveGameVersion) {
    archive.ReadObject(u"basis", basis);
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    archive.ReadBool(u"areChildrenVisible", rows[0].areChildrenVisible);
    // A game saved at version 192 has no such field and the index keeps the value it had; 193 and
    // -1 both read it.
    if (saveGameVersion == -1 || saveGameVersion >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    int extractorId = -1;
    archive.ReadInt(u"extractor", extractorId);
    // The extractor may not have been read yet, so only its id is at hand here. The address of the
    // member is handed over to be filled in later, which means the asteroid must stay in place
    // until the references are resolved.
    EntityArchive::AddFixup(&extractor, extractorId);
    archive.ReadFloat(u"extractionRate", extractionRate);
    archive.ReadFloat(u"refineryRate", refineryRate);
    archive.ReadInt(u"maxRefineryCount", maxRefineryCount);
    archive.ReadInt(u"refineryCount", refineryCount);
    // Taken as it stands; GetChosenMeshName checks the range when the name is needed.
    archive.ReadInt(u"meshNameIndex", meshNameIndex);
}

void ResourceAsteroid::Write(Archive& archive) {
    archive.WriteObject(u"basis", basis);
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    if (EntityArchive::IsUserInterfaceStateSaved()) archive.WriteBool(u"areChildrenVisible", rows[0].areChildrenVisible);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    archive.WriteInt(u"extractor", SavedEntityID(extractor));
    archive.WriteFloat(u"extractionRate", extractionRate);
    archive.WriteFloat(u"refineryRate", refineryRate);
    archive.WriteInt(u"maxRefineryCount", maxRefineryCount);
    archive.WriteInt(u"refineryCount", refineryCount);
    archive.WriteInt(u"meshNameIndex", meshNameIndex);
}

void ResourceAsteroid::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

uint32_t ResourceAsteroid::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(basis);
    const Entity* parentEntity = GetParent();
    sum += parentEntity != nullptr ? static_cast<uint32_t>(parentEntity->GetEntityID()) : 0U;
    // The hash takes consecutive floats, so the vector is laid out as an array first.
    const float words[3] = {m_avoidanceAcceleration.x, m_avoidanceAcceleration.y, m_avoidanceAcceleration.z};
    sum += CheckSum::Fletcher32(words, 3);
    sum += ISpatial::GetCheckSum();
    // The casts make negative indexes well defined in the unsigned sum: -1 adds 4294967295, which
    // wraps round and lowers the sum by 1.
    sum += static_cast<uint32_t>(playerOwnerIndex) + static_cast<uint32_t>(creatorPlayerIndex) +
           static_cast<uint32_t>(createrEntityId) + static_cast<uint32_t>(minorFactionPlayerIndex);
    sum += extractor != nullptr ? static_cast<uint32_t>(extractor->GetEntityID()) : 0U;
    sum += CheckSum::Fletcher32(extractionRate) + CheckSum::Fletcher32(refineryRate);
    sum += static_cast<uint32_t>(refineryCount) + static_cast<uint32_t>(maxRefineryCount);
    return sum;
}

}  // namespace Zorv
