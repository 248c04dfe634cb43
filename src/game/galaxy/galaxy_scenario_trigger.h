// Scripted triggers of a galaxy scenario: one game event, a list of conditions (stored as
// empty records, never evaluated) and a list of actions. The names an event or action
// refers to are resolved to player indices or entity identifiers by the galaxy generator,
// through the scenario's name references, before it turns each trigger into a trigger entity.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class GalaxyScenarioEvent : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // "type" by name, then the keys of that type.
    template <class Io>
    void Transfer(Io& io);

    TriggerEventType::Enum type = TriggerEventType::Invalid;
    FixedString<256> name1;
    FixedString<256> name2;
    // The player or entity a name refers to; never stored.
    int resolvedId = 0;
    // "researchLevel" or "buffLevel".
    int level = 0;
};

// Stores nothing: a file holds only how many conditions a trigger has.
class GalaxyScenarioCondition : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

class GalaxyScenarioAction : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    TriggerActionType::Enum type = TriggerActionType::Invalid;
    FixedString<256> name1;
    FixedString<256> name2;
    FixedString<256> name3;
    // Identifiers resolved from names; never stored.
    int resolvedId1 = 0;
    int resolvedId2 = 0;
    // "bounty", "buffLevel" or "xpValue".
    float value = 0.0f;
};

class GalaxyScenarioTrigger : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // The most conditions a trigger's binary form may announce without a byte each behind it.
    static constexpr int kMaxConditionCount = 4096;

    GalaxyScenarioEvent event;
    DynamicVector<GalaxyScenarioCondition> conditions;
    DynamicVector<GalaxyScenarioAction> actions;
};

}  // namespace Zorv
