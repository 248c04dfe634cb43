/*
 * Builds the trigger entity and adds up the checksum of its event and actions; the pointer form
 * gives 0 for null and otherwise uses the form for trigger parts.
 */
#include "game/entity/types/orders/trigger.h"

#include "engine/archive/checksum.h"
#include "game/entity/types/storeless_defs.h"

namespace Zorv {

Trigger::Trigger(const TriggerDef* def) : Entity(def) {}

uint32_t Trigger::GetCheckSum(const Trigger* trigger) {
    if (trigger == nullptr) return 0;
    return GetCheckSum(static_cast<const ITrigger&>(*trigger));
}

uint32_t Trigger::GetCheckSum(const ITrigger& trigger_) {
    const ITrigger* trigger = &trigger_;
    const ITriggerEvent& event = trigger->event;
    uint32_t sum = static_cast<uint32_t>(event.type) + static_cast<uint32_t>(event.entityID) +
                   static_cast<uint32_t>(event.extraInt) + CheckSum::FromString(event.defName.GetName());
    for (const ITriggerAction& action : trigger->actions) {
        // Each action adds to the event's sum in wrapping unsigned arithmetic, so an intParam of
        // -1 lowers it by one.
        sum += static_cast<uint32_t>(action.type) + CheckSum::FromString(action.stringParam.CStr()) +
               static_cast<uint32_t>(action.intParam) + CheckSum::Fletcher32(action.floatParam);
    }
    return sum;
}

}  // namespace Zorv
