/*
 * Decides whether an ability can be used, carries out the use and recovers its cooldown. Most
 * answers rest on GetLevel, which caps what GetRawLevel derives from the definition's level
 * source; costs, ranges and cooldown times are then read at that level. UseAbility repeats the use
 * test, performs the action, charges the cost and empties the cooldown, which UpdateAbility
 * refills step by step. Passive abilities bypass UseAbility: UpdateAbility performs their action
 * whenever the shortened test allows it. Refusals come back as a status or false, with player
 * messages posted on request.
 */
#include "game/entity/interfaces/abilities/ability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// Indexed by the status value, so the entries must keep the order of the status enum.
const Char* const kStatusStringIDs[CanUseAbilityStatus::Count] = {
    u"IDS_CANUSEABILITYSTATUS_CANUSE",
    u"IDS_CANUSEABILITYSTATUS_ISPASSIVE",
    u"IDS_CANUSEABILITYSTATUS_INVALIDLEVEL",
    u"IDS_CANUSEABILITYSTATUS_DISABLEDBYBUFFS",
    u"IDS_CANUSEABILITYSTATUS_NOTENOUGHANTIMATTER",
    u"IDS_CANUSEABILITYSTATUS_CANTUSEATSTAR",
    u"IDS_CANUSEABILITYSTATUS_NOTENOUGHHULL",
    u"IDS_CANUSEABILITYSTATUS_NOTENOUGHRESOURCES",
    u"IDS_CANUSEABILITYSTATUS_MUSTOWNTITAN",
    u"IDS_CANUSEABILITYSTATUS_MUSTHAVECAPITALCREWS",
    u"IDS_CANUSEABILITYSTATUS_MUSTHAVESHIPSLOTS",
    u"IDS_CANUSEABILITYSTATUS_OWNERNOTBUILT",
    u"IDS_CANUSEABILITYSTATUS_COOLDOWNNOTEXPIRED",
    u"IDS_CANUSEABILITYSTATUS_RESEARCHPREQUISITESNOTMET",
    u"IDS_CANUSEABILITYSTATUS_ISSQUADNOTIN3DSPACE",
    u"IDS_CANUSEABILITYSTATUS_MINEISNOTACTIVATED",
    u"IDS_CANUSEABILITYSTATUS_MINELIMITREACHED",
    u"IDS_CANUSEABILITYSTATUS_NOTOWNED",
};

// HullAndAntimatter belongs here so that the shared test and charge handle its antimatter half;
// its hull half is tested and paid separately.
bool IsAntimatterCostType(int type) {
    return type == UseCostType::AntiMatter || type == UseCostType::AntiMatterAndNotBeAtStar ||
           type == UseCostType::HullAndAntimatter;
}

// These four share one price test and one payment. What three of them require on top is tested in
// GetCanUseAbilityStatus and is not spent.
bool IsResourceCostType(int type) {
    return type == UseCostType::Resources || type == UseCostType::ResourcesAndMustHaveTitan ||
           type == UseCostType::ResourcesAndMustHaveCapitalCrew || type == UseCostType::ResourcesAndMustHaveShipSlots;
}

// Gives 1 for a null entity or one without buffs, so callers can multiply by the result without a
// test of their own.
float BuffScalar(const Entity* entity, int modifierType) {
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

// The owner's player entity in the player system of the owner's galaxy; null without one.
Entity* GetPlayerOwner(const Entity* entity) {
    // An index of -1 means nobody owns the entity. The player is looked up in the entity's own
    // galaxy, so an entity outside a galaxy has no player here even if it carries an index.
    const int index = GetPlayerOwnerIndex(entity);
    if (entity == nullptr || index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    return players != nullptr ? players->GetPlayer(index) : nullptr;
}

// The player part of the owner's player; null without one.
IPlayer* GetOwnerPlayerPart(const Entity* entity) {
    Entity* player = GetPlayerOwner(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The effective level (its tier test on) of the player's research subject of the
// definition; -1 when the player has no such subject.
int SubjectLevel(const IPlayer& player, const EntityDefName& subject) {
    ResearchPrerequisite entry;
    entry.Subject = subject;
    return player.GetResearch().CheckPrerequisiteSubject(nullptr, entry, false);
}

}  // namespace

const Char* CanUseAbilityStatus::GetStringID(int status) {
    if (status < 0 || status >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kStatusStringIDs[status];
}

// Counts as tick 0 while no time system exists, so the cooldown code can ask without testing for
// one.
int GetAbilityGameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

// A null definition is accepted: auto-cast then starts off and GetLevel reports -1.
IAbility::IAbility(Entity* abilityEntity, const IAbilityDef* def)
    : m_def(def), m_pAbilityEntity(abilityEntity), isAutoCastEnabled(def != nullptr && def->m_isAutoCastOnByDefault) {}

// The flag is tested here once, so callers pass it along unconditionally and a quiet check posts
// nothing through this path.
void IAbility::PostMessage(bool showMessages, const Char* gameEventName, const Char* stringID) {
    // The event's context text is the string system's text of the identifier, looked up by
    // the event system; it is never used as a format.
    if (showMessages) PostGameEvent(gameEventName, stringID);
}

// Needs a definition, which GetLevel has tested before calling. A result of -1 means the ability
// has no usable level yet; the result is not limited to the definition's level count, which is
// left to GetLevel.
int IAbility::GetRawLevel(UISimulationContext::Enum context) const {
    switch (m_def->m_levelSourceType) {
        case IAbilityDef::LevelSourceType::Intrinsic:
            // The one source that reads the stored level, which IncreaseLevel raises. The context
            // and the queued changes play no part in the other cases, which derive the level anew
            // at each call.
            return GetValueWithQueuedInts(queuedLevelChanges, level, context);
        case IAbilityDef::LevelSourceType::FixedLevel0:
            return 0;
        case IAbilityDef::LevelSourceType::ResearchFloatModifierValue: {
            const IPlayer* player = GetOwnerPlayerPart(m_owner);
            // Without a player the research sources answer 0 rather than -1, so the ability keeps
            // its first level instead of having none.
            if (player == nullptr) return 0;
            const float value = player->GetResearch().GetResearchFloatModifier(m_def->sourceResearchFloatModifierType);
            // Nearest integer with halves to the even neighbour (the default rounding mode).
            const float rounded = std::nearbyint(value);
            // Written as a negated comparison so that NaN fails it too. The bound keeps the
            // conversion to int within range, where a larger float would be undefined behaviour.
            if (!(std::fabs(rounded) < 1.0e9f)) return -1;
            return static_cast<int>(rounded);
        }
        case IAbilityDef::LevelSourceType::StarBaseUpgradeLevel: {
            const IStarBase* starBase = m_owner != nullptr ? m_owner->GetIStarBasePtr() : nullptr;
            ZV_ASSERT_MSG(starBase != nullptr, u"m_owner->GetIStarBasePtr() != nullptr");
            if (starBase == nullptr) return -1;
            // The property counts bought levels from 1 while ability levels start at 0. A value of
            // 2.7 is floored to 2 and gives level 1; a value of 0 gives -1, so the ability stays
            // unavailable until the first upgrade.
            const float value = std::floor(starBase->GetUpgradePropertyValue(m_def->starBaseSourcePropertyType));
            return std::fabs(value) < 1.0e9f ? static_cast<int>(value) - 1 : -1;
        }
        case IAbilityDef::LevelSourceType::TitanUpgradeLevel: {
            const ITitan* titan = m_owner != nullptr ? m_owner->GetITitanPtr() : nullptr;
            ZV_ASSERT_MSG(titan != nullptr, u"m_owner->GetITitanPtr() != nullptr");
            if (titan == nullptr) return -1;
            // The same shift as for the star base, applied to the titan's total for the property:
            // 1 gives level 0 and 0 gives -1.
            const float value = std::floor(titan->GetUpgradePropertyTotal(m_def->titanSourcePropertyType));
            return std::fabs(value) < 1.0e9f ? static_cast<int>(value) - 1 : -1;
        }
        case IAbilityDef::LevelSourceType::ResearchWithBase: {
            const IPlayer* player = GetOwnerPlayerPart(m_owner);
            if (player == nullptr) return 0;
            // The base subject only unlocks the ability, and its own level is never passed on.
            // With the base at 1, an improving subject at 0 gives level 0 and one at 2 gives level
            // 2; a definition without an improving subject stays at 0.
            const int base = SubjectLevel(*player, m_def->m_baseSourceResearchSubject);
            if (base <= 0) return -1;  // not found (-1) or not researched
            if (!m_def->improveSourceResearchSubject.IsValid()) return 0;
            return SubjectLevel(*player, m_def->improveSourceResearchSubject);
        }
        case IAbilityDef::LevelSourceType::ResearchWithoutBase: {
            const IPlayer* player = GetOwnerPlayerPart(m_owner);
            if (player == nullptr) return 0;
            const int improve = SubjectLevel(*player, m_def->improveSourceResearchSubject);
            // With no base subject to unlock it, the first researched level does so: 0 gives -1, 1
            // gives 0. The -1 for a missing subject is passed through unshifted, otherwise it
            // would become -2.
            return improve == -1 ? -1 : improve - 1;
        }
        case IAbilityDef::LevelSourceType::ResearchStartsAt0: {
            const IPlayer* player = GetOwnerPlayerPart(m_owner);
            if (player == nullptr) return 0;
            // Not shifted, so a subject the player has but has not researched already gives level
            // 0, and the ability is available from the start. A missing subject gives -1.
            return SubjectLevel(*player, m_def->improveSourceResearchSubject);
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return -1;
    }
}

// The on or off state is not stored in the ability but read from the owner's buffs, so it also
// follows a buff that ended by other means. Abilities with another kind of action answer false
// even when their buff is present.
bool IAbility::IsToggleBuffActive() const {
    if (m_def == nullptr || m_def->m_buffApplyAction.buffInstantActionType != BuffInstantActionType::ApplyOrRemoveBuffToSelf) {
        return false;
    }
    const IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr && buffs->DoesBuffExist(m_def->m_buffApplyAction.buffType);
}

int IAbility::GetLevel(UISimulationContext::Enum context) const {
    if (m_def == nullptr) return -1;
    // Levels are indexes from 0, so a definition with 3 levels caps at 2. The constant 3 limits
    // the result to four levels whatever the definition gives. The cap works downwards only, so a
    // raw level of -1 comes through unchanged.
    const int cap = std::min(m_def->maxNumLevels - 1, 3);
    return std::min(GetRawLevel(context), cap);
}

bool IAbility::IsMaxLevel(UISimulationContext::Enum context) const {
    // A null definition counts as fully raised, so a caller looking for room to improve finds
    // none.
    return m_def == nullptr || GetLevel(context) >= m_def->maxNumLevels - 1;
}

// The caller must have made sure of both conditions. For a source other than Intrinsic, raising
// the field would leave GetLevel's answer as it was, because GetRawLevel does not read it there.
void IAbility::IncreaseLevel() {
    ZV_ASSERT_MSG(m_def != nullptr && m_def->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic,
                  u"m_def->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic");
    ZV_ASSERT_MSG(!IsMaxLevel(UISimulationContext::Simulation), u"!IsMaxLevel(UISimulationContext::Simulation)");
    ++level;
}

int IAbility::GetNextLevelMinExperienceLevel(UISimulationContext::Enum context) const {
    // An ability not yet learned is at -1 and so asks for entry 0, the requirement of its first
    // level; one at level 1 asks for entry 2.
    const int next = GetLevel(context) + 1;
    if (next < 0 || m_def == nullptr) return 0;
    return static_cast<int>(m_def->m_minExperienceLevelRequired.GetValue(next));
}

// The result is the share of the cooldown recovered per 100 ticks. A cooldown time of 20 gives
// 0.05; with a container scalar of 1.2 and a buff scalar of 1.5 it becomes 0.09.
float IAbility::GetCooldownRecoveryRate(UISimulationContext::Enum context) const {
    const int current = GetLevel(context);
    // Also covers a null definition, for which GetLevel returns -1, so m_def needs no test below.
    if (current < 0) return 0.0f;
    const float cooldownTime = m_def->cooldownTime.GetValue(current);
    // A zero cooldown time recovers at once.
    float rate = cooldownTime != 0.0f ? 1.0f / cooldownTime : std::numeric_limits<float>::infinity();
    if (m_owner != nullptr) {
        if (const IAbilityContainer* container = m_owner->GetIAbilityContainerPtr()) {
            rate *= container->GetAbilityCooldownRateScalar();
        }
        rate *= BuffScalar(m_owner, BuffEntityModifierType::AbilityCooldownRate);
    }
    return rate;
}

// Projects the progress stored at the last update forward to the current tick without changing it,
// which gives a smooth value between updates. The result is a fraction up to 1, not a percentage
// up to 100.
float IAbility::GetCurrentCooldownRecoveryPerc(UISimulationContext::Enum context) const {
    // In 64 bits: a saved tick far from the current one cannot overflow the difference.
    const int64_t deltaTicks = static_cast<int64_t>(GetAbilityGameTick()) - lastCooldownRecoveryTick;
    ZV_ASSERT_MSG(deltaTicks >= 0, u"deltaTicks >= 0");
    const float rate = GetCooldownRecoveryRate(context);
    // An infinite rate (zero cooldown time) is recovered, also when no tick has passed
    // (0 x infinity would give NaN).
    if (std::isinf(rate) && rate > 0.0f) return 1.0f;
    // With 0.5 stored, a rate of 0.1 and 30 ticks passed, this gives 0.5 + 30 x 0.01 x 0.1 = 0.53.
    return std::min(1.0f, cooldownRecoveryPerc + static_cast<float>(deltaTicks) * 0.01f * rate);
}

bool IAbility::IsAutoCastAvailable() const { return m_def != nullptr && m_def->m_isAutoCastAvailable; }

bool IAbility::IsAutoCastOn(UISimulationContext::Enum context) const {
    if (!IsAutoCastAvailable()) return false;
    // Placed before the player test, so the toggle stops the computer's automatic casts as well as
    // a person's.
    if (GetAutoCastDisabledToggle().value) return false;
    const IPlayer* player = GetOwnerPlayerPart(m_owner);
    // Finding a player implies an owner, because a null entity has none; m_owner is therefore used
    // without a test in this branch. Under computer control the stored auto-cast switch is
    // ignored.
    if (player != nullptr && player->IsUnitAIControlActive()) {
        // The computer casts what the definition casts by default, its cannons until it has
        // lost, its mine layers' mines and every ultimate. A mine layer is a squad, or a ship
        // serving on a mine-laying mission.
        const IPlanetModule* module = m_owner->GetIPlanetModulePtr();
        const bool cannon = module != nullptr && module->GetDefinition() != nullptr &&
                            module->GetDefinition()->planetModuleRoleType == PlanetModuleRoleType::CANNON;
        bool mineLayer = m_owner->GetISquadPtr() != nullptr;
        if (const IMissionRosterMember* member = m_owner->GetIMissionRosterMemberPtr()) {
            const IMission* mission = member->m_pMission != nullptr ? member->m_pMission->GetIMissionPtr() : nullptr;
            if (mission != nullptr && mission->GetMissionType() == MissionType::BuildMines) mineLayer = true;
        }
        const int kind = m_def->m_buffApplyAction.buffInstantActionType;
        const bool mineAction =
            kind == BuffInstantActionType::CreateSpaceMine || kind == BuffInstantActionType::ConvertSquadMembersToMines;
        // Settled before the general rule, so for a cannon neither the default setting nor the
        // ultimate flag matters, only whether its player has lost.
        if (cannon) return player->GetVictoryStatus() != IPlayer::kVictoryStatusLost;
        return m_def->m_isAutoCastOnByDefault || (mineLayer && mineAction) || m_def->isUltimateAbility;
    }
    return GetIsAutoCastEnabled(context);
}

// Changes the stored switch alone. IsAutoCastOn can still answer false while the toggle is set,
// and does not read the switch for a computer-controlled player.
void IAbility::SetAutoCastEnabled(bool enabled) {
    ZV_ASSERT_MSG(IsAutoCastAvailable(), u"IsAutoCastAvailable()");
    isAutoCastEnabled = enabled;
}

float IAbility::GetAntiMatterCost(UISimulationContext::Enum context) const {
    if (m_def == nullptr) return 0.0f;
    float cost = m_def->antiMatterCost.GetValue(GetLevel(context));
    // Ultimate abilities keep their full cost. With a definition cost of 100 and a scalar of 0.8,
    // an ordinary ability costs 80 and an ultimate still 100.
    if (!m_def->isUltimateAbility) cost *= BuffScalar(m_owner, BuffEntityModifierType::AntimatterCostOfNonUltimates);
    ZV_ASSERT_MSG(cost >= 0.0f, u"antiMatterAmount >= 0.0f");
    // A negative cost would give antimatter for a use; it counts as free.
    return cost >= 0.0f ? cost : 0.0f;
}

// Read straight from the definition; unlike the antimatter cost, it is scaled by no buff.
float IAbility::GetHullCost(UISimulationContext::Enum context) const {
    return m_def != nullptr ? m_def->hullCost.GetValue(GetLevel(context)) : 0.0f;
}

// Runs the numbered tests in order, with status carrying a refusal to the point where it is
// returned. The order decides which reason the player sees when several apply. A passive
// application skips cooldown and cost and goes from the buff test to the final tests.
CanUseAbilityStatus::Enum IAbility::GetCanUseAbilityStatus(bool isPassiveApplication, bool showMessages,
                                                           UISimulationContext::Enum context) const {
    using S = CanUseAbilityStatus;
    if (m_def == nullptr || m_owner == nullptr) return S::INVALID_LEVEL;
    const int costType = m_def->useCostType;
    S::Enum status = S::CAN_USE;

    // 1 and 2: ownership (UI only) and construction.
    bool ownershipRefused = false;
    // Asked for the UI only: in the simulation this test would refuse abilities of players other
    // than the active one. Passive abilities are exempt, so their state can be examined on
    // anyone's entity.
    if (context == UISimulationContext::UI && costType != UseCostType::Passive) {
        const Entity* player = GetPlayerOwner(m_owner);
        const PlayerSystem* players = m_owner->GetGalaxy() != nullptr ? m_owner->GetGalaxy()->GetPlayerSystem() : nullptr;
        if (player == nullptr || players == nullptr || player != players->GetActivePlayer()) {
            status = S::NOT_OWNED;
            ownershipRefused = true;
        }
    }
    // Keeps NOT_OWNED from being replaced by the construction refusal. An owner without a
    // construction part counts as built.
    if (!ownershipRefused) {
        const IBuildOverTime* build = m_owner->GetIBuildOverTimePtr();
        if (build != nullptr && !build->IsConstructionFinished()) status = S::OWNER_NOT_BUILT;
    }

    bool skipToFinal = false;
    // 3: passive.
    if (!isPassiveApplication) {
        // An unowned or unbuilt owner is reported ahead of IS_PASSIVE, which is the answer to an
        // attempt to use a passive ability by hand.
        if (status != S::CAN_USE) return status;
        if (costType == UseCostType::Passive) return S::IS_PASSIVE;
    } else if (status != S::CAN_USE) {
        // Jumps to the final part, where the refusal is returned, so that the level and buff tests
        // cannot overwrite it.
        skipToFinal = true;
    }

    if (!skipToFinal) {
        // 4 and 5: level, then disabling buffs.
        if (GetLevel(context) < 0) {
            status = S::INVALID_LEVEL;
        } else {
            const IBuffContainer* buffs = m_owner->GetIBuffContainerPtr();
            // Explore actions are exempt: buffs that disable abilities do not stop them.
            if (buffs != nullptr && buffs->AreAbilitiesDisabled() &&
                m_def->m_buffApplyAction.buffInstantActionType != BuffInstantActionType::Explore) {
                status = S::DISABLED_BY_BUFFS;
                PostMessage(showMessages, u"UseAbilityDisabledByDebuff", u"IDS_GAMEMESSAGE_USEABILITYDISABLEDBYDEBUFF");
            }
        }
        // 6.
        if (isPassiveApplication) {
            // Cooldown and cost do not apply to a passive application. A refusal from the level or
            // buff test travels on in status and is returned at the start of the final tests.
            skipToFinal = true;
        } else if (status != S::CAN_USE) {
            return status;
        }
    }

    // The stored progress moves in UpdateAbility and UseAbility only. The projected value of
    // GetCurrentCooldownRecoveryPerc can reach 1 a little earlier, and the use is still refused
    // until the next update.
    if (!skipToFinal) {
        // 7: the stored cooldown progress.
        if (cooldownRecoveryPerc < 1.0f) {
            PostMessage(showMessages, u"UseAbilityCooldownNotExpired", u"IDS_GAMEMESSAGE_USEABILITYCOOLDOWNNOTEXPIRED");
            return S::COOLDOWN_NOT_EXPIRED;
        }
        // 8: the cost.
        bool antimatterRefused = false;
        // A shortage is only noted here, because for the combined cost types being at a star or
        // short of hull is reported first. An owner without a pool counts as having 0 antimatter,
        // so just a free ability passes.
        if (IsAntimatterCostType(costType)) {
            const float cost = GetAntiMatterCost(context);
            ZV_ASSERT_MSG(cost >= 0.0f, u"antiMatterAmount >= 0.0f");
            const IAntiMatterPool* pool = m_owner->GetIAntiMatterPoolPtr();
            const float current = pool != nullptr ? pool->GetAntiMatter() : 0.0f;
            if (current < cost) {
                antimatterRefused = true;
                PostMessage(showMessages, u"UseAbilityNoAntimatter", u"IDS_GAMEMESSAGE_USEABILITYNOANTIMATTER");
            }
        }
        if (costType == UseCostType::AntiMatter && antimatterRefused) return S::NOT_ENOUGH_ANTIMATTER;
        if (costType == UseCostType::AntiMatterAndNotBeAtStar) {
            // Finds the orbit body the owner is at: its parent of that kind, or the owner itself
            // when it has no child part and is an orbit body.
            const IChild* child = m_owner->GetIChildPtr();
            const Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true)
                                                       : (IChild::IsOfParentKind(m_owner, ParentKind::OrbitBody) ? m_owner : nullptr);
            if (orbitBody != nullptr && orbitBody->GetIStarPtr() != nullptr) {
                PostMessage(showMessages, u"UseAbilityNoAntimatter", u"IDS_GAMEMESSAGE_CANTUSEATSTAR");
                return S::CANT_USE_AT_STAR;
            }
            if (antimatterRefused) return S::NOT_ENOUGH_ANTIMATTER;
        }
        if (costType == UseCostType::HullAndAntimatter) {
            const IDamage* damage = m_owner->GetIDamagePtr();
            const float hull = damage != nullptr ? damage->hullPoints : 0.0f;
            // Hull must exceed the cost, not merely equal it: with a cost of 100, hull 100 is
            // refused and 101 passes. An owner without a damage part counts as having 0 hull and
            // is refused.
            if (!(hull > GetHullCost(context))) {
                PostMessage(showMessages, u"UseAbilityNoAntimatter", u"IDS_GAMEMESSAGE_USEABILITYNOHULL");
                return S::NOT_ENOUGH_HULL;
            }
            if (antimatterRefused) return S::NOT_ENOUGH_ANTIMATTER;
        }
        if (IsResourceCostType(costType)) {
            const IPlayer* player = GetOwnerPlayerPart(m_owner);
            if (player == nullptr) return S::NOT_ENOUGH_RESOURCES;
            // The price and the slot requirements are read at the simulation's level for either
            // context; the context itself goes only to the economy.
            const int simulationLevel = GetLevel(UISimulationContext::Simulation);
            const Price price = m_def->GetResourceCost(simulationLevel);
            // The economy posts its own messages.
            const bool affordable = player->GetEconomy().CanAfford(price, showMessages, context);
            if (costType == UseCostType::Resources && !affordable) return S::NOT_ENOUGH_RESOURCES;
            // For the combined types a lacking price is held back rather than returned. Missing
            // crews replace it, and missing ship slots or a missing titan return at once, so the
            // price is reported when nothing else is lacking.
            S::Enum refusal = affordable ? S::CAN_USE : S::NOT_ENOUGH_RESOURCES;
            const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
            if (costType == UseCostType::ResourcesAndMustHaveCapitalCrew) {
                // With 4 crews at most and 3 in use, 1 is free: a requirement of 1 passes and 2 is
                // refused.
                const float freeCrews = static_cast<float>(slots.maxCapitalShipSlots) - static_cast<float>(slots.usedCapitalShipSlots);
                if (m_def->requiredCapitalShipSlots.GetValue(simulationLevel) > freeCrews) refusal = S::MUST_HAVE_CAPITAL_CREWS;
            }
            if (costType == UseCostType::ResourcesAndMustHaveCapitalCrew ||
                costType == UseCostType::ResourcesAndMustHaveShipSlots) {
                // Capital ships, frigates and titans draw on the same supply. With 100 slots and
                // 40, 30 and 20 in use, 10 are free, and a requirement of exactly 10 passes.
                const float freeSlots = slots.maxSupplySlots - (slots.supplySlotsUsedByCapitalShips +
                                                                slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByTitans);
                if (m_def->requiredShipSlots.GetValue(simulationLevel) > freeSlots) return S::MUST_HAVE_SHIP_SLOTS;
            }
            if (costType == UseCostType::ResourcesAndMustHaveTitan && player->GetEntities().ownedTitans.IsEmpty()) {
                return S::MUST_OWN_TITAN;
            }
            if (refusal != S::CAN_USE) return refusal;
        }
        // 9.
        if (status != S::CAN_USE) return status;
    }

    // 10: final tests.
    if (status != S::CAN_USE) return status;
    // An owner without a player has no research to compare, so the prerequisites are skipped, not
    // refused. Passive applications come through here too and need their research as well.
    if (const IPlayer* player = GetOwnerPlayerPart(m_owner)) {
        if (!player->GetResearch().MeetsPrerequisites(m_def->m_researchPrerequisites, false, showMessages)) {
            return S::RESEARCH_PREREQUISITES_NOT_MET;
        }
    }
    // One fighter outside its dock is enough. Null entries and entities without a fighter part do
    // not count, so an empty squad is refused.
    if (const ISquad* squad = m_owner->GetISquadPtr()) {
        bool anyOut = false;
        for (auto it = squad->fighters.ConstBegin(); it != squad->fighters.ConstEnd(); ++it) {
            const IFighter* fighter = *it != nullptr ? (*it)->GetIFighterPtr() : nullptr;
            if (fighter != nullptr && !fighter->isDocked) anyOut = true;
        }
        if (!anyOut) {
            PostMessage(showMessages, u"UseAbilityNoUndockedSquadMembers", u"IDS_GAMEMESSAGE_USEABILITYNOUNDOCKEDSQUADMEMBERS");
            return S::IS_SQUAD_NOT_IN_3D_SPACE;
        }
    }
    if (const ISpaceMine* mine = m_owner->GetISpaceMinePtr()) {
        // A mine cannot use its abilities until its delay has run down to 0.
        if (mine->remainingActivationDelay > 0.0f) {
            PostMessage(showMessages, u"UseAbilityMineIsNotActivated", u"IDS_GAMEMESSAGE_USEABILITYMINEISNOTACTIVATED");
            return S::MINE_IS_NOT_ACTIVATED;
        }
    }
    // A mine layer that stays in its well is held to the well's mine limit here; one that can
    // hyperspace is checked at the aimed point instead.
    const int kind = m_def->m_buffApplyAction.buffInstantActionType;
    if ((kind == BuffInstantActionType::CreateSpaceMine || kind == BuffInstantActionType::ConvertSquadMembersToMines) &&
        !IsHyperspaceCapableShip(m_owner)) {
        // As in the star test, an owner without a child part may itself be the orbit body whose
        // limit applies.
        const IChild* child = m_owner->GetIChildPtr();
        const Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true)
                                                   : (IChild::IsOfParentKind(m_owner, ParentKind::OrbitBody) ? m_owner : nullptr);
        if (!CheckSpaceMineLimit(orbitBody, showMessages)) return S::MINE_LIMIT_REACHED;
    }
    return status;
}

// The action runs with the stored target and offset, so both have to be set before the call. A
// false result means that nothing was performed or charged.
bool IAbility::UseAbility() {
    const bool canUse = CanUseAbility(false, false, UISimulationContext::Simulation);
    ZV_ASSERT_MSG(canUse, u"CanUseAbility(false, false, UISimulationContext::Simulation)");
    // A refused use changes nothing, alike on every machine.
    if (!canUse) return false;

    // Performed before payment, so the costs below are worked out afterwards: a buff that the
    // action puts on the owner can already affect them.
    PerformAction(target);

    const int costType = m_def->useCostType;
    if (IsAntimatterCostType(costType)) {
        const float cost = GetAntiMatterCost(UISimulationContext::Simulation);
        if (IAntiMatterPool* pool = m_owner->GetIAntiMatterPoolPtr()) {
            // Held at 0 because the cost is computed again after the action and may have risen:
            // with 50 in the pool and a cost of 60, the pool ends at 0, not at -10.
            pool->SetAntiMatter(std::max(pool->GetAntiMatter() - cost, 0.0f));
        }
    }
    // Comes in addition to the antimatter charge above, which this cost type also passes through.
    // The hull is paid as damage to the owner, marked as affecting hull only.
    if (costType == UseCostType::HullAndAntimatter) {
        if (IDamage* damage = m_owner->GetIDamagePtr()) {
            const DamageInfo info(AttackType::CAPITALABILITY, DamageAffectType::AFFECTS_ONLY_HULL,
                                  DamageApplyType::BACKLOADED, DamageType::ENERGY, WeaponClassType::CAPITALABILITY,
                                  GetHullCost(UISimulationContext::Simulation));
            damage->TakeDamage(nullptr, nullptr, m_owner, info, 0.0f, 0.0f, true, false, true);
        }
    }
    if (IsResourceCostType(costType)) {
        // A player is expected here, since the use test refuses a resource cost for an owner
        // without one.
        IPlayer* player = GetOwnerPlayerPart(m_owner);
        ZV_ASSERT_MSG(player != nullptr, u"ownerPlayer != NULL");
        // Ship slots and crews are only required, not spent.
        if (player != nullptr) player->GetEconomy().SpendPrice(m_def->GetResourceCost(GetLevel(UISimulationContext::Simulation)), -1);
    }
    // The owner's buffs hear of the use (those that end or react on it), in the container's order.
    if (IBuffContainer* buffs = m_owner->GetIBuffContainerPtr()) buffs->OnAbilityUsed(m_pAbilityEntity);
    // From 0 the use test refuses until UpdateAbility has brought the progress back to 1.
    cooldownRecoveryPerc = 0.0f;
    return true;
}

// Shared by a deliberate use, which passes the stored target, and a passive update, which passes
// null. It tests neither the definition, the owner nor permission, so callers must have done so.
// The owner stands as first and last spawner because the action starts with it.
void IAbility::PerformAction(Entity* actionTarget) {
    BuffInstantActionParams params;
    params.owner = m_owner;
    params.firstSpawner = m_owner;
    params.lastSpawner = m_owner;
    params.firstSpawnerPlayerOwner = GetPlayerOwner(m_owner);
    params.target = actionTarget;
    params.level = GetLevel(UISimulationContext::Simulation);
    params.timeOffset = 0.0f;
    params.isDamageRecordable = true;
    // Handed over by address, so the action sees the ability's own stored offset.
    params.offset = &offset;
    m_def->m_buffApplyAction.Perform(instantActionState, params);
}

void IAbility::UpdateAbility(int gameTick) {
    if (m_def == nullptr || m_owner == nullptr) return;
    // A passive ability has no cooldown to recover. Its action is performed again at each update
    // on which the test passes, and simply not performed while the owner is unbuilt or disabled.
    if (m_def->useCostType == UseCostType::Passive) {
        if (CanUseAbility(true, false, UISimulationContext::Simulation)) PerformAction(nullptr);
        return;
    }
    if (GetInstantAbilityCooldownsToggle().value) {
        cooldownRecoveryPerc = 1.0f;
    } else {
        // One update adds as much as 50 ticks do in GetCurrentCooldownRecoveryPerc (50 x 0.01 =
        // 0.5), so stored and projected progress agree when updates come 50 ticks apart. A rate of
        // 0.05 adds 0.025 each time, about 40 updates for a full recovery.
        cooldownRecoveryPerc = std::min(cooldownRecoveryPerc + GetCooldownRecoveryRate(UISimulationContext::Simulation) * 0.5f, 1.0f);
    }
    // Moves the starting point of the projection along with the progress; without it the ticks
    // just credited would be counted a second time.
    lastCooldownRecoveryTick = gameTick;
}

// Tests the one target condition the definition names and nothing else: range, cost and cooldown
// are not looked at. A condition without a case of its own accepts any target that exists.
bool IAbility::MeetsAIUseTargetCondition(const Entity* targetEntity) const {
    using C = AIUseTargetCondition;
    if (m_def == nullptr || targetEntity == nullptr) return false;
    const int current = GetLevel(UISimulationContext::Simulation);
    const IDamage* damage = targetEntity->GetIDamagePtr();
    const IBuffContainer* buffs = targetEntity->GetIBuffContainerPtr();
    switch (m_def->aiUseTargetCondition) {
        case C::HullDamageExceedsAmount: {
            if (damage == nullptr) return false;
            float maxHull = damage->GetMaxHullPoints();
            // Scaling by construction keeps an unfinished target from passing as damaged. With a
            // maximum of 1000, half built and at 450 hull, 50 points are missing, not 550.
            if (const IBuildOverTime* build = targetEntity->GetIBuildOverTimePtr()) maxHull *= build->GetConstructionPerc();
            const float missing = std::max(maxHull - damage->hullPoints, 0.0f);
            return missing >= m_def->onlyAutoCastWhenTargetHullDamageExceedsAmount.GetValue(current);
        }
        case C::ShieldDamageExceedsAmount: {
            if (damage == nullptr) return false;
            float maxShields = damage->GetMaxShieldPoints();
            // The same scaling as for hull, so shields not yet built up by construction do not
            // count as lost.
            if (const IBuildOverTime* build = targetEntity->GetIBuildOverTimePtr()) maxShields *= build->GetConstructionPerc();
            return maxShields - damage->shieldPoints >= m_def->onlyAutoCastWhenTargetShieldDamageExceedsAmount.GetValue(current);
        }
        case C::AntimatterExceedsAmount: {
            const IAntiMatterPool* pool = targetEntity->GetIAntiMatterPoolPtr();
            // Strictly more than the amount is needed, while the two damage conditions also accept
            // equality. A target without a pool does not qualify.
            return pool != nullptr && pool->GetAntiMatter() > m_def->onlyAutoCastWhenTargetAntimatterExceedsAmount.GetValue(current);
        }
        case C::IsDifferentRoleType: {
            // Two frigates: none of the target's roles is one of the owner's. Two modules: their
            // roles differ. Anything else always qualifies.
            const IFrigate* ownFrigate = m_owner != nullptr ? m_owner->GetIFrigatePtr() : nullptr;
            const IFrigate* targetFrigate = targetEntity->GetIFrigatePtr();
            if (ownFrigate != nullptr && targetFrigate != nullptr) {
                // A target without a definition has no roles to share and so counts as different.
                if (targetFrigate->frigateDefinition == nullptr) return true;
                for (int role : targetFrigate->frigateDefinition->roleTypes) {
                    if (ownFrigate->HasRole(role)) return false;
                }
                return true;
            }
            const IPlanetModule* ownModule = m_owner != nullptr ? m_owner->GetIPlanetModulePtr() : nullptr;
            const IPlanetModule* targetModule = targetEntity->GetIPlanetModulePtr();
            if (ownModule != nullptr && targetModule != nullptr) {
                const IPlanetModuleDefinition* a = ownModule->GetDefinition();
                const IPlanetModuleDefinition* b = targetModule->GetDefinition();
                // A missing definition on either side counts as a different role, in line with the
                // frigate case.
                if (a == nullptr || b == nullptr) return true;
                return a->planetModuleRoleType != b->planetModuleRoleType;
            }
            return true;
        }
        case C::IsNotAbilityDisabled:
            // A target without a buff container fails this condition and the weapon one below,
            // although no buff could be disabling it.
            return buffs != nullptr && !buffs->AreAbilitiesDisabled();
        case C::IsNotWeaponDisabled:
            return buffs != nullptr && !buffs->AreWeaponsDisabled();
        case C::HasAbilityInCooldown: {
            const IAbilityContainer* container = targetEntity->GetIAbilityContainerPtr();
            if (container == nullptr) return false;
            for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) {
                const Entity* entity = container->GetAbility(i);
                const IAbility* ability = entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
                // Passive abilities are passed over because UpdateAbility never fills their
                // progress.
                if (ability == nullptr || ability->m_def == nullptr || ability->m_def->useCostType == UseCostType::Passive) continue;
                if (ability->level < 0) continue;
                // One recovering ability is enough. The projected progress is used, so the answer
                // can change between two updates.
                if (ability->GetCurrentCooldownRecoveryPerc(UISimulationContext::Simulation) < 1.0f) return true;
            }
            return false;
        }
        case C::IsCapitalShipOrStarbase:
            return targetEntity->GetICapitalShipPtr() != nullptr || targetEntity->GetIStarBasePtr() != nullptr;
        case C::IsCapitalShipOrStarbaseOrTitan:
            return targetEntity->GetICapitalShipPtr() != nullptr || targetEntity->GetIStarBasePtr() != nullptr ||
                   targetEntity->GetITitanPtr() != nullptr;
        case C::HasNoWeapons:
            return !targetEntity->HasWeaponOwnerWithWeapons();
        case C::IsBoarded:
            return buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::Boarded);
        case C::HasBuff:
            return buffs != nullptr && buffs->FindBuff(m_def->targetConditionBuffType) != nullptr;
        default:
            return true;
    }
}

// For abilities aimed at something and having a range; the assertions hold callers to that. The
// range is the one of the simulation's current level, and 0 without a definition.
float IAbility::GetRange() const {
    if (m_def == nullptr) return 0.0f;
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    ZV_ASSERT_MSG(action.GetTargetting() != BuffInstantActionTargetting::SelfTarget,
                  u"GetTargetting() != BuffInstantActionTargetting::SelfTarget");
    ZV_ASSERT_MSG(action.HasRange(), u"HasRange()");
    return action.range.GetValue(GetLevel(UISimulationContext::Simulation));
}

// Joins the movement test, the range and, for star bases and mines, the limits of the aimed well.
// The offset is the parameter, measured from the orbit body, and hides the ability's own stored
// offset throughout the method.
bool IAbility::CanUseAtLocation(const Entity* orbitBody, const Vector3& offset, bool showMessages,
                                bool hideUndetectedLocation, UISimulationContext::Enum context) const {
    if (m_def == nullptr || m_owner == nullptr) return false;
    const IMove* move = m_owner->GetIMovePtr();
    ZV_ASSERT_MSG(move != nullptr, u"m_owner->GetIMovePtr() != NULL");
    if (move == nullptr) return false;
    // Kept in a variable instead of returned, so that the range test still runs and can post its
    // message too.
    bool ok = move->CheckMoveToTarget(orbitBody, showMessages, true) == 0;
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    if (action.HasRange() && orbitBody != nullptr) {
        const float range = action.range.GetValue(GetLevel(UISimulationContext::Simulation));
        const ISpatial* from = m_owner->GetISpatialPtr();
        const ISpatial* anchor = orbitBody->GetISpatialPtr();
        if (from != nullptr && anchor != nullptr) {
            GalaxyPosition point = anchor->basis.Pos;
            point += offset;
            const Vector3 d = from->basis.Pos.GetVectorTo(point);
            // Compares squares to avoid a square root: with a range of 5, an offset point at
            // distance 4 gives 16 against 25 and passes. A point exactly at the range is accepted.
            if (Vector3::Dot(d, d) > range * range) {
                ok = false;
                PostMessage(showMessages, u"UseAbilityTargetNotInRange",
                            u"IDS_GAMEMESSAGE_USEABILITYTARGETNOTINRANGE_ARBITRARY");
            }
        }
    }
    // The tests below would reveal what the player cannot see of an undetected well.
    if (hideUndetectedLocation) {
        const Entity* playerEntity = GetPlayerOwner(m_owner);
        const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
        const bool detected = player != nullptr && orbitBody != nullptr &&
                              player->GetEntities().IsEntityDetected(orbitBody, player->GetIndex());
        // The answer then rests on movement and range alone, leaving out the star base and mine
        // limits. An owner without a player, or a null orbit body, is treated as undetected.
        if (!detected) return ok;
    }
    if (!ok) return false;
    const int kind = action.buffInstantActionType;
    if (kind == BuffInstantActionType::CreateStarBase) return CanPlaceStarBaseAt(orbitBody, offset, showMessages, context);
    if (kind == BuffInstantActionType::CreateSpaceMine || kind == BuffInstantActionType::ConvertSquadMembersToMines) {
        return CheckSpaceMineLimit(orbitBody, showMessages);
    }
    return true;
}

// Asks for room first and then for the player's star base limit, so a crowded place is reported
// before a used-up limit. An orbit body without the orbit or spatial part is refused without a
// message.
bool IAbility::CanPlaceStarBaseAt(const Entity* orbitBody, const Vector3& offset, bool showMessages,
                                  UISimulationContext::Enum context) const {
    Entity* body = const_cast<Entity*>(orbitBody);
    const IOrbitBody* orbit = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    const ISpatial* anchor = body != nullptr ? body->GetISpatialPtr() : nullptr;
    if (orbit == nullptr || anchor == nullptr) return false;
    GalaxyPosition point = anchor->basis.Pos;
    point += offset;
    // The action's range value doubles here as the radius handed to the room test.
    const float radius = m_def->m_buffApplyAction.range.GetValue(GetLevel(context));
    if (!orbit->HasRoomForStarBase(point, m_owner, true, radius)) {
        PostMessage(showMessages, u"UseAbilityNotEnoughRoomForStarBase", u"IDS_GAMEMESSAGE_USEABILITYNOTENOUGHROOMFORSTARBASE");
        return false;
    }
    const Entity* playerEntity = GetPlayerOwner(m_owner);
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    // The limit is counted per player, so without one only the room matters.
    if (player == nullptr) return true;
    // The well's starbases per player, raised by research and, on the player's own planet,
    // by its bonuses.
    const IOrbitBodyDefinition* def = orbit->GetDefinition();
    int limit = def != nullptr ? def->maxStarBaseCountPerPlayer : 0;
    // The research adjustment is cut to a whole number, so 1.9 adds just 1.
    limit += static_cast<int>(player->GetResearch().GetResearchFloatModifier(
        ResearchFloatModifierType::StarBasesPerGravityWellAdjustment));
    const int ownerIndex = GetPlayerOwnerIndex(m_owner);
    const IPlanet* planet = body->GetIPlanetPtr();
    // The planet's bonus counts for its own player only; a star base at someone else's planet
    // gains nothing from it.
    if (planet != nullptr && planet->planetUpgrade != nullptr && GetPlayerOwnerIndex(body) == ownerIndex) {
        limit += planet->planetUpgrade->GetMaxStarBaseCount();
    }
    const PlayerOrbitBodyInfo* record = orbit->GetPlayerOrbitBodyInfos().Find(player->GetIndex());
    // A player without a record at this well owns no star base there.
    int count = record != nullptr ? record->ownedStarBases.Size() : 0;
    // Star bases still travelling to the well are counted, so several sent one after another
    // cannot slip past the limit. With a limit of 2, one present and one on its way already refuse
    // a third.
    for (Entity* incoming : const_cast<IOrbitBody*>(orbit)->GetIncomingHyperspacers()) {
        if (incoming != nullptr && incoming->GetIStarBasePtr() != nullptr && GetPlayerOwnerIndex(incoming) == ownerIndex) {
            ++count;
        }
    }
    if (count >= limit && !GetNoSlotRestrictionsToggle().value) {
        PostMessage(showMessages, u"UseAbilityTooManyStarBases", u"IDS_GAMEMESSAGE_USEABILITYTOOMANYSTARBASES");
        return false;
    }
    return true;
}

// Shared by the final use test, with the owner's present well, and by CanUseAtLocation, with the
// aimed one. Without a player or an orbit part there is no count to compare, and the limit does
// not refuse.
bool IAbility::CheckSpaceMineLimit(const Entity* orbitBody, bool showMessages) const {
    const Entity* playerEntity = GetPlayerOwner(m_owner);
    Entity* body = const_cast<Entity*>(orbitBody);
    const IOrbitBody* orbit = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    ZV_ASSERT_MSG(playerEntity != nullptr && orbit != nullptr,
                  u"(ownerPlayer != 0) && (orbitBody != 0) && (orbitBody->GetIOrbitBodyPtr() != 0)");
    if (playerEntity == nullptr || orbit == nullptr) return true;
    const IOrbitBodyDefinition* def = orbit->GetDefinition();
    const int limit = def != nullptr ? def->maxSpaceMineCountPerPlayer : 0;
    const IPlayer* player = playerEntity->GetIPlayerPtr();
    const PlayerOrbitBodyInfo* record = player != nullptr ? orbit->GetPlayerOrbitBodyInfos().Find(player->GetIndex()) : nullptr;
    // No record at the well means no mines of this player there, so the count starts from 0.
    const int count = record != nullptr ? record->spaceMineCount : 0;
    // With a limit of 10, a count of 9 passes and 10 is refused; the toggle lifts the refusal
    // altogether.
    if (count >= limit && !GetNoSlotRestrictionsToggle().value) {
        PostMessage(showMessages, u"SpaceMineLimitReached", u"IDS_GAMEMESSAGE_SPACEMINELIMITREACHED");
        return false;
    }
    return true;
}

// Uses the ability's stored offset, unlike CanUseAtLocation, which takes one as a parameter.
// Definition and owner must exist, as neither is tested here.
bool IAbility::CanUseOnArbitraryAnchor(const Entity* targetEntity, bool showMessages) const {
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    bool result = true;
    const IChild* child = m_owner->GetIChildPtr();
    const Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    // The anchor has to be the owner itself, and the owner has to be inside a well. An owner
    // without a child part is refused, because there is no fallback here to the owner as its own
    // orbit body.
    if (targetEntity != m_owner || orbitBody == nullptr) {
        result = false;
        PostMessage(showMessages, u"UseAbilityCannotUseAbitraryLocationOnEntity",
                    u"IDS_GAMEMESSAGE_USEABILITYCANNOTUSEABITRARYLOCATIONONENTITY");
    }
    if (action.HasRange() && targetEntity != nullptr) {
        const float range = action.range.GetValue(GetLevel(UISimulationContext::Simulation));
        const ISpatial* from = m_owner->GetISpatialPtr();
        const ISpatial* anchor = targetEntity->GetISpatialPtr();
        if (from != nullptr && anchor != nullptr) {
            GalaxyPosition point = anchor->basis.Pos;
            // When the target is the owner, both positions are the same and the distance measured
            // is just the length of the offset.
            point += offset;
            const Vector3 d = from->basis.Pos.GetVectorTo(point);
            // Only a message: the result stands as it is. Posted only when asked for,
            // so a quiet check posts nothing.
            if (Vector3::Dot(d, d) > range * range) {
                PostMessage(showMessages, u"UseAbilityTargetNotInRange",
                            u"IDS_GAMEMESSAGE_USEABILITYTARGETNOTINRANGE_ARBITRARY");
            }
        }
    }
    return result;
}

}  // namespace Zorv
