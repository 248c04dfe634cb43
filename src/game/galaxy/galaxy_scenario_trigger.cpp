/*
 * Stores and loads the event, the conditions and the actions of a scripted trigger, through one
 * Transfer per record that runs with a reader or a writer. The type goes first in an event or
 * action, because the switch after it picks the remaining keys by the value just read. The types
 * share a few general name and number fields with different meanings, so code that uses a field
 * has to go by the type too.
 */
#include "game/galaxy/galaxy_scenario_trigger.h"

#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

// A type without a case stores nothing but its name, and fields that a case leaves out are neither
// written nor read. The same field changes its meaning: name1 is the player for a defeat, but the
// research for a finished research, whose player is in name2.
template <class Io>
void GalaxyScenarioEvent::Transfer(Io& io) {
    io.Enum(u"type", type, TriggerEventType::kNames);
    switch (type) {
        case TriggerEventType::ON_PLAYER_DEFEATED:
            io.String(u"playerName", name1);
            break;
        case TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A:
            io.String(u"researchName", name1);
            io.Int(u"researchLevel", level);
            io.String(u"playerName", name2);
            break;
        case TriggerEventType::ON_ENTITY_A_DEATH:
            io.String(u"targetEntity", name1);
            break;
        case TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X:
        case TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X:
            // The target is the second name, the buff the first.
            io.String(u"targetEntity", name2);
            io.String(u"buffName", name1);
            io.Int(u"buffLevel", level);
            break;
        case TriggerEventType::ON_ENTITYTYPE_DEATH:
        case TriggerEventType::ON_ENTITYTYPE_CREATED:
            io.String(u"entityType", name1);
            break;
        default:
            break;
    }
}

void GalaxyScenarioEvent::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyScenarioEvent::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// A buff level is a float kept in "value" here, while an event stores its own as an int in
// "level". The target is name2 beside a buff in name1, but name1 where experience is added.
template <class Io>
void GalaxyScenarioAction::Transfer(Io& io) {
    io.Enum(u"type", type, TriggerActionType::kNames);
    switch (type) {
        case TriggerActionType::MESSAGE_ALL_PLAYERS_X:
            io.String(u"message", name1);
            break;
        case TriggerActionType::DEFEAT_PLAYER_A:
            io.String(u"playerName", name1);
            break;
        case TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A:
            io.Float(u"bounty", value);
            io.String(u"playerName", name1);
            break;
        case TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A:
            io.String(u"message", name1);
            io.String(u"toPlayer", name2);
            io.String(u"fromPlayer", name3);
            break;
        case TriggerActionType::APPLY_BUFF_X_TO_TARGET_UNIT_A:
            io.String(u"buffName", name1);
            io.Float(u"buffLevel", value);
            io.String(u"targetName", name2);
            break;
        case TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A:
            io.Float(u"xpValue", value);
            io.String(u"targetName", name1);
            break;
        case TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A:
            io.String(u"buffName", name1);
            io.Float(u"buffLevel", value);
            io.String(u"unitType", name2);
            break;
        case TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B:
            // Stored in another order than the fields are numbered: the unit type comes first but
            // lives in name2.
            io.String(u"unitType", name2);
            io.String(u"targetName", name1);
            io.String(u"ownerName", name3);
            break;
        default:
            break;
    }
}

void GalaxyScenarioAction::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyScenarioAction::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void GalaxyScenarioTrigger::Transfer(Io& io) {
    io.Object(u"event", event);
    if constexpr (Io::Reading) {
        // A condition stores nothing: the binary form holds no byte for it, so the bytes left
        // cannot bound its count. A table size does, or the text form's line per condition.
        int count = 0;
        io.Int(u"conditionCount", count);
        Archive& archive = io.GetArchive();
        // Zero or less is an empty list, as every count of the scenario file.
        if (count < 0) count = 0;
        // Both limits must be exceeded for a refusal: 4000 conditions pass with no bytes left,
        // 5000 pass with 6000 bytes left, and 5000 with 200 bytes left are rejected.
        if (count > kMaxConditionCount && count > archive.BytesLeft()) {
            count = RejectCount(archive, u"conditionCount", count);
        }
        conditions.Clear();
        conditions.Reserve(count, false);
        // A failed archive ends the loop, so no further records are added on the word of a broken
        // file.
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            io.Object(u"condition", *conditions.Add(GalaxyScenarioCondition()));
        }
    } else {
        // Uses the same two keys as the reading branch above; the two have to change together.
        ScenarioIo::Records(io, u"conditionCount", u"condition", conditions);
    }
    ScenarioIo::Records(io, u"actionCount", u"action", actions);
}

void GalaxyScenarioTrigger::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyScenarioTrigger::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv
