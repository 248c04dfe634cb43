// The 40 pipeline effects, one per PipelineEffectID. All are compiled when the device is
// created, with macros that carry the texture filtering level and the shadow-map layout, and
// all are compiled again when either changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/datastructures/deferred.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/matrix.h"
#include "engine/render/debug_text_render.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"

namespace Zorv {

class Shadows;

class PipelineEffectSystem : public D3D9DeviceChangeCallback {
public:
    static constexpr int kFilteringTypeSetting = 146;
    // Samples of the shadow filter, a constant of the effects.
    static constexpr int kShadowSampleCount = 5;

    using MacroList = std::vector<std::pair<std::string, std::string>>;

    // 40 effects, each named by its id; nothing is loaded.
    PipelineEffectSystem();
    virtual ~PipelineEffectSystem();
    PipelineEffectSystem(const PipelineEffectSystem&) = delete;
    PipelineEffectSystem& operator=(const PipelineEffectSystem&) = delete;

    // The effect of an id; the shadowed-ship effect is the mip-map debug one while that debug
    // option is on. An id outside the table is reported and gives null.
    PipelineEffect* GetPipelineEffect(int id);

    void LoadEffect(PipelineEffect* pPipelineEffect);
    void ReloadAll();
    // Runs effect 0 once with the view-projection, which sets the device's default states.
    void ApplyDefaultStates(const Matrix44& viewProjection);
    // One line per effect with its current technique.
    void DumpTechniques(DebugTextRender::StringInfoVector& lines);

    // The macros an effect is compiled with now, in order.
    MacroList BuildMacros() const;

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    // -1 takes the "FilteringType" setting.
    int GetFilteringType() const { return filteringType; }
    void SetFilteringType(int type) { filteringType = type; }
    // The shadow renderer whose map layout the effects are compiled for; without one the
    // layout is that of shadows off.
    void SetShadows(const Shadows* shadows) { m_pShadows = shadows; }
    const Shadows* GetShadows() const { return m_pShadows; }
    Direct3D::EffectPool* GetEffectPool() const { return m_pD3DXEffectPool; }

private:
    // Every effect, named by its id; built on first use.
    struct EffectTable : FixedArray<PipelineEffect, PipelineEffectID::Count> {
        EffectTable();
    };
    Deferred<EffectTable> m_PipelineEffectArray;
    Direct3D::EffectPool* m_pD3DXEffectPool = nullptr;
    int filteringType = -1;
    const Shadows* m_pShadows = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern PipelineEffectSystem* g_PipelineEffectSystem;

// The game debug menu's "Render MipMap Debug" option; off until the menu answers it.
void SetRenderMipMapDebugQuery(bool (*query)());
bool IsRenderMipMapDebugOn();

}  // namespace Zorv
