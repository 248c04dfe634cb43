// The diplomatic points a player earns from its peace-treaty partners, the goal they are
// measured against, and the half-way and completion messages for the local player.
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_event_sink.h"
#include "game/core/hud_player_screens.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_type.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/player/hud_color.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// Turns peace treaties into diplomatic points and measures them against a goal.
// UpdateDiplomaticPoints adds up the rates stored in the player records, the mission and envoy
// modifiers and a computer player's bonus, scales the sum by victory speed and elapsed time, and
// compares the totals before and after the step with the goal to post messages. The stored rates
// must have been set beforehand by UpdateDiplomaticPointsRate. The remaining methods read progress
// and distances, find quest levels the owner can pay for, and write debug lines.
constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;
// The accrual runs on a fixed 30-second phase.
constexpr float kDiplomaticPointsInterval = 30.0f;

// The victory speed's scalar of the owner's game; 0 (nothing accrues) without started
// gameplay constants or a galaxy.
float DiplomaticPointsSpeedScalar(const PlayerSystem* players) {
    const Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    // With a scalar of 0 the points stand still while UpdateDiplomaticPoints still moves its times
    // forward, so the time that passed is not made up later.
    if (galaxy == nullptr || g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return 0.0f;
    return g_GameplayConstants->GetVictorySpeedData(*galaxy).diplomaticPointsRateSpeedScalar;
}

// The local player's event for a crossing of the owner's points: its own, an ally's (the
// local player holds a peace treaty status towards the owner) or an enemy's.
void PostCrossing(const PlayerSystem* players, const IPlayer& owner, const Char* ownEvent, const Char* allyEvent,
                  const Char* enemyEvent, const Char* ownText, const Char* otherText) {
    // Without a player system there is no active player, and the crossing is posted as an enemy's.
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active == owner.GetIndex()) {
        PostGameEvent(ownEvent, ownText);
        return;
    }
    Entity* localEntity = players != nullptr && active >= 0 ? players->GetPlayer(active) : nullptr;
    const IPlayer* local = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
    const bool allied = local != nullptr && local->GetAlliance().HasOfferedAlliance(owner.GetIndex(), AllianceType::PeaceTreaty);
    PostGameEvent(allied ? allyEvent : enemyEvent, otherText, owner.name.CStr());
}

}  // namespace

// A result of 0 means that no goal could be found, which GetDiplomaticVictoryProgress turns into a
// progress of 0.
float PlayerDiplomacyAI::GetDiplomaticVictoryGoal() const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (players == nullptr || def == nullptr) return 0.0f;
    // The table starts at two players: 2 occupied slots read entry 0, and 5 read entry 3.
    const int i = players->CountOccupiedSlots() - 2;
    if (i < 0) {
        ZV_ASSERT_MSG(false, u"i >= 0");
        return 0.0f;
    }
    if (i >= PlayerDiplomacyAIDef::kVictoryPlayerCounts) {
        ZV_ASSERT_MSG(false, u"i < MAX_SIZE");
        return 0.0f;
    }
    return def->diplomaticVictoryForPlayerCount[i];
}

// May be called as often as wanted: it does nothing until the next due time has passed, and then
// books the whole time since the last step.
void PlayerDiplomacyAI::UpdateDiplomaticPoints() {
    if (owner == nullptr || g_TimeSystem == nullptr) return;
    const float now = g_TimeSystem->GetGameSeconds();
    if (!(now > nextTimeToUpdateDiplomaticPoints)) return;
    const PlayerSystem* players = owner->GetPlayerSystem();
    // The real elapsed time is used and not the fixed interval, so a late step loses nothing: from
    // second 31 to second 62 it counts 31 seconds.
    const float dt = now - lastUpdateDiplomaticPointsTime;
    const float s = DiplomaticPointsSpeedScalar(players);

    float rate = 0.0f;
    float missions = 0.0f;
    float rejections = 0.0f;
    float envoys = 0.0f;
    // Only the players this part keeps records for (the normal players of a running game).
    for (int i = 0; i < kNormalPlayers; ++i) {
        const PlayerInfo* info = GetPlayerInfo(i);
        // The first missing record ends the loop, so the records have to follow each other without
        // gaps from index 0.
        if (info == nullptr) break;
        rate += info->diplomaticPointsRate;
        // The modifiers count only for partners in a peace treaty. The stored rate needs no such
        // test, as UpdateDiplomaticPointsRate leaves it at 0 unless the peace treaty is the
        // highest alliance.
        if (owner->GetAlliance().HasAlliance(i, AllianceType::PeaceTreaty, false)) {
            missions += GetRelationshipMod(i, RelationshipModType::Missions);
            rejections += GetRelationshipMod(i, RelationshipModType::MissionRejections);
            envoys += GetRelationshipMod(i, RelationshipModType::EnvoyBonus);
        }
    }
    if (owner->IsUnitAIControlActive()) {
        const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
        const PlayerDiplomacyAIDef* def = GetDefinition();
        // Without a setup slot the first difficulty entry is used. A value outside the table
        // asserts and adds no bonus, but the rest of the step still runs.
        const int difficulty = slot != nullptr ? slot->aiDifficulty : 0;
        if (difficulty < 0) {
            ZV_ASSERT_MSG(false, u"i >= 0");
        } else if (difficulty >= PlayerAIDifficulty::Count) {
            ZV_ASSERT_MSG(false, u"i < MAX_SIZE");
        } else if (def != nullptr) {
            rate += def->aiDiplomaticPointBonusScalar[difficulty] * aiBonusRelationship;
        }
    }
    // The kept rate covers treaties and the computer player's bonus only; missions, rejections and
    // envoys enter the gain below but not this value.
    diplomaticRate = rate * s;

    const float old = diplomaticPoints;
    // With a rate of 0.5, missions of 100, rejections of -50 and envoys of 500, the sum is 0.5 +
    // 0.1 - 0.05 + 0.05 = 0.6 a second, which at a scalar of 1 over 30 seconds gains 18 points.
    const float gain = (rate + missions / 1000.0f + rejections / 1000.0f + envoys / 10000.0f) * s * dt;
    // Rejections can make the gain negative, and the total is held at 0 or above.
    diplomaticPoints = std::max(0.0f, old + gain);
    lastUpdateDiplomaticPointsTime = now;
    // Adding to the due time instead of to now keeps the phase fixed. After a long gap several
    // calls in a row pass the time test: due at 60 and called at 125, the due time moves to 90,
    // 120 and then 150, with the first call booking nearly all the time.
    nextTimeToUpdateDiplomaticPoints += kDiplomaticPointsInterval;

    const float goal = GetDiplomaticVictoryGoal();
    // Near the goal the player's relationships tab asks for attention, again on every step.
    if (diplomaticPoints > 0.75f * goal) {
        if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->FlagRelationshipTab(owner->GetIndex());
    }
    // Comparing the totals before and after the step posts the message on the crossing only: with
    // a goal of 200, going from 95 to 104 posts it, and going on to 110 does not. Points that fall
    // below the half and rise again post it again.
    if (old < 0.5f * goal && 0.5f * goal <= diplomaticPoints) {
        PostCrossing(players, *owner, u"DiplomaticVictoryHalfway", u"AllyDiplomaticVictoryHalfway",
                     u"EnemyDiplomaticVictoryHalfway", u"IDS_GAMEMESSAGE_OCCUPATIONVICTORYHALFWAY",
                     u"IDS_GAMEMESSAGE_ALLYOCCUPATIONVICTORYHALFWAY");
    }
    // One large step can meet both tests, and then the half-way message goes out before this one.
    if (old < goal && goal <= diplomaticPoints) {
        PostCrossing(players, *owner, u"DiplomaticVictoryComplete", u"AllyDiplomaticVictoryComplete",
                     u"EnemyDiplomaticVictoryComplete", u"IDS_GAMEMESSAGE_OCCUPATIONVICTORYCOMPLETE",
                     u"IDS_GAMEMESSAGE_ALLYOCCUPATIONVICTORYCOMPLETE");
    }
}

}  // namespace Zorv

namespace Zorv {

namespace {

// The lookups return a reference, so the empty name has to outlive the call.
const EntityDefName& EmptyDefName() {
    static const EntityDefName empty;
    return empty;
}

}  // namespace

// The progress is not capped: 250 points against a goal of 200 give 1.25.
float PlayerDiplomacyAI::GetDiplomaticVictoryProgress() const {
    const float goal = GetDiplomaticVictoryGoal();
    return goal > 0.0f ? diplomaticPoints / goal : 0.0f;
}

// A missing record also gives 0, which a caller cannot tell from a stored distance of 0.
int PlayerDiplomacyAI::GetEmpireDistance(int other) const {
    const PlayerInfo* info = GetPlayerInfo(other);
    return info != nullptr ? info->empireDistance : 0;
}

// The reference points into the definition's own list, so it is good only as long as that list is
// unchanged. A missing definition, type or level gives the shared empty name instead of a read
// outside the table.
const EntityDefName& PlayerDiplomacyAI::GetQuestLevelDefName(int questType, int level) const {
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (def == nullptr || questType < 0 || questType >= QuestType::Count) return EmptyDefName();
    const std::vector<EntityDefName>& names = def->questLevelInfos[questType].questDefNames;
    if (level < 0 || level >= static_cast<int>(names.size())) return EmptyDefName();
    return names[static_cast<size_t>(level)];
}

bool PlayerDiplomacyAI::CanAffordQuestLevel(int questType, int level) const {
    const EntityDefName& name = GetQuestLevelDefName(questType, level);
    const EntitySystem* registry = GetGameEntitySystem();
    if (owner == nullptr || registry == nullptr || !name.IsValid()) return false;
    const EntityDef* found = registry->GetEntityDefByName(name);
    // The check of the type is what allows the cast to QuestDef below.
    if (found == nullptr || found->type != EntityType::Quest) return false;
    const Price& price = static_cast<const QuestDef*>(found)->quest.reward;
    const PlayerEconomy& economy = owner->GetEconomy();
    // All three resources must be covered, and an exact match is enough. Nothing is deducted here.
    return economy.credits >= price.credits && economy.metal >= price.metal && economy.crystal >= price.crystal;
}

// Looks for a level to use in place of the given one, which is itself never tested. With 5 levels
// and level 2 the order is 1, 0, 4, 3, so the nearest cheaper-numbered level comes first and the
// higher ones are tried from the top down.
int PlayerDiplomacyAI::FindAffordableQuestLevel(int questType, int level) const {
    const PlayerDiplomacyAIDef* def = GetDefinition();
    const int count = def != nullptr && questType >= 0 && questType < QuestType::Count
                          ? static_cast<int>(def->questLevelInfos[questType].questDefNames.size())
                          : 0;
    // Levels beyond the table cannot be afforded: the search stays within it.
    for (int n = std::min(level, count) - 1; n >= 0; --n) {
        if (CanAffordQuestLevel(questType, n)) return n;
    }
    // A negative level leaves the first loop empty, and this one then covers the whole table.
    for (int n = count - 1; n > level; --n) {
        if (CanAffordQuestLevel(questType, n)) return n;
    }
    // Getting the same level back means that no other one could be paid for; it is no promise that
    // this one can be, or that it lies within the table.
    return level;
}

void PlayerDiplomacyAI::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    const int count = std::min(GetPlayerCount(), kNormalPlayers);
    for (int i = 0; i < count; ++i) {
        const IPlayer* other = OtherPlayer(i);
        if (i == owner->GetIndex() || other == nullptr || !players->IsSlotOccupied(i)) continue;
        const Color color = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(i, 1.0f) : Color();
        AddTextLineInColor(lines, color, u"%s Relationship:%f", other->name.CStr(),
                           static_cast<double>(GetRelationshipMod(i, -1)));
    }
    AddTextLine(lines, u"");
    AddTextLine(lines, u"%d quests sent...", questManager.sentQuests.Size());
    // The number printed above includes entries that are skipped here for having no quest part, so
    // fewer lines may follow.
    for (Entity* entity : questManager.sentQuests) {
        const IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        if (quest == nullptr) continue;
        const IPlayer* receiver = quest->GetPlayerOfIndex(quest->receiverPlayerIndex);
        const IPlayer* target = quest->GetPlayerOfIndex(quest->targetPlayerIndex);
        // A quest without a definition gets the invalid type, which the range check below turns
        // into a blank name before ToString is asked.
        const int type = quest->definition != nullptr ? quest->definition->questType : QuestType::Invalid;
        const Char* typeName = type >= 0 && type < QuestType::Count ? QuestType::ToString(type) : u"";
        AddTextLine(lines, u"%s QuestType:%-20s TargetPlayer:%s TimeLeft:%.2f",
                    receiver != nullptr ? receiver->name.CStr() : u"", typeName,
                    target != nullptr ? target->name.CStr() : u"", static_cast<double>(quest->GetTimeRemaining()));
    }
    AddTextLine(lines, u"");
}

}  // namespace Zorv
