// A gravity well for the tests of the well's grid, placement and collision: a planet at the
// origin with its exit radius, and entities made in it from motion parts, all at tick 1000
// (the tick of the test's time is put back afterwards).
#pragma once

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {

class WellTestFixture {
public:
    explicit WellTestFixture(float exitRadius = 1000.0f)
        : savedTick(g_TimeSystem->GetGameTick()), savedSeconds(g_TimeSystem->GetGameSeconds()) {
        g_TimeSystem->SetGameTime(1000, 10.0);
        MotionParts parts;
        parts.planet = true;
        body = std::make_unique<MotionTestEntity>(1, parts);
        body->orbitBodyDefinition.hyperspaceExitRadius = exitRadius;
        body->orbitBodyDefinition.moveAreaRadius = exitRadius;
        body->orbitBody = std::make_unique<TestOrbitBody>(body.get(), &body->orbitBodyDefinition);
        body->orbitBody->initialRot.SetIdentity();
        body->SetGalaxy(&galaxy);
    }
    ~WellTestFixture() {
        for (auto& entity : entities) {
            if (entity->GetParent() != nullptr) entity->SetParent(nullptr);
        }
        entities.clear();
        body.reset();
        g_TimeSystem->SetGameTime(savedTick, savedSeconds);
    }
    WellTestFixture(const WellTestFixture&) = delete;
    WellTestFixture& operator=(const WellTestFixture&) = delete;

    // An entity of the well at the position with the radius.
    MotionTestEntity& Add(MotionParts parts, const Vector3& at, float radius, float mass = 1.0f) {
        auto& entity = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts, nullptr, mass));
        entity.SetGalaxy(&galaxy);
        entity.PlaceAt(at);
        entity.ISpatial::radius = radius;
        body->AddChild(&entity);
        return entity;
    }
    MotionTestEntity& CapitalShip(const Vector3& at, float radius = 10.0f) {
        MotionParts parts;
        parts.capitalShip = true;
        return Add(parts, at, radius);
    }
    void SetTick(int tick) { g_TimeSystem->SetGameTime(tick, tick * 0.01); }
    IOrbitBody& Well() { return *body->orbitBody; }

    Galaxy galaxy;
    std::unique_ptr<MotionTestEntity> body;
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    int next = 10;

private:
    int savedTick;
    double savedSeconds;
};

}  // namespace Zorv::Testing
