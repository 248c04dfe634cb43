/*
 * Runs a starbase through its life: building, mesh levels, drawing, weapons and squads, saving,
 * checksums, death and release. The class is put together from parts that each take their own
 * section of one StarBaseDef, while the methods here supply the numbers those parts ask for, many
 * of them read from the upgrade properties. A mesh level is put on by ApplyMeshNameInfo followed
 * by OnMeshIndexApplied, and taken off by OnMeshReleasing followed by ReleaseMesh; the order
 * matters because the set-up is tied to the mesh pointer. Death starts in OnDeath and goes on in
 * OnDeathFinished until the galaxy is asked to release the entity. Read and Write handle the same
 * record in the same order.
 */
#include "game/entity/types/planets/star_base.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/entity_display_name.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/research/research_enums.h"
#include "game/player/hud_color.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {
namespace {

using P = StarBaseUpgradePropertyType;

// A missing entity counts as 0, so an empty reference adds nothing to a checksum term.
uint32_t IdOf(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }

// The components are copied into a plain array first, so the checksum covers exactly three floats
// in the order x, y, z, whatever the layout of Vector3.
uint32_t Words(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

// Null comes back both for a null entity and for one without the upgrade part, so callers need a
// single test.
const IStarBaseUpgrade* UpgradeOf(const Entity* e) { return e != nullptr ? e->GetIStarBaseUpgradePtr() : nullptr; }

// A signed factor: 1 + s for s of 0 or more, 1 / (1 - s) below.
float SignedFactor(float s) { return s >= 0.0f ? 1.0f + s : 1.0f / (1.0f - s); }

// One of the owner player's research float modifiers; 0 without an owner player.
float OwnerResearch(const Entity* starBase, int modifier) {
    // The owner is looked up on each call, so a starbase that changes hands uses its new owner's
    // research from the next query on.
    const IPlayer* player = GetEntityOwnerPlayer(starBase);
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(modifier) : 0.0f;
}

// GetBrush is not a const method, so the cast lets const getters such as GetPicture fetch a brush
// from the definition.
Brush* BrushOf(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

// The icon entry kind of a starbase in the main view.
constexpr int kMainViewIconKind = 17;
constexpr int kMainViewDrawMode = 5;

}  // namespace

// Every part receives the address of its section inside the definition, or null when there is no
// definition; the definition is not copied into m_pStarBaseDef, so it has to outlive the starbase.
// No mesh is loaded here: that waits until a mesh level is applied.
StarBase::StarBase(const StarBaseDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IAntiMatterPool(this, this),
      IAttacker(this, def != nullptr ? &def->attacker : nullptr, def != nullptr ? &def->weaponOwner : nullptr, true),
      IAutoRotate(this, def != nullptr ? &def->autoRotate : nullptr),
      IBuildOverTime(this, def != nullptr ? &def->buildOverTime : nullptr),
      IBuffContainer(this, this),
      IBuildEffectHolder(this, def != nullptr ? &const_cast<StarBaseDef*>(def)->buildEffects : nullptr),
      IChangeMesh<25>(def != nullptr ? &def->changeMesh : nullptr),
      IChild(this),
      IShipCollidable(this),
      ICultureRepel(this),
      IDamage(this, def != nullptr ? &def->damage : nullptr),
      IEmpireWindow(this),
      IFormationMember(this, def != nullptr ? &def->formationMember : nullptr),
      IHUD(def != nullptr ? &def->hud : nullptr),
      IHyperspace(this, def != nullptr ? &def->hyperspace : nullptr),
      IMinorFactionOwned(this),
      IMovingSound(this),
      IName(this),
      IOrder(this),
      IParent(this),
      IPlayerOwned(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IScuttle(this),
      IShield(def != nullptr ? &def->shield : nullptr),
      ISpatialModification(this),
      IStarBase(this, def != nullptr ? &def->starBase : nullptr),
      ISquadOwner(this, def != nullptr ? &def->squadOwner : nullptr),
      ITradePort(def != nullptr ? &def->tradePort : nullptr, this),
      IUnitSound(def != nullptr ? &def->unitSound : nullptr),
      IWeaponOwner(this, def != nullptr ? &def->weaponOwner : nullptr),
      IMove(this),
      IShipPhysics(this, def != nullptr ? &def->shipPhysics : nullptr),
      IRigidBody(this, def != nullptr ? &def->rigidBody : nullptr),
      m_pStarBaseDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
    // A definition with an empty explosion name passes null, the same as having no definition at
    // all.
    ExplosionEffectDefGroupRef* group =
        def != nullptr && !def->explosionName.IsEmpty() ? &const_cast<StarBaseDef*>(def)->explosionName : nullptr;
    m_Explosion.Setup(this, group);
    // Done in the body, when all parts and m_pStarBaseDef are in place. Read does it again after
    // loading the damage state and the upgrades.
    IDamage::RefreshMaxima();
}

// The mesh level's set-up and the mesh go first; weapons of a starbase in a galaxy went with
// its release, one outside a galaxy (a registry dummy) owns its weapons alone; orders still
// queued go without being stopped.
StarBase::~StarBase() {
    // This has to precede ReleaseMesh, which clears the mesh pointer that the hangar point record
    // is looked up by.
    OnMeshReleasing();
    ReleaseMesh();
    m_FlairEffects.Release();
    IWeaponOwner::ClearWeapons(false);
    IOrder::DetachFromEntity(this);
}

bool StarBase::CanBuildSquads() const {
    return !IDamage::IsDead && IsConstructionFinished() && !IsConstructionDisabled();
}

// Buffs and research are added up as a plain number of fighters, not as a factor, and the result
// may have a fraction.
float StarBase::GetFightersPerSquadAdjustment() const {
    return GetFloatModifierSum(BuffEntityModifierType::FightersPerSquadron) +
           OwnerResearch(this, ResearchFloatModifierType::CarrierFightersPerSquadAdjustment);
}

// Gives -1 when there is no definition to name a main attack type.
int StarBase::GetAttackType() const {
    return m_pStarBaseDef != nullptr ? m_pStarBaseDef->weaponOwner.mainAttackType : -1;
}

float StarBase::GetWeaponDamageMultiplier() const {
    return SignedFactor(GetUpgradePropertyValue(P::WeaponDamage) +
                        OwnerResearch(this, ResearchFloatModifierType::StarBaseWeaponDamageAdjustment));
}

// Each modifier is rounded down by itself before the two are added, so fractions never combine:
// 0.6 and 0.6 give 0 extra targets, while 1.5 and 1.0 give 2.
int StarBase::GetBonusTargetsPerBank() const {
    if (GetEntityOwnerPlayer(this) == nullptr) return 0;
    return Math::FloatToInt(std::floor(OwnerResearch(this, ResearchFloatModifierType::StarBaseWeaponTargetPerBankAdjustment))) +
           Math::FloatToInt(std::floor(
               OwnerResearch(this, ResearchFloatModifierType::WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases)));
}

// Finds the weapon layout of the current mesh level. The result points into the definition, which
// other starbases of the same kind may share, so the caller does not own it. Null means there is
// no layout for the level.
IWeaponOwnerMeshDefData* StarBase::GetWeaponOwnerMeshDefData() {
    const int i = GetCurrentIndex();
    const int size = m_pStarBaseDef != nullptr ? static_cast<int>(m_pStarBaseDef->changeMesh.meshNameInfos.size()) : 0;
    ZV_ASSERT_MSG(i >= 0, u"i >= 0");
    ZV_ASSERT_MSG(i < size, u"i < m_CurrentSize");
    // The layout list is checked apart from the mesh names because it may be the shorter one; a
    // level with a mesh but no layout gives null without an assert.
    if (i < 0 || i >= size || i >= static_cast<int>(m_pStarBaseDef->weaponMeshLayouts.size())) return nullptr;
    return &const_cast<StarBaseDef*>(m_pStarBaseDef)->weaponMeshLayouts[static_cast<size_t>(i)];
}

// Turns a rate into a time factor: a rate of 2 gives 0.5, half the time. A rate of 0 stands for no
// change and gives 1, which also avoids dividing by zero.
float StarBase::GetBuildTimeMultiplier() const {
    const float rate = GetUpgradePropertyValue(P::FrigateBuildRate);
    return rate == 0.0f ? 1.0f : 1.0f / rate;
}

// The scuttle time is a share of the definition's unscaled build time: 200 seconds at a share of
// 0.5 give 100. An unfinished starbase has a base time of 0.
float StarBase::GetBaseScuttleTime() const {
    if (!IsConstructionFinished()) return 0.0f;
    const float base = m_pStarBaseDef != nullptr ? m_pStarBaseDef->buildOverTime.baseBuildTime : 0.0f;
    return base * GetGameplayConstants().economyData.percOfBuildTimeForScuttleTime;
}

// Loads the mesh of one level and takes the starbase's size from it. The old mesh must have been
// given back first; if one is still held the call does nothing, since replacing the pointer would
// lose the reference that ReleaseMesh has to return.
void StarBase::ApplyMeshNameInfo(const MeshNameInfo<25>& entry) {
    ZV_ASSERT_MSG(IMesh::GetMesh() == nullptr, u"m_pMesh == NULL");
    if (IMesh::GetMesh() != nullptr || g_MeshSystem == nullptr) return;
    IMesh::SetMesh(GetEntityMesh(entry.meshName.CStr(), EntityMeshKind::Module));
    ZV_ASSERT_MSG(IMesh::GetMesh() != nullptr, u"m_pMesh != NULL");
    // The starbase is as large as its mesh, once the mesh is read.
    if (IsMeshRead(IMesh::GetMesh())) ISpatial::radius = IMesh::GetMesh()->GetData().GetBoundingRadius();
}

// Gives the mesh back and clears the pointer, so a second call finds null and returns. ReapplyMesh
// relies on the cleared pointer, because ApplyMeshNameInfo refuses to load over a mesh. Run
// OnMeshReleasing first.
void StarBase::ReleaseMesh() {
    Mesh* mesh = IMesh::GetMesh();
    if (mesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(mesh);
    IMesh::SetMesh(nullptr);
}

// Ties everything that sits on mesh points to the mesh now held: buff attach points, flairs,
// weapons, build effects and hangar points. It reads the mesh through IMesh::GetMesh, so
// ApplyMeshNameInfo has to come first. OnMeshReleasing undoes it.
void StarBase::OnMeshIndexApplied(int index) {
    const int size = m_pStarBaseDef != nullptr ? static_cast<int>(m_pStarBaseDef->changeMesh.meshNameInfos.size()) : 0;
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    ZV_ASSERT_MSG(index < size, u"i < m_CurrentSize");
    if (index < 0 || index >= size) return;
    StarBaseDef* def = const_cast<StarBaseDef*>(m_pStarBaseDef);
    SetupDef(IMesh::GetMesh(), &def->buffAttachPoints);
    // Flair effects are defined per mesh level, so the set-up takes the entry of this index,
    // inside the definition.
    m_FlairEffects.Setup(&def->changeMesh.meshNameInfos[static_cast<size_t>(index)].flairEffectsDef, this);
    // A level past the end of the layout list attaches no weapons, but still gets the rest of its
    // set-up.
    if (index < static_cast<int>(def->weaponMeshLayouts.size())) {
        IWeaponOwner::AttachWeaponsToMesh(&def->weaponMeshLayouts[static_cast<size_t>(index)]);
    }
    IBuildEffectHolder::SetupEffects();
    // Hangar data already held is kept. A new level gets its own points only because
    // OnMeshReleasing has let go of the old data before.
    if (ISquadOwner::GetMeshData() == nullptr) ISquadOwner::SetupMeshData(GetHangarPointRecord(IMesh::GetMesh()));
}

// Takes down what OnMeshIndexApplied set up. It must run while the old mesh is still held, and it
// copes with a level that was only partly set up: the hangar data and the weapon layout are each
// tested before they are released.
void StarBase::OnMeshReleasing() {
    if (ISquadOwner::GetMeshData() != nullptr) ISquadOwner::ReleaseMeshData();
    // Also the record a setup made but did not take (a mesh not loaded yet): a record left
    // behind would outlive its mesh and be found again by a later mesh at the same address.
    DropHangarPointRecord(IMesh::GetMesh());
    IBuildEffectHolder::EmptyEffects();
    if (IWeaponOwner::GetLayout() != nullptr) IWeaponOwner::ReleaseWeaponSetup();
    m_FlairEffects.Release();
    ReleaseDef();
}

// Sets up the level named by the current index from scratch, replacing any mesh held. Read ends
// with it, because a saved record carries only the index and not the mesh.
void StarBase::ReapplyMesh() {
    const int index = GetCurrentIndex();
    const IChangeMeshDef<25>* definition = IChangeMesh<25>::GetDefinition();
    // A record saved before its first mesh level was set up names none; the change-mesh
    // update of the starbase pass sets the level up then.
    if (index < 0 || definition == nullptr || index >= static_cast<int>(definition->meshNameInfos.size())) return;
    // The four steps depend on each other: the set-up goes while its mesh is known, the mesh goes
    // so that the next one is accepted, and the new set-up needs the new mesh.
    OnMeshReleasing();
    ReleaseMesh();
    ApplyMeshNameInfo(definition->meshNameInfos[static_cast<size_t>(index)]);
    OnMeshIndexApplied(index);
}

// Asks the mesh itself rather than ISpatial::radius, so the result is 0 while no mesh is held,
// whereas the spatial radius keeps its last value.
float StarBase::GetMeshBoundingRadius() const {
    const Mesh* mesh = IMesh::GetMesh();
    return mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

// The mesh disappears part of the way through the explosion. With a makeMeshInvisibleTime of 2 it
// is still drawn at 1.9 seconds and hidden from 2.0 on. An inactive explosion, or one without a
// definition, hides nothing.
bool StarBase::IsMeshInvisible() const {
    // The index is tested before GetDefinition is called, because a negative one names no
    // definition; OnDeathFinished and the checksum terms do the same.
    if (!m_Explosion.IsActive() || m_Explosion.GetDefinitionIndex() < 0) return false;
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    return explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime;
}

// The band grows with the mesh: a bounding radius of 100 and a multiplier of 20 give a distance of
// 2000. Before the gameplay constants exist the multiplier is 1. The cast is there because the
// helper's update is not const while this query is.
bool StarBase::IsMeshShown(int camera) const {
    const float multiplier =
        g_GameplayConstants != nullptr ? g_GameplayConstants->GetVisibilityDistanceData().m_starBaseRadiusMultiplier : 1.0f;
    return const_cast<MeshVisibilityHelper&>(m_MeshVisibility)
        .UpdateIsMeshShown(camera, GetDistanceToCamera(camera), GetMeshBoundingRadius() * multiplier);
}

void StarBase::UpdateMeshEffects(int /*camera*/) {
    if (IsMeshInvisible()) return;
    // What the starbase shows goes on while its mesh is drawn: its buffs' effects, its lasting
    // hull damage (its sound playing at the starbase), its jump's effects, its flairs once
    // built and its build effects.
    KeepBuffEffectsAlive();
    for (const auto& list : GetPersistentEffects().m_effectsPerDef) {
        for (AttachedEffect* effect : list) {
            // Entries may be null or already finished; those are passed over rather than kept
            // going.
            if (effect == nullptr || effect->finished) continue;
            ZV_ASSERT_MSG(effect->NeedsToBeKeptAlive(), u"NeedsToBeKeptAlive()");
            if (!effect->NeedsToBeKeptAlive()) continue;
            effect->KeepAlive();
            // The sound is updated with the effect's own offset, so it is heard from the damaged
            // spot and not from the starbase's centre.
            if (effect->HasLoopingSound()) UpdateSoundAtEntity(effect->GetSound(), this, effect->GetParams().positionOffset);
        }
    }
    IHyperspace::UpdateEffects();
    if (IsConstructionFinished()) m_FlairEffects.KeepAlive();
    IBuildEffectHolder::UpdateEffects();
    IBuildOverTime::UpdateBuildEffect();
}

// The third argument tells the helper whether the explosion has already hidden the mesh, so the
// icon and the mesh go by the same test.
bool StarBase::IsIconVisible(int camera) { return IsIconVisibleHelper(this, camera, !IsMeshInvisible(), false); }

void StarBase::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.starBase, true);
}

void StarBase::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    // The icon has one mode; any other is reported and lays out nothing.
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kMainViewIconKind;
    // Without HUD colours the icon falls back to a default-made Color, and the alpha passed in is
    // not used.
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(this, alpha) : Color{};
    Brush* brush = m_pStarBaseDef != nullptr ? BrushOf(m_pStarBaseDef->starBase.mainViewIcon) : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, colour, kMainViewDrawMode));
}

// Scales with the size of the starbase: a radius of 40 at the fallback factor of 1.25 gives 50. It
// uses the spatial radius, which stays valid while no mesh is held.
float StarBase::GetMinZoomDistance() const {
    const float mult = m_pStarBaseDef != nullptr ? m_pStarBaseDef->userInterface.minZoomDistanceMult : 1.25f;
    return ISpatial::radius * mult;
}

const Brush* StarBase::GetPicture() const {
    return m_pStarBaseDef != nullptr ? BrushOf(m_pStarBaseDef->starBase.picture) : nullptr;
}

// Picks the sound by the jump's state: one handle for charging and another for travelling, null in
// any other state or without effects. The returned pointer is to a member, so it must not be kept
// beyond the starbase's life.
SoundInstanceHandle* StarBase::GetCurrentSound() {
    const HyperspaceEffects* effects = IHyperspace::GetEffects();
    if (effects == nullptr) return nullptr;
    if (m_state == HyperspaceState::Charging) {
        // The sound is set anew on each call, so the handle follows the effects in force at that
        // moment.
        m_ChargeSound.SetSound(effects->chargeUpEffectSoundID);
        return &m_ChargeSound;
    }
    if (m_state == HyperspaceState::Hyperspace) {
        m_TravelSound.SetSound(effects->travelEffectSoundID);
        return &m_TravelSound;
    }
    return nullptr;
}

// Coloured by the owner's index alone, unlike PaintIcon, which asks for the colour of the entity.
Color StarBase::GetIconColor(float alpha) const {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerOwnerIndex, alpha) : Color{};
}

// Runs when the galaxy lets the starbase go, whether or not it died first. Leaving the formation
// is therefore repeated here, since OnDeath does it only for a starbase that was destroyed.
void StarBase::OnReleased() {
    IWeaponOwner::ClearWeapons(true);
    IFormationMember::SetFormation(nullptr);
    // A starbase released while under construction takes its build effect with it.
    ReleaseBuildEffect();
}

// The upgrade value and the buff bonus are rounded down separately: 2.5 and 0.5 give 2 squads, not
// 3.
int StarBase::GetMaxNumSquads() const {
    const float bonus = GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads);
    return Math::FloatToInt(std::floor(GetUpgradePropertyValue(P::MaxNumSquads))) + Math::FloatToInt(std::floor(bonus));
}

// This and the other base getters around it take their value wholly from the upgrade properties;
// no buff or research modifier is added here, so a change to one of these values belongs in the
// upgrades.
float StarBase::GetBaseMaxAntiMatter() const { return GetUpgradePropertyValue(P::MaxAntiMatterPoints); }
float StarBase::GetBaseAntiMatterRestoreRate() const { return GetUpgradePropertyValue(P::AntiMatterRestoreRate); }
// Antimatter and the regeneration below share one condition: nothing is restored during
// construction or while regeneration is disabled.
bool StarBase::CanRestoreAntiMatter() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }
bool StarBase::CanRegenerate() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }
float StarBase::GetBaseMaxHullPoints() const { return GetUpgradePropertyValue(P::MaxHullPoints); }
float StarBase::GetBaseMaxShieldPoints() const { return GetUpgradePropertyValue(P::MaxShieldPoints); }
float StarBase::GetBaseHullPointRestoreRate() const { return GetUpgradePropertyValue(P::HullPointRestoreRate); }
float StarBase::GetBaseShieldPointRestoreRate() const { return GetUpgradePropertyValue(P::ShieldPointRestoreRate); }
float StarBase::GetBaseArmor() const { return GetUpgradePropertyValue(P::BaseArmorPoints); }
float StarBase::GetBaseMaxMitigation() const { return GetUpgradePropertyValue(P::MaxShieldMitigation); }

// Works out what destroying the starbase is worth. Only the definition's points shrink with
// unfinished construction; the upgrades count in full. With 100 points, a construction share of
// 0.5 and one upgrade at stage 2 with an xpModifier of 10, the result is 50 + 20 = 70.
float StarBase::GetExperienceLevelConstant() const {
    float e = m_pStarBaseDef != nullptr ? m_pStarBaseDef->starBase.experiencePointsForDestroying : 0.0f;
    if (!IsConstructionFinished()) e *= IBuildOverTime::GetConstructionPerc();
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* upgrade = UpgradeOf(upgrades[i]);
        // An upgrade at stage 0 adds nothing, and an entry without an upgrade part or definition
        // is skipped.
        if (upgrade != nullptr && upgrade->def != nullptr) e += static_cast<float>(upgrade->currentStage) * upgrade->def->xpModifier;
    }
    return e;
}

// Handles the moment of death once: credit to the killer, the explosion's start, salvage,
// formation, culture and the message to the player. The entity itself stays, and OnDeathFinished
// carries on from here.
void StarBase::OnDeath(Entity* killer) {
    IStats::IncrementStat(killer, IStats::StatType::NumStarBasesKilled);
    // OnDeathFinished tests the same flag. When it is off, no explosion is started and the
    // starbase is released without waiting for one.
    if (shouldPlayDeathEffects) m_Explosion.Start();
    // The buffs hear of the death.
    OnOwnerDeath(killer);
    // The starbase's worth, its upgrades included, goes to the other players with warships in
    // the well.
    AwardSalvage(GetTotalPrice(), 1.0f);
    IFormationMember::SetFormation(nullptr);
    // The well is found while the starbase still has its parent; both the culture update and the
    // message need it, and each copes with null.
    Entity* well = GetParentOfKind(ParentKind::OrbitBody, true);
    // A starbase that spread culture takes its share away from the well.
    if (GetUpgradePropertyValue(P::CultureSpreadRate) > 0.0f) {
        if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(well)) culture->UpdateCultureRate();
    }
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // Only the player at this machine's active index is told of the loss. The test for -1 keeps a
    // starbase whose own index is -1 from matching when there is no active player.
    if (active != -1 && active == playerOwnerIndex) {
        // About the well, which the details name.
        const IName* wellName = well != nullptr ? well->GetINamePtr() : nullptr;
        // The string is held in a local because the message is given a pointer to its characters,
        // which must stay valid during the call.
        const std::u16string starBaseName = GetEntityDisplayName(this);
        PostGameEventWithDetails(u"PlayerStarbaseLost", u"IDS_GAMEMESSAGE_PLAYERSTARBASELOST", {starBaseName.c_str()},
                                 u"IDS_GAMEMESSAGE_PLAYERSTARBASELOSTDETAILS",
                                 {wellName != nullptr ? wellName->name.CStr() : u""}, well);
    }
}

// Called repeatedly after death with the time passed. At the detonation the debris appears and the
// effects end, but the starbase remains until the explosion has played out: with a totalPlayTime
// of 5, it is released on the first call at 5 seconds or later. With death effects off, the first
// call does it all, without debris.
void StarBase::OnDeathFinished(float elapsedSeconds) {
    bool detonation = !shouldPlayDeathEffects;
    if (shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds)) {
        detonation = true;
        m_HasDetonated = true;
        // The wreckage appears at the detonation.
        if (GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    }
    // Null here covers both a missing group and an explosion that has not been chosen, and it
    // makes the release below happen at once.
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinitionIndex() >= 0 ? m_Explosion.GetDefinition() : nullptr;
    // Without a usable explosion the blast counts as reached at the first pass.
    const bool release = !shouldPlayDeathEffects || explosion == nullptr ||
                         (m_Explosion.IsActive() && m_Explosion.GetElapsedTime() >= explosion->totalPlayTime);
    // Both moments clear the effects, so this block can run twice for one starbase, and the calls
    // in it have to tolerate having nothing left to release.
    if (detonation || release) {
        // The mesh is gone: its flairs, its lasting hull damage, the effects of the buffs and
        // the build effect go.
        m_FlairEffects.ReleaseEffects();
        EndPersistentDamageEffects();
        ReleaseBuffEffects();
        ReleaseBuildEffect();
    }
    // Stays the last statement, so that nothing here touches the starbase after it is handed over
    // for release.
    if (release && GetGalaxy() != nullptr) GetGalaxy()->ReleaseEntity(this);
}

// Gives -1 rather than 0 without a definition, so a missing time can be told from an instant
// build. The galaxy plays no part.
float StarBase::GetBaseBuildTime(const Galaxy*) const {
    return m_pStarBaseDef != nullptr ? m_pStarBaseDef->buildOverTime.baseBuildTime : -1.0f;
}

// The game speed scalar is a rate, so the time is divided by its factor. A base of 100 seconds
// with 0.25 gives 100 / 1.25 = 80, and with -0.25 the factor is 0.8 and the time 125, each then
// multiplied by the build time scalar.
float StarBase::GetBuildTime() const {
    const float b = m_pStarBaseDef != nullptr ? m_pStarBaseDef->buildOverTime.baseBuildTime : -1.0f;
    const float g = GetBuildConstants(this).moduleBuildRateGameSpeedScalar;
    const float f = g >= 0.0f ? 1.0f + g : 1.0f / (1.0f - g);
    return GetBuildTimeScalar() * b / f;
}

// The starbase definition's keys carry no research prerequisites of their own (the upgrade
// stages carry theirs), so nothing holds a starbase's construction back.
bool StarBase::AreConstructionRequirementsMet() const { return true; }

// Tells the active player if the starbase is theirs and lies in a well, then fills the antimatter.
// The fill does not depend on the message and happens for every owner.
void StarBase::OnConstructionFinished(Entity*) {
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* well = GetParentOfKind(ParentKind::OrbitBody, true);
    if (active != -1 && active == playerOwnerIndex && well != nullptr) {
        // The starbase's name and its gravity well's, about the starbase.
        const std::u16string starBaseName = GetEntityDisplayName(this);
        const std::u16string wellName = GetEntityDisplayName(well);
        PostGameEventWithDetails(u"ModuleComplete", u"IDS_GAMEMESSAGE_MODULECOMPLETE",
                                 {starBaseName.c_str(), wellName.c_str()}, u"", {}, this);
    }
    // A new starbase starts with half its maximum added: 200 points give 100. Restoring is blocked
    // until construction is finished, so this is its first supply. A maximum of 0 adds nothing.
    const float a = 0.5f * GetBaseMaxAntiMatter();
    ZV_ASSERT_MSG(a >= 0.0f, u"antiMatterAmount >= 0.0f");
    if (a > 0.0f) AddAntiMatter(a);
}

// The upgrade's rate is added on top of the part's own and is the same for every player index and
// x.
float StarBase::GetCultureRepelRateAdditive(int playerIndex, float x) const {
    return ICultureRepel::GetCultureRepelRateAdditive(playerIndex, x) + GetUpgradePropertyValue(P::EnemyCultureRepelRate);
}

// The squads change hands with the starbase, then the minor-faction part hears of it.
void StarBase::OnPlayerOwnerChanged(int, int reason) {
    SetSquadsPlayerOwner();
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
}

// Restores the record in the order Write lays it down; a change to one needs the same change in
// the other. References to other entities are checked later, in CheckReferencesAfterLoad, and the
// mesh comes last.
void StarBase::Read(Archive& archive) {
    const int version = g_SaveGameVersion;
    archive.ReadObject(u"Basis", basis);
    IAbilityContainer::ReadContents(archive, version);
    // Read through a local because the amount is private to its part and goes back in through the
    // setter, as with the mesh index and the orbit velocity below.
    float current = GetAntiMatter();
    archive.ReadFloat(u"CurrentAntiMatter", current);
    SetAntiMatter(current);
    IAttacker::ReadContents(archive);
    IBuildOverTime::ReadContents(archive);
    IBuffContainer::ReadContents(archive);
    int meshIndex = GetCurrentIndex();
    // The key says old, but the value is the index of the current mesh level. Write uses the same
    // key, so renaming it would break existing saves.
    archive.ReadInt(u"oldMeshNameIndex", meshIndex);
    SetCurrentIndex(meshIndex);
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IDamage::ReadContents(archive);
    IEmpireWindow::ReadContents(archive);
    IHyperspace::ReadContents(archive);
    // Saves below version 193 have no such entry, so at 192 the index keeps the value it had; a
    // version of -1 reads it as well.
    if (version == -1 || version >= 193) archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.ReadString(u"Name", name.Data(), name.Capacity());
    Vector3 orbitVelocity = IOrbiter::GetVelocity();
    archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
    IOrbiter::SetVelocity(orbitVelocity);
    IOrder::ReadContents(archive);
    IParent::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IScuttle::ReadContents(archive);
    IStats::ReadContents(archive);
    ISquadOwner::ReadContents(archive);
    // Emptied first so that loaded upgrades replace those present instead of joining them.
    upgrades.Clear();
    ArchivableEntityPtrFixedVector<kMaxUpgrades> savedUpgrades(&upgrades);
    archive.ReadObject(u"starBaseUpgrades", savedUpgrades);
    ReadTradePortContents(archive);
    IWeaponOwner::ReadWeaponsRecord(archive);
    m_Explosion.ReadSavedState(archive);
    IMove::ReadContents(archive);
    IShipPhysics::state.ReadContents(archive);
    IRigidBody::ReadContents(archive);
    IFormationMember::ReadContents(archive);
    // Has to follow both the damage state and the upgrades, because the base maxima of hull and
    // shield come from upgrade properties.
    IDamage::RefreshMaxima();
    // The mesh of the saved level, so that the starbase has its size and points again; a
    // record without a level sets none up.
    ReapplyMesh();
}

// Writes the record in the order Read takes it. There is no version test here: a new save contains
// each entry, including the minor faction index that Read skips for older versions.
void StarBase::Write(Archive& archive) {
    archive.WriteObject(u"Basis", basis);
    IAbilityContainer::WriteContents(archive);
    archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
    IAttacker::WriteContents(archive);
    IBuildOverTime::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    archive.WriteInt(u"oldMeshNameIndex", GetCurrentIndex());
    // Kept in a local because the archive wrapper takes the address of a pointer, and GetParent
    // returns one by value.
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IDamage::WriteContents(archive);
    IEmpireWindow::WriteContents(archive);
    IHyperspace::WriteContents(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteString(u"Name", name.CStr(), name.Capacity());
    archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
    IOrder::WriteContents(archive);
    IParent::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IScuttle::WriteContents(archive);
    IStats::WriteContents(archive);
    ISquadOwner::WriteContents(archive);
    ArchivableEntityPtrFixedVector<kMaxUpgrades> savedUpgrades(&static_cast<const FixedVector<Entity*, kMaxUpgrades>&>(upgrades));
    archive.WriteObject(u"starBaseUpgrades", savedUpgrades);
    WriteTradePortContents(archive);
    IWeaponOwner::WriteWeaponsRecord(archive);
    m_Explosion.WriteSavedState(archive);
    IMove::WriteContents(archive);
    IShipPhysics::state.WriteContents(archive);
    IRigidBody::WriteContents(archive);
    IFormationMember::WriteContents(archive);
}

// Clears loaded references to entities that lack the part they are used for, so later code can
// rely on them. A null parent is allowed and left alone.
void StarBase::CheckReferencesAfterLoad() {
    if (Entity** parentSlot = GetParentSlot(); *parentSlot != nullptr && (*parentSlot)->GetIParentPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"parent->GetIParentPtr() != NULL");
        *parentSlot = nullptr;
    }
    // The list is rebuilt rather than edited while it is walked. Order is kept and gaps close: an
    // upgrade, a null and another upgrade become two entries.
    FixedVector<Entity*, kMaxUpgrades> kept;
    for (int i = 0; i < upgrades.Size(); ++i) {
        Entity* upgrade = upgrades[i];
        if (UpgradeOf(upgrade) == nullptr) {
            ZV_ASSERT_MSG(false, u"upgrade->GetIStarBaseUpgradePtr() != NULL");
            continue;
        }
        kept.Add(upgrade);
    }
    upgrades = kept;
    GetCargoShipController().CheckReferencesAfterLoad();
    ISquadOwner::CheckReferencesAfterLoad();
    DropSavedNonWeapons();
    IAttacker::CheckTargetsAfterLoad();
}

float StarBase::GetBaseTradeIncome() const { return GetUpgradePropertyValue(P::BaseTradeIncomeRate); }

// Any income other than zero counts, negative ones included, but only while the starbase is
// functional.
bool StarBase::IsTradeActive() const {
    return GetFunctionalState() == FunctionalState::Functional && std::fabs(GetBaseTradeIncome()) > 0.0f;
}

namespace {

// One checksum term per part of the starbase. Keeping them apart until Sum lets PrintCheckSum show
// which part differs. A new term must be added to Sum as well, or it has no effect on the result.
struct StarBaseTerms {
    uint32_t ac, ba, am, at, bot, bc, mesh, parent, da, hyperspace, orbit, na, mf, od, parentPart, pl, sc, spa, st, sqo,
        isb, tp, wo, ex, im, is, ir, iff;
    // Unsigned addition wraps around on overflow, which is well defined, so the total is the same
    // on every machine.
    uint32_t Sum() const {
        return ac + ba + am + at + bot + bc + mesh + parent + da + hyperspace + orbit + na + mf + od + parentPart + pl + sc +
               spa + st + sqo + isb + tp + wo + ex + im + is + ir + iff;
    }
};

// Gathers the terms from the live state without changing it. ComputeCheckSum and PrintCheckSum
// both use it, so the printed values are the ones that were summed.
StarBaseTerms Terms(const StarBase& s, const ExplosionEffect& explosion) {
    // The zeroing is needed: the ability and upgrade terms are built up with += from this start.
    StarBaseTerms t{};
    // Counts the filled ability slots, so three abilities give 3 whichever slots they are in.
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) t.ac += s.GetAbility(i) != nullptr ? 1u : 0u;
    t.ba = CheckSum::FromGalaxyBasis(s.basis);
    t.am = CheckSum::Fletcher32(s.GetAntiMatter());
    t.bot = s.IBuildOverTime::GetCheckSum();
    t.bc = s.IBuffContainer::GetCheckSum();
    t.at = s.IAttacker::GetCheckSum();
    // A starbase without a level has a negative index; -1 becomes 4294967295 here and wraps in the
    // sum.
    t.mesh = static_cast<uint32_t>(s.GetCurrentIndex());
    t.parent = IdOf(s.GetParent());
    t.da = s.IDamage::GetCheckSum();
    t.hyperspace = static_cast<uint32_t>(s.m_state) + static_cast<uint32_t>(s.spawnType) +
                   CheckSum::Fletcher32(s.chargeUpTimeProgress) + CheckSum::Fletcher32(s.randomJumpTimeOffset);
    t.orbit = Words(s.IOrbiter::GetVelocity());
    t.na = static_cast<uint32_t>(s.GetNameCheckSum());
    t.mf = static_cast<uint32_t>(s.minorFactionPlayerIndex);
    t.od = s.IOrder::ComputeCheckSum();
    t.parentPart = s.IParent::GetCheckSum();
    t.pl = static_cast<uint32_t>(s.playerOwnerIndex) + static_cast<uint32_t>(s.creatorPlayerIndex) +
           static_cast<uint32_t>(s.createrEntityId);
    t.spa = SpatialCheckSum(s);
    t.sc = s.IScuttle::GetCheckSum();
    t.st = s.IStats::GetCheckSum();
    t.sqo = s.ISquadOwner::GetCheckSum();
    // The IDs are simply added, so the order of the upgrades does not influence the term.
    for (int i = 0; i < s.upgrades.Size(); ++i) t.isb += IdOf(s.upgrades[i]);
    t.tp = s.GetTradePortCheckSum();
    // Only the number of weapons enters, not their state.
    t.wo = static_cast<uint32_t>(s.m_Weapons.size());
    t.im = s.IMove::GetCheckSum();
    t.is = s.IShipPhysics::state.GetCheckSum();
    t.ir = s.IRigidBody::GetCheckSum();
    t.iff = IdOf(s.GetFormation()) + Words(s.IFormationMember::offset) + (s.moveWithFormation ? 1u : 0u);
    // The term depends on the explosion's definition and not on how far it has played; without a
    // definition it is 0.
    const ExplosionEffectDef* def = explosion.GetDefinitionIndex() >= 0 ? explosion.GetDefinition() : nullptr;
    t.ex = def != nullptr ? CheckSum::Fletcher32(def->totalPlayTime) : 0u;
    return t;
}

}  // namespace

uint32_t StarBase::ComputeCheckSum() const { return Terms(*this, m_Explosion).Sum(); }

// Prints the terms by part for comparing two machines. The mesh, parent, hyperspace, parentPart
// and ex terms are summed but not printed, so if the totals differ while the lines agree, the
// cause is among those. BE is a constant 0.
void StarBase::PrintCheckSum(File* file) const {
    const StarBaseTerms t = Terms(*this, m_Explosion);
    // The format takes signed numbers, so a term of 4294967295 is printed as -1; the bits compared
    // are the same.
    const auto i = [](uint32_t v) { return static_cast<int>(v); };
    File::WriteText(file,
                    u"Ba=%d , AC=%d, AM=%d , AT=%d , BOT=%d , BC=%d , BE=%d , DA=%d , MF=%d , NA=%d , OR=%d , OD=%d , "
                    u"PL=%d , SPa=%d, SC=%d , ST=%d, SqO=%d , TP=%d , WO=%d , IM=%d , IS=%d , IR=%d , IF=%d\n",
                    i(t.ba), i(t.ac), i(t.am), i(t.at), i(t.bot), i(t.bc), 0, i(t.da), i(t.mf), i(t.na), i(t.orbit), i(t.od),
                    i(t.pl), i(t.spa), i(t.sc), i(t.st), i(t.sqo), i(t.tp), i(t.wo), i(t.im), i(t.is), i(t.ir), i(t.iff));
    File::WriteText(file, u"ISB:%d", i(t.isb));
}

}  // namespace Zorv
