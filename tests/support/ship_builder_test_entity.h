// Small entities for the tests of ship production: a builder (a planet or a star, by its
// definition's type) with its gravity well and module record; a factory (a ship-factory
// module or a starbase) with its build effects; a frigate with the parts the first orders
// read; a formation made on request. ProductionClasses registers the builder for planets and
// stars and the frigate for frigates while it lives (before the game's pools are sized), and
// puts back what was there.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/types/ships/frigate_def.h"

namespace Zorv::Testing {

// Inherits the base constructors, so the builder can hand over itself and its orbit definition
// directly; the camera distance is a constant 100 whatever the body's radius or state.
class BuilderTestOrbitBody : public IOrbitBody {
public:
    using IOrbitBody::IOrbitBody;
    float GetPipCloudCameraDistance() const override { return 100.0f; }
};

// The definition parts the builder's parts copy at construction.
struct BuilderTestDefinitions {
    // BuilderTestDefinitions is the first base of BuilderTestEntity, and bases are built in the
    // order they are listed, so both radii are set before any other part of the builder is
    // constructed. Moving this struct further down the base list would lose that.
    BuilderTestDefinitions() {
        orbitBodyDefinition.moveAreaRadius = 3000.0f;
        orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
    }
    IOrbitBodyDefinition orbitBodyDefinition;
};

// One class serves for planets and stars. It always contains an IPlanet base, but hands it out
// only when the definition's type is Planet, so a star looks to callers like an entity without a
// planet part. The orbit body is a member and not a base, and is handed out for both.
class BuilderTestEntity : public BuilderTestDefinitions,
                          public Entity,
                          public IChild,
                          public IParent,
                          public IMinorFactionOwned,
                          public IName,
                          public IPlanet,
                          public IPlayerOwned,
                          public IShipBuilder,
                          public ISpatial {
public:
    explicit BuilderTestEntity(const EntityDef* def)
        : Entity(def), IChild(this), IParent(this), IMinorFactionOwned(this), IName(this), IPlanet(this),
          IPlayerOwned(this), IShipBuilder(this), orbitBody(this, &orbitBodyDefinition), moduleRecord(this, nullptr) {
        // A null definition gives false here, in spite of the field's initial value of true, so a
        // builder made without a definition has no planet part to show.
        isPlanet = def != nullptr && def->type == EntityType::Planet;
        // The planet part's pointer refers to the member record, so the record lives exactly as
        // long as the entity. It is set for a star as well, where GetIPlanetPtr keeps it out of
        // reach.
        modules = &moduleRecord;
        radius = 200.0f;
    }
    // The builder's half-second update (the planet part has a periodic update of its own).
    using IShipBuilder::Update;
    // The lists are emptied and the parent is left here, because the members and the base parts
    // are still whole while this body runs and are destroyed only after it.
    ~BuilderTestEntity() override {
        moduleRecord.allModules.Clear();
        moduleRecord.modulesOwnedByPlanet.Clear();
        if (GetParent() != nullptr) SetParent(nullptr);
    }

    // The planet, orbit body and buff container parts are not in this list: their accessors are
    // written out below, since the first depends on isPlanet, the second returns a member and the
    // third may be absent.
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(ShipBuilder, IShipBuilder)
    ZV_ENTITY_PART(Spatial, ISpatial)
    using IShipBuilder::GetCheckSum;
    using IShipBuilder::ReadContents;
    using IShipBuilder::WriteContents;
    using Entity::GetIPlanetPtr;
    IPlanet* GetIPlanetPtr() override { return isPlanet ? static_cast<IPlanet*>(this) : nullptr; }
    using Entity::GetIOrbitBodyPtr;
    IOrbitBody* GetIOrbitBodyPtr() override { return &orbitBody; }
    using Entity::GetIBuffContainerPtr;
    // Null until Buffs() has been called once, so a test can run the builder both without a buff
    // container and with one.
    IBuffContainer* GetIBuffContainerPtr() override { return buffs.get(); }
    // Makes the container on the first call and returns the same one afterwards. Calling it
    // changes what GetIBuffContainerPtr reports from then on, even if no buff is added.
    IBuffContainer& Buffs() {
        if (!buffs) buffs = std::make_unique<IBuffContainer>(this, this);
        return *buffs;
    }

    // Gives the planet upgrade paths whose first stages have the Social and Industry paths'
    // ship build rate modifiers.
    void SetUpgradePaths(float social, float industry) {
        // The definition is filled completely before the PlanetUpgrade is made from it. Every path
        // gets exactly one stage, reset for its own path type, so looking up the first stage works
        // on all paths and not only on the two that matter here.
        upgradeDef = std::make_unique<PlanetUpgradeDef>();
        for (int p = 0; p < PlanetUpgradePathType::Count; ++p) {
            upgradeDef->paths[p].stages.resize(1);
            upgradeDef->paths[p].stages[0].Reset(static_cast<PlanetUpgradePathType::Enum>(p));
        }
        // Written after the loop, because Reset runs on each stage there. The other paths keep the
        // modifier that Reset leaves them.
        upgradeDef->paths[PlanetUpgradePathType::Social].stages[0].shipBuildRateModifier = social;
        upgradeDef->paths[PlanetUpgradePathType::Industry].stages[0].shipBuildRateModifier = industry;
        upgrade = std::make_unique<PlanetUpgrade>(this, upgradeDef.get());
        // The planet part only borrows this pointer; the upgrade member owns the object.
        planetUpgrade = upgrade.get();
    }

    BuilderTestOrbitBody orbitBody;
    PlanetModules moduleRecord;
    // Declared before the upgrade that is built from it: members are destroyed in reverse order,
    // so the upgrade goes first and its definition after it.
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<PlanetUpgrade> upgrade;
    std::unique_ptr<IBuffContainer> buffs;
    // Set from the definition's type in the constructor; GetIPlanetPtr reads it on each call.
    bool isPlanet = true;
};

// A ship factory outside the galaxy's lists: a planet module of a factory role, or (with a
// frigate build rate) a starbase.
class FactoryTestEntity : public Entity,
                          public IBuildEffectHolder,
                          public IChild,
                          public IFormationMember,
                          public IMesh,
                          public IPlanetModule,
                          public IPlayerOwned,
                          public IShipBuilderFactory,
                          public IStarBase,
                          public ISpatial {
public:
    // Without an effects definition the factory uses its own ownEffects member. The role type goes
    // into this object's own module definition, so factories with different roles do not affect
    // each other.
    FactoryTestEntity(int id, int roleType, IBuildEffectHolderDef* effects = nullptr)
        : IBuildEffectHolder(this, effects != nullptr ? effects : &ownEffects), IChild(this),
          IFormationMember(this, &memberDefinition), IPlanetModule(&moduleDefinition), IPlayerOwned(this) {
        SetEntityID(id);
        moduleDefinition.planetModuleRoleType = roleType;
        radius = 50.0f;
    }
    // Gives up the current build request before leaving the parent, both while the parts that take
    // part in this still exist.
    ~FactoryTestEntity() override {
        SetCurrentBuildRequest(nullptr);
        if (GetParent() != nullptr) SetParent(nullptr);
    }

    ZV_ENTITY_PART(BuildEffectHolder, IBuildEffectHolder)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(ShipBuilderFactory, IShipBuilderFactory)
    ZV_ENTITY_PART(Spatial, ISpatial)
    using Entity::GetIPlanetModulePtr;
    // Exactly one of the module and starbase parts is visible at a time. The flag is read on each
    // call, so a test can turn a finished factory into a starbase by setting isStarBase.
    IPlanetModule* GetIPlanetModulePtr() override { return isStarBase ? nullptr : static_cast<IPlanetModule*>(this); }
    using Entity::GetIStarBasePtr;
    IStarBase* GetIStarBasePtr() override { return isStarBase ? static_cast<IStarBase*>(this) : nullptr; }
    // Every module and starbase carries buffs; this one's stay empty.
    using Entity::GetIBuffContainerPtr;
    IBuffContainer* GetIBuffContainerPtr() override { return &factoryBuffs; }

    // A rate becomes a time factor by inversion: a frigateBuildRate of 2 gives 0.5, half the build
    // time. A rate of zero or less gives 1, which also avoids the division by zero. A module
    // ignores the rate, and the queued rate has no part in this.
    float GetBuildTimeMultiplier() const override {
        if (!isStarBase) return 1.0f;
        return frigateBuildRate > 0.0f ? 1.0f / frigateBuildRate : 1.0f;
    }
    bool RequiresBuilderOwner() const override { return !isStarBase; }
    // The queued upgrade stages add their rate when they count.
    float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum property, bool includeQueued = false) const override {
        // With a rate of 0.5 and a queued rate of 0.25, the result is 0.5 normally and 0.75 when
        // queued stages are included. Any other property reads as 0.
        if (property != StarBaseUpgradePropertyType::FrigateBuildRate) return 0.0f;
        return frigateBuildRate + (includeQueued ? queuedFrigateBuildRate : 0.0f);
    }

    IPlanetModuleDefinition moduleDefinition;
    IFormationMemberDefinition memberDefinition;
    IBuildEffectHolderDef ownEffects;
    // Switches the visible part, the build time rule and the owner requirement together.
    bool isStarBase = false;
    float frigateBuildRate = 0.0f;
    float queuedFrigateBuildRate = 0.0f;
    IBuffContainer factoryBuffs{this};
};

// The frigate entity of the tests: owner, place, mover, orders and formation member; a
// definition whose name holds "Constructor" makes it a module constructor.
class FrigateTestEntity : public Entity,
                          public IChild,
                          public IFormationMember,
                          public IFrigate,
                          public IMinorFactionOwned,
                          public IModuleConstructor,
                          public IMove,
                          public IOrder,
                          public IOutlaw,
                          public IPlayerOwned,
                          public ISpatial {
public:
    // A null definition is allowed: the frigate part then gets a null definition too, and the
    // entity is not a constructor.
    explicit FrigateTestEntity(const FrigateDef* def)
        : Entity(def), IChild(this), IFormationMember(this, &memberDefinition),
          IFrigate(def != nullptr ? &def->frigate : nullptr), IMinorFactionOwned(this), IModuleConstructor(this),
          IMove(this), IOrder(this),
          IOutlaw(this), IPlayerOwned(this) {
        radius = 20.0f;
        // A case-sensitive search anywhere in the name: "FrigateConstructorA" matches,
        // "Frigateconstructor" does not.
        isConstructor = def != nullptr && std::u16string_view(def->name.GetName()).find(u"Constructor") !=
                                              std::u16string_view::npos;
    }
    ~FrigateTestEntity() override {
        DetachFromEntity(this);
        if (GetParent() != nullptr) SetParent(nullptr);
    }

    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Frigate, IFrigate)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Spatial, ISpatial)
    using Entity::GetIModuleConstructorPtr;
    // Agrees with CanConstructModules, as both read isConstructor; an ordinary frigate shows no
    // constructor part although the base is there.
    IModuleConstructor* GetIModuleConstructorPtr() override {
        return isConstructor ? static_cast<IModuleConstructor*>(this) : nullptr;
    }
    bool CanConstructModules() const override { return isConstructor; }
    // Notes the reason before the ordinary handling runs, so the list holds one entry per call in
    // call order, repeats included.
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override {
        ownerChangeReasons.push_back(reason);
        IPlayerOwned::OnPlayerOwnerChanged(previousOwnerIndex, reason);
    }

    IFormationMemberDefinition memberDefinition;
    bool isConstructor = false;
    std::vector<int> ownerChangeReasons;
};

// A formation that carries its own definition. Its entity has no definition and gets its ID from
// CreateFormation.
class FormationTestEntity : public Entity, public IFormation {
public:
    FormationTestEntity() : IFormation(this, &definition) {}
    ZV_ENTITY_PART(Formation, IFormation)
    IFormationDefinition definition;
};

// Formations made on request (kept until the services go) and fleets joined as the test says.
class TestProductionServices : public ShipProductionServices {
public:
    // Installs itself for as long as it lives. The destructor installs null and not the previous
    // services, so two of these should not overlap: the end of one would leave none installed.
    TestProductionServices() { Install(this); }
    ~TestProductionServices() override { Install(nullptr); }
    TestProductionServices(const TestProductionServices&) = delete;
    TestProductionServices& operator=(const TestProductionServices&) = delete;

    Entity* CreateFormation(const Galaxy::EntityList& ships) override {
        // A deque does not move its elements when it grows at the end, so the pointers returned
        // for earlier formations stay valid as more are made.
        FormationTestEntity& formation = formations.emplace_back();
        // The size already counts the new formation, so the IDs run 901, 902 and so on.
        formation.SetEntityID(900 + static_cast<int>(formations.size()));
        // The first ship is also passed on its own, so the list must not be empty.
        formation.SetShips(*ships.Begin(), ships);
        return &formation;
    }
    // Each attempt is recorded whatever the answer, so a test can check that joining was tried
    // even with joinsFleet false.
    bool AutoJoinFleet(Entity* ship) override {
        joinAttempts.push_back(ship);
        return joinsFleet;
    }

    std::deque<FormationTestEntity> formations;
    std::vector<Entity*> joinAttempts;
    bool joinsFleet = false;
};

// The construction states of the modules as a test sets them (0 functional unless set).
class TestModuleStates : public PlanetModuleServices {
public:
    TestModuleStates() { Install(this); }
    ~TestModuleStates() override { Install(nullptr); }
    TestModuleStates(const TestModuleStates&) = delete;
    TestModuleStates& operator=(const TestModuleStates&) = delete;

    bool AdoptModuleConstructor(Entity*, Entity*) override { return false; }
    bool CanConstructionProgress(const Entity*) const override { return false; }
    void AdvanceConstruction(Entity*, float) override {}
    // The first entry for a module wins, so a test that changes a state must edit the existing
    // entry; a second one added behind it has no effect. Modules without an entry, and so all of
    // them while the list is empty, read as 0.
    int GetFunctionalState(const Entity* module) const override {
        for (const auto& entry : states) {
            if (entry.first == module) return entry.second;
        }
        return 0;
    }
    bool IsScuttling(const Entity*) const override { return false; }
    void ToggleScuttle(Entity*) override {}
    void Kill(Entity*) override {}
    bool IsConstructingModule(const Entity*) const override { return false; }
    float GetConstructorRespawnTime(const Entity*, int) const override { return 0.0f; }
    void SpawnModuleConstructor(Entity*, int, int) override {}

    std::vector<std::pair<const Entity*, int>> states;
};

// A scope guard around the global class table: it saves each entry, replaces it, and puts the
// saved entries back at the end of its life.
class ProductionClasses {
public:
    // Each Save must come before the registration for the same type, or the entry saved would be
    // the test class itself.
    ProductionClasses() {
        Save(EntityType::Planet);
        RegisterEntityClass<BuilderTestEntity, EntityDef>(EntityType::Planet);
        Save(EntityType::Star);
        RegisterEntityClass<BuilderTestEntity, EntityDef>(EntityType::Star);
        Save(EntityType::Frigate);
        RegisterEntityClass<FrigateTestEntity, FrigateDef>(EntityType::Frigate);
    }
    ~ProductionClasses() {
        for (auto& [type, info] : saved) RegisterEntityClass(type, info);
    }
    // A copy would put the saved entries back a second time when it was destroyed.
    ProductionClasses(const ProductionClasses&) = delete;
    ProductionClasses& operator=(const ProductionClasses&) = delete;

private:
    void Save(EntityType::Enum type) {
        const EntityClassInfo* old = GetEntityClass(type);
        // Keeps a copy of the entry, so the registration that follows cannot change it. A type
        // with no class is saved as a default EntityClassInfo, and that blank entry is what gets
        // registered at the end.
        saved.emplace_back(type, old != nullptr ? *old : EntityClassInfo{});
    }
    std::vector<std::pair<EntityType::Enum, EntityClassInfo>> saved;
};

}  // namespace Zorv::Testing
