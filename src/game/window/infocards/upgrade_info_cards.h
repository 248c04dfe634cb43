// The lines the entity card adds for a starbase upgrade track and a titan upgrade track: the
// status of the next stage, its price and time (starbase), the starbase's remaining upgrade
// levels, and the properties that change from the current to the next stage; a titan stage
// that raises an ability shows that ability's card instead of its properties.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class Entity;

struct StarBaseUpgradeInfoCard {
    // Every line; nothing for an entity without an upgrade-track part.
    void Paint();
    // "remaining / max" of the starbase's upgrade levels (queued stages counted); without
    // showAlways nothing when no level is left.
    static void PaintUpgradeLevelCounts(const Entity* starBase, InfoCardPaintContext& context, bool showAlways);
    void PaintBuildTime();
    void PaintProperties();
    void PaintPropertyLine(const Char* labelId, const Char* currentText, const Char* nextText);

    InfoCardPaintContext* context = nullptr;
    Entity* entity = nullptr;
};

struct TitanUpgradeInfoCard {
    void Paint();
    void PaintProperties();

    InfoCardPaintContext* context = nullptr;
    Entity* entity = nullptr;
};

}  // namespace Zorv
