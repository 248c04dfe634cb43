/*
 * Maps effect numbers to the file names under which the effects are found on disk.
 * PipelineEffectSystem gives each effect its name from here and later searches for the file by
 * that name.
 */
#include "engine/render/pipelineeffect/pipeline_effect_id.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// Indexed by the enumeration value, so both lists must keep the same order: KV_Star is 24 and
// entry 24 is KV_Star.fx. An entry out of place would load the wrong effect without any report.
const Char* const kFileNames[PipelineEffectID::Count] = {
    u"SetupDefaultStates.fx",   u"Prim2D.fx",              u"Prim2DShowChannel.fx",  u"Prim2DAdditive.fx",
    u"Prim3D_Mesh.fx",          u"Prim3D_Primative.fx",    u"Particle_Additive.fx",  u"Particle_Mesh.fx",
    u"Particle_MeshOld.fx",     u"Particle_AlphaMesh.fx",  u"Particle_NotAdditive.fx", u"Particle_MeshShadowed.fx",
    u"Beam_Additive.fx",        u"Beam_NotAdditive.fx",    u"TransformedNoLight.fx", u"KV_Asteroid.fx",
    u"KV_ShadowedAsteroid.fx",  u"KV_Exhaust.fx",          u"KV_Ship.fx",            u"KV_ShadowedShip.fx",
    u"KV_ShipDebugMip.fx",      u"KV_ShipBuilding.fx",     u"KV_ShipPhasedOut.fx",   u"KV_Planet.fx",
    u"KV_Star.fx",              u"KV_Skybox.fx",           u"KV_Shield.fx",          u"KV_ShieldImpact.fx",
    u"KV_StarCorona.fx",        u"KV_PlanetCorona.fx",     u"KV_BandBox.fx",         u"KV_AsteroidBloom.fx",
    u"KV_ShipBloom.fx",         u"KV_PlanetBloom.fx",      u"KV_StarBloom.fx",       u"KV_SkyboxBloom.fx",
    u"PostProcessBloom.fx",     u"PostProcessFinal.fx",    u"ShadowOccluder.fx",     u"ShadowBlur.fx",
};

}  // namespace

const Char* PipelineEffectID::ToString(int value) {
    // Invalid is -1 and would fail the range test below, so it is answered first and not reported.
    if (value == Invalid) return u"Invalid";
    if (value >= 0 && value < Count) return kFileNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const EnumNames PipelineEffectID::kNames = {&PipelineEffectID::ToString, PipelineEffectID::Count, "PipelineEffectID"};

}  // namespace Zorv
