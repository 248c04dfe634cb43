// The card of one of a planet's nine upgrade actions: whether the next stage can be queued and
// why not, its price and time, and how each property of the path changes from the current stage
// to the stage the next queue would reach. Sent but unexecuted queue commands count.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class Entity;
class PlanetUpgradePath;

struct PlanetUpgradeInfoCard {
    // The user-input card's path of a planet-upgrade action, -1 for any other action.
    static int GetPathIndexOfAction(int userInputId);

    // The whole card; nothing without a planet, for a path index outside 0..8 or a path
    // without stages.
    void Paint();
    void PaintBuildTime(const PlanetUpgradePath& path);
    void PaintPathProperties(const PlanetUpgradePath& path, int ownerIndex);
    void PaintPropertyLine(const PlanetUpgradePath& path, const Char* labelId, const Char* currentText,
                           const Char* nextText, bool isGood);

    InfoCardPaintContext* context = nullptr;
    Entity* planet = nullptr;
    int pathIndex = -1;
};

}  // namespace Zorv
