/*
 * Holds the parameter and technique names that PipelineEffect::SetD3DXEffect looks up in a
 * compiled effect, each table indexed by its enumeration. The ToString functions guard the tables
 * against values out of range, and ShadowUVTransformParam computes the parameter of a single
 * shadow transform.
 */
#include "engine/render/pipelineeffect/pipeline_effect_param.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// The position is the enumeration value, so a new name must be added at the same place here and in
// PipelineEffectParam. The bracketed names address single elements of one array, a form D3DX
// accepts in a lookup by name. Names that differ only by prefix or case are separate parameters:
// sampleOffsets is 68 and g_SampleOffsets is 87.
const char* const kParameterNames[PipelineEffectParam::Count] = {
    "g_World",
    "g_WorldViewProjection",
    "g_ViewProjection",
    "g_View",
    "g_ShadowUVTransforms",
    "g_ShadowUVTransforms[0]",
    "g_ShadowUVTransforms[1]",
    "g_ShadowUVTransforms[2]",
    "g_ShadowUVTransforms[3]",
    "g_ShadowUVTransforms[4]",
    "g_ShadowUVTransforms[5]",
    "g_ShadowUVTransforms[6]",
    "g_ShadowUVTransforms[7]",
    "g_ShadowTextureSize",
    "g_ShadowNormalBias",
    "g_ShadowDepthBias",
    "g_TextureUVTransform",
    "g_TextureDiffuse0",
    "g_TextureDiffuse1",
    "g_TextureDiffuse2",
    "g_TextureNormal",
    "g_TextureTeamColor",
    "g_TextureNoise3D",
    "g_TextureSelfIllumination",
    "g_TextureEnvironmentCube",
    "g_TextureShadowMap",
    "g_TextureSceneSource",
    "g_TextureSceneDestination",
    "g_TextureSceneHighlights",
    "g_TextureSceneHBlur",
    "g_TextureSceneFinalBlur",
    "g_TextureSceneColor",
    "g_TextureSceneNormal",
    "g_TextureScenePosition",
    "g_TextureSourceColor",
    "g_TextureSourceNormal",
    "g_TextureSourcePosition",
    "g_Light_AmbientLite",
    "g_Light_AmbientDark",
    "g_Light0_Position",
    "g_Light0_DiffuseLite",
    "g_Light0_DiffuseDark",
    "g_Light0_Specular",
    "g_MaterialAmbient",
    "g_MaterialDiffuse",
    "g_MaterialSpecular",
    "g_MaterialEmmisive",
    "g_MaterialSpecularPower",
    "g_MaterialGlossiness",
    "g_ViewportSize",
    "g_ViewportArea",
    "g_Time",
    "g_GlowColor",
    "g_CloudColor",
    "g_UseSelfIllumInAlpha",
    "g_constructionPerc",
    "g_TeamColor",
    "g_ImpactPosition",
    "g_Radius",
    "g_ShieldPercent",
    "g_ExternalHitRadius",
    "g_InternalHitRadius",
    "g_CoronaStartColor",
    "g_CoronaEndColor",
    "g_CoronaStartColorDistance",
    "g_CoronaEndColorDistance",
    "g_MeshColor",
    "g_sceneTexture",
    "sampleOffsets",
    "sampleWeights",
    "bloomTexture",
    "inputTexture",
    "intensityThreshold",
    "g_channelMultipliers",
    "colorMultiplier",
    "ShowNormalMap",
    "DiffuseScalar",
    "AmbientScalar",
    "SelfIllumScalar",
    "SpecularScalar",
    "EnvironmentScalar",
    "TeamColorScalar",
    "g_buildPercentage",
    "g_maxExtents",
    "g_minExtents",
    "g_MinShadow",
    "g_ShadowTexture",
    "g_SampleOffsets",
    "g_SampleWeights",
    "g_DiffuseTextureSize",
    "g_DebugTextureSize",
    "g_EnvironmentIllumination",
};

// Compared with strcmp against the names in the effect, so case matters, and the order must follow
// PipelineEffectTechnique.
const char* const kTechniqueNames[PipelineEffectTechnique::Count] = {
    "RenderWithoutVertexShader",
    "RenderWithoutPixelShader",
    "RenderWithPixelShader",
    "RenderShadow",
};

}  // namespace

const char* PipelineEffectParam::ToString(int value) {
    // Count itself is out of range, as it is the size of the table and not a parameter.
    if (value >= 0 && value < Count) return kParameterNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

int ShadowUVTransformParam(int i) {
    // Relies on the eight element parameters being consecutive in the enumeration: i = 3 gives 5 +
    // 3 = 8, which is g_ShadowUVTransforms3.
    if (i >= 0 && i < 8) return PipelineEffectParam::g_ShadowUVTransforms0 + i;
    ZV_ASSERT_MSG(false, u"false");
    return PipelineEffectParam::g_ShadowUVTransforms;
}

const char* PipelineEffectTechnique::ToString(int value) {
    // Invalid is -1, so it fails this test and is reported, unlike in PipelineEffectID::ToString.
    if (value >= 0 && value < Count) return kTechniqueNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

}  // namespace Zorv
