/*
 * Builds a space mine from its definition and carries it through play, death, saving and drawing.
 * The constructor takes the mesh, the explosion, the flair and the buff points from the
 * definition, and most of the later queries read that same definition. The explosion's clock is
 * shared by the death sequence and the drawing code: OnDeath starts it, OnDeathFinished advances
 * it, and the mesh, its effects and the icon vanish once it passes the invisible time. Read and
 * Write keep one field order between them, and the checksum methods reduce much of the same state
 * to numbers.
 */
#include "game/entity/types/ships/space_mine.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "engine/string/string_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/game_save_system.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/entity/types/ships/space_mine_def.h"
#include "game/galaxy/galaxy.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/effect/explosion_effect_def_group_ref.h"
#include "game/player/hud_color.h"
#include "game/entity/support/gameplay_constants_system.h"

namespace Zorv {
namespace {

// "minorFactionPlayerIndex" exists in saved games from version 193 on.
constexpr int kMinorFactionSaveVersion = 193;

// The components are copied into an array so that the sum covers exactly three floats, whatever
// the layout of Vector3. Their order matters to a Fletcher sum.
uint32_t VectorCheckSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

}  // namespace

// The mine keeps def and hands its parts addresses inside it, so the definition must outlive the
// mine. The parts also receive the mine itself while it is still being built.
SpaceMine::SpaceMine(const SpaceMineDef* def)
    : Entity(def),
      IAbilityContainer(this, &def->abilities),
      IAntiMatterPool(this, this),
      IBuffContainer(this, this),
      IChild(this),
      IDamage(this, &def->damage),
      IEmpireWindow(this),
      IHUD(&def->hud),
      IMinorFactionOwned(this),
      IMove(this),
      IOrder(this),
      IPlayerOwned(this),
      IRender(this, &def->render),
      IRigidBody(this, &def->rigidBody),
      IScuttle(this),
      IShipPhysics(this, &def->shipPhysics),
      ISpaceMine(this, &def->spaceMine),
      ISpatialModification(this),
      IUnitSound(&def->unitSound),
      m_pMineDef(def) {
    spaceMineDefinition = &def->spaceMine;
    // With an empty mesh name or no mesh system the mine stays without a mesh, and the radius
    // keeps the value its spatial part gave it.
    if (def->meshName[0] != 0 && g_MeshSystem != nullptr) {
        IMesh::SetMesh(GetEntityMesh(def->meshName.CStr(), EntityMeshKind::Module));
        if (IMesh::GetMesh() != nullptr) ISpatial::radius = IMesh::GetMesh()->GetData().GetBoundingRadius();
    }
    // One draw from the simulation stream when the group exists and is not empty.
    ExplosionEffectDefGroupRef& group = const_cast<SpaceMineDef*>(def)->explosionName;
    m_Explosion.Setup(this, group.IsEmpty() ? nullptr : &group);
    // The flair of the mesh; the definition's flair points are searched by its first mine.
    if (IMesh::GetMesh() != nullptr) m_Flair.Setup(&def->flairEffectsDef, this);
    // Unlike the flair, this runs without a mesh too, and is then handed null.
    SetupDef(IMesh::GetMesh(), &const_cast<SpaceMineDef*>(def)->buffAttachPoints);
    // The base values below read m_pMineDef, a member that is set only after all the parts are
    // constructed, so this belongs in the body and not in a part's constructor.
    IDamage::RefreshMaxima();
}

// Undoes the constructor while the mesh is still set. The mesh goes back to the mesh system before
// the pointer is cleared, because the pointer is what names it there.
SpaceMine::~SpaceMine() {
    ReleaseDef();
    // The flair goes, and gives the definition's flair points up, before the mesh does.
    m_Flair.Release();
    IOrder::DetachFromEntity(this);
    if (IMesh::GetMesh() != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(IMesh::GetMesh());
    IMesh::SetMesh(nullptr);
}

// This and the base values after it come straight from the definition with no level table, so two
// mines of one definition always answer alike.
float SpaceMine::GetBaseMaxAntiMatter() const { return m_pMineDef->baseMaxAntiMatter; }
float SpaceMine::GetBaseAntiMatterRestoreRate() const { return m_pMineDef->baseAntiMatterRestoreRate; }
float SpaceMine::GetBaseMaxHullPoints() const { return m_pMineDef->maxHullPoints; }
float SpaceMine::GetBaseMaxShieldPoints() const { return m_pMineDef->maxShieldPoints; }
float SpaceMine::GetBaseHullPointRestoreRate() const { return m_pMineDef->hullPointRestoreRate; }
float SpaceMine::GetBaseShieldPointRestoreRate() const { return m_pMineDef->shieldPointRestoreRate; }
float SpaceMine::GetBaseArmor() const { return m_pMineDef->armorPoints; }
float SpaceMine::GetBaseMaxMitigation() const { return m_pMineDef->maxShieldMitigation; }
float SpaceMine::GetExperienceLevelConstant() const { return m_pMineDef->experiencePointsForDestroying; }

// The explosion starts only when death effects are wanted, but OnOwnerDeath is told of the killer
// either way.
void SpaceMine::OnDeath(Entity* killer) {
    if (shouldPlayDeathEffects) m_Explosion.Start();
    OnOwnerDeath(killer);
}

// Advances the death by one time step. Without death effects the explosion is never stepped, no
// wreckage is made, and the effects and the mine go in the same call.
void SpaceMine::OnDeathFinished(float elapsedSeconds) {
    // The wreckage appears at the moment the mesh vanishes when the explosion plays; then the
    // flair, the lasting damage and the buff effects go.
    const bool blast = shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds);
    if (blast && GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    const bool meshVanishes = !shouldPlayDeathEffects || blast;
    if (meshVanishes) {
        m_Flair.ReleaseEffects();
        EndPersistentDamageEffects();
        ReleaseBuffEffects();
    }
    // With death effects the mine stays until the explosion has played out. For a totalPlayTime of
    // 5, an elapsed time of 4.9 keeps it and 5.0 releases it. If there is no explosion definition
    // there is nothing to wait for, and it is released at once.
    bool release = !shouldPlayDeathEffects;
    if (!release) {
        const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
        release = explosion == nullptr ||
                  (m_Explosion.IsActive() && m_Explosion.GetElapsedTime() >= explosion->totalPlayTime);
    }
    // This stays last: nothing touches the mine after it has been handed back to the galaxy.
    if (release && GetGalaxy() != nullptr) GetGalaxy()->ReleaseEntity(this);
}

// Without a string system the identifier itself is returned in place of its text.
const Char* SpaceMine::GetScuttleName() const {
    const Char* id = m_pMineDef->spaceMine.nameStringID.CStr();
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

float SpaceMine::GetBaseScuttleTime() const { return m_pMineDef->spaceMine.baseScuttleTime; }

void SpaceMine::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

// Mines stack when definition, owner and minor-faction state agree. Only whether a minor faction
// is set counts, not which one: indices 3 and 7 stack, while 3 and -1 do not.
bool SpaceMine::CanStackWith(const Entity* entity) const {
    if (entity == nullptr || entity->GetDef() != GetDef() || entity->GetIEmpireWindowPtr() == nullptr) return false;
    const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
    const bool otherMinor = minor != nullptr && minor->minorFactionPlayerIndex != -1;
    return IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == playerOwnerIndex &&
           otherMinor == (minorFactionPlayerIndex != -1);
}

Color SpaceMine::GetIconColor(float alpha) const {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerOwnerIndex, alpha)
                                 : IEmpireWindow::GetIconColor(alpha);
}

// The fields are read in the order Write puts them out, so a field added to one needs the same
// place in the other.
void SpaceMine::Read(Archive& archive) {
    archive.ReadObject(u"Basis", ISpatial::basis);
    IAbilityContainer::ReadContents(archive, g_SaveGameVersion);
    // Antimatter sits behind a getter and a setter, so it is read through a local; the orbit
    // velocity below goes the same way.
    float antiMatter = GetAntiMatter();
    archive.ReadFloat(u"CurrentAntiMatter", antiMatter);
    SetAntiMatter(antiMatter);
    IBuffContainer::ReadContents(archive);
    IChild::ReadParent(archive);
    IDamage::ReadContents(archive);
    IEmpireWindow::ReadContents(archive);
    // A version of -1 also counts as having the field. Version 192 skips it and leaves the index
    // as it was; 193 reads it.
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    IMove::ReadContents(archive);
    Vector3 orbitVelocity = IOrbiter::GetVelocity();
    archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
    IOrbiter::SetVelocity(orbitVelocity);
    IOrder::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IRigidBody::ReadContents(archive);
    IScuttle::ReadContents(archive);
    IShipPhysics::state.ReadContents(archive);
    archive.ReadFloat(u"remainingActivationDelay", remainingActivationDelay);
    m_Explosion.ReadSavedState(archive);
    // Refreshed once the whole record is in, so that the maxima are not left as they were before
    // loading.
    IDamage::RefreshMaxima();
}

void SpaceMine::Write(Archive& archive) {
    archive.WriteObject(u"Basis", ISpatial::basis);
    IAbilityContainer::WriteContents(archive);
    archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
    IBuffContainer::WriteContents(archive);
    IChild::WriteParent(archive);
    IDamage::WriteContents(archive);
    IEmpireWindow::WriteContents(archive);
    // Written without a version test; only Read has to cope with records that lack it.
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    IMove::WriteContents(archive);
    archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
    IOrder::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IRigidBody::WriteContents(archive);
    IScuttle::WriteContents(archive);
    IShipPhysics::state.WriteContents(archive);
    archive.WriteFloat(u"remainingActivationDelay", remainingActivationDelay);
    m_Explosion.WriteSavedState(archive);
}

// The slot numbers follow the labels of the line in PrintCheckSum, so a term that moves here must
// move there as well.
void SpaceMine::GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const {
    for (uint32_t& term : terms) term = 0;
    int abilities = 0;
    // Only the number of filled ability slots counts, not which abilities they hold.
    for (int i = 0; i < MaxNumAbilities; ++i) abilities += GetAbility(i) != nullptr ? 1 : 0;
    terms[0] = CheckSum::FromGalaxyBasis(ISpatial::basis);                 // Ba
    terms[1] = static_cast<uint32_t>(abilities);                           // AC
    terms[2] = IBuffContainer::GetCheckSum();                              // BC
    terms[3] = IDamage::GetCheckSum();                                     // DA
    terms[4] = static_cast<uint32_t>(minorFactionPlayerIndex);             // MF
    terms[5] = VectorCheckSum(IOrbiter::GetVelocity());                    // Orb
    terms[6] = IOrder::ComputeCheckSum();                                  // Ord
    // Unset indices of -1 become the largest unsigned value and the sum wraps: -1, -1 and 5 give
    // 3.
    terms[7] = static_cast<uint32_t>(playerOwnerIndex) + static_cast<uint32_t>(creatorPlayerIndex) +
               static_cast<uint32_t>(createrEntityId);                     // PL
    terms[8] = IScuttle::GetCheckSum();                                    // Scu
    terms[9] = IShipPhysics::state.GetCheckSum();                          // ShP
    terms[10] = SpatialCheckSum(*this);                                    // SPa
    terms[11] = CheckSum::Fletcher32(remainingActivationDelay);            // SpM
}

// Adds more than the printed terms: antimatter, parent, movement, rigid body and the chosen
// explosion's play time. The numbers of the printed line therefore need not add up to this total.
uint32_t SpaceMine::ComputeCheckSum() const {
    uint32_t terms[kCheckSumTerms];
    GetCheckSumTerms(terms);
    uint32_t sum = 0;
    for (uint32_t term : terms) sum += term;
    sum += CheckSum::Fletcher32(GetAntiMatter());
    const Entity* parent = IChild::GetParent();
    // A mine without a parent adds 0.
    sum += parent != nullptr ? static_cast<uint32_t>(parent->GetEntityID()) : 0u;
    sum += IMove::GetCheckSum();
    sum += IRigidBody::GetCheckSum();
    if (m_Explosion.GetDefinitionIndex() >= 0) {
        if (const ExplosionEffectDef* explosion = m_Explosion.GetDefinition()) {
            sum += CheckSum::Fletcher32(explosion->totalPlayTime);
        }
    }
    return sum;
}

void SpaceMine::PrintCheckSum(File* file) const {
    uint32_t t[kCheckSumTerms];
    GetCheckSumTerms(t);
    // Printed as signed numbers, so a minor-faction index of -1 shows as -1 and not as 4294967295.
    auto d = [](uint32_t value) { return static_cast<int>(value); };
    File::WriteText(file,
                    u"Ba=%d , AC=%d, BC=%d , DA=%d , MF=%d , Orb=%d , Ord=%d , PL=%d , Scu=%d , ShP=%d , SPa=%d , "
                    u"SpM=%d\n",
                    d(t[0]), d(t[1]), d(t[2]), d(t[3]), d(t[4]), d(t[5]), d(t[6]), d(t[7]), d(t[8]), d(t[9]), d(t[10]),
                    d(t[11]));
}

// Without visibility distances the radius multiplier passed on is 0.
bool SpaceMine::IsMeshShown(int camera) const {
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    return UpdateIsMeshShownByDistance(this, m_MeshVisibility, camera,
                                       distances != nullptr ? distances->m_spaceMineRadiusMultiplier : 0.0f);
}

// False until the explosion is active, then true from makeMeshInvisibleTime on: with 1.5, an
// elapsed time of 1.5 already hides the mesh.
bool SpaceMine::IsMeshHiddenByExplosion() const {
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    return m_Explosion.IsActive() && explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime;
}

Mesh* SpaceMine::GetMeshForRender(int camera) const {
    return IsMeshHiddenByExplosion() ? nullptr : IMesh::GetMeshForRender(camera);
}

// Stops at the same moment the mesh does, so effects that OnDeathFinished has released are not
// kept alive from here.
void SpaceMine::UpdateMeshEffects(int /*camera*/) {
    if (IsMeshHiddenByExplosion()) return;
    KeepBuffEffectsAlive();
    KeepPersistentDamageEffectsAlive();
    m_Flair.KeepAlive();
}

bool SpaceMine::IsIconVisible(int camera) { return IsIconVisibleHelper(this, camera, !IsMeshHiddenByExplosion(), false); }

void SpaceMine::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.spaceMine, false);
}

// Only pass 0 is painted; another pass asserts and leaves the item untouched. Depth and angle are
// ignored.
void SpaceMine::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kMainViewIconKind;
    Brush* brush = m_pMineDef != nullptr ? const_cast<BrushRef&>(m_pMineDef->mainViewIcon).GetBrush() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, IMainViewIcon::GetIconColor(this, alpha), 5));
}

// A radius of 40 with a multiplier of 2.5 gives 100; without a definition it is the radius alone.
float SpaceMine::GetMinZoomDistance() const {
    return m_pMineDef != nullptr ? ISpatial::radius * m_pMineDef->userInterface.minZoomDistanceMult : ISpatial::radius;
}

// The cast is there because GetBrush is called on a changeable reference while the definition is
// held as const.
const Brush* SpaceMine::GetPicture() const {
    return m_pMineDef != nullptr ? const_cast<BrushRef&>(m_pMineDef->picture).GetBrush() : nullptr;
}

}  // namespace Zorv
