#include "game/ai/quest_manager.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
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
