// A cargo ship stand-in (owner, minor faction, outlaw and cargo parts) and a recording ship
// production for cargo-ship controllers: it makes one stand-in per call and keeps them.
#pragma once

#include <memory>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/ships/cargo_ship_controller.h"

namespace Zorv::Testing {

class CargoTestShip : public Entity, public IPlayerOwned, public IMinorFactionOwned, public IOutlaw, public ICargoShip {
public:
    explicit CargoTestShip(const ICargoShipDef* def = nullptr)
        : IPlayerOwned(this), IMinorFactionOwned(this), IOutlaw(this), ICargoShip(this, def) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(CargoShip, ICargoShip)
};

class RecordingCargoShipBuilder : public ICargoShipBuilder {
public:
    struct Call {
        EntityDefName name;
        int playerIndex;
        int minorFactionIndex;
        bool isOutlaw;
        Entity* orbitBody;
        Entity* builder;
        int finalFlag;
    };

    RecordingCargoShipBuilder() { SetCargoShipBuilder(this); }
    ~RecordingCargoShipBuilder() { SetCargoShipBuilder(nullptr); }
    RecordingCargoShipBuilder(const RecordingCargoShipBuilder&) = delete;
    RecordingCargoShipBuilder& operator=(const RecordingCargoShipBuilder&) = delete;

    Entity* CreateShipAtBuilder(const EntityDefName& name, int playerIndex, int minorFactionIndex, bool isOutlaw,
                                Entity* orbitBody, Entity* builder, int finalFlag) override {
        calls.push_back(Call{name, playerIndex, minorFactionIndex, isOutlaw, orbitBody, builder, finalFlag});
        if (refuse) return nullptr;
        if (!supply.empty()) {
            Entity* next = supply.front();
            supply.erase(supply.begin());
            return next;
        }
        ships.push_back(std::make_unique<CargoTestShip>());
        return ships.back().get();
    }

    std::vector<Call> calls;
    std::vector<std::unique_ptr<CargoTestShip>> ships;
    bool refuse = false;
    // Entities handed out first, in order, instead of new stand-ins.
    std::vector<Entity*> supply;
};

}  // namespace Zorv::Testing
