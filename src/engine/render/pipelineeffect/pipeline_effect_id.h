// The 40 pipeline effects; an effect is named by its file in the "PipelineEffect" folder.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct PipelineEffectID {
    enum Enum : int {
        Invalid = -1,
        SetupDefaultStates = 0,
        Prim2D,
        Prim2DShowChannel,
        Prim2DAdditive,
        Prim3D_Mesh,
        Prim3D_Primative,
        Particle_Additive,
        Particle_Mesh,
        Particle_MeshOld,
        Particle_AlphaMesh,
        Particle_NotAdditive,
        Particle_MeshShadowed,
        Beam_Additive,
        Beam_NotAdditive,
        TransformedNoLight,
        KV_Asteroid,
        KV_ShadowedAsteroid,
        KV_Exhaust,
        KV_Ship,
        KV_ShadowedShip,
        KV_ShipDebugMip,
        KV_ShipBuilding,
        KV_ShipPhasedOut,
        KV_Planet,
        KV_Star,
        KV_Skybox,
        KV_Shield,
        KV_ShieldImpact,
        KV_StarCorona,
        KV_PlanetCorona,
        KV_BandBox,
        KV_AsteroidBloom,
        KV_ShipBloom,
        KV_PlanetBloom,
        KV_StarBloom,
        KV_SkyboxBloom,
        PostProcessBloom,
        PostProcessFinal,
        ShadowOccluder,
        ShadowBlur,
        Count
    };
    // The effect's file name, "Invalid" for -1; any other value is reported and has none.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
