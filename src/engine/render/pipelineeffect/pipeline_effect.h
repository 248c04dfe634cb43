// One compiled effect file. Its parameters (by the engine-wide list) and techniques are
// looked up by name once, when the device effect is handed to it; renderers then set them
// by enumeration value. Without a device effect every setter does nothing.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/platform/direct3d.h"
#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Texture;

class PipelineEffect {
public:
    PipelineEffect() = default;
    ~PipelineEffect();
    PipelineEffect(const PipelineEffect&) = delete;
    PipelineEffect& operator=(const PipelineEffect&) = delete;

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    const Char* GetPath() const { return m_Path.CStr(); }
    void SetPath(const Char* path) { m_Path = path; }

    // Begin, then for each pass: BeginPass, setters, CommitChanges, draw, EndPass; then End.
    void Begin();
    uint32_t GetNumPasses() const;
    void BeginPass(uint32_t pass);
    void EndPass();
    void End();
    void CommitChanges();
    // Forgets pending changes that were committed on the device effect directly.
    void ClearChangesToCommit() { m_HasChangesToCommit = false; }

    void SetTechnique(int technique);
    bool HasTechnique(int technique) const;
    int GetCurrentTechnique() const { return m_CurrentTechnique; }

    void SetFloat(int param, float value);
    void SetMatrix(int param, const Matrix44& value);
    void SetColor(int param, const Color& value);
    // A texture's device texture (a file texture stamps its use and loads on demand); null
    // clears the parameter.
    void SetTexture(int param, Texture* texture);
    void SetTexture(int param, const DeviceTexture* texture);
    void SetFloatArray(int param, const float* values, int count);
    void SetVectorArray(int param, const Vector4* values, int count);
    void SetVector2Array(int param, const Vector2* values, int count);

    // Takes the compiled effect (releasing one it held) and resolves its parameters and
    // techniques; null detaches.
    void SetD3DXEffect(Direct3D::Effect* effect);
    Direct3D::Effect* ForPipelineEffectSystem_GetD3DXEffectPtr() const { return m_pD3DXEffect; }
    bool HasParam(int param) const;

    bool IsStarted() const { return m_IsStarted; }
    bool IsWithinPass() const { return m_IsWithinPass; }
    bool HasChangesToCommit() const { return m_HasChangesToCommit; }
    const Direct3D::EffectDescription& GetDescription() const { return m_Description; }

private:
    // The handle of a parameter after the index checks; null when the effect lacks it.
    Direct3D::EffectHandle ParamHandle(int param) const;

    FixedString<256> m_Name;
    uint32_t m_NumPasses = 0xFFFFFFFFu;
    bool m_IsStarted = false;
    bool m_IsWithinPass = false;
    bool m_HasChangesToCommit = false;
    FixedArray<Direct3D::EffectHandle, PipelineEffectParam::Count> m_ParamHandleArray;
    FixedArray<Direct3D::EffectHandle, PipelineEffectTechnique::Count> m_TechniqueHandleArray;
    int m_CurrentTechnique = PipelineEffectTechnique::Invalid;
    Direct3D::Effect* m_pD3DXEffect = nullptr;
    Direct3D::EffectDescription m_Description;
    FixedString<256> m_Path;
};

}  // namespace Zorv
