#include "game/entity/interfaces/ships/star_base_upgrade.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

namespace {

float CurrentGameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

}  // namespace

IStarBaseUpgrade::IStarBaseUpgrade(Entity* owner, const IStarBaseUpgradeDef* def) : owner(owner), def(def) {
    prevQueuedTime = CurrentGameSeconds();
    nextQueuedTime = prevQueuedTime;
    for (int i = 0; i < kQueuedTimeCount; ++i) queuedTime[i] = 0.0f;
}

void IStarBaseUpgrade::ReadContents(Archive& archive) {
    ArchivableEntityPtr reference(u"entityID", &starBase);
    archive.ReadObject(u"starBase", reference);
    archive.ReadInt(u"currentStage", currentStage);
    archive.ReadInt(u"queuedStageCount", queuedStageCount);
    archive.ReadFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.ReadFloat(u"prevQueuedTime", prevQueuedTime);
    archive.ReadFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.ReadFloat(u"nextQueuedTime", nextQueuedTime);
    int count = kQueuedTimeCount;
    archive.ReadInt(u"queuedTimesCount", count);
    ZV_ASSERT_MSG(count == kQueuedTimeCount, u"elementCount == data->Size()");
    // Each time takes at least one byte: a count the file cannot hold is refused.
    if (count < 0 || static_cast<int64_t>(count) > archive.BytesLeft()) {
        RejectCount(archive, u"queuedTimesCount", count);
        return;
    }
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        float value = 0.0f;
        archive.ReadFloat(u"queuedTime", value);
        if (i < kQueuedTimeCount) queuedTime[i] = value;
    }
}

void IStarBaseUpgrade::WriteContents(Archive& archive) {
    const Entity* base = starBase;
    ArchivableEntityPtr reference(u"entityID", &base);
    archive.WriteObject(u"starBase", reference);
    archive.WriteInt(u"currentStage", currentStage);
    archive.WriteInt(u"queuedStageCount", queuedStageCount);
    archive.WriteFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.WriteFloat(u"prevQueuedTime", prevQueuedTime);
    archive.WriteFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.WriteFloat(u"nextQueuedTime", nextQueuedTime);
    archive.WriteInt(u"queuedTimesCount", kQueuedTimeCount);
    for (int i = 0; i < kQueuedTimeCount; ++i) archive.WriteFloat(u"queuedTime", queuedTime[i]);
}

uint32_t IStarBaseUpgrade::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = starBase != nullptr ? static_cast<uint32_t>(starBase->GetEntityID()) : 0U;
    sum += static_cast<uint32_t>(currentStage) + static_cast<uint32_t>(queuedStageCount);
    sum += Fletcher32(nextQueuedTime) + Fletcher32(nextQueuedPerc) + Fletcher32(prevQueuedTime) +
           Fletcher32(prevQueuedPerc);
    for (int i = 0; i < kQueuedTimeCount; ++i) sum += Fletcher32(queuedTime[i]);
    return sum;
}

int IStarBaseUpgrade::GetQueuedStageCount(UISimulationContext::Enum context) const {
    return GetValueWithQueuedInts(pendingQueueChanges, queuedStageCount, context);
}

const StarBaseUpgradeStageDef* IStarBaseUpgrade::GetNextStageDef(UISimulationContext::Enum context) const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int last = static_cast<int>(def->stages.size()) - 1;
    int index = currentStage + GetQueuedStageCount(context) + 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    return &def->stages[static_cast<size_t>(index)];
}

const StarBaseUpgradeStageDef* IStarBaseUpgrade::GetCurrentStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int count = static_cast<int>(def->stages.size());
    ZV_ASSERT_MSG(currentStage >= 0 && currentStage < count, u"currentStage >= 0 && currentStage < stages.Size()");
    if (currentStage < 0 || currentStage >= count) return nullptr;
    return &def->stages[static_cast<size_t>(currentStage)];
}

}  // namespace Zorv
