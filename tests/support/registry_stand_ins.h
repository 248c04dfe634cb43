// Stand-in entity classes for the kinds whose own classes join later (ships, squads,
// planets, stars, starbases, buffs, planet bonuses, pip clouds): each answers the query of its kind (a
// cosmetic the titan query, as the real one does) and, when its definition has an ability
// section, an ability container over it; an owner of squad kinds answers the squad owner
// query. The kind queries answer presence only: the registry's lists ask whether an entity
// answers, never call the part, so the answer is the entity itself seen as a token.
//
// RegistryStandIns registers them for the test's lifetime and puts back what was there.
#pragma once

#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/planets/star_def.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/cosmetic_def.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/squad_def.h"
#include "game/entity/types/ships/titan_def.h"

namespace Zorv::Testing {

inline const IAbilityContainerDef* StandInAbilityNames(const EntityDef* def) {
    if (const auto* d = dynamic_cast<const FrigateDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const CapitalShipDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const TitanDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const CosmeticDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const SquadDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const StarDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const PlanetDef*>(def)) return &d->abilities;
    if (const auto* d = dynamic_cast<const StarBaseDef*>(def)) return &d->abilities;
    return nullptr;
}

// The frigate section of a frigate definition; null for any other.
inline const IFrigateDefinition* FrigateSectionOf(const EntityDef* def) {
    const auto* frigate = dynamic_cast<const FrigateDef*>(def);
    return frigate != nullptr ? &frigate->frigate : nullptr;
}

class KindStandInEntity : public Entity, public IAbilityContainer {
public:
    explicit KindStandInEntity(const EntityDef* def)
        : Entity(def),
          IAbilityContainer(this, StandInAbilityNames(def)),
          m_Type(def != nullptr ? def->type : EntityType::Invalid),
          m_Frigate(FrigateSectionOf(def)) {}

    IAbilityContainer* GetIAbilityContainerPtr() override {
        return StandInAbilityNames(GetDef()) != nullptr ? static_cast<IAbilityContainer*>(this) : nullptr;
    }
    ITitan* GetITitanPtr() override { return Is(EntityType::Titan) || Is(EntityType::Cosmetic) ? Token<ITitan>() : nullptr; }
    ICapitalShip* GetICapitalShipPtr() override { return Is(EntityType::CapitalShip) ? Token<ICapitalShip>() : nullptr; }
    IFrigate* GetIFrigatePtr() override { return Is(EntityType::Frigate) ? &m_Frigate : nullptr; }
    ISquad* GetISquadPtr() override { return Is(EntityType::Squad) ? Token<ISquad>() : nullptr; }
    IBuff* GetIBuffPtr() override { return Is(EntityType::Buff) ? Token<IBuff>() : nullptr; }
    IStar* GetIStarPtr() override { return Is(EntityType::Star) ? Token<IStar>() : nullptr; }
    IPlanet* GetIPlanetPtr() override { return Is(EntityType::Planet) ? Token<IPlanet>() : nullptr; }
    IPlanetBonus* GetIPlanetBonusPtr() override { return Is(EntityType::PlanetBonus) ? Token<IPlanetBonus>() : nullptr; }
    IPipCloud* GetIPipCloudPtr() override { return Is(EntityType::PipCloud) ? Token<IPipCloud>() : nullptr; }
    IStarBase* GetIStarBasePtr() override { return Is(EntityType::StarBase) ? Token<IStarBase>() : nullptr; }
    ISquadOwner* GetISquadOwnerPtr() override {
        return Is(EntityType::Frigate) || Is(EntityType::CapitalShip) || Is(EntityType::Titan) || Is(EntityType::StarBase)
                   ? Token<ISquadOwner>()
                   : nullptr;
    }
    using Entity::GetIAbilityContainerPtr;
    using Entity::GetIBuffPtr;
    using Entity::GetICapitalShipPtr;
    using Entity::GetIFrigatePtr;
    using Entity::GetIPipCloudPtr;
    using Entity::GetIPlanetBonusPtr;
    using Entity::GetIPlanetPtr;
    using Entity::GetISquadOwnerPtr;
    using Entity::GetISquadPtr;
    using Entity::GetIStarBasePtr;
    using Entity::GetIStarPtr;
    using Entity::GetITitanPtr;

private:
    bool Is(EntityType::Enum type) const { return m_Type == type; }
    template <class T>
    T* Token() {
        return reinterpret_cast<T*>(static_cast<Entity*>(this));
    }
    EntityType::Enum m_Type;
    IFrigate m_Frigate;
};

class RegistryStandIns {
public:
    RegistryStandIns() {
        for (EntityType::Enum type : kTypes) {
            const EntityClassInfo* old = GetEntityClass(type);
            m_Saved.push_back(old != nullptr ? *old : EntityClassInfo{});
            RegisterEntityClass<KindStandInEntity, EntityDef>(type);
        }
    }
    ~RegistryStandIns() {
        for (size_t i = 0; i < m_Saved.size(); ++i) RegisterEntityClass(kTypes[i], m_Saved[i]);
    }
    RegistryStandIns(const RegistryStandIns&) = delete;
    RegistryStandIns& operator=(const RegistryStandIns&) = delete;

private:
    static constexpr EntityType::Enum kTypes[] = {
        EntityType::Frigate, EntityType::CapitalShip, EntityType::Titan,       EntityType::Cosmetic,
        EntityType::Squad,   EntityType::Buff,        EntityType::Star,        EntityType::Planet,
        EntityType::PlanetBonus, EntityType::StarBase, EntityType::PipCloud};
    std::vector<EntityClassInfo> m_Saved;
};

}  // namespace Zorv::Testing
