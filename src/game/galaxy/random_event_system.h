// The galaxy's random events: a timer starts weighted Timer events, a periodic check lets
// planets of low allegiance trigger events, culture flips may trigger others; each event
// spawns a cannon shell flying between two places, a buff on a place, on all owned planets or
// on one player's planets, and its record
// follows the entity it spawned last. Saved with the game and part of the checksum.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"

namespace Zorv {

class Entity;
class EntityDefName;
class Galaxy;
class RandomEventDef;
class RandomEventDefs;

class RandomEvent final : public Archivable {
public:
    // "id" (the definition's), "entityID", "spawnCount", "lastLocationID", "time",
    // "nextPeriod", "targetPlayerIndex", "targetRaceIndex". Reading looks the definition up
    // in the catalogue and the location in the galaxy.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    int entityID = -1;
    const RandomEventDef* def = nullptr;
    int spawnCount = 0;
    Entity* lastLocation = nullptr;
    float time = 0.0f;
    float nextPeriod = 0.0f;
    int targetPlayerIndex = -1;
    int targetRaceIndex = -1;
    // Where reading finds the location; set by the system before it reads a record.
    const Galaxy* galaxy = nullptr;
};

class RandomEventSystem : public Archivable {
public:
    explicit RandomEventSystem(Galaxy* galaxy);
    Galaxy* GetGalaxy() const { return galaxy; }
    // The catalogue: the one the game loaded unless one is set.
    const RandomEventDefs* GetDefs() const;
    void SetDefs(const RandomEventDefs* defs) { m_Defs = defs; }

    // The galaxy's start-up: the first timer spawn and the first low-allegiance check.
    void StartUp();
    // Every galaxy update while the game runs, without a tutorial and with random events on.
    void Update();
    // A weighted choice among the definitions of the requirement (one draw always); null when
    // none has it.
    const RandomEventDef* ChooseDef(int spawnRequirement) const;
    // Lists a new event of the definition and spawns it; false without a definition or when
    // the spawn fails (the event stays listed).
    bool StartEvent(const RandomEventDef* def);
    // Spawns the event's entity at the location (chosen when null); a failure uses up the
    // event's respawns.
    bool SpawnEvent(RandomEvent& event, Entity* location);
    // A cannon shell of the event's entity bound from the location (chosen when null, and
    // handed back) to a neighbour of it, or on the first spawn of a space event from deep
    // space to the location itself; null when there is no location, no target or no shell.
    Entity* SpawnProjectile(const RandomEventDef& def, Entity*& location, Entity* lastLocation, bool isFirstSpawn);
    // A neighbour across the location's phase lanes, one draw: preferably one that is not the
    // last location over a lane that does not join two stars, else any; null without lanes.
    Entity* ChooseConnectedLocation(Entity* location, Entity* lastLocation) const;
    // The player who owns what the event spawns at the location; null for none.
    Entity* GetOwnerPlayer(const RandomEventDef& def, Entity* location) const;
    void ApplyBuffToAllLocations(const RandomEventDef& def, bool isFirstSpawn, int playerIndex);
    Entity* ChooseLocation(int spawnLocation, const std::vector<EntityDefName>& excluded) const;
    Entity* ChooseNonHomeworldLocation(const std::vector<EntityDefName>& excluded) const;
    int ChooseTargetPlayer() const;
    static void RemoveExcluded(std::vector<Entity*>& entities, const std::vector<EntityDefName>& excluded);
    uint32_t ComputeCheckSum() const;

    // The galaxy removed a buff or cannon shell: the first event that follows it goes.
    void OnEntityRemoved(const Entity* entity);
    // A buff that is an event's entity ended: the event spawns again at the location while
    // respawns are left, else it goes.
    void OnEventBuffEnded(const Entity* buff, Entity* location);
    // A planet's culture flipped to a player of the race index: a culture-flip event may start.
    void OnCultureFlipped(Entity* planet, int raceIndex);
    // The race index of a player: its definition's place among the registry's player
    // definitions; -1 when it has none there.
    static int RaceIndexOf(const Entity* player);

    // "lastUpdateTime", "nextSpawnTime", "randomEventCount", "randomEvent" each. A record
    // whose definition the catalogue no longer has is dropped with a log line.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    float lastUpdateTime = 0.0f;
    float nextSpawnTime = 0.0f;
    float nextLowAllegianceCheckTime = 0.0f;
    std::vector<RandomEvent> randomEvents;

private:
    // Removes by moving the last event into the place.
    void RemoveAt(size_t i);
    bool AddBuffAt(const EntityDefName& buff, Entity* location, const RandomEventDef& def, RandomEvent& event);
    void PostDetected(const RandomEventDef& def, const Char* placeName, Entity* focus);

    Galaxy* galaxy;
    const RandomEventDefs* m_Defs = nullptr;
};

}  // namespace Zorv
