/*
 * Raises a capital ship's level, either through earned experience or through levels its owner pays
 * for, and keeps hull, shields and antimatter in proportion when the maxima change. AddExperience
 * and RaiseExperienceLevel both end in SetExperienceLevel, which first takes bought levels out of
 * the queue, then records the point fractions, changes the level and applies the fractions to the
 * new maxima. Purchases are paid for when they are queued; prices depend on the current level, the
 * experience and the queue length, so these must be read before any of them changes. The ability
 * functions spend the points that levels give. Checks take a context, so that the user interface
 * can count predicted changes while the simulation uses the real values.
 */
#include "game/entity/interfaces/ships/capital_ship.h"

#include <algorithm>
#include <string>
#include <cmath>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/core/action_grid_validation.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Levels count from 0, so this is both the highest level and the last index used to look up level
// data.
constexpr int kMaxLevel = GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1;
// The owner's miscellaneous statistics of experience gained and of levels bought.
constexpr int kExperienceGainedStat = 22;
constexpr int kLevelsBoughtStat = 23;

// A fraction of a maximum: 0 without a maximum, never negative, at most 1 when limited.
float FractionOf(float current, float maximum, bool limit) {
    // The negated comparison also sends a maximum that is not a number to 0, so the division below
    // is never reached with it.
    if (!(maximum > 0.0f)) return 0.0f;
    const float fraction = current / maximum;
    // Without the limit the plain quotient is returned: 120 of 100 gives 1.2, where the limited
    // form gives 1.
    if (!limit) return fraction;
    if (!(fraction >= 0.0f)) return 0.0f;
    return std::min(fraction, 1.0f);
}

const Char* ShipName(const Entity* ship) {
    const IName* name = ship != nullptr ? ship->GetINamePtr() : nullptr;
    return name != nullptr ? name->name.CStr() : u"";
}

void PostShipEvent(const Char* eventName, const Char* textId, const Entity* ship) {
    PostGameEvent(eventName, textId, ShipName(ship));
}

}  // namespace

// Follows the owner index through the galaxy's player system to the player part of that entity.
// Each step may be missing, and any gap gives null, so callers need one test for all of these
// cases.
IPlayer* GetEntityOwnerPlayer(const Entity* entity) {
    if (entity == nullptr || entity->GetGalaxy() == nullptr) return nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    if (index < 0) return nullptr;
    PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool IsOwnedByLocalPlayer(const Entity* entity) {
    if (entity == nullptr || entity->GetGalaxy() == nullptr) return false;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    // The test against -1 keeps an unowned entity from matching when there is no active player
    // either, since both indexes would then be -1.
    return players != nullptr && index != -1 && index == players->GetActivePlayerIndex();
}

bool IsDetectedLossOfLocalAlly(const Entity* entity) {
    if (entity == nullptr || entity->GetGalaxy() == nullptr) return false;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    // A local index other than -1 also proves that the player system exists, so it is used without
    // a further test below.
    if (local == -1 || owner == -1 || owner == local) return false;
    const Entity* localEntity = players->GetPlayer(local);
    const IPlayer* localPlayer = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
    if (localPlayer == nullptr) return false;
    const PlayerAlliance& alliance = localPlayer->GetAlliance();
    return alliance.IsFriendlyToPlayer(owner) && localPlayer->GetEntities().IsEntityDetected(entity, local) &&
           alliance.HasAlliance(owner, AllianceType::PeaceTreaty, false);
}

// Must run while the old level is still set, because the current points are divided by the maxima
// of that level. A part the ship lacks leaves its fraction at 0.
ShipPointFractions ShipPointFractions::Take(Entity* ship) {
    ShipPointFractions fractions;
    if (const IDamage* damage = ship->GetIDamagePtr()) {
        fractions.hull = FractionOf(damage->hullPoints, damage->GetMaxHullPoints(), true);
        fractions.shield = FractionOf(damage->shieldPoints, damage->GetMaxShieldPoints(), true);
    }
    if (const IAntiMatterPool* pool = ship->GetIAntiMatterPoolPtr()) {
        // Antimatter is not limited to 1, so a pool above its maximum keeps that surplus in the
        // recorded fraction.
        fractions.antiMatter = FractionOf(pool->GetAntiMatter(), pool->GetMaxAntiMatter(ship->GetGalaxyPlayers()), false);
    }
    return fractions;
}

void ShipPointFractions::Apply(Entity* ship) const {
    if (IDamage* damage = ship->GetIDamagePtr()) {
        // The maxima have to be refreshed before they are read, or the fractions would be applied
        // to those of the old level. With half the hull left and a maximum going from 1000 to
        // 1200, the ship gets 600 points.
        damage->RefreshMaxima();
        damage->hullPoints = damage->GetMaxHullPoints() * hull;
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        damage->shieldPoints = damage->GetMaxShieldPoints() * shield;
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (IAntiMatterPool* pool = ship->GetIAntiMatterPoolPtr()) {
        const float maximum = pool->GetMaxAntiMatter(ship->GetGalaxyPlayers());
        // The pool is changed by a difference, not set: with 60 held and a target of 75 this adds
        // 15, and a target below the held amount gives a negative change.
        pool->AddAntiMatter(maximum * antiMatter - pool->GetAntiMatter());
    }
}

void StartLevelUpEffect(Entity* ship, const ParticleSimulationDefinitionRef& effect, const Char* sound) {
    if (g_EffectSystem == nullptr || ship == nullptr) return;
    const AttachedEffectParams params(&effect, ship, GalaxyPositionOffset(), GalaxyOrientation(), sound, 0);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
}

ICapitalShip::ICapitalShip(Entity* owner_, const ICapitalShipDefinition* definition) : owner(owner_), def(definition) {
    // Gives the timer a starting time before anything is bought. ChangeQueuedPurchasedLevel starts
    // it again when the first level is queued, so the idle time before that does not count as
    // progress.
    PurchaseNextLevelTimer.Start();
}

void ICapitalShip::InitializeNewShip() {
    if (owner == nullptr) return;
    if (IDamage* damage = owner->GetIDamagePtr()) {
        damage->RefreshMaxima();
        damage->hullPoints = damage->GetMaxHullPoints();
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        damage->shieldPoints = damage->GetMaxShieldPoints();
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (IAntiMatterPool* pool = owner->GetIAntiMatterPoolPtr()) {
        const float maximum = pool->GetMaxAntiMatter(owner->GetGalaxyPlayers());
        ZV_ASSERT_MSG(maximum >= 0.0f, u"maxAntiMatter >= 0.0f");
        if (maximum >= 0.0f) pool->AddAntiMatter(maximum);
    }
    // Added to the count, not assigned, so a second call would give the ship another point.
    ++m_UnspentAbilityPoints;
    if (IAbilityContainer* abilities = owner->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
    // A ship that cannot move fights only what comes into its range.
    if (IAttacker* attacker = owner->GetIAttackerPtr()) {
        const bool canMove = IShipPhysics::CanEntityMove(owner);
        attacker->SetCanMoveToAttack(canMove);
        if (!canMove) attacker->SetAutoAttackRange(0);
    }
    if (IChangeMesh<10>* mesh = owner->GetICapitalShipChangeMeshPtr()) mesh->UpdateMesh(owner);
    if (IWeaponOwner* weapons = owner->GetIWeaponOwnerPtr()) weapons->CreateWeapons(true);
}

IPlayer* ICapitalShip::GetOwnerPlayer() const { return GetEntityOwnerPlayer(owner); }

void ICapitalShip::AddExperience(float amount) {
    // A ship at the last level returns before the statistic is updated, so experience it can no
    // longer use is not counted as gained.
    if (m_ExperienceLevel >= kMaxLevel) return;
    if (owner != nullptr) PlayerStats::AddMiscStat(owner, kExperienceGainedStat, amount);
    ExperiencePoints += amount;
    // Experience is a running total and is not reduced by a level. With thresholds of 100 and 300,
    // a ship at level 0 that reaches 350 passes through level 1 to level 2 in one call, and each
    // step makes its own event and effect.
    while (m_ExperienceLevel < kMaxLevel &&
           ExperiencePoints >= GetCapitalShipLevelData(m_ExperienceLevel).experienceNeededForNextLevel) {
        SetExperienceLevel(m_ExperienceLevel + 1, false);
    }
}

void ICapitalShip::RaiseExperienceLevel(int level, bool purchased) {
    ZV_ASSERT_MSG(level > m_ExperienceLevel, u"level > m_ExperienceLevel");
    ZV_ASSERT_MSG(level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS, u"level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
    if (level <= m_ExperienceLevel || level > kMaxLevel) return;
    SetExperienceLevel(level, purchased);
    // The entry of the level below holds the threshold at which this level begins, so a raise to
    // level 3 reads entry 2. The assignment follows the level change because SetExperienceLevel
    // may refund a queued purchase, whose price depends on the experience earned so far; setting
    // it earlier would make that level look fully earned.
    ExperiencePoints = GetCapitalShipLevelData(level - 1).experienceNeededForNextLevel;
}

void ICapitalShip::SetExperienceLevel(int level, bool purchased) {
    ZV_ASSERT_MSG(m_ExperienceLevel < level, u"m_ExperienceLevel < level");
    if (level <= m_ExperienceLevel) return;
    if (level > kMaxLevel) level = kMaxLevel;
    // Queued purchases are consumed up to this number, before the level is assigned, because their
    // refunds are priced from the old level. A gain of 2 with 3 levels queued leaves 1 in the
    // queue.
    const int gained = level - m_ExperienceLevel;
    if (purchased && owner != nullptr) PlayerStats::AddMiscStat(owner, kLevelsBoughtStat, static_cast<float>(gained));
    // Bought levels give way to earned ones.
    for (int consumed = 0; m_QueuedPurchasedLevels > 0 && consumed < gained; ++consumed) CompleteQueuedLevel();
    const ShipPointFractions fractions = owner != nullptr ? ShipPointFractions::Take(owner) : ShipPointFractions();
    m_UnspentAbilityPoints += gained;
    m_ExperienceLevel = level;
    // Without an owner the level and the ability points still change, but there are no points to
    // rescale and nothing to show.
    if (owner == nullptr) return;
    if (IsOwnedByLocalPlayer(owner)) {
        // Levels are shown counted from 1.
        PostGameEventWithFocus(u"CapitalShipLevelUp", u"IDS_GAMEMESSAGE_CAPITALSHIPLEVELEDUP",
                               {ShipName(owner), level + 1}, owner);
    }
    fractions.Apply(owner);
    const CapitalShipData& data = GetGameplayConstants().capitalShipData;
    StartLevelUpEffect(owner, data.levelUpEffectName, data.levelUpEffectSoundID.GetName());
}

float ICapitalShip::GetExperienceNeededForNextLevel() const {
    return GetCapitalShipLevelData(m_ExperienceLevel).experienceNeededForNextLevel;
}

// The tests run in a fixed order and the first failure decides the result: a ship that is both too
// low in level and out of points reports REQUIRES_HIGHER_LEVEL. An empty slot, or an ability
// without a definition, answers ALREADY_MAX_LEVEL and posts no message.
CanIncreaseAbilityLevelStatus::Enum ICapitalShip::GetCanIncreaseAbilityLevelStatus(
    int abilityIndex, bool showMessages, UISimulationContext::Enum context) const {
    const IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* abilityEntity = container != nullptr ? container->GetAbility(abilityIndex) : nullptr;
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    ZV_ASSERT_MSG(ability != nullptr, u"ability != NULL");
    if (ability == nullptr || ability->GetAbilityDef() == nullptr) return CanIncreaseAbilityLevelStatus::ALREADY_MAX_LEVEL;
    const int level = ability->GetLevel(context);
    // Ability levels count from 0, so an ability with 4 levels is refused from level 3 on.
    if (level >= ability->GetAbilityDef()->maxNumLevels - 1) {
        if (showMessages) {
            PostGameEvent(u"AbilityUpgradeAlreadyMaxLevel", u"IDS_GAMEMESSAGE_ABILITYUPGRADEALREADYMAXLEVEL",
                          GetEntityDisplayName(abilityEntity));
        }
        return CanIncreaseAbilityLevelStatus::ALREADY_MAX_LEVEL;
    }
    // Both sides of the comparison count from 0. A needed level of 5 refuses a ship at level 4,
    // and the message then shows 6.
    const int neededLevel = ability->GetNextLevelMinExperienceLevel(context);
    if (neededLevel > m_ExperienceLevel) {
        // Levels are shown counted from 1.
        if (showMessages) {
            PostGameEvent(u"AbilityUpgradeRequiresHigherLevel", u"IDS_GAMEMESSAGE_ABILITYUPGRADEREQUIRESHIGHERLEVEL",
                          {GetEntityDisplayName(owner), neededLevel + 1, GetEntityDisplayName(abilityEntity)});
        }
        return CanIncreaseAbilityLevelStatus::REQUIRES_HIGHER_LEVEL;
    }
    if (GetUnspentAbilityPoints(context) <= 0) {
        if (showMessages) PostGameEvent(u"AbilityUpgradeNoUnspentPoints", u"IDS_GAMEMESSAGE_ABILITYUPGRADENOUNSPENTPOINTS");
        return CanIncreaseAbilityLevelStatus::NO_UNSPENT_POINTS;
    }
    return CanIncreaseAbilityLevelStatus::CAN_INCREASE;
}

void ICapitalShip::IncreaseAbilityLevel(int abilityIndex) {
    // Passing this test also proves that the owner, its ability container and the ability exist,
    // which is why the lines below use them without null tests.
    const bool allowed = GetCanIncreaseAbilityLevelStatus(abilityIndex, false, UISimulationContext::Simulation) ==
                         CanIncreaseAbilityLevelStatus::CAN_INCREASE;
    ZV_ASSERT_MSG(allowed,
                  u"GetCanIncreaseAbilityLevelStatus(abilityIndex, false, UISimulationContext::Simulation) == "
                  u"CanIncreaseAbilityLevelStatus::CAN_INCREASE");
    if (!allowed) return;
    Entity* abilityEntity = owner->GetIAbilityContainerPtr()->GetAbility(abilityIndex);
    abilityEntity->GetIAbilityPtr()->IncreaseLevel();
    --m_UnspentAbilityPoints;
    // The user interface drops a stale action page of the ship. The owner's list of upgraded
    // abilities records the ability's definition.
    ValidateActionGridForEntity(owner);
    if (IPlayer* player = GetOwnerPlayer()) {
        int index = -1;
        if (const EntityDef* def = abilityEntity->GetDef()) {
            const EntitySystem* registry = GetGameEntitySystem();
            index = registry != nullptr ? registry->ResolveIndex(def->name) : def->name.GetIndex();
        }
        player->GetStats().AddUpgradedAbility(index);
    }
}

DynamicVector<int>* ICapitalShip::GetQueuedAbilityLevelChanges(int abilityIndex) {
    IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* abilityEntity = container != nullptr ? container->GetAbility(abilityIndex) : nullptr;
    IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    // The list is a member of the ability, so the pointer must not be kept beyond the ability's
    // life.
    return ability != nullptr ? &ability->queuedLevelChanges : nullptr;
}

int ICapitalShip::GetMaxPurchasableLevel() const {
    const IPlayer* player = GetOwnerPlayer();
    if (player == nullptr) return 0;
    // A fractional research value is rounded down: 2.9 allows level 2.
    int maximum = Math::FloorToInt(
        player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::CapitalShipMaxTrainableLevel));
    if (player->IsPlayerAIControlActive()) {
        // The owner and its galaxy were already found to exist when GetOwnerPlayer returned a
        // player.
        const PlayerSystem* players = owner->GetGalaxy()->GetPlayerSystem();
        const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
        // Stays -1 when the player has no setup slot; the switch then reports it and adds no
        // bonus.
        int difficulty = -1;
        if (players != nullptr && index >= 0 && index < players->GetPlayerSetup().slots.Size()) {
            difficulty = players->GetPlayerSetup().slots[index].aiDifficulty;
        }
        switch (difficulty) {
            case PlayerAIDifficulty::Easy:
            case PlayerAIDifficulty::Medium: break;
            case PlayerAIDifficulty::Hard: maximum += 1; break;
            case PlayerAIDifficulty::Unfair: maximum += 2; break;
            case PlayerAIDifficulty::Nightmare:
            case PlayerAIDifficulty::Impossible: maximum += 3; break;
            default: ZV_ASSERT_MSG(false, u"false"); break;
        }
    }
    // The bonus can pass the last level: 8 from research and 3 from difficulty make 11, which is
    // cut to 9.
    return std::min(maximum, kMaxLevel);
}

bool ICapitalShip::CanQueuePurchasedLevel(bool showMessages, UISimulationContext::Enum context) const {
    const int maximum = GetMaxPurchasableLevel();
    if (m_ExperienceLevel >= maximum) {
        if (showMessages) PostShipEvent(u"ShipUpgradeAlreadyMaxLevel", u"IDS_GAMEMESSAGE_SHIPUPGRADEALREADYMAXLEVEL", owner);
        return false;
    }
    const int queued = GetQueuedPurchasedLevels(context);
    // Levels already queued count as reached. At level 2 with a maximum of 4, two queued levels
    // refuse a third, with a different message from that of a ship already at the maximum.
    if (m_ExperienceLevel + queued >= maximum) {
        if (showMessages) {
            PostShipEvent(u"ShipUpgradeAlreadyQueuedMaxLevel", u"IDS_GAMEMESSAGE_SHIPUPGRADEALREADYQUEUEDMAXLEVEL", owner);
        }
        return false;
    }
    const IPlayer* player = GetOwnerPlayer();
    if (player == nullptr) return false;
    // The price is that of the level after the last queued one, so a longer queue is tested
    // against a later level's price.
    return player->CanAfford(Price(GetPurchaseLevelPrice(m_ExperienceLevel + queued), 0.0f, 0.0f), showMessages, context);
}

void ICapitalShip::ChangeQueuedPurchasedLevel(bool increase) {
    IPlayer* player = GetOwnerPlayer();
    if (increase) {
        // A level past 9 can never arrive; the queue stops at the last level.
        if (m_ExperienceLevel + m_QueuedPurchasedLevels >= kMaxLevel) return;
        const Price price(GetPurchaseLevelPrice(m_ExperienceLevel + m_QueuedPurchasedLevels), 0.0f, 0.0f);
        ZV_ASSERT_MSG(player != nullptr && player->CanAfford(price, false, UISimulationContext::Simulation),
                      u"m_pThisEntity->GetIPlayerOwnedPtr()->GetPlayer()->GetIPlayerPtr()->CanMakePurchase("
                      u"purchasePrice, false, UISimulationContext::Simulation)");
        if (player != nullptr) player->SpendPrice(price, ResourceChangeContext::LostToCapitalShipLevelPurchase);
        ++m_QueuedPurchasedLevels;
        // The timer starts for the first level in the queue. Restarting it for later ones would
        // throw away the progress of the level being bought.
        if (m_QueuedPurchasedLevels == 1) PurchaseNextLevelTimer.Start();
        return;
    }
    if (m_QueuedPurchasedLevels <= 0) return;
    // Cancelling removes the last queued level. Its price and built share are read before the
    // count drops, since both depend on the count.
    const float price = GetLastQueuedLevelPrice(UISimulationContext::Simulation);
    // With two or more queued, the last one has not begun, so its built share is 0; a single one
    // is the purchase in progress.
    const float built = m_QueuedPurchasedLevels == 1 ? GetPurchaseNextLevelProgress() : 0.0f;
    RefundCredits(price, built);
    --m_QueuedPurchasedLevels;
}

float ICapitalShip::GetPurchaseLevelPrice(int level) const {
    if (level < 0 || level > kMaxLevel) {
        ZV_ASSERT_MSG(false, u"level >= 0 && level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
        level = level < 0 ? 0 : kMaxLevel;
    }
    const float full = GetCapitalShipLevelData(level).upgradePriceForNextLevel;
    // Experience lowers the price of the current level alone; later levels cost their full price.
    if (level != m_ExperienceLevel) return full;
    const float needed = GetCapitalShipLevelData(level).experienceNeededForNextLevel;
    // With thresholds of 300 and 700, a ship with 400 experience has earned 100 of 400, a quarter,
    // so a full price of 1000 becomes 750.
    const float start = level == 0 ? 0.0f : GetCapitalShipLevelData(level - 1).experienceNeededForNextLevel;
    const float span = needed - start;
    // A level without experience to earn has nothing earned to take off the price.
    if (!(span != 0.0f)) {
        ZV_ASSERT_MSG(false, u"experienceNeeded != 0");
        return full;
    }
    // The earned share stays within the level: experience past the threshold (a level earned
    // while its purchase was in progress) must not make the price, or its refund, negative.
    const float earned = std::clamp((ExperiencePoints - start) / span, 0.0f, 1.0f);
    return full * (1.0f - earned);
}

float ICapitalShip::GetLastQueuedLevelPrice(UISimulationContext::Enum context) const {
    // At level 3 with two queued, the last purchase is priced at level 4. An empty queue gives the
    // price at the current level.
    return GetPurchaseLevelPrice(m_ExperienceLevel + std::max(0, GetQueuedPurchasedLevels(context) - 1));
}

float ICapitalShip::GetPurchaseNextLevelProgress() const {
    if (m_QueuedPurchasedLevels == 0) return 0.0f;
    const float time = GetGameplayConstants().capitalShipData.purchaseNextLevelTime;
    // A purchase time of 0 or less counts as finished at once, which also avoids dividing by zero.
    if (!(time > 0.0f)) return 1.0f;
    // Not capped, so the result passes 1 once the purchase time is over; callers compare it with
    // 1.
    return PurchaseNextLevelTimer.GetElapsedTime() / time;
}

void ICapitalShip::CompleteQueuedLevel() {
    ZV_ASSERT_MSG(GetIsPurchasingNextLevel(UISimulationContext::Simulation),
                  u"GetIsPurchasingNextLevel(UISimulationContext::Simulation)");
    if (m_QueuedPurchasedLevels <= 0) return;
    // Read before the count and the timer change: an emptied queue would report 0, and a restarted
    // timer would lose the elapsed time.
    const float progress = GetPurchaseNextLevelProgress();
    if (progress < 1.0f) RefundCredits(GetPurchaseLevelPrice(m_ExperienceLevel), progress);
    --m_QueuedPurchasedLevels;
    // The next queued level begins its own purchase time from here.
    PurchaseNextLevelTimer.Start();
}

void ICapitalShip::RefundCredits(float price, float builtShare) const {
    IPlayer* player = GetOwnerPlayer();
    if (player == nullptr) return;
    // The full price and the built share are handed over separately, so callers must not reduce
    // the price by the progress themselves.
    player->Refund(Price(price, 0.0f, 0.0f), nullptr, GetGameplayConstants().economyData.defaultSalvageRefundPercent,
                   builtShare);
}

// Covers the real values but not the two lists of predicted changes, which serve the user
// interface and may differ between machines. Unsigned addition wraps on overflow, so the sum stays
// well defined.
uint32_t ICapitalShip::GetCheckSum() const {
    uint32_t sum = CheckSum::Fletcher32(ExperiencePoints);
    sum += static_cast<uint32_t>(m_ExperienceLevel);
    sum += static_cast<uint32_t>(m_UnspentAbilityPoints);
    sum += static_cast<uint32_t>(m_QueuedPurchasedLevels);
    // A timer that is not valid adds 0, so its elapsed time is not read.
    sum += PurchaseNextLevelTimer.IsValid() ? CheckSum::Fletcher32(PurchaseNextLevelTimer.GetElapsedTime()) : 0u;
    sum += m_IsAutoSpendAbilityPointsEnabled ? 1u : 0u;
    sum += m_isKing ? 1u : 0u;
    return sum;
}

}  // namespace Zorv
