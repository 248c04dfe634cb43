// The asteroid and dust fields of a planet under test: the game object's definitions and
// pools replaced by the test's own (restored afterwards), and a planet of a set radius and
// move-area radius.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/datastructures/pool.h"
#include "engine/math/random_stream.h"
#include "engine/render/texture/texture_system.h"
#include "game/session/game.h"
#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {

class PlanetFieldFixture : public testing::Test {
protected:
    static constexpr float kRadius = 100.0f;
    static constexpr float kMoveAreaRadius = 1000.0f;

    PlanetFieldFixture() : planet(1, PlanetParts()) {
        planet.ISpatial::radius = kRadius;
        planet.orbitBodyDefinition.moveAreaRadius = kMoveAreaRadius;
        planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
        savedAsteroidDef = TheGame()->asteroidDef;
        savedAsteroidPool = TheGame()->asteroidPool;
        savedDustDef = TheGame()->dustCloudsDef;
        savedDustPool = TheGame()->dustCloudParticlePool;
        TheGame()->asteroidDef = &asteroidDef;
        TheGame()->dustCloudsDef = &dustDef;
        UseAsteroidPool(10000);
        UseDustPool(5000);
        texturesWereOffline = g_TextureSystem->IsOffline();
        g_TextureSystem->SetOffline(true);
        stream.Seed(5);
    }
    ~PlanetFieldFixture() override {
        if (asteroidPool != nullptr) asteroidPool->Release();
        if (dustPool != nullptr) dustPool->Release();
        g_TextureSystem->SetOffline(texturesWereOffline);
        TheGame()->asteroidDef = savedAsteroidDef;
        TheGame()->asteroidPool = savedAsteroidPool;
        TheGame()->dustCloudsDef = savedDustDef;
        TheGame()->dustCloudParticlePool = savedDustPool;
    }
    static MotionParts PlanetParts() {
        MotionParts parts;
        parts.orbitBody = true;
        return parts;
    }
    // A fresh pool of that many blocks (fields must be cleared before the old one goes).
    void UseAsteroidPool(uint32_t count) {
        if (asteroidPool != nullptr) asteroidPool->Release();
        asteroidPool = std::make_unique<Pool>(static_cast<uint32_t>(sizeof(Asteroid)));
        if (count > 0) asteroidPool->Reserve(count);
        TheGame()->asteroidPool = asteroidPool.get();
    }
    void UseDustPool(uint32_t count) {
        if (dustPool != nullptr) dustPool->Release();
        dustPool = std::make_unique<Pool>(static_cast<uint32_t>(sizeof(DustCloudParticle)));
        if (count > 0) dustPool->Reserve(count);
        TheGame()->dustCloudParticlePool = dustPool.get();
    }
    // The stream as it stands after n more plain draws from the seed.
    static RandomStream After(int draws) {
        RandomStream s;
        s.Seed(5);
        for (int i = 0; i < draws; ++i) s.GetRandomFloat();
        return s;
    }
    // Whether the stream has made exactly n draws since it was seeded.
    static bool HasDrawn(RandomStream s, int draws) { return s.GetRandomFloat() == After(draws).GetRandomFloat(); }

    HeadlessGame game;
    MotionTestEntity planet;
    RandomStream stream;
    AsteroidDef asteroidDef;
    DustCloudsDef dustDef;
    std::unique_ptr<Pool> asteroidPool;
    std::unique_ptr<Pool> dustPool;
    AsteroidDef* savedAsteroidDef = nullptr;
    Pool* savedAsteroidPool = nullptr;
    DustCloudsDef* savedDustDef = nullptr;
    Pool* savedDustPool = nullptr;
    bool texturesWereOffline = false;
};

}  // namespace Zorv::Testing
