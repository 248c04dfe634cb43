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
    // With both indexes inside the alliance records the alliance test and the status reads
    // report nothing and read nothing but the records: the test may then come after the
    // cheaper tests of the partner's view (else it comes first, as the rule reads).
    const bool quietAllianceTest = other < myAlliance.GetPlayerCount() && self < theirAlliance.GetPlayerCount();
    // Changing an alliance resizes no record: the two rows stay where they are.
    const auto* myStatuses = quietAllianceTest ? &myAlliance.perPlayer[other].statuses : nullptr;
    const auto* theirStatuses = quietAllianceTest ? &theirAlliance.perPlayer[self].statuses : nullptr;
    for (int type = 0; type < AllianceType::Count; ++type) {
        const float threshold = def->breakRelationshipThreshold[type];
        const bool isPact = type >= PlayerAlliance::kFirstPactType;
        if (theirRecord != nullptr) {
            const bool crossed = oldTheirs > threshold + kNearBreakingMargin && threshold + kNearBreakingMargin > theirs;
            if (isPact && (quietAllianceTest ? crossed && myAlliance.HasAlliance(other, type, false)
                                             : myAlliance.HasAlliance(other, type, false) && crossed)) {
                TrySendTaunt(TauntType::AlliancePactNearBreaking, nullptr);
            }
            theirRecord->oldRelationship = theirs;
        }
        // The lock test only reads the two players' research: it goes last.
        if (!(threshold > mine || threshold > theirs || eitherLost ||
              (isPact && PlayerAlliance::IsAllianceTypeLocked(owner, type) &&
               PlayerAlliance::IsAllianceTypeLocked(otherPlayer, type)))) {
            continue;
        }
        // Inside the records the statuses are read in place (as GetAllianceStatus reads them).
        const bool mineAllied =
            myStatuses != nullptr ? (*myStatuses)[type].isAllied : myAlliance.GetAllianceStatus(other, type).isAllied;
        if (mineAllied) myAlliance.ChangeAlliance(other, type, false);
        const bool theirsAllied =
            theirStatuses != nullptr ? (*theirStatuses)[type].isAllied : theirAlliance.GetAllianceStatus(self, type).isAllied;
        if (theirsAllied) theirAlliance.ChangeAlliance(self, type, false);
    }
}

}  // namespace Zorv
