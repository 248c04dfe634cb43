// The engine-wide list of effect parameters: each effect resolves them by these names once,
// and renderers then set parameters by enumeration value. The names must match the effect
// files letter for letter.
#pragma once

namespace Zorv {

struct PipelineEffectParam {
    enum Enum : int {
        g_World = 0,
        g_WorldViewProjection = 1,
        g_ViewProjection = 2,
        g_View = 3,
        g_ShadowUVTransforms = 4,
        g_ShadowUVTransforms0 = 5,
        g_ShadowUVTransforms1 = 6,
        g_ShadowUVTransforms2 = 7,
        g_ShadowUVTransforms3 = 8,
        g_ShadowUVTransforms4 = 9,
        g_ShadowUVTransforms5 = 10,
        g_ShadowUVTransforms6 = 11,
        g_ShadowUVTransforms7 = 12,
        g_ShadowTextureSize = 13,
        g_ShadowNormalBias = 14,
        g_ShadowDepthBias = 15,
        g_TextureUVTransform = 16,
        g_TextureDiffuse0 = 17,
        g_TextureDiffuse1 = 18,
        g_TextureDiffuse2 = 19,
        g_TextureNormal = 20,
        g_TextureTeamColor = 21,
        g_TextureNoise3D = 22,
        g_TextureSelfIllumination = 23,
        g_TextureEnvironmentCube = 24,
        g_TextureShadowMap = 25,
        g_TextureSceneSource = 26,
        g_TextureSceneDestination = 27,
        g_TextureSceneHighlights = 28,
        g_TextureSceneHBlur = 29,
        g_TextureSceneFinalBlur = 30,
        g_TextureSceneColor = 31,
        g_TextureSceneNormal = 32,
        g_TextureScenePosition = 33,
        g_TextureSourceColor = 34,
        g_TextureSourceNormal = 35,
        g_TextureSourcePosition = 36,
        g_Light_AmbientLite = 37,
        g_Light_AmbientDark = 38,
        g_Light0_Position = 39,
        g_Light0_DiffuseLite = 40,
        g_Light0_DiffuseDark = 41,
        g_Light0_Specular = 42,
        g_MaterialAmbient = 43,
        g_MaterialDiffuse = 44,
        g_MaterialSpecular = 45,
        g_MaterialEmmisive = 46,
        g_MaterialSpecularPower = 47,
        g_MaterialGlossiness = 48,
        g_ViewportSize = 49,
        g_ViewportArea = 50,
        g_Time = 51,
        g_GlowColor = 52,
        g_CloudColor = 53,
        g_UseSelfIllumInAlpha = 54,
        g_constructionPerc = 55,
        g_TeamColor = 56,
        g_ImpactPosition = 57,
        g_Radius = 58,
        g_ShieldPercent = 59,
        g_ExternalHitRadius = 60,
        g_InternalHitRadius = 61,
        g_CoronaStartColor = 62,
        g_CoronaEndColor = 63,
        g_CoronaStartColorDistance = 64,
        g_CoronaEndColorDistance = 65,
        g_MeshColor = 66,
        g_sceneTexture = 67,
        sampleOffsets = 68,
        sampleWeights = 69,
        bloomTexture = 70,
        inputTexture = 71,
        intensityThreshold = 72,
        g_channelMultipliers = 73,
        colorMultiplier = 74,
        ShowNormalMap = 75,
        DiffuseScalar = 76,
        AmbientScalar = 77,
        SelfIllumScalar = 78,
        SpecularScalar = 79,
        EnvironmentScalar = 80,
        TeamColorScalar = 81,
        g_buildPercentage = 82,
        g_maxExtents = 83,
        g_minExtents = 84,
        g_MinShadow = 85,
        g_ShadowTexture = 86,
        g_SampleOffsets = 87,
        g_SampleWeights = 88,
        g_DiffuseTextureSize = 89,
        g_DebugTextureSize = 90,
        g_EnvironmentIllumination = 91,
        Count = 92,
    };
    // The parameter's name in the effect files; any other value is reported and has none.
    static const char* ToString(int value);
};

// The parameter of cascade i's shadow transform; another i is reported and gives the whole
// array.
int ShadowUVTransformParam(int i);

// The techniques an effect may offer.
struct PipelineEffectTechnique {
    enum Enum : int {
        Invalid = -1,
        RenderWithoutVertexShader = 0,
        RenderWithoutPixelShader = 1,
        RenderWithPixelShader = 2,
        RenderShadow = 3,
        Count = 4,
    };
    // The technique's name in the effect files; another value is reported and has none.
    static const char* ToString(int value);
};

}  // namespace Zorv
