/*
 * Holds one player's view of every other player as a PlayerInfo record of modifiers, and turns
 * those modifiers into a relationship value, a level, a text and a colour. Changes enter through
 * ChangeRelationship, which edits the record and, once the simulation runs, lets
 * EnforceBreakThresholds test the alliances against the new value. Some modifiers are worked out
 * on reading from research and treaties, so readers go through GetRelationshipMod or
 * GetRelationship and not the stored array. Quest bonuses decay in UpdateQuestMods and reach the
 * relationship at the next RefreshMissions change. One Transfer template both saves and loads the
 * state, and the checksums condense most of it into one number.
 */
#include "game/ai/player_diplomacy_ai.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

// The new total stays in questModTotal until ChangeRelationship is called with RefreshMissions,
// which copies it into the Missions modifier; decaying alone leaves the relationship as it was.
void PlayerDiplomacyAI::PlayerInfo::UpdateQuestMods(float elapsedSeconds) {
    float total = 0.0f;
    for (QuestMod& mod : questMods) {
        // With an amount of 3, a decay rate of 0.5 and 4 seconds, 1 is left; after 10 seconds the
        // floor gives 0 instead of -2, so a spent bonus cannot turn into a penalty.
        mod.ModifierAmount = std::max(0.0f, mod.ModifierAmount - mod.DecayRate * elapsedSeconds);
        total += mod.ModifierAmount;
    }
    // Storing the total before the erase is sound because the entries about to go were floored at
    // 0 and added nothing.
    questModTotal = total;
    questMods.erase(std::remove_if(questMods.begin(), questMods.end(),
                                   [](const QuestMod& mod) { return mod.ModifierAmount <= 0.0f; }),
                    questMods.end());
}

// Floats go through Fletcher32 and integers are added as they are. The sum is unsigned, so it
// wraps on overflow, and a highestAlliance of -1 converts to a large value in a defined way.
uint32_t PlayerDiplomacyAI::PlayerInfo::ComputeCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = Fletcher32(lastOfferTime);
    for (float mod : relationshipMods) sum += Fletcher32(mod);
    sum += Fletcher32(diplomaticModifierActionsMod);
    // These integers are added without hashing, so the four together count by their sum.
    sum += static_cast<uint32_t>(highestAlliance) + static_cast<uint32_t>(pactCount) +
           static_cast<uint32_t>(missionOfferDelayCount) + static_cast<uint32_t>(missionRejectCount);
    for (const QuestMod& mod : questMods) sum += Fletcher32(mod.ModifierAmount) + Fletcher32(mod.DecayRate);
    sum += Fletcher32(questModTotal) + Fletcher32(failedQuestModTotal) + Fletcher32(oldRelationship);
    sum += static_cast<uint32_t>(empireDistance);
    return sum;
}

void PlayerDiplomacyAI::SetPlayerCount(int count) {
    ZV_ASSERT_MSG(count >= 0 && count <= kMaxPlayerInfoCount, u"count >= 0 && count <= kMaxPlayerInfoCount");
    // The clamp keeps the size within bounds even where the assertion lets the run continue.
    // Shrinking drops the records at the end, and growing may move the vector's storage, so a
    // pointer from GetPlayerInfo must not be held across this call.
    playerInfo.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPlayerInfoCount)));
}

PlayerDiplomacyAI::PlayerInfo* PlayerDiplomacyAI::GetPlayerInfo(int other) {
    // The range test comes before the cast, since a negative index would become a huge unsigned
    // one. Callers rely on the null to treat an unknown player as having no record.
    return other >= 0 && other < GetPlayerCount() ? &playerInfo[static_cast<size_t>(other)] : nullptr;
}
const PlayerDiplomacyAI::PlayerInfo* PlayerDiplomacyAI::GetPlayerInfo(int other) const {
    return other >= 0 && other < GetPlayerCount() ? &playerInfo[static_cast<size_t>(other)] : nullptr;
}

const PlayerDiplomacyAIDef* PlayerDiplomacyAI::GetDefinition() const {
    // A definition set on this object wins over the shared gameplay constants. Both can be absent,
    // so callers test the result and fall back to a value such as 0.
    if (definition != nullptr) return definition;
    return g_GameplayConstants != nullptr ? &g_GameplayConstants->playerDiplomacyAIDef : nullptr;
}

// Each link from the owner to the other's player interface may be missing, and any gap ends in
// null, which callers must test before use.
IPlayer* PlayerDiplomacyAI::OtherPlayer(int other) const {
    const PlayerSystem* system = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Entity* entity = system != nullptr ? system->GetPlayer(other) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

bool PlayerDiplomacyAI::IsLockedTeammate(int other) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    return players != nullptr && players->economyOptions.areTeamsLocked &&
           owner->GetAlliance().HasAlliance(other, AllianceType::PeaceTreaty, false);
}

// Answers one modifier as it counts now, which for race, diplomatic actions, adjacency and
// research can differ from the stored number. It calls itself to form sums, so a new case that
// needs a sum must leave its own type out.
float PlayerDiplomacyAI::GetRelationshipMod(int other, int modType) const {
    const PlayerInfo* info = GetPlayerInfo(other);
    if (info == nullptr) return 0.0f;
    const PlayerDiplomacyAIDef* def = GetDefinition();
    // The total for -1 caps the bonus modifiers together with the rest, unlike GetRelationship,
    // which adds bonuses above the cap. With a maximum of 20, modifiers summing to 27 give 20, and
    // a sum of -3 gives 0.
    if (modType == -1) {
        float sum = 0.0f;
        for (int k = 0; k < RelationshipModType::Count; ++k) sum += GetRelationshipMod(other, k);
        if (sum < 0.0f) return 0.0f;
        return def != nullptr ? std::min(sum, def->maxRelationship) : sum;
    }
    switch (modType) {
        case RelationshipModType::RaceRelations: {
            // A player whose research lifts the racial penalty is disliked for its race a
            // quarter as much; a liking stays whole.
            const float value = info->relationshipMods[modType];
            const IPlayer* otherPlayer = OtherPlayer(other);
            const bool lifted = otherPlayer != nullptr &&
                                otherPlayer->GetResearch().GetModifiers(false).boolModifiers
                                    [ResearchBoolModifierType::RemoveRacialRelationPenalty];
            // A stored -8 becomes -2 once the penalty is lifted, as the larger of -8 and -2; a
            // stored 4 stays 4, as the larger of 4 and 1.
            return lifted ? std::max(value, 0.25f * value) : value;
        }
        case RelationshipModType::DiplomaticActions:
            if (IsLockedTeammate(other)) {
                // Locked teammates stand at the maximum before envoy and computer-player
                // bonuses: this modifier makes up the gap left by all the others.
                float rest = 0.0f;
                // Skipping DiplomaticActions is what ends the recursion, since asking for it here
                // would enter this same branch again.
                for (int k = 0; k < RelationshipModType::Count; ++k) {
                    if (k == RelationshipModType::DiplomaticActions || k == RelationshipModType::AIBonus ||
                        k == RelationshipModType::EnvoyBonus) {
                        continue;
                    }
                    rest += GetRelationshipMod(other, k);
                }
                // With a maximum of 20 and the others at 12 the answer is 8; when they already
                // reach 25 it is 0, so the modifier never pulls a teammate down. The stored value
                // is not used for locked teammates.
                return std::max(0.0f, (def != nullptr ? def->maxRelationship : 0.0f) - rest);
            }
            return info->relationshipMods[modType];
        case RelationshipModType::AdjacentTerritory:
            if (owner != nullptr && owner->GetAlliance().HasAlliance(other, AllianceType::PeaceTreaty, false)) return 0.0f;
            return info->relationshipMods[modType];
        // The stored slot of this type is not read: the value follows both players' research at
        // once, and either half counts as 0 when its player is missing.
        case RelationshipModType::ResearchBonus: {
            const IPlayer* otherPlayer = OtherPlayer(other);
            float value = otherPlayer != nullptr
                              ? otherPlayer->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::RelationshipBonus)
                              : 0.0f;
            if (owner != nullptr) value += owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::SelfRelationshipBonus);
            return value;
        }
        default:
            // The bounds test protects the array index below from a type outside the enumeration,
            // which reads as 0.
            if (modType < 0 || modType >= RelationshipModType::Count) return 0.0f;
            return info->relationshipMods[modType];
    }
}

// Splits the modifiers into a capped base and an uncapped bonus. With a maximum of 20, a base of
// 26 and a bonus of 5 give 25, while a bonus of 30 gives 50, cut to 40. Without a record both
// parts stay 0.
float PlayerDiplomacyAI::GetRelationship(int other, bool allowNegative) const {
    float base = 0.0f;
    float bonus = 0.0f;
    if (const PlayerInfo* info = GetPlayerInfo(other)) {
        // The other player, looked up once for the two modifiers that read its research.
        const IPlayer* otherPlayer = OtherPlayer(other);
        for (int k = 0; k < RelationshipModType::Count; ++k) {
            // The modifiers GetRelationshipMod answers as they are kept are read here directly,
            // and those it works out (but the locked teammates' diplomatic actions) are worked
            // out here as it does.
            float value;
            switch (k) {
                case RelationshipModType::RaceRelations: {
                    value = info->relationshipMods[k];
                    const bool lifted = otherPlayer != nullptr &&
                                        otherPlayer->GetResearch().GetModifiers(false).boolModifiers
                                            [ResearchBoolModifierType::RemoveRacialRelationPenalty];
                    if (lifted) value = std::max(value, 0.25f * value);
                    break;
                }
                // Handed to GetRelationshipMod because a locked teammate's value depends on the
                // other modifiers. A change to how any other case is worked out there has to be
                // repeated in this switch, or the two functions disagree.
                case RelationshipModType::DiplomaticActions: value = GetRelationshipMod(other, k); break;
                case RelationshipModType::AdjacentTerritory:
                    value = owner != nullptr && owner->GetAlliance().HasAlliance(other, AllianceType::PeaceTreaty, false)
                                ? 0.0f
                                : info->relationshipMods[k];
                    break;
                case RelationshipModType::ResearchBonus:
                    value = otherPlayer != nullptr
                                ? otherPlayer->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::RelationshipBonus)
                                : 0.0f;
                    if (owner != nullptr) {
                        value += owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::SelfRelationshipBonus);
                    }
                    break;
                default: value = info->relationshipMods[k]; break;
            }
            (RelationshipModType::IsBonus(k) ? bonus : base) += value;
        }
    }
    const PlayerDiplomacyAIDef* def = GetDefinition();
    const float maxRelationship = def != nullptr ? def->maxRelationship : 0.0f;
    // The cap is applied before the bonus is added; capping the sum instead would make every bonus
    // worthless to a player already at the maximum. A negative base passes through, so -6 with a
    // bonus of 2 gives -4.
    const float total = std::min(base, maxRelationship) + bonus;
    if (allowNegative) return std::min(2.0f * maxRelationship, total);
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    return std::clamp(total, 0.0f, std::max(0.0f, 2.0f * maxRelationship));
}

// The walk stops at the first threshold not reached, so the thresholds must be in ascending order.
// With 0, 5 and 10 as the first three, a relationship of 7 gives level 1; a value below the first
// gives 0 as well.
int PlayerDiplomacyAI::GetRelationshipLevel(const PlayerDiplomacyAIDef& def, float relationship) {
    int level = 0;
    for (int i = 0; i < RelationshipLevel::Count; ++i) {
        if (relationship >= def.flavorTextLevel[i]) {
            level = i;
        } else {
            break;
        }
    }
    return level;
}

namespace {

// The colour table's green and aquamarine (its entries are in the web names' order).
constexpr int kNamedGreen = 50;
constexpr int kNamedAquamarine = 3;

// Mixes each channel linearly, from at t = 0 and to at t = 1, and fixes alpha at 1. t is not
// clamped here, so its range is the caller's concern.
Color Blend(const Color& from, const Color& to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1.0f);
}

}  // namespace

Color PlayerDiplomacyAI::GetRelationshipColor(const PlayerDiplomacyAIDef& def, float relationship) {
    // The scale runs to twice the maximum because bonuses can lift a relationship that far. With a
    // maximum of 20 a quarter is 10, so 25 falls in the third quarter and blends green and
    // aquamarine half and half.
    const float quarter = 2.0f * def.maxRelationship / 4.0f;
    const Color red(NamedColor::Red);
    const Color yellow(NamedColor::Yellow);
    const Color green(kNamedGreen);
    const Color aquamarine(kNamedAquamarine);
    const Color white(NamedColor::White);
    // Written as a negation so that a NaN quarter is caught along with zero and negative ones,
    // before the divisions below.
    if (!(quarter > 0.0f)) return relationship > 0.0f ? white : red;
    if (relationship < quarter) return Blend(red, yellow, relationship / quarter);
    if (relationship < 2.0f * quarter) return Blend(yellow, green, (relationship - quarter) / quarter);
    if (relationship < 3.0f * quarter) return Blend(green, aquamarine, (relationship - 2.0f * quarter) / quarter);
    return Blend(aquamarine, white, (relationship - 3.0f * quarter) / quarter);
}

// The table is indexed by the level, so its order has to match RelationshipLevel. The strings are
// static, and the returned pointer stays valid for the whole run.
const Char* PlayerDiplomacyAI::GetRelationshipLevelStringId(int level) {
    static const Char* const kIds[RelationshipLevel::Count] = {
        u"IDS_RELATIONSHIPINFOCARD_HATEFUL",     u"IDS_RELATIONSHIPINFOCARD_ABYSMAL",
        u"IDS_RELATIONSHIPINFOCARD_WARMING",     u"IDS_RELATIONSHIPINFOCARD_NEUTRAL",
        u"IDS_RELATIONSHIPINFOCARD_FRIENDLY",    u"IDS_RELATIONSHIPINFOCARD_PEACEFUL",
        u"IDS_RELATIONSHIPINFOCARD_COOPERATIVE", u"IDS_RELATIONSHIPINFOCARD_BENEFICIAL",
        u"IDS_RELATIONSHIPINFOCARD_SYMBIOTIC",   u"IDS_RELATIONSHIPINFOCARD_DEVOTED",
    };
    return level >= 0 && level < RelationshipLevel::Count ? kIds[level] : u"";
}

// Always hands back a usable pointer: the identifier stands in before the string system has
// started and when the lookup yields null.
const Char* PlayerDiplomacyAI::GetRelationshipLevelText(const PlayerDiplomacyAIDef& def, float relationship) {
    const Char* id = GetRelationshipLevelStringId(GetRelationshipLevel(def, relationship));
    const Char* text = g_StringSystem != nullptr && g_StringSystem->HasStartedUp() ? g_StringSystem->GetString(id) : nullptr;
    return text != nullptr ? text : id;
}

// Keeps the modifier between rejectMissionsMin and 0. With a minimum of -10, -8 plus -5 stops at
// -10, and -3 plus 5 stops at 0, so rejections can be forgiven but never turn into a liking.
void PlayerDiplomacyAI::AddMissionRejections(int other, float amount) {
    PlayerInfo* info = GetPlayerInfo(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (info == nullptr || def == nullptr) return;
    float& mod = info->relationshipMods[RelationshipModType::MissionRejections];
    const float x = mod + amount;
    mod = x < def->rejectMissionsMin ? def->rejectMissionsMin : std::min(0.0f, x);
}

void PlayerDiplomacyAI::ChangeRelationship(int other, int changeType, float amount) {
    PlayerInfo* info = GetPlayerInfo(other);
    // Past this line the record, the owner and the other player all exist, which is why the cases
    // below dereference them without further tests.
    if (info == nullptr || owner == nullptr || other == owner->GetIndex() || OtherPlayer(other) == nullptr) return;
    switch (changeType) {
        // Changes no modifier by itself; it serves to reach the threshold check at the end.
        case RelationshipChangeType::Refresh:
            break;
        case RelationshipChangeType::RefreshMissions:
            // Overwrites the modifier with the two kept totals, so repeating the change has no
            // further effect. UpdateQuestMods has to run first for a fresh sum.
            info->relationshipMods[RelationshipModType::Missions] = info->failedQuestModTotal + info->questModTotal;
            break;
        case RelationshipChangeType::ClearMissionRejections: {
            const PlayerDiplomacyAIDef* def = GetDefinition();
            // Adding the whole depth of the range is enough to reach 0 from any value in it: with
            // a minimum of -10, -4 becomes 6 and is cut to 0.
            AddMissionRejections(other, def != nullptr ? -def->rejectMissionsMin : 0.0f);
            break;
        }
        case RelationshipChangeType::MissionRejected:
            AddMissionRejections(other, amount);
            break;
        case RelationshipChangeType::MilitaryAction:
            AddMilitaryAction(other, amount);
            break;
        case RelationshipChangeType::EnvoyBonus:
            // The planets keep each envoy bonus within its ceiling; the change is booked as it is.
            info->relationshipMods[RelationshipModType::EnvoyBonus] += amount;
            break;
        case RelationshipChangeType::ResourceGiven: {
            // Gifts raise the modifier up to the cap, which the giver's research may lift.
            const PlayerDiplomacyAIDef* def = GetDefinition();
            const float x = info->relationshipMods[RelationshipModType::ResourceGiven] + amount;
            const float cap = (def != nullptr ? def->resourceGivenMax : 0.0f) +
                              OtherPlayer(other)->GetResearch().GetResearchFloatModifier(
                                  ResearchFloatModifierType::TemporaryRelationshipFromGiveResourceMaxAdjustment);
            // With a cap of 5, a gift of 3 on top of 4 gives 5. A negative amount takes the
            // modifier down, but no further than 0.
            info->relationshipMods[RelationshipModType::ResourceGiven] = x < 0.0f ? 0.0f : std::min(x, cap);
            break;
        }
        case RelationshipChangeType::SetAggressiveness: {
            // The cache is refreshed before the race entry is read from it below. A race index
            // that is missing or outside the table gives 0.
            owner->CacheRaceFactionRelations();
            const IPlayerDef* otherDef = OtherPlayer(other)->GetPlayerDef();
            const int race = otherDef != nullptr ? otherDef->raceNameIndex : -1;
            info->relationshipMods[RelationshipModType::RaceRelations] =
                race >= 0 && race < owner->raceFactionRelationsMod.Size() ? owner->raceFactionRelationsMod[race].raceMod : 0.0f;
            UpdateFactionRelations(other);
            info->relationshipMods[RelationshipModType::Aggressiveness] = amount;
            break;
        }
        case RelationshipChangeType::RefreshFactionRelations:
            UpdateFactionRelations(other);
            break;
        case RelationshipChangeType::MilitaryActionsDecay: {
            // The decay rate is negative: the modifier falls towards 0 but never below it.
            float& mod = info->relationshipMods[RelationshipModType::MilitaryActions];
            // A modifier at or below 0 is left alone. With an amount of -2, 1.5 goes to 0 and -3
            // stays -3.
            if (mod > 0.0f) mod = std::max(mod + amount, 0.0f);
            break;
        }
        case RelationshipChangeType::SetMilitaryPresence: {
            const PlayerDiplomacyAIDef* def = GetDefinition();
            if (def == nullptr) break;
            // The amount replaces the old presence instead of adding to it, and is held between
            // the definition's two limits.
            info->relationshipMods[RelationshipModType::MilitaryPresence] =
                amount < def->militaryPresenceMin ? def->militaryPresenceMin : std::min(def->militaryPresenceMax, amount);
            break;
        }
        case RelationshipChangeType::SetDiplomaticActions:
            // The lasting part is kept apart in diplomaticModifierActionsMod, so a new amount
            // replaces the previous one without losing or doubling what single actions have added.
            info->relationshipMods[RelationshipModType::DiplomaticActions] = info->diplomaticModifierActionsMod + amount;
            break;
        case RelationshipChangeType::DiplomaticAction:
            // The lasting part has to grow before UpdateDiplomaticActions runs, so that the
            // recalculation can take it in.
            info->diplomaticModifierActionsMod += amount;
            UpdateDiplomaticActions(other);
            break;
        case RelationshipChangeType::SetAdjacentTerritory: {
            // Distance 1 takes the first entry; a distance below 1 or beyond the list (the
            // unreachable 2147483647 among them) gives 0 before any conversion.
            const PlayerDiplomacyAIDef* def = GetDefinition();
            const size_t size = def != nullptr ? def->adjacentTerritoryModifiers.size() : 0u;
            float value = 0.0f;
            // The comparison is made in floats because a huge distance has no place in a narrower
            // index. With four entries, distance 3 takes index 2 and distance 5 gives 0; the
            // second test on n holds however the conversion treats a fraction.
            if (amount >= 1.0f && amount < static_cast<float>(size) + 1.0f) {
                const int n = Math::FloatToInt(amount) - 1;
                if (n >= 0 && static_cast<size_t>(n) < size) value = def->adjacentTerritoryModifiers[static_cast<size_t>(n)];
            }
            info->relationshipMods[RelationshipModType::AdjacentTerritory] = value;
            break;
        }
        case RelationshipChangeType::AIControlChanged: {
            // What switching the control changes in the modifiers is kept as a diplomatic
            // action, so mutual alliances keep the relationship they require.
            const bool active = owner->IsPlayerAIControlActive();
            // The control flag is flipped just long enough to measure the sum under the opposite
            // setting. It has to be put back before the current sum is taken, or both measurements
            // would be alike and the owner would be left switched.
            owner->SetPlayerAIControlActive(!active);
            float switched = GetModifierSumWithoutAIBonus(other);
            owner->SetPlayerAIControlActive(active);
            const float current = GetModifierSumWithoutAIBonus(other);
            // Taken before the loop raises switched, so the gain holds the plain difference
            // between the settings: 8 against 5 gives 3, and 5 against 8 gives 0.
            const float gain = std::max(switched - current, 0.0f);
            if (const PlayerDiplomacyAIDef* def = GetDefinition()) {
                for (int type = 0; type < AllianceType::Count; ++type) {
                    if (!owner->GetAlliance().HasAlliance(other, type, false)) continue;
                    if (def->relationshipRequirement[type] > switched) {
                        info->relationshipMods[RelationshipModType::DiplomaticActions] +=
                            def->relationshipRequirement[type] - switched;
                        // Raising switched keeps several alliances from being paid for twice. From
                        // 8, a requirement of 10 adds 2 and a later one of 12 adds another 2,
                        // which ends at the highest requirement and not at the sum of both gaps.
                        switched = def->relationshipRequirement[type];
                    }
                }
            }
            // The gain is added on top of any top-up from the loop, and only when the other player
            // is not under computer control.
            if (!OtherPlayer(other)->IsPlayerAIControlActive()) info->relationshipMods[RelationshipModType::DiplomaticActions] += gain;
            break;
        }
        case RelationshipChangeType::MaximizeRelationship: {
            const PlayerDiplomacyAIDef* def = GetDefinition();
            float sum = 0.0f;
            for (int k = 0; k < RelationshipModType::Count; ++k) sum += GetRelationshipMod(other, k);
            // The AI and envoy bonuses are taken out so that the rest alone is lifted to the
            // maximum. With a maximum of 20 and a rest of 14, 6 is booked; a rest above 20 books
            // nothing.
            const float rest = sum - GetRelationshipMod(other, RelationshipModType::AIBonus) -
                               GetRelationshipMod(other, RelationshipModType::EnvoyBonus);
            info->diplomaticModifierActionsMod += std::max(0.0f, (def != nullptr ? def->maxRelationship : 0.0f) - rest);
            break;
        }
        case RelationshipChangeType::AIBonus: {
            const PlayerDiplomacyAIDef* def = GetDefinition();
            float& mod = info->relationshipMods[RelationshipModType::AIBonus];
            const float old = mod;
            mod = std::min(old + amount, def != nullptr ? def->aiBonusMax : 0.0f);
            // Books the change that really took effect, not the one asked for: with a limit of 5,
            // adding 3 to 4 raises both the modifier and this total by 1.
            aiBonusRelationship += mod - old;
            break;
        }
        case RelationshipChangeType::TradeTrip: {
            const PlayerDiplomacyAIDef* def = GetDefinition();
            // A trip earns the definition's fixed rate and ignores the amount passed in, while the
            // decay below passes its amount to the same function.
            AddTradeBonus(other, def != nullptr ? def->tradeBonusRatePerTrip : 0.0f);
            break;
        }
        case RelationshipChangeType::TradeBonusDecay:
            AddTradeBonus(other, amount);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    // A falling relationship breaks treaties at once, not at the next alliance pass.
    if (g_Game != nullptr && g_Game->IsSimulationStarted() && changeType != RelationshipChangeType::SetAggressiveness) {
        // Comes after the switch so that the thresholds are tested against the values just stored.
        // Changes made before the simulation starts do not break alliances.
        EnforceBreakThresholds(other);
    }
}

// Serves both directions, so the order of the calls is the saved layout: moving, adding or
// dropping one makes existing data unreadable unless the reader allows for it.
template <class Io>
void PlayerDiplomacyAI::Transfer(Io& io) {
    Archive& archive = io.GetArchive();
    int infoCount = GetPlayerCount();
    // Each record holds at least its fourteen modifiers.
    io.Count(u"playerInfoCount", infoCount, 14);
    if constexpr (Io::Reading) {
        if (infoCount > kMaxPlayerInfoCount) infoCount = RejectCount(archive, u"playerInfoCount", infoCount);
        // Fresh default records replace the old ones before reading, so nothing from the earlier
        // state survives in a record that the archive fails to fill.
        playerInfo.assign(static_cast<size_t>(infoCount), PlayerInfo());
    }
    // Stopping at the first failure keeps a damaged archive from being read further record by
    // record.
    for (int i = 0; i < infoCount && !archive.HasFailed(); ++i) io.Object(u"playerInfo", playerInfo[static_cast<size_t>(i)]);
    // The taunt clocks are local to each machine: a synchronisation snapshot leaves them out,
    // a read always expects them.
    if (Io::Reading || EntityArchive::IsUserInterfaceStateSaved()) {
        io.FixedArray(u"tauntTimeCount", tauntTime, [](auto& inner, float& v) { inner.Float(u"tauntTime", v); });
        io.Float(u"lastTauntTime", lastTauntTime);
    }
    io.Float(u"nextTimeToUpdateAlliances", nextTimeToUpdateAlliances);
    io.Float(u"nextTimeToUpdateQuestsAndTaunts", nextTimeToUpdateQuestsAndTaunts);
    io.Float(u"nextTimeToUpdateFosterTarget", nextTimeToUpdateFosterTarget);
    io.Float(u"nextTimeToUpdateDiplomaticPoints", nextTimeToUpdateDiplomaticPoints);
    io.Float(u"lastUpdateDiplomaticPointsTime", lastUpdateDiplomaticPointsTime);
    io.Int(u"fosterTargetIndex", fosterTargetIndex);
    if constexpr (Io::Reading) {
        questManager.ReadContents(archive);
        allyRequestManager.ReadContents(archive);
    } else {
        questManager.WriteContents(archive);
        allyRequestManager.WriteContents(archive);
    }
    // The per-type alliance counters live with the owner's alliance record keeping.
    FixedArray<int, AllianceType::Count> scratchCounts{};
    // Without an owner the values go to a local array, so the same number of entries is still read
    // or written and the fields after them stay in place.
    FixedArray<int, AllianceType::Count>& counts = owner != nullptr ? owner->GetAlliance().allianceCounts : scratchCounts;
    int countCount = AllianceType::Count;
    io.Count(u"alliancesCounts", countCount, 1);
    if constexpr (Io::Reading) {
        if (countCount > AllianceType::Count) ReportListTooLong(archive, u"alliancesCounts", countCount, AllianceType::Count);
        // Cleared first because a shorter saved list fills just the leading counters, and the
        // remaining ones would otherwise keep their old values.
        for (int& value : counts) value = 0;
    }
    for (int i = 0; i < countCount && !archive.HasFailed(); ++i) {
        int scratch = 0;
        // Entries beyond the known types are read and dropped instead of skipped: a list two
        // longer than the table puts its last two values in scratch, and diplomaticPoints is then
        // read from the right place.
        io.Int(u"allianceCounts", i < AllianceType::Count ? counts[i] : scratch);
    }
    io.Float(u"diplomaticPoints", diplomaticPoints);
    io.Float(u"diplomaticRate", diplomaticRate);
    io.Float(u"aiBonusRelationship", aiBonusRelationship);
}

// Both directions are defined here because the body of Transfer is in this source file and has to
// be visible where it is instantiated.
void PlayerDiplomacyAI::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlayerDiplomacyAI::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The taunt clocks are left out because they are local to each machine, and including them would
// make matching simulations give different sums. A fosterTargetIndex of -1 wraps in a defined way,
// as does the whole addition.
uint32_t PlayerDiplomacyAI::ComputeCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = 0;
    for (const PlayerInfo& info : playerInfo) sum += info.ComputeCheckSum();
    sum += Fletcher32(lastUpdateDiplomaticPointsTime) + Fletcher32(nextTimeToUpdateDiplomaticPoints) +
           Fletcher32(nextTimeToUpdateFosterTarget) + Fletcher32(nextTimeToUpdateQuestsAndTaunts) +
           Fletcher32(nextTimeToUpdateAlliances);
    sum += static_cast<uint32_t>(fosterTargetIndex);
    sum += questManager.ComputeCheckSum() + allyRequestManager.ComputeCheckSum();
    if (owner != nullptr) {
        // The counters belong to the owner's alliance part but are saved with this object, so they
        // are summed with it too; without an owner they add nothing.
        for (int count : owner->GetAlliance().allianceCounts) sum += static_cast<uint32_t>(count);
    }
    return sum;
}

}  // namespace Zorv
