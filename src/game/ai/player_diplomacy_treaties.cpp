// The immediate side of the treaty rules: after every relationship change (and when a player
// loses) the alliances that the relationships no longer carry are switched off on both sides.
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// A warning is given while the partner's view is still this far above the threshold.
constexpr float kNearBreakingMargin = 2.0f;

bool IsNormalPlayerIndex(int index) { return index >= 0 && index < PlayerSetup::MaxNormalPlayerCount; }

}  // namespace

void PlayerDiplomacyAI::EnforceBreakThresholds(int other) {
    IPlayer* otherPlayer = OtherPlayer(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (owner == nullptr || otherPlayer == nullptr || otherPlayer == owner || def == nullptr) return;
    const int self = owner->GetIndex();
    const float mine = GetRelationship(other, false);
    PlayerDiplomacyAI& theirAI = otherPlayer->GetDiplomacyAI();
    const float theirs = theirAI.GetRelationship(self, false);
    if (!IsNormalPlayerIndex(self) || !IsNormalPlayerIndex(other)) return;
    PlayerInfo* theirRecord = theirAI.GetPlayerInfo(self);
    PlayerAlliance& myAlliance = owner->GetAlliance();
    PlayerAlliance& theirAlliance = otherPlayer->GetAlliance();
    // The partner's view as it stood at the last check: a warning goes out when it has just
    // crossed into the margin above a pact's threshold.
    const float oldTheirs = theirRecord != nullptr ? theirRecord->oldRelationship : theirs;
    const bool eitherLost = owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost ||
                            otherPlayer->GetVictoryStatus() == IPlayer::kVictoryStatusLost;
    for (int type = 0; type < AllianceType::Count; ++type) {
        const float threshold = def->breakRelationshipThreshold[type];
        const bool isPact = type >= PlayerAlliance::kFirstPactType;
        if (theirRecord != nullptr) {
            if (isPact && myAlliance.HasAlliance(other, type, false) &&
                oldTheirs > threshold + kNearBreakingMargin &&
                threshold + kNearBreakingMargin > theirs) {
                TrySendTaunt(TauntType::AlliancePactNearBreaking, nullptr);
            }
            theirRecord->oldRelationship = theirs;
        }
        const bool lockedForBoth = isPact && PlayerAlliance::IsAllianceTypeLocked(owner, type) &&
                                   PlayerAlliance::IsAllianceTypeLocked(otherPlayer, type);
        if (!(threshold > mine || threshold > theirs || lockedForBoth || eitherLost)) continue;
        if (myAlliance.GetAllianceStatus(other, type).isAllied) myAlliance.ChangeAlliance(other, type, false);
        if (theirAlliance.GetAllianceStatus(self, type).isAllied) theirAlliance.ChangeAlliance(self, type, false);
    }
}

}  // namespace Zorv
