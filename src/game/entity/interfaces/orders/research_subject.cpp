/*
 * Carries one research subject of a player through its levels: whether the next one may be bought,
 * what it costs, how far it has come and what it brings. StartUpgrade charges the owner and queues
 * a level, AdvanceUpgrade adds progress, and CompleteLevel turns a queued level into a held one
 * and applies its effects; CancelUpgrade refunds the last queued level instead. These steps share
 * the held and queued level counts and two timed progress samples. Subjects linked by
 * UnlockResearch tables are started, cancelled and completed along with the subject that names
 * them.
 */
#include "game/entity/interfaces/orders/research_subject.h"

#include "game/entity/support/planets/orbit_body_culture_info.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

// The tutorial's event kind of a research level put in the queue.
constexpr int kTutorialResearchQueued = 22;

using Ctx = UISimulationContext;
using RB = ResearchBoolModifierType;
using RF = ResearchFloatModifierType;

// Gains and losses mirror each other: 1 gives 2 and -1 gives 0.5. The result stays above 0 for any
// finite modifier, so it can serve as a divisor where a plain 1 + m would reach 0 at -1.
float RateFactor(float m) { return m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m); }

// Without a time system the time samples are all 0, and GetUpgradePerc falls back to the stored
// progress.
float GameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

PlayerSystem* PlayersOf(const IPlayer* player) { return player != nullptr ? player->GetPlayerSystem() : nullptr; }

// The name the player reads for a subject.
std::u16string SubjectName(const Entity* entity) { return GetEntityDisplayName(entity); }

// The local player and whether it keeps the peace treaty with the owner.
struct LocalView {
    const IPlayer* local = nullptr;
    bool isOwner = false;
    bool peace = false;
};

LocalView LocalViewOf(const IPlayer* owner) {
    LocalView view;
    const PlayerSystem* players = PlayersOf(owner);
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    view.local = local != nullptr ? local->GetIPlayerPtr() : nullptr;
    // The comparison is between player interfaces, so without a local player isOwner stays false
    // and the callers treat the owner as someone else.
    view.isOwner = view.local != nullptr && view.local == owner;
    if (view.local != nullptr && owner != nullptr && !view.isOwner) {
        // This asks for the local player's offer towards the owner, not for the owner's towards
        // the local player.
        view.peace = view.local->GetAlliance().HasOfferedAlliance(owner->GetIndex(), AllianceType::PeaceTreaty);
    }
    return view;
}

}  // namespace

// Null for a subject that belongs to no player; the callers here each have their own answer for
// that.
IPlayer* IResearchSubject::GetOwnerPlayer() const {
    Entity* player = GetPlayerOwner(m_pThisEntity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

int IResearchSubject::GetEffectiveLevel(bool applyLabRule) const {
    if (m_pDefinition == nullptr) return m_CurrentLevel;
    // An artifact has no levels in between: owning at least one copy gives the maximum, owning
    // none gives 0, and m_CurrentLevel plays no part.
    if (m_pDefinition->m_ResearchField == ResearchField::Artifact) {
        return artifactOwnershipCount > 0 ? m_pDefinition->m_MaxNumResearchLevels : 0;
    }
    // The held level is only hidden, not lost: once the labs reach the tier again, the same
    // subject counts with its full level.
    if (applyLabRule && m_pDefinition->onlyWorksIfTierLabsExist && m_CurrentLevel > 0 && !IsTierReached(false)) return 0;
    return m_CurrentLevel;
}

bool IResearchSubject::IsTierReached(bool useFutureTier) const {
    IPlayer* owner = GetOwnerPlayer();
    if (owner == nullptr || m_pDefinition == nullptr) return false;
    const int field = m_pDefinition->m_ResearchField;
    // The field indexes the player's field table, so fields outside it have to be refused before
    // the lookup.
    if (field < 0 || field >= PlayerResearch::kFieldCount) return false;
    const PlayerResearch::FieldInfo& info = owner->GetResearch().GetFieldInfo(field);
    // For a subject of tier 3 with a current tier of 2 and a future tier of 3, the answer is false
    // now and true with useFutureTier.
    return m_pDefinition->m_Tier <= (useFutureTier ? info.futureTier : info.currentTier);
}

bool IResearchSubject::IsInactiveForMissingLabs() const {
    // This repeats the lab condition of GetEffectiveLevel without its exception for artifacts. A
    // change to the rule there belongs here too.
    return m_pDefinition != nullptr && m_pDefinition->onlyWorksIfTierLabsExist && m_CurrentLevel > 0 &&
           !IsTierReached(false);
}

bool IResearchSubject::IsMaxLevelQueued(Ctx::Enum context) const {
    const int max = m_pDefinition != nullptr ? m_pDefinition->m_MaxNumResearchLevels : 0;
    // With a maximum of 3, one level held and two queued give 3, so no more can be queued. Without
    // a definition the maximum is 0 and the answer is true for any normal counts.
    return GetEffectiveLevel(true) + GetQueuedLevels(context) >= max;
}

bool IResearchSubject::IsAtMaxLevel() const {
    const int max = m_pDefinition != nullptr ? m_pDefinition->m_MaxNumResearchLevels : 0;
    if (m_pDefinition != nullptr && m_pDefinition->m_ResearchField == ResearchField::Artifact) {
        return artifactOwnershipCount > 0 || max == 0;
    }
    // A finished subject whose required labs are gone has an effective level of 0, so it does not
    // count as being at its maximum.
    return GetEffectiveLevel(true) == max;
}

bool IResearchSubject::IsUndiscoveredArtifact() const {
    // The highest count is tested rather than the present one, so an artifact that was held and
    // then lost stays discovered.
    return m_pDefinition != nullptr && m_pDefinition->m_ResearchField == ResearchField::Artifact &&
           highestArtifactOwnershipCount < 1;
}

// The first failed check decides the status and, with postMessage, the message the player reads.
// With inProgress the level is taken as already queued and paid, so the maximum and price checks
// are skipped and only finished labs count; without it, queued labs count as well.
IResearchSubject::UpgradeStatus::Enum IResearchSubject::GetUpgradeStatus(bool postMessage, bool inProgress,
                                                                         Ctx::Enum context) const {
    if (m_pDefinition == nullptr) return UpgradeStatus::AtMaxLevel;
    if (m_pDefinition->m_ResearchField == ResearchField::Artifact && artifactOwnershipCount <= 0) {
        return UpgradeStatus::NoArtifact;
    }
    if (!inProgress) {
        // The lab rule is left out here on purpose of the count: a subject at level 3 of 3 with
        // missing labs is still at its maximum and cannot be bought again.
        if (GetEffectiveLevel(false) >= m_pDefinition->m_MaxNumResearchLevels) {
            if (postMessage) PostGameEvent(u"ResearchAlreadyMaxLevel", u"IDS_GAMEMESSAGE_RESEARCHALREADYMAXLEVEL",
                                         SubjectName(m_pThisEntity));
            return UpgradeStatus::AtMaxLevel;
        }
        if (IsMaxLevelQueued(context)) {
            if (postMessage) PostGameEvent(u"ResearchMaxLevelQueued", u"IDS_GAMEMESSAGE_RESEARCHMAXLEVELQUEUED",
                                         SubjectName(m_pThisEntity));
            return UpgradeStatus::MaxLevelQueued;
        }
    }
    IPlayer* owner = GetOwnerPlayer();
    if (owner == nullptr) return UpgradeStatus::PrerequisitesNotMet;
    PlayerResearch& research = owner->GetResearch();
    if (!research.MeetsPrerequisites(m_pDefinition->m_Prerequisites, !inProgress, postMessage)) {
        return UpgradeStatus::PrerequisitesNotMet;
    }
    const int field = m_pDefinition->m_ResearchField;
    const FixedVector<int, 2> roles = GetLabModuleTypesForResearchField(field);
    const int tier = m_pDefinition->m_Tier;
    // A field without lab modules, or a tier outside the table, has no lab requirement and goes
    // straight to the price.
    if (!roles.IsEmpty() && tier >= 0 && tier < PlayerResearch::kTierCount) {
        const int needed = research.tierLabCounts[tier];
        const PlayerResearch::FieldInfo& info = research.GetFieldInfo(field);
        const int have = inProgress ? info.builtModuleCount : info.builtAndQueuedModuleCount;
        if (have < needed) {
            if (postMessage) {
                // The message names the number of labs still missing. With 3 needed and 1 present
                // d is 2 and selects the plural text; the other choice depends on whether one or
                // two kinds of lab serve the field.
                const int d = needed - have;
                const bool many = roles.Size() > 1;
                const Char* text = many ? (d <= 1 ? u"IDS_GAMEMESSAGE_RESEARCHNEEDONEMORELABMODULEMANYTYPES"
                                                  : u"IDS_GAMEMESSAGE_RESEARCHNEEDMORELABMODULESMANYTYPES")
                                        : (d <= 1 ? u"IDS_GAMEMESSAGE_RESEARCHNEEDONEMORELABMODULE"
                                                  : u"IDS_GAMEMESSAGE_RESEARCHNEEDMORELABMODULES");
                // Each role is named by the race's first module of it; without one the
                // event has no text.
                const IPlayerDef* race = owner->GetPlayerDef();
                std::u16string moduleNames[2];
                // Naming stops at the first role without a module, and one unnamed role is enough
                // to drop the text.
                bool named = race != nullptr;
                for (int i = 0; i < roles.Size() && i < 2 && named; ++i) {
                    const int role = roles[i];
                    const auto& byRole = race->entities.planetModuleInfo.modulesByRoleType;
                    named = role >= 0 && role < PlanetModuleRoleType::Count && !byRole[role].IsEmpty();
                    if (named) moduleNames[i] = GetEntityDefDisplayName(byRole[role][0]);
                }
                if (!named) {
                    PostGameEvent(u"ResearchNeedMoreLabModules", u"");
                } else if (many) {
                    PostGameEvent(u"ResearchNeedMoreLabModules", text, {d, moduleNames[0], moduleNames[1]});
                } else {
                    PostGameEvent(u"ResearchNeedMoreLabModules", text, {d, moduleNames[0]});
                }
            }
            return UpgradeStatus::NeedMoreLabModules;
        }
    }
    // The price comes last, so the player is told about money only once nothing else stands in the
    // way.
    if (!inProgress && !owner->CanAfford(GetNextLevelPrice(context), postMessage, context)) {
        return UpgradeStatus::CannotAfford;
    }
    return UpgradeStatus::CAN_BE_UPGRADED;
}

// The level is the number already held, so the first one takes the base time alone. With a base of
// 60, 20 per level and level 2 the time is 100; a speed scalar of 0.25 makes it 80 and a research
// modifier of 0.6 makes it 50.
float IResearchSubject::GetUpgradeTime(int level) const {
    if (m_pDefinition == nullptr) return 0.0f;
    float t = m_pDefinition->baseUpgradeTime + static_cast<float>(level) * m_pDefinition->perLevelUpgradeTime;
    const IPlayer* owner = GetOwnerPlayer();
    const PlayerSystem* players = PlayersOf(owner);
    const float speed = players != nullptr ? players->economyOptions.researchRateGameSpeedScalar : 0.0f;
    t /= RateFactor(speed);
    const float m = owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(RF::ResearchBuildRateAdjustment) : 0.0f;
    return t / RateFactor(m);
}

Price IResearchSubject::GetLevelPrice(int level) const {
    if (m_pDefinition == nullptr) return Price();
    const float l = static_cast<float>(level);
    const Price& base = m_pDefinition->baseCost;
    const Price& step = m_pDefinition->perLevelCostIncrease;
    Price price(base.credits + l * step.credits, base.metal + l * step.metal, base.crystal + l * step.crystal);
    const IPlayer* owner = GetOwnerPlayer();
    ZV_ASSERT_MSG(owner != nullptr, u"m_pThisEntity->GetIPlayerOwnedPtr()->GetPlayer() != NULL");
    // Without an owner there is no modifier to apply, so the price stays at its plain value after
    // the report.
    if (owner == nullptr) return price;
    // The floor keeps strong discounts from giving a negative price, which would pay the buyer.
    const float f = std::max(1.0f + owner->GetResearch().GetResearchFloatModifier(RF::ResearchCostAdjustment), 0.0f);
    return Price(price.credits * f, price.metal * f, price.crystal * f);
}

Price IResearchSubject::GetNextLevelPrice(Ctx::Enum context) const {
    // Queued levels count as if held: with one level held and one queued this is the price at
    // index 2, which is the third level.
    return GetLevelPrice(GetEffectiveLevel(true) + GetQueuedLevels(context));
}

Price IResearchSubject::GetLastQueuedLevelPrice(Ctx::Enum context) const {
    // This finds again what StartUpgrade charged. With one level held it asked for index 1 before
    // queuing, and after queuing 1 + 1 - 1 is again 1. The max keeps an empty queue from asking
    // for the level below.
    return GetLevelPrice(GetEffectiveLevel(true) + std::max(GetQueuedLevels(context) - 1, 0));
}

// The progress shown runs one update behind, so that it moves smoothly between two updates. With
// 0.2 at second 10 and 0.3 at second 12, second 13 gives 0.2 + 0.1 * 0.5 = 0.25. If no further
// update comes, it stops at 0.3.
float IResearchSubject::GetUpgradePerc() const {
    const float span = nextUpgradePercTime - prevUpgradePercTime;
    if (GetQueuedLevels(Ctx::Simulation) > 0 && span > 0.0f) {
        const float t = std::min((GameSeconds() - nextUpgradePercTime) / span, 1.0f);
        return prevUpgradePerc + (nextUpgradePerc - prevUpgradePerc) * t;
    }
    return prevUpgradePerc;
}

bool IResearchSubject::HasBoolModifier(int type) const {
    if (m_pDefinition == nullptr) return false;
    for (const ResearchBoolModifierTable& table : m_pDefinition->boolModifierTables) {
        if (table.modifierType == type) return true;
    }
    return false;
}

bool IResearchSubject::HasFloatModifier(int type) const {
    if (m_pDefinition == nullptr) return false;
    for (const ResearchFloatModifierTable& table : m_pDefinition->floatModifierTables) {
        if (table.modifierType == type) return true;
    }
    return false;
}

float IResearchSubject::GetMaxFloatModifierValue(const ResearchFloatModifierTable& wanted) const {
    if (m_pDefinition == nullptr) return 0.0f;
    for (const ResearchFloatModifierTable& table : m_pDefinition->floatModifierTables) {
        // A table matches only when its modifier and all three links agree, since one subject may
        // carry the same modifier for several planets or weapons. The value returned is the one at
        // the maximum level, whatever level is held.
        if (table.modifierType == wanted.modifierType && table.linkedPlanetUpgradeType == wanted.linkedPlanetUpgradeType &&
            table.linkedPlanetType == wanted.linkedPlanetType && table.linkedWeaponClass == wanted.linkedWeaponClass) {
            return table.GetValue(m_pDefinition->m_MaxNumResearchLevels);
        }
    }
    return 0.0f;
}

void IResearchSubject::ChangeQueuedLevels(bool add) {
    if (add) {
        ++m_QueuedLevels;
        const int max = m_pDefinition != nullptr ? m_pDefinition->m_MaxNumResearchLevels : 0;
        ZV_ASSERT_MSG(m_CurrentLevel + m_QueuedLevels <= max,
                      u"m_CurrentLevel + m_QueuedLevels <= GetDefinition().m_MaxNumResearchLevels");
        // Only the first queued level starts from zero. Clearing the progress for a later one
        // would wipe out the level that is being researched.
        if (m_QueuedLevels == 1) {
            prevUpgradePerc = nextUpgradePerc = 0.0f;
            prevUpgradePercTime = nextUpgradePercTime = GameSeconds();
        }
    } else {
        --m_QueuedLevels;
        ZV_ASSERT_MSG(m_QueuedLevels >= 0, u"m_QueuedLevels >= 0");
    }
}

void IResearchSubject::ChangeArtifactOwnershipCount(bool add) {
    ZV_ASSERT_MSG(m_pDefinition != nullptr && m_pDefinition->m_ResearchField == ResearchField::Artifact,
                  u"m_pDefinition->m_ResearchField == ResearchField::Artifact");
    artifactOwnershipCount += add ? 1 : -1;
    // This value only rises, so IsUndiscoveredArtifact keeps its answer after a loss.
    highestArtifactOwnershipCount = std::max(highestArtifactOwnershipCount, artifactOwnershipCount);
    ZV_ASSERT_MSG(artifactOwnershipCount >= 0, u"artifactOwnershipCount >= 0");
}

namespace {

// The subject an UnlockResearch table names; a missing one is skipped.
IResearchSubject* LinkedSubject(IPlayer* owner, const ResearchBoolModifierTable& table) {
    if (owner == nullptr) return nullptr;
    Entity* entity = owner->GetResearch().FindResearchSubject(table.researchUnlockDefName);
    return entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
}

}  // namespace

void IResearchSubject::StartUpgrade(bool addToQueue) {
    IPlayer* owner = GetOwnerPlayer();
    const PlayerSystem* players = PlayersOf(owner);
    const Entity* pirates = players != nullptr ? players->GetNPCPlayer(NPCType::PirateRaider) : nullptr;
    // The pirate raider player may start levels that GetUpgradeStatus would refuse, but it pays
    // for them like the others. A subject without an owner does get the check.
    if (owner == nullptr || owner->GetEntity() != pirates) {
        ZV_ASSERT_MSG(GetUpgradeStatus(false, false, Ctx::Simulation) == UpgradeStatus::CAN_BE_UPGRADED,
                      u"GetUpgradeStatus(false,false, UISimulationContext::Simulation) == "
                      u"IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED");
    }
    // An ownerless subject is never charged.
    if (owner != nullptr) owner->SpendPrice(GetNextLevelPrice(Ctx::Simulation), ResourceChangeContext::LostToResearchSubjectPurchase);
    // The count must rise after the payment: GetNextLevelPrice includes the queued levels, so the
    // other order would charge for the level after this one.
    ChangeQueuedLevels(true);
    if (!addToQueue) {
        // The immediate path needs the queued level added just above, because CompleteLevel takes
        // it off the count again.
        CompleteLevel();
    } else if (owner != nullptr) {
        owner->GetResearch().QueueForUpgrade(m_pThisEntity);
    }
    if (OrderServices* services = OrderServices::Get()) {
        services->NotifyTutorial(kTutorialResearchQueued, m_pThisEntity != nullptr ? m_pThisEntity->GetDef() : nullptr,
                                 owner != nullptr ? owner->GetIndex() : -1);
    }
    // The start is announced only if the research can progress now. Asking with inProgress keeps
    // the level just bought from counting as a full queue, and with messages on, missing labs are
    // reported to the player instead.
    if (HasBoolModifier(RB::ResearchVictory) && GetUpgradeStatus(true, true, Ctx::UI) == UpgradeStatus::CAN_BE_UPGRADED) {
        const LocalView view = LocalViewOf(owner);
        if (view.isOwner) {
            PostGameEvent(u"ResearchVictoryStarted", u"IDS_GAMEMESSAGE_RESEARCHVICTORYBEGUN");
        } else if (owner != nullptr) {
            // The event name tells an ally from an enemy; the text is the same for both and
            // carries the owner's name.
            PostGameEvent(view.peace ? u"AllyResearchVictoryStarted" : u"EnemyResearchVictoryStarted",
                          u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYBEGUN", owner->name.CStr());
        }
    }
    if (m_pDefinition == nullptr) return;
    for (const ResearchBoolModifierTable& table : m_pDefinition->boolModifierTables) {
        if (table.modifierType != RB::UnlockResearch) continue;
        IResearchSubject* linked = LinkedSubject(owner, table);
        // A linked subject goes through the same start, with its own price. One that already has a
        // level queued is left alone, so two subjects queued through each other's tables do not
        // call back and forth.
        if (linked != nullptr && linked != this && linked->GetQueuedLevels(Ctx::Simulation) < 1) linked->StartUpgrade(true);
    }
}

void IResearchSubject::CancelUpgrade() {
    IPlayer* owner = GetOwnerPlayer();
    // Price and progress are read before the count falls, because both depend on the number of
    // queued levels.
    const Price price = GetLastQueuedLevelPrice(Ctx::Simulation);
    // Levels are cancelled from the end of the queue. With two or more queued, the cancelled one
    // has not begun and its progress is 0; only a single queued level can be partly done.
    const float progress = m_QueuedLevels == 1 ? GetUpgradePerc() : 0.0f;
    const PlayerSystem* players = PlayersOf(owner);
    const float fraction = players != nullptr ? players->economyOptions.defaultSalvageRefundPercent : 0.0f;
    // An ownerless subject was never charged, so nothing is refunded.
    if (owner != nullptr) owner->Refund(price, m_pThisEntity, fraction, progress);
    --m_QueuedLevels;
    ZV_ASSERT_MSG(m_QueuedLevels >= 0, u"m_QueuedLevels >= 0");
    if (owner != nullptr) {
        const bool removed = owner->GetResearch().RemoveFromQueue(m_pThisEntity, true);
        ZV_ASSERT_MSG(removed, u"iRemove != listToRemoveFrom->End()");
        owner->GetResearch().RecomputeModifiers(true);
    }
    if (m_pDefinition == nullptr) return;
    for (const ResearchBoolModifierTable& table : m_pDefinition->boolModifierTables) {
        if (table.modifierType != RB::UnlockResearch) continue;
        IResearchSubject* linked = LinkedSubject(owner, table);
        // Each call takes one level off before it follows the links, and only subjects with queued
        // levels are followed, so tables that point back at each other come to an end.
        if (linked != nullptr && linked != this && linked->GetQueuedLevels(Ctx::Simulation) > 0) linked->CancelUpgrade();
    }
}

bool IResearchSubject::AdvanceUpgrade(float elapsedSeconds) {
    // Subjects of the ResearchUnlock field do not progress by themselves; they wait until the
    // subject that names them completes.
    if (m_pDefinition == nullptr || m_pDefinition->m_ResearchField == ResearchField::ResearchUnlock) return false;
    ZV_ASSERT_MSG(IsUpgrading(Ctx::Simulation), u"IsUpgrading(UISimulationContext::Simulation)");
    ZV_ASSERT_MSG(GetUpgradeStatus(false, true, Ctx::Simulation) == UpgradeStatus::CAN_BE_UPGRADED,
                  u"GetUpgradeStatus(false, true, UISimulationContext::Simulation) == UpgradeStatus::CAN_BE_UPGRADED");
    const float time = GetUpgradeTime(GetEffectiveLevel(true));
    // Progress is a fraction of the level: 0.5 seconds of a level that takes 50 add 0.01. A time
    // of 0 completes the level at once instead of dividing by 0.
    float increment = time > 0.0f ? elapsedSeconds / time : 1.0f;
    if (GetInstantBuildTimesToggle().value) increment = 1.0f;
    // The last sample moves to the previous one before the new one is taken; GetUpgradePerc needs
    // both to draw the line between them.
    prevUpgradePerc = nextUpgradePerc;
    prevUpgradePercTime = nextUpgradePercTime;
    nextUpgradePerc += increment;
    nextUpgradePercTime = GameSeconds();
    // The test is for crossing the middle, so it holds once per level: a step from 0.49 to 0.51
    // announces it, and the next step starts above 0.5.
    if (HasBoolModifier(RB::ResearchVictory) && prevUpgradePerc <= 0.5f && nextUpgradePerc > 0.5f) {
        const IPlayer* owner = GetOwnerPlayer();
        const LocalView view = LocalViewOf(owner);
        if (view.isOwner) {
            PostGameEvent(u"ResearchVictoryHalfway", u"IDS_GAMEMESSAGE_RESEARCHVICTORYHALFWAY");
        } else if (owner != nullptr) {
            PostGameEvent(view.peace ? u"AllyResearchVictoryHalfway" : u"EnemyResearchVictoryHalfway",
                          u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYHALFWAY", owner->name.CStr());
        }
    }
    // Progress beyond 1 is not carried over: CompleteLevel sets it to 0, so a step to 1.04 starts
    // the next level at 0 and not at 0.04.
    if (nextUpgradePerc >= 1.0f) {
        CompleteLevel();
        return true;
    }
    return false;
}

// Needs a queued level to take, which its callers provide: StartUpgrade for an immediate level,
// AdvanceUpgrade at full progress, and the completion of a subject that links here.
void IResearchSubject::CompleteLevel() {
    ZV_ASSERT_MSG(m_pDefinition == nullptr || m_pDefinition->m_ResearchField != ResearchField::PactBonus,
                  u"m_pDefinition->m_ResearchField != ResearchField::PactBonus");
    const int max = m_pDefinition != nullptr ? m_pDefinition->m_MaxNumResearchLevels : 0;
    ++m_CurrentLevel;
    prevUpgradePerc = nextUpgradePerc = 0.0f;
    prevUpgradePercTime = nextUpgradePercTime = GameSeconds();
    // One count rises as the other falls, so one level held and two queued become two held and one
    // queued, and their sum stays 3.
    --m_QueuedLevels;
    ZV_ASSERT_MSG(m_QueuedLevels >= 0, u"m_QueuedLevels >= 0");
    ZV_ASSERT_MSG(m_CurrentLevel <= max, u"m_CurrentLevel <= GetDefinition().m_MaxNumResearchLevels");
    IPlayer* owner = GetOwnerPlayer();
    // Without an owner or a definition the level still counts, but it has no effects, notices or
    // trigger.
    if (owner == nullptr || m_pDefinition == nullptr) return;
    PlayerResearch& research = owner->GetResearch();
    // The modifiers are rebuilt after the level has risen and before the planets' culture is
    // updated, so that what follows can work with the new level.
    research.RecomputeModifiers(true);
    research.RecomputeModifiers(false);
    research.RefreshFieldInfos();
    // Equality makes a subject with several levels count once, at its last one.
    if (m_CurrentLevel == max) ++research.numberOfCompletedResearchSubjects;
    int stat = -1;
    switch (m_pDefinition->m_ResearchField) {
        case ResearchField::Combat: stat = 30; break;
        case ResearchField::Defense: stat = 31; break;
        case ResearchField::NonCombat: stat = 32; break;
        case ResearchField::Diplomacy: stat = 33; break;
        case ResearchField::Fleet: stat = 36; break;
        default: break;
    }
    // Fields without a case above keep -1 and are left out of the statistics.
    if (stat != -1) PlayerStats::AddMiscStat(m_pThisEntity, stat, 1.0f);
    // A level that raises the base culture rate changes the culture of every planet the
    // owner holds.
    for (const ResearchFloatModifierTable& table : m_pDefinition->floatModifierTables) {
        if (table.modifierType != ResearchFloatModifierType::CultureSpreadRateBaseAdjustment) continue;
        for (Entity* planet : owner->GetEntities().ownedPlanets) {
            if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(planet)) culture->UpdateCultureRate();
        }
    }
    PlayerSystem* players = PlayersOf(owner);
    bool isVictory = false;
    for (const ResearchBoolModifierTable& table : m_pDefinition->boolModifierTables) {
        switch (table.modifierType) {
            case RB::UnlockResearch: {
                IResearchSubject* linked = LinkedSubject(owner, table);
                // The linked level was queued by StartUpgrade and ends here together with this
                // one. Without a queued level there is nothing to complete, and the count would
                // drop below 0.
                if (linked != nullptr && linked != this && linked->GetQueuedLevels(Ctx::Simulation) > 0) {
                    linked->CompleteLevel();
                }
                break;
            }
            case RB::FriendlyWithPiratesRebelNeutrals: {
                if (players == nullptr) break;
                // Peace is set from both sides, as each player keeps its own alliances. The owner
                // itself and empty entries are passed over.
                const auto befriend = [&](Entity* npc) {
                    IPlayer* other = npc != nullptr ? npc->GetIPlayerPtr() : nullptr;
                    if (other == nullptr || other == owner) return;
                    other->GetAlliance().ChangeAlliance(owner->GetIndex(), AllianceType::PeaceTreaty, true);
                    owner->GetAlliance().ChangeAlliance(other->GetIndex(), AllianceType::PeaceTreaty, true);
                };
                befriend(players->GetNPCPlayer(NPCType::PirateRaider));
                befriend(players->GetNPCPlayer(NPCType::Rebel));
                for (Entity* npc : players->npcPlayers) {
                    const IPlayer* other = npc != nullptr ? npc->GetIPlayerPtr() : nullptr;
                    // The occupation victory player is the one kind left out of this loop.
                    if (other != nullptr && other->GetNPCType() != NPCType::OccupationVictory) befriend(npc);
                }
                break;
            }
            case RB::ResearchVictory:
                // Set before the option is looked at, so the notice below is the one for a victory
                // even when research victory is switched off and nobody wins or loses.
                isVictory = true;
                if (players == nullptr || !players->economyOptions.researchVictoryEnabled) break;
                // A player whose game is already decided keeps that result.
                if (owner->GetVictoryStatus() == IPlayer::kVictoryStatusPlaying) {
                    owner->SetVictoryStatus(IPlayer::kVictoryStatusWon);
                    owner->victoryType = 5;
                }
                for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
                    Entity* entity = players->normalPlayers[slot];
                    IPlayer* other = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
                    if (other == nullptr || other == owner || !players->IsSlotOccupied(slot) ||
                        other->GetVictoryStatus() != IPlayer::kVictoryStatusPlaying) {
                        continue;
                    }
                    // Others share the win only if allied victory or locked teams are on and they
                    // have offered peace to the owner. With both options off, even a player at
                    // peace with the owner is defeated.
                    const bool teamed = players->economyOptions.alliedVictoryEnabled || players->economyOptions.areTeamsLocked;
                    if (teamed && owner->GetIndex() >= 0 &&
                        other->GetAlliance().HasOfferedAlliance(owner->GetIndex(), AllianceType::PeaceTreaty)) {
                        other->SetVictoryStatus(IPlayer::kVictoryStatusWon);
                        other->victoryType = 5;
                    } else {
                        other->SetDefeated(5);
                    }
                }
                break;
            default:
                break;
        }
    }
    const LocalView view = LocalViewOf(owner);
    const int field = m_pDefinition->m_ResearchField;
    if (!isVictory) {
        // Ordinary completions are told to the owner alone. Pact bonuses and unlocked subjects
        // stay silent, so a completion that carries linked unlocks along does not produce a notice
        // for each.
        if (view.isOwner && field != ResearchField::PactBonus && field != ResearchField::ResearchUnlock) {
            // A click on the notice opens the research window at the subject's field.
            PostGameEventWithDetailsAndAction(u"ResearchComplete", u"IDS_GAMEMESSAGE_RESEARCHCOMPLETE",
                                              {SubjectName(m_pThisEntity)}, u"", {}, nullptr,
                                              GameEventFocusActionType::OpenResearchWindow, -1, field);
        }
    } else if (view.isOwner) {
        PostGameEvent(u"ResearchVictoryComplete", u"IDS_GAMEMESSAGE_RESEARCHVICTORYCOMPLETE");
    } else if (view.local != nullptr) {
        // The final notice asks for the alliance itself, whereas the start and halfway notices go
        // by the local player's offer, so the two tests are not interchangeable.
        const bool allied = view.local->GetAlliance().HasAlliance(owner->GetIndex(), AllianceType::PeaceTreaty, false);
        PostGameEvent(allied ? u"AllyResearchVictoryComplete" : u"EnemyResearchVictoryComplete",
                      u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYCOMPLETE", owner->name.CStr());
    }
    // The trigger fires last, when levels, modifiers and victory states are already up to date for
    // whatever reacts to it.
    TriggerSystem::HandleEventOfEntity(TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A, m_pThisEntity, nullptr);
}

}  // namespace Zorv
