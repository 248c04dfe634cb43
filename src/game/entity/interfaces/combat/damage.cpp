/*
 * Keeps the hull and shield points of an entity and carries damage from the hit to the death.
 * TakeDamage rolls the hit and splits off a shared part, QueueDamage fixes the modified amount in
 * a record, and FastUpdate later passes due records to ApplyDamage, which lowers shields and hull
 * and calls Kill at zero hull. The sum of queued damage is tracked so that IsDoomed and
 * IsAboutToDie can judge a target before its damage lands. Maxima, armour, mitigation and restore
 * rates are worked out on every call from base values, research, culture and buffs, so they can
 * change between two calls. Rolls draw from the simulation stream, so the number and order of
 * draws are part of the behaviour.
 */
#include "game/entity/interfaces/combat/damage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_data_def.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/reference_watch.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

// The owners' statistics of damage dealt and taken, by hull and shields.
constexpr int kMiscStatHullDamageDone = 15;
constexpr int kMiscStatHullDamageTaken = 16;
constexpr int kMiscStatShieldDamageDone = 17;
constexpr int kMiscStatShieldDamageTaken = 18;

// Without a time system the time is 0, so stamps and elapsed times taken here are 0 as well.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// A draw of the simulation stream.
float DrawSimulation() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

IBuffContainer* BuffsOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIBuffContainerPtr() : nullptr;
}
// Without buffs the answer is 1, which leaves a product unchanged; BuffSum answers 0 and BuffBool
// false for the same reason. Callers can therefore apply the result without testing for a
// container.
float BuffScalar(const Entity* entity, int type) {
    const IBuffContainer* buffs = BuffsOf(entity);
    return buffs != nullptr ? buffs->GetFloatModifierScalar(type) : 1.0f;
}
float BuffSum(const Entity* entity, int type) {
    const IBuffContainer* buffs = BuffsOf(entity);
    return buffs != nullptr ? buffs->GetFloatModifierSum(type) : 0.0f;
}
bool BuffBool(const Entity* entity, int type) {
    const IBuffContainer* buffs = BuffsOf(entity);
    return buffs != nullptr && buffs->GetBoolModifier(type);
}

// The owner player of an entity in the galaxy's player system; null without either.
const IPlayer* PlayerOf(const Entity* entity, const Galaxy* galaxy) {
    if (entity == nullptr || galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return nullptr;
    // A negative index means that no player owns the entity, and the callers then go on without
    // research.
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    if (index < 0) return nullptr;
    Entity* player = galaxy->GetPlayerSystem()->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}
const IPlayer* PlayerOf(const Entity* entity) {
    return PlayerOf(entity, entity != nullptr ? entity->GetGalaxy() : nullptr);
}

float Research(const IPlayer* player, int type) {
    // A missing player counts as research of 0, so sums over it need no test of their own.
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

// Outlaws and minor factions get no weapon-class research.
bool IsOutlawOrMinorFactionPlayer(const IPlayer* player) {
    if (player == nullptr) return false;
    const int npc = player->GetNPCType();
    return npc == 0 || npc == 4 || npc == 5;  // PirateRaider, Militia, MinorFaction
}

float WeaponResearch(const IPlayer* player, int type, const DamageInfo& info) {
    if (player == nullptr || IsOutlawOrMinorFactionPlayer(player)) return 0.0f;
    const int weaponClass = info.m_enums.m_WeaponClassType;
    // The class indexes a table, so it is checked first. A class outside the table is reported and
    // gets the player's general value of the same modifier instead.
    if (weaponClass < 0 || weaponClass >= PlayerResearch::kWeaponClassCount) {
        ZV_ASSERT_MSG(false, u"weaponClass inside the weapon-class research table");
        return player->GetResearch().GetResearchFloatModifier(type);
    }
    return player->GetResearch().GetWeaponModifier(type, weaponClass);
}

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    // Null for an entity with no child part, or when no orbit body is found among its parents.
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The player is friendly to the entity's owner (itself, cease-fire or peace treaty).
bool IsFriendlyToEntity(const IPlayer* player, const Entity* entity) {
    if (player == nullptr) return false;
    const int other = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    return player->GetAlliance().IsFriendlyToPlayer(other);
}

bool IsTacticalModule(const Entity* entity) {
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* definition = module != nullptr ? module->GetDefinition() : nullptr;
    return definition != nullptr && definition->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Tactical;
}

bool IsAffectsOnlyShields(const DamageInfo& info) {
    return info.m_enums.m_DamageAffectType == DamageAffectType::AFFECTS_ONLY_SHIELDS;
}

// The owner's culture share at the orbit body the entity is in; 0 without either.
float OwnerCultureAtOrbitBody(const Entity* entity) {
    const Entity* body = OrbitBodyOf(entity);
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    return body != nullptr && owner >= 0 ? PlanetServices::PlayerCulture(body, owner) : 0.0f;
}

// v × k when both are above 0: a research value k that counts only where the owner's culture is.
float CultureTerm(float k, const Entity* entity) {
    // The research value is tested first, so the culture lookup is skipped for players without it.
    // With k = 0.5 and a culture share of 0.4 the term is 0.2; a share of 0 gives 0.
    if (!(k > 0.0f)) return 0.0f;
    const float v = OwnerCultureAtOrbitBody(entity);
    return v > 0.0f ? v * k : 0.0f;
}
float CultureTerm(const IPlayer* player, const Entity* entity, int type) { return CultureTerm(Research(player, type), entity); }

// The distinct allied players that the player's record of the orbit body counts.
int AlliedPlayersAt(const Entity* body, int playerIndex) {
    const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    const Galaxy* galaxy = body->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    const PlayerOrbitBodyInfo* info =
        orbitBody != nullptr && player != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(player) : nullptr;
    // A count of 0 also stands for a missing player or record, which leaves the damage factor in
    // GetModifiedDamage at 1.
    return info != nullptr ? static_cast<int>(info->lastDetectedFleetInfoOfAlliedEntities.playerIndexes.Size()) : 0;
}

const PlayerShieldData* ShieldDataOf(const IPlayer* player) {
    const IPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
    return def != nullptr ? &def->shieldData : nullptr;
}


}  // namespace

BoolDebugMenuItem& GetDamageDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Damage Disabled", false);
    return toggle;
}

// A dealer must have a buff container. QueueDamage tests this before it keeps a dealer in a
// record, and FastUpdate tests it again before it uses one.
bool CanEntityBeDamageDealer(const Entity* entity) { return BuffsOf(entity) != nullptr; }

// ---------------------------------------------------------------------------------------------
// The queued record.

void IDamage::DamageApplier::ReadContents(Archive& archive) {
    // The fields are read in the order in which WriteContents writes them; a new field has to be
    // added to both at the same place, and to GetCheckSum.
    ArchivableEntityPtr reference(u"entityID", &dealer);
    archive.ReadObject(u"DamageDealer", reference);
    archive.ReadFloat(u"damageDealt", damageDealt);
    archive.ReadBool(u"ignoresShields", ignoresShields);
    archive.ReadObject(u"DamageInfo", damageInfo);
    archive.ReadFloat(u"timeOfDamageStart", timeOfDamageStart);
    archive.ReadFloat(u"DamageDuration", DamageDuration);
    archive.ReadBool(u"canDamagePropagate", canDamagePropagate);
}

void IDamage::DamageApplier::WriteContents(Archive& archive) {
    const Entity* const source = dealer;
    // The reference is given the address of a read-only local copy, so writing a record cannot
    // change its dealer.
    ArchivableEntityPtr reference(u"entityID", &source);
    archive.WriteObject(u"DamageDealer", reference);
    archive.WriteFloat(u"damageDealt", damageDealt);
    archive.WriteBool(u"ignoresShields", ignoresShields);
    archive.WriteObject(u"DamageInfo", damageInfo);
    archive.WriteFloat(u"timeOfDamageStart", timeOfDamageStart);
    archive.WriteFloat(u"DamageDuration", DamageDuration);
    archive.WriteBool(u"canDamagePropagate", canDamagePropagate);
}

uint32_t IDamage::DamageApplier::GetCheckSum() const {
    // The dealer enters by its entity id, never by its address, because an address differs from
    // one run to the next. No dealer adds 0.
    uint32_t sum = dealer != nullptr ? static_cast<uint32_t>(dealer->GetEntityID()) : 0u;
    sum += CheckSum::Fletcher32(DamageDuration);
    sum += CheckSum::Fletcher32(timeOfDamageStart);
    sum += CheckSum::Fletcher32(damageInfo.m_damageAmount);
    sum += CheckSum::Fletcher32(damageDealt);
    if (ignoresShields) sum += 1;
    if (canDamagePropagate) sum += 1;
    const DamageInfoEnums& e = damageInfo.m_enums;
    for (int value : {e.m_AttackType, e.m_DamageAffectType, e.m_DamageApplyType, e.m_DamageType, e.m_WeaponClassType}) {
        sum += static_cast<uint32_t>(value);
    }
    return sum;
}

// ---------------------------------------------------------------------------------------------
// Set-up, record, checksum.

IDamage::IDamage(Entity* owner, const IDamageDefinition* definition) : m_owner(owner), m_definition(definition) {
    // Timer and update stamps start at the present moment, so the first update measures from the
    // creation of the entity and not from time 0.
    ExpiryTimer.Start();
    lastFastUpdateTime = Now();
    lastSlowUpdateTime = lastFastUpdateTime;
}

// Swaps owner and definition together. Facts kept on the owner may rest on the old definition, so
// they are dropped after the new one is in place.
void IDamage::SetDamageOwner(Entity* owner, const IDamageDefinition* definition) {
    m_owner = owner;
    m_definition = definition;
    // The armour type is the definition's.
    if (owner != nullptr) owner->ForgetKindFacts();
}

const Galaxy* IDamage::GetOwnerGalaxy() const { return m_owner != nullptr ? m_owner->GetGalaxy() : nullptr; }

void IDamage::OnDeath(Entity*) {}
void IDamage::OnDeathFinished(float) {}

void IDamage::SetExpiryTime(float seconds) {
    // The time counts from this call, since the timer restarts with it. A negative value means
    // that the entity does not expire, which is what FastUpdate and Kill test for.
    ExpiryTime = seconds;
    ExpiryTimer.Start();
}

void IDamage::ReadContents(Archive& archive) {
    archive.ReadFloat(u"CurrentHullPoints", hullPoints);
    archive.ReadFloat(u"CurrentShieldPoints", shieldPoints);
    const int count = ReadReferenceCount(archive, u"NumDamageAppliers");
    damageAppliers.clear();
    // The records are read in place, and each read takes the address of its own dealer field.
    // Reserving first keeps the records from moving while the loop adds more.
    damageAppliers.reserve(static_cast<size_t>(count));
    // The loop ends at the first failed read, so a damaged count does not go on adding empty
    // records.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        damageAppliers.emplace_back();
        archive.ReadObject(u"DamageApplier", damageAppliers.back());
    }
    archive.ReadBool(u"IsDead", IsDead);
    archive.ReadBool(u"GalaxyDetachFromDeadEntity", GalaxyDetachFromDeadEntity);
    archive.ReadFloat(u"shieldBonus", shieldBonus);
    archive.ReadObject(u"ExpiryTimer", ExpiryTimer);
    archive.ReadFloat(u"ExpiryTime", ExpiryTime);
    archive.ReadFloat(u"lastTimeDamaged", lastTimeDamaged);
    archive.ReadFloat(u"totalPendingDamage", totalPendingDamage);
    archive.ReadFloat(u"lastFastUpdateTime", lastFastUpdateTime);
    archive.ReadFloat(u"lastSlowUpdateTime", lastSlowUpdateTime);
    archive.ReadBool(u"shouldPlayDeathEffects", shouldPlayDeathEffects);
}

void IDamage::WriteContents(Archive& archive) const {
    // The order here is the order of ReadContents, with the record count ahead of the records. The
    // highest mitigation seen and the shield points at that moment are not saved.
    archive.WriteFloat(u"CurrentHullPoints", hullPoints);
    archive.WriteFloat(u"CurrentShieldPoints", shieldPoints);
    archive.WriteInt(u"NumDamageAppliers", static_cast<int>(damageAppliers.size()));
    for (const DamageApplier& applier : damageAppliers) {
        archive.WriteObject(u"DamageApplier", const_cast<DamageApplier&>(applier));
    }
    archive.WriteBool(u"IsDead", IsDead);
    archive.WriteBool(u"GalaxyDetachFromDeadEntity", GalaxyDetachFromDeadEntity);
    archive.WriteFloat(u"shieldBonus", shieldBonus);
    archive.WriteObject(u"ExpiryTimer", const_cast<Timer<1>&>(ExpiryTimer));
    archive.WriteFloat(u"ExpiryTime", ExpiryTime);
    archive.WriteFloat(u"lastTimeDamaged", lastTimeDamaged);
    archive.WriteFloat(u"totalPendingDamage", totalPendingDamage);
    archive.WriteFloat(u"lastFastUpdateTime", lastFastUpdateTime);
    archive.WriteFloat(u"lastSlowUpdateTime", lastSlowUpdateTime);
    archive.WriteBool(u"shouldPlayDeathEffects", shouldPlayDeathEffects);
}

uint32_t IDamage::GetCheckSum() const {
    uint32_t sum = CheckSum::Fletcher32(shieldPoints) + CheckSum::Fletcher32(hullPoints);
    // The parts are added up, so the sum shows a changed record but not a changed order of the
    // same records.
    for (const DamageApplier& applier : damageAppliers) sum += applier.GetCheckSum();
    if (IsDead) sum += 1;
    if (GalaxyDetachFromDeadEntity) sum += 1;
    sum += CheckSum::Fletcher32(shieldBonus);
    // An invalid timer counts as 0 elapsed, so that its time is not asked.
    sum += CheckSum::Fletcher32(ExpiryTimer.IsValid() ? ExpiryTimer.GetElapsedTime() : 0.0f);
    sum += CheckSum::Fletcher32(ExpiryTime);
    sum += CheckSum::Fletcher32(lastTimeDamaged);
    sum += CheckSum::Fletcher32(totalPendingDamage);
    sum += CheckSum::Fletcher32(lastFastUpdateTime);
    sum += CheckSum::Fletcher32(lastSlowUpdateTime);
    if (shouldPlayDeathEffects) sum += 1;
    return sum;
}

// ---------------------------------------------------------------------------------------------
// Effective values.

float IDamage::GetMaxHullPoints(const Galaxy* galaxy) const {
    const float base = GetBaseMaxHullPoints();
    // An entity without base hull gets no bonus at all, and without a galaxy the plain base is
    // returned, with neither research nor buffs.
    if (base <= 0.0f || galaxy == nullptr) return base;
    float s = 0.0f;
    float bonus = 0.0f;
    if (const IPlayer* player = PlayerOf(m_owner, galaxy)) {
        s = Research(player, ResearchFloatModifierType::HullPointsMaxAdjustment);
        if (m_owner->GetIFighterPtr() == nullptr && m_owner->GetISquadPtr() == nullptr) {
            // The bonus grows with armour up to a researched limit: 2 per point at 10 armour is
            // 20, and with a limit of 15 it counts as 15. Fighters and squads do not get it.
            bonus = std::min(Research(player, ResearchFloatModifierType::HullPointsMaxBonusPerArmorPoint) * GetArmor(galaxy),
                             Research(player, ResearchFloatModifierType::HullPointsMaxBonusPerArmorPointMax));
        }
        if (m_owner->GetIStarBasePtr() != nullptr) s += Research(player, ResearchFloatModifierType::StarBaseHullPointsMaxAdjustment);
        if (IsTacticalModule(m_owner)) s += Research(player, ResearchFloatModifierType::TacticalStructureHullPointsMaxAdjustment);
        if (IsCargoShipEntity(m_owner)) s += Research(player, ResearchFloatModifierType::CargoShipHullPointsMaxAdjustment);
    }
    // The percentage adjustments are summed first and scale the base once, so they do not
    // compound. The armour bonus and the buff points are added afterwards and are not scaled.
    return base * GetModifierScalar(s) + bonus + BuffSum(m_owner, BuffEntityModifierType::MaxHullPoints);
}

float IDamage::GetMaxShieldPoints(const Galaxy* galaxy) const {
    float value = GetBaseMaxShieldPoints();
    if (value > 0.0f && galaxy != nullptr) {
        float s = 0.0f;
        if (const IPlayer* player = PlayerOf(m_owner, galaxy)) {
            s = Research(player, ResearchFloatModifierType::ShieldPointsMaxAdjustment);
            if (m_owner->GetIStarBasePtr() != nullptr) {
                s += Research(player, ResearchFloatModifierType::StarBaseShieldPointsMaxAdjustment);
            }
        }
        value *= GetModifierScalar(s);
    }
    // Unlike the hull, the buff points count even when the base is 0, so a buff can give shields
    // to an entity that has none of its own.
    return value + BuffSum(m_owner, BuffEntityModifierType::MaxShieldPoints);
}

float IDamage::GetHullPointRestoreRate() const {
    const IPlayer* player = PlayerOf(m_owner);
    float penalty = 1.0f;
    const IAttacker* attacker = m_owner != nullptr ? m_owner->GetIAttackerPtr() : nullptr;
    // The penalty is a factor on the whole rate and applies only while the owner has an attacker
    // part that is in combat; otherwise it stays 1.
    if (attacker != nullptr && attacker->IsInCombat()) penalty = GetDamageData().InCombatHullRegenerationPenalty;
    return GetBaseHullPointRestoreRate() * BuffScalar(m_owner, BuffEntityModifierType::HullPointRestoreRate) *
           GetModifierScalar(Research(player, ResearchFloatModifierType::HullPointsRegenAdjustment)) * penalty;
}

float IDamage::GetShieldPointRestoreRate() const {
    const IPlayer* player = PlayerOf(m_owner);
    float s = Research(player, ResearchFloatModifierType::ShieldPointsRegenAdjustment);
    if (player != nullptr && m_owner->GetIStarBasePtr() != nullptr) {
        s += Research(player, ResearchFloatModifierType::StarBaseShieldPointsRegenAdjustment);
    }
    // Culture is a factor of its own and is not added to the other research in s. With research
    // 0.5 and a culture share of 0.4, c is 1.2.
    const float c = 1.0f + CultureTerm(player, m_owner, ResearchFloatModifierType::CultureShieldRegenAmount);
    return GetBaseShieldPointRestoreRate() * BuffScalar(m_owner, BuffEntityModifierType::ShieldPointRestoreRate) *
           GetModifierScalar(s) * c;
}

float IDamage::GetShieldMitigation() const { return ShieldMitigationWith(nullptr); }

// Terms are one owner's research values fetched in advance; null means that they are looked up
// here. Both ways must give the same result, so a research value added here also has to go into
// FillOwnerDamageTerms.
float IDamage::ShieldMitigationWith(const TargetSearchMemo::OwnerDamageTerms* terms) const {
    using T = ResearchFloatModifierType;
    // The base of the sum is shieldBonus, which ApplyDamage raises and FastUpdate lowers again.
    // The sum is not limited here, so users that divide by or scale with 1 - mitigation test for 1
    // and above themselves.
    float mitigation = shieldBonus + BuffSum(m_owner, BuffEntityModifierType::ShieldMitigation);
    if (const IPlayer* player = terms != nullptr ? terms->player : PlayerOf(m_owner)) {
        mitigation += terms != nullptr ? terms->shieldMaxMitigation : Research(player, T::ShieldMaxMitigationAdjustment);
        mitigation += CultureTerm(terms != nullptr ? terms->cultureShieldMitigation
                                                   : Research(player, T::CultureShieldMitigationAdjustment),
                                  m_owner);
    }
    return mitigation;
}

float IDamage::GetArmor(const Galaxy* galaxy) const { return ArmorWith(galaxy, nullptr); }

// Adds flat armour points: base, research by the kind of entity, then buffs. Negative buffs can
// take the result below 0, which ArmorDamageReductionWith handles as a case of its own.
float IDamage::ArmorWith(const Galaxy* galaxy, const TargetSearchMemo::OwnerDamageTerms* terms) const {
    using T = ResearchFloatModifierType;
    float armor = GetBaseArmor();
    // Kept terms are those of an owner index inside the player slots.
    const int ownerIndex = terms != nullptr ? 0 : IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    if (ownerIndex >= 0) {
        ZV_ASSERT_MSG(galaxy != nullptr, u"galaxy != NULL");
        if (const IPlayer* player = terms != nullptr ? terms->player : PlayerOf(m_owner, galaxy)) {
            armor += terms != nullptr ? terms->armorBase : Research(player, T::ArmorBaseAdjustment);
            if (m_owner->GetIStarBasePtr() != nullptr) {
                armor += terms != nullptr ? terms->starBaseArmor : Research(player, T::StarBaseArmorAdjustment);
            }
            // This bonus depends on where the entity is now, so the armour can change when it
            // moves to another orbit body. The body has to belong to the owner or to a player it
            // is friendly with.
            if (Entity* body = OrbitBodyOf(m_owner); body != nullptr && IsFriendlyToEntity(player, body)) {
                armor += terms != nullptr ? terms->armorInFriendlyWell
                                          : Research(player, T::ArmorBaseAdjustmentWhenInFriendlyGravityWell);
            }
            if (IsTacticalModule(m_owner)) {
                armor += terms != nullptr ? terms->tacticalStructureArmor : Research(player, T::TacticalStructureArmorAdjustment);
            }
            if (IsCargoShipEntity(m_owner)) {
                armor += terms != nullptr ? terms->cargoShipArmor : Research(player, T::CargoShipArmorBaseAdjustment);
            }
        }
    }
    return armor + BuffSum(m_owner, BuffEntityModifierType::ArmorAsDamageTarget);
}

float IDamage::GetArmorDamageReduction(const Galaxy* galaxy) const { return ArmorDamageReductionWith(galaxy, nullptr); }

// Returns the share of hull damage that the armour takes away. The share is below 0 for negative
// armour, which makes hull damage larger.
float IDamage::ArmorDamageReductionWith(const Galaxy* galaxy, const TargetSearchMemo::OwnerDamageTerms* terms) const {
    const float a = ArmorWith(galaxy, terms);
    const float p = GetDamageData().HullPointPercentageIncreasePerArmorPoint;
    // Each further point adds less, and the share stays below 1. With p = 0.05, armour 10 gives
    // 0.5 / 1.5, about 0.33, and armour 20 gives 1 / 2 = 0.5.
    if (a >= 0.0f) return p * a / (1.0f + p * a);
    errno = 0;
    // With p = 0.05 and armour -5 this is 0.95 to the power 5, about 0.774, less 1: a share of
    // about -0.226, so the hull takes about 1.226 times the damage. For p between 0 and 1 it stays
    // above -1.
    const double power = std::pow(1.0 - static_cast<double>(p), -static_cast<double>(a));
    ZV_ASSERT_MSG(errno == 0, u"errno == 0");
    return static_cast<float>(power - 1.0);
}

float IDamage::GetHullFraction() const {
    const float maximum = GetMaxHullPoints();
    // Written as a negated comparison so that a maximum that is not a number also gives 0, and the
    // division below has a positive divisor.
    if (!(maximum > 0.0f)) return 0.0f;
    return std::clamp(hullPoints / maximum, 0.0f, 1.0f);
}

float IDamage::GetShieldFraction() const {
    const float maximum = GetMaxShieldPoints();
    if (!(maximum > 0.0f)) return 0.0f;
    return std::clamp(shieldPoints / maximum, 0.0f, 1.0f);
}

namespace {

// The owner player of the entity and the research values its shield mitigation and armour add.
void FillOwnerDamageTerms(TargetSearchMemo::OwnerDamageTerms& terms, const Entity* entity, const Galaxy* galaxy) {
    using T = ResearchFloatModifierType;
    // The values are fetched for any kind of entity, as the terms serve every entity of this
    // owner. Whether star base, tactical or cargo ship armour applies is decided per entity in
    // ArmorWith.
    const IPlayer* player = PlayerOf(entity, galaxy);
    terms.player = player;
    terms.shieldMaxMitigation = Research(player, T::ShieldMaxMitigationAdjustment);
    terms.cultureShieldMitigation = Research(player, T::CultureShieldMitigationAdjustment);
    terms.armorBase = Research(player, T::ArmorBaseAdjustment);
    terms.starBaseArmor = Research(player, T::StarBaseArmorAdjustment);
    terms.armorInFriendlyWell = Research(player, T::ArmorBaseAdjustmentWhenInFriendlyGravityWell);
    terms.tacticalStructureArmor = Research(player, T::TacticalStructureArmorAdjustment);
    terms.cargoShipArmor = Research(player, T::CargoShipArmorBaseAdjustment);
}

// Hit points corrected for armour and mitigation; a divisor of 0 or less means the damage
// that reaches the points is nothing, so the points are infinite.
float EffectiveHitPoints(float hull, float shields, float armorReduction, float mitigation) {
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    // These tests also keep the divisions below from reaching zero or turning the result negative.
    if (mitigation >= 1.0f) return kInfinite;
    if (armorReduction >= 1.0f) return kInfinite;
    // Armour protects the hull only, while mitigation covers both. Hull 300, shields 100, armour
    // 0.25 and mitigation 0.2 give (400 + 100) / 0.8 = 625, the raw damage it takes to use up
    // both.
    return (hull / (1.0f - armorReduction) + shields) / (1.0f - mitigation);
}

}  // namespace

float IDamage::GetEffectiveHitPoints() const {
    return EffectiveHitPoints(hullPoints, shieldPoints, GetArmorDamageReduction(GetOwnerGalaxy()), GetShieldMitigation());
}

// Only hull and shields are taken at their maximum. The mitigation is the present one and includes
// the bonus built up by recent hits, so the result varies during a fight.
float IDamage::GetMaxEffectiveHitPoints(const Galaxy* galaxy) const {
    return EffectiveHitPoints(GetMaxHullPoints(galaxy), GetMaxShieldPoints(galaxy), GetArmorDamageReduction(galaxy),
                              GetShieldMitigation());
}

void IDamage::AddHullPoints(float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"addHullPoints >= 0.0f");
    // Turns away negative amounts and those that are not a number, as both fail the comparison.
    if (!(amount >= 0.0f)) return;
    // The maximum may have dropped since the points were gained, and points above it are then cut
    // to it, even when the amount is 0.
    hullPoints = std::min(hullPoints + amount, GetMaxHullPoints());
}

void IDamage::AddShieldPoints(float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"addShieldPoints >= 0.0f");
    if (!(amount >= 0.0f)) return;
    shieldPoints = std::min(shieldPoints + amount, GetMaxShieldPoints());
    ZV_ASSERT_MSG(std::isfinite(shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
}

void IDamage::AddShieldPoints(float amount, float restorationScalar) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"addShieldPoints >= 0.0f");
    // The scaled product is what gets tested, so a negative scalar adds nothing instead of taking
    // shields away.
    const float scaled = amount * restorationScalar;
    if (!(scaled >= 0.0f)) return;
    shieldPoints = std::min(shieldPoints + scaled, GetMaxShieldPoints());
}

void IDamage::RestoreHullPoints(float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"hullPoints >= 0.0f");
    // Buffs on the owner scale what it receives. The restore rate has a buff modifier of its own,
    // so the regeneration of SlowUpdate is scaled by both.
    const float scaled = amount * BuffScalar(m_owner, BuffEntityModifierType::HullPointRestoration);
    if (scaled >= 0.0f) AddHullPoints(scaled);
}

void IDamage::RestoreShieldPoints(float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"shieldPoints >= 0.0f");
    const float scaled = amount * BuffScalar(m_owner, BuffEntityModifierType::ShieldPointRestoration);
    if (scaled >= 0.0f) AddShieldPoints(scaled);
}

void IDamage::SlowUpdate() {
    const float now = Now();
    const float elapsed = now - lastSlowUpdateTime;
    ZV_ASSERT_MSG(elapsed >= 0.0f, u"timeElapsed >= 0.f");
    // The stamp moves on even when the entity cannot regenerate. Time spent blocked is thus lost
    // and does not return as one large gain when regeneration resumes.
    lastSlowUpdateTime = now;
    if (!CanRegenerate()) return;
    // The rate is per second: 2 points at 0.5 seconds elapsed restore 1 point before the
    // restoration buffs. The maximum is tested first, so the rate is not worked out for a full
    // hull.
    if (hullPoints < GetMaxHullPoints()) RestoreHullPoints(GetHullPointRestoreRate() * elapsed);
    if (shieldPoints < GetMaxShieldPoints()) RestoreShieldPoints(GetShieldPointRestoreRate() * elapsed);
}

void IDamage::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"HP:%.2f ShP:%.2f ShBonus:%.4f PendingDmg:%.1f", double(hullPoints), double(shieldPoints),
                double(GetShieldMitigation()), double(totalPendingDamage));
    const float maxShields = GetMaxShieldPoints();
    // An entity without shields shows 0 here and no division by zero takes place.
    const float percent = maxShields > 0.0f ? shieldPointsAtHighestMitigation / maxShields * 100.0f : 0.0f;
    FixedString<64> percentText;
    percentText.Format(u"%.0f%%", double(percent));
    AddTextLine(lines, u"MaxShBonus:%.2f ShP@Max:%.2f(%s%%)", double(highestShieldMitigation),
                double(shieldPointsAtHighestMitigation), percentText.CStr());
}

// ---------------------------------------------------------------------------------------------
// Queries.

bool IDamage::WasRecentlyDamaged() const {
    // A stamp of 0 means no hit yet. Without the first test, an untouched entity at game time 3
    // would count as damaged under a window of 10 seconds.
    return lastTimeDamaged > 0.0f && Now() - lastTimeDamaged < GetDamageData().considerBeingDamagedTime;
}

bool IDamage::IsDoomed(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    if (damage == nullptr) return false;
    // Only three quarters of the pending damage count, so a target is given up later than its full
    // pending total suggests: 400 pending count as 300. IsAboutToDie uses the full total.
    const float doom = 0.75f * damage->totalPendingDamage;
    // The owner player's terms of the mitigation and the armour are the same for every
    // entity of one owner; within a target search they are asked once per owner.
    const Galaxy* galaxy = damage->GetOwnerGalaxy();
    const TargetSearchMemo::OwnerDamageTerms* terms = nullptr;
    // Outside a target search there is no memo, terms stays null and the research is looked up
    // directly.
    if (TargetSearchMemo* memo = galaxy != nullptr ? TargetSearchMemo::Current() : nullptr) {
        terms = memo->DamageTermsOf(galaxy, IPlayerOwned::GetEntityPlayerOwnerIndex(damage->m_owner),
                                    [&](TargetSearchMemo::OwnerDamageTerms& t) { FillOwnerDamageTerms(t, damage->m_owner, galaxy); });
    }
    // With nothing pending the answer is whether the effective hit points are at most zero,
    // and they are positive when there is a hull point and no negative shields: with a
    // percentage per armour point in (0, 1) the armour's reduction lies in [-1, 1) (or is not
    // a number, which dooms nothing), so the hull term is positive, and a mitigation below 1
    // and above minus infinity divides by a finite positive number. The armour, the dear
    // part, is then not asked.
    //
    // With damage pending the same bounds give a floor: the armour's reduction r in [-1, 1)
    // makes 1 - r at most 2, so hull / (1 - r) is at least hull / 2, and each rounded step
    // of the effective hit points keeps the order, so (hull / 2 + shields) / (1 - mitigation)
    // is at most their value. A doom below the floor is no doom, whatever the armour.
    const float mitigation = damage->ShieldMitigationWith(terms);
    // The shortcuts below rest on these bounds; an entity outside them takes the full calculation
    // at the end.
    if (damage->hullPoints >= 1.0f && damage->shieldPoints >= 0.0f) {
        const float p = GetDamageData().HullPointPercentageIncreasePerArmorPoint;
        if (p > 0.0f && p < 1.0f && mitigation < 1.0f && mitigation > -std::numeric_limits<float>::max()) {
            if (doom <= 0.0f) return false;
            // With hull 400, shields 100 and mitigation 0.2 the floor is (200 + 100) / 0.8 = 375.
            // Pending damage of 480 counts as 360, so the answer is no without asking for the
            // armour.
            if (doom < (damage->hullPoints * 0.5f + damage->shieldPoints) / (1.0f - mitigation)) return false;
        }
    }
    // GetEffectiveHitPoints, the mitigation asked once.
    return doom >= EffectiveHitPoints(damage->hullPoints, damage->shieldPoints,
                                      damage->ArmorDamageReductionWith(galaxy, terms), mitigation);
}

bool IDamage::IsAboutToDie(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    // Compares the whole pending total with what the entity can take now. No pending damage still
    // answers yes when the effective hit points are 0.
    return damage != nullptr && damage->totalPendingDamage >= damage->GetEffectiveHitPoints();
}

void IDamage::GetImpactFlags(bool* outHull, bool* outShields, bool hull, bool shields) const {
    if (outHull != nullptr) *outHull = hull;
    // Shields at or below a twentieth of their maximum do not count as hit. QueueDamage applies
    // the same limit to its own flags, so the two have to be changed together.
    if (outShields != nullptr) *outShields = shields && std::min(GetShieldFraction(), 1.0f) > 0.05f;
}

// ---------------------------------------------------------------------------------------------
// The pipeline.

float IDamage::GetChanceToHit(const Entity* dealer, const DamageInfo& info) const {
    const int targetType = GetTargetType(m_owner);
    // A target of no known type gets a certain hit, as there is no type to look up in the table.
    if (targetType == TargetType::Invalid) return 1.0f;
    float chance = GetDamageData().GetChanceToHit(info.m_enums.m_AttackType, targetType);
    chance *= BuffScalar(dealer, BuffEntityModifierType::ChanceToHitAsDamageDealer);
    chance *= BuffScalar(m_owner, BuffEntityModifierType::ChanceToHitAsDamageTarget);
    // Buffs on either side can push the product past 1, and it is cut there. There is no lower
    // limit, as a lower chance simply loses the roll.
    return std::min(chance, 1.0f);
}

void IDamage::TakeDamage(bool* hitsHull, bool* hitsShields, Entity* dealer, const DamageInfo& info, float timeToDamage,
                         float damageDuration, bool alwaysHit, bool allowSharing, bool canDamagePropagate) {
    if (hitsHull != nullptr) *hitsHull = false;
    if (hitsShields != nullptr) *hitsShields = false;
    ZV_ASSERT_MSG(timeToDamage >= 0.0f, u"timeToDamage >= 0.f");
    ZV_ASSERT_MSG(damageDuration >= 0.0f, u"damageDuration >= 0.f");
    if (!alwaysHit) {
        const float chance = GetChanceToHit(dealer, info);
        // A draw equal to the chance still hits: at a chance of 0.8 a draw of 0.8 hits and 0.81
        // misses. The draw is taken even at a chance of 1, so the stream advances by one for each
        // roll whatever the odds.
        if (chance < DrawSimulation()) return;
    }
    const float share = BuffSum(m_owner, BuffEntityModifierType::DamageSharing);
    if (allowSharing && share > 0.0f) {
        DamageInfo own = info;
        // The two parts add up to the whole: 100 damage at a share of 0.3 leaves 70 here and
        // passes on 30. The flags of the caller describe the part that stays here.
        own.m_damageAmount = info.m_damageAmount * (1.0f - share);
        QueueDamage(hitsHull, hitsShields, dealer, own, timeToDamage, damageDuration, canDamagePropagate);
        // The rest goes to the first spawner of the first buff that shares the damage.
        const IBuffContainer* buffs = BuffsOf(m_owner);
        Entity* sharer = buffs != nullptr ? buffs->FindBuffWithEntityModifier(BuffEntityModifierType::DamageSharing) : nullptr;
        const IBuff* buff = sharer != nullptr ? sharer->GetIBuffPtr() : nullptr;
        Entity* spawner = buff != nullptr ? buff->firstSpawner : nullptr;
        if (IDamage* other = spawner != nullptr ? spawner->GetIDamagePtr() : nullptr) {
            DamageInfo shared = info;
            shared.m_damageAmount = info.m_damageAmount * share;
            // The passed-on part always hits, as the hit was already rolled, and may not be shared
            // again. Otherwise two entities sharing with each other would hand it back and forth.
            // It gets null flags, since the caller asks about the first target.
            other->TakeDamage(nullptr, nullptr, dealer, shared, timeToDamage, damageDuration, true, false,
                              canDamagePropagate);
        }
        return;
    }
    QueueDamage(hitsHull, hitsShields, dealer, info, timeToDamage, damageDuration, canDamagePropagate);
}

// Works out the damage at the moment of the hit and stores it with a start time. Later changes of
// the dealer's buffs or research do not alter a queued record, while shields, mitigation and
// armour are read when it is applied.
void IDamage::QueueDamage(bool* hitsHull, bool* hitsShields, Entity* dealer, const DamageInfo& info, float timeToDamage,
                          float damageDuration, bool canDamagePropagate) {
    ZV_ASSERT_MSG(timeToDamage >= 0.0f, u"timeToDamage >= 0.f");
    ZV_ASSERT_MSG(dealer == nullptr || CanEntityBeDamageDealer(dealer),
                  u"pDamageDealer == NULL || CanEntityBeDamageDealer(pDamageDealer)");
    DamageApplier record;
    // Runs ahead of the tests that may drop the record, so the draw for ignoring shields is taken
    // in every case and the stream stays in step.
    GetModifiedDamage(record.damageDealt, record.ignoresShields, dealer, info);
    // Only a dealer the galaxy clears from the records on its release is kept.
    record.dealer = CanEntityBeDamageDealer(dealer) ? dealer : nullptr;
    record.damageInfo = info;
    record.timeOfDamageStart = Now() + timeToDamage;
    record.DamageDuration = damageDuration;
    record.canDamagePropagate = canDamagePropagate;
    // Counted here and taken off again in ApplyDamage as the damage lands.
    totalPendingDamage += record.damageDealt;

    float shieldPart = 0.0f;
    // This split only predicts what the hit will show, from the shields as they are now.
    // ApplyDamage splits again and may come to another result if the shields have changed by then.
    const float hullPart = SplitDamageToShields(shieldPart, info, record.damageDealt);
    // A hit that ignores shields counts as a hull hit whatever the split says, and it never counts
    // as a shield hit.
    if (hitsHull != nullptr) *hitsHull = record.ignoresShields || hullPart > 0.0f;
    if (hitsShields != nullptr) {
        *hitsShields = !record.ignoresShields && shieldPart > 0.0f && std::min(GetShieldFraction(), 1.0f) > 0.05f;
    }

    // Dropped records keep their share of the pending total until a pass empties the queue.
    if (GetDamageDisabledToggle().value) return;
    // The dealer's buff silences its weapons but not its capital abilities.
    if (BuffBool(dealer, BuffEntityBoolModifierType::WeaponsDealNoDamage) &&
        info.m_enums.m_WeaponClassType != WeaponClassType::CAPITALABILITY) {
        return;
    }
    // FastUpdate is walking the queue by index and compacting it, so nothing may be added during
    // the pass. Damage dealt to this entity from within ApplyDamage is dropped here.
    if (updatingAppliers) return;
    // The points of one shot queue their records in a row: a dealer the last record names was
    // reported with it.
    if (record.dealer != nullptr && !damageAppliers.empty() && damageAppliers.back().dealer == record.dealer) {
        ReferenceWatch::NoteHeldDealer(record.dealer);
    } else {
        // A dealer is announced before its first record enters the queue; the watch gets the
        // entity that holds the reference along with it.
        ReferenceWatch::NoteDealer(record.dealer, m_owner);
    }
    damageAppliers.push_back(record);
}

void IDamage::GetModifiedDamage(float& damage, bool& ignoresShields, const Entity* dealer, const DamageInfo& info) const {
    const int armorType = m_definition != nullptr ? m_definition->armorType : ArmorType::Invalid;
    // Without an armour type there is no row for the bonus table, and the raw amount is the start.
    float d = armorType == ArmorType::Invalid
                  ? info.m_damageAmount
                  : GetDamageData().GetDamagePercentBonus(info.m_enums.m_AttackType, armorType) * info.m_damageAmount;
    if (const IPlayer* player = PlayerOf(dealer)) {
        // From here on the modifiers are factors, so they compound and their order does not
        // matter. The dealer's research comes first, then the buffs of both sides, then direction
        // and planet.
        d *= GetModifierScalar(WeaponResearch(player, ResearchFloatModifierType::WeaponDamageAdjustment, info));
        // These bonuses depend on where the dealer is, not on where the target is.
        if (Entity* body = OrbitBodyOf(dealer)) {
            if (IsFriendlyToEntity(player, body)) {
                d *= GetModifierScalar(
                    WeaponResearch(player, ResearchFloatModifierType::WeaponDamageAdjustmentWhenInFriendlyGravityWell, info));
            }
            // A well whose planet was bombed a short while ago.
            if (const IPlanet* planet = body->GetIPlanetPtr();
                planet != nullptr && planet->hasBeenBombed &&
                planet->hasBeenBombedTimer.GetElapsedTime() < GetPlanetRuleConstants().considerBeingBombedTimeForPopulationGrowth) {
                d *= GetModifierScalar(
                    WeaponResearch(player, ResearchFloatModifierType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed, info));
            }
            const float w =
                WeaponResearch(player, ResearchFloatModifierType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell, info);
            if (w > 0.0f) {
                // With w = 0.1 and three allied players the factor is 1.3; with none it is 1.
                d *= w * static_cast<float>(AlliedPlayersAt(body, IPlayerOwned::GetEntityPlayerOwnerIndex(dealer))) + 1.0f;
            }
        }
    }
    if (BuffsOf(dealer) != nullptr) {
        const int type = info.m_enums.m_DamageType;
        if (type == DamageType::ENERGY) d *= BuffScalar(dealer, BuffEntityModifierType::EnergyDamageAsDamageDealer);
        if (type == DamageType::PHYSICAL) d *= BuffScalar(dealer, BuffEntityModifierType::PhysicalDamageAsDamageDealer);
        // The general buff applies on top of the one for the damage type, and damage of neither
        // type still gets the general one. The target's side below works the same way.
        d *= BuffScalar(dealer, BuffEntityModifierType::DamageAsDamageDealer);
    }
    if (BuffsOf(m_owner) != nullptr) {
        const int type = info.m_enums.m_DamageType;
        if (type == DamageType::ENERGY) d *= BuffScalar(m_owner, BuffEntityModifierType::EnergyDamageAsDamageTarget);
        if (type == DamageType::PHYSICAL) d *= BuffScalar(m_owner, BuffEntityModifierType::PhysicalDamageAsDamageTarget);
        d *= BuffScalar(m_owner, BuffEntityModifierType::DamageAsDamageTarget);
        const float f = BuffSum(m_owner, BuffEntityModifierType::DamageAsDamageTargetFromForward);
        const ISpatial* spatial = m_owner->GetISpatialPtr();
        if (f != 0.0f && dealer != nullptr && dealer->GetISpatialPtr() != nullptr && spatial != nullptr) {
            const Vector3 u = GetVectorBetweenEntities(m_owner, dealer).GetNormalized();
            const float c = Vector3::Dot(u, spatial->basis.Rot.GetForward());
            // Here c is the cosine of the angle between the target's forward axis and the dealer:
            // 1 straight ahead, 0.5 at 60 degrees, 0 or less from the side or behind. With f = 0.4
            // a dealer at 60 degrees gives a modifier of 0.2, and one behind changes nothing.
            if (c > 0.0f) d *= GetModifierScalar(c * f);
        }
    }
    // On the ground of its own planet the damage grows by the planet bonuses' ship-cost share,
    // the modifier the ship builder reads as well (none of the sample bonuses sets it).
    if (const Entity* body = OrbitBodyOf(m_owner)) {
        const IPlanet* planet = body->GetIPlanetPtr();
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(body);
        // The planet needs an owner, and that owner must be the target's own. An unowned planet
        // and one of an ally add nothing.
        if (planet != nullptr && planet->bonuses != nullptr && owner != -1 && PlayerOf(body) != nullptr &&
            owner == IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner)) {
            d *= 1.0f + planet->bonuses->GetFloatModifier(PlanetBonusFloatModifierType::ShipBuildCostAdjustment);
        }
    }
    damage = d;
    const float chance = GetChanceToIgnoreShields(dealer, info);
    // Strictly above, so a chance of 0 does not win against a draw of 0. Each call takes one draw,
    // even when the chance is 0, and queues thereby use one draw per record.
    ignoresShields = chance > DrawSimulation();
}

// Adds up separate chances from both sides and does not limit the sum. A negative total never wins
// the roll, and one above the highest draw always does.
float IDamage::GetChanceToIgnoreShields(const Entity* dealer, const DamageInfo& info) const {
    float chance = 0.0f;
    if (const IPlayer* dealerPlayer = PlayerOf(dealer)) {
        chance += WeaponResearch(dealerPlayer, ResearchFloatModifierType::WeaponIgnoresShieldsAdjustment, info);
    }
    const IPlayer* player = PlayerOf(m_owner);
    if (BuffsOf(m_owner) != nullptr) {
        // The buff value is a factor around 1, so 1 is taken off to get a chance to add: 1.15
        // becomes 0.15, and no buffs give 0.
        chance += BuffScalar(m_owner, BuffEntityModifierType::ChanceToIgnoreShieldsAsDamageTarget) - 1.0f;
        if (player != nullptr) chance += Research(player, ResearchFloatModifierType::ChanceToIgnoreShieldsAsDamageTarget);
    }
    if (player != nullptr) {
        const float k = Research(player, ResearchFloatModifierType::CultureChanceToIgnoreShieldsAsDamageTarget);
        // The full value counts as soon as the owner has any culture here. It is not scaled by the
        // culture share as CultureTerm would do.
        if (k > 0.0f && OwnerCultureAtOrbitBody(m_owner) > 0.0f) chance += k;
    }
    if (BuffsOf(dealer) != nullptr) {
        chance += BuffScalar(dealer, BuffEntityModifierType::ChanceToIgnoreShieldsAsDamageDealer) - 1.0f;
    }
    return chance;
}

// Takes the mitigation off the amount and lets the shields absorb what they can; the return value
// is the rest, before armour. With amount 100, mitigation 0.25 and 30 shield points, 75 remain: 30
// go to the shields and 45 are returned.
float IDamage::SplitDamageToShields(float& shieldPart, const DamageInfo& info, float amount) const {
    const int affect = info.m_enums.m_DamageAffectType;
    // Damage for the hull alone skips mitigation as well. The shield part is left untouched here,
    // so callers must set it to 0 beforehand.
    if (affect == DamageAffectType::AFFECTS_ONLY_HULL) return amount;
    const float m = GetShieldMitigation();
    // Full mitigation stops everything; without this test a value above 1 would turn the damage
    // negative.
    if (m >= 1.0f) {
        shieldPart = 0.0f;
        return 0.0f;
    }
    const float x = (1.0f - m) * amount;
    shieldPart = std::min(shieldPoints, x);
    const float hullPart = x - shieldPart;
    ZV_ASSERT_MSG(hullPart >= 0.0f, u"modifiedDamageAmount >= 0.f");
    return hullPart;
}

// Lands an amount that is now due: one whole record, or one slice of a record spread over time.
// The amount already holds all damage modifiers, and only mitigation, shields and armour are
// applied here.
void IDamage::ApplyDamage(Entity* dealer, bool ignoresShields, bool canDamagePropagate, const DamageInfo& info,
                          float amount) {
    if (IsDead) return;
    if (const IBuffContainer* buffs = BuffsOf(m_owner); buffs != nullptr && buffs->IsImmuneToDamage()) return;
    if (m_owner != nullptr) {
        const int state = IHyperspace::GetState(m_owner);
        // An owner that is only charging its jump can still be hit; in the other states of the
        // jump the damage has no effect.
        if (state != HyperspaceState::None && state != HyperspaceState::Charging) return;
    }
    lastTimeDamaged = Now();
    // Reached only by damage that counts. Damage turned away above stays in the total until
    // FastUpdate finds the queue empty.
    totalPendingDamage -= amount;

    float shieldPart = 0.0f;
    // This default stands for damage that ignores shields: it passes the mitigation too and goes
    // whole to the hull, where armour still reduces it.
    float hullPart = amount;
    if (!ignoresShields) hullPart = SplitDamageToShields(shieldPart, info, amount);
    ZV_ASSERT_MSG(shieldPart >= 0.0f && shieldPart <= shieldPoints,
                  u"Math::IsBetweenInclusive(damageToShields, 0.f, GetCurrentShieldPoints())");
    // Damage meant for shields only loses what the shields did not absorb; it does not carry over
    // to the hull.
    const float hullDamage =
        IsAffectsOnlyShields(info) ? 0.0f : (1.0f - GetArmorDamageReduction(GetOwnerGalaxy())) * hullPart;
    ZV_ASSERT_MSG(hullDamage >= 0.0f, u"damageToHull >= 0.f");

    shieldPoints -= shieldPart;
    ZV_ASSERT_MSG(std::isfinite(shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    PlayerStats::AddMiscStat(m_owner, kMiscStatShieldDamageTaken, shieldPart);
    if (dealer != nullptr) PlayerStats::AddMiscStat(dealer, kMiscStatShieldDamageDone, shieldPart);
    IStats::AddDamageStats(m_owner, dealer, IStats::StatType::ShieldDamageTaken, IStats::StatType::ShieldDamageDone,
                           shieldPart);

    const IPlayer* player = PlayerOf(m_owner);
    if (player != nullptr && GetMaxShieldPoints() > 0.0f) {
        // The bonus grows after the split above, so a hit strengthens the mitigation for the
        // following hits and not for itself. It grows by the full amount, before mitigation: 100
        // damage at 0.001 per point adds 0.1.
        if (const PlayerShieldData* shieldData = ShieldDataOf(player)) shieldBonus += shieldData->shieldAbsorbGrowthPerDamage * amount;
        const float maximum = GetBaseMaxMitigation();
        ZV_ASSERT_MSG(maximum < 1.0f, u"max < 1.f");
        // The limit covers the built-up bonus alone; buffs, research and culture are added to it
        // in ShieldMitigationWith.
        shieldBonus = std::min(shieldBonus, maximum);
        ZV_ASSERT_MSG(std::isfinite(shieldBonus), u"Math::IsFinite(m_shieldBonus)");
    }
    const float mitigation = GetShieldMitigation();
    // Keeps the peak mitigation together with the shield points left at that moment, which
    // AddDebugText prints.
    if (mitigation > highestShieldMitigation) {
        highestShieldMitigation = mitigation;
        shieldPointsAtHighestMitigation = shieldPoints;
    }

    // Cut to the hull that is left, so the hull stops at 0 and the statistics count real losses:
    // 50 damage on 20 hull points books 20.
    const float appliedHull = std::min(hullDamage, hullPoints);
    hullPoints -= appliedHull;
    PlayerStats::AddMiscStat(m_owner, kMiscStatHullDamageTaken, appliedHull);
    if (dealer != nullptr) PlayerStats::AddMiscStat(dealer, kMiscStatHullDamageDone, appliedHull);
    IStats::AddDamageStats(m_owner, dealer, IStats::StatType::HullDamageTaken, IStats::StatType::HullDamageDone,
                           appliedHull);
    if (IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr) {
        // The buffs get the hull and shield parts that were really taken next to the amount before
        // mitigation and armour. They are told before the hull is tested for death, so a change
        // they make to it counts in that test.
        buffs->OnDamageTaken(dealer, appliedHull, shieldPart, amount, canDamagePropagate, info);
    }

    if (hullPoints <= 0.0f) {
        Kill(dealer, true);
        ReportKillToAI(dealer);
    }
    RaiseUnderAttackEvents(dealer);
}

void IDamage::ClearDealerReferences(const Entity* entity) {
    if (entity == nullptr) return;
    for (DamageApplier& record : damageAppliers) {
        // The record stays and its damage still lands, only without a dealer to credit. The amount
        // was fixed when it was queued, so the dealer is not needed for it.
        if (record.dealer == entity) record.dealer = nullptr;
    }
}

bool IDamage::HasDealerReferences(const Entity* entity) const {
    if (entity == nullptr) return false;
    // A plain search through the queue; it changes nothing and answers for the moment of the call.
    for (const DamageApplier& record : damageAppliers) {
        if (record.dealer == entity) return true;
    }
    return false;
}

// Runs one pass: expiry first, then the due records in queue order, then the decay of the shield
// bonus. Elapsed time is measured from the previous pass, and damage over time relies on that to
// be paid out without gaps or overlaps.
void IDamage::FastUpdate() {
    const float now = Now();
    const float elapsed = now - lastFastUpdateTime;
    ZV_ASSERT_MSG(elapsed >= 0.0f, u"timeElapsed >= 0.f");
    lastFastUpdateTime = now;
    // Expiry kills without a killer, so no one is credited. If a buff prevents the death, the
    // condition still holds and the next pass tries again.
    if (ExpiryTime >= 0.0f && ExpiryTimer.IsValid() && ExpiryTimer.GetElapsedTime() >= ExpiryTime) Kill(nullptr, true);
    if (IsDead) return;

    // The flag keeps a nested call from walking the same queue and makes QueueDamage refuse new
    // records until the pass is over.
    if (!updatingAppliers) {
        updatingAppliers = true;
        // Records are applied in queue order; the ones that stay keep their order.
        size_t kept = 0;
        for (size_t i = 0; i < damageAppliers.size(); ++i) {
            // Worked on as a copy, so the values handed to ApplyDamage stay the same while calls
            // made from there touch the queue.
            DamageApplier record = damageAppliers[i];
            bool remove = false;
            // Strictly earlier, so a record with no delay queued at the present time waits for a
            // pass with a later time.
            if (record.timeOfDamageStart < now) {
                if (record.dealer != nullptr && !CanEntityBeDamageDealer(record.dealer)) {
                    ZV_ASSERT_MSG(false, u"CanEntityBeDamageDealer(pDamageDealer)");
                    record.dealer = nullptr;
                    damageAppliers[i].dealer = nullptr;
                }
                const int apply = record.damageInfo.m_enums.m_DamageApplyType;
                // A record of this kind lands whole in a single pass once its start has gone by,
                // and its duration is not used.
                if (apply == DamageApplyType::BACKLOADED) {
                    ApplyDamage(record.dealer, record.ignoresShields, record.canDamagePropagate, record.damageInfo,
                                record.damageDealt);
                    remove = true;
                } else if (apply == DamageApplyType::OVERTIME) {
                    const float start = record.timeOfDamageStart;
                    const float duration = record.DamageDuration;
                    const float end = start + duration;
                    float amount = 0.0f;
                    // A pass longer than the whole duration pays everything at once. Beyond this
                    // branch a record cannot both start and end within one pass, which the slices
                    // below rely on.
                    if (elapsed > duration) {
                        amount = record.damageDealt;
                        remove = true;
                    } else {
                        const float rate = duration > 0.0f ? record.damageDealt / duration : 0.0f;
                        if (end > now) {
                            // The first slice counts only from the start. For 100 damage over 4
                            // seconds from time 10, the rate is 25: a pass from 9.5 to 10.5 pays
                            // 0.5 seconds, or 12.5, and one from 10.5 to 12.5 pays 2 seconds, or
                            // 50.
                            amount = std::min(now - start, elapsed) * rate;
                        } else {
                            // The last slice leaves out the time after the end. In the same
                            // example the pass from 12.5 to 14.5 overshoots the end at 14 by 0.5,
                            // so it pays 1.5 seconds, or 37.5, and the three slices add up to 100.
                            amount = std::max(0.0f, elapsed - (now - end)) * rate;
                            remove = true;
                        }
                    }
                    ZV_ASSERT_MSG(amount >= 0.0f, u"damage >= 0.f");
                    ApplyDamage(record.dealer, record.ignoresShields, record.canDamagePropagate, record.damageInfo, amount);
                } else {
                    ZV_ASSERT_MSG(false, u"false");
                }
            }
            if (!remove) {
                // Copied from the queue and not from the local record, so a dealer cleared by
                // ClearDealerReferences during this pass stays cleared.
                if (kept != i) damageAppliers[kept] = damageAppliers[i];
                ++kept;
            }
        }
        damageAppliers.resize(kept);
        // With no records left nothing is pending. Setting the total to 0 removes the shares of
        // dropped records and the rounding left by many small slices.
        if (damageAppliers.empty()) totalPendingDamage = 0.0f;
        updatingAppliers = false;
    }

    if (!IsDead && CanHavePersistentDamageEffects() && persistentEffectsActive) RemoveSurplusPersistentDamageEffects();

    if (const IPlayer* player = PlayerOf(m_owner)) {
        if (const PlayerShieldData* shieldData = ShieldDataOf(player)) {
            // Falls steadily with time down to the minimum of the player's shield data. An owner
            // without a player or shield data keeps its bonus unchanged.
            shieldBonus -= shieldData->shieldAbsorbDecayRate * elapsed;
            shieldBonus = std::max(shieldBonus, shieldData->shieldAbsorbBaseMin);
        }
    }
}

// Marks the entity dead once and books the consequences. The entity is not released here: it is
// put on the list of the galaxy's damage system, and a flag asks for the later detach.
void IDamage::Kill(Entity* killer, bool playDeathEffects) {
    if (IsDead) return;
    // The hull is not refilled, so after a fatal hit it stays at 0 and the next damage that lands
    // tries the kill again.
    if (BuffBool(m_owner, BuffEntityBoolModifierType::PreventDeath)) return;
    RollFrigateDeathChances(killer);
    ApplyClearedWellResearchBuffs();
    // Set ahead of OnDeath and the bookings, so a second Kill or ApplyDamage started from one of
    // them returns at once.
    IsDead = true;
    shouldPlayDeathEffects = playDeathEffects;
    Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    if (DamageSystem* system = GetGalaxyDamageSystem(galaxy)) system->AddDeadEntity(m_owner);
    OnDeath(killer);
    // The loss and the kill are booked for entities that last; a mine only when something
    // killed it, and a mine without a killer skips the rewards too.
    const bool isMine = IsSpaceMineEntity(m_owner);
    if (playDeathEffects) {
        // A limited lifetime, an ExpiryTime of 0 or more, keeps the loss out of the statistics
        // even when an enemy destroyed the entity.
        if (!isMine && ExpiryTime < 0.0f) PlayerStats::OnEntityDestroyed(m_owner, killer);
        if (isMine && killer != nullptr) PlayerStats::OnEntityDestroyed(m_owner, killer);
    }
    // An entity that is not a mine still reaches this block without a killer, but the index is
    // then -1 and no reward is given.
    if (!(isMine && killer == nullptr)) {
        const int killerPlayer = killer != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(killer) : -1;
        if (killerPlayer != -1) {
            CollectBountyForDeath(killerPlayer);
            AwardExperienceForDeath(killerPlayer, 1.0f);
        }
    }
    // Raised last, after the statistics, bounty and experience have been taken from an entity that
    // is still attached.
    GalaxyDetachFromDeadEntity = true;
}

// ---------------------------------------------------------------------------------------------
// Free functions.

int GetTargetType(const Entity* entity) {
    if (entity == nullptr) {
        ZV_ASSERT_MSG(false, u"false");
        return TargetType::Invalid;
    }
    // All of these share one target type, so the chance to hit does not tell a mine or a frigate
    // from a capital ship.
    if (entity->GetIPlanetModulePtr() != nullptr || entity->GetISpaceMinePtr() != nullptr ||
        entity->GetITitanPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
        entity->GetICapitalShipPtr() != nullptr || entity->GetIStarBasePtr() != nullptr) {
        return TargetType::CAPITALSHIP;
    }
    if (entity->GetISquadPtr() != nullptr || entity->GetIFighterPtr() != nullptr) {
        // Strike craft are told apart by their main attack: those built against very heavy targets
        // are bombers, and any other attack type makes them interceptors.
        return GetEntityMainAttackType(entity) == AttackType::ANTIVERYHEAVY ? TargetType::BOMBER : TargetType::INTERCEPTOR;
    }
    ZV_ASSERT_MSG(false, u"false");
    return TargetType::Invalid;
}

int GetEntityArmorType(const Entity* entity) {
    if (entity == nullptr) return ArmorType::Invalid;
    if (const IDamage* damage = entity->GetIDamagePtr()) {
        const IDamageDefinition* definition = damage->GetDamageDefinition();
        // An entity with a damage part is answered from its definition alone, and the squad case
        // is not tried even when the definition is missing.
        return definition != nullptr ? definition->armorType : ArmorType::Invalid;
    }
    // A squad has no damage part: it wears the armour of its fighter type, as its owner's
    // fighters of that type would.
    if (const ISquad* squad = entity->GetISquadPtr()) {
        const ISquadDefinition* definition = squad->GetSquadDefinition();
        const EntitySystem* registry = GetGameEntitySystem();
        // The armour is the definition's: read without giving the shared dummy an owner, as
        // the target searches on the parallel loop ask it.
        const Entity* fighter =
            definition != nullptr && registry != nullptr ? registry->PeekDummyEntity(definition->fighterEntityDef) : nullptr;
        // The call goes one step deep at most, as a fighter type that is itself a squad is turned
        // away. Without this test a definition naming a squad could recurse without end.
        if (fighter != nullptr && fighter->GetISquadPtr() == nullptr) return GetEntityArmorType(fighter);
    }
    return ArmorType::Invalid;
}

}  // namespace Zorv
