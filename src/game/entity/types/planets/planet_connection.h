// The planet-connection entity: a phase lane or wormhole between two orbit bodies, with the
// culture contest along it. It has no owner, no mesh of its own and lives with the galaxy.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/planets/planet_connection.h"

namespace Zorv {

class PlanetConnectionDef;

class PlanetConnection : public Entity, public IArchive, public ICheckSum, public IPlanetConnection {
public:
    explicit PlanetConnection(const PlanetConnectionDef* def);

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(PlanetConnection, IPlanetConnection)

    void Read(Archive& archive) override { ReadConnection(archive); }
    void Write(Archive& archive) override { WriteConnection(archive); }
    uint32_t ComputeCheckSum() const override { return GetConnectionCheckSum(); }
    // Connections print no line of their own into the synchronisation log.
    void PrintCheckSum(File*) const override {}
};

}  // namespace Zorv
