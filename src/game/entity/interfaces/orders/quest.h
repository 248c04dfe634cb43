// The run-time state of a quest: who offered it to whom, since when, what is still owed and
// how it ended. The quest entity saves and checksums it.
#pragma once

#include "game/entity/support/price.h"

namespace Zorv {

class Entity;
class IQuestDefinition;

class IQuest {
public:
    IQuest(Entity* ownerEntity, const IQuestDefinition* definition) : ownerEntity(ownerEntity), definition(definition) {}
    virtual ~IQuest() = default;
    IQuest(const IQuest&) = delete;
    IQuest& operator=(const IQuest&) = delete;

    const IQuestDefinition* GetDefinition() const { return definition; }

    Entity* ownerEntity = nullptr;
    const IQuestDefinition* definition = nullptr;
    bool isDone = false;
    bool isSuccess = false;
    int senderPlayerIndex = -1;
    int receiverPlayerIndex = -1;
    float startTime = 0.0f;
    bool isPlayerCreatedQuest = false;
    float overrideDuration = 0.0f;
    Price overrideReward;
    int targetPlayerIndex = -1;
    Price priceRemaining;
    float valueToKillRemaining = 0.0f;
    bool isPirateQuest = false;
    int planetId = -1;
    float cachedAIRoll = -1.0f;
};

}  // namespace Zorv
