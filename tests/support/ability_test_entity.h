// An entity with the parts the abilities and the instant-action performer read (ability
// container, antimatter pool, buff container, damage, owner, child, construction, starbase
// and titan upgrade values), each answerable or not, for the ability tests. Damage taken is
// recorded and lowers the hull at once.
#pragma once

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/combat/damage_info.h"

namespace Zorv::Testing {

class AbilityTestEntity : public Entity,
                          public IAbilityContainer,
                          public IAntiMatterPool,
                          public IBuffContainer,
                          public IDamage,
                          public IPlayerOwned,
                          public IChild,
                          public IBuildOverTime,
                          public IStarBase,
                          public ITitan {
public:
    struct DamageTaken {
        Entity* dealer;
        DamageInfo info;
        bool alwaysHit;
        bool allowSharing;
    };

    AbilityTestEntity()
        : IAbilityContainer(this, &abilityNames),
          IAntiMatterPool(this, this),
          IBuffContainer(this, this),
          IDamage(this),
          IPlayerOwned(this),
          IChild(this) {}

    // The saved state these tests read and write is the ability container's.
    using IAbilityContainer::ReadContents;
    using IAbilityContainer::WriteContents;

    IAbilityContainer* GetIAbilityContainerPtr() override { return hasAbilities ? static_cast<IAbilityContainer*>(this) : nullptr; }
    IAntiMatterPool* GetIAntiMatterPoolPtr() override { return hasPool ? static_cast<IAntiMatterPool*>(this) : nullptr; }
    IBuffContainer* GetIBuffContainerPtr() override { return hasBuffs ? static_cast<IBuffContainer*>(this) : nullptr; }
    IDamage* GetIDamagePtr() override { return hasDamage ? static_cast<IDamage*>(this) : nullptr; }
    IPlayerOwned* GetIPlayerOwnedPtr() override { return static_cast<IPlayerOwned*>(this); }
    IChild* GetIChildPtr() override { return static_cast<IChild*>(this); }
    IBuildOverTime* GetIBuildOverTimePtr() override { return isBuiltOverTime ? static_cast<IBuildOverTime*>(this) : nullptr; }
    IStarBase* GetIStarBasePtr() override { return isStarBase ? static_cast<IStarBase*>(this) : nullptr; }
    ITitan* GetITitanPtr() override { return isTitan ? static_cast<ITitan*>(this) : nullptr; }
    using Entity::GetIAbilityContainerPtr;
    using Entity::GetIAntiMatterPoolPtr;
    using Entity::GetIBuffContainerPtr;
    using Entity::GetIBuildOverTimePtr;
    using Entity::GetIChildPtr;
    using Entity::GetIDamagePtr;
    using Entity::GetIPlayerOwnedPtr;
    using Entity::GetIStarBasePtr;
    using Entity::GetITitanPtr;
    float GetAbilityCooldownRateScalar() const override { return cooldownRateScalar; }
    float GetBaseMaxAntiMatter() const override { return maxAntiMatter; }
    float GetBaseAntiMatterRestoreRate() const override { return 0.0f; }
    bool CanRestoreAntiMatter() const override { return true; }
    bool IsConstructionFinished() const override { return constructionFinished; }
    float GetConstructionPerc() const override { return constructionPerc; }
    bool CanProgressConstruction() const override { return canProgressConstruction; }
    float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum, bool = false) const override { return upgradeValue; }
    float GetUpgradePropertyTotal(TitanUpgradePropertyType::Enum) const override { return upgradeValue; }

    // Records the hit; the whole amount comes off the hull at once (no armour, no delay).
    void TakeDamage(bool*, bool*, Entity* dealer, const DamageInfo& info, float, float, bool alwaysHit,
                    bool allowSharing, bool) override {
        hullPointsWhenDamaged.push_back(hullPoints);
        damageTaken.push_back({dealer, info, alwaysHit, allowSharing});
        hullPoints -= info.m_damageAmount;
    }

    IAbilityContainerDef abilityNames;
    bool hasAbilities = true;
    bool hasPool = true;
    bool hasBuffs = true;
    bool hasDamage = true;
    bool isBuiltOverTime = false;
    bool constructionFinished = true;
    float constructionPerc = 1.0f;
    bool canProgressConstruction = true;
    bool isStarBase = false;
    bool isTitan = false;
    float cooldownRateScalar = 1.0f;
    float maxAntiMatter = 1000.0f;
    float upgradeValue = 0.0f;
    std::vector<DamageTaken> damageTaken;
    std::vector<float> hullPointsWhenDamaged;
};

// An orbit body (a star when isStar is set), to stand as a parent. The two queries answer
// only whether the part exists; the pointers are never used to reach a part.
class OrbitBodyTestEntity : public Entity {
public:
    IStar* GetIStarPtr() override { return isStar ? reinterpret_cast<IStar*>(this) : nullptr; }
    IOrbitBody* GetIOrbitBodyPtr() override { return reinterpret_cast<IOrbitBody*>(this); }
    using Entity::GetIOrbitBodyPtr;
    using Entity::GetIStarPtr;
    bool isStar = false;
};

}  // namespace Zorv::Testing
