#include "game/entity/types/ships/large_ship_entity.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/entity_mesh_options.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_event_sink.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/ai/mission_management.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/cosmetic_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/player/player_economy.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_enums.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/effect/explosion_effect_def_group_ref.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {

namespace {

// The saved-game versions of the outlaw and minor-faction keys: "isMilitia" from 39 to 192,
// "isOutlaw" and "minorFactionPlayerIndex" from 193 on (and for the current form, -1).
constexpr int kMilitiaSaveVersion = 39;
constexpr int kOutlawSaveVersion = 193;

// A signed factor: 1 + s for s of 0 or more, 1 / (1 - s) below.
float SignedFactor(float s) { return s >= 0.0f ? 1.0f + s : 1.0f / (1.0f - s); }

uint32_t VectorCheckSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

// The sections a type has, or null for a type without them (the slot is then an absent part).
template <class D>
auto ShipSectionOf(const D* def) {
    if constexpr (requires { def->shipSection; }) {
        return &def->shipSection;
    } else {
        return nullptr;
    }
}

template <class D>
const IFrigateDefinition* FrigateSectionOf(const D* def) {
    if constexpr (requires { def->frigate; }) {
        return &def->frigate;
    } else {
        return nullptr;
    }
}

// The cargo section of a frigate type (null for the other ships): the frigate's cargo part
// belongs to the ship and reads its definition, so a cargo ship flies its trips.
template <class D>
const ICargoShipDef* CargoSectionOf(const D* def) {
    if constexpr (requires { def->cargoShip; }) {
        return &def->cargoShip;
    } else {
        return nullptr;
    }
}

// The envoy section of a frigate type (null for the other ships).
template <class D>
const IEnvoyDef* EnvoySectionOf(const D* def) {
    if constexpr (requires { def->envoy; }) {
        return &def->envoy;
    } else {
        return nullptr;
    }
}

// The squad-owner section of a type that carries squads (a cosmetic ship carries none).
template <class D>
const ISquadOwnerDefinition* SquadOwnerSectionOf(const D* def) {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(def->squadOwner)>, ISquadOwnerDefinition>) {
        return &def->squadOwner;
    } else {
        return nullptr;
    }
}

// The bombing section of a bomber type, the fleet-member and formation-member sections of a
// warship type (null for the others, whose slots are absent).
template <class D>
const IBombPlanetDefinition* BombingSectionOf(const D* def) {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(def->bombing)>, IBombPlanetDefinition>) {
        return &def->bombing;
    } else {
        return nullptr;
    }
}

template <class D>
const IFleetMemberDefinition* FleetMemberSectionOf(const D* def) {
    if constexpr (requires { def->fleetMember; }) {
        return &def->fleetMember;
    } else {
        return nullptr;
    }
}

template <class D>
const IFormationMemberDefinition* FormationMemberSectionOf(const D* def) {
    if constexpr (requires { def->formationMember; }) {
        return &def->formationMember;
    } else {
        return nullptr;
    }
}

uint32_t EntityIdTerm(const Entity* entity) {
    return entity != nullptr ? static_cast<uint32_t>(entity->GetEntityID()) : 0u;
}

// The weapons a new ship fires with: a frigate's of level 0, the others' single section.
template <class D>
const IWeaponOwnerDefinition* LevelZeroWeaponsOf(const D* def) {
    if constexpr (requires { def->GetWeaponOwnerDefinition(0); }) {
        return &def->GetWeaponOwnerDefinition(0);
    } else {
        return &def->weaponOwner;
    }
}


}  // namespace

uint32_t SpatialCheckSum(const ISpatial& spatial) { return spatial.GetCheckSum(); }

template <class Def, class ShipPart, int N>
LargeShipEntity<Def, ShipPart, N>::LargeShipEntity(const Def* def)
    : Entity(def),
      IAbilityContainer(this, &def->abilities),
      IAntiMatterPool(this, this),
      IAttacker(this, &def->attacker, LevelZeroWeaponsOf(def), true),
      BombPlanetSlot(this, BombingSectionOf(def)),
      IBuffContainer(this, this),
      CapitalShipSlot(this, ShipSectionOf(def)),
      CargoShipSlot(this, CargoSectionOf(def)),
      EarlyChangeMeshSlot(&def->changeMesh),
      IChild(this),
      IShipCollidable(this),
      CultureRepelSlot(this),
      IDamage(this, &def->damage),
      IEmpireWindow(this),
      FrigateFleetMemberSlot(this, FleetMemberSectionOf(def)),
      FrigateSlot(FrigateSectionOf(def)),
      FleetMemberSlot(this, FleetMemberSectionOf(def)),
      FormationMemberSlot(this, FormationMemberSectionOf(def)),
      IHUD(&def->hud),
      // The jump part knows its ship and the type's jump section (its own effects and sounds).
      IHyperspace(this, def != nullptr ? &def->hyperspace : nullptr),
      ModuleConstructorSlot(this, FrigateSectionOf(def)),
      IMove(this),
      IMinorFactionOwned(this),
      IMovingSound(this),
      NameSlot(this),
      IOrder(this),
      IParent(this),
      IPlayerOwned(this),
      IRender(this, &def->render),
      IRigidBody(this, &def->rigidBody),
      IScuttle(this),
      IShipPhysics(this, &def->shipPhysics),
      // The shield mesh and whether it is drawn come from the definition's shield section.
      IShield(&def->shield),
      ISpatialModification(this),
      WarshipStatsSlot(),
      ISquadOwner(this, SquadOwnerSectionOf(def)),
      TitanSlot(this, ShipSectionOf(def)),
      IUnitSound(&def->unitSound),
      WeaponOwnerSlot(this, LevelZeroWeaponsOf(def)),
      LateChangeMeshSlot(&def->changeMesh),
      EnvoySlot(this, EnvoySectionOf(def)),
      m_pShipDef(def),
      m_EngineSoundHandle(def->engineSoundID),
      m_ChargeSoundHandle(def->hyperspace.effects.chargeUpEffectSoundID),
      m_TravelSoundHandle(def->hyperspace.effects.travelEffectSoundID) {
    IPing::lastPingTime = IPing::kNoPingTime;
    // A warship weighs its supply slots when its formation tests its readiness to jump.
    if constexpr (kIsLargeShip) IFormationMember::supplySlots = Section().slotCount;
    // One draw from the simulation stream whenever the group exists and is not empty: the
    // choice is part of the lock-step state. A ship without a group name looks for none.
    ExplosionEffectDefGroupRef& group = const_cast<Def*>(def)->explosionName;
    m_Explosion.Setup(this, group.IsEmpty() ? nullptr : &group);
    const Char* engineSound = def->engineSoundID.GetName();
    if (engineSound[0] != 0 && g_SoundSystem != nullptr) {
        m_EngineSound.SetSoundData(g_SoundSystem->GetSoundDataPool().FindSoundData(engineSound, true));
    }
    IDamage::RefreshMaxima();
}

template <class Def, class ShipPart, int N>
LargeShipEntity<Def, ShipPart, N>::~LargeShipEntity() {
    // A ship never released (outside a galaxy) still stops the sounds that follow it.
    IMovingSound::StopSounds();
    OnMeshReleasing();
    ReleaseMesh();
    // Weapons of a ship in a galaxy went with its release; a ship outside one (a registry
    // dummy) owns its weapons alone.
    IWeaponOwner::ClearWeapons(false);
    // Orders still queued go with the ship without being stopped: nothing they would tell
    // is left to hear it.
    IOrder::DetachFromEntity(this);
}

template <class Def, class ShipPart, int N>
int LargeShipEntity<Def, ShipPart, N>::GetShipLevel() const {
    if constexpr (kIsTitan) {
        return ITitan::m_ExperienceLevel;
    } else if constexpr (kIsFrigate) {
        return IFrigate::GetLevel();
    } else {
        return ICapitalShip::m_ExperienceLevel;
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::FrigateValue(const BuffLevelFloatTable& table) const {
    const int level = GetShipLevel();
    return level < 0 ? 0.0f : table.GetValue(level);
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::UpgradeValue(TitanUpgradePropertyType::Enum property) const {
    if constexpr (kIsTitan) {
        return ITitan::GetUpgradePropertyTotal(property);
    } else {
        (void)property;
        return 0.0f;
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseMaxAntiMatter() const {
    if constexpr (kIsFrigate) {
        return m_pShipDef->maxAntiMatter;
    } else {
        return AtLevel(Section().maxAntiMatter) + UpgradeValue(TitanUpgradePropertyType::MaxAntiMatterPoints);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseAntiMatterRestoreRate() const {
    if constexpr (kIsFrigate) {
        return m_pShipDef->antiMatterRestoreRate;
    } else {
        return AtLevel(Section().antiMatterRestoreRate) + UpgradeValue(TitanUpgradePropertyType::AntiMatterRestoreRate);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetAbilityCooldownRateScalar() const {
    return 1.0f + UpgradeValue(TitanUpgradePropertyType::AbilityCooldownRate);
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::CanRegenerate() const {
    if (IBuffContainer::IsRegenerationDisabled()) return false;
    return m_state == HyperspaceState::None || m_state == HyperspaceState::Charging;
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseMaxHullPoints() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.maxHullPoints);
    } else {
        return AtLevel(Section().maxHullPoints) + UpgradeValue(TitanUpgradePropertyType::MaxHullPoints);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseMaxShieldPoints() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.maxShieldPoints);
    } else {
        return AtLevel(Section().maxShieldPoints) + UpgradeValue(TitanUpgradePropertyType::MaxShieldPoints);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseHullPointRestoreRate() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.hullPointRestoreRate);
    } else {
        return AtLevel(Section().hullPointRestoreRate) + UpgradeValue(TitanUpgradePropertyType::HullPointRestoreRate);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseShieldPointRestoreRate() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.shieldPointRestoreRate);
    } else {
        return AtLevel(Section().shieldPointRestoreRate) + UpgradeValue(TitanUpgradePropertyType::ShieldPointRestoreRate);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseArmor() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.baseArmorPoints);
    } else {
        return AtLevel(Section().armorPointsFromExperience) + UpgradeValue(TitanUpgradePropertyType::BaseArmorPoints);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseMaxMitigation() const {
    if constexpr (kIsFrigate) {
        return FrigateValue(m_pShipDef->frigate.maxMitigation);
    } else {
        return AtLevel(Section().maxMitigation);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetExperienceLevelConstant() const {
    if constexpr (kIsFrigate) {
        // An illusion is worth nothing to its killer.
        if (IsIllusionFrigate(this)) return 0.0f;
        return FrigateValue(m_pShipDef->frigate.experiencePointsForDestroying);
    } else {
        if constexpr (kIsTitan) {
            return GetTitanLevelData(GetShipLevel()).experienceGainedForDestroying;
        } else {
            return GetCapitalShipLevelData(GetShipLevel()).experienceGainedForDestroying;
        }
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetWeaponCooldownMultiplier() const {
    if constexpr (kIsFrigate) {
        // A frigate's levels are built into its weapon definitions.
        return 1.0f;
    } else {
        return SignedFactor(-AtLevel(m_pShipDef->weaponCooldownDecreasePerc));
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetWeaponDamageMultiplier() const {
    if constexpr (kIsFrigate) {
        return 1.0f;
    } else {
        return SignedFactor(UpgradeValue(TitanUpgradePropertyType::WeaponDamage) +
                            AtLevel(m_pShipDef->weaponDamageIncreasePerc));
    }
}

template <class Def, class ShipPart, int N>
int LargeShipEntity<Def, ShipPart, N>::GetAttackType() const {
    const IWeaponOwnerDefinition* weapons = IWeaponOwner::GetDefinition();
    return weapons != nullptr ? weapons->mainAttackType : -1;
}

template <class Def, class ShipPart, int N>
int LargeShipEntity<Def, ShipPart, N>::GetMaxNumSquads() const {
    if constexpr (kIsFrigate) {
        return m_pShipDef->maxNumCommandPoints +
               Math::FloorToInt(GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads));
    } else {
        return Math::FloorToInt(AtLevel(m_pShipDef->commandPoints)) +
               Math::FloorToInt(GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads));
    }
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::CanBuildSquads() const {
    if (IDamage::IsDead) return false;
    if (m_state != HyperspaceState::None && m_state != HyperspaceState::Charging) return false;
    return !IsConstructionDisabled();
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetFightersPerSquadAdjustment() const {
    float adjustment = GetFloatModifierSum(BuffEntityModifierType::FightersPerSquadron);
    if (const IPlayer* player = GetEntityOwnerPlayer(this)) {
        adjustment += player->GetResearch().GetResearchFloatModifier(
            ResearchFloatModifierType::CarrierFightersPerSquadAdjustment);
    }
    return adjustment;
}

template <class Def, class ShipPart, int N>
int LargeShipEntity<Def, ShipPart, N>::GetBonusTargetsPerBank() const {
    if constexpr (kIsTitan || kIsFrigate) {
        return 0;
    } else {
        const IPlayer* player = GetEntityOwnerPlayer(this);
        if (player == nullptr) return 0;
        const PlayerResearch& research = player->GetResearch();
        return Math::FloorToInt(
                   research.GetResearchFloatModifier(ResearchFloatModifierType::CapitalShipWeaponTargetPerBankAdjustment)) +
               Math::FloorToInt(research.GetResearchFloatModifier(
                   ResearchFloatModifierType::WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases));
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetCultureRepelRate() const {
    if constexpr (kIsFrigate) {
        return 0.0f;
    } else {
        return AtLevel(Section().cultureProtectRate) + GetFloatModifierSum(BuffEntityModifierType::CultureRepelRateAdditive);
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetShipCultureRepelRateScalar() const {
    if constexpr (kIsFrigate) {
        return 0.0f;
    } else {
        float scalar = GetFloatModifierSum(BuffEntityModifierType::CultureRepelRateScalar);
        const Entity* orbitBody = IChild::GetParentOfKind(ParentKind::OrbitBody, true);
        const IBuffContainer* wellBuffs = orbitBody != nullptr ? orbitBody->GetIBuffContainerPtr() : nullptr;
        if (wellBuffs != nullptr && orbitBody != this) {
            scalar += wellBuffs->GetFloatModifierSum(BuffEntityModifierType::CultureRepelRateScalar);
        }
        if constexpr (!kIsTitan) {
            if (const IPlayer* player = GetEntityOwnerPlayer(this)) {
                scalar += player->GetResearch().GetResearchFloatModifier(
                    ResearchFloatModifierType::CapitalShipCultureProtectRateAdjustment);
            }
        }
        return scalar;
    }
}

template <class Def, class ShipPart, int N>
const Char* LargeShipEntity<Def, ShipPart, N>::GetScuttleName() const {
    if constexpr (kIsFrigate) {
        const Char* id = m_pShipDef != nullptr ? m_pShipDef->frigate.nameStringID.CStr() : u"";
        return g_StringSystem != nullptr && g_StringSystem->HasStartedUp() && id[0] != 0 ? g_StringSystem->GetString(id)
                                                                                        : u"";
    } else {
        return IName::name.CStr();
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetBaseScuttleTime() const {
    if constexpr (kIsFrigate) {
        return m_pShipDef->frigate.buildTime * GetGameplayConstants().economyData.percOfBuildTimeForScuttleTime;
    } else {
        return Section().buildTime * GetGameplayConstants().economyData.percOfBuildTimeForScuttleTime;
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    (void)previousOwnerIndex;
    (void)reason;
    SetSquadsPlayerOwner();
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::AddShipExperience(float amount) {
    if constexpr (!kIsFrigate) ShipPart::AddExperience(amount);
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::IsShown() const {
    if (IDamage::IsDead) return false;
    if constexpr (kIsFrigate) return ICargoShip::cargoType == -1;
    return true;
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::CanStackWith(const Entity* entity) const {
    if constexpr (!kIsFrigate) {
        (void)entity;
        return false;
    } else {
        if (entity == nullptr || entity->GetIFrigatePtr() == nullptr || entity->GetDef() != GetDef()) return false;
        const IOutlaw* outlaw = entity->GetIOutlawPtr();
        const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
        const bool otherOutlaw = outlaw != nullptr && outlaw->isOutlaw;
        const bool otherMinor = minor != nullptr && minor->minorFactionPlayerIndex != -1;
        return IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == IPlayerOwned::playerOwnerIndex &&
               otherOutlaw == IOutlaw::isOutlaw && otherMinor == (IMinorFactionOwned::minorFactionPlayerIndex != -1);
    }
}

template <class Def, class ShipPart, int N>
Color LargeShipEntity<Def, ShipPart, N>::GetIconColor(float alpha) const {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(IPlayerOwned::playerOwnerIndex, alpha)
                                 : IEmpireWindow::GetIconColor(alpha);
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::ApplyMeshNameInfo(const MeshNameInfo<N>& entry) {
    ZV_ASSERT_MSG(IMesh::GetMesh() == nullptr, u"m_pMesh == NULL");
    if (g_MeshSystem == nullptr) return;
    IMesh::SetMesh(GetEntityMesh(entry.meshName.CStr(), EntityMeshKind::Ship));
    ZV_ASSERT_MSG(IMesh::GetMesh() != nullptr, u"m_pMesh != NULL");
    // The ship is as large as its mesh, once the mesh is read (a definition's dummy takes its
    // mesh before any mesh file is read).
    if (IsMeshRead(IMesh::GetMesh())) ISpatial::radius = IMesh::GetMesh()->GetData().GetBoundingRadius();
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnReleased() {
    ReleaseAbilities();
    if constexpr (kIsTitan) ITitan::ReleaseUpgrades();
    IWeaponOwner::ClearWeapons(true);
    // A released ship leaves its formation and fleet, so that neither names it again.
    if constexpr (kHasFleetParts) {
        IFormationMember::SetFormation(nullptr);
        IFleetMember::SetFleet(nullptr);
    }
    // A released ship leaves its mission's roster, so that no roster keeps it.
    LeaveRosterMission(this);
    // The sounds that followed the ship stop with it.
    IMovingSound::StopSounds();
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::RebuildMesh() {
    const int index = IChangeMesh<N>::GetCurrentIndex();
    const IChangeMeshDef<N>* definition = IChangeMesh<N>::GetDefinition();
    if (index < 0 || definition == nullptr || index >= static_cast<int>(definition->meshNameInfos.size())) return;
    OnMeshReleasing();
    ReleaseMesh();
    ApplyMeshNameInfo(definition->meshNameInfos[static_cast<size_t>(index)]);
    OnMeshIndexApplied(index);
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnMeshIndexApplied(int index) {
    SetupDef(IMesh::GetMesh(), &const_cast<Def*>(m_pShipDef)->buffAttachPoints);
    // The flair of the entry's mesh; the entry's flair points are searched by the first ship
    // of the definition that shows it.
    auto& entries = const_cast<Def*>(m_pShipDef)->changeMesh.meshNameInfos;
    m_FlairEffects.Release();
    if (index >= 0 && index < static_cast<int>(entries.size()) && IMesh::GetMesh() != nullptr) {
        m_FlairEffects.Setup(&entries[static_cast<size_t>(index)].flairEffectsDef, this);
    }
    // A cosmetic ship carries no squads and so binds no hangar points.
    if constexpr (!kIsCosmetic) {
        if (ISquadOwner::GetMeshData() == nullptr) ISquadOwner::SetupMeshData(GetHangarPointRecord(IMesh::GetMesh()));
    }
    // The weapon points of the entry's mesh, laid out once per entry for every ship of the
    // definition.
    auto& layouts = const_cast<Def*>(m_pShipDef)->weaponMeshLayouts;
    if (index >= 0 && index < static_cast<int>(layouts.size())) {
        MeshEntryWeaponOwner::currentLayout = &layouts[static_cast<size_t>(index)];
        IWeaponOwner::AttachWeaponsToMesh(MeshEntryWeaponOwner::currentLayout);
    }
    // The exhaust at the entry's exhaust points, found once per entry for every ship of the
    // definition.
    auto& exhausts = const_cast<Def*>(m_pShipDef)->exhaustMeshData;
    if (index >= 0 && index < static_cast<int>(exhausts.size())) {
        m_Exhaust.Setup(&m_pShipDef->exhaustParticleSystemName, &exhausts[static_cast<size_t>(index)]);
        UpdatePlayerColor();
    }
    // The bomb points of the entry's mesh, found once per entry for every ship of the
    // definition.
    if constexpr (kHasBombing) {
        auto& bombs = const_cast<Def*>(m_pShipDef)->bombMeshData;
        if (index >= 0 && index < static_cast<int>(bombs.size())) {
            IBombPlanet::SetupBombEffectPoints(&bombs[static_cast<size_t>(index)], IMesh::GetMesh());
        }
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::UpdateMeshEffects(int camera) {
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    if (m_Explosion.IsActive() && explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime) {
        return;
    }
    // What the ship shows goes on while its mesh is drawn: its buffs' effects, its jump's
    // charge-up and travel effects and its lasting damage, then the engine exhaust.
    KeepBuffEffectsAlive();
    IHyperspace::UpdateEffects();
    KeepPersistentDamageEffectsAlive();
    m_Exhaust.Update(camera);
    m_FlairEffects.KeepAlive();
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::UpdatePlayerColor() {
    const int owner = IPlayerOwned::GetPlayerIndex();
    if (g_HUDColor != nullptr && owner != -1) m_Exhaust.SetParticleColor(g_HUDColor->GetPlayerColor(owner, 1.0f));
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnMeshReleasing() {
    // The flair goes, and gives the entry's flair points up, before the mesh does.
    m_FlairEffects.Release();
    m_Exhaust.Reset();
    if constexpr (kHasBombing) IBombPlanet::ReleaseBombEffectPoints();
    if (IWeaponOwner::GetLayout() != nullptr) IWeaponOwner::ReleaseWeaponSetup();
    MeshEntryWeaponOwner::currentLayout = nullptr;
    ReleaseDef();
    if (ISquadOwner::GetMeshData() != nullptr) ISquadOwner::ReleaseMeshData();
    // Also the record a setup made but did not take (a mesh not loaded yet): a record left
    // behind would outlive its mesh and be found again by a later mesh at the same address.
    DropHangarPointRecord(IMesh::GetMesh());
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::ReleaseMesh() {
    Mesh* mesh = IMesh::GetMesh();
    if (mesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(mesh);
    IMesh::SetMesh(nullptr);
}

namespace {

// Under flagship victory a lost flagship has nothing left to defend: the owner's
// defend-flagship missions finish and the owner is marked as having lost it.
void EndFlagshipDefence(IPlayer& owner) {
    MissionManagement& missions = owner.GetMissionManagement();
    std::vector<Entity*> copy;
    for (Entity* entity : missions.GetMissions()) copy.push_back(entity);
    for (Entity* entity : copy) {
        if (entity == nullptr || entity->GetIMissionDefendFlagshipPtr() == nullptr) continue;
        if (IMission* mission = entity->GetIMissionPtr()) mission->Finish();
    }
    missions.isFlagshipLost = true;
}

}  // namespace

// Death: a capital ship's killer counts it, the explosion starts, the local player hears of
// the loss of its own ship or of a detected ally's, a titan's owner may order a new titan, the
// buffs hear of it, the wreck's worth goes to the players nearby, the ship leaves its
// formation, the hyperspace effects stop, the wreck starts to drift and the ship leaves its
// fleet; a lost ally capital ship is taunted by its owner, and the owner of a lost capital ship
// refreshes what its research gives (a titan's owner does not).
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnDeath(Entity* killer) {
    if constexpr (kIsFrigate) {
        OnFrigateDeath(killer);
    } else {
        if constexpr (kIsTitan) {
            if (IPlayer* player = GetEntityOwnerPlayer(this)) player->hasTitan = false;
        } else {
            if (killer != nullptr) IStats::IncrementStat(killer, IStats::StatType::NumCapitalShipsKilled);
        }
        if (shouldPlayDeathEffects) m_Explosion.Start();
        // A cosmetic ship's death tells nobody.
        if constexpr (!kIsCosmetic) TellLocalPlayerOfLoss();
        OnOwnerDeath(killer);
        // The wreck's worth goes to the other players with warships in the well.
        IDamage::AwardSalvage(Section().basePrice, 1.0f);
        if constexpr (kIsLargeShip) IFormationMember::SetFormation(nullptr);
        IHyperspace::StopEffects();
        IShipPhysics::StartDeathDrift();
        if constexpr (kIsLargeShip) IFleetMember::SetFleet(nullptr);
        if constexpr (kIsCapitalShip) {
            if (IPlayer* owner = GetEntityOwnerPlayer(this)) owner->GetResearch().RefreshFieldInfos();
        }
    }
}

// The local player reads of the loss of its own capital ship or titan (with a second text of
// its level, class and place) or of a detected one of a peace-treaty partner, each focused on
// the orbit body where it died; a lost ally capital ship is taunted by its owner.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::TellLocalPlayerOfLoss() {
    if constexpr (kIsTitan || kIsCapitalShip) {
        const bool own = IsOwnedByLocalPlayer(this);
        if (!own && !IsDetectedLossOfLocalAlly(this)) return;
        Entity* body = IChild::GetParentOfKind(ParentKind::OrbitBody, true);
        const std::u16string shown = GetEntityDisplayName(this);
        int level = 0;
        if constexpr (kIsTitan) {
            level = ITitan::m_ExperienceLevel;
        } else {
            level = ICapitalShip::m_ExperienceLevel;
        }
        // Levels are shown counted from 1.
        const std::u16string levelText = StringConvert::FromUtf8(std::to_string(level + 1));
        const Char* classId = Section().nameStringID.CStr();
        const Char* className =
            g_StringSystem != nullptr && g_StringSystem->HasStartedUp() ? g_StringSystem->GetString(classId) : classId;
        const std::u16string bodyName = body != nullptr ? GetEntityDisplayName(body) : std::u16string();
        if (own) {
            if constexpr (kIsTitan) {
                PostGameEventWithDetails(u"PlayerTitanLost", u"IDS_GAMEMESSAGE_PLAYERTITANLOST", {shown.c_str()},
                                         u"IDS_GAMEMESSAGE_PLAYERTITANLOSTDETAILS",
                                         {levelText.c_str(), className, bodyName.c_str()}, body);
            } else {
                PostGameEventWithDetails(u"PlayerCapitalShipLost", u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPLOST", {shown.c_str()},
                                         u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPLOSTDETAILS",
                                         {levelText.c_str(), className, bodyName.c_str()}, body);
            }
            return;
        }
        if constexpr (kIsTitan) {
            PostGameEventWithDetails(u"AllyTitanLost", u"IDS_GAMEMESSAGE_ALLYTITANLOST",
                                     {shown.c_str(), levelText.c_str(), className}, u"", {}, body);
        } else {
            PostGameEventWithDetails(u"AllyCapitalShipLost", u"IDS_GAMEMESSAGE_ALLYCAPITALSHIPLOST",
                                     {shown.c_str(), levelText.c_str(), className}, u"", {}, body);
            // The ally mourns its capital ship (a titan's loss is not taunted).
            PlayerDiplomacyAI::TrySendTauntFromPlayer(GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr,
                                                      IPlayerOwned::GetEntityPlayerOwnerIndex(this),
                                                      TauntType::AllyCapitalShipLost, IName::name.CStr());
        }
    }
}

// A frigate's death: its killer counts it; with death effects the explosion starts, the
// buffs hear of it and the wreck's worth goes to the other players with warships in the well;
// a flagship's loss is told to the local player and, under flagship victory, ends the owner's
// defend-flagship missions and marks the flagship lost; the phase-jump effects stop and the
// wreck starts to drift; a killer with a player takes the frigate's cargo capacity in
// credits. It leaves its formation before the jump effects stop and its fleet once it drifts.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnFrigateDeath(Entity* killer) {
    if constexpr (kIsFrigate) {
        if (killer != nullptr) IStats::IncrementStat(killer, IStats::StatType::NumFrigatesKilled);
        if (shouldPlayDeathEffects) {
            m_Explosion.Start();
            OnOwnerDeath(killer);
            IDamage::AwardSalvage(m_pShipDef->frigate.basePrice, 1.0f);
        }
        if (IsPlayerFlagship(this)) {
            IPlayer* owner = GetEntityOwnerPlayer(this);
            const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
            const int localIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
            if (IsOwnedByLocalPlayer(this)) {
                PostGameEvent(u"PlayerFlagshipDestroyed", u"IDS_GAMEMESSAGE_PLAYERFLAGSHIPLOST");
            } else if (localIndex != -1 && owner != nullptr) {
                const Entity* local = players->GetPlayer(localIndex);
                const IPlayer* localPlayer = local != nullptr ? local->GetIPlayerPtr() : nullptr;
                const bool atPeace =
                    localPlayer != nullptr &&
                    localPlayer->GetAlliance().GetAllianceStatus(owner->GetIndex(), AllianceType::PeaceTreaty).isAllied;
                PostGameEvent(atPeace ? u"AllyFlagshipDestroyed" : u"EnemyFlagshipDestroyed",
                              u"IDS_GAMEMESSAGE_ALLYFLAGSHIPLOST", owner->name.CStr());
            }
            if (owner != nullptr && GetGalaxy() != nullptr && GetGalaxy()->GetGalaxySetup().gameOptions.flagshipVictoryEnabled) {
                EndFlagshipDefence(*owner);
            }
        }
        // The wreck leaves its formation, stops its jump effects, drifts and leaves its fleet.
        IFormationMember::SetFormation(nullptr);
        IHyperspace::StopEffects();
        IShipPhysics::StartDeathDrift();
        IFleetMember::SetFleet(nullptr);
        if (IPlayer* gainer = GetEntityOwnerPlayer(killer)) {
            const float capacity = GetCargoCapacity();
            if (capacity > 0.0f) {
                gainer->GetEconomy().AddResource(0, ResourceChangeContext::GainedFromCargoShipKilling, capacity);
            }
        }
    } else {
        (void)killer;
    }
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetCargoCapacity() const {
    if constexpr (kIsFrigate) {
        float capacity = m_pShipDef->cargoShip.maxCargoCapacity;
        if (const IPlayer* player = GetEntityOwnerPlayer(this)) {
            const PlayerResearch& research = player->GetResearch();
            capacity *= SignedFactor(research.GetResearchFloatModifier(ResearchFloatModifierType::CargoShipCapacityAdjustment));
            const int type = m_pShipDef->cargoShip.cargoType;
            if (type == CargoType::RefineryResources) {
                capacity *= SignedFactor(
                    research.GetResearchFloatModifier(ResearchFloatModifierType::RefineryShipCapacityAdjustment));
            } else if (type == CargoType::TradeCredits) {
                capacity *= SignedFactor(
                    research.GetResearchFloatModifier(ResearchFloatModifierType::TradeGoodsValueAdjustment));
            }
        }
        return capacity;
    } else {
        return 0.0f;
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::SetFrigateLevel(int level) {
    if constexpr (kIsFrigate) {
        IFrigate::SetLevel(level);
        IWeaponOwner::SetDefinition(&m_pShipDef->GetWeaponOwnerDefinition(IFrigate::GetLevel()));
        IDamage::RefreshMaxima();
    } else {
        (void)level;
    }
}

// A frigate just created for a player: its level, full hull (none kills it at once) and
// shields, its abilities, antimatter to the full, no moving to attack when it cannot move, its
// mesh and its weapons.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::InitializeNewFrigate(int level) {
    if constexpr (kIsFrigate) {
        SetFrigateLevel(level);
        hullPoints = GetMaxHullPoints();
        if (!(hullPoints > 0.0f)) Kill(nullptr, true);
        shieldPoints = GetMaxShieldPoints();
        ZV_ASSERT_MSG(std::isfinite(shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
        CreateAbilities(false);
        const float maximum = GetMaxAntiMatter(GetGalaxyPlayers());
        ZV_ASSERT_MSG(maximum >= 0.0f, u"antiMatterAmount >= 0.0f");
        if (maximum >= 0.0f) AddAntiMatter(maximum);
        // A frigate that cannot move fights only what comes into its range.
        if (!IShipPhysics::CanEntityMove(this)) {
            IAttacker::SetCanMoveToAttack(false);
            IAttacker::SetAutoAttackRange(AutoAttackRange::None);
        }
        IChangeMesh<N>::UpdateMesh(this);
        IWeaponOwner::CreateWeapons(GetGalaxy() != nullptr);
    } else {
        (void)level;
    }
}


// Every pass of the dying ship: the explosion runs; the ship leaves the galaxy when it has run
// its course, at once without death effects, and also at once when there is no explosion to
// run (a missing or empty group, or a chosen definition that is gone), which would otherwise
// keep the ship dying for ever.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::OnDeathFinished(float elapsedSeconds) {
    // At the moment the mesh vanishes (at once without death effects) the ship's effects go;
    // the wreckage appears then when the explosion plays.
    const bool blast = shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds);
    if (blast && GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    const bool meshVanishes = !shouldPlayDeathEffects || blast;
    if (meshVanishes) {
        m_Exhaust.Stop();
        m_FlairEffects.ReleaseEffects();
        EndPersistentDamageEffects();
        ReleaseBuffEffects();
    }
    bool release = !shouldPlayDeathEffects;
    if (!release) {
        const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
        release = explosion == nullptr ||
                  (m_Explosion.IsActive() && m_Explosion.GetElapsedTime() >= explosion->totalPlayTime);
    }
    if (release && GetGalaxy() != nullptr) GetGalaxy()->ReleaseEntity(this);
}

// The record, in the type's order. Capital ships keep their part's keys after the buffs,
// titans theirs after the squads.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::Read(Archive& archive) {
    if constexpr (kIsFrigate) {
        ReadFrigate(archive);
    } else {
        archive.ReadObject(u"Basis", ISpatial::basis);
        IAbilityContainer::ReadContents(archive, g_SaveGameVersion);
        float antiMatter = GetAntiMatter();
        archive.ReadFloat(u"CurrentAntiMatter", antiMatter);
        SetAntiMatter(antiMatter);
        IAttacker::ReadContents(archive);
        if constexpr (kHasBombing) IBombPlanet::ReadContents(archive);
        IBuffContainer::ReadContents(archive);
        if constexpr (!kIsTitan) {
            archive.ReadFloat(u"ExperiencePoints", ICapitalShip::ExperiencePoints);
            archive.ReadInt(u"ExperienceLevel", ICapitalShip::m_ExperienceLevel);
            archive.ReadInt(u"UnspentAbilityPoints", ICapitalShip::m_UnspentAbilityPoints);
            archive.ReadInt(u"QueuedPurchasedLevels", ICapitalShip::m_QueuedPurchasedLevels);
            archive.ReadObject(u"PurchaseNextLevelTimer", ICapitalShip::PurchaseNextLevelTimer);
            archive.ReadBool(u"m_isKing", ICapitalShip::m_isKing);
            archive.ReadBool(u"m_IsAutoSpendAbilityPointsEnabled", ICapitalShip::m_IsAutoSpendAbilityPointsEnabled);
            // A saved level or queue outside the level range would read the tables outside their
            // ten entries or let levels arrive past 9.
            int& level = ICapitalShip::m_ExperienceLevel;
            int& queued = ICapitalShip::m_QueuedPurchasedLevels;
            if (level < 0 || level >= GameConstants::MAX_NUM_EXPERIENCE_LEVELS) {
                ZV_ASSERT_MSG(false, u"m_ExperienceLevel >= 0 && m_ExperienceLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
                level = level < 0 ? 0 : GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1;
            }
            if (queued < 0 || level + queued >= GameConstants::MAX_NUM_EXPERIENCE_LEVELS) {
                ZV_ASSERT_MSG(false, u"m_ExperienceLevel + m_QueuedPurchasedLevels < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
                queued = queued < 0 ? 0 : GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1 - level;
            }
        }
        int meshIndex = IChangeMesh<N>::GetCurrentIndex();
        archive.ReadInt(u"oldMeshNameIndex", meshIndex);
        IChangeMesh<N>::SetCurrentIndex(meshIndex);
        IChild::ReadParent(archive);
        archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
        IDamage::ReadContents(archive);
        IEmpireWindow::ReadContents(archive);
        if constexpr (kIsLargeShip) {
            IFleetMember::ReadContents(archive);
            IFormationMember::ReadContents(archive);
        }
        IHyperspace::ReadContents(archive);
        if constexpr (kIsLargeShip) {
            ArchivableEntityPtr mission(u"entityID", &(static_cast<IMissionRosterMember*>(this)->m_pMission));
            archive.ReadObject(u"Mission", mission);
            archive.ReadBool(u"isNotNeededInCurrentRoster", IMissionRosterMember::isReleasable);
        }
        IMove::ReadContents(archive);
        const int version = g_SaveGameVersion;
        if (version == -1 || version >= kOutlawSaveVersion) {
            archive.ReadBool(u"isOutlaw", isOutlaw);
            archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
        } else if (version >= kMilitiaSaveVersion) {
            archive.ReadBool(u"isMilitia", isOutlaw);
        }
        archive.ReadString(u"Name", IName::name.Data(), IName::name.Capacity());
        Vector3 orbitVelocity = IOrbiter::GetVelocity();
        archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
        IOrbiter::SetVelocity(orbitVelocity);
        IOrder::ReadContents(archive);
        IParent::ReadContents(archive);
        archive.ReadInt(u"playerIndex", playerOwnerIndex);
        archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
        archive.ReadInt(u"createrEntityId", createrEntityId);
        IRigidBody::ReadContents(archive);
        IScuttle::ReadContents(archive);
        IShipPhysics::state.ReadContents(archive);
        if constexpr (kIsLargeShip) IStats::ReadContents(archive);
        if constexpr (!kIsCosmetic) ISquadOwner::ReadContents(archive);
        if constexpr (kIsTitan) ITitan::ReadContents(archive);
        IWeaponOwner::ReadWeaponsRecord(archive);
        m_Explosion.ReadSavedState(archive);
        IDamage::RefreshMaxima();
        // The mesh of the saved entry, so that the ship has its size again.
        RebuildMesh();
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::Write(Archive& archive) {
    if constexpr (kIsFrigate) {
        WriteFrigate(archive);
    } else {
        archive.WriteObject(u"Basis", ISpatial::basis);
        IAbilityContainer::WriteContents(archive);
        archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
        IAttacker::WriteContents(archive);
        if constexpr (kHasBombing) IBombPlanet::WriteContents(archive);
        IBuffContainer::WriteContents(archive);
        if constexpr (!kIsTitan) {
            archive.WriteFloat(u"ExperiencePoints", ICapitalShip::ExperiencePoints);
            archive.WriteInt(u"ExperienceLevel", ICapitalShip::m_ExperienceLevel);
            archive.WriteInt(u"UnspentAbilityPoints", ICapitalShip::m_UnspentAbilityPoints);
            archive.WriteInt(u"QueuedPurchasedLevels", ICapitalShip::m_QueuedPurchasedLevels);
            archive.WriteObject(u"PurchaseNextLevelTimer", ICapitalShip::PurchaseNextLevelTimer);
            archive.WriteBool(u"m_isKing", ICapitalShip::m_isKing);
            archive.WriteBool(u"m_IsAutoSpendAbilityPointsEnabled", ICapitalShip::m_IsAutoSpendAbilityPointsEnabled);
        }
        archive.WriteInt(u"oldMeshNameIndex", IChangeMesh<N>::GetCurrentIndex());
        IChild::WriteParent(archive);
        archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
        IDamage::WriteContents(archive);
        IEmpireWindow::WriteContents(archive);
        if constexpr (kIsLargeShip) {
            IFleetMember::WriteContents(archive);
            IFormationMember::WriteContents(archive);
        }
        IHyperspace::WriteContents(archive);
        if constexpr (kIsLargeShip) {
            const Entity* current = IMissionRosterMember::m_pMission;
            ArchivableEntityPtr mission(u"entityID", &current);
            archive.WriteObject(u"Mission", mission);
            archive.WriteBool(u"isNotNeededInCurrentRoster", IMissionRosterMember::isReleasable);
        }
        IMove::WriteContents(archive);
        archive.WriteBool(u"isOutlaw", isOutlaw);
        archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
        archive.WriteString(u"Name", IName::name.CStr(), IName::name.Capacity());
        archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
        IOrder::WriteContents(archive);
        IParent::WriteContents(archive);
        archive.WriteInt(u"playerIndex", playerOwnerIndex);
        archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
        archive.WriteInt(u"createrEntityId", createrEntityId);
        IRigidBody::WriteContents(archive);
        IScuttle::WriteContents(archive);
        IShipPhysics::state.WriteContents(archive);
        if constexpr (kIsLargeShip) IStats::WriteContents(archive);
        if constexpr (!kIsCosmetic) ISquadOwner::WriteContents(archive);
        if constexpr (kIsTitan) ITitan::WriteContents(archive);
        IWeaponOwner::WriteWeaponsRecord(archive);
        m_Explosion.WriteSavedState(archive);
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const {
    if constexpr (kIsFrigate) {
        for (uint32_t& term : terms) term = 0;
    } else {
        for (uint32_t& term : terms) term = 0;
        int abilities = 0;
        for (int i = 0; i < MaxNumAbilities; ++i) abilities += GetAbility(i) != nullptr ? 1 : 0;
        terms[0] = CheckSum::FromGalaxyBasis(ISpatial::basis);         // Ba
        terms[1] = static_cast<uint32_t>(abilities);                    // AC
        terms[2] = CheckSum::Fletcher32(GetAntiMatter());               // AM
        terms[3] = IAttacker::GetCheckSum();                            // AT
        if constexpr (kHasBombing) {
            terms[4] = EntityIdTerm(IBombPlanet::target) + CheckSum::Fletcher32(IBombPlanet::lastTimeBombed);  // BO
        }
        if constexpr (kIsLargeShip) {
            terms[8] = EntityIdTerm(IFleetMember::GetFleet()) + (IFleetMember::isAutoJoinFleetEnabled ? 1u : 0u);  // IF
            terms[9] = EntityIdTerm(IFormationMember::GetFormation()) +
                       (IFormationMember::moveWithFormation ? 1u : 0u) + VectorCheckSum(IFormationMember::offset);  // F
            terms[11] = EntityIdTerm(IMissionRosterMember::m_pMission) + (IMissionRosterMember::isReleasable ? 1u : 0u);  // MR
            terms[23] = IStats::GetCheckSum();                                                                     // ST
        }
        terms[5] = IBuffContainer::GetCheckSum();                       // BU
        if constexpr (kIsTitan) {                                       // CA
            terms[6] = ITitan::GetCheckSum();
        } else {
            terms[6] = ICapitalShip::GetCheckSum();
        }
        terms[7] = IDamage::GetCheckSum();                              // DA
        terms[10] = static_cast<uint32_t>(m_state) + CheckSum::Fletcher32(chargeUpTimeProgress) +
                    static_cast<uint32_t>(spawnType) + CheckSum::Fletcher32(randomJumpTimeOffset);  // HY
        terms[12] = IMove::GetCheckSum();                               // MO
        terms[13] = isOutlaw ? 1u : 0u;                                 // MI
        terms[14] = static_cast<uint32_t>(minorFactionPlayerIndex);     // MF
        terms[15] = static_cast<uint32_t>(IName::GetNameCheckSum());    // NA
        terms[16] = VectorCheckSum(IOrbiter::GetVelocity());            // OR
        terms[17] = IOrder::ComputeCheckSum();                          // OD
        terms[18] = static_cast<uint32_t>(playerOwnerIndex) + static_cast<uint32_t>(creatorPlayerIndex) +
                    static_cast<uint32_t>(createrEntityId);             // PL
        terms[19] = IRigidBody::GetCheckSum();                          // IR
        terms[20] = IShipPhysics::state.GetCheckSum();                  // SPh
        terms[21] = SpatialCheckSum(*this);                             // SPa
        terms[22] = IScuttle::GetCheckSum();                            // SC
        if constexpr (!kIsCosmetic) terms[24] = ISquadOwner::GetCheckSum();  // SU
        terms[25] = static_cast<uint32_t>(IWeaponOwner::m_Weapons.size());  // WO
    }
}

template <class Def, class ShipPart, int N>
uint32_t LargeShipEntity<Def, ShipPart, N>::ComputeCheckSum() const {
    if constexpr (kIsFrigate) return FrigateCheckSum();
    uint32_t terms[kCheckSumTerms];
    GetCheckSumTerms(terms);
    uint32_t sum = 0;
    for (uint32_t term : terms) sum += term;
    if (m_Explosion.GetDefinitionIndex() >= 0) {
        if (const ExplosionEffectDef* explosion = m_Explosion.GetDefinition()) {
            sum += CheckSum::Fletcher32(explosion->totalPlayTime);
        }
    }
    return sum;
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::PrintCheckSum(File* file) const {
    if constexpr (kIsFrigate) {
        uint32_t t[kFrigateCheckSumTerms];
        GetFrigateCheckSumTerms(t);
        auto d = [](uint32_t value) { return static_cast<int>(value); };
        File::WriteText(file,
                        u"Ba=%d , AT=%d , AC=%d , AM=%d, BO=%d , BU=%d , DA=%d , IF=%d , FO=%d , HY=%d , MR=%d , "
                        u"MO=%d , MI=%d , MF=%d , OR=%d , OD=%d , PL=%d , IR=%d , SC=%d, SPh=%d , SPa=%d , SO=%d, "
                        u"WO=%d CM=%d\n",
                        d(t[0]), d(t[1]), d(t[2]), d(t[3]), d(t[4]), d(t[5]), d(t[6]), d(t[7]), d(t[8]), d(t[9]),
                        d(t[10]), d(t[11]), d(t[12]), d(t[13]), d(t[14]), d(t[15]), d(t[16]), d(t[17]), d(t[18]),
                        d(t[19]), d(t[20]), d(t[21]), d(t[22]), d(t[23]));
        IMove::PrintCheckSum(file);
        IShipPhysics::state.PrintStateCheckSum(file);
    } else {
        uint32_t t[kCheckSumTerms];
        GetCheckSumTerms(t);
        auto d = [](uint32_t value) { return static_cast<int>(value); };
        File::WriteText(file,
                        u"Ba=%d , AC=%d, AM=%d , AT=%d , BO=%d , BU=%d , CA=%d , DA=%d , IF=%d , F=%d , HY=%d , MR=%d , "
                        u"MO=%d , MI=%d , MF=%d , NA=%d , OR=%d , OD=%d , PL=%d , IR=%d , SPh=%d , SPa=%d, SC=%d , ST=%d, "
                        u"SU=%d , WO=%d\n",
                        d(t[0]), d(t[1]), d(t[2]), d(t[3]), d(t[4]), d(t[5]), d(t[6]), d(t[7]), d(t[8]), d(t[9]), d(t[10]),
                        d(t[11]), d(t[12]), d(t[13]), d(t[14]), d(t[15]), d(t[16]), d(t[17]), d(t[18]), d(t[19]), d(t[20]),
                        d(t[21]), d(t[22]), d(t[23]), d(t[24]), d(t[25]));
        IMove::PrintCheckSum(file);
        IShipPhysics::state.PrintStateCheckSum(file);
        if constexpr (kIsTitan) {
            File::WriteText(file, u"ExP:%d ExL:%d UAP:%d\n", d(CheckSum::Fletcher32(ITitan::ExperiencePoints)),
                            ITitan::m_ExperienceLevel, ITitan::m_UnspentUpgradePoints);
        } else {
            const ICapitalShip& ship = *this;
            const uint32_t timer =
                ship.PurchaseNextLevelTimer.IsValid() ? CheckSum::Fletcher32(ship.PurchaseNextLevelTimer.GetElapsedTime()) : 0u;
            File::WriteText(file, u"ExP:%d ExL:%d UAP:%d QPL:%d PNLT:%d IK:%d IASAP:%d\n",
                            d(CheckSum::Fletcher32(ship.ExperiencePoints)), ship.m_ExperienceLevel,
                            ship.m_UnspentAbilityPoints, ship.m_QueuedPurchasedLevels, d(timer), ship.m_isKing ? 1 : 0,
                            ship.m_IsAutoSpendAbilityPointsEnabled ? 1 : 0);
        }
    }
}

// The saved record of a frigate, in its order.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::ReadFrigate(Archive& archive) {
    if constexpr (kIsFrigate) {
        archive.ReadObject(u"Basis", ISpatial::basis);
        int level = IFrigate::GetLevel();
        archive.ReadInt(u"level", level);
        SetFrigateLevel(level);
        IAttacker::ReadContents(archive);
        IAbilityContainer::ReadContents(archive, g_SaveGameVersion);
        float antiMatter = GetAntiMatter();
        archive.ReadFloat(u"CurrentAntiMatter", antiMatter);
        SetAntiMatter(antiMatter);
        IBombPlanet::ReadContents(archive);
        IBuffContainer::ReadContents(archive);
        IChild::ReadParent(archive);
        archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
        IDamage::ReadContents(archive);
        IEmpireWindow::ReadContents(archive);
        IFleetMember::ReadContents(archive);
        IFormationMember::ReadContents(archive);
        IHyperspace::ReadContents(archive);
        ArchivableEntityPtr mission(u"entityID", &(static_cast<IMissionRosterMember*>(this)->m_pMission));
        archive.ReadObject(u"Mission", mission);
        archive.ReadBool(u"isNotNeededInCurrentRoster", IMissionRosterMember::isReleasable);
        IMove::ReadContents(archive);
        const int version = g_SaveGameVersion;
        if (version == -1 || version >= kOutlawSaveVersion) {
            archive.ReadBool(u"isOutlaw", isOutlaw);
            archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
        } else if (version >= kMilitiaSaveVersion) {
            archive.ReadBool(u"isMilitia", isOutlaw);
        }
        Vector3 orbitVelocity = IOrbiter::GetVelocity();
        archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
        IOrbiter::SetVelocity(orbitVelocity);
        IOrder::ReadContents(archive);
        IParent::ReadContents(archive);
        archive.ReadInt(u"playerIndex", playerOwnerIndex);
        archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
        archive.ReadInt(u"createrEntityId", createrEntityId);
        IRigidBody::ReadContents(archive);
        IScuttle::ReadContents(archive);
        IShipPhysics::state.ReadContents(archive);
        ISquadOwner::ReadContents(archive);
        IStats::ReadContents(archive);
        ICargoShip::ReadCargoShipContents(archive);
        ArchivableEntityPtr planet(u"planet", &(static_cast<IModuleConstructor*>(this)->planet));
        planet.ReadContents(archive);
        IWeaponOwner::ReadWeaponsRecord(archive);
        int meshIndex = IChangeMesh<N>::GetCurrentIndex();
        archive.ReadInt(u"oldMeshNameIndex", meshIndex);
        IChangeMesh<N>::SetCurrentIndex(meshIndex);
        m_Explosion.ReadSavedState(archive);
        IEnvoy::ReadEnvoyContents(archive);
        IDamage::RefreshMaxima();
        RebuildMesh();
    } else {
        (void)archive;
    }
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::WriteFrigate(Archive& archive) {
    if constexpr (kIsFrigate) {
        archive.WriteObject(u"Basis", ISpatial::basis);
        archive.WriteInt(u"level", IFrigate::GetLevel());
        IAttacker::WriteContents(archive);
        IAbilityContainer::WriteContents(archive);
        archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
        IBombPlanet::WriteContents(archive);
        IBuffContainer::WriteContents(archive);
        IChild::WriteParent(archive);
        archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
        IDamage::WriteContents(archive);
        IEmpireWindow::WriteContents(archive);
        IFleetMember::WriteContents(archive);
        IFormationMember::WriteContents(archive);
        IHyperspace::WriteContents(archive);
        const Entity* current = IMissionRosterMember::m_pMission;
        ArchivableEntityPtr mission(u"entityID", &current);
        archive.WriteObject(u"Mission", mission);
        archive.WriteBool(u"isNotNeededInCurrentRoster", IMissionRosterMember::isReleasable);
        IMove::WriteContents(archive);
        archive.WriteBool(u"isOutlaw", isOutlaw);
        archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
        archive.WriteVector3(u"OrbitVelocity", IOrbiter::GetVelocity());
        IOrder::WriteContents(archive);
        IParent::WriteContents(archive);
        archive.WriteInt(u"playerIndex", playerOwnerIndex);
        archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
        archive.WriteInt(u"createrEntityId", createrEntityId);
        IRigidBody::WriteContents(archive);
        IScuttle::WriteContents(archive);
        IShipPhysics::state.WriteContents(archive);
        ISquadOwner::WriteContents(archive);
        IStats::WriteContents(archive);
        ICargoShip::WriteCargoShipContents(archive);
        const Entity* planetEntity = IModuleConstructor::planet;
        ArchivableEntityPtr planet(u"planet", &planetEntity);
        planet.WriteContents(archive);
        IWeaponOwner::WriteWeaponsRecord(archive);
        archive.WriteInt(u"oldMeshNameIndex", IChangeMesh<N>::GetCurrentIndex());
        m_Explosion.WriteSavedState(archive);
        IEnvoy::WriteEnvoyContents(archive);
    } else {
        (void)archive;
    }
}

// The 24 terms of a frigate's checksum line, in its order.
template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::GetFrigateCheckSumTerms(uint32_t (&terms)[kFrigateCheckSumTerms]) const {
    for (uint32_t& term : terms) term = 0;
    if constexpr (kIsFrigate) {
        int abilities = 0;
        for (int i = 0; i < MaxNumAbilities; ++i) abilities += GetAbility(i) != nullptr ? 1 : 0;
        terms[0] = CheckSum::FromGalaxyBasis(ISpatial::basis);         // Ba
        terms[1] = IAttacker::GetCheckSum();                            // AT
        terms[2] = static_cast<uint32_t>(abilities);                    // AC
        terms[3] = CheckSum::Fletcher32(GetAntiMatter());               // AM
        terms[4] = EntityIdTerm(IBombPlanet::target) + CheckSum::Fletcher32(IBombPlanet::lastTimeBombed);  // BO
        terms[5] = IBuffContainer::GetCheckSum();                       // BU
        terms[6] = IDamage::GetCheckSum();                              // DA
        terms[7] = EntityIdTerm(IFleetMember::GetFleet()) + (IFleetMember::isAutoJoinFleetEnabled ? 1u : 0u);  // IF
        terms[8] = EntityIdTerm(IFormationMember::GetFormation()) + VectorCheckSum(IFormationMember::offset) +
                   (IFormationMember::moveWithFormation ? 1u : 0u);  // FO
        terms[9] = CheckSum::Fletcher32(randomJumpTimeOffset) + CheckSum::Fletcher32(chargeUpTimeProgress) +
                   static_cast<uint32_t>(spawnType) + static_cast<uint32_t>(m_state);  // HY
        terms[10] = EntityIdTerm(IMissionRosterMember::m_pMission) + (IMissionRosterMember::isReleasable ? 1u : 0u);  // MR
        terms[11] = IMove::GetCheckSum();                               // MO
        terms[12] = isOutlaw ? 1u : 0u;                                 // MI
        terms[13] = static_cast<uint32_t>(minorFactionPlayerIndex);     // MF
        terms[14] = VectorCheckSum(IOrbiter::GetVelocity());            // OR
        terms[15] = IOrder::ComputeCheckSum();                          // OD
        terms[16] = static_cast<uint32_t>(playerOwnerIndex) + static_cast<uint32_t>(creatorPlayerIndex) +
                    static_cast<uint32_t>(createrEntityId);             // PL
        terms[17] = IRigidBody::GetCheckSum();                          // IR
        terms[18] = IScuttle::GetCheckSum();                            // SC
        terms[19] = IShipPhysics::state.GetCheckSum();                  // SPh
        terms[20] = SpatialCheckSum(*this);                             // SPa
        terms[21] = ISquadOwner::GetCheckSum();                         // SO
        terms[22] = static_cast<uint32_t>(IWeaponOwner::m_Weapons.size());             // WO
        terms[23] = static_cast<uint32_t>(IChangeMesh<N>::GetCurrentIndex());          // CM
    }
}

// A frigate's sum, its terms in their order; the ones its line shows come from the line.
template <class Def, class ShipPart, int N>
uint32_t LargeShipEntity<Def, ShipPart, N>::FrigateCheckSum() const {
    if constexpr (kIsFrigate) {
        uint32_t line[kFrigateCheckSumTerms];
        GetFrigateCheckSumTerms(line);
        const Entity* parent = IChild::GetParent();
        const ICargoShip& cargo = *this;
        uint32_t sum = line[0];                                              // basis
        sum += static_cast<uint32_t>(IFrigate::GetLevel());                  // level
        sum += line[1];                                                      // attacker
        sum += line[2];                                                      // abilities
        sum += line[3];                                                      // antimatter
        sum += line[4];                                                      // bombing
        sum += line[5];                                                      // buffs
        sum += static_cast<uint32_t>(SavedEntityID(parent) == -1 ? 0 : parent->GetEntityID());
        sum += VectorCheckSum(m_avoidanceAcceleration);                      // parent, avoidance
        sum += line[6];                                                      // damage
        sum += line[7];                                                      // fleet member
        sum += line[8];                                                      // formation member
        sum += line[9];                                                      // hyperspace
        sum += line[10];                                                     // mission roster
        sum += line[11];                                                     // move
        sum += line[12];                                                     // outlaw
        sum += line[13];                                                     // minor faction
        sum += line[14];                                                     // orbit velocity
        sum += line[15];                                                     // order
        sum += IParent::GetCheckSum();                                       // children
        sum += line[16];                                                     // owner indices
        sum += line[17];                                                     // rigid body
        sum += line[18];                                                     // scuttle
        sum += line[19];                                                     // ship physics
        sum += line[20];                                                     // spatial
        sum += line[21];                                                     // squad owner
        sum += IStats::GetCheckSum();                                        // statistics
        sum += static_cast<uint32_t>(cargo.state) + EntityIdTerm(cargo.pickupModule) + EntityIdTerm(cargo.dropOffModule) +
               CheckSum::Fletcher32(cargo.lastFindPickupModuleTime) +
               static_cast<uint32_t>(cargo.lastTardePartnerIndex);          // the trip
        sum += EntityIdTerm(IModuleConstructor::planet);                     // module constructor
        sum += line[23];                                                     // mesh index
        sum += line[22];                                                     // weapons
        if (m_Explosion.GetDefinitionIndex() >= 0) {
            if (const ExplosionEffectDef* explosion = m_Explosion.GetDefinition()) {
                sum += CheckSum::Fletcher32(explosion->totalPlayTime);
            }
        }
        // The envoy's target planet, state and whether it has been home since its last visit.
        sum += EntityIdTerm(IEnvoy::targetPlanet) + static_cast<uint32_t>(IEnvoy::state) +
               (IEnvoy::hasReturnedToHomeworld ? 1u : 0u);
        return sum;
    } else {
        return 0u;
    }
}

namespace {

// The draw mode of main-view icons.
constexpr int kShipIconDrawMode = 5;
// The setting "ShowCargoShipMainViewIcons".
constexpr int kShowCargoShipMainViewIconsSetting = 93;

// The section's "mainViewIcon" or "picture" brush (a frigate's from its frigate section).
template <class D>
Brush* ShipBrushOf(const D* def, bool picture) {
    if (def == nullptr) return nullptr;
    if constexpr (requires { def->frigate.mainViewIcon; }) {
        return const_cast<BrushRef&>(picture ? def->frigate.picture : def->frigate.mainViewIcon).GetBrush();
    } else {
        return const_cast<BrushRef&>(picture ? def->shipSection.picture : def->shipSection.mainViewIcon).GetBrush();
    }
}

}  // namespace

template <class Def, class ShipPart, int N>
const Brush* LargeShipEntity<Def, ShipPart, N>::GetPicture() const {
    return ShipBrushOf(m_pShipDef, true);
}

template <class Def, class ShipPart, int N>
float LargeShipEntity<Def, ShipPart, N>::GetMinZoomDistance() const {
    return m_pShipDef != nullptr ? ISpatial::radius * m_pShipDef->userInterface.minZoomDistanceMult : ISpatial::radius;
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::IsMeshHiddenByExplosion() const {
    if (!m_Explosion.IsActive()) return false;
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinition();
    return explosion != nullptr && m_Explosion.GetElapsedTime() >= explosion->makeMeshInvisibleTime;
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::IsMeshShown(int camera) const {
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    float multiplier = 0.0f;
    if (distances != nullptr) {
        if constexpr (kIsCapitalShip) {
            multiplier = distances->m_capitalShipRadiusMultiplier;
        } else if constexpr (kIsFrigate) {
            multiplier = distances->m_frigateRadiusMultiplier;
        } else {
            multiplier = distances->m_starBaseRadiusMultiplier;  // titans and cosmetic ships
        }
    }
    // A ship in a phase jump covers much ground between frames: its mesh is kept farther out.
    float extra = 0.0f;
    if (IHyperspace::GetState(this) == HyperspaceState::Hyperspace) {
        extra = 2.0f * 10.0f * 0.01f * IShipPhysics::GetState().GetHyperspaceSpeed();
    }
    // A cosmetic ship is kept in view twice as far as a titan.
    if constexpr (kIsCosmetic) {
        multiplier *= 2.0f;
        extra *= 2.0f;
    }
    return UpdateIsMeshShownByDistance(this, m_MeshVisibility, camera, multiplier, extra);
}

template <class Def, class ShipPart, int N>
bool LargeShipEntity<Def, ShipPart, N>::IsIconVisible(int camera) {
    // A frigate carrying a kind of cargo shows no icon while the setting hides cargo ships.
    if constexpr (kIsFrigate) {
        if (ICargoShip::cargoType != -1 && g_Settings != nullptr && !g_Settings->GetBool(kShowCargoShipMainViewIconsSetting)) {
            return false;
        }
    }
    return IsIconVisibleHelper(this, camera, !IsMeshHiddenByExplosion(), false);
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    // The overlay layout gives each class its icon size; a titan's is the starbase's.
    const MainViewOverlaySystemDef::IconSizes& sizes = g_MainViewOverlaySystemDef.iconSizes;
    const Size size = kIsFrigate ? sizes.frigate : kIsTitan ? sizes.starBase : sizes.capitalShip;
    AddIconToCameraHelper(this, camera, screenPosition, value, size, false);
}

template <class Def, class ShipPart, int N>
void LargeShipEntity<Def, ShipPart, N>::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float,
                                                  float, float alpha, int pass) {
    if (pass != 0) {
        // Only the frigate and the capital ship name a second (solar-system) icon kind, whose
        // brush belongs to the overlay definition; other kinds are a caller's mistake.
        if (pass != 1 || !(kIsFrigate || kIsCapitalShip)) ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kIsFrigate ? 14 : kIsCosmetic ? 13 : kIsTitan ? 24 : 12;
    const Color colour = IMainViewIcon::GetIconColor(this, alpha);
    item.AddBrush(WindowPainter::BrushInfo(ShipBrushOf(m_pShipDef, false), area, colour, kShipIconDrawMode));
}

template <class Def, class ShipPart, int N>
SoundInstanceHandle* LargeShipEntity<Def, ShipPart, N>::GetCurrentSound() {
    SoundInstanceHandle* sound = &m_EngineSoundHandle;
    const int state = IHyperspace::GetState(this);
    // A jump sounds as it looks: the type's own set, else the race's set for the ship's class.
    const HyperspaceEffects* effects = IHyperspace::GetEffects();
    if (state == HyperspaceState::Charging) {
        if (effects == nullptr) return nullptr;
        m_ChargeSoundHandle.SetSound(effects->chargeUpEffectSoundID);
        sound = &m_ChargeSoundHandle;
    } else if (state == HyperspaceState::Hyperspace) {
        if (effects == nullptr) return nullptr;
        m_TravelSoundHandle.SetSound(effects->travelEffectSoundID);
        sound = &m_TravelSoundHandle;
    }
    return sound->GetSound().GetName()[0] != 0 ? sound : nullptr;
}

template class LargeShipEntity<CapitalShipDef, ICapitalShip, 10>;
template class LargeShipEntity<TitanDef, ITitan, 50>;
template class LargeShipEntity<CosmeticDef, ITitan, 50>;
template class LargeShipEntity<FrigateDef, IFrigate, 10>;

}  // namespace Zorv
