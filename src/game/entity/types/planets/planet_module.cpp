/*
 * Runs a planet's orbiting module from its building through its working life to its death, its
 * save record and its checksum. Mesh, flairs and buff points change together: ApplyMeshNameInfo
 * fetches the mesh, OnMeshIndexApplied sets up the points on it, and OnMeshReleasing lets them go
 * before ReleaseMesh. Finishing the construction tells research, culture and the tutorial, and may
 * replace the module by a space mine. Death has two stages: OnDeath starts the explosion and
 * shares out the value, then OnDeathFinished follows the elapsed time until the galaxy can release
 * the module. Read and Write follow one sequence of fields, and a single set of terms feeds both
 * the checksum and its log.
 */
#include "game/entity/types/planets/planet_module.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/entity_mesh_options.h"
#include "engine/string/string_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/entity_display_name.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/research/research_enums.h"
#include "game/player/hud_color.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {
namespace {

// A missing entity counts as 0, so an empty reference adds nothing to a checksum term.
uint32_t IdOf(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }

// The components are copied into an array, so the hash covers exactly three consecutive floats,
// whatever else Vector3 may hold.
uint32_t Words(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

// Null when there is no owning player entity or when it has no player part, so callers have to
// test the result.
IPlayer* OwnerPlayer(const Entity* module) {
    Entity* player = GetPlayerOwner(module);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Takes the address of the caller's pointer, since reading has to change the pointer itself and
// not a copy of it.
void ReadReference(Archive& archive, const Char* key, Entity** target) {
    ArchivableEntityPtr reference(u"entityID", target);
    archive.ReadObject(key, reference);
}

// The reference works on the address of a pointer; the local provides one that lives until the
// write has returned.
void WriteReference(Archive& archive, const Char* key, const Entity* source) {
    const Entity* const value = source;
    ArchivableEntityPtr reference(u"entityID", &value);
    archive.WriteObject(key, reference);
}

}  // namespace

PlanetModuleOrbit_Standard::PlanetModuleOrbit_Standard(const PlanetModuleOrbit_StandardDef* def) : PlanetModuleOrbit(def) {}

// The parts receive the module as their owner and, where they have one, the address of their
// section of the definition. These are addresses and not copies, and m_pModuleDef keeps the
// definition as well, so it has to outlive the module. A null definition reaches the parts as null
// sections.
PlanetModuleOrbit::PlanetModuleOrbit(const PlanetModuleOrbitDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IAntiMatterPool(this, this),
      IAutoRotate(this, def != nullptr ? &def->autoRotate : nullptr),
      IBuildOverTime(this, def != nullptr ? &def->buildOverTime : nullptr),
      IBuffContainer(this, this),
      IChangeMesh<10>(def != nullptr ? &def->changeMesh : nullptr),
      IChild(this),
      ICollidable(this),
      IDamage(this, def != nullptr ? &def->damage : nullptr),
      IEmpireWindow(this),
      IFormationMember(this, def != nullptr ? &def->formationMember : nullptr),
      IHUD(def != nullptr ? &def->hud : nullptr),
      IMinorFactionOwned(this),
      IOrder(this),
      IParent(this),
      IPlanetModule(def != nullptr ? &def->planetModule : nullptr, this),
      IPlayerOwned(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IShield(def != nullptr ? &def->shield : nullptr),
      ISpatialModification(this),
      IScuttle(this),
      IUnitSound(def != nullptr ? &def->unitSound : nullptr),
      m_pModuleDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
    // An empty explosion name is passed on as no group at all. The group pointer is not const,
    // hence the cast on the shared definition.
    ExplosionEffectDefGroupRef* group =
        def != nullptr && !def->explosionName.IsEmpty() ? &const_cast<PlanetModuleOrbitDef*>(def)->explosionName : nullptr;
    m_Explosion.Setup(this, group);
    // The hull and shield maxima are based on m_pModuleDef, a member that is set only after the
    // base parts are constructed, so the refresh belongs in the body.
    IDamage::RefreshMaxima();
}

// The flairs and buff points go first, because they were set up for the mesh that is then given
// back.
PlanetModuleOrbit::~PlanetModuleOrbit() {
    OnMeshReleasing();
    ReleaseMesh();
}

const Char* PlanetModuleOrbit::GetScuttleName() const {
    return m_pModuleDef != nullptr ? m_pModuleDef->planetModule.nameStringID.CStr() : u"";
}

// An unfinished module has no base scuttle time. A finished one takes a part of its base build
// time: a build time of 120 and a factor of 0.25 give 30.
float PlanetModuleOrbit::GetBaseScuttleTime() const {
    if (!IsConstructionFinished() || m_pModuleDef == nullptr) return 0.0f;
    return m_pModuleDef->buildOverTime.baseBuildTime * GetGameplayConstants().economyData.percOfBuildTimeForScuttleTime;
}

// Measured from the mesh itself, so it is 0 while the module has no mesh, whereas ISpatial::radius
// keeps its last value.
float PlanetModuleOrbit::GetRenderRadius() const {
    const Mesh* mesh = IMesh::GetMesh();
    return mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

// The module uses the star of its planet; without a planet, or with one that has no render part,
// there is none.
Entity* PlanetModuleOrbit::GetRenderStar() const {
    const IRender* planet = m_pPlanet != nullptr ? m_pPlanet->GetIRenderPtr() : nullptr;
    return planet != nullptr ? planet->GetRenderStar() : nullptr;
}

// Expects the new mesh to be in place already, because the buff points are set up from it. Both
// setups work on parts of the shared definition, which is why the const is cast away, and
// OnMeshReleasing has to undo both. An index outside the list sets up nothing.
void PlanetModuleOrbit::OnMeshIndexApplied(int index) {
    if (m_pModuleDef == nullptr) return;
    PlanetModuleOrbitDef* def = const_cast<PlanetModuleOrbitDef*>(m_pModuleDef);
    if (index < 0 || index >= static_cast<int>(def->changeMesh.meshNameInfos.size())) return;
    IBuffContainer::SetupDef(IMesh::GetMesh(), &def->buffAttachPoints);
    m_Flair.Setup(&def->changeMesh.meshNameInfos[static_cast<size_t>(index)].flairEffectsDef, this);
}

void PlanetModuleOrbit::OnMeshReleasing() {
    m_Flair.Release();
    IBuffContainer::ReleaseDef();
}

// A module is hidden along with its planet's mesh. Otherwise the distance decides, judged for an
// enlarged radius: a mesh radius of 100 with a multiplier of 2 is tested as 200. A module without
// a planet is shown with no distance test at all, so only the other path needs a valid camera
// distance.
bool PlanetModuleOrbit::IsMeshShown(int camera) const {
    if (m_pPlanet == nullptr) return true;
    const IMesh* planetMesh = m_pPlanet->GetIMeshPtr();
    if (planetMesh != nullptr && !planetMesh->IsMeshShown(camera)) return false;
    ZV_ASSERT_MSG(IRender::IsDistanceToCameraValid(camera), u"IsDistanceToCameraValid()");
    const float multiplier = GetPlanetRuleConstants().planetModuleRadiusMultiplier;
    return m_MeshVisibility.UpdateIsMeshShown(camera, IRender::GetDistanceToCamera(camera), multiplier * GetRenderRadius());
}

// Once the explosion has hidden the mesh nothing is kept alive any more, or the effects would go
// on playing around an invisible module. Flairs also wait for the end of construction.
void PlanetModuleOrbit::UpdateMeshEffects(int /*camera*/) {
    if (IsMeshHiddenByExplosion()) return;
    KeepBuffEffectsAlive();
    // The lasting hull damage keeps burning, its sound playing at the module.
    for (const auto& list : GetPersistentEffects().m_effectsPerDef) {
        for (AttachedEffect* effect : list) {
            if (effect == nullptr || !effect->NeedsToBeKeptAlive()) continue;
            effect->KeepAlive();
            if (effect->HasLoopingSound()) UpdateSoundAtEntity(effect->GetSound(), this, effect->GetParams().positionOffset);
        }
    }
    if (IsConstructionFinished()) m_Flair.KeepAlive();
    if (IBuildEffectHolder* holder = GetIBuildEffectHolderPtr()) holder->UpdateEffects();
    IBuildOverTime::UpdateBuildEffect();
}

// The old mesh must have been released before this call, as ReapplyMesh does, since the pointer is
// simply replaced here. Without a mesh system the module stays without a mesh and its radius is
// left alone.
void PlanetModuleOrbit::ApplyMeshNameInfo(const MeshNameInfo<10>& entry) {
    ZV_ASSERT_MSG(IMesh::GetMesh() == nullptr, u"m_pMesh == NULL");
    if (g_MeshSystem == nullptr) return;
    IMesh::SetMesh(GetEntityMesh(entry.meshName.CStr(), EntityMeshKind::Module));
    ZV_ASSERT_MSG(IMesh::GetMesh() != nullptr, u"m_pMesh != NULL");
    // The module is as large as its mesh, once the mesh is read.
    if (IsMeshRead(IMesh::GetMesh())) ISpatial::radius = IMesh::GetMesh()->GetData().GetBoundingRadius();
}

// Clearing the pointer lets a second call end at the null test, so the destructor does not give
// back a mesh that was already released.
void PlanetModuleOrbit::ReleaseMesh() {
    Mesh* mesh = IMesh::GetMesh();
    if (mesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(mesh);
    IMesh::SetMesh(nullptr);
}

// The mesh disappears partway through the explosion: with makeMeshInvisibleTime at 1.5 it still
// shows at 1.4 and is hidden from 1.5 on. An explosion that is inactive or has no definition hides
// nothing.
bool PlanetModuleOrbit::IsMeshHiddenByExplosion() const {
    if (!m_Explosion.IsActive()) return false;
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    return explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime;
}

bool PlanetModuleOrbit::IsIconVisible(int camera) {
    return IsIconVisibleHelper(this, camera, !IsMeshHiddenByExplosion(), false);
}

void PlanetModuleOrbit::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.module, false);
}

// The icon has a single layer, pass 0. Any other pass asserts and leaves the item untouched.
void PlanetModuleOrbit::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha,
                                  int pass) {
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kMainViewIconKind;
    const Color colour = IMainViewIcon::GetIconColor(this, alpha);
    Brush* brush = m_pModuleDef != nullptr ? const_cast<BrushRef&>(m_pModuleDef->mainViewIcon).GetBrush() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, colour, 5));
}

// Grows with the module's size, so the camera stops farther from a large one: a radius of 50 and a
// factor of 1.5 give 75. Without a definition it is the radius itself.
float PlanetModuleOrbit::GetMinZoomDistance() const {
    const float mult = m_pModuleDef != nullptr ? m_pModuleDef->userInterface.minZoomDistanceMult : 1.0f;
    return ISpatial::radius * mult;
}

const Brush* PlanetModuleOrbit::GetPicture() const {
    return m_pModuleDef != nullptr ? const_cast<BrushRef&>(m_pModuleDef->picture).GetBrush() : nullptr;
}

// The index is tested before anything is released, so a bad one leaves the present mesh and points
// as they are. After that the order is fixed: points off, old mesh back, new mesh in, points on.
void PlanetModuleOrbit::ReapplyMesh() {
    const int index = GetCurrentIndex();
    const IChangeMeshDef<10>* definition = IChangeMesh<10>::GetDefinition();
    if (index < 0 || definition == nullptr || index >= static_cast<int>(definition->meshNameInfos.size())) return;
    OnMeshReleasing();
    ReleaseMesh();
    ApplyMeshNameInfo(definition->meshNameInfos[static_cast<size_t>(index)]);
    OnMeshIndexApplied(index);
}

float PlanetModuleOrbit::GetBaseMaxAntiMatter() const { return m_pModuleDef != nullptr ? m_pModuleDef->maxAntiMatter : 0.0f; }
float PlanetModuleOrbit::GetBaseAntiMatterRestoreRate() const {
    return m_pModuleDef != nullptr ? m_pModuleDef->antiMatterRestoreRate : 0.0f;
}
// Antimatter comes back under the same two conditions that CanRegenerate sets.
bool PlanetModuleOrbit::CanRestoreAntiMatter() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }

float PlanetModuleOrbit::GetBaseBuildTime(const Galaxy* galaxy) const {
    float t = m_pModuleDef != nullptr ? m_pModuleDef->buildOverTime.baseBuildTime : -1.0f;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // An owner index of -1 means no player and must not reach GetPlayer; the time then stays free
    // of research.
    Entity* ownerEntity = players != nullptr && playerOwnerIndex != -1 ? players->GetPlayer(playerOwnerIndex) : nullptr;
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner != nullptr) {
        const float m = owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ModuleBuildRateAdjustment);
        // The modifier is a rate, so it divides the time: 0.25 turns 100 into 100 / 1.25 = 80. A
        // negative one uses the reciprocal, so -0.25 turns 100 into 125. This keeps the divisor
        // above zero however low the modifier falls, where a plain 1 + m would reach zero at -1.
        t /= m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m);
    }
    return t;
}

// Answers 1, the neutral factor, when the owner index leads to no player.
float PlanetModuleOrbit::GetOwnerResearchScalar(int modifierType) const {
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(this, playerOwnerIndex);
    return owner != nullptr ? PlanetIncome::SignedScalar(owner->GetResearch().GetResearchFloatModifier(modifierType)) : 1.0f;
}

float PlanetModuleOrbit::GetBuildTime() const {
    // At its planet the module takes the planet's build time for its definition.
    const IPlanet* planet = m_pPlanet != nullptr ? m_pPlanet->GetIPlanetPtr() : nullptr;
    // The planet is asked for its time only if it has a dummy for this definition; any other
    // module falls back to its own base time below.
    if (planet != nullptr && planet->modules != nullptr && GetDef() != nullptr &&
        planet->modules->GetModuleDummy(GetDef()->name) != nullptr) {
        return planet->modules->GetModuleBuildTime(GetDef()->name);
    }
    return GetBaseBuildTime(GetGalaxy());
}

// Without an owner there is no research to ask, and without a definition no prerequisites, so both
// cases count as met.
bool PlanetModuleOrbit::AreConstructionRequirementsMet() const {
    const IPlayer* owner = OwnerPlayer(this);
    if (owner == nullptr || m_pModuleDef == nullptr) return true;
    return owner->GetResearch().MeetsPrerequisites(m_pModuleDef->planetModule.prerequisites, false, false);
}

namespace {

// The tutorial's event kind of a finished planet module.
constexpr int kTutorialModuleFinished = 16;

// A module that spreads culture changes its planet's culture by arriving or leaving.
void RefreshPlanetCulture(Entity* planet, const PlanetModuleOrbitDef* def) {
    // Written as a negated greater-than, the test turns away zero, negative rates and values that
    // are not numbers, which saves the recalculation for modules that spread nothing.
    if (def == nullptr || !(def->planetModule.cultureSpreadRate > 0.0f)) return;
    if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(planet)) culture->UpdateCultureRate();
}

}  // namespace

// The research refresh goes to the player passed in, whereas the notice and the tutorial event go
// by playerOwnerIndex.
void PlanetModuleOrbit::OnConstructionFinished(Entity* player) {
    if (IPlayer* research = player != nullptr ? player->GetIPlayerPtr() : nullptr) research->GetResearch().RefreshFieldInfos();
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    // Only the active player hears of a finished module, and only of an own one. The test for -1
    // keeps an ownerless module from matching an active index that is also -1.
    if (players != nullptr && playerOwnerIndex != -1 && players->GetActivePlayerIndex() == playerOwnerIndex &&
        !HoldsBackMineNotice()) {
        // The module's display name and its planet's, about the module.
        const std::u16string moduleName = GetEntityDisplayName(this);
        const std::u16string planetName = GetEntityDisplayName(m_pPlanet);
        PostGameEventWithDetails(u"ModuleComplete", u"IDS_GAMEMESSAGE_MODULECOMPLETE",
                                 {moduleName.c_str(), planetName.c_str()}, u"", {}, this);
    }
    RefreshPlanetCulture(m_pPlanet, m_pModuleDef);
    // Without the players' research to ask, the maximum is the base one.
    const IPlayerResearchLookup* lookup = GetPlayers();
    // A new module starts with half of its maximum: 200 gives 100. A maximum of 0 adds nothing.
    const float a = 0.5f * (lookup != nullptr ? GetMaxAntiMatter(lookup) : GetBaseMaxAntiMatter());
    ZV_ASSERT_MSG(a >= 0.0f, u"antiMatterAmount >= 0.0f");
    if (a > 0.0f) AddAntiMatter(a);
    // The tutorial learns which module its owner finished.
    if (Galaxy* galaxy = GetGalaxy()) {
        galaxy->GetTutorial().NotifyEvent(kTutorialModuleFinished, GetDef() != nullptr ? GetDef()->name : EntityDefName(),
                                          playerOwnerIndex);
    }
    // This has to stay the last step, because the swap kills the module. The null test here also
    // covers SwapForSpaceMine, which reads m_pModuleDef without testing it.
    if (m_pModuleDef != nullptr && m_pModuleDef->planetModule.swapMineType.IsValid()) SwapForSpaceMine();
}

// A field of mines is announced once, with the last of its planet's mines that is still to be
// finished or is disabled: alive mines of the planet that no minor faction holds are counted,
// all and the functional ones (this one among them).
bool PlanetModuleOrbit::HoldsBackMineNotice() const {
    if (!IPlanetModule::IsPlanetModuleOfRole(this, PlanetModuleRoleType::SPACEMINE)) return false;
    ZV_ASSERT_MSG(m_pPlanet != nullptr, u"planet != 0");
    const IPlanet* planet = m_pPlanet != nullptr ? m_pPlanet->GetIPlanetPtr() : nullptr;
    if (planet == nullptr || planet->modules == nullptr) return false;
    int all = 0;
    int functional = 0;
    for (const Entity* module : planet->modules->allModules) {
        if (!IPlanetModule::IsPlanetModuleOfRole(module, PlanetModuleRoleType::SPACEMINE) || IsMinorFactionOwned(module)) {
            continue;
        }
        const IDamage* damage = module->GetIDamagePtr();
        // A dead mine can remain in the planet's list until it is released; counted, it would hold
        // the notice back although nobody can finish it.
        if (damage != nullptr && damage->IsDead) continue;
        ++all;
        const IBuildOverTime* build = module->GetIBuildOverTimePtr();
        // This mine counts as functional whatever its state says, because the question is asked
        // while its construction is just being finished. A mine without a build part has nothing
        // left to finish.
        if (module == this || build == nullptr ||
            build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional) {
            ++functional;
        }
    }
    // With five mines, two functional and this one just finished, 5 > 3 holds the notice back.
    // When the last one is finished, 5 > 5 fails and the notice goes out.
    return all > functional;
}

// A mine module is only the mine's building site: once built, a space mine of the named kind
// takes its place, owner and frame, standing still, and the module dies quietly (no explosion,
// no share of its value) to be released at its next update.
void PlanetModuleOrbit::SwapForSpaceMine() {
    Galaxy* galaxy = GetGalaxy();
    Entity* mine = galaxy != nullptr ? galaxy->CreateEntity(m_pModuleDef->planetModule.swapMineType) : nullptr;
    // Nothing has been changed up to here, so if no mine can be created the module stays as a
    // finished one.
    if (mine == nullptr) return;
    if (ISpaceMine* part = mine->GetISpaceMinePtr()) part->OnSpawned(playerOwnerIndex);
    Entity* well = GetParentOfKind(ParentKind::OrbitBody, false);
    // The new mine may already have a parent. It is taken from that one before it joins the
    // module's well, so that two parents do not both list it; if it is in the right well already,
    // nothing moves.
    if (IChild* child = mine->GetIChildPtr(); child != nullptr && child->GetParent() != well) {
        if (Entity* previous = child->GetParent()) {
            if (IParent* parent = previous->GetIParentPtr()) parent->RemoveChild(mine);
        }
        if (IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr) parent->AddChild(mine);
    }
    if (ISpatial* spatial = mine->GetISpatialPtr()) spatial->basis = basis;
    if (IShipPhysics* physics = mine->GetIShipPhysicsPtr()) physics->state.Stop();
    // The mine has taken its parent and basis from the module by now, so the module can go.
    Kill(nullptr, false);
    // Updated after both changes, so that one pass takes in the new mine as well as the dead
    // module.
    galaxy->m_SensorSystem.Update();
}

bool PlanetModuleOrbit::CanRegenerate() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }

float PlanetModuleOrbit::GetBaseMaxHullPoints() const {
    return m_pModuleDef != nullptr ? m_pModuleDef->planetModule.hull.maxPoints : 0.0f;
}
float PlanetModuleOrbit::GetBaseMaxShieldPoints() const {
    return m_pModuleDef != nullptr ? m_pModuleDef->planetModule.shields.maxPoints : 0.0f;
}
// Restore rates, armour and mitigation are 0 until the module is finished, while the two maxima
// above hold from the start of construction.
float PlanetModuleOrbit::GetBaseHullPointRestoreRate() const {
    return m_pModuleDef != nullptr && IsConstructionFinished() ? m_pModuleDef->planetModule.hull.restoreRate : 0.0f;
}
float PlanetModuleOrbit::GetBaseShieldPointRestoreRate() const {
    return m_pModuleDef != nullptr && IsConstructionFinished() ? m_pModuleDef->planetModule.shields.restoreRate : 0.0f;
}
float PlanetModuleOrbit::GetBaseArmor() const {
    return m_pModuleDef != nullptr && IsConstructionFinished() ? m_pModuleDef->planetModule.hull.protection : 0.0f;
}
float PlanetModuleOrbit::GetBaseMaxMitigation() const {
    return m_pModuleDef != nullptr && IsConstructionFinished() ? m_pModuleDef->planetModule.shields.protection : 0.0f;
}
// An unfinished module gives experience in step with its progress: 40 points at 0.25 built give
// 10.
float PlanetModuleOrbit::GetExperienceLevelConstant() const {
    const float xp = m_pModuleDef != nullptr ? m_pModuleDef->planetModule.experiencePointsForDestroying : 0.0f;
    return IsConstructionFinished() ? xp : xp * IBuildOverTime::GetConstructionPerc();
}

// The owner's cost adjustment applies only if the module and its planet belong to the same player;
// otherwise the plain price is shared.
Price PlanetModuleOrbit::GetDeathValueShare() const {
    Price p = GetPrice(GetGalaxy());
    const int planetOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(m_pPlanet);
    if (playerOwnerIndex != -1 && playerOwnerIndex == planetOwner) {
        if (const IPlayer* owner = OwnerPlayer(this)) p = owner->GetEconomy().GetCostAdjustedPrice(p);
    }
    // A spawn count of 0 or less would divide by nothing: such a module shares its whole price.
    const int count = m_pModuleDef != nullptr ? m_pModuleDef->planetModule.spawnCount : 1;
    const float divisor = count > 0 ? static_cast<float>(count) : 1.0f;
    // With a spawn count of 3, a price of 600 credits gives this module a share of 200; metal and
    // crystal are split the same way.
    return Price(p.credits / divisor, p.metal / divisor, p.crystal / divisor);
}

// The kill is counted and the formation left on every death, even a quiet one. The explosion, the
// buffs' notice and the salvage depend on shouldPlayDeathEffects.
void PlanetModuleOrbit::OnDeath(Entity* killer) {
    IStats::IncrementStat(killer, IStats::StatType::NumModulesKilled);
    if (shouldPlayDeathEffects) {
        m_Explosion.Start();
        // The buffs hear of the death.
        OnOwnerDeath(killer);
        m_LastDeathValue = GetDeathValueShare();
        m_LastDeathFraction = IBuildOverTime::GetConstructionPerc();
        // The other players present in the well salvage the share, as far as it was built.
        AwardSalvage(m_LastDeathValue, m_LastDeathFraction);
    }
    IFormationMember::SetFormation(nullptr);
}

void PlanetModuleOrbit::OnDeathFinished(float elapsedSeconds) {
    // The short circuit matters: on a quiet death the explosion is not advanced, so no blast is
    // reported and no wreckage appears.
    const bool exploded = shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds);
    // The wreckage appears when the explosion reaches its blast.
    if (exploded && GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    bool release = !shouldPlayDeathEffects;
    if (!release) {
        // Without a usable explosion the blast counts as reached at once.
        const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
        // The blast and the end of the explosion are separate moments. With a totalPlayTime of 4
        // the module still exists at 3.9, its effects already gone if the blast has come, and is
        // released from 4 on.
        release = explosion == nullptr ||
                  (m_Explosion.IsActive() && explosion->totalPlayTime <= m_Explosion.GetElapsedTime());
    }
    if (exploded || release) {
        // The mesh is gone: the flairs, the lasting hull damage, the effects of the buffs and the
        // build effect go.
        m_Flair.ReleaseEffects();
        EndPersistentDamageEffects();
        ReleaseBuffEffects();
        ReleaseBuildEffect();
    }
    // The release comes last, so that the effects are ended before the module is handed back to
    // the galaxy.
    if (release && GetGalaxy() != nullptr) GetGalaxy()->ReleaseEntity(this);
}

// The planet has to drop the module before its culture rate is worked out again, or this module's
// spread would still be counted. The owner's research is refreshed as it was when the construction
// finished.
void PlanetModuleOrbit::OnDetachedFromGalaxy() {
    IPlanet* planet = m_pPlanet != nullptr ? m_pPlanet->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->modules != nullptr) planet->modules->RemoveModule(this, false);
    RefreshPlanetCulture(m_pPlanet, m_pModuleDef);
    if (IPlayer* owner = OwnerPlayer(this)) owner->GetResearch().RefreshFieldInfos();
}

void PlanetModuleOrbit::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
    IPlanet* planet = m_pPlanet != nullptr ? m_pPlanet->GetIPlanetPtr() : nullptr;
    (void)previousOwnerIndex;
    // The recount takes no player index, which is why previousOwnerIndex stays unused.
    if (planet != nullptr && planet->modules != nullptr) planet->modules->RecountPlayerModules();
}

// Keeps the same order as OnDetachedFromGalaxy: out of the planet's list first, then the culture
// rate. The formation is left here too, since a module can be released without having gone through
// OnDeath.
void PlanetModuleOrbit::OnReleased() {
    IPlanet* planet = m_pPlanet != nullptr ? m_pPlanet->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->modules != nullptr) planet->modules->RemoveModule(this, true);
    RefreshPlanetCulture(m_pPlanet, m_pModuleDef);
    IFormationMember::SetFormation(nullptr);
    // A module released while under construction takes its build effect with it.
    ReleaseBuildEffect();
}

// Keys and order have to match Write field by field; a change in one needs the same change in the
// other. A new field also needs a version test here, as minorFactionPlayerIndex has, so that older
// saves still load.
void PlanetModuleOrbit::Read(Archive& archive) {
    const int version = g_SaveGameVersion;
    IAbilityContainer::ReadContents(archive, version);
    float current = GetAntiMatter();
    archive.ReadFloat(u"CurrentAntiMatter", current);
    SetAntiMatter(current);
    const int constructedIndex = GetCurrentIndex();
    int meshIndex = constructedIndex;
    archive.ReadInt(u"oldMeshNameIndex", meshIndex);
    // The index must be set before ReapplyMesh, which picks the mesh by asking GetCurrentIndex.
    SetCurrentIndex(meshIndex);
    // The mesh of the saved entry, so that the module has its size and points again (the
    // radius enters the checksum); a record without an entry sets none up.
    if (meshIndex != constructedIndex) ReapplyMesh();
    archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IDamage::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    ReadReference(archive, u"Planet", &m_pPlanet);
    ReadReference(archive, u"resourceAsteroid", &resourceAsteroid);
    archive.ReadObject(u"Basis", basis);
    IBuildOverTime::ReadContents(archive);
    IBuffContainer::ReadContents(archive);
    // The reference fills the child's parent slot directly, with no AddChild call;
    // CheckReferencesAfterLoad tests the result.
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    IEmpireWindow::ReadContents(archive);
    // Saves up to version 192 do not hold this field, so the member keeps its value there. A
    // version of -1 is read like the newest layout.
    if (version == -1 || version > 192) archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    IParent::ReadContents(archive);
    Vector3 orbitVelocity = IOrbiter::GetVelocity();
    archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
    IOrbiter::SetVelocity(orbitVelocity);
    IOrder::ReadContents(archive);
    IStats::ReadContents(archive);
    IScuttle::ReadContents(archive);
    m_Explosion.ReadSavedState(archive);
    IFormationMember::ReadContents(archive);
    // Refreshed again at the end, when the owner and the buffs that can alter the maxima have been
    // read.
    IDamage::RefreshMaxima();
}

// Mirrors Read. No version is tested here, because a new record holds all the fields of the
// present layout.
void PlanetModuleOrbit::Write(Archive& archive) {
    IAbilityContainer::WriteContents(archive);
    archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
    archive.WriteInt(u"oldMeshNameIndex", GetCurrentIndex());
    archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IDamage::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    WriteReference(archive, u"Planet", m_pPlanet);
    WriteReference(archive, u"resourceAsteroid", resourceAsteroid);
    archive.WriteObject(u"Basis", basis);
    IBuildOverTime::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    // GetParent returns a value, so a named local is needed to give the reference an address.
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    IEmpireWindow::WriteContents(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    IParent::WriteContents(archive);
    archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
    IOrder::WriteContents(archive);
    IStats::WriteContents(archive);
    IScuttle::WriteContents(archive);
    m_Explosion.WriteSavedState(archive);
    IFormationMember::WriteContents(archive);
}

// A reference to an entity of the wrong kind asserts and becomes null, which the null tests
// elsewhere then handle. This needs the referenced entities themselves, which may not be there yet
// while Read runs.
void PlanetModuleOrbit::CheckReferencesAfterLoad() {
    if (Entity** parentSlot = GetParentSlot(); *parentSlot != nullptr && (*parentSlot)->GetIParentPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"parent->GetIParentPtr() != NULL");
        *parentSlot = nullptr;
    }
    if (m_pPlanet != nullptr && m_pPlanet->GetIPlanetPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"m_pPlanet->GetIPlanetPtr() != NULL");
        m_pPlanet = nullptr;
    }
    if (resourceAsteroid != nullptr && resourceAsteroid->GetIResourceAsteroidPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"resourceAsteroid->GetIResourceAsteroidPtr() != NULL");
        resourceAsteroid = nullptr;
    }
}

namespace {

// One field for each contribution to the checksum. The sum is unsigned, so an overflow wraps in a
// defined way and gives the same result everywhere.
struct ModuleTerms {
    uint32_t ac, am, mesh, avoidance, da, po, pm, ba, bot, bc, ch, mf, pa, ob, od, st, sc, sp, ex, fo;
    uint32_t Sum() const {
        return ac + am + mesh + avoidance + da + po + pm + ba + bot + bc + ch + mf + pa + ob + od + st + sc + sp + ex + fo;
    }
};

ModuleTerms Terms(const PlanetModuleOrbit& m, const ExplosionEffect& explosion) {
    ModuleTerms t{};
    // Only the number of filled ability slots enters the sum, not which abilities they hold.
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) t.ac += m.GetAbility(i) != nullptr ? 1u : 0u;
    t.am = CheckSum::Fletcher32(m.GetAntiMatter());
    t.mesh = static_cast<uint32_t>(m.GetCurrentIndex());
    t.avoidance = Words(m.m_avoidanceAcceleration);
    t.da = m.IDamage::GetCheckSum();
    // An index of -1 becomes the largest unsigned value: owner -1, creator -1 and entity 0 add up
    // to 4294967294, which the log shows as -2.
    t.po = static_cast<uint32_t>(m.playerOwnerIndex) + static_cast<uint32_t>(m.creatorPlayerIndex) +
           static_cast<uint32_t>(m.createrEntityId);
    t.pm = IdOf(m.m_pPlanet) + IdOf(m.resourceAsteroid);
    t.ba = CheckSum::FromGalaxyBasis(m.basis);
    t.bot = m.IBuildOverTime::GetCheckSum();
    t.bc = m.IBuffContainer::GetCheckSum();
    t.ch = IdOf(m.GetParent());
    t.mf = static_cast<uint32_t>(m.minorFactionPlayerIndex);
    t.pa = m.IParent::GetCheckSum();
    t.ob = Words(m.IOrbiter::GetVelocity());
    t.od = m.IOrder::ComputeCheckSum();
    t.st = m.IStats::GetCheckSum();
    t.sc = m.IScuttle::GetCheckSum();
    t.sp = SpatialCheckSum(m);
    // The index is tested before the definition is asked for; while none is chosen the term is 0.
    const ExplosionEffectDef* def = explosion.GetDefinitionIndex() >= 0 ? explosion.GetDefinition() : nullptr;
    t.ex = def != nullptr ? CheckSum::Fletcher32(def->totalPlayTime) : 0u;
    t.fo = IdOf(m.GetFormation()) + Words(m.IFormationMember::offset) + (m.moveWithFormation ? 1u : 0u);
    return t;
}

}  // namespace

uint32_t PlanetModuleOrbit::ComputeCheckSum() const { return Terms(*this, m_Explosion).Sum(); }

void PlanetModuleOrbit::PrintCheckSum(File* file) const {
    const ModuleTerms t = Terms(*this, m_Explosion);
    const auto i = [](uint32_t v) { return static_cast<int>(v); };
    // The mesh and avoidance terms are part of the total but have no entry in this line, so the
    // printed terms need not add up to its first number.
    File::WriteText(file,
                    u"%d: AC-%d AM-%d DA-%d PO-%d PM-%d BA-%d BOT-%d BC-%d CH-%d MF-%d PA-%d OB-%d OD-%d ST-%d SC-%d "
                    u"SP-%d EX-%d FO-%d\n",
                    i(ComputeCheckSum()), i(t.ac), i(t.am), i(t.da), i(t.po), i(t.pm), i(t.ba), i(t.bot), i(t.bc),
                    i(t.ch), i(t.mf), i(t.pa), i(t.ob), i(t.od), i(t.st), i(t.sc), i(t.sp), i(t.ex), i(t.fo));
    // The lines from here on give details behind the DA and BC terms, to narrow down which value
    // differs between two logs.
    File::WriteText(file, u"CurrentHullPoints:%d\n", i(CheckSum::Fletcher32(GetHullPoints())));
    for (const DamageApplier& applier : GetDamageAppliers()) File::WriteText(file, u"DamageApply:%d\n", i(applier.GetCheckSum()));
    const IBuffContainer::CheckSumDetails b = IBuffContainer::GetCheckSumDetails();
    File::WriteText(file, u"BC:%d Bu:%d PP:%d PH:%d WP:%d CF:%d CB:%d CP:%d\n", i(b.Total()), i(b.buffs),
                    i(b.proxySensorPlayers), i(b.proxyHyperspaceDetectorPlayers), i(b.weaponPassiveBuffs),
                    i(b.floatModifiers), i(b.boolModifiers), i(b.cachedState));
}

// Stacking needs the same definition object, not just an equal name, and the same owner. For minor
// factions only whether both modules are held is compared, or neither; the faction index itself
// plays no part.
bool PlanetModuleOrbit::CanStackWith(const Entity* entity) const {
    if (entity == nullptr || entity->GetDef() != GetDef() || entity->GetIPlanetModulePtr() == nullptr) return false;
    const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
    const bool otherMinor = minor != nullptr && minor->minorFactionPlayerIndex != -1;
    return IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == playerOwnerIndex &&
           otherMinor == (minorFactionPlayerIndex != -1);
}

// Without a HUD colour table the colour falls back to the one of the empire window part.
Color PlanetModuleOrbit::GetIconColor(float alpha) const {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerOwnerIndex, alpha)
                                 : IEmpireWindow::GetIconColor(alpha);
}

}  // namespace Zorv
