// How many resource asteroids of each kind a generated planet gets, and with which rates.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// Holds the archived settings that PlanetResources reads when it fills a new planet with
// asteroids. Reading and writing share one Transfer per class, so a field added there is both
// loaded and saved under the same key. The outer record nests four copies of the per-kind record,
// which the spawning code works through in a fixed order against one shared cap.
class PlanetResourceAsteroidSetupInfo : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"minCount", minCount);
        io.Int(u"maxCount", maxCount);
        io.Float(u"extractionRate", extractionRate);
        io.Float(u"refineryRate", refineryRate);
        io.Int(u"maxRefineryCount", maxRefineryCount);
    }

    int minCount = 0;
    // Must not be below minCount, which the spawner asserts; both ends of the range can be drawn.
    int maxCount = 0;
    float extractionRate = 0.0f;  // copied to each spawned asteroid
    float refineryRate = 0.0f;
    int maxRefineryCount = 0;
};

class PlanetResourceSetupInfo : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"asteroidSpawnAngleVariance", asteroidSpawnAngleVariance);
        io.Int(u"totalMaxResourceAsteroids", totalMaxResourceAsteroids);
        io.Object(u"metalResourceAsteroidSetup", metalResourceAsteroidSetup);
        io.Object(u"crystalResourceAsteroidSetup", crystalResourceAsteroidSetup);
        io.Object(u"neutralMetalResourceAsteroidSetup", neutralMetalResourceAsteroidSetup);
        io.Object(u"neutralCrystalResourceAsteroidSetup", neutralCrystalResourceAsteroidSetup);
    }

    float asteroidSpawnAngleVariance = 0.0f;  // radians
    // Kinds spawn in the order metal, crystal, neutral metal, neutral crystal, so the later ones
    // lose out when the cap runs short.
    int totalMaxResourceAsteroids = 0;        // cap on all four kinds together
    PlanetResourceAsteroidSetupInfo metalResourceAsteroidSetup;
    PlanetResourceAsteroidSetupInfo crystalResourceAsteroidSetup;
    PlanetResourceAsteroidSetupInfo neutralMetalResourceAsteroidSetup;
    PlanetResourceAsteroidSetupInfo neutralCrystalResourceAsteroidSetup;
};

}  // namespace Zorv
