#include "game/ai/quest_manager.h"

#include <algorithm>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

QuestManager::QuestManager() {
    for (float& stamp : questTimeStamps) stamp = -1.0f;
}

QuestManager::~QuestManager() { ZV_ASSERT_MSG(sentQuests.Size() == 0, u"sentQuests.Size() == 0"); }

void QuestManager::ReadContents(Archive& archive) {
    sentQuests.Clear();
    ArchivableEntityPtrList<GalaxyEntityList>(u"sentQuests", &sentQuests).ReadContents(archive);
    ArchiveReader io(archive);
    io.FixedArray(u"questTimeStampCount", questTimeStamps, [](auto& inner, float& v) { inner.Float(u"questTimeStamp", v); });
}

void QuestManager::WriteContents(Archive& archive) {
    ArchivableEntityPtrList<GalaxyEntityList>(u"sentQuests", static_cast<const GalaxyEntityList*>(&sentQuests))
        .WriteContents(archive);
    ArchiveWriter io(archive);
    io.FixedArray(u"questTimeStampCount", questTimeStamps, [](auto& inner, float& v) { inner.Float(u"questTimeStamp", v); });
}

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

void QuestManager::OnEntityDestroyed(int killerPlayerIndex, const Entity* destroyed, int killCategory) {
    if (destroyed == nullptr || killerPlayerIndex == -1) return;
    const int victimIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(destroyed);
    if (victimIndex == -1) return;
    // The quests are gathered first: completing one may change the list.
    std::vector<IQuest*> counting;
    for (Entity* entity : sentQuests) {
        IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        const IQuestDefinition* def = quest != nullptr ? quest->GetDefinition() : nullptr;
        if (def == nullptr || quest->isDone) continue;
        if (quest->receiverPlayerIndex != killerPlayerIndex || quest->targetPlayerIndex != victimIndex) continue;
        if (KillCountsFor(def->questType, destroyed, killCategory)) counting.push_back(quest);
    }
    for (IQuest* quest : counting) {
        quest->valueToKillRemaining = std::max(0.0f, quest->valueToKillRemaining - 1.0f);
        if (quest->valueToKillRemaining <= 0.0f) quest->EndQuest(QuestEndReason::Completed);
    }
}

AllyRequestManager::~AllyRequestManager() { ZV_ASSERT_MSG(mission == nullptr, u"mission == NULL"); }

void AllyRequestManager::ReadContents(Archive& archive) {
    ArchivableEntityPtr(u"allyRequestMission", &mission).ReadContents(archive);
}

void AllyRequestManager::WriteContents(Archive& archive) {
    const Entity* const saved = mission;
    ArchivableEntityPtr(u"allyRequestMission", &saved).WriteContents(archive);
}

uint32_t AllyRequestManager::ComputeCheckSum() const {
    return mission != nullptr ? static_cast<uint32_t>(mission->GetEntityID()) : 0u;
}

}  // namespace Zorv
