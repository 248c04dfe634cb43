// The cargo ships of one home (a trade port or refinery): the live ships in order of creation
// and when the next one may come. The home's holder asks every pass whether a ship is due;
// one comes at the first pass after the controller is made, the next ones one respawn delay
// apart while the fleet is short.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"
#include "game/entity/support/ships/cargo_ship_controller_def.h"

namespace Zorv {

class Entity;

class CargoShipController : public Archivable {
public:
    // The next respawn time starts at the current game time.
    CargoShipController(const CargoShipControllerDef* definition, Entity* home);
    virtual ~CargoShipController() = default;
    CargoShipController(const CargoShipController&) = delete;
    CargoShipController& operator=(const CargoShipController&) = delete;

    // The holder is active, the fleet is short, an orbit body is given and the game time is
    // past the next respawn time (or "Instant Build Times" is on).
    bool IsCargoShipDue(bool holderIsActive, const Entity* orbitBody) const;
    // Makes one ship at the home in the orbit body's well, lists it and gives it the home as
    // its drop-off module; the next one may come one respawn delay later. Null when ship
    // production made none.
    Entity* SpawnCargoShip(Entity* orbitBody);
    // A ship that is destroyed leaves the list.
    void RemoveCargoShip(Entity* ship);
    // Lists a ship made elsewhere (a cargo ship handed to the home) once.
    void AddCargoShip(Entity* ship);

    int GetCargoShipCount() const { return cargoShips.Size(); }
    int GetMaxCargoShipCount() const { return definition != nullptr ? definition->maxCargoShipCount : 0; }
    float GetNextRespawnTime() const { return nextRespawnTime; }
    const List<Entity*>& GetCargoShips() const { return cargoShips; }
    Entity* GetHome() const { return home; }

    // "cargoShips" (saved references), "cargoShipRespawnTime", inline in the holder's record.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // After a saved game's references are resolved: entries that are no cargo ships leave the
    // list.
    void CheckReferencesAfterLoad();

private:
    const CargoShipControllerDef* definition;
    Entity* home;
    List<Entity*> cargoShips;
    float nextRespawnTime = 0.0f;
};

}  // namespace Zorv
