// The starbase entity: a large structure placed in a gravity well and built over time, its
// values from the upgrades it bought. It holds the parts built so far (the attacker, weapons,
// squads, change-mesh, build effects, motion and presentation parts join with
// their subsystems) and gives them the starbase's answers: the experience it is worth, its
// death with the explosion that ends in its release, its saved record and its checksum.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/effect/explosion_effect.h"

namespace Zorv {

class StarBaseDef;

class StarBase : public Entity,
                 public IAbilityContainer,
                 public IAntiMatterPool,
                 public IArchive,
                 public IAutoRotate,
                 public IBuildOverTime,
                 public IBuffContainer,
                 public ICheckSum,
                 public IChild,
                 public ICultureRepel,
                 public IDamage,
                 public IEmpireWindow,
                 public IMinorFactionOwned,
                 public IName,
                 public IOrder,
                 public IParent,
                 public IPing,
                 public IPlayerOwned,
                 public IRelease,
                 public IShield,
                 public ISpatial,
                 public IStarBase,
                 public IStats,
                 public ITradePort {
public:

    explicit StarBase(const StarBaseDef* def);
    ~StarBase() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(AutoRotate, IAutoRotate)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Release, IRelease)
    ZV_ENTITY_PART(Shield, IShield)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(StarBase, IStarBase)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(TradePort, ITradePort)

    const StarBaseDef* GetStarBaseDef() const { return m_pStarBaseDef; }

    // Squads: truncate(floor(MaxNumSquads)) + truncate(floor(the buffs' BonusMaxSquads)).
    int GetMaxNumSquads() const;

    // Antimatter and damage values from the upgrades; restored and regenerated once finished.
    bool HasAntiMatterCapacity() const override { return true; }
    float GetBaseMaxAntiMatter() const override;
    float GetBaseAntiMatterRestoreRate() const override;
    bool CanRestoreAntiMatter() const override;
    bool CanRegenerate() const override;
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override;
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override;
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    // "experiencePointsForDestroying" times the construction fraction while building, plus
    // each upgrade's stage times its "xpModifier".
    float GetExperienceLevelConstant() const override;
    bool CanHavePersistentDamageEffects() const override { return true; }
    // The killer counts a destroyed starbase; the explosion starts; the local owner hears of
    // the loss.
    void OnDeath(Entity* killer) override;
    // The explosion runs until its "totalPlayTime"; without death effects, or without a
    // usable explosion, the starbase is released at the first pass.
    void OnDeathFinished(float elapsedSeconds) override;
    // Whether the explosion has passed its detonation (debris comes there, once).
    bool HasDetonated() const { return m_HasDetonated; }

    // Construction: "baseBuildTime"; the owner's prerequisites; half the antimatter at the end.
    float GetBaseBuildTime(const Galaxy* galaxy) const override;
    bool AreConstructionRequirementsMet() const override;
    void OnConstructionFinished(Entity* player) override;

    // The trade port: the upgrades' "BaseTradeIncomeRate"; it trades once finished while that
    // rate is not 0 (a negative rate trades too).
    float GetBaseTradeIncome() const override;
    bool IsTradeActive() const override;

    float GetCultureRepelRateAdditive(int playerIndex, float x) const override;
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    void OnReleased() override {}
    int GetMaxNameLength() const override { return 13; }

    // Saved game, in the starbase's order (parts that have not joined keep no keys). A record
    // whose mesh level is -1 sets no mesh level up after loading.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: a parent that is no parent and an upgrade
    // reference that names no starbase upgrade are reported and dropped.
    void CheckReferencesAfterLoad();
    uint32_t ComputeCheckSum() const override;
    // "Ba=%d , AC=%d, AM=%d , AT=%d , BOT=%d , BC=%d , BE=%d , DA=%d , MF=%d , NA=%d , OR=%d ,
    // OD=%d , PL=%d , SPa=%d, SC=%d , ST=%d, SqO=%d , TP=%d , WO=%d , IM=%d , IS=%d , IR=%d ,
    // IF=%d\n", then "ISB:%d".
    void PrintCheckSum(File* file) const override;

    // Whether a mesh level is to be set up after loading: only for a saved level of 0 or more.
    bool NeedsMeshSetupAfterLoad() const { return meshIndex >= 0; }

    Vector3 avoidanceAcceleration;
    Vector3 orbitVelocity;
    int meshIndex = -1;

private:
    const StarBaseDef* m_pStarBaseDef;
    ExplosionEffect m_Explosion;
    bool m_HasDetonated = false;
};

}  // namespace Zorv
