// The ability card's record: the ability entity it describes, the card it is run on, and
// whether every value is shown at the next level too. The current level counts the level
// increases still queued; the next is one above it while that is a level the ability has.
// Also the two-level value line that the ability, buff and entity cards paint their numbers
// with, and the sentence naming what the ability may be used on.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class BuffInstantAction;
class BuffLevelFloatTable;
class Entity;
class EntityDefName;
class IBuffDef;
class IAbility;
class IAbilityDef;

// One quantity at the current and at the next level; a side without a level has no value.
struct BuffValues {
    bool hasCurrent = false;
    float current = 0.0f;
    bool hasNext = false;
    float next = 0.0f;
};

namespace InfoCard {

// "IDS_INFOCARD_STRINGINFO_BUFFVALUES" with the label in "normal", the current value, the
// next-level icon and the next value (both values in valueColour, formatted by formatKind);
// a missing side is a blank or an icon without a brush. Nothing when both sides are 0 or
// missing; otherwise shown becomes true.
void PaintBuffValues(bool& shown, InfoCardPaintContext& context, const Char* labelId, const BuffValues& values,
                     const Color& valueColour, int formatKind);

}  // namespace InfoCard

class AbilityInfoCard {
public:
    // The buff dummies a walk through the buffs has entered; each is entered once.
    using VisitedList = DynamicVector<const Entity*>;

    // The entity must have an ability part.
    AbilityInfoCard(InfoCardPaintContext* paintContext, Entity* entity, bool showNextLevel);
    virtual ~AbilityInfoCard() = default;

    // The level with the queued increases; -1 when the ability has none.
    int GetLevel() const;
    // One above the current level when the next level is asked for and the ability has it;
    // else -1.
    int GetNextLevel() const;
    // The table at the current and the next level; a table is read at levels 0 to 3 only.
    BuffValues GetLevelValues(const BuffLevelFloatTable& table) const;

    // The sentence of owners, kinds and constraints of the action's target filter, word
    // wrapped and followed by a gap; nothing when the definition gives no filter.
    void PaintTargetFilter();

    // The sentence, the costs and yields, cooldown, range, targets, duration and repeats, then
    // the description of every buff the ability applies, each once.
    void Paint();
    void PaintResourceCost(bool& shown);
    void PaintShipsSpawnedCount(bool& shown);

    // The searches through the action and the buffs behind it; once found, nothing more is
    // looked at, except that the duration search still tests every buff it enters for a
    // lasting effect.
    static void FindMaxTargetCount(bool& found, BuffLevelFloatTable& table, const BuffInstantAction& action);
    static void FindExpiryTime(bool& found, BuffLevelFloatTable& table, const BuffInstantAction& action);
    static void FindMaxTargetCountInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                         const EntityDefName& buff);
    static void FindExpiryTimeInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                     const EntityDefName& buff);
    static void FindPeriodicActionCountInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                              const EntityDefName& buff);
    static void FindBuffDuration(bool& isLasting, bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                 const EntityDefName& buff);
    // The condition lines in walk order; a buff's own lines after those of the buffs it applies.
    void PaintBuffDescriptions(const EntityDefName& buff, VisitedList& visited);

    // The definition of a buff by name, entered once: null for an empty or unknown name and for
    // one the walk has entered already.
    static const IBuffDef* EnterBuff(const EntityDefName& buff, VisitedList& visited);

    const IAbility* GetAbility() const;
    const IAbilityDef* GetAbilityDef() const;

    InfoCardPaintContext* paintContext;
    Entity* entity;
    bool showNextLevel;
};

}  // namespace Zorv
