// The planet part of an entity: its colonisation, bombing, health, allegiance, envoy,
// occupation-victory and outlaw state and the records it keeps (modules, resources, bonuses,
// artifact, ruin, upgrade paths), saved as one section of the saved game and summed into the
// planet's checksum. The orbit bodies read its allegiance, which weights the colour of the
// gravity well.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/ai/planet_ai.h"
#include "game/entity/support/entity_def_name_lists.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/planet_elevators.h"

namespace Zorv {

class BoolDebugMenuItem;

class Entity;
class FileTexture;
class IPlanetDefinition;
class IPlayer;
class PlanetArtifacts;
class PlanetBonuses;
class PlanetModules;
class PlanetUpgrade;

// The result of IPlanet::CanColonize; the game events of 1 to 7 tell the user.
struct ColonizeStatus {
    enum Enum : int {
        Ok = 0,
        NotColonizable,
        AlreadyOwned,
        AlreadyBeingColonized,
        NeedPrerequisiteResearch,
        HasTakeoverCulture,
        HasDebuff,
        BlockedByEnemyStarBase,
    };
    // The game event name of a refusal; null for Ok and values outside the table.
    static const Char* GetGameEventName(Enum status);
};

class IPlanet {
public:
    // The timers start at construction.
    explicit IPlanet(Entity* entity = nullptr);
    virtual ~IPlanet() = default;
    IPlanet(const IPlanet&) = delete;
    IPlanet& operator=(const IPlanet&) = delete;

    // The per-frame render update of the planet's near pieces for the camera;
    // isCameraInside: the camera lies within the planet's mesh. Each drawn scene of a frame
    // calls it once. For a planet the local player has explored: the dust clouds ("ShowDustClouds"),
    // then the asteroid field turned by the game time since the last turn and drawn
    // ("ShowAsteroids"); from outside the mesh, the elevators ("ShowElevators"). The count is
    // kept for the scene's checks.
    virtual void UpdateRenderEffects(int camera, bool isCameraInside);
    // The elevators the planet shows: 0 without an owner, else one per 17.5 of population.
    int GetElevatorCount() const;
    int renderUpdateCount = 0;
    bool lastRenderUpdateInside = false;
    // The game time of the asteroid field's last turn; 0 when the planet is built.
    float previousAsteroidTurnTime = 0.0f;
    static constexpr int kShowAsteroidsSetting = 62;
    static constexpr int kShowDustCloudsSetting = 64;
    static constexpr int kShowElevatorsSetting = 63;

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

    // Colonisation. CanColonize asks with the true state or, with useKnowledge, with what the
    // player knows (exploration, detection, the owner last seen); the refusals are tested in
    // the order of ColonizeStatus but for the debuff, which comes after the culture and the
    // running colonisation, and the enemy starbases, tested last and only while detected.
    ColonizeStatus::Enum CanColonize(int playerIndex, bool useKnowledge) const;
    // A starbase that prevents enemy colonisation stands in the planet's gravity well for a
    // player the colonist is not friendly to (by that player's record of the well).
    bool IsBlockedByEnemyStarBase(int playerIndex) const;
    // A starbase of the owner in the gravity well (by the owner's record of the well) has an
    // upgrade that keeps a bombed-down planet from falling. A well without the owner's record
    // is reported ("IsIndexValid(i)") and protects nothing.
    bool IsProtectedFromLossByBombing() const;
    // The player's research allows the planet type; true when there is no such player.
    bool HasColonizeResearch(int playerIndex) const;
    // The research subject that unlocks colonising this planet's type: the first of the
    // player's subjects whose definition makes the type colonisable; null without one.
    Entity* FindColonizeResearchSubject(int playerIndex) const;
    // Starts the player's colonisation taking the delay, only when CanColonize allows it now.
    bool StartColonization(int playerIndex, float delaySeconds);
    // Completes the running colonisation: the colonising player becomes the owner (reason 1).
    void OnColonized(bool spawnConstructors);
    // What a change of owner does to the planet, its records and the players; the planet
    // entity calls it after the new owner is stored.
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason);
    // After an owner change: the owner's record of the well is refreshed, and the records of
    // the players sharing the owner's internal vision and of every player detecting the well
    // now take the sighting, so whoever sees the planet learns its new owner at once.
    void RefreshPlayerKnowledge();

    // Health and bombing.
    float GetMaxHealth() const;
    // One bombing hit (always false): health and population fall by the amounts less what
    // buffs absorb and research resists; the bomber is recorded and paid, notices go out.
    bool OnUnderAttack(Entity* attacker, float healthDamage, float populationDamage);
    bool IsUnderAttack() const;

    // Allegiance.
    float GetBaseAllegianceAtDistance(int distance) const;
    float GetMaxAllegiance() const;
    void UpdateAllegiance(float elapsedSeconds);
    void CheckCultureTakeOver(float elapsedSeconds);
    bool IsBeingLostToCulture() const;
    Entity* GetOwnerCapitalPlanet() const;
    int ComputeHomePlanetDistance(const Entity* capitalPlanet, int ownerIndex) const;
    // The owner's culture at the planet's gravity well (0 for no owner or no culture system).
    float GetOwnerCulture() const;

    // Envoys of other players raise the owner's relationship towards them.
    void AddPlanetaryEnvoyBonus(int playerIndex, float amount);
    void DecayPlanetaryEnvoyBonuses();

    // The base culture-repel rate of the planet: its buffs, the owner's culture resistance
    // times x, and the minor-faction bonus.
    float GetPlanetCultureRepelRateAdditive(float x) const;

    // The owner index (-1 without an owner part) and the owner's player part (null for none).
    int GetOwnerIndex() const;
    IPlayer* GetOwnerPlayer() const;
    IPlayer* GetPlayerOfIndex(int playerIndex) const;
    // The orbit body of the planet's gravity well (the planet itself when it is one).
    Entity* GetGravityWell() const;

    // The periodic update (every 50 ticks with 0.5 s): colonisation, allegiance and culture,
    // the ruin count-down (twice for an owned planet that does not fall), the fall of a
    // bombed-down planet, population growth, upgrades, health regeneration and the modules.
    void Update(float elapsedSeconds);
    // The fall of a planet bombed down: it turns neutral and its bomber is credited.
    void OnDestroyedByBombing();
    // Adds to the allegiance, never below 0 nor above the maximum.
    void AddAllegiance(float amount);
    // A point on the planet relative to its centre, in the direction given within the angle
    // (one simulation draw): on the shield mesh's sphere, or where a ray towards the centre
    // meets the planet's mesh (its bounding radius when it misses); the centre without a mesh.
    GalaxyPositionOffset GetRandomSurfaceOffset(const Vector3& direction, bool useShieldMesh,
                                                float angleVarianceInRadians) const;
    // The switch to the ruin type when the ruin count-down ends; the planet entity class
    // changes its definition, the part alone has none to change.
    virtual void ApplyDefinition() {}

    // Takes the entry vehicle out of incomingEntryVehicles and hands it to the galaxy for
    // release; one that is not listed is reported.
    void RemoveIncomingEntryVehicle(Entity* entryVehicle);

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
    // The index of the planet's type name among the game's planet type names, set when the
    // game starts; -1 before and without a type name. Never stored.
    int typeNameIndex = -1;
    float health = 0.0f;
    // 0 to 1; the gravity-well colour is the default colour at 0 and the owner's at 1.
    float allegiance = 0.0f;
    float allegianceRate = 0.0f;
    int homePlanetDistance = -1;
    // The map designer's name of the planet in its scenario, given by the galaxy generator;
    // scripted lessons find their planets by it. Not saved.
    FixedString<64> designName;
    std::vector<PlanetaryEnvoyBonusInfo> planetaryEnvoyInfo;
    bool isOccupationVictoryPlanet = false;
    Timer<1> occupationVictoryTimer;
    // Every idle outlaw ship of the planet (no order, no target) whose well holds no enemy it
    // could attack is sent towards the outlaw target planet, within its exit radius.
    void SendIdleOutlawShipsToTarget();
    // Moves the next outlaw spawn on by the outlaw constants' interval at the strongest fleet
    // supply of the normal players (one simulation draw for the variance).
    void ScheduleNextOutlawSpawn();
    // The militia step (every 100 ticks while the militia option is on): the militia's supply
    // budget, a spawn through hyperspace when it is due and the militia short, the target and
    // the standing orders of the ships.
    void UpdateOutlaws();
    // Keeps the outlaw target while the owner knows of something to attack there (reset drops
    // it); without one, draws a lane neighbour that is not the pirates' nor held by its minor
    // faction (and, for a normal owner, has enemies to attack).
    void UpdateOutlawTargetPlanet(bool reset);
    // The garrison of a minor-faction planet (from the planet update): once due, what
    // minorFactionUnitsDef names and is not at the planet is replaced (modules created free,
    // ships queued at the planet's builder for the minor faction, one request per type at a
    // time); a complete garrison moves the next check on by "spawnTime" ± "spawnTimeVariance".
    void UpdateMinorFactionUnits();

    float nextOutlawSpawnTime = 0.0f;
    Galaxy::EntityList outlawShips;
    Entity* outlawTargetPlanet = nullptr;
    EntityDefNameDynamicVector minorFactionUnitsDef;
    float nextMinorFactionSpawnTime = 0.0f;
    PlanetResources resources;
    // The culture record of the planet as an orbit body.
    OrbitBodyCultureInfo cultureInfo;
    // The records built with the planet's upgrade paths, held by the planet entity (null until
    // it builds them; a planet without one saves an empty record in its place).
    PlanetModules* modules = nullptr;
    PlanetBonuses* bonuses = nullptr;
    PlanetArtifacts* artifacts = nullptr;
    float lastTimePlayerOwnerChanged = -1.0f;
    bool hasRings = false;
    PlanetUpgrade* planetUpgrade = nullptr;
    // The asteroids and dust around the planet: built empty, rebuilt from the templates of the
    // planet's current mesh when the galaxy is made or read, cleared when the planet goes.
    // The dust field is cleared first.
    AsteroidField asteroidField;
    DustCloudField dustCloudField;
    // The elevators on the surface of a colonised planet, following its population while it
    // is drawn; their meshes follow the owner.
    PlanetElevators elevators;
    // The "asteroidTemplate" and "dustCloudTemplate" of the planet's current mesh; empty
    // when the planet names none.
    virtual const Char* GetAsteroidTemplateName() const { return u""; }
    virtual const Char* GetDustCloudTemplateName() const { return u""; }
    // The "typeNameStringID" of the planet's current mesh; null when it has none.
    virtual const Char* GetTypeNameStringID() const { return nullptr; }
    // Local: real time since the last colonisation completed.
    Timer<0> colonizedRealTimeTimer;
    // The "cloudColor" of the planet's current mesh; transparent black without one.
    virtual Color GetCloudColor() const { return Color{}; }
    // The definition's "cloudLayerTextureName", acquired with the planet's mesh; null when
    // the definition names none.
    FileTexture* cloudLayerTexture = nullptr;

private:
    Entity* m_entity;
};

// The entity belongs to another player friendly to the local player, and the local player
// detects it: the test before every notice about an ally's planet or units.
bool IsVisibleAlliedEntity(const Entity* entity, int ownerIndex, int localIndex);

// The debug menu's "Max Planet Population": while on, a growing planet's population jumps to
// its maximum at its next update. Off at start.
BoolDebugMenuItem& GetMaxPlanetPopulationToggle();

}  // namespace Zorv
