// The envoy part of a frigate: the trip between its player's homeworld and a target planet of
// another player, which lowers that planet's allegiance on each visit.
#pragma once

#include "game/entity/interfaces/orders/envoy_definition.h"

namespace Zorv {

class Archive;
class Entity;

class IEnvoy {
public:
    IEnvoy(Entity* owner_, const IEnvoyDef* definition_) : owner(owner_), definition(definition_) {}
    virtual ~IEnvoy() = default;
    IEnvoy(const IEnvoy&) = delete;
    IEnvoy& operator=(const IEnvoy&) = delete;

    // One step: an envoy whose ability can no longer be used on its target stops (Invalid,
    // with the local player's notice); arrival at the target lowers its allegiance, marks its
    // owner and sends the envoy home; arrival at home sends it out again.
    void Update();
    // One move to the planet, within 0.35 of its arrival distance, replacing the moves queued.
    void MoveToPlanet(Entity* planet);
    // How the envoy's order starts: out to the target after a visit home, else home (or
    // stopping where it is when its player has no homeworld).
    void StartTrip();
    // How the envoy's order ends: it stops.
    void EndTrip();
    // The homeworld of the envoy's player, or null.
    Entity* GetHomeworld() const;

    // "targetPlanet" (the identifier, -1 for none), "state" by name, "hasReturnedToHomeworld";
    // the frigate's record holds them at its own level.
    void ReadEnvoyContents(Archive& archive);
    void WriteEnvoyContents(Archive& archive) const;
    // After a saved game's references are resolved: a target that is no planet is reported
    // and dropped (planets stay for the whole game; any other entity may be released under
    // the envoy).
    void CheckTargetAfterLoad();

    Entity* owner = nullptr;
    Entity* targetPlanet = nullptr;
    const IEnvoyDef* definition = nullptr;
    int state = EnvoyStates::Invalid;
    bool hasReturnedToHomeworld = true;

private:
    void StopMoving();
    bool HasMovesLeft() const;
};

}  // namespace Zorv
