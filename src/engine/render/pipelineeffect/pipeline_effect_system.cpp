/*
 * Owns the table of effects and ties their device effects to the life of the Direct3D device.
 * OnCreateDevice makes the shared pool and compiles each effect with macros taken from the
 * settings and the shadow layout; OnDestroyDevice releases the effects and then the pool. In
 * between, OnLostDevice and OnResetDevice pass a device reset on to the effects that hold a device
 * effect. An effect that could not be loaded stays in the table and can still be handed out, but
 * draws nothing.
 */
#include "engine/render/pipelineeffect/pipeline_effect_system.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/render/shadows.h"

namespace Zorv {

PipelineEffectSystem* g_PipelineEffectSystem = nullptr;

namespace {

bool (*g_RenderMipMapDebugQuery)() = nullptr;

// Null while the core or its Direct3D layer does not exist; LoadEffect then leaves the effect
// without a device effect.
Direct3D::Device* GetDevice() {
    const D3D9* layer = g_Core != nullptr ? g_Core->GetD3D9() : nullptr;
    return layer != nullptr ? layer->GetDevice() : nullptr;
}

// Anisotropic samples of a filtering level; another level is reported and counts as 0.
int GetAnisotropy(int level) {
    // Levels 1 to 4 double the samples each time, and level 0 turns anisotropic filtering off.
    switch (level) {
        case 0: return 0;
        case 1: return 2;
        case 2: return 4;
        case 3: return 8;
        case 4: return 16;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0;
    }
}

}  // namespace

void SetRenderMipMapDebugQuery(bool (*query)()) { g_RenderMipMapDebugQuery = query; }
// The mode counts as off until a query is installed. The query is asked anew on each call, so a
// switch takes effect at the next lookup.
bool IsRenderMipMapDebugOn() { return g_RenderMipMapDebugQuery != nullptr && g_RenderMipMapDebugQuery(); }

PipelineEffectSystem::EffectTable::EffectTable() {
    // The names are set while the table is being built because LoadEffect uses them to find the
    // files.
    for (int id = 0; id < PipelineEffectID::Count; ++id) (*this)[id].SetName(PipelineEffectID::ToString(id));
}

PipelineEffectSystem::PipelineEffectSystem() = default;

// OnDestroyDevice should have released the pool by now; the release below covers a pool that is
// still held.
PipelineEffectSystem::~PipelineEffectSystem() {
    ZV_ASSERT_MSG(m_pD3DXEffectPool == nullptr, u"m_pD3DXEffectPool == NULL");
    Direct3D::SafeRelease(m_pD3DXEffectPool);
}

PipelineEffect* PipelineEffectSystem::GetPipelineEffect(int id) {
    // Only the shadowed ship is swapped for its mip map debug effect; KV_Ship and the other ids
    // are returned as asked.
    if (id == PipelineEffectID::KV_ShadowedShip && IsRenderMipMapDebugOn()) id = PipelineEffectID::KV_ShipDebugMip;
    PipelineEffect& effect = m_PipelineEffectArray[id];  // reports an id outside the table
    // An id outside the table gives null, so callers must test the result. A valid pointer may
    // still belong to an effect without a device effect.
    return m_PipelineEffectArray->IsIndexValid(id) ? &effect : nullptr;
}

PipelineEffectSystem::MacroList PipelineEffectSystem::BuildMacros() const {
    int level = filteringType;
    // A filteringType of -1 means that the user's setting decides; while the settings are not set
    // up, level 0 is used.
    if (level == -1) level = g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetInt(kFilteringTypeSetting) : 0;
    const int anisotropy = GetAnisotropy(level);
    MacroList macros;
    // Level 3 gives Anisotropy=1 and AnisotropyLevel=8. Level 0 leaves Anisotropy undefined but
    // still defines AnisotropyLevel as 0.
    if (anisotropy > 0) macros.emplace_back("Anisotropy", "1");
    macros.emplace_back("AnisotropyLevel", std::to_string(anisotropy));
    // Without a shadow object the counts fall back to 1, so the macros are still defined with a
    // usable size. The values are fixed when an effect is compiled, so a later change shows only
    // after a reload.
    const int mapCount = m_pShadows != nullptr ? m_pShadows->GetMapCount() : 1;
    const int rowCount = m_pShadows != nullptr ? m_pShadows->GetRowCount() : 1;
    const int columnCount = m_pShadows != nullptr ? m_pShadows->GetColumnCount() : 1;
    macros.emplace_back("ShadowMapCount", std::to_string(mapCount));
    macros.emplace_back("ShadowSampleCount", std::to_string(kShadowSampleCount));
    macros.emplace_back("ShadowMapRowCount", std::to_string(rowCount));
    macros.emplace_back("ShadowMapColumnCount", std::to_string(columnCount));
    return macros;
}

void PipelineEffectSystem::LoadEffect(PipelineEffect* pPipelineEffect) {
    ZV_ASSERT_MSG(pPipelineEffect != nullptr, u"pPipelineEffect != NULL");
    if (pPipelineEffect == nullptr) return;
    ZV_ASSERT_MSG(pPipelineEffect->ForPipelineEffectSystem_GetD3DXEffectPtr() == nullptr,
                  u"pPipelineEffect->ForPipelineEffectSystem_GetD3DXEffectPtr() == NULL");
    // Effects are compiled for a device; without one there is nothing to load onto.
    Direct3D::Device* device = GetDevice();
    if (device == nullptr) return;
    FixedString<256> path;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    // If the file is not found, the effect keeps its name but gets neither a path nor a device
    // effect.
    if (files == nullptr ||
        !files->FindDataFile(path.GetBuffer(), pPipelineEffect->GetName(),
                             Directories::GetPath(Directories::PipelineEffect), true, true)) {
        return;
    }
    const MacroList macros = BuildMacros();
    std::vector<Direct3D::Macro> list;
    // The entries point into the strings of macros, so macros must stay alive and unchanged until
    // the compile call returns. Binding by reference matters as well: a copy would die at the end
    // of each turn and leave dangling pointers.
    for (const auto& [name, value] : macros) list.push_back({name.c_str(), value.c_str()});
    // D3DX gets no count and reads the macros up to this null entry.
    list.push_back({nullptr, nullptr});

    pPipelineEffect->SetPath(path.CStr());
    Direct3D::Effect* effect = nullptr;
    Direct3D::DataBuffer* errors = nullptr;
    ZV_DX_VERIFY(Direct3D::D3DXCreateEffectFromFile(device, path.CStr(), list.data(), m_pD3DXEffectPool, 0,
                                                    &effect, &errors));
    Direct3D::SafeRelease(errors);
    // Hands over the reference from the create call. If effect is still null, this leaves the
    // wrapper detached and its setters do nothing.
    pPipelineEffect->SetD3DXEffect(effect);
}

void PipelineEffectSystem::ReloadAll() {
    ZV_LOG(u"Reloading All PipelineEffects...\n");
    // Destroying first is required: LoadEffect asserts that an effect holds no device effect yet.
    OnDestroyDevice();
    OnCreateDevice();
}

void PipelineEffectSystem::ApplyDefaultStates(const Matrix44& viewProjection) {
    PipelineEffect& effect = m_PipelineEffectArray[PipelineEffectID::SetupDefaultStates];
    // Set before BeginPass, which applies the current parameter values, so no CommitChanges is
    // needed.
    effect.SetMatrix(PipelineEffectParam::g_ViewProjection, viewProjection);
    Direct3D::Effect* device = effect.ForPipelineEffectSystem_GetD3DXEffectPtr();
    if (device == nullptr) return;
    // The default states stay on the device: nothing is saved or restored around the pass.
    constexpr uint32_t kDontSaveState = 0x7;
    uint32_t numPasses = 0;
    // Goes to the device effect directly because PipelineEffect::Begin passes 0 as flags, and End
    // would then undo the states this pass sets.
    ZV_DX_VERIFY(device->Begin(&numPasses, kDontSaveState));
    ZV_ASSERT_MSG(numPasses == 1U, u"numPasses == 1U");
    ZV_DX_VERIFY(device->BeginPass(0));
    ZV_DX_VERIFY(device->EndPass());
    ZV_DX_VERIFY(device->End());
    // SetMatrix marked a pending change, and the direct calls above bypass the wrapper that would
    // clear it.
    effect.ClearChangesToCommit();
}

void PipelineEffectSystem::DumpTechniques(DebugTextRender::StringInfoVector& lines) {
    for (PipelineEffect& effect : m_PipelineEffectArray) {
        DebugTextRender::StringInfo line;
        line.textColor = Color(NamedColor::White, 1.0f);
        line.backgroundColor = Color(NamedColor::Black, 0.0f);
        Direct3D::Effect* device = effect.ForPipelineEffectSystem_GetD3DXEffectPtr();
        // The first text also covers an effect that was compiled but offers none of the techniques
        // SetD3DXEffect selects by itself.
        if (effect.GetCurrentTechnique() == PipelineEffectTechnique::Invalid || device == nullptr) {
            line.text.Format(u"%s : No Valid Technique Available", effect.GetName());
        } else {
            Direct3D::TechniqueDescription description;
            // Asks the device effect for its technique, so the line shows what D3DX will really
            // use and not the value stored in the wrapper.
            ZV_DX_VERIFY(device->GetTechniqueDesc(device->GetCurrentTechnique(), &description));
            FixedString<256> name;
            StringConvert::ToWideChar(name.GetBuffer(), description.Name != nullptr ? description.Name : "");
            line.text.Format(u"%s : Technique=%s", effect.GetName(), name.CStr());
        }
        lines.Add(line);
    }
}

void PipelineEffectSystem::OnCreateDevice() {
    // Effects created with the same pool share the parameters they declare as shared, so the pool
    // must exist before the first one is loaded. A pool already held is kept.
    if (m_pD3DXEffectPool == nullptr) ZV_DX_VERIFY(Direct3D::D3DXCreateEffectPool(&m_pD3DXEffectPool));
    for (int id = 0; id < PipelineEffectID::Count; ++id) LoadEffect(&m_PipelineEffectArray[id]);
}

void PipelineEffectSystem::OnDestroyDevice() {
    // Effects never built hold no device effect.
    if (m_PipelineEffectArray.IsBuilt()) {
        for (PipelineEffect& effect : m_PipelineEffectArray) {
            // Detaching releases the device effect, clears its handles and sets the technique to
            // Invalid, as the destructor of PipelineEffect expects.
            if (effect.ForPipelineEffectSystem_GetD3DXEffectPtr() != nullptr) effect.SetD3DXEffect(nullptr);
        }
    }
    // Released after the effects that were created with it; the next OnCreateDevice makes a new
    // one.
    Direct3D::SafeRelease(m_pD3DXEffectPool);
}

// Call after the device has been reset, so that D3DX can restore what the effects gave up in
// OnLostDevice.
void PipelineEffectSystem::OnResetDevice() {
    if (!m_PipelineEffectArray.IsBuilt()) return;
    for (PipelineEffect& effect : m_PipelineEffectArray) {
        if (Direct3D::Effect* device = effect.ForPipelineEffectSystem_GetD3DXEffectPtr()) {
            ZV_DX_VERIFY(device->OnResetDevice());
        }
    }
}

// Call before the device is reset: Direct3D 9 refuses a reset while resources in the default pool
// are still held, and effects may hold such resources.
void PipelineEffectSystem::OnLostDevice() {
    if (!m_PipelineEffectArray.IsBuilt()) return;
    for (PipelineEffect& effect : m_PipelineEffectArray) {
        if (Direct3D::Effect* device = effect.ForPipelineEffectSystem_GetD3DXEffectPtr()) {
            ZV_DX_VERIFY(device->OnLostDevice());
        }
    }
}

}  // namespace Zorv
