#include "game/entity/interfaces/ships/titan_upgrade.h"

#include "engine/debug/assert.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

void ITitanUpgrade::ReadContents(Archive& archive) {
    ArchivableEntityPtr reference(u"entityID", &titan);
    archive.ReadObject(u"titan", reference);
    archive.ReadInt(u"currentStage", currentStage);
}

void ITitanUpgrade::WriteContents(Archive& archive) {
    const Entity* owner = titan;
    ArchivableEntityPtr reference(u"entityID", &owner);
    archive.WriteObject(u"titan", reference);
    archive.WriteInt(u"currentStage", currentStage);
}

uint32_t ITitanUpgrade::GetCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(currentStage);
    if (titan != nullptr) sum += static_cast<uint32_t>(titan->GetEntityID());
    return sum;
}

const TitanUpgradeStageDef* ITitanUpgrade::GetNextStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int last = static_cast<int>(def->stages.size()) - 1;
    int index = currentStage + 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    return &def->stages[static_cast<size_t>(index)];
}

const TitanUpgradeStageDef* ITitanUpgrade::GetCurrentStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int count = static_cast<int>(def->stages.size());
    ZV_ASSERT_MSG(currentStage >= 0 && currentStage < count, u"currentStage >= 0 && currentStage < stages.Size()");
    if (currentStage < 0 || currentStage >= count) return nullptr;
    return &def->stages[static_cast<size_t>(currentStage)];
}

}  // namespace Zorv
