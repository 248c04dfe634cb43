/*
 * Carries a player's quests from the offer to their completion, and keeps the one mission that
 * answers an ally's request. The offer tests return 0 or a reason code and change nothing;
 * CreateQuest then builds a quest entity from a checked description, AddSentQuest registers it,
 * and OnEntityDestroyed counts its kills down until it ends. The payment pool runs beside this and
 * limits the reward a quest may keep. Quest entities are created in and released from the galaxy,
 * so the managers hold plain pointers that must be gone before they are destroyed.
 */
#include "game/ai/quest_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_info.h"
#include "engine/time/time_system.h"
#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/core/hud_player_screens.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

// A stamp of -1 stays distinct from 0, which AddSentQuest stores at the very start of a game or
// when there is no time system.
QuestManager::QuestManager(IPlayer* owner_) : owner(owner_) {
    for (float& stamp : questTimeStamps) stamp = -1.0f;
}

QuestManager::~QuestManager() { ZV_ASSERT_MSG(sentQuests.Size() == 0, u"sentQuests.Size() == 0"); }

void QuestManager::ReadContents(Archive& archive) {
    // Payments made before the load were taken by the quests they paid for, which the save keeps.
    ClearQuestPayments();
    // The loaded list replaces the present one, so no quest from before the load stays registered.
    sentQuests.Clear();
    ArchivableEntityPtrList<GalaxyEntityList>(u"sentQuests", &sentQuests).ReadContents(archive);
    ArchiveReader io(archive);
    io.FixedArray(u"questTimeStampCount", questTimeStamps, [](auto& inner, float& v) { inner.Float(u"questTimeStamp", v); });
}

// Writes the list first and the stamps second, the order in which ReadContents takes them; change
// both together.
void QuestManager::WriteContents(Archive& archive) {
    ArchivableEntityPtrList<GalaxyEntityList>(u"sentQuests", static_cast<const GalaxyEntityList*>(&sentQuests))
        .WriteContents(archive);
    ArchiveWriter io(archive);
    io.FixedArray(u"questTimeStampCount", questTimeStamps, [](auto& inner, float& v) { inner.Float(u"questTimeStamp", v); });
}

// Both parts are added as unsigned values, so an overflow wraps the same way on every machine.
uint32_t QuestManager::ComputeCheckSum() const {
    uint32_t sum = CheckSum::FromEntityList(sentQuests);
    for (float stamp : questTimeStamps) sum += CheckSum::Fletcher32(stamp);
    return sum;
}

void QuestManager::StampAll(float gameSeconds) {
    for (float& stamp : questTimeStamps) stamp = gameSeconds;
}

namespace {

// Whether a kill of the entity counts for a quest of the type.
bool KillCountsFor(int questType, const Entity* destroyed, int killCategory) {
    // A destroyed capital ship reported as a ship kill counts for both KillShips and
    // KillCapitalShips. Types outside these four make no progress through kills.
    switch (questType) {
        case QuestType::KillShips: return killCategory == MilitaryActionType::KilledShip;
        case QuestType::KillCapitalShips:
            return killCategory == MilitaryActionType::KilledShip && destroyed->GetICapitalShipPtr() != nullptr;
        case QuestType::KillCivilianStructures: return killCategory == MilitaryActionType::KilledCivilianStructure;
        case QuestType::KillTacticalStructures: return killCategory == MilitaryActionType::KilledTacticalStructure;
        default: return false;
    }
}

}  // namespace

// The victim is read from the entity itself, so this must be called while the destroyed entity
// still has its owner.
void QuestManager::OnEntityDestroyed(int killerPlayerIndex, const Entity* destroyed, int killCategory) {
    if (destroyed == nullptr || killerPlayerIndex == -1) return;
    const int victimIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(destroyed);
    // Without this return, an unowned entity would match a quest whose target index is -1.
    if (victimIndex == -1) return;
    // The quests are gathered first: completing one may change the list.
    std::vector<IQuest*> counting;
    for (Entity* entity : sentQuests) {
        IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        const IQuestDefinition* def = quest != nullptr ? quest->GetDefinition() : nullptr;
        // A finished quest may still be in the list; skipping it keeps it from being ended a
        // second time.
        if (def == nullptr || quest->isDone) continue;
        if (quest->receiverPlayerIndex != killerPlayerIndex || quest->targetPlayerIndex != victimIndex) continue;
        if (KillCountsFor(def->questType, destroyed, killCategory)) counting.push_back(quest);
    }
    for (IQuest* quest : counting) {
        // Each kill takes off one whole unit and the rest is held at 0. A quest asking 2.5 goes to
        // 1.5, then 0.5, then 0, and completes on the third kill. One kill can advance several
        // quests.
        quest->valueToKillRemaining = std::max(0.0f, quest->valueToKillRemaining - 1.0f);
        if (quest->valueToKillRemaining <= 0.0f) quest->EndQuest(QuestEndReason::Completed);
    }
}

namespace {

// Zero is accepted, so an unset reward, price or duration passes; NaN, infinity and negative
// values do not.
bool IsSoundAmount(float value) { return std::isfinite(value) && value >= 0.0f; }

bool IsSoundPrice(const Price& price) {
    return IsSoundAmount(price.credits) && IsSoundAmount(price.metal) && IsSoundAmount(price.crystal);
}

// Null also when the entity at the index has no player part, so callers need a single test.
IPlayer* PlayerOfIndex(const PlayerSystem* players, int index) {
    Entity* entity = players != nullptr ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

}  // namespace

// Returns the first match in list order, finished or not; a caller that needs a running quest
// checks isDone itself, as CanOfferQuest does.
Entity* QuestManager::GetSentQuest(int receiverIndex) const {
    for (Entity* entity : sentQuests) {
        const IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        if (quest != nullptr && quest->receiverPlayerIndex == receiverIndex) return entity;
    }
    return nullptr;
}

// The pirate flag is unnamed because it does not alter the answer. Target indices run from 0 to 9:
// the range is tested before the lookup, and index 10, the last one with a time stamp, is refused
// with 7.
int QuestManager::CheckQuestTarget(int receiverIndex, int targetIndex, int questType, bool) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const IPlayer* target = targetIndex >= 0 && targetIndex < kTimeStampCount - 1 ? PlayerOfIndex(players, targetIndex) : nullptr;
    // The null test must come first: a target was found only if owner and players exist, so the
    // later conditions can use both without testing them again.
    if (target == nullptr || targetIndex == owner->GetIndex() || targetIndex == receiverIndex ||
        !players->IsSlotOccupied(targetIndex) || target->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
        return 7;
    }
    if (questType == QuestType::BombAnyPlanet && target->GetEntities().ownedPlanets.IsEmpty()) return 15;
    return 0;
}

bool QuestManager::CanOfferQuestType(int receiverIndex, int questType, bool isPirateQuest) const {
    // Any type: each one is tried in turn until one passes. The calls made here pass 0 or above,
    // so the recursion goes one level deep.
    if (questType == -1) {
        for (int type = 0; type < QuestType::Count; ++type) {
            if (CanOfferQuestType(receiverIndex, type, isPirateQuest)) return true;
        }
        return false;
    }
    const PlayerDiplomacyAIDef* def = owner != nullptr ? owner->GetDiplomacyAI().GetDefinition() : nullptr;
    // The type's range is tested before it indexes questLevelInfos, and a type without a single
    // definition name cannot be offered.
    if (def == nullptr || questType < 0 || questType >= QuestType::Count || def->questLevelInfos[questType].questDefNames.empty()) {
        return false;
    }
    const PlayerSystem* players = owner->GetPlayerSystem();
    const int count = players != nullptr ? players->allPlayers.Size() : 0;
    // One valid target is enough. The loop may include the owner and the receiver, since
    // CheckQuestTarget turns both down.
    for (int target = 0; target < count; ++target) {
        if (CheckQuestTarget(receiverIndex, target, questType, isPirateQuest) == 0) return true;
    }
    return false;
}

// The tests run in a fixed order and the first failure is returned, so a reason says nothing about
// the tests after it. For example, an owner that has lost gets 12 even when the teams are locked
// as well.
int QuestManager::CanOfferQuest(int receiverIndex, bool isPirateQuest) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return 3;
    if (owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return 12;
    const IPlayer* receiver = PlayerOfIndex(players, receiverIndex);
    if (receiver == nullptr || receiver == owner) return 3;
    // The player of an empty slot is nobody to offer a quest to (a raid goes to the pirates).
    if (!isPirateQuest && !receiver->HasOccupiedSlot()) return 3;
    if (receiver->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return isPirateQuest ? 16 : 2;
    const Galaxy* galaxy = players->GetGalaxy();
    if (isPirateQuest) {
        // Without a galaxy both raid tests are skipped.
        const PirateRaidSystem* raids = galaxy != nullptr ? &galaxy->m_pirateRaidSystem : nullptr;
        if (raids != nullptr && raids->IsDoingPirateQuest(owner->GetIndex())) return 14;
        // Credits equal to the minimum cost are enough; only less is refused.
        if (raids != nullptr && owner->GetEconomy().credits < raids->GetMinimumRaidCost()) return 13;
    } else {
        if (players->economyOptions.areTeamsLocked) return 1;
        // Ordinary receivers are limited to indices 0 to 9, the same range as targets.
        if (receiverIndex >= kTimeStampCount - 1) return 3;
        const Entity* sent = GetSentQuest(receiverIndex);
        const IQuest* quest = sent != nullptr ? sent->GetIQuestPtr() : nullptr;
        // A finished quest that has not left the list yet does not block a new offer.
        if (quest != nullptr && !quest->isDone) return 10;
    }
    if (!CanOfferQuestType(receiverIndex, -1, isPirateQuest)) return 11;
    // A raid has already been measured against its minimum cost, so only ordinary quests need an
    // affordable first level. The loop stops at the first type that has one.
    if (!isPirateQuest) {
        bool affordable = false;
        for (int type = 0; type < QuestType::Count && !affordable; ++type) {
            affordable = owner->GetDiplomacyAI().CanAffordQuestLevel(type, 0);
        }
        if (!affordable) return 17;
    }
    return 0;
}

// The new entity is not in sentQuests yet: the caller has to pass it to AddSentQuest or release it
// from the galaxy. The payment pool is not touched here either.
Entity* QuestManager::CreateQuest(const QuestInfo& info) {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return nullptr;
    // The description may come from another machine: every index and amount is checked
    // before anything is looked up by it.
    const bool playersValid = info.SenderIndex == owner->GetIndex() && info.ReceiverIndex != info.SenderIndex &&
                              info.ReceiverIndex >= 0 && info.ReceiverIndex < kTimeStampCount &&
                              PlayerOfIndex(players, info.ReceiverIndex) != nullptr &&
                              (info.TargetIndex == -1 || PlayerOfIndex(players, info.TargetIndex) != nullptr);
    // Only the lower bound of the level can be tested here; the upper one depends on how many
    // definitions the type has.
    const bool valuesValid = info.Type >= 0 && info.Type < QuestType::Count && info.Level >= 0 &&
                             IsSoundPrice(info.Reward) && IsSoundPrice(info.Price) && IsSoundAmount(info.KillValue) &&
                             IsSoundAmount(info.Duration);
    if (!playersValid || !valuesValid) {
        ZV_LOG(u"QuestManager: refused the quest of player %d for player %d (type %d, level %d).\n", info.SenderIndex,
               info.ReceiverIndex, info.Type, info.Level);
        return nullptr;
    }
    const PlayerDiplomacyAIDef* def = owner->GetDiplomacyAI().GetDefinition();
    const std::vector<EntityDefName>* names =
        def != nullptr ? &def->questLevelInfos[info.Type].questDefNames : nullptr;
    // With three names, levels 0 to 2 pass and 3 is refused. Negative levels were turned away
    // above, so the cast to size_t below cannot wrap.
    if (names == nullptr || info.Level >= static_cast<int>(names->size())) {
        ZV_LOG(u"QuestManager: no quest definition of type %d and level %d.\n", info.Type, info.Level);
        return nullptr;
    }
    Entity* entity = galaxy->CreateEntity((*names)[static_cast<size_t>(info.Level)]);
    IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
    if (quest == nullptr) {
        ZV_ASSERT_MSG(entity == nullptr, u"quest->GetIQuestPtr() != NULL");
        // An entity without a quest part is given back, or it would stay in the galaxy with nobody
        // holding it.
        if (entity != nullptr) galaxy->ReleaseEntity(entity);
        return nullptr;
    }
    // Start runs before the fields are filled, so the description's values replace whatever it may
    // have set in them.
    quest->Start(info.SenderIndex, info.ReceiverIndex);
    quest->isPlayerCreatedQuest = true;
    quest->overrideDuration = info.Duration;
    quest->overrideReward = info.Reward;
    quest->targetPlayerIndex = info.TargetIndex;
    quest->priceRemaining = info.Price;
    quest->valueToKillRemaining = info.KillValue;
    quest->isPirateQuest = info.IsPirateQuest;
    quest->planetId = info.PlanetID;
    return entity;
}

void QuestManager::AddSentQuest(Entity* entity) {
    IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
    if (quest == nullptr) return;
    // A second entry for the same quest would make OnEntityDestroyed take two units off for one
    // kill.
    if (!sentQuests.Contains(entity)) sentQuests.PushBack(entity);
    const int receiver = quest->receiverPlayerIndex;
    // The receiver index is checked because it indexes the stamp array directly.
    if (receiver >= 0 && receiver < kTimeStampCount) {
        questTimeStamps[receiver] = g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f;
    }
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (IPlayer* receiving = PlayerOfIndex(players, receiver)) {
        receiving->GetStats().playerMiscStats.values[kMiscStatQuestsReceived] += 1.0f;
    }
    // Everything above is game state and runs on every machine that adds the quest; what follows
    // is only shown where the receiver is the active player.
    if (players == nullptr || receiver == -1 || players->GetActivePlayerIndex() != receiver) return;
    if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->FlagPlayerTab(quest->senderPlayerIndex);
    // The event's text is the quest's title.
    const IQuestDefinition* def = quest->GetDefinition();
    // A pirate quest still flags the sender's tab above but posts no event.
    if (quest->isPirateQuest || def == nullptr) return;
    // A quest composed by a player is titled by its type's label, any other by its definition's
    // own title.
    const Char* title =
        quest->isPlayerCreatedQuest ? GetQuestTypeLabelStringId(def->questType) : def->titleStringId.CStr();
    PostGameEvent(u"QuestAdded", title != nullptr ? title : u"");
}

void QuestManager::AddQuestPayment(int resource, float paid) {
    // The finite test protects the pool: once infinity or NaN were added, no later payment could
    // bring the sum back to a usable amount.
    if (resource < 0 || resource >= Resource::Count || !std::isfinite(paid) || paid <= 0.0f) return;
    questPayments.Set(resource, questPayments.Get(resource) + paid);
}

// Only reads the pool. With 300 paid in, a named 500 becomes 300 and a named 200 stays 200. The
// kept amount must then go through SpendQuestPayment, or the same payment could back a second
// quest.
Price QuestManager::GetPaidReward(const Price& named) const {
    Price kept = named;
    for (int r = 0; r < Resource::Count; ++r) {
        const float amount = named.Get(r);
        // An unsound amount is left as named, so that CreateQuest sees it and refuses the quest
        // instead of receiving a tidied value.
        if (IsSoundAmount(amount)) kept.Set(r, std::min(amount, questPayments.Get(r)));
    }
    return kept;
}

// Expects what GetPaidReward returned. Spending 200 from a pool of 300 leaves 100, while 400 would
// leave 0 instead of a debt that swallows later payments.
void QuestManager::SpendQuestPayment(const Price& kept) {
    for (int r = 0; r < Resource::Count; ++r) {
        const float amount = kept.Get(r);
        if (IsSoundAmount(amount)) questPayments.Set(r, std::max(0.0f, questPayments.Get(r) - amount));
    }
}

// The mission is not released here; FinishMission is what clears the pointer.
AllyRequestManager::~AllyRequestManager() { ZV_ASSERT_MSG(mission == nullptr, u"mission == NULL"); }

void AllyRequestManager::ReadContents(Archive& archive) {
    ArchivableEntityPtr(u"allyRequestMission", &mission).ReadContents(archive);
}

void AllyRequestManager::WriteContents(Archive& archive) {
    // A const copy is handed to the archive, so saving cannot change which mission is held.
    const Entity* const saved = mission;
    ArchivableEntityPtr(u"allyRequestMission", &saved).WriteContents(archive);
}

uint32_t AllyRequestManager::ComputeCheckSum() const {
    return mission != nullptr ? static_cast<uint32_t>(mission->GetEntityID()) : 0u;
}

}  // namespace Zorv

namespace Zorv {

bool AllyRequestManager::AcceptsRequest(int requesterIndex, int requestType, const Entity* target) const {
    // The cast serves only to look up the orbit body part, whose presence is all that is tested.
    if (owner == nullptr || target == nullptr || const_cast<Entity*>(target)->GetIOrbitBodyPtr() == nullptr) return false;
    if (requestType != 0 && requestType != 1) return false;
    const PlayerAlliance& alliance = owner->GetAlliance();
    if (!alliance.IsFriendlyToOtherPlayer(requesterIndex)) return false;
    if (owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return false;
    // An owned orbit body: attacked only when not a friend's, defended only when not an enemy's.
    const bool friendly = alliance.IsFriendlyToEntity(target);
    const bool enemy = alliance.IsEnemy(target);
    // A target that is neither friendly nor an enemy may be both attacked and defended. A friendly
    // one can only be defended, an enemy only attacked.
    return requestType == 0 ? !friendly : !enemy;
}

// An entity without a mission part also gives -1, the same as no mission.
int AllyRequestManager::GetMissionRequester() const {
    const IMission* part = mission != nullptr ? mission->GetIMissionPtr() : nullptr;
    return part != nullptr ? part->sourcePlayerIndex : -1;
}

void AllyRequestManager::FinishMission() {
    Entity* finished = mission;
    // The pointer is cleared before Finish runs, so any code reached from there already finds the
    // manager without a mission. Calling this with no mission does nothing.
    mission = nullptr;
    if (IMission* part = finished != nullptr ? finished->GetIMissionPtr() : nullptr) part->Finish();
}

}  // namespace Zorv
