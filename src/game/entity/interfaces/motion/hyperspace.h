// The phase-jump part of an entity as the mover and the galaxy tree read it: the state of its
// jump, the queries over it, and the geometry of jumps: the exit radius of a gravity well,
// the jump cone, the exit point, the arrival point, and the orbit body at which a jumping
// ship counts as being for another entity.
#pragma once

#include <cstdint>

#include "engine/math/galaxy_position.h"
#include "engine/sound/sound.h"
#include "engine/render/debug_text_render.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/entity.h"
#include "game/entity/support/spawn_ships.h"
#include "game/render/effect/effect_particle_simulation.h"

namespace Zorv {

class Archive;
class Entity;
class IPlayerResearchLookup;

struct HyperspaceState {
    enum Enum : int { None = 0, Charging = 1, Hyperspace = 2, EnteringWormhole = 3, Wormhole = 4 };
    // "None", "Charging", "Hyperspace", "EnteringWormhole", "Wormhole"; another value is
    // reported and named by the empty text.
    static const Char* GetName(int state);
};

class IHyperspace {
public:
    using HyperspaceEffects = IHyperspaceDefinition::HyperspaceEffects;

    // Both effect records are attached to the owner and kept alive while their flags are set.
    explicit IHyperspace(Entity* owner = nullptr, const IHyperspaceDefinition* definition = nullptr);
    // A ship that goes while it jumps is no longer awaited at its destination.
    virtual ~IHyperspace();
    IHyperspace(const IHyperspace&) = delete;
    IHyperspace& operator=(const IHyperspace&) = delete;

    // "state", "chargeUpTimeProgress", "spawnType" (its number), "randomJumpTimeOffset".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // The state and the Fletcher-32 of chargeUpTimeProgress.
    uint32_t GetCheckSum() const;

    // The effect and sound names of a jump: the definition's custom set when it asks for
    // one, else the owner race's set for its class (titans and starbases the titan set,
    // capital ships theirs, the others the frigate set), else the definition's; null without
    // a definition.
    const HyperspaceEffects* GetEffects() const;
    // The race's charge-up time over the research and buff rate scalars, plus this jump's
    // random offset; never below 0.
    float GetChargeUpTime() const;
    // The positional sounds of the charge and the travel, which the owning entity types
    // play: while a sound has no data, each call looks up the sound the effect set names
    // (the definition's custom set, else the owner race's set for its class; nothing without
    // an owning player) and keeps it; an empty name or an unknown sound leaves it without.
    Sound3D& GetChargeUpSound();
    Sound3D& GetTravelSound();
    bool IsCharged() const;
    // Keeps the charge-up and travel effects alive while their flags are set: the
    // destabilised names under that buff, the between-stars names for a jump between stars,
    // else the plain ones. Nothing for an owner without a player.
    void UpdateEffects();
    // "HyperState: %s", "HyperChargeUpProg: %.2f", "Charged: %d" and an empty line.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    // The entity's state; None for a null entity or one without the part.
    static int GetState(const Entity* entity);
    // The entity has the part and its state is not None (charging counts as locked).
    static bool IsInLockedHyperspaceState(const Entity* entity);
    // A null entity, one without the part, or the states None and Charging.
    static bool HasNotDeparted(const Entity* entity);
    // The orbit body the owner's jump leads to while a jump is in progress (charging
    // included): the destination of its jump segment; null while idle or without one.
    Entity* GetJumpDestination() const;
    // Whether the entity may leave its gravity well by a jump at all: it has the part, is not
    // a squad or a module constructor, has an owning player and can move. Starbases further
    // need their owner's research, checked with the starbase parts.
    static bool CanEntityHyperspace(const Entity* entity);

    // ---- The jump sequence ----
    // CanEntityHyperspace, and for a starbase room at the target: its owner's starbases
    // there and on their way there stay below the target's cap.
    static bool CanEntityHyperspaceTo(const Entity* entity, const Entity* target);
    // The charge is to stop: "Hyperspace Disabled", a buff disabling phase jumps, or no leave
    // to jump to the first segment's destination.
    bool ShouldCancelCharge() const;
    // The charge begins: no progress yet, the selection refreshed, the unit's voice, the
    // charge-up effect at the owner's place in its well facing the target, and the chance
    // that an enemy planet takes a leaving frigate.
    void StartCharging(const Entity* target);
    // The local player's ship announces its jump: a capital ship or titan always, another
    // ship only when selected and while the fleet-departed event is not held back at its
    // gravity well, whose throttle it then stamps.
    void PlayStartJumpSound();
    // A frigate that a planet may take as it leaves: not its player's flagship, no working
    // cargo ship, no module or starbase constructor, no illusion, no temporary ship.
    bool CanBeCapturedWhenLeaving() const;
    // The owner of the well being left takes such a frigate when it counts it as an enemy
    // and its research chance ChanceToConvertFrigatesHyperspacingFromPlanet beats a draw of
    // the simulation stream: the statistics book it lost and created, it changes owner and
    // its orders and formation go. True when the frigate was taken.
    bool TryCaptureAtEnemyPlanet();
    // At departure every fighter of an enabled carrier's squads that is out is docked.
    void DockFightersForDeparture();
    // At departure: the owner of the well left, with its research for wells left clear of
    // enemies, gives the well its buffs when it knew of at most one enemy ship there.
    void ApplyBuffsToWellLeftClear(Entity* sourceBody);
    // At arrival: an enabled carrier whose orders do not lead on to another gravity well
    // launches its squads that wait docked under AUTODOCK.
    void ReissueSquadOrders();
    // Whether the owner may go through the wormhole it is at: the target is its own wormhole
    // body with a destination, it is near enough, and its player may travel wormholes.
    bool CanEnterWormhole(const Entity* target) const;
    // One pass of the state machine: charging (cancel, hold and face, progress, travel
    // effect, depart), travel (arrive when the ship physics report the arrival point), and
    // the two passes of a wormhole crossing.
    void Update(float dt);
    // Departure: the ship leaves its parent for the destination's incoming list and the ship
    // physics stop at the arrival point.
    void EnterHyperspace(int newState, const GalaxyPosition& destination, Entity* target);
    // Arrival: the ship becomes a child of the target and leaves its incoming list; after a
    // jump both effects stop.
    void ExitHyperspace(int previousState, Entity* target);
    // The arrival makes the owner's player known to the target's owner and to every player
    // with something of its own in the target's well.
    void MarkOwnerDiscovered(const Entity* target);
    // The exit effect of the jump's effect set, once, on the owner.
    void CreateExitEffect();
    // After an arrival: the ship joins a fleet of the new gravity well unless its orders lead
    // on to another one.
    void OnJumpFinished();
    // The antimatter a jump to the orbit body costs: the race's base cost times
    // max(0, 1 + the cost research + the research for a friendly destination); 0 for an owner
    // without a player or race.
    float GetJumpAntiMatterCost(const Entity* destinationBody) const;
    // The departure takes the cost from a pool with capacity, never below 0.
    void PayJumpAntiMatter(const Entity* destinationBody);
    // ---- Messages for the local player ----
    // False for a frigate with the Scout, Colony or Envoy role: no message tells of it.
    bool CountsAsFleetShip() const;
    // At a departure through hyperspace: an ally's ship heading for a well where the local
    // player fights.
    void RaiseDepartureMessages(const Entity* target);
    // Once per jump: a ship that is not friendly, seen heading for a body of the local player.
    void RaiseEnRouteMessages(const Entity* target);
    // After a jump through hyperspace (not a wormhole): the local player's own ships, its
    // allies' and others' arriving at its wells; a fleet-beacon spawn type is spent.
    void RaiseArrivalMessages(int previousState, const Entity* arrivalOrbitBody);

    // Ends both effects: flags off, simulations released.
    void StopEffects();

    // Half the opening of the jump cone in radians (the gameplay constant "jumpAngle"); the
    // game session sets it when the constants are read, 0 until then.
    static void SetJumpAngle(float radians);
    static float GetJumpAngle();

    // The body's hyperspaceExitRadius, for an entity with an owner player scaled by that
    // player's research HyperspaceExitDistanceAdjustment, then by the entity's buff
    // GravityWellRangeForHyperspace.
    static float GetHyperspaceExitRadius(const Entity* entity, const Entity* orbitBody);
    // The body's hyperspaceExitRadius scaled by the player's research (unscaled when the
    // lookup does not hold the player).
    static float GetHyperspaceExitRadiusForPlayer(const IPlayerResearchLookup* players, int playerIndex,
                                                  const Entity* orbitBody);
    // The entity's sphere at the position reaches the exit radius of the body.
    static bool IsPositionBeyondExitRadius(const Entity* entity, const GalaxyPosition& position, const Entity* orbitBody);
    bool IsBeyondExitRadius(const Entity* orbitBody) const;
    // The angle at the centre between the way to the position and the way to the other.
    static float GetAngleAtOrbitBody(const GalaxyPosition& position, const Entity* centre, const Entity* other);
    // The owner lies inside the jump cone of the body towards the target.
    bool IsWithinJumpAngle(const Entity* orbitBody, const Entity* target) const;
    // Where the ship leaves the body's well towards the target when it starts from the
    // position: inside the cone straight out (from where it is when it is already beyond
    // the exit radius), else on the cone's edge on the ship's side; 2 ship radii beyond the
    // exit radius unless exact (or already beyond); at the ship's height above the plane.
    static GalaxyPosition ComputeExitPosition(const Entity* ship, const Entity* orbitBody, const Entity* target,
                                              const GalaxyPosition& fromPosition, bool exact);
    // Where the owner arrives at the destination: near a wormhole's partner for a wormhole
    // crossing, else on the destination's exit band at the side and depth it left the
    // source from.
    GalaxyPosition ComputeArrivalPosition(const Entity* source, const Entity* destination, bool near,
                                          const Vector3& departureOffset) const;

    // The orbit body at which the entity counts as being for the viewer: an orbit body is
    // its own; a ship that has departed on a jump counts as at its jump's destination, which
    // a viewer of another player without mutual external vision sees only from there.
    static Entity* GetOrbitBodyForViewer(const Entity* entity, const Entity* viewer, bool ignoreVisibility);
    // The same for the target of the target's current order, when it has one.
    static Entity* GetOrbitBodyOfTargetForViewer(const Entity* target, const Entity* viewer);
    // The target's orbit body as the owner sees it exists and is not the owner's.
    bool IsTargetInOtherGravityWell(const Entity* target) const;

    // Where a mover that follows the target into another gravity well comes out of its jump:
    // the destination of the mover's jump segment (drawn or simulated position by display)
    // when that jump goes to the target's orbit body. False, out untouched, when the two are
    // in the same gravity well, the mover has no phase-jump part or no jump there.
    static bool GetJumpArrivalPosition(GalaxyPosition& out, const Entity* mover, const Entity* target, bool display);
    // The target's own position when the mover's current order aims at the target's orbit
    // body in another gravity well; false, out untouched, otherwise.
    static bool GetOrderedTargetPosition(GalaxyPosition& out, const Entity* mover, const Entity* target, bool display);

    Entity* GetOwner() const { return m_owner; }
    const IHyperspaceDefinition* GetDefinition() const { return m_definition; }

    Entity* m_owner;
    const IHyperspaceDefinition* m_definition;
    int m_state = HyperspaceState::None;
    float chargeUpTimeProgress = 0.0f;
    EffectParticleSimulation m_chargeUpEffect;
    EffectParticleSimulation m_travelEffect;
    bool m_isTravelEffectActive = false;
    bool m_isChargeUpEffectActive = false;
    bool m_hasRaisedEnRouteMessage = false;
    int spawnType = HyperspaceSpawnType::Invalid;
    float randomJumpTimeOffset = 0.0f;
    Sound3D m_chargeUpSound{nullptr};
    Sound3D m_travelSound{nullptr};

private:
    // The effect set whose sounds the owner plays: the definition's custom set, else its
    // race's set for its class; null without either.
    const HyperspaceEffects* GetSoundEffects() const;
    void FindSound(Sound3D& sound, const SoundID& name);
};

// Whether the entity is a ship that travels by hyperspace: it has a hyperspace part, is no
// squad, constructs no planet modules and can move; a starbase only once its player's
// research lets starbases hyperspace.
bool IsHyperspaceCapableShip(const Entity* entity);

// The state queries are asked for every candidate of a target search: inline.
inline int IHyperspace::GetState(const Entity* entity) {
    const IHyperspace* part = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    return part != nullptr ? part->m_state : HyperspaceState::None;
}

inline bool IHyperspace::IsInLockedHyperspaceState(const Entity* entity) {
    const IHyperspace* part = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    return part != nullptr && part->m_state != HyperspaceState::None;
}

inline bool IHyperspace::HasNotDeparted(const Entity* entity) {
    const int state = GetState(entity);
    return state == HyperspaceState::None || state == HyperspaceState::Charging;
}

}  // namespace Zorv
