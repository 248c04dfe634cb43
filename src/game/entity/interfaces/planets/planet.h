// The planet part of an entity: its colonisation, bombing, health, allegiance, envoy,
// occupation-victory and outlaw state and the records it keeps (modules, resources, bonuses,
// artifact, ruin, upgrade paths), saved as one section of the saved game and summed into the
// planet's checksum. The orbit bodies read its allegiance, which weights the colour of the
// gravity well.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/time_system.h"
#include "game/ai/planet_ai.h"
#include "game/entity/support/entity_def_name_lists.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class IPlanetDefinition;
class PlanetArtifacts;
class PlanetBonuses;
class PlanetModules;
class PlanetUpgrade;

class IPlanet {
public:
    // The timers on game time start at construction.
    explicit IPlanet(Entity* entity = nullptr);
    virtual ~IPlanet() = default;
    IPlanet(const IPlanet&) = delete;
    IPlanet& operator=(const IPlanet&) = delete;

    // The section in its key order. Reading a saved game before version 193 ends with the
    // militia keys (39 and later) or after "occupationVictoryTimer" (before 39).
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    // Everything saved but the minor-faction units, their spawn time and the planet AI.
    uint32_t GetCheckSum() const;
    // After a saved game has been read: outlaw ships and entry vehicles without a damage part,
    // and an outlaw target that is no planet, are reported and forgotten.
    void CheckReferencesAfterLoad();

    Entity* GetPlanetEntity() const { return m_entity; }
    // Not ruined yet and not about to be: the countdown has not started and its remaining
    // time is not negative.
    bool IsRuinable() const {
        return !ruin.progressInfo.isStarted && !(ruin.progressInfo.timeRemaining < 0.0f);
    }

    // The planet part of the entity's definition; set by the holding entity class.
    const IPlanetDefinition* planetDefinition = nullptr;

    Galaxy::EntityList incomingEntryVehicles;
    bool hasBeenBombed = false;
    Timer<1> hasBeenBombedTimer;
    int lastBomberPlayerIndex = -1;
    int lastBomberEntityId = -1;
    PlanetAI planetAI;
    PlanetRuin ruin;
    Timer<1> beingColonizedTimer;
    float timeUntilColonized = -1.0f;
    int colonizingPlayerIndex = -1;
    float health = 0.0f;
    // 0 to 1; the gravity-well colour is the default colour at 0 and the owner's at 1.
    float allegiance = 1.0f;
    float allegianceRate = 0.0f;
    int homePlanetDistance = -1;
    std::vector<PlanetaryEnvoyBonusInfo> planetaryEnvoyInfo;
    bool isOccupationVictoryPlanet = false;
    Timer<1> occupationVictoryTimer;
    float nextOutlawSpawnTime = 0.0f;
    Galaxy::EntityList outlawShips;
    Entity* outlawTargetPlanet = nullptr;
    EntityDefNameDynamicVector minorFactionUnitsDef;
    float nextMinorFactionSpawnTime = 0.0f;
    PlanetResources resources;
    // The records built with the planet's upgrade paths, held by the planet entity (null until
    // it builds them; a planet without one saves an empty record in its place).
    PlanetModules* modules = nullptr;
    PlanetBonuses* bonuses = nullptr;
    PlanetArtifacts* artifacts = nullptr;
    float lastTimePlayerOwnerChanged = -1.0f;
    bool hasRings = false;
    PlanetUpgrade* planetUpgrade = nullptr;

private:
    Entity* m_entity;
};

}  // namespace Zorv
