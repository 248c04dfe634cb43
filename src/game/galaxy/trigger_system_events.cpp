// The trigger system's one entry point for events.
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

void TriggerSystem::HandleEvent(int type, Entity* entity, Entity* secondEntity) {
    if (type < 0 || type >= TriggerEventType::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    const int vector = VectorOfType(type);
    if (vector < 0 || galaxy == nullptr) return;
    // A copy: an action may release or create triggers.
    const std::vector<Entity*> candidates = GetVector(vector);
    for (Entity* triggerEntity : candidates) {
        const ITrigger* trigger = triggerEntity != nullptr ? triggerEntity->GetITriggerPtr() : nullptr;
        if (trigger == nullptr || !trigger->event.Matches(type, entity, secondEntity)) continue;
        for (const ITriggerAction& action : trigger->actions) {
            action.Execute(*galaxy);
            // Ending the game may release the game and its triggers: nothing more runs.
            if (action.type == TriggerActionType::END_CURRENT_GAME) return;
        }
    }
}

void TriggerSystem::HandleEventOfEntity(int type, Entity* entity, Entity* secondEntity) {
    Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (galaxy != nullptr) galaxy->m_triggerSystem.HandleEvent(type, entity, secondEntity);
}

}  // namespace Zorv
