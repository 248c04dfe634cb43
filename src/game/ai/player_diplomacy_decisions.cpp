// A computer player's treaty decisions: when to accept, offer and break each kind of alliance,
// the alliance pass that answers offers and breaks what no longer suits, its own offers, the
// penalty a broken relationship costs, and the alliance taunts that go with each decision.
#include <algorithm>
#include <limits>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Decides and carries out treaty changes for one player. UpdateAlliances goes through the other
// players and alliance types, lets RespondToAllianceOffer answer a standing offer, then breaks a
// held alliance when ShouldChangeAlliance says so. TryOfferAlliance makes offers through the same
// decision method, held back by a waiting time per player. Each side keeps its own isAllied flag
// towards the other, so an offer is a flag set on one side only, and accepting means setting the
// second one.
constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;
// A cease-fire between computer players is offered only to near empires.
constexpr int kCeaseFireOfferEmpireDistance = 3;

float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f; }

// While this debug switch is on, standing offers are accepted whatever ShouldChangeAlliance
// answers, and UpdateAlliances breaks nothing.
bool AlwaysAcceptAlliances() { return IsSimulationDebugSwitchOn(GetAIAlwaysAcceptAlliancesToggle()); }

// How far ahead the largest alliance income must be before a computer player seeks a
// cease-fire, by its difficulty.
float CeaseFireIncomeFactor(int aiDifficulty) {
    // The factor is compared with largest income / own income, so a lower value makes the player
    // seek a cease-fire sooner. At Easy the leader needs more than 1.5 times the owner's income,
    // while at Impossible an equal income (1.0 against 0.9) is already enough.
    switch (aiDifficulty) {
        case PlayerAIDifficulty::Easy: return 1.5f;
        case PlayerAIDifficulty::Medium: return 1.3f;
        case PlayerAIDifficulty::Hard: return 1.15f;
        case PlayerAIDifficulty::Unfair: return 1.1f;
        case PlayerAIDifficulty::Nightmare: return 1.0f;
        case PlayerAIDifficulty::Impossible: return 0.9f;
        default: ZV_ASSERT_MSG(false, u"false"); return 1.0f;
    }
}

// One owned module with a trade port part is enough; null entries in the list are passed over.
bool HasTradePortModule(const IPlayer& player) {
    for (Entity* module : player.GetEntities().ownedPlanetModules) {
        if (module != nullptr && module->GetITradePortPtr() != nullptr) return true;
    }
    return false;
}

}  // namespace

// Defeated players and the owner itself are left out. For an owner still in the game,
// CountUndefeatedPlayers() minus this count is therefore the owner plus the undefeated players it
// is not friendly to: with 5 left and 2 friendly, 3 remain.
int PlayerDiplomacyAI::CountFriendlyPlayers() const {
    if (owner == nullptr) return 0;
    int count = 0;
    for (int i = 0; i < kNormalPlayers; ++i) {
        const IPlayer* other = OtherPlayer(i);
        if (other == nullptr || other == owner || other->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
        if (owner->GetAlliance().IsFriendlyToPlayer(i)) ++count;
    }
    return count;
}

// Accept and Offer share one requirement for each type, Break has a threshold of its own. Without
// a definition or with a type out of range the threshold is 0, so a relationship of 0 or more
// passes for an offer. An unknown action asserts and gives -1.
float PlayerDiplomacyAI::GetAllianceThreshold(int action, int allianceType) const {
    const PlayerDiplomacyAIDef* def = GetDefinition();
    const bool validType = allianceType >= 0 && allianceType < AllianceType::Count;
    switch (action) {
        case AllianceAction::Accept:
        case AllianceAction::Offer: return def != nullptr && validType ? def->relationshipRequirement[allianceType] : 0.0f;
        case AllianceAction::Break: return def != nullptr && validType ? def->breakRelationshipThreshold[allianceType] : 0.0f;
        default: ZV_ASSERT_MSG(false, u"false"); return -1.0f;
    }
}

// Two separate sets of rules apply. Towards a player not under AI control the relationship value
// decides; between computer players the cease-fire depends on incomes and the number of unfriendly
// players, and the other types depend on the cease-fire. Nothing is changed here, so the method
// can be asked at any time.
bool PlayerDiplomacyAI::ShouldChangeAlliance(int action, int allianceType, int other) const {
    const IPlayer* otherPlayer = OtherPlayer(other);
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (otherPlayer == nullptr || players == nullptr) return false;
    const int inGame = players->CountUndefeatedPlayers();
    const bool isOffer = action == AllianceAction::Accept || action == AllianceAction::Offer;
    if (!isOffer && action != AllianceAction::Break) {
        ZV_ASSERT_MSG(false, u"false");
        return false;
    }
    // An offer passes at exactly the threshold, and a break needs a value strictly below its own.
    // With a threshold of 5, a relationship of 5 is enough and 4.9 breaks. Once two or fewer
    // players are left, offers fail and breaks succeed whatever the relationship is.
    if (!otherPlayer->IsPlayerAIControlActive()) {
        const float relationship = GetRelationship(other, true);
        const float threshold = GetAllianceThreshold(action, allianceType);
        if (isOffer) return relationship >= threshold && inGame > 2;
        return threshold > relationship || inGame <= 2;
    }
    const PlayerAI& ai = owner->GetPlayerAI();
    if (allianceType == AllianceType::CeaseFire) {
        // The cease-fire has served its purpose when no unfriendly player is left: with 4 in the
        // game and 3 friendly, 4 - 3 = 1 ends it.
        if (!isOffer) return inGame - CountFriendlyPlayers() < 2;
        // An offer needs more than 2 here: 4 in the game with 1 friendly gives 3 and passes, with
        // 2 friendly it gives 2 and fails. As a break needs less than 2, a result of exactly 2
        // neither starts nor ends a cease-fire.
        if (!(inGame - CountFriendlyPlayers() > 2)) return false;
        float largest = 0.0f;
        // The largest income may belong to a third player: the cease-fire is sought because
        // someone is ahead, not because this partner is.
        for (int i = 0; i < kNormalPlayers; ++i) {
            if (const IPlayer* p = OtherPlayer(i)) largest = std::max(largest, PlayerAI::GetAllianceIncome(p));
        }
        const float own = PlayerAI::GetAllianceIncome(owner);
        // Without an income of its own any positive income elsewhere is far ahead; with none
        // anywhere nobody is ahead.
        const float ratio = own > 0.0f ? largest / own : (largest > 0.0f ? std::numeric_limits<float>::max() : 0.0f);
        // A missing setup slot counts as Nightmare, where any larger income is enough. With an own
        // income of 100 and a largest of 120 the ratio is 1.2, which passes Hard (1.15) but not
        // Medium (1.3).
        const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
        if (!(ratio > CeaseFireIncomeFactor(slot != nullptr ? slot->aiDifficulty : PlayerAIDifficulty::Nightmare))) {
            return false;
        }
        if (!(GetRelationship(other, true) > 0.0f)) return false;
        if (action == AllianceAction::Accept) return true;
        // The distance limits only the owner's own offers, since an acceptance has already
        // returned above. Without a record of the other player no offer is made.
        const PlayerInfo* info = GetPlayerInfo(other);
        return info != nullptr && info->empireDistance <= kCeaseFireOfferEmpireDistance;
    }
    // Between computer players a mutual cease-fire is the ground for the other types: they are
    // offered and accepted only while it holds, and are due to be broken once it is gone. A peace
    // treaty is never offered or accepted on this path.
    const bool ceaseFire = ai.IsMutualAlliance(other, AllianceType::CeaseFire);
    if (isOffer) return allianceType != AllianceType::PeaceTreaty && ceaseFire;
    return !ceaseFire;
}

void PlayerDiplomacyAI::UpdateAlliances() {
    if (owner == nullptr) return;
    const int self = owner->GetIndex();
    PlayerAlliance& alliance = owner->GetAlliance();
    for (int p = 0; p < kNormalPlayers; ++p) {
        if (p == self || OtherPlayer(p) == nullptr) continue;
        for (int t = 0; t < AllianceType::Count; ++t) {
            // Any other block reason leaves the type alone for this pass: no offer is answered and
            // no alliance is broken.
            const int reason = alliance.GetAllianceChangeBlockReason(p, t, false);
            if (reason != 0 && reason != 4) continue;
            // The answer comes before the break test, so an offer accepted here is already in the
            // owner's alliance when HasAlliance is asked below.
            RespondToAllianceOffer(p, t);
            if (!alliance.HasAlliance(p, t, false) || AlwaysAcceptAlliances() ||
                !ShouldChangeAlliance(AllianceAction::Break, t, p)) {
                continue;
            }
            SendAllianceTaunt(p, t, AllianceAction::Break);
            // These two types end by going to war, while the others are withdrawn one by one by
            // clearing the owner's own flag.
            if (t == AllianceType::CeaseFire || t == AllianceType::PeaceTreaty) {
                const bool allowed = alliance.CanGoToWar(p);
                ZV_ASSERT_MSG(allowed, u"thisEntity->GetIPlayerPtr()->CanGoToWar(otherPlayerIndex)");
                if (allowed) alliance.GoToWar(p);
            } else {
                alliance.ChangeAlliance(p, t, false);
            }
        }
    }
}

// Does nothing unless the other player's flag towards the owner is set and the alliance does not
// hold yet, so the pass can call it for each pair and type without looking for an offer first.
void PlayerDiplomacyAI::RespondToAllianceOffer(int other, int allianceType) {
    IPlayer* otherPlayer = OtherPlayer(other);
    if (owner == nullptr || otherPlayer == nullptr || otherPlayer == owner) return;
    const int self = owner->GetIndex();
    // The owner's index is about to be used on the other player's alliance table, so it must lie
    // within that table's player count.
    if (self < 0 || self >= otherPlayer->GetAlliance().GetPlayerCount()) return;
    if (!otherPlayer->GetAlliance().GetAllianceStatus(self, allianceType).isAllied) return;
    if (owner->GetAlliance().HasAlliance(other, allianceType, false)) return;
    if (ShouldChangeAlliance(AllianceAction::Accept, allianceType, other) || AlwaysAcceptAlliances()) {
        // The offerer's flag is already set, so setting the owner's flag completes the alliance.
        owner->GetAlliance().ChangeAlliance(other, allianceType, true);
        SendAllianceTaunt(other, allianceType, AllianceAction::Accept);
    } else {
        SendAllianceTaunt(other, allianceType, AllianceAction::Reject);
        // A rejected offer is withdrawn on the offerer's side.
        otherPlayer->GetAlliance().ChangeAlliance(self, allianceType, false);
    }
}

// Sets the owner's flag alone; the alliance comes about only when the other side answers. The
// checks return silently, so a caller cannot tell from the call whether an offer went out.
void PlayerDiplomacyAI::TryOfferAlliance(int other, int allianceType) {
    IPlayer* otherPlayer = OtherPlayer(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (otherPlayer == nullptr || otherPlayer == owner || def == nullptr || players == nullptr) return;
    const int self = owner->GetIndex();
    if (self < 0 || self >= otherPlayer->GetAlliance().GetPlayerCount()) return;
    // The owner's flag is set both for an alliance that holds and for an offer still waiting for
    // its answer, and neither is offered again.
    if (owner->GetAlliance().GetAllianceStatus(other, allianceType).isAllied) return;
    // The other's standing offer is answered by the alliance pass.
    if (otherPlayer->GetAlliance().GetAllianceStatus(self, allianceType).isAllied) return;
    PlayerInfo* info = GetPlayerInfo(other);
    const float now = Now();
    // The waiting time is kept for each other player and not for each type, so a trade offer also
    // delays a vision offer to the same player. With a wait of 60, an offer at second 100 allows
    // the next one only after second 160.
    if (info == nullptr || !(now - info->lastOfferTime > def->timeBetweenTreatyOffers)) return;
    // ShouldChangeAlliance does not look at the number of players for most types between computer
    // players, so the limit is held here for all offers.
    if (!(players->CountUndefeatedPlayers() > 2)) return;
    // Only the owner's trade port is asked for; the partner's modules are not looked at, nor is
    // this needed to accept a trade offer.
    if (allianceType == AllianceType::Trade && !HasTradePortModule(*owner)) return;
    if (!ShouldChangeAlliance(AllianceAction::Offer, allianceType, other)) return;
    // The time is stamped only once the offer is certain, so an attempt that fails a check does
    // not start the waiting time anew.
    info->lastOfferTime = now;
    owner->GetAlliance().ChangeAlliance(other, allianceType, true);
    SendAllianceTaunt(other, allianceType, AllianceAction::Offer);
}

// The owner is the one who broke the relationship and the target the one who suffers it. The
// penalty goes into the target's view of the owner; the owner's view of the target is not changed
// here.
void PlayerDiplomacyAI::OnRelationshipBroken(int target, int allianceType) {
    IPlayer* victim = OtherPlayer(target);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (owner == nullptr || victim == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return;
    if (allianceType >= PlayerAlliance::kFirstPactType) TrySendTaunt(TauntType::AlliancePlayerBrokenPact, nullptr);
    const float penalty = def != nullptr ? def->breakRelationshipPenalty[allianceType] : 0.0f;
    victim->GetDiplomacyAI().ChangeRelationship(owner->GetIndex(), RelationshipChangeType::DiplomaticAction, penalty);
    ZV_LOG(u"Player %s broke relationship of type %s with player %s for a penalty of %f\n", owner->name.CStr(),
           AllianceType::ToString(allianceType), victim->name.CStr(), static_cast<double>(penalty));
}

int PlayerDiplomacyAI::GetAllianceTauntType(int allianceType, int allianceAction) {
    using T = TauntType;
    // The initializers below follow this field order, so a new row must list reject, accept, offer
    // and break in turn.
    struct Row {
        int reject, accept, offer, brk;
    };
    // The alliance type is the index, so the rows must stay in the order of the AllianceType
    // values. Types beyond the last row share the general pact taunts of kOtherPacts.
    static constexpr Row kRows[] = {
        {T::AllianceRejectTrade, T::AllianceAcceptTrade, T::AllianceOfferTrade, T::AllianceBreakTrade},
        {T::AllianceRejectExternalVision, T::AllianceAcceptExternalVision, T::AllianceOfferExternalVision,
         T::AllianceBreakExternalVision},
        {T::AllianceRejectInternalVision, T::AllianceAcceptInternalVision, T::AllianceOfferInternalVision,
         T::AllianceBreakInternalVision},
        {T::AllianceRejectCeaseFire, T::AllianceAcceptCeaseFire, T::AllianceOfferCeaseFire, T::AllianceBreakCeaseFire},
        {T::AllianceRejectPeaceTreaty, T::AllianceAcceptPeaceTreaty, T::AllianceOfferPeaceTreaty,
         T::AllianceBreakPeaceTreaty},
        {T::AllianceRejectResearchPact, T::AllianceAcceptResearchPact, T::AllianceOfferResearchPact,
         T::AllianceBreakResearchPact},
        {T::AllianceRejectEfficiencyPact, T::AllianceAcceptEfficiencyPact, T::AllianceOfferEfficiencyPact,
         T::AllianceBreakEfficiencyPact},
    };
    static constexpr Row kOtherPacts = {T::AllianceRejectPact, T::AllianceAcceptPact, T::AllianceOfferPact,
                                        T::AllianceBreakPact};
    // A bad type asserts only for a break; for the other actions it quietly gives Invalid, which
    // SendAllianceTaunt does not send.
    if (allianceType < 0 || allianceType >= AllianceType::Count) {
        if (allianceAction == AllianceAction::Break) ZV_ASSERT_MSG(false, u"false");
        return T::Invalid;
    }
    const Row& row = allianceType < static_cast<int>(std::size(kRows)) ? kRows[allianceType] : kOtherPacts;
    switch (allianceAction) {
        case AllianceAction::Reject: return row.reject;
        case AllianceAction::Accept: return row.accept;
        case AllianceAction::Offer: return row.offer;
        case AllianceAction::Break: return row.brk;
        default: ZV_ASSERT_MSG(false, u"false"); return T::Invalid;
    }
}

// Taunts are sent only when the other party is the active player, so treaty changes between other
// players pass without one.
void PlayerDiplomacyAI::SendAllianceTaunt(int other, int allianceType, int allianceAction) {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr || other != players->GetActivePlayerIndex()) return;
    const int taunt = GetAllianceTauntType(allianceType, allianceAction);
    if (taunt != TauntType::Invalid) TrySendTaunt(taunt, nullptr);
}

}  // namespace Zorv
