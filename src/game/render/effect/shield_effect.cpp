/*
 * Plays the impact sound when the flash of a shield starts and then draws the entity's shield mesh
 * with the impact shader at each render step. Initialize has to run first, since it takes over the
 * parameters and the sound's name; Start and Render then work from that copy. Render gives up
 * early when the entity was not seen or shows no shield, and otherwise sets the shader's
 * parameters before it goes through the passes.
 */
#include "game/render/effect/shield_effect.h"

#include "engine/render/mesh/mesh.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/render_scene.h"

namespace Zorv {

bool ShieldEffect::IsVisibleInCamera(const Params& params, int camera) {
    const IRender* render = params.entity != nullptr ? params.entity->GetIRenderPtr() : nullptr;
    return render != nullptr && render->IsCameraStampCurrent(camera);
}

void ShieldEffect::Initialize(EffectParent* parent, const Params& params) {
    m_Params = params;
    m_SoundName = params.soundName != nullptr ? params.soundName : u"";
    // The parameters now point at this object's own copy of the name, so the caller's string may
    // go away before a delayed Start plays it.
    m_Params.soundName = m_SoundName.CStr();
    if (parent != nullptr) parent->AddChild(this);
}

void ShieldEffect::Start() {
    PlaySoundAtEntity(m_SoundName.CStr(), m_Params.entity, GalaxyPositionOffset(0, m_Params.impactOffset));
}

bool ShieldEffect::Render() {
    // Nothing is drawn while the start delay still runs.
    if (!started || m_Params.entity == nullptr) return false;
    Entity* entity = m_Params.entity;
    const IRender* render = entity->GetIRenderPtr();
    if (render == nullptr || !render->IsCameraStampCurrent(render->GetVisibility(0).m_CameraID)) return false;
    const IShield* shield = entity->GetIShieldPtr();
    if (shield == nullptr || shield->GetShieldMesh() == nullptr || !shield->IsShieldRendered()) return false;
    // Counting and recording come before the shader is looked up, so a draw is noted, and true
    // returned, even where there is no pipeline effect to draw with.
    ++m_DrawCount;
    if (g_EffectSystem != nullptr && g_EffectSystem->GetDrawRecorder() != nullptr) {
        g_EffectSystem->GetDrawRecorder()->OnDrawShield(*this, render->GetBasisForCamera(0).Pos);
    }
    PipelineEffect* effect = g_PipelineEffectSystem != nullptr
                                 ? g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::KV_ShieldImpact)
                                 : nullptr;
    if (effect == nullptr || g_RenderScene == nullptr) return true;
    effect->Begin();
    const Matrix44 world = g_RenderScene->GetCameraRelativeTransform(0, render->GetBasisForCamera(0));
    effect->SetMatrix(PipelineEffectParam::g_World, world);
    effect->SetMatrix(PipelineEffectParam::g_WorldViewProjection, world * g_RenderScene->GetViewProjection());
    effect->SetTexture(PipelineEffectParam::g_TextureEnvironmentCube, g_RenderScene->GetSkyboxTexture());
    // The flash's age, the impact point and the entity's size drive the shader.
    effect->SetFloat(PipelineEffectParam::g_Time, GetAge());
    const float impact[3] = {m_Params.impactOffset.x, m_Params.impactOffset.y, m_Params.impactOffset.z};
    effect->SetFloatArray(PipelineEffectParam::g_ImpactPosition, impact, 3);
    effect->SetColor(PipelineEffectParam::g_GlowColor, g_RenderScene->GetOwnerColor(entity));
    if (const IDamage* damage = entity->GetIDamagePtr()) {
        effect->SetFloat(PipelineEffectParam::g_ShieldPercent, damage->GetShieldPointsFraction());
    }
    // The parameters above hold for the whole mesh, so they are committed once, before the first
    // pass.
    effect->CommitChanges();
    for (uint32_t pass = 0; pass < effect->GetNumPasses(); ++pass) {
        effect->BeginPass(pass);
        shield->GetShieldMesh()->Render(effect);
        effect->EndPass();
    }
    effect->End();
    return true;
}

}  // namespace Zorv
