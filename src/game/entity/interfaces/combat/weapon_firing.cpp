// When a weapon fires, at which targets, from which points and with how much damage; and the
// weapon owner's figures built on it.
#include <algorithm>
#include <optional>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }
float DrawSimulation() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

const IPlayer* PlayerOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    Entity* player = index >= 0 ? galaxy->GetPlayerSystem()->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool IsOutlawOrMinorFaction(const IPlayer* player) {
    const int npc = player != nullptr ? player->GetNPCType() : -1;
    return npc == 0 || npc == 4 || npc == 5;  // PirateRaider, Militia, MinorFaction
}

// The modifier scalar of the player's weapon modifier for the weapon's class; 1 without a
// player. outlaw: IsOutlawOrMinorFaction(player).
float PlayerWeaponResearchScalar(const IPlayer* player, bool outlaw, const IWeaponDefinition& def, int type) {
    if (player == nullptr) return 1.0f;
    const int weaponClass = def.damageEnums.m_WeaponClassType;
    ZV_ASSERT_MSG(weaponClass != WeaponClassType::Invalid, u"m_WeaponClassType != WeaponClassType::Invalid");
    if (outlaw || weaponClass < 0 || weaponClass >= PlayerResearch::kWeaponClassCount) {
        return GetModifierScalar(0.0f);
    }
    return GetModifierScalar(player->GetResearch().GetWeaponModifier(type, weaponClass));
}

float PlayerWeaponResearchScalar(const IPlayer* player, const IWeaponDefinition& def, int type) {
    return PlayerWeaponResearchScalar(player, IsOutlawOrMinorFaction(player), def, type);
}

// The player's weapon modifier itself for the weapon's class; 0 without a player, for outlaws
// and minor factions (outlaw: IsOutlawOrMinorFaction(player)).
float PlayerWeaponResearchValue(const IPlayer* player, bool outlaw, const IWeaponDefinition& def, int type) {
    if (player == nullptr) return 0.0f;
    const int weaponClass = def.damageEnums.m_WeaponClassType;
    if (outlaw || weaponClass < 0 || weaponClass >= PlayerResearch::kWeaponClassCount) return 0.0f;
    return player->GetResearch().GetWeaponModifier(type, weaponClass);
}

// A planet bombed a short while ago.
bool IsRecentlyBombedPlanet(const Entity* body) {
    const IPlanet* planet = body != nullptr ? body->GetIPlanetPtr() : nullptr;
    return planet != nullptr && planet->hasBeenBombed &&
           planet->hasBeenBombedTimer.GetElapsedTime() < GetPlanetRuleConstants().considerBeingBombedTimeForPopulationGrowth;
}

// The same for the owner's player.
float WeaponResearchScalar(const Entity* owner, const IWeaponDefinition& def, int type) {
    return PlayerWeaponResearchScalar(PlayerOf(owner), def, type);
}

float BuffScalar(const Entity* entity, int type) {
    const IBuffContainer* buffs = entity != nullptr ? const_cast<Entity*>(entity)->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(type) : 1.0f;
}

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

bool IsBank(int bank) { return bank >= 0 && bank < IWeaponDefinition::kNumBanks; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Figures of one weapon.

float IWeapon::GetRange(const IWeaponDefinition& def, const Entity* owner) {
    return def.range * WeaponResearchScalar(owner, def, ResearchFloatModifierType::WeaponRangeAdjustment) *
           BuffScalar(owner, BuffEntityModifierType::WeaponRange);
}

namespace {

// What the figures of a weapon ask of its owner alone: its player, its gravity well and
// whether that well was bombed a short while ago, its buffs and its weapon owner part, and
// (asked when first needed) the owner's cooldown and damage terms. Nothing here changes while
// one figure is worked out or the figures of one owner's weapons are summed in a row (none of
// them fires a shot): each weapon of the owner takes them from one set, in the order its own
// figure asks them.
struct OwnerFigures {
    explicit OwnerFigures(const Entity* entity)
        : owner(entity),
          inGalaxy(entity != nullptr && entity->GetGalaxy() != nullptr),
          player(PlayerOf(entity)),
          outlaw(IsOutlawOrMinorFaction(player)),
          well(OrbitBodyOf(entity)),
          bombed(player != nullptr && IsRecentlyBombedPlanet(well)),
          buffs(entity != nullptr ? const_cast<Entity*>(entity)->GetIBuffContainerPtr() : nullptr),
          weaponOwner(entity != nullptr ? entity->GetIWeaponOwnerPtr() : nullptr) {}

    // The player's weapon research of the type for the weapon's class (PlayerWeaponResearch*).
    float ResearchScalar(const IWeaponDefinition& def, int type) const {
        return PlayerWeaponResearchScalar(player, outlaw, def, type);
    }
    float ResearchValue(const IWeaponDefinition& def, int type) const {
        return PlayerWeaponResearchValue(player, outlaw, def, type);
    }

    // A value of the owner's asked once.
    struct Kept {
        float value = 0.0f;
        bool known = false;
    };
    template <class Ask>
    static float Keep(Kept& kept, Ask&& ask) {
        if (!kept.known) {
            kept.value = ask();
            kept.known = true;
        }
        return kept.value;
    }
    // The buffs' cooldown scalar of the type (one of the three below).
    float BuffCooldownScalar(int type, Kept& kept) const {
        return Keep(kept, [&] { return buffs->GetFloatModifierScalar(type); });
    }
    float CooldownMultiplier() const {
        return Keep(cooldownMultiplier, [&] { return weaponOwner->GetWeaponCooldownMultiplier(); });
    }
    // IWeapon::GetRange for a weapon of the owner.
    float Range(const IWeaponDefinition& def) const {
        const float buff = Keep(rangeScalar, [&] {
            return buffs != nullptr ? buffs->GetFloatModifierScalar(BuffEntityModifierType::WeaponRange) : 1.0f;
        });
        return def.range * ResearchScalar(def, ResearchFloatModifierType::WeaponRangeAdjustment) * buff;
    }

    // The owner's damage multiplier and, in a gravity well, its player's culture term there,
    // whether the well's owner is friendly and how many allied players its record counts.
    void KnowDamageTerms() const {
        if (damageTermsKnown) return;
        damageTermsKnown = true;
        if (weaponOwner != nullptr) damageMultiplier = weaponOwner->GetWeaponDamageMultiplier();
        if (player == nullptr || well == nullptr) return;
        const float c = player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::CultureWeaponDamageAdjustment);
        if (c > 0.0f) {
            const float share = PlanetServices::PlayerCulture(well, player->GetIndex());
            if (share > 0.0f) culture = GetModifierScalar(share * c);
        }
        friendlyWell = player->GetAlliance().IsFriendlyToPlayer(IPlayerOwned::GetEntityPlayerOwnerIndex(well));
    }

    // The allied players the player's record of the well counts.
    int AlliedPlayerCount() const {
        if (alliedCount < 0) {
            const IOrbitBody* body = well->GetIOrbitBodyPtr();
            const PlayerOrbitBodyInfo* info = body != nullptr ? body->GetPlayerOrbitBodyInfo(player->GetEntity()) : nullptr;
            alliedCount = info != nullptr ? static_cast<int>(info->lastDetectedFleetInfoOfAlliedEntities.playerIndexes.Size()) : 0;
        }
        return alliedCount;
    }

    const Entity* owner;
    bool inGalaxy;
    const IPlayer* player;
    bool outlaw;
    const Entity* well;
    bool bombed;
    const IBuffContainer* buffs;
    const IWeaponOwner* weaponOwner;

    mutable Kept energyCooldown;
    mutable Kept physicalCooldown;
    mutable Kept weaponCooldown;
    mutable Kept cooldownMultiplier;
    mutable Kept rangeScalar;

    mutable bool damageTermsKnown = false;
    mutable float damageMultiplier = 1.0f;
    mutable float culture = 1.0f;
    mutable bool friendlyWell = false;
    mutable int alliedCount = -1;
};

// The weapon's cooldown with the owner's terms (GetCooldownTime).
float CooldownTime(const IWeaponDefinition* def, const OwnerFigures& figures) {
    if (def == nullptr) return 0.0f;
    float c = def->preBuffCooldownTime;
    if (figures.owner == nullptr || !figures.inGalaxy) return c;
    if (const IPlayer* player = figures.player; player != nullptr) {
        float r = figures.ResearchScalar(*def, ResearchFloatModifierType::WeaponRateOfFireAdjustment);
        if (figures.bombed) {
            r *= figures.ResearchScalar(*def, ResearchFloatModifierType::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed);
        }
        c /= r;
    }
    if (figures.buffs != nullptr) {
        const int type = def->damageEnums.m_DamageType;
        ZV_ASSERT_MSG(type != DamageType::Invalid, u"m_DamageType != DamageType::Invalid");
        if (type == DamageType::ENERGY) {
            c *= figures.BuffCooldownScalar(BuffEntityModifierType::EnergyWeaponCooldown, figures.energyCooldown);
        } else if (type == DamageType::PHYSICAL) {
            c *= figures.BuffCooldownScalar(BuffEntityModifierType::PhysicalWeaponCooldown, figures.physicalCooldown);
        } else if (type != DamageType::Invalid) {
            ZV_ASSERT_MSG(false, u"false");
        }
        c *= figures.BuffCooldownScalar(BuffEntityModifierType::WeaponCooldown, figures.weaponCooldown);
    }
    if (figures.weaponOwner != nullptr) c *= figures.CooldownMultiplier();
    return c;
}

}  // namespace

float IWeapon::GetCooldownTime() const {
    if (m_def == nullptr) return 0.0f;
    if (m_pOwner == nullptr || m_pOwner->GetGalaxy() == nullptr) return m_def->preBuffCooldownTime;
    return CooldownTime(m_def, OwnerFigures(m_pOwner));
}

namespace {

// The terms of a bank's damage that come from its owner and not from the bank or a target: the
// owner's damage multiplier and, in a gravity well, the culture, friendly-well, bombed-well and
// allied-player research. Asked once, they apply to every bank in the same order.
struct OwnerDamageTerms {
    OwnerDamageTerms(const IWeaponDefinition& def, const Entity* owner) : OwnerDamageTerms(def, OwnerFigures(owner)) {}
    OwnerDamageTerms(const IWeaponDefinition& def, const OwnerFigures& figures) {
        figures.KnowDamageTerms();
        multiplier = figures.damageMultiplier;
        player = figures.player;
        const Entity* well = figures.well;
        inWell = player != nullptr && well != nullptr;
        if (!inWell) return;
        // The player's culture in the well.
        culture = figures.culture;
        if (figures.friendlyWell) {
            friendly = figures.ResearchScalar(def, ResearchFloatModifierType::WeaponDamageAdjustmentWhenInFriendlyGravityWell);
        }
        if (figures.bombed) {
            bombed = figures.ResearchScalar(def, ResearchFloatModifierType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed);
        }
        // Each distinct allied player that the player's record of the well counts.
        const float r = figures.ResearchValue(def, ResearchFloatModifierType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell);
        if (r > 0.0f) allied = GetModifierScalar(static_cast<float>(figures.AlliedPlayerCount()) * r);
    }
    // A term that does not apply is 1, which leaves the damage as it is; the terms apply in
    // this order.
    float Apply(float d) const { return d * multiplier * culture * friendly * bombed * allied; }

    const IPlayer* player = nullptr;
    bool inWell = false;
    float multiplier = 1.0f;
    float culture = 1.0f;
    float friendly = 1.0f;
    float bombed = 1.0f;
    float allied = 1.0f;
};

}  // namespace

namespace {

// GetBankDamage of a bank in range with the owner's figures (of a non-null owner).
float BankDamageWith(int bank, const IWeaponDefinition& def, const OwnerFigures& figures, const Entity* target) {
    float d = def.damagePerBank[bank];
    const OwnerDamageTerms terms(def, figures);
    d = terms.Apply(d);
    if (!terms.inWell) return d;
    if (target != nullptr && figures.buffs != nullptr &&
        (target->GetIPlanetModulePtr() != nullptr || target->GetIStarBasePtr() != nullptr)) {
        d *= figures.buffs->GetFloatModifierScalar(BuffEntityModifierType::AntiModuleDamageAsDamageDealer);
    }
    return d;
}

}  // namespace

float IWeapon::GetBankDamage(int bank, const IWeaponDefinition& def, const Entity* owner, const Entity* target) {
    ZV_ASSERT_MSG(IsBank(bank), u"bank >= 0 && bank < WeaponBank::EnumSize");
    if (!IsBank(bank)) return 0.0f;
    if (owner == nullptr) return def.damagePerBank[bank];
    return BankDamageWith(bank, def, OwnerFigures(owner), target);
}

bool IWeapon::IsFireConstraintBlocked() const {
    if (m_def == nullptr) return true;
    switch (m_def->fireConstraintType) {
        case WeaponFireConstaintType::CanAlwaysFire:
            return false;
        case WeaponFireConstaintType::Research: {
            // An owner without a player has no research to meet the prerequisites with.
            const IPlayer* player = PlayerOf(m_pOwner);
            return player == nullptr || !player->GetResearch().MeetsPrerequisites(m_def->researchPrerequisites, false, false);
        }
        case WeaponFireConstaintType::StarBaseUpgradeLevel: {
            const IStarBase* starBase = m_pOwner != nullptr ? m_pOwner->GetIStarBasePtr() : nullptr;
            ZV_ASSERT_MSG(starBase != nullptr, u"GetOwner()->GetIStarBasePtr() != NULL");
            if (starBase == nullptr) return true;
            const int level =
                Math::FloatToInt(starBase->GetUpgradePropertyValue(StarBaseUpgradePropertyType::WeaponUpgradeLevel));
            return m_def->requiredStarBaseWeaponLevel > level;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return true;
    }
}

float IWeapon::GetTravelTime(float distance) const {
    if (m_def == nullptr || m_def->m_WeaponType == WeaponType::Beam) return 0.0f;
    // A projectile without speed arrives at once instead of dividing by nothing.
    if (!(m_def->m_TravelSpeed > 0.0f)) {
        ZV_ASSERT_MSG(false, u"m_TravelSpeed > 0.f");
        return 0.0f;
    }
    return distance / m_def->m_TravelSpeed;
}

float IWeapon::GetDamageDuration() const {
    return m_def != nullptr && m_def->m_WeaponType == WeaponType::Beam ? m_def->m_Duration : 0.0f;
}

bool IWeapon::IsInBankArc(int bank, const Entity* target) const {
    const ISpatial* spatial = m_pOwner != nullptr ? m_pOwner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr || target == nullptr) return false;
    return IsInWeaponBankCone(GetWeaponBankDirection(spatial->basis.Rot, bank), GetVectorBetweenEntities(m_pOwner, target));
}

float IWeapon::GetSurfaceDistance(const Entity* target) const {
    return std::max(0.0f, GetDistanceBetweenEntities(m_pOwner, target, true));
}

int IWeapon::GetPointCount(int bank) const {
    const IWeaponOwner* owner = m_pOwner != nullptr ? m_pOwner->GetIWeaponOwnerPtr() : nullptr;
    const IWeaponOwnerMeshDefData* layout = owner != nullptr ? owner->GetLayout() : nullptr;
    return layout != nullptr && m_def != nullptr ? layout->GetWeaponPointCount(m_def->weaponIndex, bank) : 0;
}

bool IWeapon::CanHitTarget(const Entity* target) const {
    if (target == nullptr || m_def == nullptr) return false;
    if (!m_def->canFireAtFighter && target->GetIFighterPtr() != nullptr) return false;
    if (GetRange(*m_def, m_pOwner) < GetSurfaceDistance(target)) return false;
    for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) {
        if (GetPointCount(bank) > 0 && IsInBankArc(bank, target)) return true;
    }
    return false;
}

namespace {

// GetDPS with the owner's terms.
float DamagePerSecondWith(const IWeaponDefinition* def, const OwnerFigures& figures) {
    if (def == nullptr) return 0.0f;
    float damage = 0.0f;
    if (figures.owner == nullptr) {
        for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) damage += def->damagePerBank[bank];
    } else {
        // GetBankDamage without a target, the owner's terms asked once for every bank.
        const OwnerDamageTerms terms(*def, figures);
        for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) damage += terms.Apply(def->damagePerBank[bank]);
        if (terms.player != nullptr) {
            damage *= figures.ResearchScalar(*def, ResearchFloatModifierType::WeaponDamageAdjustment);
        }
    }
    return DamagePerSecond(damage, CooldownTime(def, figures));
}

}  // namespace

float IWeapon::GetDPS() const {
    if (m_def == nullptr) return 0.0f;
    return DamagePerSecondWith(m_def, OwnerFigures(m_pOwner));
}

// ---------------------------------------------------------------------------------------------
// Firing.

namespace {

// IWeapon::Fire with the owner's figures kept in figures while no shot is fired (a shot may
// change the owner's buffs: the figures are dropped after each one and asked afresh).
bool FireWith(IWeapon& weapon, const IWeapon::BankTargets& targets, bool ignoreCooldownAndRange, float* totalDamage,
              float* firstFireTime, std::optional<OwnerFigures>& figures) {
    const IWeaponDefinition* const m_def = weapon.m_def;
    Entity* const m_pOwner = weapon.m_pOwner;
    auto& banks = weapon.banks;
    const auto ownerFigures = [&]() -> const OwnerFigures& {
        if (!figures.has_value()) figures.emplace(m_pOwner);
        return *figures;
    };
    if (m_def == nullptr || m_pOwner == nullptr) return false;
    bool firedAtChosenTarget = false;
    // The cooldown is asked once for the banks up to the next shot: only a shot (the owner's
    // buffs hearing of it) can change it within the call. So are the owner's layout (the
    // weapon's points per bank, IWeapon::GetPointCount) and the game time: nothing before a
    // shot changes them.
    float cooldown = 0.0f;
    bool cooldownKnown = false;
    const IWeaponOwnerMeshDefData* layout = nullptr;
    bool layoutKnown = false;
    const auto pointCount = [&](int bank) {
        if (!layoutKnown) {
            const IWeaponOwner* owner = m_pOwner->GetIWeaponOwnerPtr();
            layout = owner != nullptr ? owner->GetLayout() : nullptr;
            layoutKnown = true;
        }
        return layout != nullptr ? layout->GetWeaponPointCount(m_def->weaponIndex, bank) : 0;
    };
    float now = 0.0f;
    bool nowKnown = false;
    const auto nowSeconds = [&] {
        if (!nowKnown) {
            now = Now();
            nowKnown = true;
        }
        return now;
    };
    for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) {
        const Galaxy::EntityList& list = targets[static_cast<size_t>(bank)];
        const int n = list.Size();
        if (n <= 0) continue;
        const int p = pointCount(bank);
#ifndef NDEBUG
        ZV_ASSERT_MSG(p == weapon.GetPointCount(bank), u"a kept point count is the one asked afresh");
#endif
        if (p <= 0) continue;
        if (!ignoreCooldownAndRange) {
            const float u = DrawSimulation();
            if (!cooldownKnown) {
                cooldown = ownerFigures().inGalaxy ? CooldownTime(m_def, ownerFigures()) : m_def->preBuffCooldownTime;
                cooldownKnown = true;
            }
#ifndef NDEBUG
            else {
                const float fresh = weapon.GetCooldownTime();
                ZV_ASSERT_MSG(fresh == cooldown || (fresh != fresh && cooldown != cooldown),
                              u"a kept weapon cooldown is the one asked afresh");
            }
#endif
            if (nowSeconds() - banks[static_cast<size_t>(bank)].lastFireTime < cooldown * (0.8f + 0.4f * u)) continue;
        }
        if (weapon.IsFireConstraintBlocked()) continue;
        const int k = std::max(1, p / n);
        int first = 0;
        int last = k - 1;
        ZV_ASSERT_MSG(first <= last, u"startingPointIndex <= endingPointIndex");
        const float range = ownerFigures().Range(*m_def);
        for (Entity* target : list) {
            if (target == nullptr) {
                last += k;
                continue;
            }
            const float distance = weapon.GetSurfaceDistance(target);
            const bool qualifies = (m_def->canFireAtFighter || target->GetIFighterPtr() == nullptr) &&
                                   (ignoreCooldownAndRange || distance <= range) && weapon.IsInBankArc(bank, target);
            if (qualifies) {
                const float damage = BankDamageWith(bank, *m_def, ownerFigures(), target);
#ifndef NDEBUG
                ZV_ASSERT_MSG(damage == IWeapon::GetBankDamage(bank, *m_def, m_pOwner, target) || damage != damage,
                              u"a bank damage with kept figures is the one asked afresh");
#endif
                const float perPoint = damage / static_cast<float>(last - first + 1);
                const DamageInfoEnums& e = m_def->damageEnums;
                const DamageInfo info(e.m_AttackType, e.m_DamageAffectType, e.m_DamageApplyType, e.m_DamageType,
                                      e.m_WeaponClassType, perPoint);
                weapon.FireBank(bank, target, distance, info, weapon.randomTimeOffset, totalDamage, firstFireTime, first, last);
                figures.reset();
                cooldownKnown = false;
                layoutKnown = false;
                nowKnown = false;
                banks[static_cast<size_t>(bank)].lastFireTime = Now();
                const IAttacker* attacker = m_pOwner->GetIAttackerPtr();
                if (attacker != nullptr && attacker->GetUserTarget() != nullptr && attacker->GetCurrentTarget() == target) {
                    firedAtChosenTarget = true;
                }
                first += k;
            }
            last += k;
        }
    }
    return firedAtChosenTarget;
}

}  // namespace

bool IWeapon::Fire(const BankTargets& targets, bool ignoreCooldownAndRange, float* totalDamage, float* firstFireTime) {
    std::optional<OwnerFigures> figures;
    return FireWith(*this, targets, ignoreCooldownAndRange, totalDamage, firstFireTime, figures);
}

void IWeapon::FireBank(int bank, Entity* target, float distance, const DamageInfo& info, float timeOffset,
                       float* totalDamage, float* firstFireTime, int first, int last) {
    ZV_ASSERT_MSG(first <= last, u"startingPointIndex <= endingPointIndex");
    IDamage* damage = target != nullptr ? target->GetIDamagePtr() : nullptr;
    if (damage == nullptr) return;
    const int p = GetPointCount(bank);
    int end = std::min(last + 1, p);
    if (first == last) {
        // A target given a single point fires one point, the bank's points taken in turn
        // (0, 1, 2, 0, 1 for three points over five targets).
        ZV_ASSERT_MSG(p != 0, u"bankPointCount != 0");
        if (p <= 0) return;
        first = std::max(0, first % p);
        end = first + 1;
    }
    WeaponHitInfo hitInfo(m_pOwner, target, end, m_def->synchronizedTargeting);
    bool landed = false;
    float firstTimeToDamage = 0.0f;
    for (int i = first; i < end; ++i) {
        const float stagger = m_def->m_PointStaggerDelay * static_cast<float>(i) + timeOffset;
        const float timeToDamage = GetTravelTime(distance) + stagger;
        bool hitsHull = false;
        bool hitsShields = false;
        damage->TakeDamage(&hitsHull, &hitsShields, m_pOwner, info, timeToDamage, GetDamageDuration(), false, true, true);
        if (!hitsHull && !hitsShields) continue;
        if (!landed) firstTimeToDamage = timeToDamage;
        landed = true;
        if (firstFireTime != nullptr && *firstFireTime <= 0.0f) *firstFireTime = Now();
        if (totalDamage != nullptr) *totalDamage += info.m_damageAmount;
        hitInfo.ChooseImpactPoint(hitsShields);
        WeaponEffectParams effect;
        effect.effects = &m_def->m_weaponEffectsDef;
        effect.owner = m_pOwner;
        effect.target = target;
        effect.hitsHull = hitsHull;
        effect.hitsShields = hitsShields;
        effect.hitInfo = &hitInfo;
        GetPointOrigin(bank, i, effect.originOffset, effect.originOrientation);
        effect.delay = stagger;
        effect.travelSpeed = m_def->m_TravelSpeed;
        effect.duration = m_def->m_Duration;
        effect.allowMuzzleSound = DoesWeaponPointSoundMuzzle(i, m_def->m_PointStaggerDelay);
        SpawnWeaponEffects(effect);
    }
    // The owner's buffs hear of the shot once, with the time the first landing point takes.
    if (landed) {
        if (IBuffContainer* buffs = m_pOwner != nullptr ? m_pOwner->GetIBuffContainerPtr() : nullptr) {
            buffs->OnWeaponFired(target, m_def->damageEnums.m_WeaponClassType, firstTimeToDamage);
        }
    }
}

void IWeapon::GetPointOrigin(int bank, int point, GalaxyPositionOffset& offset, GalaxyOrientation& orientation) const {
    const IWeaponOwner* owner = m_pOwner != nullptr ? m_pOwner->GetIWeaponOwnerPtr() : nullptr;
    const IWeaponOwnerMeshDefData* layout = owner != nullptr ? owner->GetLayout() : nullptr;
    if (layout == nullptr || m_def == nullptr || m_def->weaponIndex < 0 ||
        m_def->weaponIndex >= static_cast<int>(layout->weapons.size()) || bank < 0 || bank >= IWeaponDefinition::kNumBanks) {
        return;
    }
    const IWeaponOwnerMeshDefData::WeaponPointsInfo& info = layout->weapons[static_cast<size_t>(m_def->weaponIndex)].banks[bank];
    if (info.count > 0) {
        const IMesh* meshPart = m_pOwner->GetIMeshPtr();
        const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
        // Without a mesh the shot leaves from the owner's origin.
        if (mesh == nullptr) return;
        if (!mesh->GetData().IsLoaded()) {
            ZV_ASSERT_MSG(false, u"meshData.isLoaded");
            return;
        }
        const Mesh::Point& meshPoint = mesh->GetData().GetPoint(info.indices[std::clamp(point, 0, info.count - 1)]);
        offset = GalaxyPositionOffset(0, meshPoint.Position);
        orientation = GalaxyOrientation(0, meshPoint.Orientation);
        return;
    }
    ZV_ASSERT_MSG(info.defaultValidWeaponPointInfo != nullptr && point == 0,
                  u"(pointsInfo.defaultValidWeaponPointInfo != NULL) && (pointIndex == 0)");
    if (info.defaultValidWeaponPointInfo != nullptr) {
        offset = GalaxyPositionOffset(0, info.defaultValidWeaponPointInfo->position);
        orientation = GalaxyOrientation(0, info.defaultValidWeaponPointInfo->orientation);
    }
}

// ---------------------------------------------------------------------------------------------
// The owner's figures.

void IWeaponOwner::FireWeapons(const IWeapon::BankTargets& targets) {
    ZV_ASSERT_MSG(m_IsSetup, u"m_IsSetup");
    const IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr && buffs->AreWeaponsDisabled()) return;
    // Without a target in any bank no weapon fires, nor draws.
    if (std::all_of(targets.begin(), targets.end(), [](const Galaxy::EntityList& list) { return list.IsEmpty(); })) return;
    bool fired = false;
    // The weapons of this owner share its figures until one of them fires a shot.
    std::optional<OwnerFigures> figures;
    for (Entity* entity : m_Weapons) {
        IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        if (figures.has_value() && figures->owner != weapon->m_pOwner) figures.reset();
        if (FireWith(*weapon, targets, false, &totalDamage, &firstFireTime, figures)) {
            fired = true;
            break;
        }
    }
    if (!fired || m_owner == nullptr) return;
    IAttacker* attacker = m_owner->GetIAttackerPtr();
    if (attacker == nullptr || attacker->GetUserTarget() == nullptr) return;
    Entity* current = attacker->GetCurrentTarget();
    const IBuffContainer* targetBuffs = current != nullptr ? current->GetIBuffContainerPtr() : nullptr;
    if (targetBuffs == nullptr) return;
    const float c = targetBuffs->GetFloatModifierSum(BuffEntityModifierType::ChanceToChangeAttackerTargetAsDamageTarget);
    if (c > DrawSimulation()) attacker->SetUserTarget(nullptr);
}

bool IWeaponOwner::IsAnyWeaponCoolingDown() const {
    const float now = Now();
    for (Entity* entity : m_Weapons) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        const float cooldown = weapon->GetCooldownTime();
        for (const IWeapon::BankInfo& bank : weapon->banks) {
            if (cooldown > now - bank.lastFireTime) return true;
        }
    }
    return false;
}

float IWeaponOwner::GetWeaponRange() const {
    if (m_definition == nullptr) return 0.0f;
    const int index = m_definition->m_weaponIndexForRange;
    if (index < 0 || index >= static_cast<int>(m_definition->weapons.size())) return 0.0f;
    const float range = IWeapon::GetRange(m_definition->weapons[static_cast<size_t>(index)], m_owner);
    ZV_ASSERT_MSG(range > 0.0f, u"range > 0.f");
    return range;
}

float IWeaponOwner::GetTotalDPS() const {
    float dps = 0.0f;
    // The weapons of one owner (each weapon's own, which is this part's owner) share its terms.
    std::optional<OwnerFigures> figures;
    for (Entity* entity : m_Weapons) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        if (weapon->m_def == nullptr) {
            dps += 0.0f;  // GetDPS's answer, added as always
            continue;
        }
        if (!figures.has_value() || figures->owner != weapon->m_pOwner) figures.emplace(weapon->m_pOwner);
        dps += DamagePerSecondWith(weapon->m_def, *figures);
    }
    return dps;
}

}  // namespace Zorv
