/*
 * Builds a star in its constructor, from skybox to mesh to the attach points, radius and flair
 * that depend on the mesh, and takes these down in reverse. For each camera the distance picks the
 * display: the mesh up close, or one icon for the whole system beyond mesh range. IsMeshShown
 * updates the record of what is shown, and IsCameraNear only reads it back. The saved game holds
 * skybox names but not the star's mesh, which comes from the definition, so Read ends by loading
 * the skybox again.
 */
#include "game/entity/types/planets/star.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/color.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/brush.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/planets/star_def.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {

namespace {

// Both values are shared by all stars. The first scales the radius used for showing the mesh and
// for the cloud distance, the second only the radius for the icons of the star's children.
float g_StarRadiusMultiplier = 1.0f;
float g_MainViewIconChildrenStarRadiusMultiplier = 1.0f;

// The main views draw icons in this brush mode.
constexpr int kMainViewDrawMode = 5;

// A skybox name from a saved game names a mesh in the data folders: only a bare name (or
// none) is kept, anything that could reach another folder is reported and dropped.
void KeepBareSkyboxName(FixedString<256>& name, const Char* key) {
    if (name.CStr()[0] == 0 || GameSaveSystem::IsBareFileName(name.CStr())) return;
    Error(u"%s is not a bare mesh name: %s\n", key, name.CStr());
    name = u"";
}

}  // namespace

void Star::SetRadiusMultipliers(float starRadiusMultiplier, float mainViewIconChildrenStarRadiusMultiplier) {
    g_StarRadiusMultiplier = starRadiusMultiplier;
    g_MainViewIconChildrenStarRadiusMultiplier = mainViewIconChildrenStarRadiusMultiplier;
}
float Star::GetStarRadiusMultiplier() { return g_StarRadiusMultiplier; }
float Star::GetMainViewIconChildrenStarRadiusMultiplier() { return g_MainViewIconChildrenStarRadiusMultiplier; }

Star::Star(const StarDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IBuffContainer(this, this),
      IChild(this),
      ICollidable(this),
      ICultureRepel(this),
      IEmpireWindow(this),
      IHUD(def != nullptr ? &def->hud : nullptr),
      IName(this),
      IOrbitBody(this, def != nullptr ? &def->orbitBody : nullptr),
      IParent(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IShipBuilder(this),
      ISpatialModification(this),
      m_pStarDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
    for (EmpireWindowRowState& row : rows) row.areChildrenVisible = false;
    // The skybox from the second stream and the icon texture; a galaxy being generated
    // chooses again from the simulation stream.
    IStar::Setup(this, def != nullptr ? &def->star : nullptr);
    // The three steps below all use the mesh, so it is loaded first. Run any earlier, they would
    // find a radius of 0 and the flair would be skipped.
    LoadMesh();
    if (m_pStarDef != nullptr) SetupDef(m_pMesh, &m_pStarDef->buffAttachPoints);
    radius = GetSpatialRadius();
    // The flair of the mesh; the definition's flair points are searched by its first star.
    if (m_pMesh != nullptr && m_pStarDef != nullptr) m_Flair.Setup(&m_pStarDef->flairEffectsDef, this);
}

Star::~Star() {
    // The flair goes, and gives the definition's flair points up, before the mesh does.
    m_Flair.Release();
    // SetupDef was given the mesh pointer, so its work is undone while that mesh still exists.
    ReleaseDef();
    ReleaseMesh();
}

// The camera plays no part: buff effects and flair belong to the star and are kept going whichever
// view asks.
void Star::UpdateMeshEffects(int /*camera*/) {
    KeepBuffEffectsAlive();
    m_Flair.KeepAlive();
}

void Star::LoadMesh() {
    // A star that already has a mesh reports the call and keeps it, since overwriting the pointer
    // would lose the only handle for releasing it.
    ZV_ASSERT_MSG(m_pMesh == nullptr, u"m_pMesh == NULL");
    if (m_pMesh != nullptr || m_pStarDef == nullptr || g_MeshSystem == nullptr) return;
    // Like the skybox names, the definition's mesh name must stay inside the data folders.
    if (m_pStarDef->meshName.CStr()[0] != 0 && !GameSaveSystem::IsBareFileName(m_pStarDef->meshName.CStr())) {
        Error(u"meshName is not a bare mesh name: %s\n", m_pStarDef->meshName.CStr());
        return;
    }
    MeshCreationParams params;
    params.textureLoadOption = true;
    params.secondFlag = false;
    params.diffuseQualitySettingIndex = 25;
    params.selfIlluminationQualitySettingIndex = 25;
    params.normalQualitySettingIndex = 25;
    m_pMesh = g_MeshSystem->GetMesh(m_pStarDef->meshName.CStr(), params);
    // A failed load is reported but the star lives on without a mesh, which is why the radius and
    // release methods test for null.
    ZV_ASSERT_MSG(m_pMesh != nullptr, u"m_pMesh != NULL");
}

void Star::ReleaseMesh() {
    // A star whose mesh never loaded has nothing to give back.
    if (m_pMesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_pMesh);
    // Clearing the pointer makes a second call do nothing and lets LoadMesh run again.
    m_pMesh = nullptr;
}

float Star::GetMeshBoundingRadius() const {
    // Without a mesh every radius of the star is 0 (the definition names no loadable mesh).
    return m_pMesh != nullptr ? m_pMesh->GetData().GetBoundingRadius() : 0.0f;
}

bool Star::IsMeshShown(int camera) const {
    // Leaving here does not touch the helper, so its record for this camera stays as last updated
    // and IsCameraNear goes on answering from it.
    if (!IsDistanceToCameraValid(camera)) return false;
    return m_MeshVisibility.UpdateIsMeshShown(camera, GetDistanceToCamera(camera),
                                          GetMeshBoundingRadius() * g_StarRadiusMultiplier);
}

// Gives the result of the latest IsMeshShown update for this camera and measures nothing itself,
// so it is only as fresh as that call.
bool Star::IsCameraNear(int camera) const { return m_MeshVisibility.GetInfo(camera).isMeshShown; }

// The same product that IsMeshShown passes to its helper: a bounding radius of 2000 and a
// multiplier of 1.5 give 3000 in both places. Change one and the other should follow.
float Star::GetPipCloudCameraDistance() const { return GetMeshBoundingRadius() * g_StarRadiusMultiplier; }

float Star::GetMainViewIconChildrenRadius() const {
    return GetMeshBoundingRadius() * g_MainViewIconChildrenStarRadiusMultiplier;
}

// A spatial radius of 500 with the fallback multiplier of 2 gives 1000; a definition puts its own
// multiplier in place of the 2.
float Star::GetMinZoomDistance() const {
    const float mult = m_pStarDef != nullptr ? m_pStarDef->userInterface.minZoomDistanceMult : 2.0f;
    return GetSpatialRadius() * mult;
}

const Brush* Star::GetPicture() const {
    return m_pStarDef != nullptr ? const_cast<BrushRef&>(m_pStarDef->picture).GetBrush() : nullptr;
}

void Star::PrepareIcon(int camera) {
    // Within mesh range there is no far icon to prepare, so neither the clouds nor the icon are
    // rendered.
    if (!IsBeyondMeshRange(camera)) return;
    // The clouds are laid around the star's screen record, which must be of this frame.
    if (IRender::GetVisibility(camera).IsScreenSpaceInfoValid()) RenderFarStarIconClouds(camera);
    // Not tied to the screen record: when the clouds are skipped the icon is still rendered.
    RenderFarStarIcon(camera);
}

bool Star::IsIconVisible(int camera) {
    if (IsBeyondMeshRange(camera)) return true;
    if (IsDistanceToCameraValid(camera)) return false;
    // Reached only without a valid camera distance. IsMeshShown then returns false at once, so the
    // icon is visible. In short, the icon shows beyond mesh range or when the distance is unknown,
    // and stays hidden within range at a known distance.
    return !IsMeshShown(camera);
}

void Star::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    const MainViewOverlaySystemDef::IconSizes& sizes = g_MainViewOverlaySystemDef.iconSizes;
    if (IsBeyondMeshRange(camera)) {
        // Far view: one icon for the whole system, where the star sits in its pseudo camera
        // space.
        Point farPoint;
        // When no screen point can be found, nothing is added for this camera. The return below
        // still applies, so the near icon never stands in for the far one.
        if (GetFarIconScreenPoint(camera, farPoint)) {
            AddIconToCameraHelper(this, camera, farPoint, value, sizes.solarSystem, false);
        }
        return;
    }
    AddIconToCameraHelper(this, camera, screenPosition, value, sizes.star, false);
    // The clouds are laid around a rectangle centred on the same point and of the same size as the
    // icon just added, so a new icon size moves them along.
    IOrbitBody::AddPipCloudIcons(camera, MakeCenteredIconRect(screenPosition, sizes.star), value);
}

void Star::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    // Icons are painted in pass 0 alone; a call with another pass is reported and leaves the item
    // as it was.
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kMainViewIconKind;
    Color white;
    white.SetNamedColor(135);
    // Multiplied and not assigned, so the colour's own opacity counts too: an alpha of 0.5 halves
    // whatever the named colour has.
    white.a *= alpha;
    Brush* brush = m_pStarDef != nullptr ? const_cast<BrushRef&>(m_pStarDef->mainViewIcon).GetBrush() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, white, kMainViewDrawMode));
}

// The parts are read in exactly the order in which Write puts them out; a field added to one has
// to go to the same place in the other.
void Star::Read(Archive& archive) {
    archive.ReadObject(u"Basis", basis);
    IAbilityContainer::ReadContents(archive, g_SaveGameVersion);
    IBuffContainer::ReadContents(archive);
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    archive.ReadBool(u"areChildrenVisible", rows[0].areChildrenVisible);
    IGameEvent::ReadContents(archive, g_SaveGameVersion);
    archive.ReadString(u"Name", name.Data(), name.Capacity());
    IOrbitBody::ReadContents(archive, m_PipClouds, GetCultureInfo(this));
    IParent::ReadContents(archive);
    IShipBuilder::ReadContents(archive);
    archive.ReadString(u"skyboxMeshName", skyboxMeshName.Data(), skyboxMeshName.Capacity());
    archive.ReadString(u"skyboxMeshNameForProperties", skyboxMeshNameForProperties.Data(),
                       skyboxMeshNameForProperties.Capacity());
    // Both names are checked before LoadSkybox at the end uses them. A rejected name is emptied in
    // place, so the load never sees it.
    KeepBareSkyboxName(skyboxMeshName, u"skyboxMeshName");
    KeepBareSkyboxName(skyboxMeshNameForProperties, u"skyboxMeshNameForProperties");
    archive.ReadFloat(u"planetExtentsRadius", planetExtentsRadius);
    // The saved names replace the constructor's choice.
    LoadSkybox();
}

void Star::Write(Archive& archive) {
    archive.WriteObject(u"Basis", basis);
    IAbilityContainer::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    // The archive wrapper takes the address of a pointer, and GetParent returns a value, so a
    // local is needed to hold it.
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    if (EntityArchive::IsUserInterfaceStateSaved()) archive.WriteBool(u"areChildrenVisible", rows[0].areChildrenVisible);
    IGameEvent::WriteContents(archive);
    archive.WriteString(u"Name", name.CStr(), name.Capacity());
    IOrbitBody::WriteContents(archive, m_PipClouds, GetCultureInfo(this));
    IParent::WriteContents(archive);
    IShipBuilder::WriteContents(archive);
    archive.WriteString(u"skyboxMeshName", skyboxMeshName.CStr(), skyboxMeshName.Capacity());
    archive.WriteString(u"skyboxMeshNameForProperties", skyboxMeshNameForProperties.CStr(),
                        skyboxMeshNameForProperties.Capacity());
    archive.WriteFloat(u"planetExtentsRadius", planetExtentsRadius);
}

uint32_t Star::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(basis);
    // Counts the filled slots without regard to which ability sits where: abilities in slots 0 and
    // 3 add 2, as would any other pair.
    for (int i = 0; i < MaxNumAbilities; ++i) {
        if (GetAbility(i) != nullptr) ++sum;
    }
    sum += IBuffContainer::GetCheckSum();
    const Entity* parentEntity = GetParent();
    sum += parentEntity != nullptr ? static_cast<uint32_t>(parentEntity->GetEntityID()) : 0U;
    const float words[3] = {m_avoidanceAcceleration.x, m_avoidanceAcceleration.y, m_avoidanceAcceleration.z};
    sum += CheckSum::Fletcher32(words, 3);
    sum += static_cast<uint32_t>(GetNameCheckSum());
    sum += IOrbitBody::GetCheckSum();
    sum += IParent::GetCheckSum();
    sum += IShipBuilder::GetCheckSum();
    // The skybox names, planetExtentsRadius and the game event part are saved but left out of the
    // sum, so a difference in them alone does not change it.
    return sum;
}

void Star::PrintCheckSum(File* file) const {
    // The unsigned sum is printed as a signed number, so large values appear negative: 4294967295
    // is written as -1.
    File::WriteText(file, u"Star:%d\n", static_cast<int>(ComputeCheckSum()));
}

}  // namespace Zorv
