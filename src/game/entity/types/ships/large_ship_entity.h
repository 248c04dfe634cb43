// What capital ships and titans share: the entity built from the root and one part per
// interface, in the fixed order of the type (the ship's own part, capital ship or titan, at its
// place in that order), the members beside the parts (engine exhaust, death explosion, engine
// sound), the derived values read from the level tables, the saved record, the checksum with
// its lines, and the death by explosion. The classes of the two types add their own part's
// queries and what differs.
//
// The culture-repel, main-view icon, moving-sound and spatial-modification parts hold no saved
// state: they add no rows to the record and no terms to the checksum.
#pragma once

#include <type_traits>

#include "engine/datastructures/fixed_vector.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/experience.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/ships/experience_level_float_table.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/render/effect/explosion_effect.h"

namespace Zorv {

class Archive;
class File;
class CapitalShipSharedSection;
class CosmeticDef;

// Stands in a base position that the other type fills (the capital-ship part of a titan, the
// titan part of a capital ship): an empty base that takes the part's construction arguments.
template <int Slot>
struct AbsentShipPart {
    template <class... Args>
    explicit AbsentShipPart(Args&&...) {}
};

// The experience part of the ships that have one: what it is handed goes to the ship's own
// part (capital ship or titan).
template <class Ship>
class LargeShipExperience : public IExperience {
public:
    void AddExperience(float amount) override { static_cast<Ship*>(this)->AddShipExperience(amount); }
};

// The culture-repel part of the warships: the base rate and the scaling term are the ship's own
// (its level table, its buffs, its gravity well's buffs and, for a capital ship, the research).
template <class Ship>
class LargeShipCultureRepel : public ICultureRepel {
public:
    using ICultureRepel::ICultureRepel;
    float GetCultureRepelRateAdditive(int, float) const override {
        return static_cast<const Ship*>(this)->GetCultureRepelRate();
    }
    float GetCultureRepelRateScalar(int, float) const override {
        return static_cast<const Ship*>(this)->GetShipCultureRepelRateScalar();
    }
};

// The name part of the ships that have one, with the longest name the type accepts.
template <int MaxLength>
class LargeShipName : public IName {
public:
    using IName::IName;
    int GetMaxNameLength() const override { return MaxLength; }
};

// The weapon owner of a ship whose weapon points come from the layout of its current mesh
// entry (the ship sets it as the entry is applied).
class MeshEntryWeaponOwner : public IWeaponOwner {
public:
    using IWeaponOwner::IWeaponOwner;
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override { return currentLayout; }
    IWeaponOwnerMeshDefData* currentLayout = nullptr;
};

// The checksum of an entity's place and size: its spatial part's own (which refreshes the
// part's cache on the way).
uint32_t SpatialCheckSum(const ISpatial& spatial);

// Capital ships and titans: the warships (not frigates, not cosmetic ships), which carry the
// bombing and culture-repel parts.
template <class Def, class ShipPart>
inline constexpr bool kIsWarshipType = !std::is_same_v<ShipPart, IFrigate> && !std::is_same_v<Def, CosmeticDef>;
// Capital ships, titans and cosmetic ships carry the fleet, formation, mission-roster and
// statistics parts at their places in the capital ship's order.
template <class Def, class ShipPart>
inline constexpr bool kIsLargeShipType = !std::is_same_v<ShipPart, IFrigate>;
// The ships that join fleets and formations: all of them (a frigate's fleet part stands before
// its frigate part, the others' after their experience part).
template <class Def, class ShipPart>
inline constexpr bool kHasFleetPartsType = true;
// The bombers: the warships and frigates (cosmetic ships carry no bombing part).
template <class Def, class ShipPart>
inline constexpr bool kHasBombingType = !std::is_same_v<Def, CosmeticDef>;

template <class Def, class ShipPart, int MeshEntries>
class LargeShipEntity
    : public Entity,
      public IAbilityContainer,
      public IAntiMatterPool,
      public IArchive,
      public IAttacker,
      public std::conditional_t<kHasBombingType<Def, ShipPart>, IBombPlanet, AbsentShipPart<12>>,
      public IBuffContainer,
      public std::conditional_t<std::is_same_v<ShipPart, ICapitalShip>, ICapitalShip, AbsentShipPart<0>>,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, ICargoShip, AbsentShipPart<2>>,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, AbsentShipPart<3>, IChangeMesh<MeshEntries>>,
      public ICheckSum,
      public IChild,
      public IShipCollidable,
      public std::conditional_t<kIsWarshipType<Def, ShipPart>,
                                LargeShipCultureRepel<LargeShipEntity<Def, ShipPart, MeshEntries>>, AbsentShipPart<17>>,
      public IDamage,
      public IEmpireWindow,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, IFleetMember, AbsentShipPart<16>>,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, IFrigate, AbsentShipPart<4>>,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, AbsentShipPart<5>,
                                LargeShipExperience<LargeShipEntity<Def, ShipPart, MeshEntries>>>,
      public std::conditional_t<kIsLargeShipType<Def, ShipPart>, IFleetMember, AbsentShipPart<13>>,
      public std::conditional_t<kHasFleetPartsType<Def, ShipPart>, IFormationMember, AbsentShipPart<14>>,
      public IHUD,
      public IHyperspace,
      public ILinearVelocity,
      public IMainViewIcon,
      public IMesh,
      public IMissionRosterMember,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, RoleModuleConstructor, AbsentShipPart<6>>,
      public IMove,
      public IOutlaw,
      public IMinorFactionOwned,
      public IMovingSound,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, AbsentShipPart<7>,
                                LargeShipName<std::is_same_v<ShipPart, ITitan> ? 13 : 17>>,
      public IOrbiter,
      public IOrder,
      public IParent,
      public IPing,
      public IPlayerOwned,
      public IRelease,
      public IRender,
      public IRigidBody,
      public IScuttle,
      public IShipPhysics,
      public IShield,
      public ISpatial,
      public ISpatialModification,
      public std::conditional_t<kIsLargeShipType<Def, ShipPart>, IStats, AbsentShipPart<15>>,
      public ISquadOwner,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, IStats, AbsentShipPart<8>>,
      public std::conditional_t<std::is_same_v<ShipPart, ITitan>, ITitan, AbsentShipPart<1>>,
      public IUnitSound,
      public IUserInterface,
      public MeshEntryWeaponOwner,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, IChangeMesh<MeshEntries>, AbsentShipPart<10>>,
      public std::conditional_t<std::is_same_v<ShipPart, IFrigate>, IEnvoy, AbsentShipPart<11>> {
public:
    static constexpr bool kIsTitan = std::is_same_v<ShipPart, ITitan>;
    static constexpr bool kIsFrigate = std::is_same_v<ShipPart, IFrigate>;
    static constexpr bool kIsCapitalShip = std::is_same_v<ShipPart, ICapitalShip>;
    // A cosmetic ship lives as a titan but its death tells nobody.
    static constexpr bool kIsCosmetic = std::is_same_v<Def, CosmeticDef>;
    using CapitalShipSlot = std::conditional_t<kIsCapitalShip, ICapitalShip, AbsentShipPart<0>>;
    using CargoShipSlot = std::conditional_t<kIsFrigate, ICargoShip, AbsentShipPart<2>>;
    using EarlyChangeMeshSlot = std::conditional_t<kIsFrigate, AbsentShipPart<3>, IChangeMesh<MeshEntries>>;
    using FrigateSlot = std::conditional_t<kIsFrigate, IFrigate, AbsentShipPart<4>>;
    using ExperienceSlot = std::conditional_t<kIsFrigate, AbsentShipPart<5>, LargeShipExperience<LargeShipEntity>>;
    using ModuleConstructorSlot = std::conditional_t<kIsFrigate, RoleModuleConstructor, AbsentShipPart<6>>;
    using NameSlot = std::conditional_t<kIsFrigate, AbsentShipPart<7>, LargeShipName<kIsTitan ? 13 : 17>>;
    using StatsSlot = std::conditional_t<kIsFrigate, IStats, AbsentShipPart<8>>;
    using TitanSlot = std::conditional_t<kIsTitan, ITitan, AbsentShipPart<1>>;
    using WeaponOwnerSlot = MeshEntryWeaponOwner;
    using LateChangeMeshSlot = std::conditional_t<kIsFrigate, IChangeMesh<MeshEntries>, AbsentShipPart<10>>;
    using EnvoySlot = std::conditional_t<kIsFrigate, IEnvoy, AbsentShipPart<11>>;
    static constexpr bool kIsWarship = kIsWarshipType<Def, ShipPart>;
    static constexpr bool kHasBombing = kHasBombingType<Def, ShipPart>;
    using BombPlanetSlot = std::conditional_t<kHasBombing, IBombPlanet, AbsentShipPart<12>>;
    static constexpr bool kIsLargeShip = kIsLargeShipType<Def, ShipPart>;
    using FleetMemberSlot = std::conditional_t<kIsLargeShip, IFleetMember, AbsentShipPart<13>>;
    static constexpr bool kHasFleetParts = kHasFleetPartsType<Def, ShipPart>;
    using FrigateFleetMemberSlot = std::conditional_t<kIsFrigate, IFleetMember, AbsentShipPart<16>>;
    using FormationMemberSlot = std::conditional_t<kHasFleetParts, IFormationMember, AbsentShipPart<14>>;
    using WarshipStatsSlot = std::conditional_t<kIsLargeShip, IStats, AbsentShipPart<15>>;
    using CultureRepelSlot = std::conditional_t<kIsWarship, LargeShipCultureRepel<LargeShipEntity>, AbsentShipPart<17>>;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(Hyperspace, IHyperspace)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    ZV_ENTITY_PART(Orbiter, IOrbiter)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Release, IRelease)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(RigidBody, IRigidBody)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(Shield, IShield)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    // A cosmetic ship carries no squads: it holds the part (the template's order) but does not
    // answer as a squad owner.
    using Entity::GetISquadOwnerPtr;
    ISquadOwner* GetISquadOwnerPtr() override {
        if constexpr (kIsCosmetic) {
            return nullptr;
        } else {
            return this;
        }
    }
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)

    // The squad owner's list of squads (the parent part keeps its own children by kind).
    using ISquadOwner::squads;

    explicit LargeShipEntity(const Def* def);
    // Detaches and gives back the mesh, then the members and parts go in reverse order.
    ~LargeShipEntity() override;

    // The level the tables are read at (0..9).
    int GetShipLevel() const;
    // A level table of the ship's section at the level.
    float AtLevel(const ExperienceLevelFloatTable& table) const { return table.GetValue(GetShipLevel()); }
    const Def* GetShipDef() const { return m_pShipDef; }

    // The antimatter part.
    float GetBaseMaxAntiMatter() const override;
    float GetBaseAntiMatterRestoreRate() const override;
    bool CanRestoreAntiMatter() const override { return CanRegenerate(); }
    float GetAbilityCooldownRateScalar() const override;

    // Its velocity is its rigid body's.
    const Vector3& GetVelocity() const override { return IRigidBody::linearVelocity; }

    // The damage part's values at the level (titans add their upgrades).
    bool CanRegenerate() const override;
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override;
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override;
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    float GetExperienceLevelConstant() const override;
    void OnDeath(Entity* killer) override;
    void OnDeathFinished(float elapsedSeconds) override;
    // A damaged hull shows lasting damage (capital ships, frigates, titans and cosmetic ships).
    bool CanHavePersistentDamageEffects() const override { return true; }

    // The weapon multipliers (signed factors of the level tables; a titan adds its upgrade).
    float GetWeaponCooldownMultiplier() const override;
    float GetWeaponDamageMultiplier() const override;
    // The main attack type of the weapons the ship fires now (a frigate's of its level).
    int GetAttackType() const override;
    // The squad-owner values: floor of "CommandPoints" at the level plus floor of the buffs'
    // BonusMaxSquads; squads are built while the ship lives, has not left for a jump and its
    // buffs allow construction; the extra fighters per squad of the buffs and the research.
    // Capital ships and titans always carry squads, a frigate only when its definition gives
    // it command points.
    bool CanHaveSquads() const override {
        if constexpr (kIsFrigate) {
            return m_pShipDef->maxNumCommandPoints > 0;
        } else {
            return true;
        }
    }
    int GetMaxNumSquads() const override;
    bool CanBuildSquads() const override;
    float GetFightersPerSquadAdjustment() const override;
    // The extra targets per weapon bank from the owner's research (a capital ship's only).
    int GetBonusTargetsPerBank() const override;
    // "CultureProtectRate" at the level plus the buffs' additive rate; the scalar of the ship's
    // and its gravity well's buffs (and, for a capital ship, the owner's research).
    float GetCultureRepelRate() const;
    float GetShipCultureRepelRateScalar() const;

    // The main-view icon: shown by the default test while the mesh is (not once the death
    // explosion has passed its makeMeshInvisibleTime); as large as the section's
    // "mainViewIcon" brush; painted for the primary icon kind (0) in the entity display colour
    // on the type's layer (capital ship 12, titan 24, cosmetic 13, frigate 14). The
    // solar-system icon kind (1) has no overlay brush here and draws nothing.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    bool IsUnitIcon() const override { return true; }
    // The definition's "picture" (a frigate's from its frigate section).
    const Brush* GetPicture() const override;
    // The spatial radius times the definition's minZoomDistanceMult.
    float GetMinZoomDistance() const override;
    bool IsDrawnAfterMeshes() const override { return true; }
    // The mesh is drawn within the render radius times the type's distance multiplier (capital
    // ship, frigate, or the starbase's for titans and cosmetic ships), farther while jumping.
    bool IsMeshShown(int camera) const override;
    // Whether the death explosion has run past its chosen definition's makeMeshInvisibleTime.
    bool IsMeshHiddenByExplosion() const;
    // The moving sound: the jump's charge-up sound while charging (1), its travel sound while
    // travelling (2), else the engine sound; none where the definition names none.
    SoundInstanceHandle* GetCurrentSound() override;
    // The scuttle count-down: "BuildTime" times the economy's share of it; the messages name
    // the ship.
    float GetBaseScuttleTime() const override;
    // A frigate is named by its kind (the text of its definition's name), the others by their
    // own names.
    const Char* GetScuttleName() const override;

    // What the experience part is handed goes to the ship's own part.
    void AddShipExperience(float amount);
    // A change of hands passes to the squads. (Leaving a mission's roster joins with the
    // rosters.)
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;

    // The changeable mesh: the mesh of the entry from the mesh system, and giving it back.
    void ApplyMeshNameInfo(const MeshNameInfo<MeshEntries>& entry) override;
    void ReleaseMesh() override;
    // What hangs on the mesh of an entry: the buff attach points, the flair effects and the
    // squads' hangar points, the weapon points, the engine exhaust and the bomb points.
    // Detaching is the reverse.
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;
    // Creates the mesh of the current entry again (a loaded ship, a lost device).
    void RebuildMesh();
    // A frame of the mesh in the camera: the buff effects, the jump effects and the lasting
    // damage effects go on, the engine exhaust steps and the flair goes on (nothing once the
    // mesh has vanished in the death explosion).
    void UpdateMeshEffects(int camera) override;
    // Nothing to draw once the death explosion has hidden the mesh.
    Mesh* GetMeshForRender(int camera) const override {
        return IsMeshHiddenByExplosion() ? nullptr : IMesh::GetMeshForRender(camera);
    }
    // The engine exhaust takes the owner's player colour.
    void UpdatePlayerColor() override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // A saved target that can take no damage is dropped once references are resolved.
    void OnSavedReferencesResolved() override { IAttacker::CheckTargetsAfterLoad(); }
    uint32_t ComputeCheckSum() const override;
    void PrintCheckSum(File* file) const override;

    // A frigate carrying a kind of cargo is not listed.
    bool IsShown() const override;
    // Only frigates stack: with a frigate of the same definition, owner, outlaw flag and
    // minor-faction state.
    bool CanStackWith(const Entity* entity) const override;
    int GetEmpireWindowSortKey() const override { return 0; }
    // The owner's display colour.
    Color GetIconColor(float alpha) const override;
    bool IsAffectedByGravity() const override { return false; }
    // Released from the galaxy: the abilities (and a titan's upgrades) go with the ship, in the
    // same release, so that none of them is named again once it is destroyed. (Clearing the
    // weapons and leaving the formation and fleet join with those parts.)
    void OnReleased() override;
    float GetArrivalDistance() const override { return ISpatial::radius * 0.25f; }

    // The frigate's own operations (a frigate only): the level with its weapons, the set-up of
    // a new frigate; the cargo capacity with the owner's research.
    // (The frigate class answers its part's operations with these.)
    void SetFrigateLevel(int level);
    void InitializeNewFrigate(int level);
    float GetCargoCapacity() const;

    // The members beside the parts.
    ExhaustParticleEffect& GetExhaust() { return m_Exhaust; }
    const FlairEffects<MeshEntries>& GetFlairEffects() const { return m_FlairEffects; }
    ExplosionEffect& GetExplosion() { return m_Explosion; }
    const ExplosionEffect& GetExplosion() const { return m_Explosion; }
    const Sound3D& GetEngineSound() const { return m_EngineSound; }

    // The 26 terms of the first checksum line, in its order.
    static constexpr int kCheckSumTerms = 26;
    void GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const;
    // A frigate's line has 24 terms, in its own order.
    static constexpr int kFrigateCheckSumTerms = 24;
    void GetFrigateCheckSumTerms(uint32_t (&terms)[kFrigateCheckSumTerms]) const;

private:
    // The ship section of a capital ship, titan or cosmetic (a member template, so that a
    // frigate, which has none, never instantiates it).
    template <class D = Def>
    const auto& Section() const {
        return static_cast<const D*>(m_pShipDef)->shipSection;
    }
    // A frigate's table at its level (0 for a negative level).
    float FrigateValue(const BuffLevelFloatTable& table) const;
    // The frigate's death: the kill is counted, the flagship's loss told, the cargo paid out.
    void OnFrigateDeath(Entity* killer);
    // A capital ship's or titan's loss as the local player hears of it.
    void TellLocalPlayerOfLoss();
    void ReadFrigate(Archive& archive);
    void WriteFrigate(Archive& archive);
    uint32_t FrigateCheckSum() const;
    float UpgradeValue(TitanUpgradePropertyType::Enum property) const;

    const Def* m_pShipDef;
    // The band of the mesh-or-icon distance test.
    mutable MeshVisibilityHelper m_MeshVisibility;
    // The engine exhaust at the current mesh entry's exhaust points.
    ExhaustParticleEffect m_Exhaust{this};
    // The flair of the current mesh entry, kept alive while the mesh is drawn.
    FlairEffects<MeshEntries> m_FlairEffects{10.0f};
    ExplosionEffect m_Explosion;
    // The looping engine sound, with the sound data of "EngineSoundID".
    Sound3D m_EngineSound{nullptr};
    // The sounds the moving-sound part keeps playing at the ship: the engine's and the jump's
    // charge-up and travel sounds.
    SoundInstanceHandle m_EngineSoundHandle;
    SoundInstanceHandle m_ChargeSoundHandle;
    SoundInstanceHandle m_TravelSoundHandle;
};

}  // namespace Zorv
