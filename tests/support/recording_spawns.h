// Stands in for the galaxy's ship creation while it lives: records for whom ships were spawned
// and where they were sent; each ship is a motion test entity that can jump.
#pragma once

#include <memory>
#include <vector>

#include "game/entity/support/spawn_ships.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {

class RecordingSpawns : public ISpawnShipsServices {
public:
    RecordingSpawns() { SetSpawnShipsServices(this); }
    ~RecordingSpawns() { SetSpawnShipsServices(nullptr); }
    RecordingSpawns(const RecordingSpawns&) = delete;
    RecordingSpawns& operator=(const RecordingSpawns&) = delete;

    Entity* CreateShip(Galaxy&, const EntityDefName&, int playerIndex, int, bool) override {
        owners.push_back(playerIndex);
        MotionParts parts;
        parts.hyperspace = true;
        ships.push_back(std::make_unique<MotionTestEntity>(900 + static_cast<int>(ships.size()), parts));
        return ships.back().get();
    }
    Entity* CreateShipAtBuilder(Entity*, const EntityDefName&, int, int) override { return nullptr; }
    void LaunchShipsInFormation(const std::vector<Entity*>&, Entity* orbitBody, const Vector3&) override {
        targets.push_back(orbitBody);
    }

    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    std::vector<int> owners;
    std::vector<Entity*> targets;
};

}  // namespace Zorv::Testing
