// What a buff does, as card lines: the states it imposes, its rates over time, the amounts of
// its instant effects and its modifiers of the owner's values, each in the colour that says
// whether it helps or harms. A definition is described at the ability's current and next
// level; an entity by the sum of the buffs active on it now.
#pragma once

#include "engine/string/string_library.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/window/infocards/ability_info_card.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class BuffInstantAction;
class Entity;
class IBuffContainer;
class IBuffDef;

class BuffDescription {
public:
    // True when it added any line.
    bool Paint();

    bool HasBoolModifier(BuffEntityBoolModifierType::Enum type) const;
    // Summed over the active buffs (a buff not yet started adds 0) in entity mode unless only
    // the definition counts; else at the level and the next level.
    BuffValues GetInstantActionValues(int kind, bool definitionOnly) const;
    BuffValues GetOverTimeActionValues(int kind) const;
    float SumInstantActionValue(int kind, int level) const;
    float SumOverTimeActionValue(int kind, int level) const;
    float GetModifierValue(BuffEntityModifierType::Enum type, int level) const;
    // The last value of the type at the level that is 0 or more (sign 0) or below 0 (sign 1).
    float GetModifierAdjustment(BuffEntityModifierType::Enum type, int sign, int level) const;

    void PaintModifierValue(bool& shown, const Char* labelId, BuffEntityModifierType::Enum type);
    void PaintModifierAdjustment(bool& shown, const Char* labelId, BuffEntityModifierType::Enum type,
                                 bool increaseIsGood, bool showIncrease, bool clampToOne);
    void PaintPlanetProductionStolen(bool& shown);
    // The condition an action fires on, for an action triggered on a condition.
    void PaintCondition(const BuffInstantAction& action);

    InfoCardPaintContext* paintContext = nullptr;
    float alpha = 1.0f;
    Entity* entity = nullptr;
    const IBuffDef* buffDef = nullptr;
    int level = -1;
    int nextLevel = -1;

private:
    const IBuffContainer* GetContainer() const;
    void PaintBoolLine(bool& shown, const Char* labelId, BuffEntityBoolModifierType::Enum type, bool positive);
    void GapBelow(bool& blockShown, bool& anyShown);
};

}  // namespace Zorv
