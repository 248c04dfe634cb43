/*
 * Keeps one player's credits, metal and crystal and applies the rules for spending, refunds,
 * gifts, bounties and ship slots. Balance changes go through AddResource, which also books them in
 * the statistics under a context. Research modifiers are read from the owning player, and other
 * players, the pirates and the galaxy are reached through the owner's player system, so much of
 * the code falls back to neutral results when there is no owner. Bounty increases are gathered by
 * OnBountyIncreasedOnSelf and announced later by UpdateBounty, which has to be called repeatedly.
 * Checksum, debug line and archive methods cover the saved state.
 */
#include "game/player/player_economy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Indexed directly by the context value, so the names must stand in the same order as the values
// of ResourceChangeContext.
const Char* const kContextNames[] = {
    u"GainedFromDebug", u"GainedFromPlayerTransfer", u"GainedFromPlanetIncome", u"GainedFromBuff",
    u"GainedFromStealing", u"GainedFromBountyRewarded", u"GainedFromRefund", u"GainedFromCargoShip",
    u"GainedFromCargoShipKilling", u"GainedFromSalvage", u"GainedFromResourceAsteroid",
    u"GainedFromCreditTransferDerivatives", u"GainedFromStockMarketPurchase",
    u"GainedFromStockMarketBucketPurchase", u"GainedFromGameSetup", u"GainedFromTutorial", u"GainedFromQuest",
    u"GainedFromFailedQuestRefund", u"LostToPlanetIncome", u"LostToPlayerTransfer", u"LostToBountyIncrease",
    u"LostToStealing", u"LostToStockMarketPurchase", u"LostToStockMarketBucket", u"LostToCapitalShipLevelPurchase",
    u"LostToResearchSubjectPurchase", u"LostToShipPurchase", u"LostToModulePurchase",
    u"LostToPlanetUpgradePurchase", u"LostToStarBaseUpgradePurchase", u"LostToPayForQuestReward",
};
// Catches a context added without a name, or the reverse, but not two names in the wrong order.
// AISavings is the first value without an entry.
static_assert(sizeof(kContextNames) / sizeof(kContextNames[0]) == ResourceChangeContext::AISavings);

using RT = ResearchFloatModifierType;

// Accepts null, so the result of a player lookup can be passed in unchecked; null also comes back
// for an entity that is no player.
IPlayer* PlayerPart(Entity* entity) { return entity != nullptr ? entity->GetIPlayerPtr() : nullptr; }

// The running give-resources quests in a player's sent list that ask the receiver, pirate
// quests or not as asked, and aimed at a target when one is given.
std::vector<IQuest*> GiveResourcesQuests(IPlayer& sender, int receiverIndex, bool pirate, int targetIndex) {
    std::vector<IQuest*> quests;
    for (Entity* entity : sender.GetDiplomacyAI().questManager.sentQuests) {
        IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        // Finished quests can still stand in the sent list, so they are filtered out here. A quest
        // without a definition has no type to compare.
        if (quest == nullptr || quest->isDone || quest->GetDefinition() == nullptr) continue;
        if (quest->GetDefinition()->questType != QuestType::GiveResources) continue;
        if (quest->receiverPlayerIndex != receiverIndex || quest->isPirateQuest != pirate) continue;
        if (targetIndex != -1 && quest->targetPlayerIndex != targetIndex) continue;
        quests.push_back(quest);
    }
    return quests;
}

// What the quest still demands, lowered by the gift (never below 0); once nothing is owed
// the quest is completed.
void AdvanceGiveResourcesQuest(IQuest& quest, const Price& gift) {
    // Each resource is settled by itself, and a surplus in one does not pay for another. With 500
    // credits and 100 metal owed, a gift of 600 credits leaves 0 credits and 100 metal, and the
    // quest stays open.
    Price& left = quest.priceRemaining;
    left.credits = std::max(0.0f, left.credits - gift.credits);
    left.metal = std::max(0.0f, left.metal - gift.metal);
    left.crystal = std::max(0.0f, left.crystal - gift.crystal);
    if (left.credits <= 0.0f && left.metal <= 0.0f && left.crystal <= 0.0f) {
        left = Price(0.0f, 0.0f, 0.0f);
        quest.EndQuest(QuestEndReason::Completed);
    }
}

}  // namespace

// AISavings and anything beyond it have no name: they are reported and give null, so a caller must
// be ready for that.
const Char* ResourceChangeContext::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    if (value >= 0 && value < AISavings) return kContextNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

// Amounts are signed on the way in but stored as magnitudes. A change of -50 adds 50 to its
// context and 50 to totalLost; +50 would add to totalGained instead. An unknown resource is
// dropped quietly, while an unknown context is reported and dropped before any total changes.
void ResourceChangeTotals::Book(int resource, int context, float amount) {
    if (resource < 0 || resource >= Resource::Count) return;
    ZV_ASSERT_MSG(context >= 0 && context < kContextCount, u"i < MAX_SIZE");
    if (context < 0 || context >= kContextCount) return;
    perContext[resource][context] += std::fabs(amount);
    if (amount > 0.0f) {
        totalGained[resource] += std::fabs(amount);
    } else {
        totalLost[resource] += std::fabs(amount);
    }
}

PlayerEconomy::PlayerEconomy(ResourceChangeTotals* statistics_, IPlayer* owner_)
    : statistics(statistics_), owner(owner_) {
    // The bounty notices count from two minutes before the player's creation.
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    bountyNoticeTimer.StartAt(now - 120.0f);
    bountyQuietTimer.StartAt(now - 120.0f);
    for (float& v : HighestModuleSlotCostArray) v = 0.0f;
    shipSlots.Reset();
}

// Everything that is neither metal nor crystal ends up at credits, so the caller has to check the
// range first, as AddResource does.
float& PlayerEconomy::Amount(int resource) {
    if (resource == Resource::Metal) return metal;
    if (resource == Resource::Crystal) return crystal;
    return credits;
}

// Without an owner every modifier is 0, so a refund, for instance, falls back to its base fraction
// alone. With useQueued the research system is asked for the value that takes queued research into
// account.
float PlayerEconomy::ResearchModifier(int type, bool useQueued) const {
    return owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(type, useQueued) : 0.0f;
}

int PlayerEconomy::OwnIndex() const { return owner != nullptr ? owner->GetIndex() : -1; }

// The amount is signed and the balance is not held at zero, so whoever spends must check or cap
// the amount beforehand. A context of -1 changes the balance without leaving a trace in the
// statistics.
void PlayerEconomy::AddResource(int resource, int context, float amount) {
    if (resource < 0 || resource >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    Amount(resource) += amount;
    if (context != -1 && statistics != nullptr) statistics->Book(resource, context, amount);
}

void PlayerEconomy::AddResources(Price price) {
    AddResource(Resource::Credits, kSavingsContext, price.credits);
    AddResource(Resource::Metal, kSavingsContext, price.metal);
    AddResource(Resource::Crystal, kSavingsContext, price.crystal);
}

// The queue receives the stored balance together with the view and decides which figure to return.
// An unknown resource gives -1, which is below any real price.
float PlayerEconomy::GetResource(int resource, int view) const {
    if (resource < 0 || resource >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return -1.0f;
    }
    const float value = resource == Resource::Credits ? credits : resource == Resource::Metal ? metal : crystal;
    return resourceQueues[resource].GetValue(value, view);
}

UISimulationValue<float>& PlayerEconomy::GetResourceUIValue(int resource) {
    ZV_ASSERT_MSG(resource >= 0 && resource < Resource::Count, u"i < MAX_SIZE");
    // A reference has to lead somewhere, so a bad index gets the first queue after the report.
    return resourceQueues[resource >= 0 && resource < Resource::Count ? resource : 0];
}

bool PlayerEconomy::CanAfford(const Price& price, bool postMessage, int view) const {
    // Both tables are indexed by resource and rely on the order credits, metal, crystal.
    static const Char* const kEvents[] = {u"BuyNoCredits", u"BuyNoMetal", u"BuyNoCrystal"};
    static const Char* const kTexts[] = {u"IDS_GAMEMESSAGE_NOCREDITS", u"IDS_GAMEMESSAGE_NOMETAL",
                                         u"IDS_GAMEMESSAGE_NOCRYSTAL"};
    bool affordable = true;
    for (int resource = 0; resource < Resource::Count; ++resource) {
        const float needed = price.Get(resource);
        // A component of zero or less is skipped before the balance is looked at, so a free price
        // is affordable even with a balance below zero.
        if (needed <= 0.0f || GetResource(resource, view) >= needed) continue;
        affordable = false;
        // Stopping at the first shortage keeps it to one message: a player short of both metal and
        // crystal hears only about metal. The result is false either way.
        if (postMessage) {
            PostGameEvent(kEvents[resource], kTexts[resource]);
            break;
        }
    }
    return affordable;
}

// Takes the price without asking whether the player has it; CanAfford has to be consulted first.
// The components are negated here, so prices are passed in as positive amounts.
void PlayerEconomy::SpendPrice(const Price& price, int context) {
    AddResource(Resource::Credits, context, -price.credits);
    AddResource(Resource::Metal, context, -price.metal);
    AddResource(Resource::Crystal, context, -price.crystal);
    // Only the credit part is reported to the player system. Refund reports its credits with the
    // opposite sign, so the two must keep their signs opposed.
    if (PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr) {
        players->ApplyCreditTransferDerivatives(OwnIndex(), price.credits);
    }
}

// The unbuilt share comes back in full, and the built share is cut by the hull and by the refund
// fraction. With a price of 1000, a fraction of 0.5 and half the work done, that is 1000 * 0.5 *
// 0.5 + 500 = 750. Finished and at half hull it is 1000 * 0.5 * 0.5 + 0 = 250.
Price PlayerEconomy::GetRefundPrice(const Price& price, float completion, const Entity* entity,
                                   float baseRefundFraction) const {
    const float c = std::clamp(completion, 0.0f, 1.0f);
    // A finished entity's built share counts by its remaining hull.
    float hull = 1.0f;
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    // While the entity is unfinished, or when it has no damage part, hull stays 1 and does not
    // reduce the refund.
    if (c >= 1.0f && damage != nullptr) {
        const float h = damage->GetMaxHullPoints() * c;
        // The test keeps a maximum of zero hull points from being used as a divisor; hull then
        // stays 1.
        if (h > 0.0f) hull = std::max(0.0f, damage->hullPoints) / h;
    }
    // The clamp keeps research from pushing the fraction above the full price: a base of 0.5 with
    // an adjustment of 0.7 counts as 1, not 1.2.
    const float r = std::clamp(ResearchModifier(RT::ScuttleValueAdjustment) + baseRefundFraction, 0.0f, 1.0f);
    Price result;
    for (int resource = 0; resource < Resource::Count; ++resource) {
        const float component = price.Get(resource);
        result.Set(resource, component * c * hull * r + component * (1.0f - c));
    }
    return result;
}

// GetRefundPrice reads the entity's hull, so this must be called while the entity and its damage
// part still exist. A null entity is allowed and counts as undamaged.
void PlayerEconomy::Refund(const Price& price, const Entity* entity, float baseRefundFraction, float completion) {
    const Price refund = GetRefundPrice(price, completion, entity, baseRefundFraction);
    AddResource(Resource::Credits, ResourceChangeContext::GainedFromRefund, refund.credits);
    AddResource(Resource::Metal, ResourceChangeContext::GainedFromRefund, refund.metal);
    AddResource(Resource::Crystal, ResourceChangeContext::GainedFromRefund, refund.crystal);
    if (PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr) {
        // Negative, because a refund takes back credit spending that SpendPrice reported as
        // positive.
        players->ApplyCreditTransferDerivatives(OwnIndex(), -refund.credits);
    }
}

// Returns false only for an unknown resource, a missing receiver or a gift to oneself, and in
// those cases nothing has changed hands. The transfer comes first, then the relationship, the
// quests and finally the taunt.
bool PlayerEconomy::GiveResources(int receiverIndex, int resource, float amount) {
    if (resource < 0 || resource >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return false;
    }
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    IPlayer* receiver = players != nullptr ? PlayerPart(players->GetPlayer(receiverIndex)) : nullptr;
    // A gift to nobody would only destroy the giver's resources.
    if (receiver == nullptr || receiver == owner) return false;
    // A gift is capped by what the giver has: asked for 500 with 300 in store, it gives 300. View
    // 0 is used for the balance.
    const float given = std::min(amount, GetResource(resource, 0));
    AddResource(resource, ResourceChangeContext::LostToPlayerTransfer, -given);
    // The receiver's own income loss applies to gifts too. Of 300 given at a loss of 0.1 only 270
    // arrive, while the giver still pays the full 300.
    const float lost = receiver->GetResearch().GetResearchFloatModifier(RT::IncomePercLost);
    receiver->AddResource(resource, ResourceChangeContext::GainedFromPlayerTransfer, given - given * lost);
    // The receiver thinks better of the giver by what was offered, not by what arrived.
    if (owner != nullptr) {
        const PlayerDiplomacyAIDef* def = receiver->GetDiplomacyAI().GetDefinition();
        float ratio = 0.0f;
        float adjustment = 0.0f;
        if (resource == Resource::Credits) {
            ratio = def != nullptr ? def->creditsGivenRelationshipRatio : 0.0f;
            adjustment = ResearchModifier(RT::TemporaryRelationshipFromGiveCreditsValueAdjustment);
        } else if (resource == Resource::Metal) {
            ratio = def != nullptr ? def->metalGivenRelationshipRatio : 0.0f;
            adjustment = ResearchModifier(RT::TemporaryRelationshipFromGiveMetalValueAdjustment);
        } else {
            ratio = def != nullptr ? def->crystalGivenRelationshipRatio : 0.0f;
            adjustment = ResearchModifier(RT::TemporaryRelationshipFromGiveCrystalValueAdjustment);
        }
        // The amount asked for counts, scaled by the receiver's ratio and the giver's research.
        // With a ratio of 0.01, an amount of 500 and an adjustment of 0.2 the change is 0.01 * 500
        // * 1.2 = 6. A receiver without a definition has a ratio of 0 and so is not moved.
        receiver->GetDiplomacyAI().ChangeRelationship(owner->GetIndex(), RelationshipChangeType::ResourceGiven,
                                                      ratio * amount * (1.0f + adjustment));
    }
    // A gift the receiver asked for answers its quest rather than earning thanks.
    const bool asked = !GiveResourcesQuests(*receiver, OwnIndex(), false, -1).empty() ||
                       !GiveResourcesQuests(*receiver, OwnIndex(), true, -1).empty();
    // The gift counts towards the receiver's own quests to the giver, then towards the pirate
    // quests other players sent the giver against the receiver. The lists are taken first:
    // ending a quest may change them.
    Price gift(0.0f, 0.0f, 0.0f);
    // Quests are credited with what left the giver, before the receiver's income loss. The other
    // two resources stay 0 and so leave their demands as they are.
    gift.Set(resource, given);
    for (IQuest* quest : GiveResourcesQuests(*receiver, OwnIndex(), false, -1)) AdvanceGiveResourcesQuest(*quest, gift);
    for (Entity* entity : players->allPlayers) {
        IPlayer* sender = PlayerPart(entity);
        // The giver is left out, but the receiver is not, so pirate quests it sent itself with
        // itself as the target are credited here as well.
        if (sender == nullptr || sender == owner) continue;
        for (IQuest* quest : GiveResourcesQuests(*sender, OwnIndex(), true, receiverIndex)) {
            AdvanceGiveResourcesQuest(*quest, gift);
        }
    }
    // The flag was taken before the quests advanced, because a quest finished by this very gift
    // would no longer be found afterwards. Only a gift from the active player draws the taunt, and
    // the test for -1 keeps a missing index from matching a missing active player.
    if (!asked && players->GetActivePlayerIndex() == OwnIndex() && OwnIndex() != -1) {
        receiver->GetDiplomacyAI().TrySendTaunt(TauntType::AllyResourcesReceived, nullptr);
    }
    return true;
}

// One rate applies to all three resources: with a loss of 0.2, a price of 100 credits becomes 80.
// This only calculates; no balance is touched.
Price PlayerEconomy::GetPriceAfterIncomeLoss(const Price& price) const {
    const float lost = ResearchModifier(RT::IncomePercLost);
    return Price(price.credits - price.credits * lost, price.metal - price.metal * lost,
                 price.crystal - price.crystal * lost);
}

// The price is divided by the factor, so a larger adjustment makes things cheaper: a factor of
// 1.25 turns 1000 credits into 800. Credits have a modifier of their own, while metal and crystal
// share one.
Price PlayerEconomy::GetCostAdjustedPrice(const Price& base) const {
    if (owner == nullptr) return base;
    const float creditFactor = AdjustmentFactor(ResearchModifier(RT::CreditCostAdjustment));
    const float resourceFactor = AdjustmentFactor(ResearchModifier(RT::ResourceCostAdjustment));
    return Price(base.credits / creditFactor, base.metal / resourceFactor, base.crystal / resourceFactor);
}

// This is the bounty this player has placed on the player in the slot, not the one placed on this
// player. A slot outside the normal players is reported and gives 0.
float PlayerEconomy::GetBountyOnPlayer(int slot, int view) const {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    ZV_ASSERT_MSG(slot < kNormalPlayerCount, u"i < MAX_SIZE");
    if (slot < 0 || slot >= kNormalPlayerCount) return 0.0f;
    return bountyQueues[slot].GetValue(bounty.amountOnPlayers[slot], view);
}

UISimulationValue<float>& PlayerEconomy::GetBountyUIValue(int slot) {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    ZV_ASSERT_MSG(slot < kNormalPlayerCount, u"i < MAX_SIZE");
    // Falls back to the first slot's value, because a reference must be returned even for a bad
    // slot.
    return bountyQueues[slot >= 0 && slot < kNormalPlayerCount ? slot : 0];
}

// Answers only whether the target may be chosen; the player's credits are not considered.
bool PlayerEconomy::CanPlaceBountyOnPlayer(int targetIndex) const {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const IPlayer* target = players != nullptr ? PlayerPart(players->GetPlayer(targetIndex)) : nullptr;
    if (target == nullptr) return false;
    if (target->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return false;
    // With teams unlocked, a peace treaty with the target is no obstacle but a defeated player may
    // place nothing. With teams locked, it is the treaty that decides.
    if (!players->economyOptions.areTeamsLocked) {
        if (owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return false;
    } else if (owner->GetAlliance().HasAlliance(targetIndex, AllianceType::PeaceTreaty, false)) {
        return false;
    }
    const IPlayer* pirates = PlayerPart(players->GetNPCPlayer(NPCType::PirateRaider));
    // A target at peace with the pirates is ruled out. In a game without a pirate player this test
    // is skipped.
    if (pirates != nullptr && target->GetAlliance().HasAlliance(pirates->GetIndex(), AllianceType::PeaceTreaty, false)) {
        return false;
    }
    return true;
}

// Returns what was really added to the bounty, which can differ from both the amount asked for and
// the credits paid. Asked for 500 with 300 credits in hand and a factor of 1.2, it takes 300 and
// adds 360, before any pirate bonus scalar.
float PlayerEconomy::IncreaseBounty(int targetIndex, float amount, bool pay) {
    ZV_ASSERT_MSG(targetIndex != OwnIndex(), u"playerIndex != thisEntity->GetIPlayerPtr()->GetIndex()");
    ZV_ASSERT_MSG(targetIndex >= 0, u"i >= 0");
    ZV_ASSERT_MSG(targetIndex < kNormalPlayerCount, u"i < MAX_SIZE");
    // Must come before the payment, so that a bad target costs the player nothing.
    if (targetIndex < 0 || targetIndex >= kNormalPlayerCount || targetIndex == OwnIndex()) return 0.0f;
    // Without pay the amount is neither capped by the credits nor taken from them, though the
    // research factor below still applies.
    if (pay) {
        amount = std::min(amount, credits);
        AddResource(Resource::Credits, ResourceChangeContext::LostToBountyIncrease, -amount);
    }
    float added = amount * AdjustmentFactor(ResearchModifier(RT::BountyBoughtAdjustment));
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players != nullptr && players->economyOptions.driftmarchDLCEnabled) {
        added *= players->economyOptions.pirateBountyBonusScalar;
    }
    bounty.amountOnPlayers[targetIndex] += added;
    // The pirates choose their targets by bounty: a grown bounty may change them at once.
    if (added > 0.0f) {
        if (Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr) galaxy->m_pirateRaidSystem.UpdateTargets();
    }
    // The target is told the amount after all factors, so its notice counts the same figure as the
    // bounty itself.
    if (IPlayer* target = players != nullptr ? PlayerPart(players->GetPlayer(targetIndex)) : nullptr) {
        target->OnBountyIncreasedOnSelf(added);
    }
    return added;
}

// Increases before the simulation has started leave no notice behind. Afterwards each one restarts
// both timers, so they measure the time since the latest increase, and several increases in a row
// add up to one notice.
void PlayerEconomy::OnBountyIncreasedOnSelf(float amount) {
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    bountyNoticeTimer.Start();
    bountyQuietTimer.Start();
    bountyIncreaseSinceNotice += amount;
    isBountyNoticePending = true;
}

// Decides whether the bounty gathered since the last notice is worth announcing. Until it is, the
// sum and the pending flag stay as they are and are looked at again on the next call.
void PlayerEconomy::UpdateBounty() {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    const float total = players->GetTotalBountyOnPlayer(OwnIndex(), false);
    // Waits until more than a second has passed since the last increase, so that a burst of them
    // is reported together. Nothing is announced either while the whole bounty on this player is
    // smaller than the gathered increase.
    if (total < bountyIncreaseSinceNotice || !isBountyNoticePending || bountyNoticeTimer.GetElapsedTime() <= 1.0f) return;
    const IPlayer* active = PlayerPart(players->GetActivePlayer());
    // What the active player has itself placed on this player. The increase must exceed it, so a
    // bounty that comes from the active player alone does not raise a notice about its own doing.
    const float own = active != nullptr && OwnIndex() >= 0 && OwnIndex() < kNormalPlayerCount
                          ? active->GetBountyOnPlayer(OwnIndex(), 0)
                          : 0.0f;
    // The raid is imminent once the galaxy's pirates have given their warning.
    const Galaxy* galaxy = players->GetGalaxy();
    const bool raidImminent = players->economyOptions.isPirateRaidImminent ||
                              (galaxy != nullptr && galaxy->m_pirateRaidSystem.state == PirateRaidState::RaidImminent);
    // An increase of 300 is announced only after more than 120 seconds without a further one,
    // while 2000 or more needs just the one second checked above. When a raid is imminent, any
    // increase above zero will do.
    const bool due = bountyIncreaseSinceNotice > own &&
                     ((bountyQuietTimer.GetElapsedTime() > 120.0f && bountyIncreaseSinceNotice >= 250.0f) ||
                      bountyIncreaseSinceNotice >= 2000.0f || (raidImminent && bountyIncreaseSinceNotice > 0.0f));
    if (!due) return;
    // Starts the next count from zero, so the same increase is not announced twice.
    bountyIncreaseSinceNotice = 0.0f;
    isBountyNoticePending = false;
    // Either notice opens the pirate window.
    if (active == owner) {
        PostGameEventWithAction(u"BountyIncreasedPlayer", u"IDS_GAMEMESSAGE_BOUNTYINCREASEDPLAYER", {},
                                GameEventFocusActionType::OpenPirateWindow, -1);
    } else {
        // Reading owner is possible here because players was obtained through it and is known not
        // to be null.
        PostGameEventWithAction(u"BountyIncreasedOther", u"IDS_GAMEMESSAGE_BOUNTYINCREASEDOTHER", {owner->name.CStr()},
                                GameEventFocusActionType::OpenPirateWindow, -1);
        // Only players in the normal slots send this taunt; others just cause the message.
        if (OwnIndex() >= 0 && OwnIndex() < kNormalPlayerCount) {
            owner->GetDiplomacyAI().TrySendTaunt(TauntType::BountyIncreasedOther, nullptr);
        }
    }
}

// No allies means false, so a player on its own does not count. A single ally of another race, or
// one whose definition is unknown, is enough for false.
bool PlayerEconomy::IsOnlyAlliedWithOwnRace() const {
    if (owner == nullptr) return false;
    const PlayerAlliance::EntityList& allies = owner->GetAlliance().peaceTreatyPlayers;
    if (allies.IsEmpty()) return false;
    const IPlayerDef* race = owner->GetPlayerDef();
    for (Entity* ally : allies) {
        const IPlayer* other = ally != nullptr ? ally->GetIPlayerPtr() : nullptr;
        const IPlayerDef* otherRace = other != nullptr ? other->GetPlayerDef() : nullptr;
        // Races are compared by the string ID of their name and not by definition, so two
        // different definitions that share it count as the same race.
        if (race == nullptr || otherRace == nullptr || !(race->raceNameStringID == otherRace->raceNameStringID.CStr())) {
            return false;
        }
    }
    return true;
}

// Rebuilds the slots from nothing each time. Each limit is worked out twice, once from finished
// research and once with queued research included, so that an order can be checked against what is
// still to come.
void PlayerEconomy::UpdateShipSlots() {
    shipSlots.Reset();
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const float fleetScalar = players != nullptr ? players->economyOptions.fleetSupplyScalar : 1.0f;
    // The limits multiply: 500 slots, a factor of 1.2 and a fleet scalar of 1.5 give 900. Without
    // a player system the scalar is 1.
    shipSlots.maxSupplySlots = ResearchModifier(RT::ShipMaxSlots, false) *
                               AdjustmentFactor(ResearchModifier(RT::PlanetSlotsShipsAdjustment, false)) * fleetScalar;
    shipSlots.maxQueuedSupplySlots = ResearchModifier(RT::ShipMaxSlots, true) *
                                     AdjustmentFactor(ResearchModifier(RT::PlanetSlotsShipsAdjustment, true)) *
                                     fleetScalar;
    // The same-race alliance bonus: only while the player has allies and every one of them is
    // of its own race; without allies it never applies.
    if (ResearchModifier(RT::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, false) > 0.0f &&
        IsOnlyAlliedWithOwnRace()) {
        // Added after the multiplication, so neither the factor nor the fleet scalar enlarges it:
        // 900 with a bonus of 100 is 1000. The queued limit gets its bonus only when finished
        // research already grants one.
        shipSlots.maxSupplySlots += ResearchModifier(RT::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, false);
        shipSlots.maxQueuedSupplySlots +=
            ResearchModifier(RT::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, true);
    }
    // Research gives fractions but ships are whole, so the limit is rounded down: 3.9 allows 3.
    shipSlots.maxCapitalShipSlots = static_cast<int>(std::floor(ResearchModifier(RT::CapitalShipMaxSlots, false)));
    shipSlots.maxQueuedCapitalShipSlots =
        static_cast<int>(std::floor(ResearchModifier(RT::CapitalShipMaxSlots, true)));
    AddQueuedRequestsAndShips();
}

// Folds the saved state into one number for comparison. Unsigned addition wraps around, so an
// overflow is harmless. Statistics, bounty timers and the pending notice are not included, so a
// difference in those does not show.
uint32_t PlayerEconomy::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = Fletcher32(credits) + Fletcher32(metal) + Fletcher32(crystal);
    sum += shipSlots.GetCheckSum();
    sum += bounty.amountOnPlayers.GetCheckSum();
    for (const Price* price : {&highestPurchasePrice, &highestFrigatePrice}) {
        sum += Fletcher32(price->credits) + Fletcher32(price->metal) + Fletcher32(price->crystal);
    }
    sum += Fletcher32(highestTitanSlotCost) + Fletcher32(highestCapitalShipSlotCost) + Fletcher32(highestFrigateSlotCost);
    sum += Fletcher32(HighestModuleSlotCostArray[0]) + Fletcher32(HighestModuleSlotCostArray[1]);
    sum += Fletcher32(population);
    sum += marketBucket.GetCheckSum();
    // Turned into a fixed 1 or 0, so each flag changes the sum by exactly one.
    sum += hasTitan ? 1u : 0u;
    sum += hasBuiltFirstCapitalShip ? 1u : 0u;
    return sum;
}

// Prints checksums and not the amounts themselves, so the line helps to find which field differs
// between two logs. "Cr" occurs twice: the first is credits, the second crystal. The casts to int
// fit the %d format, so a large sum shows up as a negative number.
void PlayerEconomy::WriteDebugLine(File* file) const {
    using CheckSum::Fletcher32;
    const auto priceSum = [](const Price& p) { return Fletcher32(p.credits) + Fletcher32(p.metal) + Fletcher32(p.crystal); };
    // One value per field: the slot costs (titan, capital ship, frigate) summed under LS, the
    // module slot costs under LM and the population under Po.
    const uint32_t slotCosts =
        Fletcher32(highestTitanSlotCost) + Fletcher32(highestCapitalShipSlotCost) + Fletcher32(highestFrigateSlotCost);
    const uint32_t moduleSlotCosts = Fletcher32(HighestModuleSlotCostArray[0]) + Fletcher32(HighestModuleSlotCostArray[1]);
    File::WriteText(file, u"PlayerEconomy%d Cr%d Me%d Cr%d Ss%d Bo%d Hp%d Hfp%d LS%d LM%d Po%d\n",
                    static_cast<int>(GetCheckSum()), static_cast<int>(Fletcher32(credits)),
                    static_cast<int>(Fletcher32(metal)), static_cast<int>(Fletcher32(crystal)),
                    static_cast<int>(shipSlots.GetCheckSum()), static_cast<int>(bounty.amountOnPlayers.GetCheckSum()),
                    static_cast<int>(priceSum(highestPurchasePrice)), static_cast<int>(priceSum(highestFrigatePrice)),
                    static_cast<int>(slotCosts), static_cast<int>(moduleSlotCosts),
                    static_cast<int>(Fletcher32(population)));
}

// Names and order match WriteContents, and a field added to one must be added to the other at the
// same place. Owner, statistics, bounty timers and the pending notice are not read and keep the
// values they had.
void PlayerEconomy::ReadContents(Archive& archive) {
    archive.ReadFloat(u"credits", credits);
    archive.ReadFloat(u"metal", metal);
    archive.ReadFloat(u"crystal", crystal);
    archive.ReadObject(u"shipSlots", shipSlots);
    archive.ReadObject(u"bounty", bounty);
    archive.ReadObject(u"highestPurchasePrice", highestPurchasePrice);
    archive.ReadObject(u"highestFrigatePrice", highestFrigatePrice);
    archive.ReadFloat(u"highestTitanSlotCost", highestTitanSlotCost);
    archive.ReadFloat(u"highestCapitalShipSlotCost", highestCapitalShipSlotCost);
    archive.ReadFloat(u"highestFrigateSlotCost", highestFrigateSlotCost);
    ArchiveReader io(archive);
    io.FixedArray(u"type", HighestModuleSlotCostArray, ElementEntry(u"HighestModuleSlotCostArray"), 4);
    archive.ReadFloat(u"population", population);
    archive.ReadObject(u"marketBucket", marketBucket);
    archive.ReadBool(u"hasBuiltFirstCapitalShip", hasBuiltFirstCapitalShip);
    archive.ReadBool(u"hasTitan", hasTitan);
}

// Writes the stored balances directly, not the figures that GetResource returns for a view.
void PlayerEconomy::WriteContents(Archive& archive) {
    archive.WriteFloat(u"credits", credits);
    archive.WriteFloat(u"metal", metal);
    archive.WriteFloat(u"crystal", crystal);
    archive.WriteObject(u"shipSlots", shipSlots);
    archive.WriteObject(u"bounty", bounty);
    archive.WriteObject(u"highestPurchasePrice", highestPurchasePrice);
    archive.WriteObject(u"highestFrigatePrice", highestFrigatePrice);
    archive.WriteFloat(u"highestTitanSlotCost", highestTitanSlotCost);
    archive.WriteFloat(u"highestCapitalShipSlotCost", highestCapitalShipSlotCost);
    archive.WriteFloat(u"highestFrigateSlotCost", highestFrigateSlotCost);
    ArchiveWriter io(archive);
    io.FixedArray(u"type", HighestModuleSlotCostArray, ElementEntry(u"HighestModuleSlotCostArray"));
    archive.WriteFloat(u"population", population);
    archive.WriteObject(u"marketBucket", marketBucket);
    archive.WriteBool(u"hasBuiltFirstCapitalShip", hasBuiltFirstCapitalShip);
    archive.WriteBool(u"hasTitan", hasTitan);
}

// Called from PlayerEconomy::GetCheckSum, so price percentage and amount of both the metal and the
// crystal bucket take part in the player's sum. A new field in the buckets is compared only once
// it is added here.
uint32_t PlayerMarketBucket::GetCheckSum() const {
    using CheckSum::Fletcher32;
    return Fletcher32(metalResourceBucket.pricePerc) + Fletcher32(metalResourceBucket.amount) +
           Fletcher32(crystalResourceBucket.pricePerc) + Fletcher32(crystalResourceBucket.amount);
}

}  // namespace Zorv
