// The cargo-ship part of a frigate: what it carries, the trip between a pickup point and its
// home (the trade port or refinery that made it), how much it carries with its owner's
// research, and its saved keys inside the frigate's record.
#pragma once

#include "engine/render/debug_text_render.h"

namespace Zorv {

class Archive;
class CargoShipController;
class Entity;
class ICargoShipDef;

class ICargoShip {
public:
    // The step of the trip.
    struct State {
        enum Enum : int { Invalid = -1, FindPickupModule = 0, Pickup, FindDropoffModule, Dropoff, Count };
        static const Char* ToString(int value);
    };
    // A search for a pickup point runs only this long after the previous one.
    static constexpr float kFindPickupModuleInterval = 15.0f;

    // A part without frigate or definition (test doubles) answers from its fields only.
    ICargoShip() = default;
    ICargoShip(Entity* owner, const ICargoShipDef* def);
    // The ship leaves its home's list of cargo ships.
    virtual ~ICargoShip();
    // The ship (the entity this part belongs to) leaves its home's list of cargo ships and
    // forgets its home. The galaxy calls it when the ship is released, while every entity
    // released with it still stands: a home released in the same pass may be destroyed before
    // the ship is.
    void LeaveHome(Entity* ship);
    ICargoShip(const ICargoShip&) = delete;
    ICargoShip& operator=(const ICargoShip&) = delete;

    // The definition's capacity scaled by the owner's research (cargo ships, then refinery
    // ships or trade goods by cargo type).
    float GetCargoCapacity() const;
    // A pickup point, searched at most once every 15 game seconds (null in between).
    Entity* FindPickupModule();
    // One of the trade ports of the owner or of a trade partner that has some, chosen on the
    // simulation stream.
    Entity* FindTradePortPickupModule();
    // One step of the trip (every 100 ticks): find a pickup point and go there, take the
    // goods when arrived (back to searching when the point is no longer good), go home, and
    // arriving home start again, the owner and a trade partner each booking a trip towards
    // the other. Nothing while dead or in a jump; a ship in no state stays idle.
    void Update();
    // The pickup point still serves: a refinery ship's extractor of its own player, built and
    // working; a trade ship's trading port of its own player or of a two-way trade ally.
    bool IsPickupModuleValid() const;
    // A move order to the module, close enough to touch it.
    void MoveToModule(Entity* module);
    // The cargo-ship controller of the home: its refinery's, else its trade port's; none
    // without a home, and none with a report for a home with neither part.
    CargoShipController* GetDropoffCargoShipController() const;
    // A refinery ship's pickup: one of its home refinery's extractors on the simulation stream.
    Entity* FindRefineryPickupModule();

    // "cargoShipState: %s", "pickupModule: %d", "dropoffModule: %d".
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    // "state" (-1 when absent), "pickupModule", "dropoffModule", "lastFindPickupModuleTime",
    // "lastTardePartnerIndex".
    void ReadCargoShipContents(Archive& archive);
    void WriteCargoShipContents(Archive& archive) const;
    // After a saved game's references are resolved: a pickup point or home without a module
    // or trade-port part becomes null.
    void CheckReferencesAfterLoad();

    const ICargoShipDef* GetCargoShipDef() const { return def; }

    // -1 while the ship carries no kind of cargo (it is not working as a cargo ship); the
    // definition's cargo type.
    int cargoType = -1;
    int state = State::FindPickupModule;
    Entity* pickupModule = nullptr;
    // The trade port or refinery the ship delivers to (its home); null when none.
    Entity* dropOffModule = nullptr;
    float lastFindPickupModuleTime = 0.0f;
    int lastTardePartnerIndex = -1;

private:
    // Still on the way: an order with a target is left and the ship is farther than its
    // arrival distance from the module.
    bool IsStillTravellingTo(const Entity* module, bool needsTarget) const;
    void UpdateDropoff();

    Entity* owner = nullptr;
    const ICargoShipDef* def = nullptr;
};

// The entity has a cargo-ship part with a cargo type.
bool IsCargoShipEntity(const Entity* entity);

}  // namespace Zorv
