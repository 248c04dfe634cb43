/*
 * Runs an upgrade track as an index into its definition's stages plus a count of paid stages
 * waiting behind it. QueueNextStage tests, pays and raises the count; Progress fills the fraction
 * of the stage at currentStage + 1 and, when it reaches 1, calls AdvanceStages to apply the new
 * stage to the starbase. Two progress samples, each a fraction with its game time, are shared:
 * Progress shifts them, ResetQueueProgress clears them and GetCompletedFraction blends them for
 * refunds and valuation. Queries take a context for the queued count, while changes to the track
 * test themselves in the Simulation context.
 */
#include "game/entity/interfaces/ships/star_base_upgrade.h"

#include <string>

#include "game/entity/support/entity_display_name.h"

#include <cmath>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/player/player_entities.h"
#include "game/player/player_economy.h"
#include "game/player/player_setup.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/player/player_state_parts.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Without a time system the time is 0, so both progress samples get the same time and
// GetCompletedFraction returns 0.
float CurrentGameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// The owner's figure of completed starbase upgrade stages.
constexpr int kCompletedStarBaseUpgradesStat = 43;

// Null when the entity is null, has no owner or its owner has no player part. Callers then use no
// modifiers, pay nothing and queue nothing.
IPlayer* OwnerPlayerOf(const Entity* entity) {
    Entity* player = entity != nullptr ? GetPlayerOwner(entity) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The starbase as the local player knows it.
std::u16string DisplayName(const Entity* entity) { return GetEntityDisplayName(entity); }

// The modifier is an addition, so 0 is the neutral answer for a missing player: the price factor
// stays 1 + 0 and the upgrade limit is unchanged.
float Research(const IPlayer* player, int type) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

// The extra upgrade levels a computer player's starbases hold, by its difficulty.
int AIDifficultyBonus(int difficulty) {
    switch (difficulty) {
        case PlayerAIDifficulty::Easy: return 0;
        case PlayerAIDifficulty::Medium: return 1;
        case PlayerAIDifficulty::Hard: return 3;
        case PlayerAIDifficulty::Unfair: return 4;
        case PlayerAIDifficulty::Nightmare: return 5;
        case PlayerAIDifficulty::Impossible: return 6;
        default: ZV_ASSERT_MSG(false, u"false"); return 0;
    }
}

Price Scaled(const Price& price, float factor) {
    return Price(price.credits * factor, price.metal * factor, price.crystal * factor);
}

// The starbase joins its owner's trade ports (with its gravity well; the trade chain is
// refreshed) or leaves them.
void SetTradePort(Entity* starBase, bool isTradePort) {
    IPlayer* player = OwnerPlayerOf(starBase);
    if (player == nullptr) return;
    if (isTradePort) {
        player->GetEntities().AddTradePort(starBase, *player);
    } else {
        player->GetEntities().RemoveTradePort(starBase, *player);
    }
}

// The culture rates of the orbit body the starbase belongs to are worked out again.
void RefreshWellCulture(const Entity* starBase) {
    const IChild* child = starBase->GetIChildPtr();
    Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
    if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(well)) culture->UpdateCultureRate();
}

const IStarBase* StarBasePart(const Entity* starBase) {
    return starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
}

}  // namespace

// The table is indexed by the status value, so its entries must stay in the order of the enum. A
// value outside 0..7 gives an empty text instead of an index past the table.
const char16_t* IStarBaseUpgrade::CanQueueNextStageStatus::GetStringID(int value) {
    static const char16_t* const ids[Count] = {
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_CANQUEUE",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_NOTENOUGHCREDITS",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_NOTENOUGHMETAL",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_NOTENOUGHCRYSTAL",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_NOTENOUGHUPGRADEPOINTS",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_LASTSTAGEUPGRADED",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_LASTSTAGEQUEUED",
        u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_RESEARCHNEEDED"};
    return value >= 0 && value < Count ? ids[value] : u"";
}

// Both samples get the same time, so the span between them is zero and no progress shows before
// the first step. starBase stays null here and has to be set before the track can pay, advance or
// find its owner.
IStarBaseUpgrade::IStarBaseUpgrade(Entity* owner, const IStarBaseUpgradeDef* def) : owner(owner), def(def) {
    prevQueuedTime = CurrentGameSeconds();
    nextQueuedTime = prevQueuedTime;
    for (int i = 0; i < kQueuedTimeCount; ++i) queuedTime[i] = 0.0f;
}

// The fields are read in the order WriteContents writes them.
void IStarBaseUpgrade::ReadContents(Archive& archive) {
    ArchivableEntityPtr reference(u"entityID", &starBase);
    archive.ReadObject(u"starBase", reference);
    archive.ReadInt(u"currentStage", currentStage);
    archive.ReadInt(u"queuedStageCount", queuedStageCount);
    archive.ReadFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.ReadFloat(u"prevQueuedTime", prevQueuedTime);
    archive.ReadFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.ReadFloat(u"nextQueuedTime", nextQueuedTime);
    int count = kQueuedTimeCount;
    archive.ReadInt(u"queuedTimesCount", count);
    ZV_ASSERT_MSG(count == kQueuedTimeCount, u"elementCount == data->Size()");
    // Each time takes at least one byte: a count the file cannot hold is refused.
    if (count < 0 || static_cast<int64_t>(count) > archive.BytesLeft()) {
        RejectCount(archive, u"queuedTimesCount", count);
        return;
    }
    // Entries past the tenth are still read, though not kept, so that the archive stands at the
    // field after the list. With a shorter list the remaining slots keep what they held. A failed
    // read ends the loop at once.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        float value = 0.0f;
        archive.ReadFloat(u"queuedTime", value);
        if (i < kQueuedTimeCount) queuedTime[i] = value;
    }
}

void IStarBaseUpgrade::WriteContents(Archive& archive) {
    // The reference helper is given the address of a pointer to const here, and C++ does not
    // convert an Entity** to that, so a local copy of the pointer is used.
    const Entity* base = starBase;
    ArchivableEntityPtr reference(u"entityID", &base);
    archive.WriteObject(u"starBase", reference);
    archive.WriteInt(u"currentStage", currentStage);
    archive.WriteInt(u"queuedStageCount", queuedStageCount);
    archive.WriteFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.WriteFloat(u"prevQueuedTime", prevQueuedTime);
    archive.WriteFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.WriteFloat(u"nextQueuedTime", nextQueuedTime);
    archive.WriteInt(u"queuedTimesCount", kQueuedTimeCount);
    for (int i = 0; i < kQueuedTimeCount; ++i) archive.WriteFloat(u"queuedTime", queuedTime[i]);
}

// Covers the saved state: the starbase's ID, the stage, the queue and its times.
// pendingQueueChanges stays out of it. The terms are unsigned, so an overflowing sum simply wraps
// round.
uint32_t IStarBaseUpgrade::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = starBase != nullptr ? static_cast<uint32_t>(starBase->GetEntityID()) : 0U;
    sum += static_cast<uint32_t>(currentStage) + static_cast<uint32_t>(queuedStageCount);
    sum += Fletcher32(nextQueuedTime) + Fletcher32(nextQueuedPerc) + Fletcher32(prevQueuedTime) +
           Fletcher32(prevQueuedPerc);
    for (int i = 0; i < kQueuedTimeCount; ++i) sum += Fletcher32(queuedTime[i]);
    return sum;
}

// The methods that take a context count the queue through here. QueueNextStage, CancelQueue and
// Progress change the real queue and so index with queuedStageCount itself.
int IStarBaseUpgrade::GetQueuedStageCount(UISimulationContext::Enum context) const {
    return GetValueWithQueuedInts(pendingQueueChanges, queuedStageCount, context);
}

const StarBaseUpgradeStageDef* IStarBaseUpgrade::GetNextStageDef(UISimulationContext::Enum context) const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int last = static_cast<int>(def->stages.size()) - 1;
    // With currentStage 1 and two stages queued the index is 4, the stage a further purchase would
    // add. In a track of ten stages, stage 3 with eight queued gives 12, which is clamped to 9.
    int index = currentStage + GetQueuedStageCount(context) + 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    return &def->stages[static_cast<size_t>(index)];
}

// Unlike GetNextStageDef this does not clamp: a stage the definition does not have gives null, so
// GetBoolPropertyValue answers false for it.
const StarBaseUpgradeStageDef* IStarBaseUpgrade::GetCurrentStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int count = static_cast<int>(def->stages.size());
    ZV_ASSERT_MSG(currentStage >= 0 && currentStage < count, u"currentStage >= 0 && currentStage < stages.Size()");
    if (currentStage < 0 || currentStage >= count) return nullptr;
    return &def->stages[static_cast<size_t>(currentStage)];
}

}  // namespace Zorv

namespace Zorv {

int IStarBaseUpgrade::GetStageCount() const { return def != nullptr ? static_cast<int>(def->stages.size()) : 0; }

bool IStarBaseUpgrade::IsLastStageUpgraded(bool showMessage) const {
    // With ten stages this holds from stage 9 on. A track without stages compares 0 with -1 and so
    // counts as finished too.
    const bool last = currentStage >= GetStageCount() - 1;
    if (last && showMessage) {
        PostGameEvent(u"StarBaseUpgradeAlreadyMaxLevel", u"IDS_GAMEMESSAGE_STARBASEUPGRADEALREADYMAXLEVEL",
                      DisplayName(starBase).c_str());
    }
    return last;
}

bool IStarBaseUpgrade::IsLastStageQueued(bool showMessage, UISimulationContext::Enum context) const {
    // Stage 7 with two queued reaches 9, the last of ten stages, so nothing more can be queued.
    // This also holds when the last stage is already reached, which is why the status test asks
    // IsLastStageUpgraded first.
    const bool last = currentStage + GetQueuedStageCount(context) >= GetStageCount() - 1;
    if (last && showMessage) {
        PostGameEvent(u"StarBaseUpgradeMaxLevelQueued", u"IDS_GAMEMESSAGE_STARBASEUPGRADEMAXLEVELQUEUED",
                      DisplayName(starBase).c_str());
    }
    return last;
}

// The limit belongs to the whole starbase, not to this track. Without a starbase part both the
// limit and the used count start at 0, so no point is available unless the owner's modifiers or
// the debug switch grant one.
bool IStarBaseUpgrade::HasUpgradePointAvailable(bool showMessage, UISimulationContext::Enum context) const {
    const IStarBase* base = StarBasePart(starBase);
    const IStarBaseDef* baseDef = base != nullptr ? base->GetDef() : nullptr;
    int limit = baseDef != nullptr ? baseDef->maxUpgradeLevelCount : 0;
    if (const IPlayer* player = OwnerPlayerOf(starBase)) {
        // For example a definition limit of 8, research worth 2 and a Hard computer player's 3
        // give 13: with 12 levels used one more is allowed, with 13 none.
        limit += Math::FloatToInt(Research(player, ResearchFloatModifierType::StarBaseUpgradeMaxAdjustment));
        const int index = player->GetIndex();
        // The difficulty comes from the player's setup slot, so the bonus goes only to players
        // whose index lies in the normal range, and only while the computer is in control.
        if (player->IsPlayerAIControlActive() && index >= 0 && index < PlayerSetup::MaxNormalPlayerCount) {
            if (const PlayerSetupSlot* slot = player->GetPlayerSetupSlot()) limit += AIDifficultyBonus(slot->aiDifficulty);
        }
    }
    const int used = base != nullptr ? base->GetUpgradeLevelCount(true, context) : 0;
    const bool available = used < limit || IsSimulationDebugSwitchOn(GetUnlimitedStarBaseUpgradesToggle());
    if (!available && showMessage) {
        PostGameEvent(u"StarBaseUpgradeNotEnoughUpgradePoints", u"IDS_GAMEMESSAGE_STARBASEUPGRADENOTENOUGHUPGRADEPOINTS",
                      DisplayName(starBase).c_str());
    }
    return available;
}

IStarBaseUpgrade::CanQueueNextStageStatus::Enum IStarBaseUpgrade::GetCanQueueNextStageStatus(
    bool showMessage, bool currentStageOnly, UISimulationContext::Enum context) const {
    using S = CanQueueNextStageStatus;
    // A track without stages has nothing to queue.
    if (GetStageCount() == 0) return S::LastStageUpgraded;
    // The points come before the stage tests, so a finished track on a starbase with no points
    // left reports the missing points. Progress skips this test, as the price of a queued stage is
    // already paid and its level already taken.
    if (!currentStageOnly && !HasUpgradePointAvailable(showMessage, context)) return S::NotEnoughUpgradePoints;
    if (IsLastStageUpgraded(showMessage)) return S::LastStageUpgraded;
    if (!currentStageOnly && IsLastStageQueued(showMessage, context)) return S::LastStageQueued;
    const IPlayer* player = OwnerPlayerOf(starBase);
    if (!currentStageOnly) {
        const Price price = GetNextStagePrice(context);
        if (player == nullptr || !player->GetEconomy().CanAfford(price, showMessage, context)) {
            // Without an owner nobody can pay, and the refusal is given as missing credits. If
            // several resources are short, the first of credits, metal and crystal is the one
            // reported.
            if (player == nullptr) return S::NotEnoughCredits;
            const PlayerEconomy& economy = player->GetEconomy();
            if (economy.GetResource(0, context) < price.credits) return S::NotEnoughCredits;
            if (economy.GetResource(1, context) < price.metal) return S::NotEnoughMetal;
            if (economy.GetResource(2, context) < price.crystal) return S::NotEnoughCrystal;
            // The economy refused with nothing short: still a refusal.
            ZV_ASSERT_MSG(false, u"false");
            return S::NotEnoughCredits;
        }
    }
    const int last = GetStageCount() - 1;
    const StarBaseUpgradeStageDef* stage = nullptr;
    if (!currentStageOnly) {
        stage = GetNextStageDef(context);
    } else {
        // Progress needs the stage being built, which directly follows the current one however
        // many are queued. GetNextStageDef would give the stage behind the queue instead.
        const int index = currentStage >= last ? last : currentStage + 1;
        stage = &def->stages[static_cast<size_t>(index < 0 ? 0 : index)];
    }
    if (player != nullptr && stage != nullptr &&
        !player->GetResearch().MeetsPrerequisites(stage->researchPrerequisites, !currentStageOnly, showMessage)) {
        return S::ResearchNeeded;
    }
    return S::CanQueue;
}

Price IStarBaseUpgrade::GetStagePrice(int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= GetStageCount()) return Price();
    return def->stages[static_cast<size_t>(stageIndex)].price;
}

// In a track without stages the clamp gives -1, for which GetStagePrice returns an empty price. A
// cost modifier of -0.1 gives the factor 0.9, so a listed 1000 credits become 900.
Price IStarBaseUpgrade::GetNextStagePrice(UISimulationContext::Enum context) const {
    int index = currentStage + 1 + GetQueuedStageCount(context);
    if (index > GetStageCount() - 1) index = GetStageCount() - 1;
    const float m = Research(OwnerPlayerOf(starBase), ResearchFloatModifierType::StarBaseUpgradeCostAdjustment);
    return Scaled(GetStagePrice(index), 1.0f + m);
}

void IStarBaseUpgrade::ResetQueueProgress() {
    prevQueuedPerc = 0.0f;
    nextQueuedPerc = 0.0f;
    // Equal times make the span zero, which GetCompletedFraction takes as no progress. The next
    // call of Progress then measures from this moment.
    prevQueuedTime = CurrentGameSeconds();
    nextQueuedTime = prevQueuedTime;
    for (int i = 0; i < kQueuedTimeCount; ++i) queuedTime[i] = 0.0f;
}

void IStarBaseUpgrade::QueueNextStage() {
    const bool allowed = CanQueueNextStage(false, false, UISimulationContext::Simulation);
    ZV_ASSERT_MSG(allowed, u"CanQueueNextStage(false, false, UISimulationContext::Simulation)");
    // The slot is taken before the count goes up. At stage 0 with an empty queue it is 0, and at
    // stage 2 with one queued it is 3, so the slot is one below the index of the stage being
    // bought.
    const int slot = currentStage + queuedStageCount;
    // A queue its test refuses would pay for a stage beyond the track or its ten times.
    if (!allowed || slot < 0 || slot >= kQueuedTimeCount) return;
    IPlayer* player = OwnerPlayerOf(starBase);
    if (player == nullptr) return;
    // Has to come before the count is raised: GetNextStagePrice adds 1 to the queued stages itself
    // and would otherwise charge for the stage after the one bought.
    player->GetEconomy().SpendPrice(GetNextStagePrice(UISimulationContext::Simulation),
                                    ResourceChangeContext::LostToStarBaseUpgradePurchase);
    queuedStageCount += 1;
    // Only the first queued stage starts new progress; a later one must not disturb the stage
    // being built. The reset clears all queue times, so it has to run before this purchase's time
    // is stored.
    if (queuedStageCount == 1) ResetQueueProgress();
    queuedTime[slot] = CurrentGameSeconds();
}

bool IStarBaseUpgrade::CanCancelQueue(bool /*showMessage*/, UISimulationContext::Enum context) const {
    return GetQueuedStageCount(context) > 0;
}

// Blends the two samples by where the present time lies between them. With 0.2 at second 10 and
// 0.3 at second 12, second 11 gives 0.25, and from second 12 on the result stays 0.3 until
// Progress makes a new sample.
float IStarBaseUpgrade::GetCompletedFraction() const {
    if (queuedStageCount <= 0) return 0.0f;
    const float span = nextQueuedTime - prevQueuedTime;
    // Written as a negated comparison so that a NaN span is refused as well as a zero or negative
    // one.
    if (!(span > 0.0f)) return 0.0f;
    float t = (CurrentGameSeconds() - prevQueuedTime) / span;
    if (t > 1.0f) t = 1.0f;
    return prevQueuedPerc + t * (nextQueuedPerc - prevQueuedPerc);
}

void IStarBaseUpgrade::CancelQueue(int refundPlayerIndex) {
    const bool allowed = CanCancelQueue(false, UISimulationContext::Simulation);
    ZV_ASSERT_MSG(allowed, u"CanCancelQueue(false, UISimulationContext::Simulation)");
    if (!allowed) return;
    // The last stage in the queue is the one cancelled. With stage 2 reached and two queued that
    // is stage 4, while stage 3 goes on building.
    const Price price = GetStagePrice(currentStage + queuedStageCount);
    float completed = 0.0f;
    // A single queued stage is the one in progress, so only then can part of it be complete. The
    // fraction must be read before the reset, which makes the samples equal, and before the count
    // falls to 0; either would turn it into 0.
    if (queuedStageCount == 1) {
        completed = GetCompletedFraction();
        ResetQueueProgress();
    }
    Entity* refundPlayer = nullptr;
    // The player to refund is found by index through the starbase's galaxy and need not be its
    // owner. If it is not found, the stage still leaves the queue but nothing is paid back.
    if (starBase != nullptr && starBase->GetGalaxy() != nullptr && starBase->GetGalaxy()->GetPlayerSystem() != nullptr) {
        refundPlayer = starBase->GetGalaxy()->GetPlayerSystem()->GetPlayer(refundPlayerIndex);
    }
    if (IPlayer* player = refundPlayer != nullptr ? refundPlayer->GetIPlayerPtr() : nullptr) {
        player->GetEconomy().Refund(price, nullptr, GetGameplayConstants().economyData.defaultSalvageRefundPercent,
                                    completed);
    }
    queuedStageCount -= 1;
}

float IStarBaseUpgrade::GetStageUpgradeTime(int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= GetStageCount()) return 0.0f;
    const IStarBase* base = StarBasePart(starBase);
    const float scalar = base != nullptr ? base->GetBuildTimeScalar() : 1.0f;
    const float s = IStarBase::GetBuildConstants(starBase).moduleBuildRateGameSpeedScalar;
    // Turns a signed speed setting into a positive divisor that is 1 at 0. A setting of 1 gives 2
    // and halves the time; -1 gives 1 / 2 and doubles it. A plain 1 + s would reach zero at -1.
    const float g = s >= 0.0f ? 1.0f + s : 1.0f / (1.0f - s);
    return def->stages[static_cast<size_t>(stageIndex)].upgradeTime * scalar / g;
}

void IStarBaseUpgrade::Progress(float elapsedSeconds) {
    // Tested on every step, so a stage whose research requirement is no longer met stands still
    // with its progress kept, and goes on when the requirement is met again.
    if (GetCanQueueNextStageStatus(false, true, UISimulationContext::Simulation) != CanQueueNextStageStatus::CanQueue) {
        return;
    }
    if (queuedStageCount <= 0) return;
    const float duration = GetStageUpgradeTime(currentStage + 1);
    ZV_ASSERT_MSG(duration > 0.0f, u"upgradeTime > 0.f");
    // A stage without a positive time would never finish (or divide by zero): one step.
    const float step =
        (IsSimulationDebugSwitchOn(GetInstantStarBaseUpgradesToggle()) || !(duration > 0.0f)) ? 1.0f : elapsedSeconds / duration;
    // The last end sample becomes the new start sample before it is overwritten, so the two always
    // enclose exactly one step.
    prevQueuedPerc = nextQueuedPerc;
    prevQueuedTime = nextQueuedTime;
    nextQueuedPerc += step;
    nextQueuedTime = CurrentGameSeconds();
    // Progress beyond 1 is dropped, not carried over: the next queued stage starts again at 0. One
    // call therefore completes at most one stage, however long the elapsed time.
    if (nextQueuedPerc >= 1.0f) {
        AdvanceStages(1);
        queuedStageCount -= 1;
        ResetQueueProgress();
        PlayerStats::AddMiscStat(starBase, kCompletedStarBaseUpgradesStat, 1.0f);
    }
}

void IStarBaseUpgrade::AdvanceStages(int count) {
    if (GetStageCount() == 0 || starBase == nullptr) return;
    const IStarBase* base = StarBasePart(starBase);
    auto propertyOfBase = [base](StarBaseUpgradePropertyType::Enum type) {
        return base != nullptr ? base->GetUpgradePropertyValue(type, false) : 0.0f;
    };
    // Nothing changes stage here, so hull, shields and antimatter stay as they are. Only the
    // effects registered outside the starbase, its trade port and the culture rate, are applied.
    if (count <= 0) {
        if (Math::Abs(propertyOfBase(StarBaseUpgradePropertyType::BaseTradeIncomeRate)) > 0.0f) {
            SetTradePort(starBase, true);
        }
        RefreshWellCulture(starBase);
        return;
    }
    IDamage* damage = starBase->GetIDamagePtr();
    IAntiMatterPool* pool = starBase->GetIAntiMatterPoolPtr();
    const IPlayerResearchLookup* players = starBase->GetGalaxyPlayers();
    // The old maxima and rates must be read before currentStage moves, because they depend on the
    // stage's property values.
    const float a0 = pool != nullptr ? pool->GetMaxAntiMatter(players) : 0.0f;
    const float t0 = propertyOfBase(StarBaseUpgradePropertyType::BaseTradeIncomeRate);
    const float c0 = propertyOfBase(StarBaseUpgradePropertyType::CultureSpreadRate);
    // Stays 1 when there was no maximum to measure against, so hull or shields that the new stage
    // brings in start full.
    float h = 1.0f;
    float sh = 1.0f;
    if (damage != nullptr) {
        const float maxHull = damage->GetMaxHullPoints();
        const float maxShield = damage->GetMaxShieldPoints();
        if (maxHull > 0.0f) h = damage->hullPoints / maxHull;
        if (maxShield > 0.0f) sh = damage->shieldPoints / maxShield;
    }
    const float am = pool != nullptr && a0 > 0.0f ? pool->GetAntiMatter() / a0 : 0.0f;
    for (int i = 0; i < count && currentStage < GetStageCount() - 1; ++i) currentStage += 1;
    if (damage != nullptr) {
        damage->RefreshMaxima();
        // Keeps the share, not the points: 500 of 1000 hull is 0.5 and becomes 750 when the
        // maximum grows to 1500.
        damage->hullPoints = damage->GetMaxHullPoints() * h;
        // The hull is set directly and not through damage, so a hull left at zero or NaN has to be
        // turned into a death here.
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        damage->shieldPoints = damage->GetMaxShieldPoints() * sh;
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (pool != nullptr) {
        const float a1 = pool->GetMaxAntiMatter(players);
        // A pool that had no capacity is filled when it first gets some. Otherwise the share is
        // kept by adding the difference: 50 of 200 is 0.25, so a new maximum of 300 means 75, and
        // 25 are added.
        if (a0 == 0.0f && a1 > 0.0f) {
            pool->AddAntiMatter(a1);
        } else if (a1 != a0) {
            pool->AddAntiMatter(a1 * am - pool->GetAntiMatter());
        }
    }
    const float t1 = propertyOfBase(StarBaseUpgradePropertyType::BaseTradeIncomeRate);
    // The port list changes only when the income rate leaves zero or returns to it. A rise from 5
    // to 8 keeps the existing port and must not add it a second time.
    if (t0 == 0.0f && Math::Abs(t1) > 0.0f) SetTradePort(starBase, true);
    if (Math::Abs(t0) > 0.0f && t1 == 0.0f) SetTradePort(starBase, false);
    if (propertyOfBase(StarBaseUpgradePropertyType::CultureSpreadRate) != c0) RefreshWellCulture(starBase);
}

Price IStarBaseUpgrade::GetInvestedPrice() const {
    Price total;
    const int count = GetStageCount();
    if (count == 0) return total;
    // Stages still queued count as well, up to the last stage of the definition, and the loop
    // starts at stage 0.
    int last = currentStage + queuedStageCount;
    if (last > count - 1) last = count - 1;
    const float completed = GetCompletedFraction();
    for (int i = 0; i <= last; ++i) {
        Price price = GetStagePrice(i);
        if (i == currentStage + 1 && queuedStageCount > 0) price = Scaled(price, 1.0f - completed);
        total.credits += price.credits;
        total.metal += price.metal;
        total.crystal += price.crystal;
    }
    return total;
}

float IStarBaseUpgrade::GetPropertyValue(StarBaseUpgradePropertyType::Enum property, bool includeQueued) const {
    const int count = GetStageCount();
    const bool validType = property >= 0 && property < StarBaseUpgradePropertyType::Count;
    ZV_ASSERT_MSG(validType, u"propertyType >= 0 && propertyType < StarBaseUpgradePropertyType::Count");
    const int index = includeQueued ? currentStage + queuedStageCount : currentStage;
    const bool validIndex = index >= 0 && index < count;
    // Only a track that has stages reports a bad index. One without stages is an accepted case and
    // contributes 0.
    if (count > 0) ZV_ASSERT_MSG(validIndex, u"i < m_CurrentSize");
    if (!validType || !validIndex) return 0.0f;
    return def->stages[static_cast<size_t>(index)].propertyValues[property];
}

bool IStarBaseUpgrade::GetBoolPropertyValue(StarBaseUpgradeBoolPropertyType::Enum property) const {
    if (property < 0 || property >= StarBaseUpgradeBoolPropertyType::Count) return false;
    const StarBaseUpgradeStageDef* stage = GetCurrentStageDef();
    return stage != nullptr && stage->boolProperties[property];
}

}  // namespace Zorv
