// The definition of a resource asteroid type: its resource part, render and user interface.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"

namespace Zorv {

class ResourceAsteroidDef : public EntityDef {
public:
    ResourceAsteroidDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        resourceAsteroid.Transfer(io);
        render.Transfer(io);
        userInterface.Transfer(io);
    }

    IResourceAsteroidDef resourceAsteroid;
    IRenderDefinition render;
    IUserInterfaceDef userInterface;
};

}  // namespace Zorv
