// An entity group printed on a card: a header saying whose entities these are and of which
// kind, then one line per group line (icon, name, an optional count and up to two value
// columns), and a notice when the group overflowed.
#pragma once

#include "engine/render/color.h"
#include "game/player/entity_group.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

class Brush;

// The value columns of an item line.
struct EntityGroupInfoCardColumn {
    enum Enum : int {
        None = 0,
        // The ship slots ("%.0f"); lines that take none are left out.
        ShipSlots = 1,
        Count = 2,
        CivilianModuleSlots = 3,
        TacticalModuleSlots = 4,
        // The hull percentage, then the shield percentage.
        HullAndShields = 5,
    };
};

class EntityGroupInfoCard {
public:
    EntityGroupInfoCard(InfoCardPaintContext& context_, const EntityGroup& group_, float alpha_)
        : context(context_), group(group_), alpha(alpha_) {}

    // Nothing for an empty group. The owner (one player, all allied, all enemy or neither)
    // and the content (planet modules, planets or ships) between two gaps above and below.
    void PaintHeader();
    // The lines in the mode's columns (EntityGroupInfoCardColumn), the overflow notice, and
    // a gap after them when a line was painted. A mode outside the table paints no values.
    void PaintItems(int mode, bool usePlayerColors, bool includeLocalPlayer);
    // One counted line: icon, name, the count in "highlight", then the two values.
    void PaintItemWithCount(Brush* icon, const InfoCardStringInfo& name, const InfoCardStringInfo& firstValue,
                            const InfoCardStringInfo& secondValue, int count, float alpha);
    // "normal"; with player colours and no selected entity on the line, its owner's colour.
    Color GetItemColor(const EntityGroupItem& item, bool usePlayerColors) const;

    InfoCardPaintContext& context;
    const EntityGroup& group;
    float alpha;
};

// The forms other cards name: the items of a group, and one counted line.
void PaintEntityGroupLines(InfoCardPaintContext& context, const EntityGroup& group, float alpha, int mode,
                           bool usePlayerColors, bool includeLocalPlayer);
void PaintEntityGroupItemLine(InfoCardPaintContext& context, Brush* icon, const InfoCardStringInfo& name,
                              const InfoCardStringInfo& firstValue, const InfoCardStringInfo& secondValue, int count,
                              float alpha);

}  // namespace Zorv
