// The content of a scenario trigger: the event it waits for, its conditions (which store
// nothing) and the actions it performs. Here: the records and their saved form; the
// evaluation joins with the galaxy's trigger system.
#pragma once

#include <vector>

#include "engine/archive/archive.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class Entity;
class Galaxy;

class ITriggerEvent final : public Archivable {
public:
    // "type" (by name), "entityID", "extraInt", "defName".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"type", type, TriggerEventType::kNames);
        io.Int(u"entityID", entityID);
        io.Int(u"extraInt", extraInt);
        io.SingleLine(u"defName", defName);
    }

    // Whether an event of the type about the entity (and the second entity, a buff for the
    // buff events) is the one this record waits for.
    bool Matches(int eventType, const Entity* entity, const Entity* secondEntity) const;

    TriggerEventType::Enum type = TriggerEventType::Invalid;
    int entityID = -1;
    int extraInt = 0;
    EntityDefName defName;
};

class ITriggerCondition final : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

class ITriggerAction final : public Archivable {
public:
    // "type" (by name), "stringParam", "intParam", "intParam2", "floatParam", "defName".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"type", type, TriggerActionType::kNames);
        io.String(u"stringParam", stringParam);
        io.Int(u"intParam", intParam);
        io.Int(u"intParam2", intParam2);
        io.Float(u"floatParam", floatParam);
        io.SingleLine(u"defName", defName);
    }

    // Performs the action in the galaxy. An action naming a player, entity or orbit body that
    // does not exist is reported and skipped. Ending the game quits it through the game setup.
    void Execute(Galaxy& galaxy) const;

    TriggerActionType::Enum type = TriggerActionType::Invalid;
    FixedString<256> stringParam;
    int intParam = 0;
    int intParam2 = 0;
    float floatParam = 0.0f;
    EntityDefName defName;
};

class ITrigger {
public:
    ITrigger() = default;
    virtual ~ITrigger() = default;
    ITrigger(const ITrigger&) = delete;
    ITrigger& operator=(const ITrigger&) = delete;

    // "event", "conditionCount", "condition" each, "actionCount", "actions" each. Reading
    // replaces the conditions and actions; a count the file cannot hold is refused.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);

    ITriggerEvent event;
    std::vector<ITriggerCondition> conditions;
    std::vector<ITriggerAction> actions;
};

}  // namespace Zorv
