// The interfaces an entity can be asked for, declared ahead of their classes so that the
// entity root and every caller can name them without their headers; each interface's own
// header lives in the folder of the subsystem that owns it.
//
// ZV_ENTITY_QUERIES lists the 101 interface queries of the entity root in their fixed order,
// each as X(query name without "GetI...Ptr", interface type).
#pragma once

namespace Zorv {

// These are incomplete types: a pointer or reference to one can be named and passed on, but
// calling a member, converting to a base class or taking the size needs the header that defines
// the interface. Code that calls through a query result therefore includes that header itself, as
// the entity orderings do for the player, planet and frigate parts. Each plain class declared here
// appears once as a type in ZV_ENTITY_QUERIES, so a new interface needs both a declaration here
// and an entry there.
class IAbility;
class IAbilityContainer;
class IAntiMatterPool;
class IArchive;
class IAttacker;
class IAutoRotate;
class IBombPlanet;
class IBuff;
class IBuffContainer;
class IBuildEffectHolder;
class IBuildOverTime;
class ICannonShell;
class ICapitalShip;
class ICargoShip;
class ICheckSum;
class IChild;
class ICollidable;
class ICultureRepel;
class IDamage;
class IDebris;
class IEmpireWindow;
class IEmpireWindowNode;
class IEntryVehicle;
class IEnvoy;
class IExperience;
class IFighter;
class IFleet;
class IFleetMember;
class IFormation;
class IFormationMember;
class IFrigate;
class IGameEvent;
class IHUD;
class IHyperspace;
class ILinearVelocity;
class IMainViewIcon;
class IMesh;
class IMinorFactionOwned;
class IMission;
class IMissionAttackPlanet;
class IMissionBuildMines;
class IMissionBuildStarBase;
class IMissionCaptureMinorFaction;
class IMissionCaptureResources;
class IMissionColonize;
class IMissionDefendFlagship;
class IMissionFosterRelationships;
class IMissionRaid;
class IMissionRosterMember;
class IModuleConstructor;
class IMove;
class IMovingSound;
class IName;
class IOrbitBody;
class IOrbiter;
class IOrder;
class IOutlaw;
class IParent;
class IPing;
class IPipCloud;
class IPipCloudContainer;
class IPlanet;
class IPlanetBonus;
class IPlanetConnection;
class IPlanetModule;
class IPlayer;
class IPlayerOwned;
class IQuest;
class IRefinery;
class IRelease;
class IRender;
class IResearchSubject;
class IResourceAsteroid;
class IRigidBody;
class IScuttle;
class IShield;
class IShipBuilder;
class IShipBuilderFactory;
class IShipPhysics;
class ISpaceMine;
class ISpatial;
class ISpatialModification;
class ISquad;
class ISquadOwner;
class IStar;
class IStarBase;
class IStarBaseUpgrade;
class IStats;
class ITitan;
class ITitanUpgrade;
class ITradePort;
class ITrigger;
class IUnitSound;
class IUserInterface;
class IWeapon;
class IWeaponOwner;
// A template, because the state limit is part of the type: IChangeMesh<10>, IChangeMesh<25> and
// IChangeMesh<50> are unrelated classes, and a pointer to one does not convert to another. In the
// query list the capital ship, frigate and planet module entries share IChangeMesh<10>, while the
// starbase uses 25 and the titan 50. Changing a limit in the list therefore changes the pointer
// type that callers of that query must hold.
template <int MaxStates>
class IChangeMesh;

// The caller passes a macro as X, and it is expanded once per entry, so declarations and overrides
// made from this list cannot drift apart. For example, X(Ability, IAbility) gives the macro the
// name part and the type from which to form GetIAbilityPtr. Use the name, not the type, to tell
// entries apart, since three of them share IChangeMesh<10>. The backslashes join everything into
// one logical line: a line comment inside would swallow the entries after it, and a type with a
// comma in its template arguments would be split into extra macro arguments. Entries carry no
// separator, so X must supply its own semicolon or comma.
#define ZV_ENTITY_QUERIES(X) \
    X(Ability, IAbility) \
    X(AbilityContainer, IAbilityContainer) \
    X(AntiMatterPool, IAntiMatterPool) \
    X(Archive, IArchive) \
    X(Attacker, IAttacker) \
    X(AutoRotate, IAutoRotate) \
    X(BombPlanet, IBombPlanet) \
    X(BuildOverTime, IBuildOverTime) \
    X(Buff, IBuff) \
    X(BuffContainer, IBuffContainer) \
    X(BuildEffectHolder, IBuildEffectHolder) \
    X(CannonShell, ICannonShell) \
    X(CapitalShip, ICapitalShip) \
    X(CargoShip, ICargoShip) \
    X(CapitalShipChangeMesh, IChangeMesh<10>) \
    X(FrigateChangeMesh, IChangeMesh<10>) \
    X(PlanetModuleChangeMesh, IChangeMesh<10>) \
    X(StarBaseChangeMesh, IChangeMesh<25>) \
    X(TitanChangeMesh, IChangeMesh<50>) \
    X(Child, IChild) \
    X(CheckSum, ICheckSum) \
    X(Collidable, ICollidable) \
    X(CultureRepel, ICultureRepel) \
    X(Damage, IDamage) \
    X(Debris, IDebris) \
    X(EmpireWindow, IEmpireWindow) \
    X(EmpireWindowNode, IEmpireWindowNode) \
    X(EntryVehicle, IEntryVehicle) \
    X(Experience, IExperience) \
    X(Fleet, IFleet) \
    X(FleetMember, IFleetMember) \
    X(Formation, IFormation) \
    X(FormationMember, IFormationMember) \
    X(Frigate, IFrigate) \
    X(GameEvent, IGameEvent) \
    X(HUD, IHUD) \
    X(Hyperspace, IHyperspace) \
    X(LinearVelocity, ILinearVelocity) \
    X(MainViewIcon, IMainViewIcon) \
    X(Mesh, IMesh) \
    X(Mission, IMission) \
    X(MissionAttackPlanet, IMissionAttackPlanet) \
    X(MissionCaptureResources, IMissionCaptureResources) \
    X(MissionCaptureMinorFaction, IMissionCaptureMinorFaction) \
    X(MissionColonize, IMissionColonize) \
    X(MissionDefendFlagship, IMissionDefendFlagship) \
    X(MissionBuildStarBase, IMissionBuildStarBase) \
    X(MissionBuildMines, IMissionBuildMines) \
    X(MissionRosterMember, IMissionRosterMember) \
    X(MissionRaid, IMissionRaid) \
    X(MissionFosterRelationships, IMissionFosterRelationships) \
    X(ModuleConstructor, IModuleConstructor) \
    X(Move, IMove) \
    X(MovingSound, IMovingSound) \
    X(Name, IName) \
    X(OrbitBody, IOrbitBody) \
    X(Orbiter, IOrbiter) \
    X(Parent, IParent) \
    X(Ping, IPing) \
    X(PipCloud, IPipCloud) \
    X(PipCloudContainer, IPipCloudContainer) \
    X(Planet, IPlanet) \
    X(PlanetBonus, IPlanetBonus) \
    X(PlanetModule, IPlanetModule) \
    X(PlanetConnection, IPlanetConnection) \
    X(Player, IPlayer) \
    X(PlayerOwned, IPlayerOwned) \
    X(Refinery, IRefinery) \
    X(Outlaw, IOutlaw) \
    X(MinorFactionOwned, IMinorFactionOwned) \
    X(Quest, IQuest) \
    X(Release, IRelease) \
    X(Render, IRender) \
    X(ResearchSubject, IResearchSubject) \
    X(ResourceAsteroid, IResourceAsteroid) \
    X(RigidBody, IRigidBody) \
    X(Scuttle, IScuttle) \
    X(Shield, IShield) \
    X(ShipBuilder, IShipBuilder) \
    X(ShipBuilderFactory, IShipBuilderFactory) \
    X(ShipPhysics, IShipPhysics) \
    X(SpaceMine, ISpaceMine) \
    X(Spatial, ISpatial) \
    X(SpatialModification, ISpatialModification) \
    X(Star, IStar) \
    X(StarBase, IStarBase) \
    X(StarBaseUpgrade, IStarBaseUpgrade) \
    X(Stats, IStats) \
    X(Squad, ISquad) \
    X(Titan, ITitan) \
    X(TitanUpgrade, ITitanUpgrade) \
    X(Fighter, IFighter) \
    X(SquadOwner, ISquadOwner) \
    X(TradePort, ITradePort) \
    X(Trigger, ITrigger) \
    X(UnitSound, IUnitSound) \
    X(UserInterface, IUserInterface) \
    X(Order, IOrder) \
    X(Weapon, IWeapon) \
    X(WeaponOwner, IWeaponOwner) \
    X(Envoy, IEnvoy)

}  // namespace Zorv
