/*
 * Draws a beam between two entities as a camera-facing rectangle, with its sound kept at the
 * source. Initialize looks up the textures and the sound, UpdateStep advances the clock behind the
 * core's opacity, and Render works out both end points anew for each frame. The geometry and fade
 * calculations are static functions without shared state, so they depend on their arguments alone.
 * The textures found in Initialize are held until the destructor releases them.
 */
#include "game/render/effect/beam_effect.h"

#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

FileTexture* FindTexture(const Char* name) {
    if (g_TextureSystem == nullptr || name == nullptr) return nullptr;
    return g_TextureSystem->FindTextureFile(name, FileTexture::LoadParams(), g_TextureSystem->IsOffline());
}

// The point on an entity for the scene camera.
GalaxyPosition PointOn(const Entity* entity, const GalaxyPositionOffset& offset) {
    // Without an entity or a render part the offset is applied to a default basis, so the caller
    // still gets a position.
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    const GalaxyBasis basis = render != nullptr ? render->GetBasisForCamera(0) : GalaxyBasis();
    return offset.GetPosition(basis.Pos, basis.Rot);
}

}  // namespace

BeamEffect::~BeamEffect() {
    if (g_TextureSystem != nullptr) {
        // One release for each lookup that succeeded in Initialize, even if both names led to the
        // same texture.
        if (m_pGlowTexture != nullptr) g_TextureSystem->ReleaseTexture(m_pGlowTexture);
        if (m_pCoreTexture != nullptr) g_TextureSystem->ReleaseTexture(m_pCoreTexture);
    }
    m_pGlowTexture = nullptr;
    m_pCoreTexture = nullptr;
    if (HasLoopingSound()) ReleaseSoundWithFadeOut(m_Sound);
}

bool BeamEffect::HasLoopingSound() const { return m_Sound.GetSoundData() != nullptr && m_Sound.GetSoundData()->isLooping; }

void BeamEffect::Initialize(EffectParent*, const Params& params) {
    m_Params = params;
    m_SoundName = params.soundName != nullptr ? params.soundName : u"";
    // Points the record at the effect's own copy, so the creator's string may go away after this
    // call.
    m_Params.soundName = m_SoundName.CStr();
    m_pGlowTexture = FindTexture(params.glowTextureName);
    m_pCoreTexture = FindTexture(params.coreTextureName);
    if (!m_SoundName.IsEmpty() && g_SoundSystem != nullptr) {
        m_Sound.SetSoundData(g_SoundSystem->GetSoundDataPool().FindSoundData(m_SoundName.CStr(), true));
    }
    m_Elapsed = 0.0f;
}

void BeamEffect::Start() {
    if (HasLoopingSound()) {
        UpdateSoundAtEntity(m_Sound, m_Params.sourceEntity, m_Params.sourceOffset);
    } else {
        PlaySoundAtEntity(m_SoundName.CStr(), m_Params.sourceEntity, m_Params.sourceOffset);
    }
}

void BeamEffect::UpdateStep(float dt) {
    // This clock starts at 0 with the first update after Start, while GetAge, which decides the
    // removal, also counts the overshoot of the delay. With a delay of 0.01 and a step of 0.016
    // the beam starts at age 0.006 but with m_Elapsed 0.
    m_Elapsed += dt;
    if (HasLoopingSound()) UpdateSoundAtEntity(m_Sound, m_Params.sourceEntity, m_Params.sourceOffset);
}

float BeamEffect::GetCoreFactor(float t, float duration) {
    const float third = duration / 3.0f;
    // A beam without a duration has no core to swell.
    if (!(third > 0.0f)) return 0.0f;
    // For a duration of 3 the factor is 0.5 at t = 0.5, 1 at t = 1.5 and 0.5 again at t = 2.5.
    // Past the duration it turns negative, which Render treats as no core.
    if (t < third) return t / third;
    if (t <= 2.0f * third) return 1.0f;
    return (duration - t) / third;
}

float BeamEffect::GetTextureRepeat(float length, float width, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(width > 0.0f)) return 1.0f;
    // The length one copy of the texture covers when its width fills the beam. A 64 x 128 texture
    // on a beam of width 2 covers 4, so a beam of length 10 repeats it 2.5 times.
    const float copyLength = width * static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
    return length / copyLength;
}

BeamEffect::Geometry BeamEffect::ComputeGeometry(const GalaxyPosition& start, const GalaxyPosition& end,
                                                 const GalaxyBasis& camera, float width, int pixelWidth,
                                                 int pixelHeight, float elapsed, float duration) {
    Geometry geometry;
    const Vector3 v = start.GetVectorTo(end);
    const float length = v.GetLength();
    // Coinciding end points have no direction; the zero vector avoids a division by zero and
    // collapses all four corners onto the centre.
    const Vector3 d = length > 0.0f ? v * (1.0f / length) : Vector3();
    const GalaxyPosition middle(start, v * 0.5f);
    const Vector3 n = camera.Rot.GetForward() * -1.0f;
    // Perpendicular to both the view direction and the beam, which turns the flat side to the
    // camera. It is not normalized: its length is the sine of the angle between the two, so the
    // ribbon has its full width when seen side-on and narrows as the beam lines up with the view.
    const Vector3 across = Vector3::Cross(n, d);
    const Vector3 centre = camera.Pos.GetVectorTo(middle);
    const float w = width * 0.5f;
    const float l = length * 0.5f;
    // Corners 0 and 1 lie at the target end and 2 and 3 at the source end. The order must match
    // the uv array in Render, where v runs from 0 at the target to the repeat count at the source.
    geometry.corners[0] = centre - across * w + d * l;
    geometry.corners[1] = centre + across * w + d * l;
    geometry.corners[2] = centre + across * w - d * l;
    geometry.corners[3] = centre - across * w - d * l;
    geometry.repeat = GetTextureRepeat(length, width, pixelWidth, pixelHeight);
    geometry.coreFactor = GetCoreFactor(elapsed, duration);
    return geometry;
}

void BeamEffect::Render() {
    if (!started || g_RenderScene == nullptr) return;
    const GalaxyBasis camera = g_RenderScene->GetCameraBasis(0);
    // A missing glow texture gives size 0, for which GetTextureRepeat returns 1. The core pass
    // shares these coordinates, so the glow texture's proportions set the repeat for both.
    const int pixelWidth = m_pGlowTexture != nullptr ? m_pGlowTexture->GetWidth() : 0;
    const int pixelHeight = m_pGlowTexture != nullptr ? m_pGlowTexture->GetHeight() : 0;
    const GalaxyPosition start = PointOn(m_Params.sourceEntity, m_Params.sourceOffset);
    const GalaxyPosition end = PointOn(m_Params.targetEntity, m_Params.targetOffset);
    const Geometry g = ComputeGeometry(start, end, camera, m_Params.width, pixelWidth, pixelHeight, m_Elapsed,
                                       m_Params.duration);
    const Vector2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, g.repeat}, {0.0f, g.repeat}};
    // Counted and recorded before the check for g_Prim3D, so both also happen when there is
    // nothing to draw with.
    ++m_DrawCount;
    if (g_EffectSystem != nullptr && g_EffectSystem->GetDrawRecorder() != nullptr) {
        g_EffectSystem->GetDrawRecorder()->OnDrawBeam(*this, start, end);
    }
    if (g_Prim3D == nullptr) return;
    if (g_PipelineEffectSystem != nullptr) {
        PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::Beam_Additive);
        if (effect != nullptr) effect->SetMatrix(PipelineEffectParam::g_TextureUVTransform, Matrix44::Identity());
    }
    // The identity matrix fits because the corners are already relative to the camera.
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Beam_Additive,
                              m_pGlowTexture);
    g_Prim3D->AddRectangle(g.corners, m_Params.glowColor, m_Params.glowColor, uv);
    g_Prim3D->StopPrimitives();
    if (g.coreFactor <= 0.0f) return;
    Color core = m_Params.coreColor;
    // Only the local copy is scaled; m_Params.coreColor has to keep its full alpha for the next
    // frame.
    core.a *= g.coreFactor;
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Beam_Additive,
                              m_pCoreTexture);
    g_Prim3D->AddRectangle(g.corners, core, core, uv);
    g_Prim3D->StopPrimitives();
}

}  // namespace Zorv
