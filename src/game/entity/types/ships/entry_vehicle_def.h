// The definition of an entry vehicle type: a craft sent down to a planet's surface.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/support/presentation_refs.h"
#include "game/render/effect/exhaust_particle_effect.h"

namespace Zorv {

class EntryVehicleDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        entryVehicle.Transfer(io);
        rigidBody.Transfer(io);
        shipPhysics.Transfer(io);
        io.String(u"MeshName", meshName);
        io.SingleLine(u"ExhaustParticleSystemName", exhaustParticleSystemName);
        io.String(u"ExhaustTrailTextureName", exhaustTrailTextureName);
        io.Float(u"ExhaustTrailWidth", exhaustTrailWidth);
        io.SingleLine(u"AtmosphereEntrySoundID", atmosphereEntrySoundID);
        io.SingleLine(u"SpaceTravelSoundID", spaceTravelSoundID);
        render.Transfer(io);
    }

    IEntryVehicleDefinition entryVehicle;
    IRigidBodyDefinition rigidBody;
    IShipPhysicsDefinition shipPhysics;
    FixedString<256> meshName;
    ParticleSimulationDefinitionRef exhaustParticleSystemName;
    FixedString<256> exhaustTrailTextureName;
    float exhaustTrailWidth = -1.0f;
    SoundID atmosphereEntrySoundID;
    SoundID spaceTravelSoundID;
    IRenderDefinition render;
    // Not stored: the exhaust points of the mesh, shared by the vehicles of the definition.
    ExhaustParticleEffectMeshDefData exhaustMeshData;
};

}  // namespace Zorv
