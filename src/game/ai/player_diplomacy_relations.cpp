// The relationship modifiers that follow a player's alliances, factions and control, and the
// bookkeeping after each change of an alliance status: counts, pacts, highest alliances,
// diplomatic points rates and the view of each other's treaties with third players.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/name_registries.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// Keeps each player's relationship modifiers and treaty records in step with the alliances.
// OnAllianceChanged drives most of it: it counts the change, has the victory conditions checked,
// and, when a mutual alliance begins or ends, refreshes the records on both sides. The order
// matters there, since the points rates read the pact counts and highest alliances, and the
// diplomatic actions read the records of other players. Third players are refreshed too, because
// players judge each other by their treaties with others.
constexpr int kThirdPlayerCount = 10;

// The player's research faction, else its race's default faction.
int FactionIndexOf(const IPlayer& player) {
    const int researched = player.GetResearch().current.factionIndex;
    if (researched != -1) return researched;
    // Without a player definition the index is -1, which UpdateFactionRelations treats as no
    // relation.
    return player.GetPlayerDef() != nullptr ? player.GetPlayerDef()->defaultFactionNameIndex : -1;
}

int RaceIndexOf(const IPlayer& player) {
    return player.GetPlayerDef() != nullptr ? player.GetPlayerDef()->raceNameIndex : -1;
}

bool IsMutual(const IPlayer* player, int other, int type) {
    return player != nullptr && player->GetAlliance().HasAlliance(other, type, false);
}

// The list entry at the count, the count capped at the last entry; 0 for an empty list.
float PactCountEntry(const std::vector<float>& list, int count) {
    if (list.empty()) return 0.0f;
    // With entries 0, 1 and 3, a count of 2 gives 3, and so does a count of 7.
    return list[static_cast<size_t>(std::clamp(count, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

PlayerDiplomacyAI* PlayerDiplomacyAI::OtherDiplomacyAI(int other) const {
    IPlayer* player = OtherPlayer(other);
    return player != nullptr ? &player->GetDiplomacyAI() : nullptr;
}

void PlayerDiplomacyAI::AddTradeBonus(int other, float amount) {
    PlayerInfo* info = GetPlayerInfo(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (info == nullptr || def == nullptr) return;
    float& mod = info->relationshipMods[RelationshipModType::TradeBonus];
    const float x = mod + amount;
    // The bonus stays between 0 and the cap, so losses beyond 0 are not carried over to the next
    // gain.
    mod = x < 0.0f ? 0.0f : std::min(x, def->tradeBonusCap);
}

float PlayerDiplomacyAI::GetModifierSumWithoutAIBonus(int other) const {
    float sum = 0.0f;
    for (int k = 0; k < RelationshipModType::Count; ++k) sum += GetRelationshipMod(other, k);
    const PlayerInfo* info = GetPlayerInfo(other);
    return sum - (info != nullptr ? info->relationshipMods[RelationshipModType::AIBonus] : 0.0f);
}

// The value comes from the owner's own table for the other player's race, so the two players can
// hold different values for each other.
void PlayerDiplomacyAI::UpdateFactionRelations(int other) {
    PlayerInfo* info = GetPlayerInfo(other);
    const IPlayer* otherPlayer = OtherPlayer(other);
    if (info == nullptr || owner == nullptr || otherPlayer == nullptr) return;
    const int race = RaceIndexOf(*otherPlayer);
    const int ownFaction = FactionIndexOf(*owner);
    const int otherFaction = FactionIndexOf(*otherPlayer);
    const int factionCount = GetFactionNameRegistry().Size();
    float value = 0.0f;
    if (race >= 0 && race < owner->raceFactionRelationsMod.Size() && otherFaction >= 0 && otherFaction < factionCount &&
        ownFaction >= 0) {
        const auto& mods = owner->raceFactionRelationsMod[race].factionMod;
        // The table is laid out in rows by own faction: with 6 factions, own faction 2 and other
        // faction 4, the cell is 2 * 6 + 4 = 16.
        const int cell = ownFaction * factionCount + otherFaction;
        if (cell < mods.Size()) value = mods[cell];
    }
    // Written even when no cell was found, so that a value from an earlier faction does not
    // linger.
    info->relationshipMods[RelationshipModType::FactionRelations] = value;
}

// Judges the other player by its treaties with third players, read from that player's records and
// not from the owner's. The amount is worked out from the start on each call, so repeated calls do
// not add up.
void PlayerDiplomacyAI::UpdateDiplomaticActions(int other) {
    const PlayerDiplomacyAI* theirs = OtherDiplomacyAI(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (theirs == nullptr || def == nullptr || owner == nullptr) return;
    int allyPacts = 0;
    int enemyPacts = 0;
    float treatySum = 0.0f;
    for (int k = 0; k < kThirdPlayerCount; ++k) {
        if (k == other || k == owner->GetIndex()) continue;
        const PlayerInfo* record = theirs->GetPlayerInfo(k);
        if (record == nullptr) continue;
        const int h = record->highestAlliance;
        const bool hasHighest = h >= 0 && h < PlayerDiplomacyAIDef::kBasicAllianceCount;
        // Whether the third player is a friend is decided by the owner's own peace treaty with it:
        // the same pact of the other player counts under the ally tables or under the enemy
        // tables.
        if (owner->GetAlliance().HasAlliance(k, AllianceType::PeaceTreaty, false)) {
            allyPacts += record->pactCount;
            if (hasHighest) treatySum += def->allyTreatyRelationshipChanges[h];
        } else {
            enemyPacts += record->pactCount;
            if (hasHighest) treatySum += def->enemyTreatyRelationshipChanges[h];
        }
    }
    // Pacts are first added up over all third players and then looked up once, so two allies with
    // 1 and 2 pacts read the entry for 3. Treaties instead add one entry for each third player.
    const float amount = PactCountEntry(def->enemyPactCountRelationshipChanges, enemyPacts) + treatySum +
                         PactCountEntry(def->allyPactCountRelationshipChanges, allyPacts);
    ChangeRelationship(other, RelationshipChangeType::SetDiplomaticActions, amount);
}

void PlayerDiplomacyAI::UpdateHighestAlliance(int other) {
    PlayerInfo* info = GetPlayerInfo(other);
    if (info == nullptr || owner == nullptr) return;
    int highest = -1;
    // The order of this list is the ranking, and it is not the numeric order of the types. With a
    // mutual trade alliance and cease-fire the cease-fire is taken; with none of them the result
    // is -1.
    for (const int type : {AllianceType::PeaceTreaty, AllianceType::ExternalVision, AllianceType::InternalVision,
                           AllianceType::CeaseFire, AllianceType::Trade}) {
        if (IsMutual(owner, other, type)) {
            highest = type;
            break;
        }
    }
    info->highestAlliance = highest;
}

// Reads highestAlliance and pactCount from the record, so both must be up to date before the call.
void PlayerDiplomacyAI::UpdateDiplomaticPointsRate(int other) {
    PlayerInfo* info = GetPlayerInfo(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (info == nullptr) return;
    float rate = 0.0f;
    if (def != nullptr && info->highestAlliance == AllianceType::PeaceTreaty) {
        for (float points : def->diplomacyPointsForRelationship) rate += points;
        const int pacts = std::clamp(info->pactCount, 0, PlayerDiplomacyAIDef::kPactCountEntries);
        // The entries add up: 3 pacts bring entries 0, 1 and 2 together, not entry 2 alone.
        for (int i = 0; i < pacts; ++i) rate += def->diplomacyPointsForPactCount[i];
    }
    info->diplomaticPointsRate = rate;
}

void PlayerDiplomacyAI::OnAllianceChanged(int other, int allianceType, bool withdrawn, bool broken, bool nowMutual) {
    if (owner == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return;
    // Counts the owner's side only, and does so before the victory checks below. One-sided offers
    // count as well.
    owner->GetAlliance().allianceCounts[allianceType] += (withdrawn || broken) ? -1 : 1;
    PlayerSystem* players = owner->GetPlayerSystem();
    if (Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr) {
        GalaxySetup& setup = galaxy->GetGalaxySetup();
        setup.CheckDiplomaticVictory(*galaxy);
        setup.CheckLastAllianceStanding(*galaxy);
        setup.CheckOccupationVictory(*galaxy);
    }
    // An offer or a withdrawal that leaves nothing mutual changed stops here, since the records
    // below describe mutual alliances only.
    if (!broken && !nowMutual) return;
    const int self = owner->GetIndex();
    PlayerDiplomacyAI* theirs = OtherDiplomacyAI(other);
    if (allianceType >= PlayerAlliance::kFirstPactType) {
        // Both sides' records take the same step, which keeps the two pact counts equal if they
        // were equal before.
        const int change = broken ? -1 : 1;
        if (PlayerInfo* mine = GetPlayerInfo(other)) mine->pactCount += change;
        if (PlayerInfo* record = theirs != nullptr ? theirs->GetPlayerInfo(self) : nullptr) record->pactCount += change;
    } else {
        if (theirs != nullptr) theirs->UpdateHighestAlliance(self);
        UpdateHighestAlliance(other);
    }
    // Follows the pact counts and highest alliances, from which the rates are worked out.
    UpdateDiplomaticPointsRate(other);
    if (theirs != nullptr) theirs->UpdateDiplomaticPointsRate(self);
    UpdateDiplomaticActions(other);
    if (theirs != nullptr) theirs->UpdateDiplomaticActions(self);
    for (int k = 0; k < kThirdPlayerCount; ++k) {
        if (k == self || k == other) continue;
        // The two players must look at the third one anew as well: whether its treaties with their
        // partner count as an ally's or an enemy's depends on the peace treaty that may just have
        // changed.
        UpdateDiplomaticActions(k);
        if (theirs != nullptr) theirs->UpdateDiplomaticActions(k);
        if (PlayerDiplomacyAI* third = OtherDiplomacyAI(k)) {
            third->UpdateDiplomaticActions(self);
            third->UpdateDiplomaticActions(other);
        }
    }
}

}  // namespace Zorv
