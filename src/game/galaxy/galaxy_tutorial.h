// The galaxy's tutorial runner, as far as the game reports to it: the record of the tutorial
// events that have happened (28 kinds, each with the value and the definition name of its
// last occurrence). Every galaxy has one and records in every game, tutorial or not; the
// script states that wait on the record come with the tutorial scripts.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Galaxy;

class GalaxyTutorial {
public:
    static constexpr int kEventKindCount = 28;

    struct Events {
        FixedArray<bool, kEventKindCount> happened{};
        int value = -1;
        EntityDefName defName;
        int actionId = -1;
    };

    explicit GalaxyTutorial(Galaxy* galaxy_ = nullptr) : galaxy(galaxy_) {}
    GalaxyTutorial(const GalaxyTutorial&) = delete;
    GalaxyTutorial& operator=(const GalaxyTutorial&) = delete;

    // Marks the kind as happened and keeps the definition name and the value; a kind outside
    // 0..27 is reported and records nothing.
    void NotifyEvent(int kind, const EntityDefName& defName, int value);
    // Marks the kind as happened and keeps the definition name and value as they are.
    void MarkHappened(int kind);
    // Every flag false, value -1, no definition name, action -1.
    void ClearEvents();

    const Events& GetEvents() const { return events; }
    Galaxy* GetGalaxy() const { return galaxy; }

private:
    Galaxy* galaxy;
    Events events;
};

}  // namespace Zorv
