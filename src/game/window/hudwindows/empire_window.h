// The heads-up display's empire window, as far as the game pins entities in it: the pinned
// entities in the order they were pinned, each with the pinned flag of its empire-window part
// set exactly while it is listed, and the user settings that pin new ships and planets of the
// local player. The tree of rows, its painting, input and saved state come with the heads-up
// display, which creates the one window at its start and installs it here.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

class EmpireWindow : public Archivable {
public:
    using EntityList = List<Entity*>;

    // The user settings "AutoPinPlanets", "AutoPinCapitalShips" and "AutoPinFrigates".
    static constexpr int kAutoPinPlanetsSetting = 84;
    static constexpr int kAutoPinCapitalShipsSetting = 85;
    static constexpr int kAutoPinFrigatesSetting = 86;

    EmpireWindow() = default;
    // The game unpins every entity before the window goes; one still pinned is reported.
    virtual ~EmpireWindow();
    EmpireWindow(const EmpireWindow&) = delete;
    EmpireWindow& operator=(const EmpireWindow&) = delete;

    // Pins or unpins the entity; an entity without an empire-window part is reported and
    // left alone, and one already in that state changes nothing.
    void SetEntityPinned(Entity* entity, bool pinned);
    // A removed entity leaves the pinned list (nothing when it is not pinned).
    void OnEntityReleased(Entity* entity);

    const EntityList& GetPinnedEntities() const { return pinnedEntities; }

    // The saved state: "pinnedEntities", a list of entity references (written empty while the
    // game writes a synchronisation snapshot). Read entities are pinned once they resolve;
    // one without an empire-window part is reported and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Reads past a saved "pinnedEntities" list, keeping nothing (no window to pin in).
    static void SkipContents(Archive& archive);

    // Whether the user setting (one of the three above) is on; off without settings.
    static bool IsAutoPinOn(int setting);

private:
    EntityList pinnedEntities;
};

// The heads-up display's empire window; null while the display has not started.
EmpireWindow* GetEmpireWindow();
void SetEmpireWindow(EmpireWindow* window);

}  // namespace Zorv
