/*
 * Drives one D3DX effect through techniques, passes and parameters, and tracks its state so that a
 * call out of order shows up as an assertion. SetD3DXEffect turns names into two handle arrays;
 * SetTechnique and the setters read those arrays, and a parameter the effect lacks is skipped
 * without a report. A setter that reaches the device effect marks a pending change, CommitChanges
 * clears the mark, and EndPass asserts that none is left.
 */
#include "engine/render/pipelineeffect/pipeline_effect.h"

#include <cstring>

#include "engine/debug/assert.h"
#include "engine/directx/directx_assert.h"
#include "engine/render/texture/texture.h"

namespace Zorv {

// The owner must detach the device effect with SetD3DXEffect(nullptr) beforehand, which also puts
// the technique back to Invalid. The release here covers a device effect that is still held.
PipelineEffect::~PipelineEffect() {
    ZV_ASSERT_MSG(m_pD3DXEffect == nullptr, u"m_pD3DXEffect == NULL");
    ZV_ASSERT_MSG(m_CurrentTechnique == PipelineEffectTechnique::Invalid,
                  u"m_CurrentTechnique == PipelineEffectTechnique::Invalid");
    Direct3D::SafeRelease(m_pD3DXEffect);
}

void PipelineEffect::Begin() {
    ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted");
    // An effect without its device effect has no passes: it draws nothing.
    uint32_t passes = 0;
    // With flags of 0, D3DX saves the device state here and restores it in End, so states set by
    // the passes do not leak into later drawing.
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->Begin(&passes, 0));
    m_NumPasses = passes;
    m_IsStarted = true;
}

// Gives the count stored by the latest Begin. Before the first Begin the field holds 0xFFFFFFFF,
// which must not be used as a loop bound.
uint32_t PipelineEffect::GetNumPasses() const {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    return m_NumPasses;
}

void PipelineEffect::BeginPass(uint32_t pass) {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    ZV_ASSERT_MSG(!m_IsWithinPass, u"! m_IsWithinPass");
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->BeginPass(pass));
    m_IsWithinPass = true;
}

void PipelineEffect::EndPass() {
    ZV_ASSERT_MSG(m_IsWithinPass, u"m_IsWithinPass");
    // Values set inside a pass reach the device only through CommitChanges, so a mark left here
    // means a draw may have used old values. BeginPass does not clear the mark, so values set
    // before the pass need a CommitChanges too.
    ZV_ASSERT_MSG(!m_HasChangesToCommit, u"! m_HasChangesToCommit");
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->EndPass());
    m_IsWithinPass = false;
}

void PipelineEffect::End() {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->End());
    m_IsStarted = false;
}

void PipelineEffect::CommitChanges() {
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->CommitChanges());
    m_HasChangesToCommit = false;
}

bool PipelineEffect::HasTechnique(int technique) const {
    if (!m_TechniqueHandleArray.IsIndexValid(technique)) return false;
    return m_TechniqueHandleArray[technique] != nullptr;
}

void PipelineEffect::SetTechnique(int technique) {
    const Direct3D::EffectHandle handle = m_TechniqueHandleArray[technique];  // reports a bad index
    ZV_ASSERT_MSG(HasTechnique(technique), u"HasTechnique(technique)");
    // A missing technique leaves the current one selected, so m_CurrentTechnique only changes to a
    // technique that was resolved.
    if (!HasTechnique(technique)) return;
    if (m_pD3DXEffect != nullptr) ZV_DX_VERIFY(m_pD3DXEffect->SetTechnique(handle));
    m_CurrentTechnique = technique;
}

Direct3D::EffectHandle PipelineEffect::ParamHandle(int param) const {
    const Direct3D::EffectHandle handle = m_ParamHandleArray[param];  // reports a bad index
    // Null covers a bad index, a detached effect and a parameter the effect does not declare, so
    // one test in each setter is enough before it uses m_pD3DXEffect.
    if (!m_ParamHandleArray.IsIndexValid(param) || m_pD3DXEffect == nullptr) return nullptr;
    return handle;
}

// Checks the index before reading the array, so a bad one gives false without the report that
// ParamHandle makes.
bool PipelineEffect::HasParam(int param) const {
    return m_ParamHandleArray.IsIndexValid(param) && m_ParamHandleArray[param] != nullptr;
}

void PipelineEffect::SetFloat(int param, float value) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr) return;
    ZV_DX_VERIFY(m_pD3DXEffect->SetFloat(handle, value));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetMatrix(int param, const Matrix44& value) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr) return;
    float m[16];
    for (int row = 0; row < 4; ++row) {
        // D3DX takes the matrix row by row: row 2, column 1 lands in m[9].
        for (int column = 0; column < 4; ++column) m[row * 4 + column] = value.At(row, column);
    }
    ZV_DX_VERIFY(m_pD3DXEffect->SetMatrix(handle, m));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetColor(int param, const Color& value) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr) return;
    const float v[4] = {value.r, value.g, value.b, value.a};
    ZV_DX_VERIFY(m_pD3DXEffect->SetVector(handle, v));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetTexture(int param, Texture* texture) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr) return;
    // Runs only once the effect is known to have the parameter, so a texture is not fetched for an
    // effect that ignores it.
    const DeviceTexture* deviceTexture = texture != nullptr ? texture->GetDeviceTexture() : nullptr;
    ZV_DX_VERIFY(m_pD3DXEffect->SetTexture(handle, deviceTexture));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetTexture(int param, const DeviceTexture* texture) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr) return;
    ZV_DX_VERIFY(m_pD3DXEffect->SetTexture(handle, texture));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetFloatArray(int param, const float* values, int count) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    // A negative count has to stop here, since the cast below would turn -1 into 4294967295.
    if (handle == nullptr || count < 0) return;
    ZV_DX_VERIFY(m_pD3DXEffect->SetFloatArray(handle, values, static_cast<uint32_t>(count)));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetVectorArray(int param, const Vector4* values, int count) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr || count < 0) return;
    // The cast below reads the vectors as one run of floats, which holds only while Vector4 has no
    // padding.
    static_assert(sizeof(Vector4) == 4 * sizeof(float), "four floats per vector");
    ZV_DX_VERIFY(m_pD3DXEffect->SetVectorArray(handle, reinterpret_cast<const float*>(values),
                                               static_cast<uint32_t>(count)));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetVector2Array(int param, const Vector2* values, int count) {
    const Direct3D::EffectHandle handle = ParamHandle(param);
    if (handle == nullptr || count < 0) return;
    static_assert(sizeof(Vector2) == 8, "two floats per pair");
    // SetValue copies raw bytes, so the size is given in bytes: 3 pairs make 24. SetVectorArray
    // would not fit, as it reads four floats per element.
    ZV_DX_VERIFY(m_pD3DXEffect->SetValue(handle, values, static_cast<uint32_t>(count) * 8u));
    m_HasChangesToCommit = true;
}

void PipelineEffect::SetD3DXEffect(Direct3D::Effect* effect) {
    // The caller's reference is taken over without adding one. Passing the effect already held
    // must not release it, because it is kept and resolved again below.
    if (m_pD3DXEffect != effect) Direct3D::SafeRelease(m_pD3DXEffect);
    m_pD3DXEffect = effect;
    // Handles belong to the effect that issued them, so the old ones are dropped before any
    // lookup, and a detach leaves none behind.
    for (Direct3D::EffectHandle& handle : m_ParamHandleArray) handle = nullptr;
    for (Direct3D::EffectHandle& handle : m_TechniqueHandleArray) handle = nullptr;
    m_CurrentTechnique = PipelineEffectTechnique::Invalid;
    m_Description = Direct3D::EffectDescription();
    if (effect == nullptr) return;

    ZV_DX_VERIFY(effect->GetDesc(&m_Description));
    for (int param = 0; param < PipelineEffectParam::Count; ++param) {
        // The lookup gives null for a name the effect does not declare, and that null is what
        // HasParam and ParamHandle test.
        m_ParamHandleArray[param] = effect->GetParameterByName(nullptr, PipelineEffectParam::ToString(param));
    }
    for (uint32_t i = 0; i < m_Description.Techniques; ++i) {
        const Direct3D::EffectHandle handle = effect->GetTechnique(i);
        Direct3D::TechniqueDescription description;
        ZV_DX_VERIFY(effect->GetTechniqueDesc(handle, &description));
        bool isKnown = false;
        for (int technique = 0; technique < PipelineEffectTechnique::Count; ++technique) {
            if (description.Name != nullptr &&
                std::strcmp(description.Name, PipelineEffectTechnique::ToString(technique)) == 0) {
                m_TechniqueHandleArray[technique] = handle;
                isKnown = true;
                break;
            }
        }
        // An unknown technique is logged and gets no slot, so SetTechnique cannot select it.
        if (!isKnown) {
            FixedString<256> name;
            StringConvert::ToWideChar(name.GetBuffer(), description.Name != nullptr ? description.Name : "");
            ZV_LOG(u"Unknown D3DX Effect Technique Name found in '%s':  '%s'\n", m_Name.CStr(), name.CStr());
        }
    }
    // The vertex-shader-free technique is never chosen by itself.
    if (HasTechnique(PipelineEffectTechnique::RenderWithPixelShader)) {
        SetTechnique(PipelineEffectTechnique::RenderWithPixelShader);
    } else if (HasTechnique(PipelineEffectTechnique::RenderWithoutPixelShader)) {
        SetTechnique(PipelineEffectTechnique::RenderWithoutPixelShader);
    } else if (HasTechnique(PipelineEffectTechnique::RenderShadow)) {
        SetTechnique(PipelineEffectTechnique::RenderShadow);
    }
}

}  // namespace Zorv
