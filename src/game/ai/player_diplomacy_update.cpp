// The diplomacy AI's periodic step of a computer player: relationship drift, the timed
// alliance, quest, foster, military-presence and random-quest passes, the foster target and
// its missions, and the surrender test.
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Slot of miscEntityDefNames.names that UpdateFosterMissions reads to create a mission. It has to
// follow the order of that table: if the entries there move, this index moves with them.
constexpr int kFosterDefNameIndex = 9;
constexpr int kMaxFosterMissions = 8;
// Both periods are in game seconds, as Now reads them: military presence is compared every 5
// minutes and the foster target is looked at every 10.
constexpr float kMilitaryPresencePeriod = 300.0f;
constexpr float kFosterTargetPeriod = 600.0f;

float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f; }
// The draws come from the core's random stream 0, so adding, dropping or reordering one shifts the
// values that later users of the stream receive. Without a core the draw is 0, which gives the
// shortest delays below.
float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

// Gives null for a missing owner, player system, entity or player part alike, so callers make one
// test and treat an empty seat as nobody.
IPlayer* PlayerOfIndex(const IPlayer* owner, int index) {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Entity* entity = players != nullptr ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// The index is checked before the slot is asked for: a player outside the normal range has no slot
// here, and callers need a fallback for null.
const PlayerSetupSlot* SlotOf(const IPlayer* player) {
    const int index = player != nullptr ? player->GetIndex() : -1;
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return nullptr;
    return player->GetPlayerSetupSlot();
}

float UsedSupply(const IPlayer* player) {
    const PlayerEconomyShipSlots& slots = player->shipSlots;
    return slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips + slots.supplySlotsUsedByTitans;
}

float OwnIncome(const IPlayer* player) {
    const PlayerEconomyRates& rates = player->GetRates();
    return rates.planetTaxIncomeRate + rates.tradeNetworkIncomeRate + rates.starBaseTaxIncomeRate +
           rates.capitalShipIncomeRate;
}

// The player's share of the largest value among the players 0..9; holds (returns 0) when the
// largest is not positive.
template <class Value>
float ShareOfLargest(const IPlayer* player, Value value) {
    // The player itself takes part in the search when its index is in the range, so its share is
    // then at most 1. Starting at zero means negative values never become the largest.
    float largest = 0.0f;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (const IPlayer* other = PlayerOfIndex(player, i)) largest = std::max(largest, value(other));
    }
    // With a largest value of 200 and 70 for this player the share is 0.35, which is under the 0.4
    // income limit in ShouldSurrender.
    return largest > 0.0f ? value(player) / largest : 0.0f;
}

}  // namespace

// Scales the relationship bonus that UpdateDiplomacy grants between computer players. The steps
// are a hand-set table, not a formula, so a new difficulty needs its own case; an unknown value
// asserts and then counts as the full 1.0.
float PlayerAI::GetAIBonusDifficultyFactor(int aiDifficulty) {
    switch (aiDifficulty) {
        case PlayerAIDifficulty::Easy: return 0.0f;
        case PlayerAIDifficulty::Medium: return 0.3f;
        case PlayerAIDifficulty::Hard: return 0.5f;
        case PlayerAIDifficulty::Unfair: return 0.6f;
        case PlayerAIDifficulty::Nightmare: return 0.8f;
        case PlayerAIDifficulty::Impossible: return 1.0f;
        default: ZV_ASSERT_MSG(false, u"false"); return 1.0f;
    }
}

// Alliances are stored once per side, and a pact counts here only when both sides have it switched
// on. A one-sided flag therefore reads as no alliance.
bool PlayerAI::IsMutualAlliance(int other, int allianceType) const {
    const IPlayer* otherPlayer = PlayerOfIndex(owner, other);
    if (owner == nullptr || otherPlayer == nullptr || other < 0) return false;
    const int self = owner->GetIndex();
    // Each index is looked up in the other player's records, so both record counts are tested
    // before either status is read. A failed test means no alliance, not an error.
    if (self < 0 || other >= owner->GetAlliance().GetPlayerCount() ||
        self >= otherPlayer->GetAlliance().GetPlayerCount()) {
        return false;
    }
    return owner->GetAlliance().GetAllianceStatus(other, allianceType).isAllied &&
           otherPlayer->GetAlliance().GetAllianceStatus(self, allianceType).isAllied;
}

// One step of the diplomacy. Drift runs on each call and is scaled by the elapsed time; the
// heavier passes wait for their own due times. The order matters: relationships are moved first,
// so the alliance, quest and foster passes judge the new values.
void PlayerAI::UpdateDiplomacy() {
    PlayerDiplomacyAI& diplomacy = diplomacyAI;
    const PlayerDiplomacyAIDef* def = diplomacy.GetDefinition();
    if (owner == nullptr || def == nullptr) return;
    const float now = Now();
    // The stored time moves on only after the owner and definition tests, so a call that returned
    // early uses up no time and the next full step covers the whole gap.
    const float dt = now - lastDiplomacyUpdateTime;
    lastDiplomacyUpdateTime = now;
    const int self = owner->GetIndex();

    // Runs before the foster target is reconsidered further down, so a newly picked target gets
    // its first mission on the next step.
    UpdateFosterMissions();
    const PlayerSetupSlot* ownSlot = SlotOf(owner);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == self) continue;
        // Rates are per game second: a rate of 0.01 over a step of 2 seconds changes the
        // relationship by 0.02, however often the step is called.
        diplomacy.ChangeRelationship(i, RelationshipChangeType::ResourceGiven, def->resourceGivenChangeRate * dt);
        // The trade bonus is left to decay only while no trade pact stands on both sides; a pact
        // held by one side alone does not stop it.
        if (!IsMutualAlliance(i, AllianceType::Trade)) {
            diplomacy.ChangeRelationship(i, RelationshipChangeType::TradeBonusDecay, def->tradeBonusDecayRate * dt);
        }
        if (PlayerDiplomacyAI::PlayerInfo* info = diplomacy.GetPlayerInfo(i)) info->UpdateQuestMods(dt);
        diplomacy.ChangeRelationship(i, RelationshipChangeType::RefreshMissions, 0.0f);
        diplomacy.ChangeRelationship(i, RelationshipChangeType::MilitaryActionsDecay, def->militaryActionsDecayRate * dt);
        IPlayer* other = PlayerOfIndex(owner, i);
        // This bonus goes the other way round: it raises the other player's view of this one, by
        // this player's difficulty. Both must be under computer control, so a human's
        // relationships are not lifted by it.
        if (other != nullptr && owner->IsPlayerAIControlActive() && other->IsPlayerAIControlActive()) {
            // An owner without a normal setup slot falls back to the highest difficulty, a factor
            // of 1.0.
            const float factor =
                GetAIBonusDifficultyFactor(ownSlot != nullptr ? ownSlot->aiDifficulty : PlayerAIDifficulty::Impossible);
            other->GetDiplomacyAI().ChangeRelationship(self, RelationshipChangeType::AIBonus,
                                                       def->aiBonusRate * factor * dt);
        }
    }

    // The debug switch lets this pass run on each step, whatever the due time says.
    if (now > diplomacy.nextTimeToUpdateAlliances || IsSimulationDebugSwitchOn(GetAIAlwaysAcceptAlliancesToggle())) {
        // The next pass is due 5 to 15 seconds from now. Counting from now and adding a random
        // part keeps the computer players from all working in the same step.
        diplomacy.nextTimeToUpdateAlliances = now + 5.0f + 10.0f * Draw();
        diplomacy.UpdateAlliances();
        // A surrender is the galaxy's defeat, with its chat line and its end of the quests,
        // and then the checks a defeat may decide.
        PlayerSystem* players = owner->GetPlayerSystem();
        Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
        // The surrender test sits inside the timed pass, so it is made every few seconds and not
        // on each step. The index range is tested first because a defeat applies to a normal
        // player's seat.
        if (galaxy != nullptr && self >= 0 && self < PlayerSetup::MaxNormalPlayerCount && ShouldSurrender()) {
            GalaxySetup& setup = galaxy->GetGalaxySetup();
            setup.SetPlayerDefeated(*galaxy, self, VictoryType::Military);
            setup.CheckDiplomaticVictory(*galaxy);
            setup.CheckLastAllianceStanding(*galaxy);
            setup.CheckOccupationVictory(*galaxy);
        }
    }

    // The quests sent earlier: those past their deadline fail, ended ones go.
    diplomacy.questManager.UpdateSentQuests();
    if (now > diplomacy.nextTimeToUpdateQuestsAndTaunts) {
        // The delay is 10 to 90 seconds and is set even when no quest can be offered, so a refusal
        // waits for the next pass as well.
        diplomacy.nextTimeToUpdateQuestsAndTaunts = now + 10.0f + 80.0f * Draw();
        QuestManager& quests = diplomacy.questManager;
        // Reasons that lie with the sender are tested once here; those that depend on the receiver
        // are left to CreateQuest inside the loop.
        if (quests.CanOfferQuests(false) == 0) {
            for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
                PlayerDiplomacyAI::PlayerInfo* info = diplomacy.GetPlayerInfo(i);
                // The delay counts passes, not seconds: a count of 3 skips this player for three
                // quest passes, and an offer is tried on the fourth.
                if (info != nullptr && info->missionOfferDelayCount > 0) {
                    --info->missionOfferDelayCount;
                } else if (Entity* quest = quests.CreateQuest(i, false)) {
                    quests.SendOrRelease(quest);
                }
            }
        }
    }

    if (now > diplomacy.nextTimeToUpdateFosterTarget) {
        UpdateFosterTarget();
        // The due time advances from its old value and not from now, so a late step does not shift
        // the rhythm. If several periods were missed, following steps make them up one at a time.
        diplomacy.nextTimeToUpdateFosterTarget += kFosterTargetPeriod;
    }

    if (now > nextTimeToUpdateMilitaryPresence) {
        // Supply in use as a share of the player's maximum. A maximum of zero gives 0 instead of a
        // division by zero.
        auto usage = [](const IPlayer* player) {
            const float max = player->shipSlots.maxQueuedSupplySlots;
            return max != 0.0f ? UsedSupply(player) / max : 0.0f;
        };
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const IPlayer* other = PlayerOfIndex(owner, i);
            if (i == self || other == nullptr) continue;
            float a = usage(owner);
            float b = usage(other);
            float x = 0.0f;
            // A negative usage is counted as a full 1, for the owner here and for the other player
            // in the branch below, where dividing by 1 leaves a - 1.
            if (a < 0.0f) a = 1.0f;
            if (b < 0.0f) {
                x = a - 1.0f;
            } else if (b != 0.0f) {
                // Relative strength around zero: 0.5 against 0.25 gives 1.0, 0.25 against 0.5
                // gives -0.5, and equal usage gives 0.
                x = a / b - 1.0f;
            } else {
                // Nothing can be divided by an unused fleet: two idle players are equal, and
                // otherwise the owner gets the definition's maximum.
                x = a == 0.0f ? 0.0f : def->militaryPresenceMax;
            }
            diplomacy.ChangeRelationship(i, RelationshipChangeType::SetMilitaryPresence, x);
        }
        nextTimeToUpdateMilitaryPresence += kMilitaryPresencePeriod;
    }

    if (now > nextTimeToOfferRandomQuest) {
        const int v = static_cast<int>(100.0f * Draw());
        // The one draw serves twice: above 60 it lets the quest through, and the same number then
        // picks the human receiver in TrySendRandomQuest. A draw of 0.75 gives 75, which passes;
        // 0.6 or less does not.
        if (v > 60) diplomacy.questManager.TrySendRandomQuest(v);
        nextTimeToOfferRandomQuest += 300.0f + 300.0f * Draw();
    }
}

// Friends are those in the player's own alliance record, and friends of friends are not followed.
// With 10 of its own and a friend using 30, the player counts as 40, so a weak member of a strong
// alliance is not pushed into surrender.
float PlayerAI::GetAllianceSupplyUsed(const IPlayer* player) {
    if (player == nullptr) return 0.0f;
    float sum = UsedSupply(player);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const IPlayer* other = PlayerOfIndex(player, i);
        if (other != nullptr && other != player && player->GetAlliance().IsFriendlyToPlayer(i)) sum += UsedSupply(other);
    }
    return sum;
}

float PlayerAI::GetAllianceIncome(const IPlayer* player) {
    if (player == nullptr) return 0.0f;
    float sum = OwnIncome(player);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const IPlayer* other = PlayerOfIndex(player, i);
        if (other != nullptr && other != player && player->GetAlliance().IsFriendlyToPlayer(i)) sum += OwnIncome(other);
    }
    return sum;
}

// The conditions must all hold, and the cheap ones come before the loops over the players: more
// than an hour played, a low share of income and of supply, and a clear loss of planets.
bool PlayerAI::ShouldSurrender() const {
    const Entity* entity = owner != nullptr ? owner->GetEntity() : nullptr;
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (galaxy == nullptr || !galaxy->GetGalaxySetup().gameOptions.isAISurrenderActive) return false;
    const PlayerSetupSlot* slot = SlotOf(owner);
    // A seat marked as human does not surrender while a friendly player is still in the game.
    if (slot != nullptr && slot->status == PlayerSetupSlotStatus::Human) {
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const IPlayer* other = PlayerOfIndex(owner, i);
            if (i == owner->GetIndex() || other == nullptr) continue;
            if (other->GetVictoryStatus() != IPlayer::kVictoryStatusLost && owner->GetAlliance().IsFriendlyToPlayer(i)) {
                return false;
            }
        }
    }
    if (Now() <= 3600.0f) return false;
    if (ShareOfLargest(owner, &PlayerAI::GetAllianceIncome) >= 0.4f) return false;
    if (ShareOfLargest(owner, &PlayerAI::GetAllianceSupplyUsed) >= 0.25f) return false;
    const PlayerEntities& entities = owner->GetEntities();
    const int h = entities.maxOwnedPlanetsCount;
    // A player that never owned a planet has nothing to measure a loss against, and this test also
    // keeps zero out of the division.
    if (h == 0) return false;
    // Loss is measured from the highest number of planets ever held: with a peak of 10, owning 6
    // gives 0.4 and surrenders, while owning 7 gives 0.3, which is not above the limit.
    return static_cast<float>(h - entities.ownedPlanets.Size()) / static_cast<float>(h) > 0.3f;
}

// Looks through the players with a mutual peace treaty or cease-fire and asks whether one of them
// already fosters this index. UpdateFosterTarget uses it to spread partners over different
// targets.
bool PlayerAI::IsFosterTargetOfPartner(int index) const {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (owner == nullptr || i == owner->GetIndex()) continue;
        if (!IsMutualAlliance(i, AllianceType::PeaceTreaty) && !IsMutualAlliance(i, AllianceType::CeaseFire)) continue;
        const IPlayer* other = PlayerOfIndex(owner, i);
        const PlayerDiplomacyAI* partner = other != nullptr ? &other->GetDiplomacyAI() : nullptr;
        if (partner != nullptr && partner->fosterTargetIndex == index) return true;
    }
    return false;
}

// Also called when a SendEnvoy quest is accepted, so the target can change outside the timed pass.
// Passing -1 changes nothing, and naming the present target again leaves its running missions
// alone.
void PlayerAI::SetFosterTarget(int index) {
    if (index == -1 || index == diplomacyAI.fosterTargetIndex || owner == nullptr) return;
    diplomacyAI.fosterTargetIndex = index;
    // Missions still running belong to the former target's planets. They are finished here, which
    // makes room under the mission limit for the new target.
    GalaxyEntityList missions;
    missionManagement.GetMissionsOfType(missions, MissionType::FosterRelationships);
    for (Entity* mission : missions) {
        if (IMission* part = mission != nullptr ? mission->GetIMissionPtr() : nullptr) part->Finish();
    }
}

void PlayerAI::UpdateFosterTarget() {
    if (owner == nullptr) return;
    const int current = diplomacyAI.fosterTargetIndex;
    // A target is kept as long as either pact with it stands, even if a friendlier player has
    // turned up since.
    if (current != -1 && (IsMutualAlliance(current, AllianceType::PeaceTreaty) ||
                          IsMutualAlliance(current, AllianceType::CeaseFire))) {
        return;
    }
    std::vector<int> peace, ceaseFire;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == owner->GetIndex()) continue;
        if (IsMutualAlliance(i, AllianceType::PeaceTreaty)) {
            peace.push_back(i);
        } else if (IsMutualAlliance(i, AllianceType::CeaseFire)) {
            ceaseFire.push_back(i);
        }
    }
    // Cease-fire partners are considered only when there is no peace partner at all. If each peace
    // partner is already taken by another, no new target is chosen.
    const std::vector<int>& list = !peace.empty() ? peace : ceaseFire;
    std::vector<int> best;
    float bestValue = 0.0f;
    for (int i : list) {
        if (IsFosterTargetOfPartner(i)) continue;
        const IPlayer* other = PlayerOfIndex(owner, i);
        // What counts is how the other player sees the owner, not the reverse. Views below zero
        // never qualify, because the best value starts at 0.
        const float value = other != nullptr ? other->GetDiplomacyAI().GetRelationship(owner->GetIndex(), true) : 0.0f;
        if (value > bestValue) {
            bestValue = value;
            best.clear();
            best.push_back(i);
        } else if (value == bestValue) {
            // Equal values are collected for a draw: views of 3, 5 and 5 leave the two fives.
            best.push_back(i);
        }
    }
    if (best.empty()) return;
    // With two left, a draw of 0.5 picks the second. The minimum keeps a draw of exactly 1.0 from
    // pointing one past the end.
    const size_t pick = std::min(static_cast<size_t>(Draw() * static_cast<float>(best.size())), best.size() - 1);
    SetFosterTarget(best[pick]);
}

// Starts at most one mission per call, so the envoys build up over several steps until the limit
// is reached. It needs a target, finished star base research and the required game stage.
void PlayerAI::UpdateFosterMissions() {
    const int fosterTargetIndex = diplomacyAI.fosterTargetIndex;
    if (owner == nullptr || fosterTargetIndex == -1 || g_GameplayConstants == nullptr) return;
    if (!buildAI.research.IsStarBaseResearchComplete()) return;
    if (!IsGameStageReached(4, 20.0f)) return;
    MissionManagement& missions = missionManagement;
    GalaxyEntityList running;
    missions.GetMissionsOfType(running, MissionType::FosterRelationships);
    if (running.Size() >= kMaxFosterMissions) return;
    const IPlayer* target = PlayerOfIndex(owner, fosterTargetIndex);
    if (target == nullptr) return;
    for (Entity* planet : target->GetEntities().ownedPlanets) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr || part->CanColonize(fosterTargetIndex, false) == ColonizeStatus::NotColonizable) continue;
        bool taken = false;
        for (Entity* mission : running) {
            const IMission* m = mission != nullptr ? mission->GetIMissionPtr() : nullptr;
            // A finished mission no longer holds its planet, so that planet can be chosen again.
            if (m != nullptr && !m->IsDone() && m->target == planet) taken = true;
        }
        if (taken) continue;
        Entity* created = missions.CreateOwnMission(
            planet, g_GameplayConstants->miscEntityDefNames.names[kFosterDefNameIndex], 13.0f);
        if (IMission* m = created != nullptr ? created->GetIMissionPtr() : nullptr) m->Start();
        // The step ends after the first free planet, whether or not the mission could be created;
        // the next call tries again.
        return;
    }
}

}  // namespace Zorv
