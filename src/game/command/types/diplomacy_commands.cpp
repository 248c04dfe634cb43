/*
 * Carries out the commands with which players deal with each other and with the market: alliances,
 * gifts, bounties, trades and quests. Each Execute first checks the acting player and then the
 * values it was sent, and changes the game only after that. The alliance, trade and bounty
 * commands also predict their result for the local display: OnSend adds one entry and
 * OnLocalExecute removes the oldest. Those two must skip under the same conditions, or the display
 * would lose or keep an entry that belongs to another command. Fields are written and read in the
 * same order.
 */
#include "game/command/types/diplomacy_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_manager.h"
#include "engine/string/string_system.h"
#include "game/command/command_sender_check.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_market_actions.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/player/player_constants.h"
#include "game/player/player_sent_quests.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Gives null for a missing galaxy or player system, for an index that is not a normal player's and
// for an empty slot, so one null check covers all of these for the callers.
IPlayer* FindNormalPlayer(Galaxy* galaxy, int playerIndex) {
    if (galaxy == nullptr || !CommandSender::IsNormalPlayerIndex(playerIndex)) return nullptr;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The machine's active player; null outside 0..9.
IPlayer* ActivePlayer(Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? FindNormalPlayer(galaxy, players->GetActivePlayerIndex()) : nullptr;
}

// Both tests below guard values that come straight from the archive and are used to select a
// resource or an alliance type; they have to run before the value is used.
bool IsResource(int resource) { return resource >= Resource::Credits && resource < Resource::Count; }
bool IsAllianceType(int type) { return type >= 0 && type < AllianceType::Count; }
// An amount a peer may ask to move: finite and not negative.
bool IsTradeAmount(float amount) { return std::isfinite(amount) && amount >= 0.0f; }

// Only logs; the caller still has to return by itself.
void ReportBadValue(const Command& command, const Char* what) {
    ZV_LOG(u"Command %s refused: %s out of range.\n", CommandId::ToString(command.commandId), what);
}

}  // namespace

// RequestAllianceChangeCommand

void RequestAllianceChangeCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"action", action);
    archive.ReadPackedInt(u"requesterPlayerIndex", requesterPlayerIndex, 4);
    archive.ReadPackedInt(u"requesteePlayerIndex", requesteePlayerIndex, 4);
    archive.ReadInt(u"allianceType", allianceType);
    archive.ReadBool(u"isOffering", isOffering);
}

void RequestAllianceChangeCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"action", action);
    // The last argument must equal the one ReadContents passes for the same key, or the two sides
    // would disagree about the packed form.
    archive.WritePackedInt(u"requesterPlayerIndex", requesterPlayerIndex, 4);
    archive.WritePackedInt(u"requesteePlayerIndex", requesteePlayerIndex, 4);
    archive.WriteInt(u"allianceType", allianceType);
    archive.WriteBool(u"isOffering", isOffering);
}

void RequestAllianceChangeCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, requesterPlayerIndex)) return;
    IPlayer* requester = FindNormalPlayer(galaxy, requesterPlayerIndex);
    IPlayer* requestee = FindNormalPlayer(galaxy, requesteePlayerIndex);
    // The last test turns away a player who names himself, such as 3 and 3.
    if (requester == nullptr || requestee == nullptr || requester == requestee) {
        ReportBadValue(*this, u"requesteePlayerIndex");
        return;
    }
    PlayerAlliance& alliance = requester->GetAlliance();
    // An action other than the two handled here falls through and changes nothing.
    if (action == kChangeOne) {
        if (!IsAllianceType(allianceType)) {
            ReportBadValue(*this, u"allianceType");
            return;
        }
        // An offer must also meet the relationship the requester's diplomacy asks for the type.
        if (alliance.GetAllianceChangeBlockReason(requesteePlayerIndex, allianceType, isOffering, false) != 0) return;
        // The command carries no target value: it flips whatever status holds when it executes.
        // Two equal commands that both pass the check above therefore cancel out, from false to
        // true and back to false.
        const bool current = alliance.GetAllianceStatus(requesteePlayerIndex, allianceType).GetValue(false);
        // Taken before the change, since afterwards there is no telling whether the alliance had
        // been mutual. Ending a one-sided offer is not a break and costs nothing.
        const bool wasMutual = alliance.HasAlliance(requesteePlayerIndex, allianceType, false);
        alliance.ChangeAlliance(requesteePlayerIndex, allianceType, !current);
        // Breaking a mutual alliance costs the breaker in the victim's eyes.
        if (wasMutual && !alliance.HasAlliance(requesteePlayerIndex, allianceType, false)) {
            requester->GetDiplomacyAI().OnRelationshipBroken(requesteePlayerIndex, allianceType);
        }
    } else if (action == kBreakAll) {
        // With locked teams the request is dropped without a log line. The galaxy is not null
        // here, because both players were found through it.
        if (galaxy->GetGalaxySetup().gameOptions.areTeamsLocked) return;
        // Without a mutual cease fire or peace treaty there is nothing to end, so GoToWar is not
        // called.
        if (!alliance.HasAlliance(requesteePlayerIndex, AllianceType::CeaseFire, false) &&
            !alliance.HasAlliance(requesteePlayerIndex, AllianceType::PeaceTreaty, false)) {
            return;
        }
        // Notes every type before GoToWar, so that the loop after it can report exactly those that
        // were mutual and no longer are. If a cease fire and a peace treaty both end,
        // OnRelationshipBroken is called twice, once for each type.
        bool wasMutual[AllianceType::Count] = {};
        for (int type = 0; type < AllianceType::Count; ++type) {
            wasMutual[type] = alliance.HasAlliance(requesteePlayerIndex, type, false);
        }
        alliance.GoToWar(requesteePlayerIndex);
        for (int type = 0; type < AllianceType::Count; ++type) {
            if (wasMutual[type] && !alliance.HasAlliance(requesteePlayerIndex, type, false)) {
                requester->GetDiplomacyAI().OnRelationshipBroken(requesteePlayerIndex, type);
            }
        }
    }
}

void RequestAllianceChangeCommand::OnSend(Galaxy* galaxy) {
    if (action != kChangeOne || !IsAllianceType(allianceType)) return;
    IPlayer* requester = FindNormalPlayer(galaxy, requesterPlayerIndex);
    if (requester == nullptr) return;
    PlayerAlliance& alliance = requester->GetAlliance();
    const bool valid = requesteePlayerIndex >= 0 && requesteePlayerIndex != requesterPlayerIndex;
    PlayerAlliance::AllianceStatus& status = alliance.GetAllianceStatus(requesteePlayerIndex, allianceType);
    const bool current = valid && status.GetValue(true);
    const bool allowed =
        valid && alliance.GetAllianceChangeBlockReason(requesteePlayerIndex, allianceType, isOffering, true) == 0;
    // An entry is added even when the change is blocked, then with the unchanged value.
    // OnLocalExecute removes one entry for each command, so leaving this one out would make it
    // remove the prediction of a later command.
    status.pending.Add(allowed ? !current : current);
}

void RequestAllianceChangeCommand::OnLocalExecute(Galaxy* galaxy) {
    if (action != kChangeOne || !IsAllianceType(allianceType)) return;
    IPlayer* requester = FindNormalPlayer(galaxy, requesterPlayerIndex);
    if (requester == nullptr) return;
    PlayerAlliance::AllianceStatus& status = requester->GetAlliance().GetAllianceStatus(requesteePlayerIndex, allianceType);
    // Takes the entry at the front, so predictions leave in the order in which their commands were
    // sent. This happens whether Execute made the change or refused it.
    if (!status.pending.IsEmpty()) status.pending.Erase(status.pending.Begin());
}

// TradeResourceCommand

void TradeResourceCommand::ReadContents(Archive& archive) {
    archive.ReadPackedInt(u"traderPlayerIndex", traderPlayerIndex, 4);
    // Only the trader is packed; the tradee arrives as a full int and can hold any value. Execute
    // relies on FindNormalPlayer to turn away an index that is not a normal player's.
    archive.ReadInt(u"tradeePlayerIndex", tradeePlayerIndex);
    archive.ReadInt(u"resource", resource);
    archive.ReadFloat(u"delta", delta);
}

void TradeResourceCommand::WriteContents(Archive& archive) {
    archive.WritePackedInt(u"traderPlayerIndex", traderPlayerIndex, 4);
    archive.WriteInt(u"tradeePlayerIndex", tradeePlayerIndex);
    archive.WriteInt(u"resource", resource);
    archive.WriteFloat(u"delta", delta);
}

void TradeResourceCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, traderPlayerIndex)) return;
    // A negative amount would take resources from the tradee.
    if (!IsTradeAmount(delta)) {
        ReportBadValue(*this, u"delta");
        return;
    }
    if (!IsResource(resource)) {
        ReportBadValue(*this, u"resource");
        return;
    }
    IPlayer* trader = FindNormalPlayer(galaxy, traderPlayerIndex);
    IPlayer* tradee = FindNormalPlayer(galaxy, tradeePlayerIndex);
    if (trader == nullptr || tradee == nullptr) return;
    // When the gift does not go through, the method ends here, so the tradee is never told of
    // resources that did not arrive.
    if (!trader->GiveResources(tradeePlayerIndex, resource, delta)) return;
    // The command executes on every machine, but the message belongs only on the one whose active
    // player received the gift. Nothing but the message may depend on this test, or the machines
    // would diverge.
    if (tradee == ActivePlayer(galaxy)) {
        // The trader's name, the amount in whole units and the resource's name.
        Char amount[64];
        StringLibrary::Format({amount, 64}, u"%.0f", static_cast<double>(delta));
        PostGameEvent(u"PlayerReceivedResourcesFromAlly", u"IDS_GAMEMESSAGE_PLAYERRECEIVEDRESOURCESFROMALLY",
                      {trader->name.CStr(), amount, GetLocalizedText(Resource::GetNameStringID(resource))});
    }
}

void TradeResourceCommand::OnSend(Galaxy* galaxy) {
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr) return;
    // Nothing is pushed for an unknown resource, and OnLocalExecute skips its pop by the same
    // test, which keeps the two in step.
    if (!IsResource(resource)) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    const float shown = local->GetResource(resource, 1);
    // The prediction never exceeds what the display shows: with 300 shown, a gift of 500 pushes
    // -300, and a stock below 0 pushes 0. An amount that Execute will refuse also pushes 0 instead
    // of nothing, because OnLocalExecute pops an entry for it all the same.
    const float predicted = IsTradeAmount(delta) ? std::max(0.0f, std::min(shown, delta)) : 0.0f;
    local->GetResourceUIValue(resource).Push(-predicted);
}

void TradeResourceCommand::OnLocalExecute(Galaxy* galaxy) {
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr || !IsResource(resource)) return;
    // The prediction goes even if Execute refused the gift; from then on the display follows the
    // real stock and any predictions still waiting.
    local->GetResourceUIValue(resource).PopOldest();
}

// ChangePlayerBountyCommand

void ChangePlayerBountyCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"playerChangingBounty", playerChangingBounty);
    archive.ReadInt(u"bountyPlayerIndex", bountyPlayerIndex);
    archive.ReadFloat(u"delta", delta);
}

void ChangePlayerBountyCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerChangingBounty", playerChangingBounty);
    archive.WriteInt(u"bountyPlayerIndex", bountyPlayerIndex);
    archive.WriteFloat(u"delta", delta);
}

void ChangePlayerBountyCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, playerChangingBounty)) return;
    if (!IsTradeAmount(delta)) {
        ReportBadValue(*this, u"delta");
        return;
    }
    // IncreaseBounty receives this index as it is, without a lookup through FindNormalPlayer, so
    // its range has to be checked here.
    if (!CommandSender::IsNormalPlayerIndex(bountyPlayerIndex)) {
        ReportBadValue(*this, u"bountyPlayerIndex");
        return;
    }
    IPlayer* player = FindNormalPlayer(galaxy, playerChangingBounty);
    if (player != nullptr) player->IncreaseBounty(bountyPlayerIndex, delta, true);
}

void ChangePlayerBountyCommand::OnSend(Galaxy* galaxy) {
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr || !CommandSender::IsNormalPlayerIndex(bountyPlayerIndex)) return;
    const float shown = local->GetResource(Resource::Credits, 1);
    // Limited to the credits shown: with 100 on display, a bounty of 250 is predicted as 100 paid.
    // A refused amount counts as 0 but is still pushed, to match the pops in OnLocalExecute.
    const float paid = IsTradeAmount(delta) ? std::max(0.0f, std::min(shown, delta)) : 0.0f;
    local->GetResourceUIValue(Resource::Credits).Push(-paid);
    const float m = local->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::BountyBoughtAdjustment);
    // The bounty shown grows by the amount paid times the research factor, so with a factor of 1.5
    // the 100 credits above appear as 150. It starts from the limited amount, not from delta, so
    // that both displays agree.
    local->GetBountyUIValue(bountyPlayerIndex).Push(AdjustmentFactor(m) * paid);
}

void ChangePlayerBountyCommand::OnLocalExecute(Galaxy* galaxy) {
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr || !CommandSender::IsNormalPlayerIndex(bountyPlayerIndex)) return;
    // Two pops for the two pushes in OnSend, behind the same guard. A change to one method needs
    // the same change in the other.
    local->GetResourceUIValue(Resource::Credits).PopOldest();
    local->GetBountyUIValue(bountyPlayerIndex).PopOldest();
}

// ChangeMarketCommand

void ChangeMarketCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"action", action);
    archive.ReadInt(u"playerIndex", playerIndex);
    archive.ReadInt(u"resource", resource);
    archive.ReadFloat(u"value", value);
}

void ChangeMarketCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"action", action);
    archive.WriteInt(u"playerIndex", playerIndex);
    archive.WriteInt(u"resource", resource);
    archive.WriteFloat(u"value", value);
}

void ChangeMarketCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    if (player == nullptr) return;
    // Has to precede every use of the value: NaN is not less than 0, so it would pass the sign
    // test below, and std::clamp would hand it back unchanged into the price.
    if (!std::isfinite(value)) {
        ReportBadValue(*this, u"value");
        return;
    }
    // Handled ahead of the market lookup because it touches only the player's own bucket, so it
    // works without a market as well.
    if (action == kChangePricePerc) {
        PlayerMarketBucket::ResourceBucket* bucket = resource == Resource::Metal     ? &player->marketBucket.metalResourceBucket
                                                     : resource == Resource::Crystal ? &player->marketBucket.crystalResourceBucket
                                                                                     : nullptr;
        ZV_ASSERT_MSG(bucket != nullptr, u"false");
        if (bucket == nullptr) return;
        // The value is a change, not the new price share: 0.9 plus 0.25 ends at 1.0, and 0.1 minus
        // 0.25 ends at 0.
        bucket->pricePerc = std::clamp(bucket->pricePerc + value, 0.0f, 1.0f);
        return;
    }
    // Unknown actions stop here, which is what lets the last else below stand for kBuy alone. A
    // new action has to be added to this test and to the branches below.
    if (action != kPutIntoBucket && action != kSell && action != kBuy) return;
    // Only metal and crystal are traded.
    if (resource != Resource::Metal && resource != Resource::Crystal) {
        ReportBadValue(*this, u"resource");
        return;
    }
    // A sale or a purchase is of a positive amount; a bucket's amount changes both ways (a
    // negative amount takes units back out of the bucket).
    if (action != kPutIntoBucket && value < 0.0f) {
        ReportBadValue(*this, u"value");
        return;
    }
    IGalaxyMarketActions* market = GetGalaxyMarketActions();
    if (market == nullptr) {
        ZV_LOG(u"ChangeMarketCommand: there is no market; nothing traded.\n");
        return;
    }
    if (action == kPutIntoBucket) {
        market->ChangeBucketAmount(*galaxy, resource, playerIndex, value);
    } else if (action == kSell) {
        market->Sell(*galaxy, resource, playerIndex, value);
    } else {
        market->Buy(*galaxy, resource, playerIndex, value);
    }
}

// PlayerChangeResourceCommand

void PlayerChangeResourceCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"playerIndex", playerIndex);
    archive.ReadObject(u"deltaResource", deltaResource);
}

void PlayerChangeResourceCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerIndex", playerIndex);
    archive.WriteObject(u"deltaResource", deltaResource);
}

void PlayerChangeResourceCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    // The command pays a quest reward: it never grants resources.
    for (int r = 0; r < Resource::Count; ++r) {
        // All amounts are checked before the first one is taken, so a bad entry late in the list
        // cannot leave the earlier resources already deducted.
        const float amount = deltaResource.Get(r);
        if (!std::isfinite(amount) || amount > 0.0f) {
            ReportBadValue(*this, u"deltaResource");
            return;
        }
    }
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    if (player == nullptr) return;
    // What is taken goes to the player's quest payment pool, from which the quest sent next
    // takes its reward. The economy applies the amount as given, unclamped (a stock may fall
    // below 0), so what it took is the whole amount; the stock's difference would lose bits
    // to rounding and shave an honest reward.
    QuestManager& quests = player->GetDiplomacyAI().questManager;
    for (int r = 0; r < Resource::Count; ++r) {
        const float amount = deltaResource.Get(r);
        // For an amount of -200 the stock changes by -200 and the payment pool by +200; the sign
        // is flipped because the pool counts what was paid in.
        player->AddResource(r, ResourceChangeContext::LostToPayForQuestReward, amount);
        quests.AddQuestPayment(r, -amount);
    }
}

// SendQuestCommand

void SendQuestCommand::ReadContents(Archive& archive) {
    // Starts from a blank quest, so a field that the archive does not supply cannot keep a value
    // from before.
    quest.Reset();
    archive.ReadObject(u"quest", quest);
}

void SendQuestCommand::WriteContents(Archive& archive) { archive.WriteObject(u"quest", quest); }

void SendQuestCommand::Execute(Galaxy* galaxy) {
    // The acting player is named inside the quest itself, so this check also ties the quest's
    // sender to the player who sent the command.
    if (!CommandSender::CheckActingPlayer(*this, quest.SenderIndex)) return;
    IPlayer* sender = FindNormalPlayer(galaxy, quest.SenderIndex);
    if (sender == nullptr) return;
    QuestManager& manager = sender->GetDiplomacyAI().questManager;
    // The reward is paid by the sender's resource change sent before: the quest keeps only
    // what was paid and not yet taken by another quest, so its refund cannot mint resources.
    QuestInfo paid = quest;
    // A quest that promises 500 when only 200 have been paid in is created with 200. The limit is
    // applied to a copy, so the command keeps the quest as it was received.
    paid.Reward = manager.GetPaidReward(quest.Reward);
    if (Entity* created = manager.CreateQuest(paid)) {
        // Spent only once the quest exists: when CreateQuest returns null, the payment stays in
        // the pool for the next quest. The limited reward is deducted, not the one asked for.
        manager.SpendQuestPayment(paid.Reward);
        manager.AddSentQuest(created);
    }
}

// RespondToMissionCommand

void RespondToMissionCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"response", response);
    archive.ReadInt(u"sendingPlayerIndex", sendingPlayerIndex);
    archive.ReadInt(u"receivingPlayerIndex", receivingPlayerIndex);
}

void RespondToMissionCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"response", response);
    archive.WriteInt(u"sendingPlayerIndex", sendingPlayerIndex);
    archive.WriteInt(u"receivingPlayerIndex", receivingPlayerIndex);
}

void RespondToMissionCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, sendingPlayerIndex)) return;
    // The two indices describe the reply, not the mission. If player 2 sent a mission to player 5,
    // the answer has 5 as the sending and 2 as the receiving player, so the mission is looked up
    // among those that player 2 sent to player 5.
    IPlayer* missionSender = FindNormalPlayer(galaxy, receivingPlayerIndex);
    // Only a rejection has an effect here; any other response leaves the quest as it is.
    if (missionSender == nullptr || response != kReject) return;
    if (IQuest* quest = GetSentQuest(*missionSender, sendingPlayerIndex)) quest->EndQuest(QuestEndReason::Rejected);
}

}  // namespace Zorv
