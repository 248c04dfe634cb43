// A record of what a drawing asks of the pipeline effects, without a device: for its lifetime
// every effect of the effect system holds a stand-in compiled effect (one technique of the
// given pass count, every engine parameter declared), which keeps the effect's starts, passes,
// commits and the values set on it in order. The effects' own compiled effects come back at
// the end. Made while "Render MipMap Debug" is off, it keeps each id's own effect (with the
// toggle on, the effect system's lookup of the shadowed ship gives the mip-map debug one).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "support/fake_device.h"

namespace Zorv::Testing {

class PipelineEffectRecord {
public:
    explicit PipelineEffectRecord(int passCount = 1) {
        const std::string text = EffectText({"RenderWithPixelShader:" + std::to_string(passCount)});
        for (int id = 0; id < PipelineEffectID::Count; ++id) {
            m_Effects[id] = g_PipelineEffectSystem->GetPipelineEffect(id);
            PipelineEffect* effect = Effect(id);
            m_Previous[id] = effect->ForPipelineEffectSystem_GetD3DXEffectPtr();
            if (m_Previous[id] != nullptr) m_Previous[id]->AddRef();  // kept over the swap
            effect->SetD3DXEffect(new Direct3D::Effect(text, nullptr));
        }
    }
    ~PipelineEffectRecord() {
        for (int id = 0; id < PipelineEffectID::Count; ++id) {
            PipelineEffect* effect = Effect(id);
            effect->SetD3DXEffect(m_Previous[id]);  // releases the stand-in
        }
    }
    PipelineEffectRecord(const PipelineEffectRecord&) = delete;
    PipelineEffectRecord& operator=(const PipelineEffectRecord&) = delete;

    // The stand-in of an effect.
    Direct3D::Effect& Of(int id) { return *Effect(id)->ForPipelineEffectSystem_GetD3DXEffectPtr(); }
    int Begins(int id) { return Of(id).beginCount; }
    int Passes(int id) { return Of(id).beginPassCount; }
    int Commits(int id) { return Of(id).commitCount; }
    // The ids of the effects started at least once, in id order.
    std::vector<int> Started() {
        std::vector<int> ids;
        for (int id = 0; id < PipelineEffectID::Count; ++id) {
            if (Begins(id) > 0) ids.push_back(id);
        }
        return ids;
    }
    // Every value set on the parameter of the effect, in order.
    std::vector<std::vector<float>> Values(int id, const std::string& parameter) {
        std::vector<std::vector<float>> values;
        for (const auto& set : Of(id).valueLog) {
            if (set.parameter == parameter) values.push_back(set.value.floats);
        }
        return values;
    }
    // The first float of every value set on the parameter, in order.
    std::vector<float> Floats(int id, const std::string& parameter) {
        std::vector<float> floats;
        for (const auto& value : Values(id, parameter)) floats.push_back(value.empty() ? 0.0f : value[0]);
        return floats;
    }
    std::vector<Color> Colors(int id, const std::string& parameter) {
        std::vector<Color> colors;
        for (const auto& v : Values(id, parameter)) {
            colors.push_back(v.size() >= 4 ? Color{v[0], v[1], v[2], v[3]} : Color{});
        }
        return colors;
    }
    // Whether the parameter was set on the effect at all.
    bool WasSet(int id, const std::string& parameter) { return !Values(id, parameter).empty(); }
    // Every effect ended as often as it was started.
    bool AreAllEnded() {
        for (int id = 0; id < PipelineEffectID::Count; ++id) {
            if (Of(id).isBegun || Of(id).isInPass) return false;
        }
        return true;
    }

private:
    PipelineEffect* Effect(int id) { return m_Effects[static_cast<size_t>(id)]; }

    std::array<PipelineEffect*, PipelineEffectID::Count> m_Effects{};
    std::array<Direct3D::Effect*, PipelineEffectID::Count> m_Previous{};
};

}  // namespace Zorv::Testing
